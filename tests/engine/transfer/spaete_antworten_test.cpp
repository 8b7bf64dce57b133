// Fetches from a controller that answers late, with the real library against controller_peer
// over loopback TCP and over a pseudo-terminal: one request answered after the program gave up
// and repeated it, or every request so. A fetch ends either with exactly the controller's data
// or with its failure text, and the controller is never told to drop a booking that the
// program did not store.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "document/Steuerung.h"
#include "model/Fehler.h"
#include "model/ListenZugriff.h"

#include "ControllerModel.h"
#include "PeerController.h"
#include "ScriptedPlattform.h"
#include "TransferFixture.h"

namespace {

using transfertest::Weg;

// At this reply time-out a request and the wait for its answer (three read attempts) take 500 to
// 550 ms over the pseudo-terminal and 560 to 680 ms over TCP. An answer this late comes after
// the program has repeated its request, within the first read attempt of the wait for the
// repeat's answer (an answer that comes as an attempt ends is cut, by the reading's rules).
constexpr int kAntwortzeitMs = 100;
std::string Verspaetung(Weg weg) { return weg == Weg::Pty ? "600" : "680"; }
constexpr int kBuchungen = 2;
constexpr const char* kKeineAntwort = "Steuerung antwortet nicht\nauf Anschluß ";

enum class Abruf { Personen, Alle, Buchungen };
enum class Verspaetet { Eine, Jede };

std::string Name(Abruf a) { return a == Abruf::Personen ? "persons" : a == Abruf::Alle ? "all_groups" : "bookings"; }
std::string Name(Verspaetet v) { return v == Verspaetet::Eine ? "one_late" : "every_one_late"; }
void PrintTo(Abruf a, std::ostream* os) { *os << Name(a); }
void PrintTo(Verspaetet v, std::ostream* os) { *os << Name(v); }

// The requests of each fetch, the version query that comes before the groups and the bookings
// included.
std::vector<int> Anfragen(Abruf a) {
  switch (a) {
    case Abruf::Personen: return {46, 51};
    case Abruf::Alle: return {75, 46, 51, 24, 54, 58, 66, 71, 17, 20, 96};
    case Abruf::Buchungen: return {75, 10, 5, 6};
  }
  return {};
}

// The one request answered late when only one is: the first of two of a kind, so that the
// answer to the second is what a late answer would be taken for.
std::string EineSpaete(Abruf a) {
  return a == Abruf::Personen ? "51:late:1" : a == Abruf::Alle ? "58:late:1" : "5:late:1";
}

std::vector<std::string> PeerArgumente(Abruf a, Verspaetet v, Weg weg) {
  std::vector<std::string> args = {"--address",    std::to_string(transfertest::kAdresse),
                                   "--late-delay", Verspaetung(weg),
                                   "--bookings",   std::to_string(kBuchungen)};
  if (v == Verspaetet::Eine) {
    args.insert(args.end(), {"--fault", EineSpaete(a)});
  } else {
    for (const int anfrage : Anfragen(a)) args.insert(args.end(), {"--fault", std::to_string(anfrage) + ":late"});
  }
  return args;
}

// Records every box and answers it with OK: a fetch may end with its failure box.
class AufzeichnendePlattform : public ScriptedPlattform {
 public:
  int MessageBox(const std::string& text, const std::string&, int) override {
    texte.push_back(text);
    return plattform::ID_OK;
  }
  std::vector<std::string> texte;
};

Zeitlinie Linie(int i) {
  Zeitlinie z;
  z.VonStunde = static_cast<std::uint8_t>(6 + i % 4);
  z.VonMinute = static_cast<std::uint8_t>((i * 15) % 60);
  z.BisStunde = static_cast<std::uint8_t>(16 + i % 5);
  z.Tage = static_cast<std::uint16_t>(TAG_BENUTZT | (0x1F << (i % 3)));
  z.Tueren = static_cast<std::uint16_t>(1 + i % 3);
  return z;
}

// Two persons and two access profiles in place of the three standard ones (the late answer of
// one comes while the next one is asked for; each request answered late costs the fetch a
// wait), the first of the three door profiles, the device data and three holidays.
void Fuelle(TSteuerung& s) {
  s.Profile.Clear();
  for (int i = 0; i < 2; ++i) {
    auto p = std::make_unique<PERSON>();
    SchreibeText(p->Name, std::string(i == 0 ? "J\xFCrgen" : "Lena") + " Nr " + std::to_string(i));
    SchreibeText(p->Karte, "04B2" + std::to_string(7000 + i));
    SchreibeText(p->Profil, "Schicht" + std::to_string(i));
    p->Status1 = static_cast<std::uint8_t>(2 + i);
    p->Status2 = 1;
    SchreibeText(p->Code, std::to_string(4711 + i));
    HaengeAn(s.Personen, std::move(p));
    auto profil = std::make_unique<PROFIL>();
    SchreibeText(profil->Name, "Schicht" + std::to_string(i));
    for (int k = 0; k < 3 + i; ++k) profil->Zeitlinien[k] = Linie(i * 5 + k);
    HaengeAn(s.Profile, std::move(profil));
  }
  TUERPROFIL& tuer = Element(s.Tuerprofile, 0);
  tuer.Ueberwachungszeit = 40;
  tuer.Freigabezeit = 6;
  tuer.Zeitlinien[0] = Linie(9);
  s.Geraetedaten.Flags = GD_TUER1 | GD_TUER2 | GD_TYP_RA20;
  SchreibeText(s.Geraetedaten.NameTuer1, "Eingang");
  SchreibeText(s.Geraetedaten.NameTuer2, "Lager");
  s.Geraetetyp = 1;
  s.Feiertagstabelle[0] = static_cast<Feiertagseintrag>(FT_FEIERTAG | 10);
  s.Feiertagstabelle[1] = static_cast<Feiertagseintrag>(FT_HALBER_FEIERTAG | 120);
  s.Feiertagstabelle[2] = static_cast<Feiertagseintrag>(FT_FEIERTAG | 300);
  s.Feiertagstabelle[3] = FT_ENDE;
}

// The key of a booking: its time and card, as the answer text begins.
std::string Schluessel(const books& b) {
  char zeit[48];
  std::snprintf(zeit, sizeof zeit, "%04u.%02u.%02u.%02u.%02u.%02u.", b.Jahr, b.Monat, b.Tag, b.Stunde, b.Minute,
                b.Sekunde);
  return zeit + LiesText(b.Karte);
}

std::string Schluessel(const std::string& antwort) { return antwort.substr(0, antwort.find(' ')); }

// The bookings the controller dropped, in order: the requests it received, as its trace holds
// them, handed once more to a controller that starts as it did.
std::vector<std::string> Quittiert(const std::vector<ybrtest::PeerTraceLine>& spur) {
  peer::ControllerModel modell(peer::DefaultFirmware(peer::DeviceType::RA20), peer::LocalCivilClock());
  modell.AddGeneratedBookings(kBuchungen);
  peer::PeerController steuerung(std::move(modell), transfertest::kAdresse, {}, 0);
  std::vector<std::string> entfernt;
  for (const ybrtest::PeerTraceLine& zeile : spur) {
    if (zeile.dir != "rx") continue;
    const std::deque<peer::Booking> vorher = steuerung.Model().Bookings();
    steuerung.Handle({static_cast<std::uint16_t>(zeile.src), static_cast<std::uint16_t>(zeile.dst),
                      static_cast<std::uint8_t>(zeile.number), static_cast<std::uint8_t>(zeile.command), zeile.text});
    const std::deque<peer::Booking>& nachher = steuerung.Model().Bookings();
    for (const peer::Booking& b : vorher) {
      if (std::find(nachher.begin(), nachher.end(), b) == nachher.end()) {
        entfernt.push_back(Schluessel(peer::ControllerModel::FormatBooking(b)));
      }
    }
  }
  return entfernt;
}

class SpaeteAntwortenTest : public ::testing::TestWithParam<std::tuple<Abruf, Verspaetet, Weg>> {
 protected:
  SpaeteAntwortenTest() : peer(PeerArgumente(abruf, verspaetet, weg)) { plattform.Window().Item().SetStep(1); }

