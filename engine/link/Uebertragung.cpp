/*
 * Implements the transfer frame. The constructor opens the link through TSerialKomm and sets
 * offen_, or throws KommError with the library's last error text. Kommando runs one transaction at
 * the precomputed destination and turns a nonzero result into a KommError via Fehler. Schliessen
 * and the destructor share offen_, so the link is closed at most once.
 */
#include "link/Uebertragung.h"

#include <utility>

#include "link/KommFunktionen.h"
#include "platform/Plattform.h"
#include "text/Texte.h"

// With the cable set, the device address is ignored.
int Zieladresse(const Verbindung& verbindung) { return verbindung.Kabel ? kKabelAdresse : verbindung.Adresse; }

std::string Anschlussname(int comPort) {
  // Entry 0 and values past the table fall back to the number, e.g. comPort 30 gives "Com30".
  if (comPort >= 1 && comPort < static_cast<int>(Texte::Anschluesse.size()))
    return Texte::Eintrag(Texte::Anschluesse, comPort);
  return "Com" + std::to_string(comPort);
}

Uebertragung::Uebertragung(TSerialKomm& komm, const Verbindung& verbindung, std::FILE* protokoll,
                           AntwortPufferRef antwort, int& kommErgebnis, std::string suffix)
    : komm_(komm),
      verbindung_(verbindung),
      protokoll_(protokoll),
      antwort_(antwort),
      kommErgebnis_(kommErgebnis),
      suffix_(std::move(suffix)),
      ziel_(Zieladresse(verbindung)) {
  // On failure offen_ stays false, so the destructor closes nothing.
  if (komm_.Open(verbindung_.Page, verbindung_.ComPort, verbindung_.TCPPort, verbindung_.IP) != 0) {
    const char* grund = KommTabelle().GetLastErrorMessage();
    throw KommError(Texte::KommFehlerTexte[Texte::kommfehler::SchnittstelleNichtVerfuegbar],
                    grund != nullptr ? grund : "");
  }
  offen_ = true;
}

Uebertragung::~Uebertragung() {
  if (offen_) komm_.Close();
}

void Uebertragung::Kommando(int command, const std::string& text, int expected) {
  // The program is ending: no further telegram of a transfer goes out.
  if (plattform::EndeAngefordert())
    throw KommError("Die Übertragung wurde abgebrochen, das Programm wird beendet.", "");
  // The result is stored before any throw, so the caller still sees the failing code.
  kommErgebnis_ = komm_.Kommando(ziel_, kPcAdresse, protokoll_, kVersuche, antwort_, expected, text, command);
  if (kommErgebnis_ != kKommOk) throw Fehler(kommErgebnis_);
}

bool Uebertragung::KommandoOk(int command, const std::string& text, int expected, Protokoll log) {
  return komm_.KommandoOk(ziel_, kPcAdresse, log == Protokoll::Mit ? protokoll_ : nullptr, kVersuche, antwort_,
                          expected, text, command);
}

void Uebertragung::Schliessen() {
  // This guard makes a second call, and the later destructor, do nothing.
  if (!offen_) return;
  offen_ = false;
  komm_.Close();
}

KommError Uebertragung::Fehler(int r) const {
  const char* text = Texte::Eintrag(Texte::KommFehlerTexte, r);
  if (r == kKommKeineAntwort) {
    // Page 1 is serial, so the port name is used; the network link uses the IP text.
    return KommError(text, verbindung_.Page == 1 ? Anschlussname(verbindung_.ComPort) : verbindung_.IP);
  }
  return KommError(text, suffix_);
}
