#include "document/Buchungsjournal.h"

#include <fcntl.h>
#include <sys/file.h>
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

TBuchungsjournal::Lesung TBuchungsjournal::Lade() { return Nimm(false); }

TBuchungsjournal::Lesung TBuchungsjournal::Nimm(bool anlegen) {
  if (Fd >= 0) return Lesung::Gelesen;
  Eintraege_.clear();
  GueltigeLaenge = 0;
  SitzungsAnfang = 0;
  SitzungQuittiert = false;
  struct stat info {};
  for (;;) {
    const int fd = open(Pfad_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | (anlegen ? O_CREAT : 0), 0600);
    if (fd < 0) return errno == ENOENT ? Lesung::Fehlt : Lesung::Unlesbar;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      return Lesung::Unlesbar;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int fehler = errno;
      close(fd);
      return fehler == EWOULDBLOCK ? Lesung::Belegt : Lesung::Unlesbar;
    }
    // Its holder may have removed or replaced it between the open and the lock.
    struct stat jetzt {};
    if (stat(Pfad_.c_str(), &jetzt) == 0 && jetzt.st_dev == info.st_dev && jetzt.st_ino == info.st_ino) {
      Fd = fd;
      break;
    }
    close(fd);
  }

  std::vector<std::uint8_t> inhalt;
  bool gelesen = fstat(Fd, &info) == 0 && static_cast<std::size_t>(info.st_size) <= kMaxGroesse;
  if (gelesen) {
    inhalt.resize(static_cast<std::size_t>(info.st_size));
    std::size_t da = 0;
    while (gelesen && da < inhalt.size()) {
      const ssize_t n = pread(Fd, inhalt.data() + da, inhalt.size() - da, static_cast<off_t>(da));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        gelesen = n == 0;
        inhalt.resize(da);
        break;
      }
      da += static_cast<std::size_t>(n);
    }
  }
  if (!gelesen) {
    SchliesseDatei();
    return Lesung::Unlesbar;
  }
  // Whatever follows the records that were read is cut off before the next one is appended.
  Zerrissen = true;

  // A head torn by a power cut held no booking yet: the journal counts as empty.
  const std::vector<std::uint8_t> kopf = Kopf(Buchungsdatei_);
  const std::size_t kopfOhnePfad = sizeof kKennung + 4;
  if (inhalt.size() < kopfOhnePfad + kCrcLaenge || !std::equal(kKennung, kKennung + sizeof kKennung, inhalt.begin())) {
    return Lesung::Gelesen;
  }
  const std::size_t pfadLaenge = LiesU32(inhalt.data() + sizeof kKennung);
  if (pfadLaenge > inhalt.size() - kopfOhnePfad - kCrcLaenge) return Lesung::Gelesen;
  const std::size_t kopfLaenge = kopfOhnePfad + pfadLaenge + kCrcLaenge;
  if (Crc32(inhalt.data(), kopfLaenge - kCrcLaenge) != LiesU32(inhalt.data() + kopfLaenge - kCrcLaenge)) {
    return Lesung::Gelesen;
  }
  if (kopfLaenge != kopf.size() || !std::equal(kopf.begin(), kopf.end(), inhalt.begin())) {
    SchliesseDatei();
    return Lesung::Fremd;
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
  return Lesung::Gelesen;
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

bool TBuchungsjournal::Haenge(char art, const std::uint8_t* daten) {
  if (Fd < 0) return false;
  if (Zerrissen) {
    if (ftruncate(Fd, static_cast<off_t>(GueltigeLaenge)) != 0 ||
        lseek(Fd, static_cast<off_t>(GueltigeLaenge), SEEK_SET) < 0) {
      return false;
    }
    Zerrissen = false;
  }
  std::vector<std::uint8_t> satz;
  if (GueltigeLaenge == 0) satz = Kopf(Buchungsdatei_);
  Satz(satz, art, daten);
  if (!SchreibeGanz(Fd, satz)) {
    Zerrissen = true;
    return false;
  }
  Anwenden(art, daten);
  GueltigeLaenge += satz.size();
  return true;
}

void TBuchungsjournal::BeginneAbruf(bool quittiert) {
  const Lesung lesung = Nimm(true);
  if (lesung == Lesung::Belegt) {
    throw StdError("Die Datei\n" + Pfad_ +
                   "\nsichert die abgerufenen Buchungen dieses Dokuments für ein anderes laufendes Exemplar des "
                   "Programms, bis es sie speichert.\nDer Abruf wurde abgebrochen; die Buchung bleibt in der "
                   "Steuerung.");
  }
  if (lesung != Lesung::Gelesen) Scheitere();
  const bool neu = GueltigeLaenge == 0;
  const std::uint8_t art = quittiert ? 1 : 0;
  // A new journal's head goes with the first record, and its name reaches the disk with it.
  if (!Haenge('S', &art) || (neu && fsync(Fd) != 0)) Scheitere();
  if (neu) SynchronisiereOrdner(Pfad_);
}

std::size_t TBuchungsjournal::Buchung(const Buchungsbytes& bytes) {
  if (!Haenge('B', bytes.data())) Scheitere();
  Sichere();
  return Eintraege_.size() - 1;
}

void TBuchungsjournal::Abgeholt(std::size_t von, std::size_t bis) {
  std::vector<std::uint8_t> daten;
  SchreibeU32(daten, static_cast<std::uint32_t>(von));
  SchreibeU32(daten, static_cast<std::uint32_t>(bis));
  // The drop telegram went out whatever the file says: a note that could not be written is
  // stood for by the next booking of the fetch, or settled by the next fetch.
  if (!Haenge('A', daten.data())) Anwenden('A', daten.data());
}

void TBuchungsjournal::Verworfen(std::size_t von, std::size_t bis) {
  std::vector<std::uint8_t> daten;
  SchreibeU32(daten, static_cast<std::uint32_t>(von));
  SchreibeU32(daten, static_cast<std::uint32_t>(bis));
  if (!Haenge('V', daten.data())) Scheitere();
}

void TBuchungsjournal::Sichere() {
  if (Fd >= 0 && fsync(Fd) != 0) Scheitere();
}

void TBuchungsjournal::Erledigt() {
  if (Fd < 0) return;  // another program's, or none
  const std::vector<std::size_t> offene = Offene();
  if (offene.empty()) {
    if (unlink(Pfad_.c_str()) == 0) SynchronisiereOrdner(Pfad_);
  } else {
    // The open bookings stay, as one fetch whose drop is still to be settled; the new file
    // replaces the old one while this program still holds it.
    std::vector<std::uint8_t> inhalt = Kopf(Buchungsdatei_);
    const std::uint8_t ohneQuittung = 0;
    Satz(inhalt, 'S', &ohneQuittung);
    for (const std::size_t i : offene) Satz(inhalt, 'B', Eintraege_[i].Bytes.data());
    const std::string neu = Pfad_ + ".neu";
    const int fd = open(neu.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd >= 0) {
      const bool geschrieben = SchreibeGanz(fd, inhalt) && fsync(fd) == 0;
      close(fd);
      if (geschrieben && std::rename(neu.c_str(), Pfad_.c_str()) == 0) {
        SynchronisiereOrdner(Pfad_);
      } else {
        unlink(neu.c_str());
      }
    }
  }
  SchliesseDatei();
  Eintraege_.clear();
  GueltigeLaenge = 0;
}
