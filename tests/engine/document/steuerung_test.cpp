// The document object: construction from Wup.ini, the new document, the settings, the
// protocol log and the shutdown that writes the configuration back.
#include "document/Steuerung.h"

#include <vector>

#include <gtest/gtest.h>

#include "document/IniDatei.h"
#include "document/ProgrammOrdner.h"
#include "model/Fehler.h"
#include "model/ListenZugriff.h"

#include "ScriptedPlattform.h"
#include "common/TempOrdner.h"

namespace {

// The year handed to every constructed document; the new-document test expects it back as
// AktuellesJahr and as the device data's Bezugsjahr.
constexpr std::uint16_t kJahr = 2026;

// Each test gets its own temporary folder for Wup.ini, temp.bks and the logs, plus a scripted
// platform with a fixed clock and a list of expected message boxes.
class SteuerungTest : public ::testing::Test {
 protected:
  // The log test shows this moment in the log header as 10.12.2026 9:5:7, without zero padding.
  SteuerungTest() { plattform.SetNow({2026, 12, 10, 9, 5, 7, 4}); }
  // A box announced with ExpectBox that the code never showed fails the test here.
  void TearDown() override { plattform.VerifyAllBoxesShown(); }

  // The constructor reads Wup.ini from the folder and creates temp.bks there, so Konfiguration
  // must be called before Neu.
  std::unique_ptr<TSteuerung> Neu() { return std::make_unique<TSteuerung>(kJahr, ordner.Pfad()); }
  void Konfiguration(const std::string& inhalt) { SchreibeDatei(ordner / "Wup.ini", inhalt); }

