// The journal of fetched bookings: each booking is in it before the controller may drop it, a
// journal that cannot be written stops the fetch first, the bookings come back when their
// document is opened again (for the new document at the next start), a save or the user's
// "No" ends it, open bookings are settled by the next fetch, and a fetch killed at any moment
// loses no acknowledged booking and brings none twice.
#include "document/Buchungsjournal.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/Steuerung.h"
#include "link/TelegrammTexte.h"
#include "model/ListenZugriff.h"
#include "text/WireText.h"

#include "ScriptedKomm.h"
#include "ScriptedPlattform.h"
#include "TransferFixture.h"
#include "common/PeerProcess.h"
#include "common/TempOrdner.h"

namespace {

constexpr const char* kFirmware300 = "SIM VI20 V.03.00.00";
constexpr const char* kFirmware299 = "SIM VI20 V.02.99.00";

std::string Buchungstext(int i) {
  return "2026.03.07.14.05." + std::to_string(10 + i) + ".04A1CARD" + std::to_string(i) + " M&ller!Hans 513";
}

std::vector<std::string> Karten(Array<books*>& liste) {
  std::vector<std::string> karten;
  for (int i = 0; i < liste.Anzahl; ++i) karten.push_back(LiesText(Element(liste, i).Karte));
  return karten;
}

std::string Wiederhergestellt(const std::string& dokument, int anzahl) {
  return anzahl == 1 ? "Für das Dokument\n" + dokument +
                           "\nwurde 1 abgerufene Buchung wiederhergestellt, die noch nicht gespeichert war."
                     : "Für das Dokument\n" + dokument + "\nwurden " + std::to_string(anzahl) +
                           " abgerufene Buchungen wiederhergestellt, die noch nicht gespeichert waren.";
}

Buchungsbytes Bytes(int i) {
  books b;
  LiesBuchung(Buchungstext(i), b);
  DekodiereText(b.Name);
  Buchungsbytes bytes;
  SchreibeBytes(b, std::span<std::uint8_t, books::Groesse>(bytes));
  return bytes;
}

// The box of a fetch that could not note its booking in the journal file `pfad`.
std::string NichtGesichert(const std::string& pfad) {
  return "Die abgerufene Buchung konnte nicht gesichert werden in der Datei\n" + pfad +
         "\nDer Abruf wurde abgebrochen; die Buchung bleibt in der Steuerung.";
}

// A limit on the size of the files the process writes (SIGXFSZ ignored, so a write beyond it
// fails), lifted on destruction.
class Dateigrenze {
 public:
  explicit Dateigrenze(std::size_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &vorher_);
    rlimit grenze = vorher_;
    grenze.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &grenze);
  }
  ~Dateigrenze() { setrlimit(RLIMIT_FSIZE, &vorher_); }
  Dateigrenze(const Dateigrenze&) = delete;
  Dateigrenze& operator=(const Dateigrenze&) = delete;

 private:
  rlimit vorher_{};
};

// A document of 2026 in a folder of its own, fetching from a scripted controller.
class JournalTest : public ::testing::Test {
 protected:
  JournalTest() {
    plattform.UseManualClock(0, 30);
    Neu();
  }
  void TearDown() override { plattform.VerifyAllBoxesShown(); }