  std::string Anschluss() const { return weg == Weg::Tcp ? "127.0.0.1" : "Com5"; }

  // Runs a fetch of data groups; false when it ended with the failure of an unanswered request.
  template <typename Holen>
  bool Gruppenabruf(Holen holen) {
    try {
      holen();
      Ausgang(true);
      return true;
    } catch (const KommError& e) {
      EXPECT_EQ(e.Meldung, kKeineAntwort + Anschluss());
      Ausgang(false);
      return false;
    }
  }

  // How the fetch ended, in the test's record (the XML output names it).
  void Ausgang(bool daten) { RecordProperty("ausgang", daten ? "data" : "failure"); }

  // A document sent to the controller, and a new one connected to it.
  void Sende(bool alleGruppen) {
    transfertest::Verbinde(*a, peer, weg);
    transfertest::Verbinde(*b, peer, weg);
    Fuelle(*a);
    ASSERT_TRUE(a->SendePersonen(plattform.Window()));
    if (alleGruppen) {
      ASSERT_TRUE(a->SendeProfile(plattform.Window()));
      ASSERT_TRUE(a->SendeFeiertage(plattform.Window()));
    }
    transfertest::Antwortzeit(*b, kAntwortzeitMs);
  }

  void Personen();
  void AlleGruppen();
  void Buchungen();

