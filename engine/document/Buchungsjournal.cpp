/*
 * Keeps fetched bookings on disk in append-only journal files, one per running program, each held
 * with an exclusive flock and named from a hash of the bookings file's full path. Uebernimm finds
 * the files that nobody holds through JournaleFuer and locks them. It then has Lies check each
 * head and replay its records through Anwenden into the shared list Eintraege_, where each Datei
 * owns the slice [Anfang, Anfang + Anzahl). During a fetch, BeginneAbruf, Buchung and Vermerke
 * append records through Haenge, and Sichere syncs them. Erledigt then rewrites each file with
 * only its open bookings through SchreibeNeu, or removes it.
 */
#include "document/Buchungsjournal.h"

#include <dirent.h>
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
#include <random>
#include <string_view>

#include "model/Fehler.h"

namespace {

// The first 8 bytes of every journal file; a file that does not start with them reads as Leer (a
// head torn before it was complete), not as foreign.
constexpr char kKennung[8] = {'Y', 'B', 'R', 'J', 'R', 'N', 'L', '1'};
// Far above any real journal (a fetch of 100,000 bookings writes 7 MB).
constexpr std::size_t kMaxGroesse = std::size_t{1} << 30;
constexpr std::size_t kCrcLaenge = 4;

// Payload bytes after the one-byte kind of each record: S holds the acknowledgement flag, B a
// whole booking, and A and V two little-endian 32-bit bounds. 0 marks an unknown kind, which Lies
// takes as the end of the valid records.
constexpr std::size_t Nutzlaenge(char art) {
  switch (art) {
    case 'S': return 1;
    case 'B': return books::Groesse;
    case 'A':
    case 'V': return 8;
    default: return 0;
  }
}

// Bitwise reflected CRC-32 without a table. Passing an earlier result as crc continues it over
// further bytes, because the inversions at the start and end cancel.
std::uint32_t Crc32(const std::uint8_t* daten, std::size_t laenge, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < laenge; ++i) {
    crc ^= daten[i];
    // 0U - (crc & 1U) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// Little-endian, lowest byte first: 0x01020304 appends 04 03 02 01, the order LiesU32 reads back.
void SchreibeU32(std::vector<std::uint8_t>& ziel, std::uint32_t wert) {
  for (int i = 0; i < 4; ++i) ziel.push_back(static_cast<std::uint8_t>(wert >> (8 * i)));
}

std::uint32_t LiesU32(const std::uint8_t* daten) {
  return static_cast<std::uint32_t>(daten[0]) | (static_cast<std::uint32_t>(daten[1]) << 8) |
         (static_cast<std::uint32_t>(daten[2]) << 16) | (static_cast<std::uint32_t>(daten[3]) << 24);
}

// The file's head: the tag, the bookings file's path and the CRC of both.
std::vector<std::uint8_t> Kopf(const std::string& buchungsdatei) {
  // Layout: 8 tag bytes, the path length as u32, the path, then a CRC over everything before it.
  // With a 20-byte path the head is 8 + 4 + 20 + 4 = 36 bytes.
  std::vector<std::uint8_t> kopf(kKennung, kKennung + sizeof kKennung);
  SchreibeU32(kopf, static_cast<std::uint32_t>(buchungsdatei.size()));
  kopf.insert(kopf.end(), buchungsdatei.begin(), buchungsdatei.end());
  SchreibeU32(kopf, Crc32(kopf.data(), kopf.size()));
  return kopf;
}

// Appends one record to ziel: the kind byte, Nutzlaenge(art) payload bytes from daten, then a CRC
// over kind and payload only. The CRC starts at anfang, so a head already in ziel is not covered.
// A B record takes 1 + books::Groesse + 4 bytes.
void Satz(std::vector<std::uint8_t>& ziel, char art, const std::uint8_t* daten) {
  const std::size_t anfang = ziel.size();
  ziel.push_back(static_cast<std::uint8_t>(art));
  ziel.insert(ziel.end(), daten, daten + Nutzlaenge(art));
  SchreibeU32(ziel, Crc32(ziel.data() + anfang, ziel.size() - anfang));
}

// Loops because write may take fewer bytes than asked. EINTR retries; an error or a zero result
// gives false with an unknown part already written.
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

// Keeps the trailing slash: "a/b.bks" gives "a/", and a bare name gives ".".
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

// "<ordner>Buchungsjournal-<the hash of the bookings file's full path>-"
std::string PraefixFuer(const std::string& ordner, const std::string& buchungsdatei) {
  // "Buchungsjournal-", 16 hex digits, "-" and the NUL take 34 of the 40 bytes.
  char name[40];
  std::snprintf(name, sizeof name, "Buchungsjournal-%016llx-",
                static_cast<unsigned long long>(Fnv1a(VollerBuchungspfad(buchungsdatei))));
  return ordner + name;
}

// Suffix of a replacement that SchreibeNeu is writing; JournaleFuer never lists such names as
// journals.
constexpr std::string_view kNeu = ".neu";

// Same device and inode: the name pfad still leads to the file already opened. False when the name
// is gone or now names another file.
bool GleicheDatei(const struct stat& a, const std::string& pfad) {
  struct stat b {};
  return stat(pfad.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

// Resolves only the folder with realpath, so the file itself need not exist. When the folder
// cannot be resolved, the path comes back unchanged. In folder /data, "./x.bks" gives
// "/data/x.bks".
std::string VollerBuchungspfad(const std::string& buchungsdatei) {
  const std::size_t schraeg = buchungsdatei.rfind('/');
  const std::string ordner = schraeg == std::string::npos ? std::string(".") : buchungsdatei.substr(0, schraeg + 1);
  const std::string name = schraeg == std::string::npos ? buchungsdatei : buchungsdatei.substr(schraeg + 1);
  const std::unique_ptr<char, decltype(&std::free)> echt(realpath(ordner.c_str(), nullptr), &std::free);
  if (!echt) return buchungsdatei;
  std::string voll(echt.get());
  // realpath of the root already ends in '/'; every other result gets one added.
  if (voll.back() != '/') voll += '/';
  return voll + name;
}

// Returns the names in ordner that start with the prefix and go on after it, skipping ".neu"
// files. They are sorted so that files are taken over in name order.
std::vector<std::string> JournaleFuer(const std::string& ordner, const std::string& buchungsdatei) {
  // The prefix without the folder, to compare against the bare entry names that readdir gives.
  const std::string praefix = PraefixFuer(ordner, buchungsdatei).substr(ordner.size());
  std::vector<std::string> pfade;
  const std::unique_ptr<DIR, int (*)(DIR*)> verzeichnis(opendir(ordner.c_str()), &closedir);
  if (!verzeichnis) return pfade;
  while (const dirent* eintrag = readdir(verzeichnis.get())) {
    const std::string_view name = eintrag->d_name;
    if (name.size() > praefix.size() && name.substr(0, praefix.size()) == praefix && !name.ends_with(kNeu)) {
      pfade.push_back(ordner + std::string(name));
    }
  }
  std::sort(pfade.begin(), pfade.end());
  return pfade;
}

TBuchungsjournal::TBuchungsjournal(const std::string& ordner, const std::string& buchungsdatei)
    : Ordner(ordner), Praefix(PraefixFuer(ordner, buchungsdatei)), Buchungsdatei_(VollerBuchungspfad(buchungsdatei)) {}

// Closing each descriptor also drops its flock, so the next program can take the file over.
TBuchungsjournal::~TBuchungsjournal() {
  for (const Datei& datei : Dateien) close(datei.Fd);
}

void TBuchungsjournal::Scheitere(const std::string& pfad) const {
  throw StdError("Die abgerufene Buchung konnte nicht gesichert werden in der Datei\n" + pfad +
                 "\nDer Abruf wurde abgebrochen; die Buchung bleibt in der Steuerung.");
}

std::optional<std::string> TBuchungsjournal::Uebernimm() {
  std::optional<std::string> unlesbar;
  for (const std::string& pfad : JournaleFuer(Ordner, Buchungsdatei_)) {
    // Files this object already holds are skipped, so calling it again takes over only new
    // leftovers.
    if (std::any_of(Dateien.begin(), Dateien.end(), [&](const Datei& d) { return d.Pfad == pfad; })) continue;
    int fd = -1;
    bool lesbar = true;
    for (;;) {
      fd = open(pfad.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0) {
        // A file that vanished since the listing is simply gone; any other open error makes it
        // unreadable.
        lesbar = errno == ENOENT;
        break;
      }
      struct stat info {};
      if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        lesbar = false;
      } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        lesbar = errno == EWOULDBLOCK;  // a running program holds it
      } else if (GleicheDatei(info, pfad)) {
        break;
      } else {
        // Its holder replaced or removed it between the open and the lock.
        close(fd);
        // Reopens by name, so the lock ends up on the file that carries the name now.
        continue;
      }
      close(fd);
      fd = -1;
      break;
    }
    // Only the first problem path is reported.
    if (!lesbar && !unlesbar) unlesbar = pfad;
    if (fd < 0) continue;
    // The file's bookings start where the list ends now.
    Datei datei{pfad, fd, Eintraege_.size()};
    const Lesung lesung = Lies(datei);
    if (lesung == Lesung::Gelesen) {
      // What a save that ended halfway left beside it.
      unlink((pfad + std::string(kNeu)).c_str());
      Dateien.push_back(datei);
      continue;
    }
    // Drops the entries Lies appended for a file that is not kept. A Fremd file (its head names
    // another bookings file) is closed and left in place without being reported.
    Eintraege_.resize(datei.Anfang);
    // Only a file without a booking is removed; the folder is synced only when the unlink
    // succeeded.
    if (lesung == Lesung::Leer && unlink(pfad.c_str()) == 0) SynchronisiereOrdner(pfad);
    if (lesung == Lesung::Unlesbar && !unlesbar) unlesbar = pfad;
    close(fd);
  }
  return unlesbar;
}

// Reads the whole file with pread from offset 0, checks the head, then replays records until an
// unknown kind, a short tail or a CRC mismatch; GueltigeLaenge ends just past the last good
// record. Leer means a torn head or no booking; Fremd means an intact head that names another
// file.
TBuchungsjournal::Lesung TBuchungsjournal::Lies(Datei& datei) {
  std::vector<std::uint8_t> inhalt;
  struct stat info {};
  // A file over 1 GiB is unreadable and is never loaded into memory.
  if (fstat(datei.Fd, &info) != 0 || static_cast<std::size_t>(info.st_size) > kMaxGroesse) return Lesung::Unlesbar;
  inhalt.resize(static_cast<std::size_t>(info.st_size));
  std::size_t da = 0;
  while (da < inhalt.size()) {
    const ssize_t n = pread(datei.Fd, inhalt.data() + da, inhalt.size() - da, static_cast<off_t>(da));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Lesung::Unlesbar;
    // The file shrank while being read; what arrived is used.
    if (n == 0) break;
    da += static_cast<std::size_t>(n);
  }
  inhalt.resize(da);
  // Whatever follows the records that are read is cut off before the next one is appended.
  datei.Zerrissen = true;

  // A head torn by a power cut held no booking yet.
  const std::vector<std::uint8_t> kopf = Kopf(Buchungsdatei_);
  // The tag and the length field: 12 bytes.
  const std::size_t kopfOhnePfad = sizeof kKennung + 4;
  if (inhalt.size() < kopfOhnePfad + kCrcLaenge || !std::equal(kKennung, kKennung + sizeof kKennung, inhalt.begin())) {
    return Lesung::Leer;
  }
  const std::size_t pfadLaenge = LiesU32(inhalt.data() + sizeof kKennung);
  // A length field larger than the bytes after it means the head was torn.
  if (pfadLaenge > inhalt.size() - kopfOhnePfad - kCrcLaenge) return Lesung::Leer;
  const std::size_t kopfLaenge = kopfOhnePfad + pfadLaenge + kCrcLaenge;
  if (Crc32(inhalt.data(), kopfLaenge - kCrcLaenge) != LiesU32(inhalt.data() + kopfLaenge - kCrcLaenge)) {
    return Lesung::Leer;
  }
  if (kopfLaenge != kopf.size() || !std::equal(kopf.begin(), kopf.end(), inhalt.begin())) return Lesung::Fremd;
  std::size_t pos = kopfLaenge;
  while (pos < inhalt.size()) {
    const char art = static_cast<char>(inhalt[pos]);
    const std::size_t nutz = Nutzlaenge(art);
    // With 5 bytes left, an S record needing 1 + 1 + 4 = 6 is torn, and reading stops here.
    if (nutz == 0 || inhalt.size() - pos < 1 + nutz + kCrcLaenge) break;
    if (Crc32(inhalt.data() + pos, 1 + nutz) != LiesU32(inhalt.data() + pos + 1 + nutz)) break;
    Anwenden(datei, art, inhalt.data() + pos + 1);
    pos += 1 + nutz + kCrcLaenge;
  }
  datei.GueltigeLaenge = pos;
  // A file with only S, A or V records counts as Leer, so Uebernimm removes it.
  return datei.Anzahl == 0 ? Lesung::Leer : Lesung::Gelesen;
}

// Updates the in-memory state for one record, both when replaying (Lies) and after an append
// (Haenge, Vermerke).
void TBuchungsjournal::Anwenden(Datei& datei, char art, const std::uint8_t* daten) {
  // A and V hold file-relative [von, bis), with bis capped at the file's count; only Offen entries
  // change. From 2 to 9 with Anzahl 5 touches positions 2 to 4.
  const auto bereich = [&](Zustand neu) {
    const std::size_t bis = std::min<std::size_t>(LiesU32(daten + 4), datei.Anzahl);
    for (std::size_t i = LiesU32(daten); i < bis; ++i) {
      Eintrag& eintrag = Eintraege_[datei.Anfang + i];
      if (eintrag.Stand == Zustand::Offen) eintrag.Stand = neu;
    }
  };
  switch (art) {
    case 'S':
      // The absolute position in Eintraege_ where this fetch's first booking goes.
      datei.SitzungsAnfang = datei.Anfang + datei.Anzahl;
      datei.SitzungQuittiert = daten[0] != 0;
      break;
    case 'B': {
      // Only the last file held takes bookings, so its bookings end the list.
      const std::size_t ende = datei.Anfang + datei.Anzahl;
      // The next booking was asked for only after the acknowledgement of this one went out.
      if (datei.SitzungQuittiert && ende > datei.SitzungsAnfang && Eintraege_[ende - 1].Stand == Zustand::Offen) {
        Eintraege_[ende - 1].Stand = Zustand::Abgeholt;
      }
      Eintrag neu;
      std::memcpy(neu.Bytes.data(), daten, neu.Bytes.size());
      Eintraege_.push_back(neu);
      ++datei.Anzahl;
      break;
    }
    case 'A': bereich(Zustand::Abgeholt); break;
    case 'V': bereich(Zustand::Verworfen); break;
    default: break;
  }
}

// Positions are absolute indices into Eintraege_, grouped by file in the order the files are held.
std::vector<std::vector<std::size_t>> TBuchungsjournal::Offene() const {
  std::vector<std::vector<std::size_t>> offene;
  for (const Datei& datei : Dateien) {
    std::vector<std::size_t> lauf;
    for (std::size_t i = datei.Anfang; i < datei.Anfang + datei.Anzahl; ++i) {
      if (Eintraege_[i].Stand == Zustand::Offen) lauf.push_back(i);
    }
    if (!lauf.empty()) offene.push_back(std::move(lauf));
  }
  return offene;
}

// The torn tail is cut off and the offset set to GueltigeLaenge, since pread in Lies leaves the
// offset at 0 and the file is not opened with O_APPEND. Memory changes only after the whole record
// is written; a failed write marks the file torn again.
bool TBuchungsjournal::Haenge(Datei& datei, char art, const std::uint8_t* daten) {
  if (datei.Zerrissen) {
    if (ftruncate(datei.Fd, static_cast<off_t>(datei.GueltigeLaenge)) != 0 ||
        lseek(datei.Fd, static_cast<off_t>(datei.GueltigeLaenge), SEEK_SET) < 0) {
      return false;
    }
    datei.Zerrissen = false;
  }
  std::vector<std::uint8_t> satz;
  // A file with no valid bytes yet gets its head in the same write as the first record.
  if (datei.GueltigeLaenge == 0) satz = Kopf(Buchungsdatei_);
  Satz(satz, art, daten);
  if (!SchreibeGanz(datei.Fd, satz)) {
    datei.Zerrissen = true;
    return false;
  }
  Anwenden(datei, art, daten);
  datei.GueltigeLaenge += satz.size();
  // Left for Sichere to sync.
  datei.Ungesichert = true;
  return true;
}

// Up to 8 tries with a random 64-bit hex number; O_EXCL keeps an existing name from being reused.
// Any open error other than EEXIST, or 8 failed tries, raises through Scheitere.
TBuchungsjournal::Datei& TBuchungsjournal::NeueDatei() {
  std::random_device zufall;
  std::string pfad;
  for (int versuch = 0; versuch < 8; ++versuch) {
    char nummer[20];
    // Two 32-bit values give 16 hex digits, which with the NUL fit in 20.
    std::snprintf(nummer, sizeof nummer, "%08x%08x", zufall(), zufall());
    pfad = Praefix + nummer;
    const int fd = open(pfad.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Another program taking over the folder's files may find it empty and remove it before
    // this one holds it.
    struct stat info {};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &info) == 0 && GleicheDatei(info, pfad)) {
      Dateien.push_back(Datei{pfad, fd, Eintraege_.size()});
      return Dateien.back();
    }
    close(fd);
  }
  Scheitere(pfad);
}

// A new file is synced at once and its folder after it, so its name is on disk before any booking.
// For a file that already has bytes, the S record waits for the sync in Buchung.
void TBuchungsjournal::BeginneAbruf(bool quittiert) {
  Datei& datei = Dateien.empty() ? NeueDatei() : Dateien.back();
  const bool neu = datei.GueltigeLaenge == 0;
  const std::uint8_t art = quittiert ? 1 : 0;
  // A new file's head goes with the first record, and its name reaches the disk with it.
  if (!Haenge(datei, 'S', &art) || (neu && fsync(datei.Fd) != 0)) Scheitere(datei.Pfad);
  if (!neu) return;
  datei.Ungesichert = false;
  SynchronisiereOrdner(datei.Pfad);
}

// Writes to Dateien.back(), the file BeginneAbruf used, so BeginneAbruf must come first. Sichere
// then syncs this booking and any A records pending in other files.
std::size_t TBuchungsjournal::Buchung(const Buchungsbytes& bytes) {
  if (!Haenge(Dateien.back(), 'B', bytes.data())) Scheitere(Dateien.back().Pfad);
  Sichere();
  return Eintraege_.size() - 1;
}

// Splits the absolute range into one record per file it overlaps, with bounds relative to that
// file. With files at [0,3) and [3,7), von 2 and bis 5 give [2,3) in the first and [0,2) in the
// second.
void TBuchungsjournal::Vermerke(char art, std::size_t von, std::size_t bis) {
  for (Datei& datei : Dateien) {
    const std::size_t anfang = std::max(von, datei.Anfang);
    const std::size_t ende = std::min(bis, datei.Anfang + datei.Anzahl);
    if (anfang >= ende) continue;
    std::vector<std::uint8_t> daten;
    SchreibeU32(daten, static_cast<std::uint32_t>(anfang - datei.Anfang));
    SchreibeU32(daten, static_cast<std::uint32_t>(ende - datei.Anfang));
    if (Haenge(datei, art, daten.data())) continue;
    // The drop telegram went out whatever the file says.
    if (art != 'A') Scheitere(datei.Pfad);
    // Memory is updated even though the record was not written.
    Anwenden(datei, art, daten.data());
  }
}

void TBuchungsjournal::Abgeholt(std::size_t von, std::size_t bis) { Vermerke('A', von, bis); }

void TBuchungsjournal::Verworfen(std::size_t von, std::size_t bis) { Vermerke('V', von, bis); }

void TBuchungsjournal::Sichere() {
  for (Datei& datei : Dateien) {
    if (!datei.Ungesichert) continue;
    if (fsync(datei.Fd) != 0) Scheitere(datei.Pfad);
    datei.Ungesichert = false;
  }
}

// The new file holds the head, an S record without acknowledgement and the open bookings, which
// replay as Offen. It is locked before the rename, and the old descriptor is closed only after the
// name moved.
bool TBuchungsjournal::SchreibeNeu(Datei& datei, const std::vector<std::size_t>& offene) {
  std::vector<std::uint8_t> inhalt = Kopf(Buchungsdatei_);
  const std::uint8_t ohneQuittung = 0;
  Satz(inhalt, 'S', &ohneQuittung);
  for (const std::size_t i : offene) Satz(inhalt, 'B', Eintraege_[i].Bytes.data());
  const std::string neu = datei.Pfad + std::string(kNeu);
  const int fd = open(neu.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Held before it takes the name, so no other program takes it over.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !SchreibeGanz(fd, inhalt) || fsync(fd) != 0 ||
      std::rename(neu.c_str(), datei.Pfad.c_str()) != 0) {
    close(fd);
    unlink(neu.c_str());
    return false;
  }
  SynchronisiereOrdner(datei.Pfad);
  close(datei.Fd);
  datei.Fd = fd;
  datei.GueltigeLaenge = inhalt.size();
  datei.Zerrissen = false;
  datei.Ungesichert = false;
  return true;
}

// Builds a compact list with each kept file's bookings after the previous file's. A rewritten file
// restarts its fetch state as its new S record says; a file that could not be rewritten keeps all
// entries and shifts SitzungsAnfang by the same amount (Anfang 5 to 2 turns 7 into 4).
void TBuchungsjournal::Erledigt() {
  std::vector<Datei> bleibende;
  std::vector<Eintrag> eintraege;
  for (Datei& datei : Dateien) {
    std::vector<std::size_t> offene;
    for (std::size_t i = datei.Anfang; i < datei.Anfang + datei.Anzahl; ++i) {
      if (Eintraege_[i].Stand == Zustand::Offen) offene.push_back(i);
    }
    if (offene.empty()) {
      // A removed file is closed and dropped, which also lets its lock go.
      if (unlink(datei.Pfad.c_str()) == 0) SynchronisiereOrdner(datei.Pfad);
      close(datei.Fd);
      continue;
    }
    const std::size_t anfang = eintraege.size();
    if (SchreibeNeu(datei, offene)) {
      for (const std::size_t i : offene) eintraege.push_back(Eintraege_[i]);
      datei.Anzahl = offene.size();
      datei.SitzungsAnfang = anfang;
      datei.SitzungQuittiert = false;
    } else {
      eintraege.insert(eintraege.end(), Eintraege_.begin() + static_cast<std::ptrdiff_t>(datei.Anfang),
                       Eintraege_.begin() + static_cast<std::ptrdiff_t>(datei.Anfang + datei.Anzahl));
      datei.SitzungsAnfang = datei.SitzungsAnfang - datei.Anfang + anfang;
    }
    datei.Anfang = anfang;
    bleibende.push_back(datei);
  }
  Dateien = std::move(bleibende);
  Eintraege_ = std::move(eintraege);
}