  // The program ends without a save (its journal is let go as by a kill).
  void Ende() { s.reset(); }
  // The program starts anew in the same folder.
  void Neu() {
    Ende();
    s = std::make_unique<TSteuerung>(2026, ordner.Pfad());
    s->SetAdresse(9);
    s->Kabel = false;
  }
  // A controller with bookings `von`..`bis` (each the booking of Buchungstext) and `firmware`;
  // `vorDerAntwort` runs before it answers a request.
  void Controller(
      const std::string& firmware, int von, int bis, std::function<void(int befehl)> vorDerAntwort = [](int) {}) {
    auto naechste = std::make_shared<int>(von);
    komm.SetResponder([=](const ScriptedKomm::Call& c) -> ScriptedKomm::Reply {
      vorDerAntwort(c.command);
      switch (c.command) {
        case 75: return {77, firmware};
        case 10: return {12, std::to_string(bis - von + 1)};
        case 5: return {15, Buchungstext((*naechste)++)};
        case 6: return {3, ""};
        default: return {};
      }
    });
  }
  // The journal files of `buchungsdatei` in the program's folder.
  std::vector<std::string> Journale(const std::string& buchungsdatei = "temp.bks") const {
    return JournaleFuer(ordner.Pfad(), ordner / buchungsdatei);
  }
  // What the journals of the new document say of their bookings, read as the next start
  // reads them (they are taken over only when no running program holds them).
  std::vector<TBuchungsjournal::Zustand> Zustaende() const {
    TBuchungsjournal j(ordner.Pfad(), ordner / "temp.bks");
    EXPECT_EQ(j.Uebernimm(), std::nullopt);
    std::vector<TBuchungsjournal::Zustand> z;
    for (const auto& e : j.Eintraege()) z.push_back(e.Stand);
    return z;
  }

  ScriptedPlattform plattform;
  ScriptedKomm komm;
  TempOrdner ordner;
  std::unique_ptr<TSteuerung> s;
};

using Z = TBuchungsjournal::Zustand;

struct FirmwareFall {
  const char* name;
  const char* firmware;
  std::vector<int> befehle;
};

class JournalFirmwareTest : public JournalTest, public ::testing::WithParamInterface<FirmwareFall> {};

// The bookings of the new document come back at the next start, unsaved, with a box; a save
// of the bookings (the bookings window's OK) ends the journal, and the start after it finds
// them in temp.bks itself.
TEST_P(JournalFirmwareTest, FetchedBookingsComeBackAtTheNextStartUntilSaved) {
  Controller(GetParam().firmware, 1, 3);
  s->HoleBuchungen(plattform.Window());
  EXPECT_EQ(komm.SentCommands(), GetParam().befehle);
  Ende();
  EXPECT_EQ(Zustaende(), (std::vector<Z>{Z::Abgeholt, Z::Abgeholt, Z::Abgeholt}));

  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK, Wiederhergestellt(ordner / "temp", 3));
  Neu();
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1", "04A1CARD2", "04A1CARD3"}));
  EXPECT_FALSE(s->BuchungenGespeichert);

  s->SaveBuchungen();
  EXPECT_EQ(Journale(), std::vector<std::string>{});
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK);  // temp.bks holds them now
  Neu();
  EXPECT_EQ(s->Buchungen.Anzahl, 3);
}