  ScriptedPlattform plattform;
  TempOrdner ordner;
};

// Construction alone creates no Wup.ini; only Beenden writes it, and Beenden also empties the
// profile and door-profile lists.
TEST_F(SteuerungTest, WithoutConfigurationTheDefaultsHoldAndBeendenWritesTheSevenKeys) {
  auto s = Neu();
  EXPECT_EQ(s->Page, 1);
  EXPECT_EQ(s->ComPort, 2);
  EXPECT_EQ(s->GetAdresse(), 9);
  EXPECT_TRUE(s->Kabel);
  EXPECT_EQ(s->IP, "127.0.0.1");
  EXPECT_EQ(s->TCPPort, 10001);
  EXPECT_FALSE(s->Protokoll);
  EXPECT_FALSE(s->ProtokollDatei);
  EXPECT_FALSE(s->FakeComm());
  EXPECT_FALSE(Existiert(ordner / "Wup.ini"));

  s->Beenden();
  // With no file to keep, the three sections come out in the order Global, Network, Comm, with
  // CRLF line ends and a blank line between sections.
  EXPECT_EQ(LiesDatei(ordner / "Wup.ini"),
            "[Global]\r\nPage=1\r\nLOG=0\r\n\r\n"
            "[Network]\r\nIP=127.0.0.1\r\nTCPPort=10001\r\n\r\n"
            "[Comm]\r\nport=2\r\nAdress=9\r\nCable=1\r\n");
  EXPECT_EQ(s->Profile.Anzahl, 0);
  EXPECT_EQ(s->Tuerprofile.Anzahl, 0);
}

TEST_F(SteuerungTest, ConfiguredValuesAreReadAndWrittenBack) {
  Konfiguration("[Global]\nPage=0\n[Network]\nIP=10.0.0.5\nTCPPort=4001\n[Comm]\nport=7\nAdress=15\nCable=0\n");
  auto s = Neu();
  EXPECT_EQ(s->Page, 0);
  EXPECT_EQ(s->IP, "10.0.0.5");
  EXPECT_EQ(s->TCPPort, 4001);
  EXPECT_EQ(s->ComPort, 7);
  EXPECT_EQ(s->Adresse, 15);
  EXPECT_FALSE(s->Kabel);
  // Beenden writes the members' current values, not the values read at start, so this change
  // reaches the file.
  s->ComPort = 4;
  s->Beenden();
  const TIniDatei ini(ordner / "Wup.ini");
  EXPECT_EQ(ini.LeseZahl("Comm", "port", 0), 4);
  EXPECT_EQ(ini.LeseZahl("Comm", "Adress", 0), 15);
  EXPECT_EQ(ini.LeseText("Comm", "Cable", ""), "0");
}

// The IP text holds a line break that would add a second Global section with LOG=1.
TEST_F(SteuerungTest, AnIpTextWithALineBreakLeavesTheConfiguredHostInWupIni) {
  Konfiguration("[Global]\nPage=0\nLOG=0\n[Network]\nIP=10.0.0.5\n");
  auto s = Neu();
  s->IP = "10.0.0.1\n[Global]\nLOG=1";
  s->Beenden();
  // The file keeps its configured IP and its LF-only line ends; missing keys and sections are
  // added in the same style.
  EXPECT_EQ(LiesDatei(ordner / "Wup.ini"),
            "[Global]\nPage=0\nLOG=0\n[Network]\nIP=10.0.0.5\nTCPPort=10001\n\n[Comm]\nport=2\nAdress=9\nCable=1\n");
}

// Both the constructor and Beenden apply the 0 to 15 range, so the rejected values 16, -1 and "x"
// all leave 9 in the file.
TEST_F(SteuerungTest, AnAddressOutside0To15ReadsAs9AndIsWrittenBackAs9) {
  for (const char* wert : {"16", "-1", "x"}) {
    Konfiguration(std::string("[Comm]\nAdress=") + wert + "\n");
    auto s = Neu();
    EXPECT_EQ(s->GetAdresse(), 9) << wert;
    s->Beenden();
    EXPECT_EQ(TIniDatei(ordner / "Wup.ini").LeseText("Comm", "Adress", ""), "9") << wert;
  }
}

// An empty TCPPort, or a text where a number or flag belongs, gives the default; LOG=ja counts as
// off.
TEST_F(SteuerungTest, NonNumericValuesGiveTheDefaults) {
  Konfiguration("[Global]\nPage=seriell\nLOG=ja\n[Network]\nTCPPort=\n[Comm]\nport=COM3\nCable=nein\n");
  auto s = Neu();
  EXPECT_EQ(s->Page, 1);
  EXPECT_EQ(s->TCPPort, 10001);
  EXPECT_EQ(s->ComPort, 2);
  EXPECT_TRUE(s->Kabel);
  EXPECT_FALSE(s->Protokoll);
}

// An out-of-range value does not keep the previous address: 16 after 15 gives 9, not 15.
TEST_F(SteuerungTest, SetAdresseTakesOnly0To15) {
  auto s = Neu();
  for (const auto& [a, erwartet] : std::vector<std::pair<int, int>>{{0, 0}, {15, 15}, {16, 9}, {-1, 9}, {3, 3}}) {
    s->SetAdresse(a);
    EXPECT_EQ(s->GetAdresse(), erwartet) << a;
  }
}

// The comment line, the unknown key Sprache and the Fenster section survive. The missing LOG is
// added at the end of Global, and the missing sections go after the last section.
TEST_F(SteuerungTest, OtherSectionsAndKeysOfTheConfigurationAreKept) {
  Konfiguration("; Anlage Haupteingang\r\n[Global]\r\nPage=1\r\nSprache=de\r\n\r\n[Fenster]\r\nX=10\r\n");
  auto s = Neu();
  s->Beenden();
  EXPECT_EQ(LiesDatei(ordner / "Wup.ini"),
            "; Anlage Haupteingang\r\n[Global]\r\nPage=1\r\nSprache=de\r\nLOG=0\r\n\r\n[Fenster]\r\nX=10\r\n\r\n"
            "[Network]\r\nIP=127.0.0.1\r\nTCPPort=10001\r\n\r\n"
            "[Comm]\r\nport=2\r\nAdress=9\r\nCable=1\r\n");
}

// With Page=1 the log is named after the COM port, so port=3 gives log_Com3.log, opened already by
// the constructor.
TEST_F(SteuerungTest, ALogSwitchedOnInTheConfigurationIsNamedAfterThePortAndWrittenBackAsOn) {
  Konfiguration("[Global]\nLOG=1\nPage=1\n[Comm]\nport=3\n");
  auto s = Neu();
  ASSERT_TRUE(s->Protokoll);
  ASSERT_TRUE(s->ProtokollDatei);
  const std::string log = ordner / "log_Com3.log";
  // The log goes through a buffered FILE stream; without the flush the header could still be
  // missing from the file.
  std::fflush(s->ProtokollDatei.get());
  EXPECT_EQ(LiesDatei(log), "\nBeginn Protokoll: 10.12.2026 9:5:7 \n- - - - \n");

  s->SetProtokoll(1);  // already on: nothing written, still open
  std::fflush(s->ProtokollDatei.get());
  EXPECT_EQ(LiesDatei(log), "\nBeginn Protokoll: 10.12.2026 9:5:7 \n- - - - \n");

  // A later clock shows that the end stamp is taken at Beenden, not at construction.
  plattform.SetNow({2026, 12, 10, 17, 30, 0, 4});
  s->Beenden();
  EXPECT_FALSE(s->Protokoll);
  EXPECT_FALSE(s->ProtokollDatei);
  // LOG is written as on because the log was still on when Beenden began, even though Beenden then
  // switches it off.
  EXPECT_TRUE(TIniDatei(ordner / "Wup.ini").LeseBool("Global", "LOG", false));
  EXPECT_EQ(LiesDatei(log),
            "\nBeginn Protokoll: 10.12.2026 9:5:7 \n- - - - \n\nEnde Protokoll: 10.12.2026 17:30:0 \n- - - - \n");
}

// Switching off an inactive log opens no file, so the folder holds only the temp.bks made by the
// constructor.
TEST_F(SteuerungTest, SwitchingTheLogOffWhileOffDoesNothing) {
  auto s = Neu();
  s->SetProtokoll(0);
  EXPECT_FALSE(s->Protokoll);
  EXPECT_EQ(Inhalt(ordner.Pfad()), std::vector<std::string>{"temp.bks"});
}

// With Page 0 the name comes from the IP text, with slash and space replaced by '_' and dots kept.
// With Page 1 it is "Com" plus the port number.
TEST_F(SteuerungTest, TheLogFileNameIsSafeForEveryIpTextAndPort) {
  struct Fall {
    int page;
    int port;
    std::string ip;
    std::string name;
  };
  for (const Fall& f : std::vector<Fall>{{0, 2, "192.168.0.10", "log_192.168.0.10.log"},
                                         {0, 2, "../../etc/x y", "log_.._.._etc_x_y.log"},
                                         {0, 2, "", "log_.log"},
                                         {1, 24, "", "log_Com24.log"},
                                         {1, 30, "", "log_Com30.log"},
                                         {1, 0, "", "log_Com0.log"}}) {
    auto s = Neu();
    s->Page = f.page;
    s->ComPort = f.port;
    s->IP = f.ip;
    // Switching off after each case closes the file before the next document opens its own.
    s->SetProtokoll(1);
    EXPECT_TRUE(Existiert(ordner / f.name)) << f.name;
    s->SetProtokoll(0);
  }
}

// The error shows up in two ways: at construction it is a box and the program goes on, and on a
// later SetProtokoll(1) it is an IoError.
TEST_F(SteuerungTest, ALogThatCannotBeOpenedAtStartIsReportedAndTheProgramStartsWithTheLogOff) {
  Konfiguration("[Global]\nLOG=1\n");
  // A directory under the log's name makes opening log_Com2.log as a file fail; with no port
  // configured, port 2 is the default.
  std::filesystem::create_directory(ordner / "log_Com2.log");
  plattform.ExpectBox("Fehler", 16, plattform::ID_OK, "Fehler beim Öffnen der \nProtokollierungsdatei*.log");
  auto s = Neu();
  EXPECT_FALSE(s->Protokoll);
  EXPECT_FALSE(s->ProtokollDatei);
  try {
    s->SetProtokoll(1);
    FAIL() << "no IoError";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Meldung, "Fehler beim Öffnen der \nProtokollierungsdatei*.log");
  }
  EXPECT_FALSE(s->Protokoll);
}

