// Setting the controller's clock and fetching the bookings it recorded. Both show their own
// failures in a box titled "Fehler" and return, so their callers see no communication failure.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/Buchungsjournal.h"
#include "document/Steuerung.h"
#include "link/AntwortScanner.h"
#include "link/Befehle.h"
#include "link/KommFunktionen.h"
#include "link/TelegrammTexte.h"
#include "link/Uebertragung.h"
#include "model/Fehler.h"
#include "model/ListenZugriff.h"
#include "platform/Plattform.h"
#include "text/Texte.h"
#include "text/WireText.h"
#include "transfer/TransferRahmen.h"

namespace {

constexpr int kQuittungAbFirmware = 300;
constexpr unsigned kPauseNachBuchungMs = 60;

const char* Fehlertitel() { return Texte::AllgemeineTexte[Texte::allgemein::Fehler]; }

}  // namespace

bool TSteuerung::SetzeUhrzeit() {
  const plattform::LocalTime jetzt = plattform::Current().Now();
  SendeText = Formatiert("%04d.%02d.%02d.%02d.%02d.%02d", jetzt.year, jetzt.month, jetzt.day, jetzt.hour, jetzt.minute,
                         jetzt.second);
  try {
    Uebertragung u = UebertragungVon(*this, Suffix(Texte::kommfehler::BeimZeitstellen));
    if (!u.KommandoOk(befehl::Zeit, SendeText, kAntwortAck)) {
      throw KommError(Texte::KommFehlerTexte[Texte::kommfehler::Kommunikationsfehler],
                      Texte::KommFehlerTexte[Texte::kommfehler::BeimZeitstellen]);
    }
    u.Schliessen();
    return true;
  } catch (const KommError& fehler) {
    plattform::Current().MessageBox(fehler.Meldung, Fehlertitel(), plattform::MB_ERROR);
    return false;
  }
}

namespace {

// The journal's part in one fetch: the fetch's bookings are noted when the first arrives, and
// whatever the fetch appended reaches the disk on every way out.
class Abrufsicherung {
 public:
  Abrufsicherung(TBuchungsjournal& journal, bool quittiert) : journal_(journal), quittiert_(quittiert) {}
  ~Abrufsicherung() {
    if (!begonnen_) return;
    try {
      journal_.Sichere();
    } catch (const StdError&) {
      // Every booking was synced before its drop telegram; only a note of a drop is missing,
      // which the next fetch settles.
    }
  }
  Abrufsicherung(const Abrufsicherung&) = delete;
  Abrufsicherung& operator=(const Abrufsicherung&) = delete;

  void Beginne() {
    if (begonnen_) return;
    journal_.BeginneAbruf(quittiert_);
    begonnen_ = true;
    anfang_ = journal_.Eintraege().size();
  }
  // Synced before its drop telegram goes out.
  std::size_t Buchung(const books& buchung) {
    Beginne();
    Buchungsbytes bytes;
    SchreibeBytes(buchung, std::span<std::uint8_t, books::Groesse>(bytes));
    return journal_.Buchung(bytes);
  }
  void Abgeholt(std::size_t stelle) { journal_.Abgeholt(stelle, stelle + 1); }
  // The end telegram went out: for older firmware it drops every booking of this fetch.
  void Ende() {
    if (begonnen_ && !quittiert_) journal_.Abgeholt(anfang_, journal_.Eintraege().size());
  }

 private:
  TBuchungsjournal& journal_;
  bool quittiert_;
  bool begonnen_ = false;
  std::size_t anfang_ = 0;
};

// Settles the journal's open bookings by the controller's first booking `erste` (null when it
// has none), each file's run of them apart: when that is the first of a run, the run is still
// in the controller and comes with this fetch, so it is given up; else it was dropped and
// joins the list before it.
void BegleicheOffene(TSteuerung& s, TBuchungsjournal& journal, Abrufsicherung& sicherung, const books* erste) {
  const std::vector<std::vector<std::size_t>> offene = journal.Offene();
  if (offene.empty()) return;
  sicherung.Beginne();
  Buchungsbytes bytes{};
  if (erste != nullptr) SchreibeBytes(*erste, std::span<std::uint8_t, books::Groesse>(bytes));
  for (const std::vector<std::size_t>& lauf : offene) {
    const bool nochDa = erste != nullptr && bytes == journal.Eintraege()[lauf.front()].Bytes;
    for (const std::size_t stelle : lauf) {
      if (nochDa) {
        journal.Verworfen(stelle, stelle + 1);
        continue;
      }
      auto buchung = NeuerDatensatz<books>();
      LiesBytes(std::span<const std::uint8_t, books::Groesse>(journal.Eintraege()[stelle].Bytes), *buchung);
      s.NimmAbgerufeneBuchung(std::move(buchung));
      journal.Abgeholt(stelle, stelle + 1);
    }
  }
}

}  // namespace