INSTANTIATE_TEST_SUITE_P(Firmware, JournalFirmwareTest,
                         ::testing::Values(FirmwareFall{"fw300", kFirmware300, {75, 10, 5, 3, 5, 3, 5, 3, 6}},
                                           FirmwareFall{"fw299", kFirmware299, {75, 10, 5, 5, 5, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A document of its own: its bookings come back when it is opened again, after those of its
// bookings file; a booking already in the file does not come twice.
TEST_F(JournalTest, ADocumentsBookingsComeBackWhenItIsOpenedAgain) {
  const std::string dokument = ordner / "anlage.wuz";
  Controller(kFirmware300, 1, 2);
  s->HoleBuchungen(plattform.Window());
  ASSERT_TRUE(s->Save(dokument));
  EXPECT_EQ(Journale(), std::vector<std::string>{});
  Controller(kFirmware300, 3, 4);
  s->HoleBuchungen(plattform.Window());

  Neu();
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK, Wiederhergestellt(dokument, 2));
  ASSERT_TRUE(s->Load(dokument));
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1", "04A1CARD2", "04A1CARD3", "04A1CARD4"}));
  EXPECT_FALSE(s->BuchungenGespeichert);

  // Killed after the save's rename, before the journal was done with: nothing comes twice.
  const std::string journal = Journale("anlage.bks").at(0);
  std::filesystem::copy_file(journal, ordner / "aufbewahrt");
  s->SaveBuchungen();
  EXPECT_EQ(Journale("anlage.bks"), std::vector<std::string>{});
  std::filesystem::copy_file(ordner / "aufbewahrt", journal);
  Neu();
  ASSERT_TRUE(s->Load(dokument));
  EXPECT_EQ(s->Buchungen.Anzahl, 4);
}

// "No" to the unsaved bookings gives them up; reopening the same document after it takes
// none of them back either.
TEST_F(JournalTest, GivenUpBookingsDoNotComeBack) {
  Controller(kFirmware300, 1, 2);
  s->HoleBuchungen(plattform.Window());
  ASSERT_EQ(Journale().size(), 1U);
  s->BuchungenAufgeben();
  EXPECT_EQ(Journale(), std::vector<std::string>{});
  Neu();
  EXPECT_EQ(s->Buchungen.Anzahl, 0);

  Controller(kFirmware300, 3, 3);
  s->HoleBuchungen(plattform.Window());
  s->New();  // the new document again: the list was given up
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
  EXPECT_EQ(Journale(), std::vector<std::string>{});
}

// Where the journal cannot be written (here: a file-size limit of 0), the fetch ends before the
// drop telegram, with a box naming the journal: the booking stays in the controller and is not
// in the list.
TEST_P(JournalFirmwareTest, AJournalThatCannotBeWrittenEndsTheFetchBeforeTheDropTelegram) {
  Controller(GetParam().firmware, 1, 3);
  plattform.ExpectBox("Fehler", 16, plattform::ID_OK);
  {
    const Dateigrenze grenze(0);
    s->HoleBuchungen(plattform.Window());
  }
  EXPECT_EQ(komm.SentCommands(), (std::vector<int>{75, 10, 5}));
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
  ASSERT_EQ(Journale().size(), 1U);
  EXPECT_EQ(plattform.Boxes().back().text, NichtGesichert(Journale()[0]));
}

// The program was ended after the last booking was in the journal, but before the note that
// its acknowledgement went out: it is kept aside. The next fetch settles it by the
// controller's first booking.
struct OffenFall {
  const char* name;
  int ersteImController;  // the controller's first booking at the next fetch
  std::vector<std::string> danach;
  std::vector<Z> journal;
};

class JournalOffenTest : public JournalTest, public ::testing::WithParamInterface<OffenFall> {};

TEST_P(JournalOffenTest, AnOpenBookingIsSettledByTheNextFetch) {
  const OffenFall& f = GetParam();
  {
    TBuchungsjournal j(ordner.Pfad(), s->BuchungsDateiname);
    j.BeginneAbruf(true);
    j.Buchung(Bytes(1));
    j.Buchung(Bytes(2));  // so the first was acknowledged
  }
  EXPECT_EQ(Zustaende(), (std::vector<Z>{Z::Abgeholt, Z::Offen}));
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK, Wiederhergestellt(ordner / "temp", 1));
  Neu();
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1"}));
  // A save keeps the open booking aside, in the journal this program holds for its next fetch
  // (which the journal below shows: its first booking is that one).
  s->SaveBuchungen();
  EXPECT_EQ(Journale().size(), 1U);

  Controller(kFirmware300, f.ersteImController, 3);
  s->HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(s->Buchungen), f.danach);
  Ende();
  EXPECT_EQ(Zustaende(), f.journal);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, JournalOffenTest,
    ::testing::Values(OffenFall{"still_in_the_controller",
                                2,
                                {"04A1CARD1", "04A1CARD2", "04A1CARD3"},
                                {Z::Verworfen, Z::Abgeholt, Z::Abgeholt}},
                      OffenFall{"dropped", 3, {"04A1CARD1", "04A1CARD2", "04A1CARD3"}, {Z::Abgeholt, Z::Abgeholt}},
                      OffenFall{"dropped_and_the_controller_is_empty", 4, {"04A1CARD1", "04A1CARD2"}, {Z::Abgeholt}}),
    [](const auto& info) { return std::string(info.param.name); });

// A journal left with nothing but an open booking brings nothing back at the start, but the
// program keeps it for its next fetch, which settles it; another program started meanwhile
// does not take it.
TEST_F(JournalTest, AJournalWithOnlyAnOpenBookingIsSettledByTheNextFetchAfterTheStart) {
  {
    TBuchungsjournal j(ordner.Pfad(), s->BuchungsDateiname);
    j.BeginneAbruf(true);
    j.Buchung(Bytes(1));
  }
  Neu();
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
  EXPECT_TRUE(s->BuchungenGespeichert);
  TSteuerung andere(2026, ordner.Pfad());
  Controller(kFirmware300, 2, 3);  // booking 1 was dropped
  andere.SetAdresse(9);
  andere.Kabel = false;
  andere.HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(andere.Buchungen), (std::vector<std::string>{"04A1CARD2", "04A1CARD3"}));
  andere.SaveBuchungen();

  Controller(kFirmware300, 4, 4);
  s->HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1", "04A1CARD4"}));
}