TEST_F(SteuerungTest, TheNewDocument) {
  auto s = Neu();
  EXPECT_FALSE(s->DatenGespeichert);
  EXPECT_TRUE(s->BuchungenGespeichert);
  EXPECT_FALSE(s->DokumentGeladen);
  EXPECT_FALSE(s->BuchungenGeladen);
  EXPECT_EQ(s->AktuellesJahr, kJahr);

  // Only the first entry is set, and the holiday count still comes out as 1.
  EXPECT_EQ(s->Feiertagstabelle[0], 0x3FFF);
  for (std::size_t i = 1; i < s->Feiertagstabelle.size(); ++i) ASSERT_EQ(s->Feiertagstabelle[i], 0) << i;
  EXPECT_EQ(s->AnzahlFeiertage, 1);

  ASSERT_EQ(s->Profile.Anzahl, 3);
  EXPECT_STREQ(Element(s->Profile, 0).Name, "nie");
  EXPECT_STREQ(Element(s->Profile, 1).Name, "immer");
  EXPECT_STREQ(Element(s->Profile, 2).Name, "werktags");
  EXPECT_EQ(s->Personen.Anzahl, 0);
  EXPECT_EQ(s->Buchungen.Anzahl, 0);
  EXPECT_EQ(s->SWUmschaltungen.Anzahl, 0);
  ASSERT_EQ(s->Tuerprofile.Anzahl, 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Element(s->Tuerprofile, i).Ueberwachungszeit, 30);
    EXPECT_EQ(Element(s->Tuerprofile, i).Freigabezeit, 5);
  }

  // The new document is named temp in the program folder, and its bookings file temp.bks is
  // created empty.
  EXPECT_EQ(s->Dateiname, ordner / "temp");
  EXPECT_EQ(s->BuchungsDateiname, ordner / "temp.bks");
  ASSERT_TRUE(Existiert(ordner / "temp.bks"));
  EXPECT_EQ(std::filesystem::file_size(ordner / "temp.bks"), 0U);

  // Each door name occupies six bytes, including its terminating zero.
  EXPECT_EQ(std::string(s->Geraetedaten.NameTuer1, 6), std::string("T\xFCr 1\0", 6));
  EXPECT_EQ(std::string(s->Geraetedaten.NameTuer2, 6), std::string("T\xFCr 2\0", 6));
  EXPECT_EQ(s->Geraetedaten.Flags, 0x3001U);
  EXPECT_EQ(s->Geraetedaten.Bezugsjahr, kJahr);
  EXPECT_EQ(s->LeserTuerZuordnung, 1);
  EXPECT_EQ(s->NameSondertag1, "Sondertag1");
  EXPECT_EQ(s->NameSondertag2, "Sondertag2");
  EXPECT_EQ(s->Geraetetyp, 0);
  EXPECT_FALSE(s->AlteFirmware);
}

