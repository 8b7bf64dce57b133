// The journal of fetched bookings: once the controller is told to drop a booking, the program
// holds the only copy, so every booking of a fetch is appended to this file and synced before
// the telegram that lets the controller drop it goes out. It comes back when its document is
// opened again, after any end of the program.
//
// One journal per bookings file, in the program's folder, named from the bookings file's path
// (which the journal records, so a journal of another file is never taken for it). Two
// programs share the folder: the one that reads a journal holds it (an exclusive lock) until
// it is done with it or ends, and meanwhile no other reads, writes or ends it. Records,
// each with a CRC-32, are appended one after the other; a record torn by a power cut ends
// what is read, and the next fetch writes over it:
//   S  a fetch begins; whether each booking is dropped by its acknowledgement or all of them
//      by the end telegram
//   B  a booking as received (synced before its drop telegram)
//   A  bookings whose drop telegram went out (durable with the next sync)
//   V  bookings that turned out to be still in the controller
// A booking whose fetch asked for the next one after it had been acknowledged, so its
// acknowledgement went out, even when its A record did not reach the disk.
// A booking that is neither dropped nor given up is open: its drop telegram may or may not
// have gone out. The next fetch of the document settles it: when the controller's first
// booking is that one it is still there, else it was dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Records.h"

using Buchungsbytes = std::array<std::uint8_t, books::Groesse>;

class TBuchungsjournal {
 public:
  enum class Zustand : std::uint8_t { Offen, Abgeholt, Verworfen };
  struct Eintrag {
    Buchungsbytes Bytes;
    Zustand Stand = Zustand::Offen;
  };
  enum class Lesung { Fehlt, Gelesen, Unlesbar, Fremd, Belegt };

  // The journal of the bookings file `buchungsdatei`, lying in the program's folder `ordner`
  // (ending in '/'). Nothing is read or written yet.
  TBuchungsjournal(const std::string& ordner, const std::string& buchungsdatei);
  ~TBuchungsjournal();
  TBuchungsjournal(const TBuchungsjournal&) = delete;
  TBuchungsjournal& operator=(const TBuchungsjournal&) = delete;

  const std::string& Pfad() const { return Pfad_; }

  // Takes the journal for this program and reads it (Gelesen; every later call answers so
  // until Erledigt). Else nothing is held: Fehlt (there is none), Belegt (another running
  // program holds it), Unlesbar, Fremd (it records another bookings file).
  Lesung Lade();
  const std::vector<Eintrag>& Eintraege() const { return Eintraege_; }
  // The positions of the open bookings, in order.
  std::vector<std::size_t> Offene() const;

  // ---- during a fetch; each raises StdError naming the journal when it cannot write ----

  // Takes the journal as Lade does (created when missing) and notes the start of a fetch.
  void BeginneAbruf(bool quittiert);
  // Appends a booking and syncs it; returns its position.
  std::size_t Buchung(const Buchungsbytes& bytes);
  // The drop telegram of the bookings [von, bis) went out; reaches the disk with the next sync.
  // Never raises: a note that cannot be written is stood for by the next booking, or settled
  // by the next fetch.
  void Abgeholt(std::size_t von, std::size_t bis);
  // The bookings [von, bis) are still in the controller.
  void Verworfen(std::size_t von, std::size_t bis);
  // Syncs what was appended.
  void Sichere();

  // The list no longer needs it (saved, or given up by the user): a journal this program holds
  // keeps only its open bookings, or is removed when there are none, and is let go. A failure
  // leaves the file as it is. A journal not held is not touched.
  void Erledigt();

 private:
  Lesung Nimm(bool anlegen);
  void Anwenden(char art, const std::uint8_t* daten);
  // Appends a record (after the head when the journal is empty); false when it failed.
  bool Haenge(char art, const std::uint8_t* daten);
  void SchliesseDatei();
  [[noreturn]] void Scheitere() const;

  std::string Pfad_;
  std::string Buchungsdatei_;
  // Open and locked while this program holds the journal.
  int Fd = -1;
  // The file may hold more than GueltigeLaenge (a torn record): cut before the next append.
  bool Zerrissen = false;
  std::size_t GueltigeLaenge = 0;
  std::vector<Eintrag> Eintraege_;
  std::size_t SitzungsAnfang = 0;
  bool SitzungQuittiert = false;
};

// The journal's file in `ordner` for the bookings file `buchungsdatei`: named from the
// bookings file's full path (its folder with links resolved).
std::string JournalpfadFuer(const std::string& ordner, const std::string& buchungsdatei);
// The full path that names the bookings file in its journal.
std::string VollerBuchungspfad(const std::string& buchungsdatei);