// What a power cut tore at the journal's end is not read, and the next fetch writes over it.
TEST_F(JournalTest, ATornEndIsIgnoredAndWrittenOver) {
  Controller(kFirmware300, 1, 1);
  s->HoleBuchungen(plattform.Window());
  Ende();
  const std::string journal = Journale().at(0);
  const std::string ganz = LiesDatei(journal);
  SchreibeDatei(journal, ganz + "B" + std::string(20, '\x01'));
  EXPECT_EQ(Zustaende(), (std::vector<Z>{Z::Abgeholt}));
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK, Wiederhergestellt(ordner / "temp", 1));
  Neu();
  Controller(kFirmware300, 2, 2);
  s->HoleBuchungen(plattform.Window());
  Ende();
  EXPECT_EQ(Zustaende(), (std::vector<Z>{Z::Abgeholt, Z::Abgeholt}));
  EXPECT_EQ(Journale(), std::vector<std::string>{journal});
  EXPECT_EQ(LiesDatei(journal).compare(0, ganz.size(), ganz), 0);
}

// A journal that records another bookings file (named like this document's by chance) is
// never taken for this document's: nothing comes back from it, and a fetch writes into a
// journal of its own.
TEST_F(JournalTest, AJournalOfAnotherFileIsNeitherReadNorWritten) {
  {
    TBuchungsjournal fremd(ordner.Pfad(), ordner / "andere.bks");
    fremd.BeginneAbruf(true);
    fremd.Buchung(Bytes(1));
    fremd.Abgeholt(0, 1);
  }
  // A name of this document's journals: all but the file's own number.
  Controller(kFirmware300, 1, 1);
  s->HoleBuchungen(plattform.Window());
  const std::string eigener = Journale().at(0);
  s->BuchungenAufgeben();
  const std::string fremder = eigener.substr(0, eigener.size() - 16) + std::string(16, '0');
  std::filesystem::rename(Journale("andere.bks").at(0), fremder);
  const std::string vorher = LiesDatei(fremder);

  Neu();
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
  Controller(kFirmware300, 2, 2);
  s->HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD2"}));
  EXPECT_EQ(Journale().size(), 2U);
  EXPECT_EQ(LiesDatei(fremder), vorher);
}

// A new document saved under a name takes the bookings of temp.bks with it: temp.bks is
// emptied, so they do not come back at the next start.
TEST_F(JournalTest, TempBksIsEmptiedWhenItsBookingsAreSavedUnderAName) {
  Controller(kFirmware300, 1, 2);
  s->HoleBuchungen(plattform.Window());
  s->SaveBuchungen();
  EXPECT_EQ(LiesDatei(ordner / "temp.bks").size(), 2 * books::Groesse);
  ASSERT_TRUE(s->Save(ordner / "anlage.wuz"));
  EXPECT_EQ(LiesDatei(ordner / "anlage.bks").size(), 2 * books::Groesse);
  EXPECT_EQ(LiesDatei(ordner / "temp.bks"), "");
  Neu();
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
}