TEST_F(SteuerungTest, NewEmptiesTheDocumentAndTakesTheBookingsOfTempBks) {
  auto s = Neu();
  HaengeAn(s->Personen, std::make_unique<PERSON>());
  HaengeAn(s->Buchungen, std::make_unique<books>());
  HaengeAn(s->SWUmschaltungen, std::make_unique<SWUMSCHALTUNG>());
  s->Feiertagstabelle[0] = FT_FEIERTAG | 5;
  s->Feiertagstabelle[1] = FT_ENDE;
  s->Geraetedaten.Flags = 0x8107;
  s->Geraetetyp = 1;
  s->AlteFirmware = true;
  s->DatenGespeichert = true;
  s->BuchungenGespeichert = false;
  // 62 bytes of 'x' make exactly one booking, whose Jahr field reads as the two bytes 0x78 0x78.
  SchreibeDatei(ordner / "temp.bks", std::string(62, 'x'));
  // New announces the bookings taken over from temp.bks with a box of style 64.
  plattform.ExpectBox("Hinweis", 64, plattform::ID_OK,
                      "Die Datei\n" + (ordner / "temp.bks") +
                          "\nenthält Buchungen, die in keinem Dokument gespeichert sind.\nSie gehören jetzt zum "
                          "neuen Dokument und sind noch nicht gespeichert.");
  s->New();
  EXPECT_EQ(s->Personen.Anzahl, 0);
  // Only the booking of temp.bks, which is never emptied while it holds one.
  ASSERT_EQ(s->Buchungen.Anzahl, 1);
  EXPECT_EQ(Element(s->Buchungen, 0).Jahr, 0x7878);
  EXPECT_EQ(s->SWUmschaltungen.Anzahl, 0);
  EXPECT_EQ(s->Profile.Anzahl, 3);
  EXPECT_EQ(s->Tuerprofile.Anzahl, 3);
  EXPECT_EQ(s->Feiertagstabelle[0], FT_ENDE);
  EXPECT_EQ(s->Feiertagstabelle[1], 0);
  EXPECT_EQ(s->Geraetedaten.Flags, 0x3001U);
  EXPECT_EQ(s->Geraetetyp, 0);
  EXPECT_FALSE(s->AlteFirmware);
  // New reads temp.bks but neither truncates nor rewrites it.
  EXPECT_EQ(LiesDatei(ordner / "temp.bks"), std::string(62, 'x'));
  // The window that calls New sets the saved flags.
  EXPECT_TRUE(s->DatenGespeichert);
  EXPECT_FALSE(s->BuchungenGespeichert);
}

