#include "document/Buchungsjournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "model/Fehler.h"

namespace {

constexpr char kKennung[8] = {'Y', 'B', 'R', 'J', 'R', 'N', 'L', '1'};
// Far above any real journal (a fetch of 100,000 bookings writes 7 MB).
constexpr std::size_t kMaxGroesse = std::size_t{1} << 30;
constexpr std::size_t kCrcLaenge = 4;

constexpr std::size_t Nutzlaenge(char art) {
  switch (art) {
    case 'S': return 1;
    case 'B': return books::Groesse;
    case 'A':
    case 'V': return 8;
    default: return 0;
  }
}

std::uint32_t Crc32(const std::uint8_t* daten, std::size_t laenge, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < laenge; ++i) {
    crc ^= daten[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

void SchreibeU32(std::vector<std::uint8_t>& ziel, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel.push_back(static_cast<std::uint8_t>(wert >> (8 * i)));
}

std::uint32_t LiesU32(const std::uint8_t* daten) {
  return static_cast<std::uint32_t>(daten[0]) | (static_cast<std::uint32_t>(daten[1]) << 8) |
         (static_cast<std::uint32_t>(daten[2]) << 16) | (static_cast<std::uint32_t>(daten[3]) << 24);
}

// The file's head: the tag, the bookings file's path and the CRC of both.
std::vector<std::uint8_t> Kopf(const std::string& buchungsdatei) {
  std::vector<std::uint8_t> kopf(kKennung, kKennung + sizeof kKennung);
  SchreibeU32(kopf, static_cast<std::uint32_t>(buchungsdatei.size()));
  kopf.insert(kopf.end(), buchungsdatei.begin(), buchungsdatei.end());
  SchreibeU32(kopf, Crc32(kopf.data(), kopf.size()));
  return kopf;
}

void Satz(std::vector<std::uint8_t>& ziel, char art, const std::uint8_t* daten) {
  const std::size_t anfang = ziel.size();
  ziel.push_back(static_cast<std::uint8_t>(art));
  ziel.insert(ziel.end(), daten, daten + Nutzlaenge(art));
  SchreibeU32(ziel, Crc32(ziel.data() + anfang, ziel.size() - anfang));
}

bool SchreibeGanz(int fd, const std::vector<std::uint8_t>& daten) {
  std::size_t geschrieben = 0;
  while (geschrieben < daten.size()) {
    const ssize_t n = write(fd, daten.data() + geschrieben, daten.size() - geschrieben);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += static_cast<std::size_t>(n);
  }
  return true;
}

std::string OrdnerVon(const std::string& pfad) {
  const std::size_t schraeg = pfad.rfind('/');
  return schraeg == std::string::npos ? std::string(".") : pfad.substr(0, schraeg + 1);
}

// So that a new or removed name outlasts a power cut; a folder that refuses does not matter.
void SynchronisiereOrdner(const std::string& pfad) {
  const int fd = open(OrdnerVon(pfad).c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 0xCBF29CE484222325ULL;
  for (const char c : text) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 0x100000001B3ULL;
  }
  return hash;
}

}  // namespace

std::string VollerBuchungspfad(const std::string& buchungsdatei) {
  const std::size_t schraeg = buchungsdatei.rfind('/');
  const std::string ordner = schraeg == std::string::npos ? std::string(".") : buchungsdatei.substr(0, schraeg + 1);
  const std::string name = schraeg == std::string::npos ? buchungsdatei : buchungsdatei.substr(schraeg + 1);
  const std::unique_ptr<char, decltype(&std::free)> echt(realpath(ordner.c_str(), nullptr), &std::free);
  if (!echt) return buchungsdatei;
  std::string voll(echt.get());
  if (voll.back() != '/') voll += '/';
  return voll + name;
}

std::string JournalpfadFuer(const std::string& ordner, const std::string& buchungsdatei) {
  char name[40];
  std::snprintf(name, sizeof name, "Buchungsjournal-%016llx",
                static_cast<unsigned long long>(Fnv1a(VollerBuchungspfad(buchungsdatei))));
  return ordner + name;
}

TBuchungsjournal::TBuchungsjournal(const std::string& ordner, const std::string& buchungsdatei)
    : Pfad_(JournalpfadFuer(ordner, buchungsdatei)), Buchungsdatei_(VollerBuchungspfad(buchungsdatei)) {}

TBuchungsjournal::~TBuchungsjournal() { SchliesseDatei(); }

void TBuchungsjournal::SchliesseDatei() {
  if (Fd < 0) return;
  close(Fd);
  Fd = -1;
}

void TBuchungsjournal::Scheitere() const {
  throw StdError("Die abgerufene Buchung konnte nicht gesichert werden in der Datei\n" + Pfad_ +
                 "\nDer Abruf wurde abgebrochen; die Buchung bleibt in der Steuerung.");
}

TBuchungsjournal::Lesung TBuchungsjournal::Lade() {
  if (Geladen) return Ergebnis;
  Geladen = true;
  const int fd = open(Pfad_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Ergebnis = errno == ENOENT ? Lesung::Fehlt : Lesung::Unlesbar;
  std::vector<std::uint8_t> inhalt;
  struct stat info {};
  bool gelesen =
      fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= kMaxGroesse;
  if (gelesen) {
    inhalt.resize(static_cast<std::size_t>(info.st_size));
    std::size_t da = 0;
    while (gelesen && da < inhalt.size()) {
      const ssize_t n = read(fd, inhalt.data() + da, inhalt.size() - da);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        gelesen = n == 0;
        inhalt.resize(da);
        break;
      }
      da += static_cast<std::size_t>(n);
    }
  }
  close(fd);
  if (!gelesen) return Ergebnis = Lesung::Unlesbar;

  // A head torn by a power cut held no booking yet: the journal counts as empty.
  const std::vector<std::uint8_t> kopf = Kopf(Buchungsdatei_);
  const std::size_t kopfOhnePfad = sizeof kKennung + 4;
  if (inhalt.size() < kopfOhnePfad + kCrcLaenge || !std::equal(kKennung, kKennung + sizeof kKennung, inhalt.begin())) {
    return Ergebnis = Lesung::Gelesen;
  }
  const std::size_t pfadLaenge = LiesU32(inhalt.data() + sizeof kKennung);
  if (pfadLaenge > inhalt.size() - kopfOhnePfad - kCrcLaenge) return Ergebnis = Lesung::Gelesen;
  const std::size_t kopfLaenge = kopfOhnePfad + pfadLaenge + kCrcLaenge;
  if (Crc32(inhalt.data(), kopfLaenge - kCrcLaenge) != LiesU32(inhalt.data() + kopfLaenge - kCrcLaenge)) {
    return Ergebnis = Lesung::Gelesen;
  }
  if (kopfLaenge != kopf.size() || !std::equal(kopf.begin(), kopf.end(), inhalt.begin())) {
    return Ergebnis = Lesung::Fremd;
  }
  std::size_t pos = kopfLaenge;
  while (pos < inhalt.size()) {
    const char art = static_cast<char>(inhalt[pos]);
    const std::size_t nutz = Nutzlaenge(art);
    if (nutz == 0 || inhalt.size() - pos < 1 + nutz + kCrcLaenge) break;
    if (Crc32(inhalt.data() + pos, 1 + nutz) != LiesU32(inhalt.data() + pos + 1 + nutz)) break;
    Anwenden(art, inhalt.data() + pos + 1);
    pos += 1 + nutz + kCrcLaenge;
  }
  GueltigeLaenge = pos;
  return Ergebnis = Lesung::Gelesen;
}

void TBuchungsjournal::Anwenden(char art, const std::uint8_t* daten) {
  const auto bereich = [&](Zustand neu) {
    const std::size_t bis = std::min<std::size_t>(LiesU32(daten + 4), Eintraege_.size());
    for (std::size_t i = LiesU32(daten); i < bis; ++i) {
      if (Eintraege_[i].Stand == Zustand::Offen) Eintraege_[i].Stand = neu;
    }
  };
  switch (art) {
    case 'S':
      SitzungsAnfang = Eintraege_.size();
      SitzungQuittiert = daten[0] != 0;
      break;
    case 'B': {
      // The next booking was asked for only after the acknowledgement of this one went out.
      if (SitzungQuittiert && Eintraege_.size() > SitzungsAnfang && Eintraege_.back().Stand == Zustand::Offen) {
        Eintraege_.back().Stand = Zustand::Abgeholt;
      }
      Eintrag neu;
      std::memcpy(neu.Bytes.data(), daten, neu.Bytes.size());
      Eintraege_.push_back(neu);
      break;
    }
    case 'A': bereich(Zustand::Abgeholt); break;
    case 'V': bereich(Zustand::Verworfen); break;
    default: break;
  }
}

std::vector<std::size_t> TBuchungsjournal::Offene() const {
  std::vector<std::size_t> offene;
  for (std::size_t i = 0; i < Eintraege_.size(); ++i) {
    if (Eintraege_[i].Stand == Zustand::Offen) offene.push_back(i);
  }
  return offene;
}

void TBuchungsjournal::Haenge(char art, const std::uint8_t* daten) {
  std::vector<std::uint8_t> satz;
  Satz(satz, art, daten);
  if (Fd < 0 || !SchreibeGanz(Fd, satz)) {
    SchliesseDatei();
    Scheitere();
  }
  Anwenden(art, daten);
  GueltigeLaenge += satz.size();
}

void TBuchungsjournal::BeginneAbruf(bool quittiert) {
  const Lesung lesung = Lade();
  if (lesung == Lesung::Unlesbar || lesung == Lesung::Fremd) Scheitere();
  if (Fd < 0) {
    Fd = open(Pfad_.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0600);
    struct stat info {};
    if (Fd < 0 || fstat(Fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      SchliesseDatei();
      Scheitere();
    }
    // What a power cut tore at the end is written over.
    if (GueltigeLaenge == 0) {
      const std::vector<std::uint8_t> kopf = Kopf(Buchungsdatei_);
      if (ftruncate(Fd, 0) != 0 || !SchreibeGanz(Fd, kopf) || fsync(Fd) != 0) {
        SchliesseDatei();
        Scheitere();
      }
      GueltigeLaenge = kopf.size();
      SynchronisiereOrdner(Pfad_);
    } else if (ftruncate(Fd, static_cast<off_t>(GueltigeLaenge)) != 0 ||
               lseek(Fd, static_cast<off_t>(GueltigeLaenge), SEEK_SET) < 0) {
      SchliesseDatei();
      Scheitere();
    }
    Ergebnis = Lesung::Gelesen;
  }
  const std::uint8_t art = quittiert ? 1 : 0;
  Haenge('S', &art);
}

std::size_t TBuchungsjournal::Buchung(const Buchungsbytes& bytes) {
  Haenge('B', bytes.data());
  Sichere();
  return Eintraege_.size() - 1;
}

void TBuchungsjournal::Abgeholt(std::size_t von, std::size_t bis) {
  std::vector<std::uint8_t> daten;
  SchreibeU32(daten, static_cast<std::uint32_t>(von));
  SchreibeU32(daten, static_cast<std::uint32_t>(bis));
  Haenge('A', daten.data());
}

void TBuchungsjournal::Verworfen(std::size_t von, std::size_t bis) {
  std::vector<std::uint8_t> daten;
  SchreibeU32(daten, static_cast<std::uint32_t>(von));
  SchreibeU32(daten, static_cast<std::uint32_t>(bis));
  Haenge('V', daten.data());
}

void TBuchungsjournal::Sichere() {
  if (Fd < 0) return;
  if (fsync(Fd) != 0) {
    SchliesseDatei();
    Scheitere();
  }
}

void TBuchungsjournal::Erledigt() {
  SchliesseDatei();
  if (Lade() != Lesung::Gelesen) return;
  const std::vector<std::size_t> offene = Offene();
  if (offene.empty()) {
    if (unlink(Pfad_.c_str()) == 0) SynchronisiereOrdner(Pfad_);
    Eintraege_.clear();
    GueltigeLaenge = 0;
    Ergebnis = Lesung::Fehlt;
    return;
  }
  // The open bookings stay, as one fetch whose drop is still to be settled.
  std::vector<std::uint8_t> inhalt = Kopf(Buchungsdatei_);
  const std::uint8_t ohneQuittung = 0;
  Satz(inhalt, 'S', &ohneQuittung);
  std::vector<Eintrag> bleibende;
  for (const std::size_t i : offene) {
    Satz(inhalt, 'B', Eintraege_[i].Bytes.data());
    bleibende.push_back(Eintraege_[i]);
  }
  const std::string neu = Pfad_ + ".neu";
  const int fd = open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool geschrieben = SchreibeGanz(fd, inhalt) && fsync(fd) == 0;
  close(fd);
  if (!geschrieben || std::rename(neu.c_str(), Pfad_.c_str()) != 0) {
    unlink(neu.c_str());
    return;
  }
  SynchronisiereOrdner(Pfad_);
  Eintraege_ = std::move(bleibende);
  SitzungsAnfang = 0;
  SitzungQuittiert = false;
  GueltigeLaenge = inhalt.size();
}