// Copies of the program share its folder; each fetches into a journal of its own. One that
// starts while the others hold unsaved bookings takes none of them, and its save or "No"
// leaves them alone. Once the others ended without a save, the next start brings back the
// bookings of both.
TEST_F(JournalTest, EachRunningProgramKeepsItsOwnJournal) {
  auto vorher = std::make_unique<TSteuerung>(2026, ordner.Pfad());  // started before the fetches
  vorher->SetAdresse(9);
  vorher->Kabel = false;
  Controller(kFirmware300, 1, 2);
  s->HoleBuchungen(plattform.Window());
  Controller(kFirmware300, 3, 3);
  vorher->HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(vorher->Buchungen), (std::vector<std::string>{"04A1CARD3"}));
  EXPECT_EQ(Journale().size(), 2U);

  TSteuerung danach(2026, ordner.Pfad());  // started after them: no box
  EXPECT_EQ(danach.Buchungen.Anzahl, 0);
  danach.SaveBuchungen();
  danach.BuchungenAufgeben();
  EXPECT_EQ(Journale().size(), 2U);

  vorher.reset();
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK, Wiederhergestellt(ordner / "temp", 3));
  Neu();
  std::vector<std::string> karten = Karten(s->Buchungen);
  std::sort(karten.begin(), karten.end());
  EXPECT_EQ(karten, (std::vector<std::string>{"04A1CARD1", "04A1CARD2", "04A1CARD3"}));
  s->SaveBuchungen();
  EXPECT_EQ(Journale(), std::vector<std::string>{});
}

// An acknowledgement that could not be sent leaves its booking open and out of the list; the
// next fetch brings it once, whether the controller still had it or had dropped it.
TEST_F(JournalTest, ABookingWhoseAcknowledgementFailedComesOnceWithTheNextFetch) {
  for (const int ersteImController : {2, 3}) {
    SCOPED_TRACE(ersteImController);
    Neu();
    komm.ClearCalls();
    Controller(kFirmware300, 1, 3);
    // The version and count requests, booking 1 and its acknowledgement, booking 2; then its
    // acknowledgement fails.
    for (int i = 0; i < 5; ++i) komm.QueueSendResult(0);
    komm.FailNextSend();
    plattform.ExpectBox("Fehler", 16, plattform::ID_OK);
    s->HoleBuchungen(plattform.Window());
    EXPECT_EQ(komm.SentCommands(), (std::vector<int>{75, 10, 5, 3, 5, 3}));
    EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1"}));

    Controller(kFirmware300, ersteImController, 3);
    s->HoleBuchungen(plattform.Window());
    EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1", "04A1CARD2", "04A1CARD3"}));
    s->BuchungenAufgeben();
  }
}

// The note that a booking's acknowledgement went out is torn by a full disk (here: a file-size
// limit): the booking stays in the list and is not brought again by the next fetch; the
// booking after it is not acknowledged, and comes with the next fetch.
TEST_F(JournalTest, ANoteOfADropThatCannotBeWrittenNeitherLosesNorDoublesItsBooking) {
  // The journal's head, the fetch's start, booking 1, and 5 bytes of the note after it.
  const std::size_t laenge = 8 + 4 + VollerBuchungspfad(ordner / "temp.bks").size() + 4 + 6 + 67 + 5;
  std::optional<Dateigrenze> grenze;
  Controller(kFirmware300, 1, 3, [&grenze, laenge](int befehl) {
    if (befehl == 5 && !grenze) grenze.emplace(laenge);
  });
  plattform.ExpectBox("Fehler", 16, plattform::ID_OK);
  s->HoleBuchungen(plattform.Window());
  grenze.reset();
  EXPECT_EQ(plattform.Boxes().back().text, NichtGesichert(Journale().at(0)));
  EXPECT_EQ(komm.SentCommands(), (std::vector<int>{75, 10, 5, 3, 5}));
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1"}));

  Controller(kFirmware300, 2, 3);
  s->HoleBuchungen(plattform.Window());
  EXPECT_EQ(Karten(s->Buchungen), (std::vector<std::string>{"04A1CARD1", "04A1CARD2", "04A1CARD3"}));
}