void TSteuerung::HoleBuchungen(plattform::ProgressWindow& status) {
  plattform::ProgressBar& balken = status.Item();
  balken.SetMax(100);
  balken.SetPosition(0);
  balken.SetStep(1);
  status.SetCaption(Texte::Titel[Texte::titel::Datenuebertragung]);
  status.SetLabel2(Fortschritt(Texte::fortschritt::HoleBuchungen));
  status.Show();
  BuchungenGespeichert = false;

  const std::optional<std::string> fehler = Fehlermeldung([&] {
    GetVersion();
    plattform::Current().ProcessMessages();

    Uebertragung u = UebertragungVon(*this, Suffix(Texte::kommfehler::BeimLesenDerBuchungen));
    status.SetLabel1(Fortschritt(Texte::fortschritt::HoleAnzahlBuchungen));
    SendeText.clear();
    // The count request never writes protocol lines.
    if (!u.KommandoOk(befehl::BuchungsanzahlHolen, SendeText, befehl::Buchungsanzahl, Uebertragung::Protokoll::Ohne)) {
      throw KommError(Texte::KommFehlerTexte[Texte::kommfehler::Kommunikationsfehler],
                      Texte::KommFehlerTexte[Texte::kommfehler::BeimLesenDerBuchungen]);
    }
    balken.StepIt();
    // A count that is negative or no number asks for nothing.
    int anzahl = 0;
    AntwortScanner(AntwortPuffer).Zahl(anzahl, 0, std::numeric_limits<int>::max() - 1);
    balken.SetMax(anzahl + 1);

    const bool quittiert = FirmwareNummer >= kQuittungAbFirmware;
    TBuchungsjournal& journal = JournalDerListe();
    Abrufsicherung sicherung(journal, quittiert);
    // The open bookings of the journal: whether their drop telegram went out is settled by
    // the controller's first booking.
    if (anzahl == 0) BegleicheOffene(*this, journal, sicherung, nullptr);

    for (int i = 0; i < anzahl; ++i) {
      // A safe point: every booking so far is in the journal with its drop noted.
      if (plattform::EndeAngefordert()) break;
      auto buchung = NeuerDatensatz<books>();
      KommErgebnis = u.Komm().Kommando(u.Ziel(), kPcAdresse, ProtokollDatei.get(), kVersuche, AntwortPuffer,
                                       befehl::Buchung, SendeText, befehl::BuchungHolen);
      if (KommErgebnis != kKommOk) throw KommError(Texte::Eintrag(Texte::KommFehlerTexte, KommErgebnis), " ");
      status.SetLabel1(Formatiert("%s %d %s %d", Fortschritt(Texte::fortschritt::HoleBuchung), i + 1,
                                  Fortschritt(Texte::fortschritt::Von), anzahl));
      balken.StepIt();
      LiesBuchung(std::string_view(AntwortPuffer, sizeof AntwortPuffer), *buchung);
      DekodiereText(buchung->Name);
      if (i == 0) BegleicheOffene(*this, journal, sicherung, buchung.get());
      const std::size_t stelle = sicherung.Buchung(*buchung);
      if (quittiert) {
        // Not in the list before its acknowledgement went out: one that failed stays open and
        // comes with the next fetch, from the controller or the journal.
        if (u.Komm().SendeTele(u.Ziel(), kPcAdresse, befehl::Quittung, " ", 0) < 0) {
          const char* grund = KommTabelle().GetLastErrorMessage();
          throw KommError("Fehler beim Senden der Quittung\n", grund != nullptr ? grund : "");
        }
        sicherung.Abgeholt(stelle);
      }
      NimmAbgerufeneBuchung(std::move(buchung));
      Warte(kPauseNachBuchungMs);
    }
    // The end of the transfer; what the controller answers does not matter.
    u.KommandoOk(befehl::Buchungsende, SendeText, kAntwortAck);
    sicherung.Ende();
    status.Close();
    u.Schliessen();
  });
  if (fehler) {
    status.Close();
    plattform::Current().MessageBox(*fehler, Fehlertitel(), plattform::MB_ERROR);
  }
}