  const Abruf abruf = std::get<0>(GetParam());
  const Verspaetet verspaetet = std::get<1>(GetParam());
  const Weg weg = std::get<2>(GetParam());
  AufzeichnendePlattform plattform;
  ybrtest::PeerProcess peer;
  transfertest::Dokument a{2026};
  transfertest::Dokument b{2026};
};

template <typename T>
std::vector<T> Inhalt(Array<T*>& liste) {
  std::vector<T> inhalt;
  for (int i = 0; i < liste.Anzahl; ++i) inhalt.push_back(Element(liste, i));
  return inhalt;
}

// The groups of a document, to compare whole.
struct Gruppen {
  explicit Gruppen(TSteuerung& s)
      : personen(Inhalt(s.Personen)),
        profile(Inhalt(s.Profile)),
        tuerprofile(Inhalt(s.Tuerprofile)),
        geraetedaten(s.Geraetedaten),
        feiertage(s.Feiertagstabelle) {}
  std::vector<PERSON> personen;
  std::vector<PROFIL> profile;
  std::vector<TUERPROFIL> tuerprofile;
  GERAETEDATEN geraetedaten;
  ::Feiertagstabelle feiertage;
};

void SpaeteAntwortenTest::Personen() {
  ASSERT_NO_FATAL_FAILURE(Sende(false));
  const Gruppen daten(*a), vorher(*b);
  const bool geholt = Gruppenabruf([&] { b->HolePersonen(plattform.Window()); });
  // A fetch that fails keeps the list as it was.
  EXPECT_EQ(Inhalt(b->Personen), geholt ? daten.personen : vorher.personen);
}

void SpaeteAntwortenTest::AlleGruppen() {
  ASSERT_NO_FATAL_FAILURE(Sende(true));
  const Gruppen daten(*a), vorher(*b);
  const bool geholt = Gruppenabruf([&] {
    b->GetVersion();
    b->HoleAlleDaten(plattform.Window());
  });
  const Gruppen nachher(*b);
  if (geholt) {
    EXPECT_EQ(nachher.personen, daten.personen);
    EXPECT_EQ(nachher.profile, daten.profile);
    EXPECT_EQ(nachher.tuerprofile, daten.tuerprofile);
    EXPECT_EQ(nachher.geraetedaten, daten.geraetedaten);
    EXPECT_EQ(nachher.feiertage, daten.feiertage);
  }
  // A group that did not arrive whole stays as it was.
  EXPECT_TRUE(nachher.personen == daten.personen || nachher.personen == vorher.personen);
  EXPECT_TRUE(nachher.profile == daten.profile || nachher.profile == vorher.profile);
  EXPECT_TRUE(nachher.tuerprofile == daten.tuerprofile || nachher.tuerprofile == vorher.tuerprofile);
}

void SpaeteAntwortenTest::Buchungen() {
  transfertest::Verbinde(*b, peer, weg);
  plattform.UseManualClock(0, 30);
  transfertest::Antwortzeit(*b, kAntwortzeitMs);
  b->HoleBuchungen(plattform.Window());
  ASSERT_LE(plattform.texte.size(), 1U);
  Ausgang(plattform.texte.empty());
  std::vector<std::string> geholt;
  for (int i = 0; i < b->Buchungen.Anzahl; ++i) geholt.push_back(Schluessel(Element(b->Buchungen, i)));
  std::vector<std::string> daten;
  for (int i = 0; i < kBuchungen; ++i) {
    daten.push_back(Schluessel(peer::ControllerModel::FormatBooking(peer::ControllerModel::GeneratedBooking(i))));
  }
  if (plattform.texte.empty()) {
    EXPECT_EQ(geholt, daten);
  } else {
    const std::vector<std::string> fehler = {"Kommunikationsfehler \nbeim Lesen der Buchungen",
                                             kKeineAntwort + Anschluss(), std::string(kKeineAntwort) + " "};
    EXPECT_NE(std::find(fehler.begin(), fehler.end(), plattform.texte[0]), fehler.end()) << plattform.texte[0];
    // What was fetched before the failure stays, in the controller's order.
    ASSERT_LE(geholt.size(), daten.size());
    EXPECT_EQ(geholt, std::vector<std::string>(daten.begin(), daten.begin() + static_cast<long>(geholt.size())));
  }
  peer.Stop();
  // Every booking stored is acknowledged once, and no other.
  EXPECT_EQ(Quittiert(peer.Trace()), geholt);
}

TEST_P(SpaeteAntwortenTest, EndsWithTheControllersDataOrItsFailureText) {
  switch (abruf) {
    case Abruf::Personen: Personen(); break;
    case Abruf::Alle: AlleGruppen(); break;
    case Abruf::Buchungen: Buchungen(); break;
  }
}

INSTANTIATE_TEST_SUITE_P(Faelle, SpaeteAntwortenTest,
                         ::testing::Combine(::testing::Values(Abruf::Personen, Abruf::Alle, Abruf::Buchungen),
                                            ::testing::Values(Verspaetet::Eine, Verspaetet::Jede),
                                            ::testing::Values(Weg::Tcp, Weg::Pty)),
                         [](const auto& info) {
                           return Name(std::get<0>(info.param)) + "_" + Name(std::get<1>(info.param)) + "_" +
                                  transfertest::Name(std::get<2>(info.param));
                         });

}  // namespace