// ---- end to end: a fetch killed at random moments ----

class JournalPeerTest : public ::testing::Test {
 protected:
  ScriptedPlattform plattform;
};

// Each round: a child process fetches from controller_peer and is killed with SIGKILL at a
// random moment. Started anew, the program brings back every booking that the peer has
// acknowledged, each once (the one whose acknowledgement may not have gone out is settled by
// the next fetch); after that fetch the list holds every booking of the controller once.
TEST_F(JournalPeerTest, AFetchKilledAtAnyMomentLosesNoAcknowledgedBookingAndTakesNoneTwice) {
  constexpr int kAnzahl = 6;
  std::mt19937 zufall(std::random_device{}());
  for (int runde = 0; runde < 4; ++runde) {
    TempOrdner ordner;
    ybrtest::PeerProcess peer({"--address", "9", "--bookings", std::to_string(kAnzahl), "--firmware", kFirmware300});
    const auto verbinde = [&](TSteuerung& s) {
      s.SetAdresse(9);
      s.Kabel = false;
      transfertest::Verbinde(s, peer, runde % 2 == 0 ? transfertest::Weg::Tcp : transfertest::Weg::Pty);
    };
    const int frist = std::uniform_int_distribution<int>(0, 1600)(zufall);
    SCOPED_TRACE("killed after " + std::to_string(frist) + " ms");
    const pid_t kind = fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      ScriptedPlattform eigene;
      TSteuerung s(2026, ordner.Pfad());
      verbinde(s);
      s.HoleBuchungen(eigene.Window());
      _exit(0);
    }
    usleep(static_cast<useconds_t>(frist) * 1000);
    kill(kind, SIGKILL);
    int status = 0;
    waitpid(kind, &status, 0);
    // An acknowledgement sent just before the kill may still be on its way to the trace.
    std::size_t quittiert = 0;
    for (const auto& zeile : peer.TraceWithAtLeast(1000, 300)) quittiert += zeile.dir == "rx" && zeile.command == 3;

    // Started anew: the acknowledged bookings are back, but for the last perhaps, each once.
    std::size_t zurueck = 0;
    {
      TBuchungsjournal j(ordner.Pfad(), ordner / "temp.bks");
      j.Uebernimm();
      for (const auto& e : j.Eintraege()) zurueck += e.Stand == TBuchungsjournal::Zustand::Abgeholt ? 1 : 0;
    }
    if (zurueck > 0) {
      plattform.ExpectBox("Hinweis", 64, plattform::ID_OK,
                          Wiederhergestellt(ordner / "temp", static_cast<int>(zurueck)));
    }
    TSteuerung s(2026, ordner.Pfad());
    verbinde(s);
    EXPECT_GE(static_cast<std::size_t>(s.Buchungen.Anzahl) + 1, quittiert);
    EXPECT_LE(static_cast<std::size_t>(s.Buchungen.Anzahl), quittiert);

    // The next fetch: every booking of the controller once, in order.
    plattform.UseManualClock(0, 30);
    s.HoleBuchungen(plattform.Window());
    ASSERT_EQ(s.Buchungen.Anzahl, kAnzahl);
    std::vector<std::string> zeiten;
    for (int i = 0; i < kAnzahl; ++i) {
      const books& b = Element(s.Buchungen, i);
      zeiten.push_back(std::to_string(b.Stunde) + ":" + std::to_string(b.Minute) + ":" + std::to_string(b.Sekunde));
    }
    // The peer's bookings are 433 s apart from 07:00:00 on.
    for (int i = 0; i < kAnzahl; ++i) {
      const int t = 7 * 3600 + 433 * i;
      EXPECT_EQ(zeiten[static_cast<std::size_t>(i)],
                std::to_string(t / 3600) + ":" + std::to_string(t / 60 % 60) + ":" + std::to_string(t % 60));
    }
    plattform.VerifyAllBoxesShown();
  }
}

}  // namespace