TEST_F(SteuerungTest, ABookingsFileThatCannotBeCreatedRaisesIoError) {
  SchreibeDatei(ordner / "datei", "");
  try {
    // The folder path runs through a regular file, so temp.bks cannot be created and the
    // constructor throws.
    TSteuerung s(kJahr, ordner / "datei/");
    FAIL() << "no IoError";
  } catch (const IoError& e) {
    EXPECT_EQ(e.Meldung, "Fehler beim Öffnen der Datei" + (ordner / "datei/temp.bks"));
  }
}

// FakeComm reflects the state held in Komm, so switching Komm directly changes it too.
TEST_F(SteuerungTest, TheSimulationSwitchLivesInTheLinkWrapperAndNewLeavesIt) {
  auto s = Neu();
  s->SetFakeComm(true);
  EXPECT_TRUE(s->FakeComm());
  EXPECT_TRUE(s->Komm->IstFake());
  s->New();
  EXPECT_TRUE(s->FakeComm());
  s->Komm->SetFake(false);
  EXPECT_FALSE(s->FakeComm());
}

TEST(ProgrammOrdner, TheExecutablesFolderWhenWritableElseTheConfigurationFolder) {
  TempOrdner ordner;
  // Passed without its trailing slash, a writable folder comes back with the slash added.
  EXPECT_EQ(ProgrammOrdnerFuer(ordner.Pfad().substr(0, ordner.Pfad().size() - 1)), ordner.Pfad());

  // The environment is restored before any check, so a failure cannot leak XDG_CONFIG_HOME into
  // later tests.
  const char* vorher = std::getenv("XDG_CONFIG_HOME");
  const std::string gesichert = vorher != nullptr ? vorher : "";
  setenv("XDG_CONFIG_HOME", (ordner / "conf").c_str(), 1);
  // A folder that does not exist counts as not writable, so the fallback under XDG_CONFIG_HOME is
  // used.
  const std::string ersatz = ProgrammOrdnerFuer(ordner / "gibt/es/nicht");
  if (vorher != nullptr) {
    setenv("XDG_CONFIG_HOME", gesichert.c_str(), 1);
  } else {
    unsetenv("XDG_CONFIG_HOME");
  }
  EXPECT_EQ(ersatz, ordner / "conf/Veltrin_Access_Rizoroda/");
  // The fallback folder is created, not just named.
  EXPECT_TRUE(std::filesystem::is_directory(ersatz));
}

TEST(ProgrammOrdner, IsTheFolderOfTheRunningTestProgram) {
  // YBR_BIN_DIR is expected to name the directory of the running test binary, without a trailing
  // slash.
  EXPECT_EQ(ProgrammOrdner(), std::string(YBR_BIN_DIR) + "/");
}

}  // namespace
