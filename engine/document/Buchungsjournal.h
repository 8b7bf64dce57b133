// The journal of fetched bookings: once the controller is told to drop a booking, the program
// holds the only copy, so every booking of a fetch is appended to a journal file and synced
// before the telegram that lets the controller drop it goes out. It comes back when its
// document is opened again, after any end of the program.
//
// Journal files lie in the program's folder, named from the bookings file's path (which each
// records, so a journal of another file is never taken for it) and a number of their own.
// Copies of the program share the folder, and each fetches into a journal file of its own,
// which it holds (an exclusive lock) until it ends: a file that nobody holds is left by a
// program that ended, and the next one to open the document takes it over with its bookings.
// Records, each with a CRC-32, are appended one after the other; a record torn by a power cut
// ends what is read, and is cut off before the next record:
//   S  a fetch begins; whether each booking is dropped by its acknowledgement or all of them
//      by the end telegram
//   B  a booking as received (synced before its drop telegram)
//   A  bookings whose drop telegram went out (durable with the next sync)
//   V  bookings that turned out to be still in the controller
// A booking whose fetch asked for the next one after it had been acknowledged, so its
// acknowledgement went out, even when its A record did not reach the disk.
// A booking that is neither dropped nor given up is open: its drop telegram may or may not
// have gone out. The next fetch settles it: when the controller's first booking is the first
// open one of its file, those are still there, else they were dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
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

  // The journal of the bookings file `buchungsdatei` with its files in the program's folder
  // `ordner` (ending in '/'). Nothing is read or written yet.
  TBuchungsjournal(const std::string& ordner, const std::string& buchungsdatei);
  // Lets every file go, as the end of the program does.
  ~TBuchungsjournal();
  TBuchungsjournal(const TBuchungsjournal&) = delete;
  TBuchungsjournal& operator=(const TBuchungsjournal&) = delete;

  // The full path of the bookings file.
  const std::string& Buchungsdatei() const { return Buchungsdatei_; }

  // Takes over every journal file of the bookings file that no running program holds (left by
  // programs that ended) and reads it; its bookings follow those already held, file after
  // file. A file without a booking is removed. Returns the first file that could not be read,
  // if any; it stays as it is.
  std::optional<std::string> Uebernimm();
  // The bookings of every file held, in order.
  const std::vector<Eintrag>& Eintraege() const { return Eintraege_; }
  // The positions of the open bookings, one run per file that holds any, in order.
  std::vector<std::vector<std::size_t>> Offene() const;

  // ---- during a fetch; each raises StdError naming the file when it cannot write ----

  // Notes the start of a fetch in the last file held, or in a new file of this program.
  void BeginneAbruf(bool quittiert);
  // Appends a booking to that file and syncs every file written to; returns its position.
  std::size_t Buchung(const Buchungsbytes& bytes);
  // The drop telegram of the bookings [von, bis) went out; reaches the disk with the next sync.
  // Never raises: a note that cannot be written is stood for by the next booking, or settled
  // by the next fetch.
  void Abgeholt(std::size_t von, std::size_t bis);
  // The bookings [von, bis) are still in the controller.
  void Verworfen(std::size_t von, std::size_t bis);
  // Syncs every file written to since its last sync.
  void Sichere();

  // The list no longer needs them (saved, or given up by the user): each file keeps only its
  // open bookings and stays held for the next fetch to settle them, or is removed and let go
  // when it has none. A file that cannot be written again stays as it is.
  void Erledigt();

 private:
  struct Datei {
    std::string Pfad;
    int Fd = -1;
    // Its bookings in Eintraege_: [Anfang, Anfang + Anzahl).
    std::size_t Anfang = 0;
    std::size_t Anzahl = 0;
    std::size_t GueltigeLaenge = 0;
    // It may hold more than GueltigeLaenge (a torn record): cut before the next append.
    bool Zerrissen = false;
    bool Ungesichert = false;
    // The position of the first booking of its last fetch, and whether that fetch
    // acknowledged each booking.
    std::size_t SitzungsAnfang = 0;
    bool SitzungQuittiert = false;
  };
  enum class Lesung { Gelesen, Leer, Unlesbar, Fremd };

  Lesung Lies(Datei& datei);
  void Anwenden(Datei& datei, char art, const std::uint8_t* daten);
  // Appends a record (after the head when the file is empty); false when it failed.
  bool Haenge(Datei& datei, char art, const std::uint8_t* daten);
  void Vermerke(char art, std::size_t von, std::size_t bis);
  Datei& NeueDatei();
  bool SchreibeNeu(Datei& datei, const std::vector<std::size_t>& offene);
  [[noreturn]] void Scheitere(const std::string& pfad) const;

  std::string Ordner;
  // The path of its files up to their own number.
  std::string Praefix;
  std::string Buchungsdatei_;
  std::vector<Datei> Dateien;
  std::vector<Eintrag> Eintraege_;
};

// The journal files of the bookings file `buchungsdatei` in `ordner`, by name.
std::vector<std::string> JournaleFuer(const std::string& ordner, const std::string& buchungsdatei);
// The full path that names the bookings file in its journals.
std::string VollerBuchungspfad(const std::string& buchungsdatei);
