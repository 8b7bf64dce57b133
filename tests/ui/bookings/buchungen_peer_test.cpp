// The bookings window's fetch end to end: the real library against controller_peer over TCP,
// then OK writes the fetched bookings into the bookings file; a signal during a fetch.
#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <QApplication>
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "document/Steuerung.h"
#include "model/ListenZugriff.h"

#include "bookings/BuchungenDlg.h"
#include "main/Formulare.h"
#include "main/MainDlg.h"
#include "shared/StatusDlg.h"

#include "Skript.h"
#include "UiTest.h"
#include "common/PeerProcess.h"

namespace {

constexpr int kBuchungAnfordern = 5;
constexpr int kQuittung = 3;
constexpr int kBuchungsende = 6;

const QString kFrage = QStringLiteral("Daten nicht gespeichert.\nJetzt speichern?");

std::string Konfiguration(const ybrtest::PeerProcess& peer) {
  return "[Global]\nPage=0\n[Network]\nIP=127.0.0.1\nTCPPort=" + std::to_string(peer.TcpPort()) +
         "\n[Comm]\nAdress=9\nCable=0\n";
}

// The program's clock.
QDateTime Uhrzeit() { return QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)); }

// "Datei öffnen" with the new document unsaved, answered "Nein".
void OeffneDokument(Skript& skript, const std::string& dokument) {
  skript.Box(kFrage, QStringLiteral("Hinweis"), 35, plattform::ID_NO);
  skript.Datei(false, QString::fromStdString(dokument));
}

// "Buchungen abrufen" pressed by a click, by Return and by Enter on the keypad while it has the
// focus: the fetch runs and the window stays open; only OK then closes it and writes.
TEST(BuchungenPeer, AbrufenZeigtDieDreiBuchungenUndOkSchreibtSie) {
  const std::pair<std::optional<Qt::Key>, Qt::KeyboardModifier> arten[] = {
      {std::nullopt, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& [taste, zusatz] : arten) {
    SCOPED_TRACE(taste ? *taste : 0);
    ybrtest::PeerProcess peer({"--bookings", "3"});
    TempOrdner ordner;
    SchreibeDatei(ordner / "Wup.ini", Konfiguration(peer));
    Programm programm(ordner.Pfad(), Uhrzeit());
    TSteuerung& s = programm.S();
    s.DatenGespeichert = true;

    Skript skript;
    int zeilen = -1;
    skript.Modal(QStringLiteral("IDD_BUCHUNGEN"), [&](QDialog& fenster) {
      QToolButton* const abrufen = IDD_BUCHUNGEN->IDB_GET_BOOK;
      if (taste) {
        fenster.activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&fenster] { return QApplication::activeWindow() == &fenster; }));
        abrufen->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(QApplication::focusWidget(), abrufen);
        QTest::keyClick(QApplication::focusWidget(), *taste, zusatz);
      } else {
        abrufen->click();
      }
      zeilen = IDD_BUCHUNGEN->IDLB_SHOWBOOK->model()->rowCount();
      EXPECT_TRUE(fenster.isVisible());
      EXPECT_FALSE(s.BuchungenGespeichert);
      EXPECT_TRUE(LiesDatei(s.BuchungsDateiname).empty());
      EXPECT_FALSE(IDD_STATUS->isVisible());
      IDD_BUCHUNGEN->IDB_OK->click();
      return fenster.result();
    });
    IDD_MAIN->IDB_SHOW_BOOK->click();

    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(s.Buchungen.Anzahl, 3);
    EXPECT_TRUE(s.BuchungenGespeichert);
    EXPECT_EQ(LiesDatei(s.BuchungsDateiname).size(), 3U * books::Groesse);
    int anfragen = 0;
    for (const ybrtest::PeerTraceLine& z : peer.Trace()) anfragen += z.dir == "rx" && z.command == kBuchungAnfordern;
    EXPECT_EQ(anfragen, 3);
  }
}

// A document whose bookings file holds two bookings; SIGTERM while the bookings window fetches
// into it: no further booking is asked for, the fetch ends with its end telegram, the main loop
// ends, Wup.ini is written and nobody is asked. After a new start, opening the document brings
// back every booking the controller acknowledged, and a save writes each of them once.
TEST(BuchungenPeer, ASignalDuringAFetchEndsItAtASafePointAndItsBookingsComeBack) {
  ybrtest::PeerProcess peer({"--bookings", "40"});
  TempOrdner ordner;
  SchreibeDatei(ordner / "Wup.ini", Konfiguration(peer));
  const std::string dokument = ordner / "anlage.wuz";
  {
    Programm programm(ordner.Pfad(), Uhrzeit());
    for (const char* karte : {"ALT1", "ALT2"}) {
      auto b = std::make_unique<books>();
      SchreibeText(b->Karte, karte);
      HaengeAn(programm.S().Buchungen, std::move(b));
    }
    Skript skript;
    skript.Datei(true, QString::fromStdString(dokument));
    ASSERT_TRUE(IDD_MAIN->FileSaveAs());
  }
  const std::string alt = LiesDatei(ordner / "anlage.bks");
  ASSERT_EQ(alt.size(), 2 * books::Groesse);

  int ende = -1;
  {
    Programm programm(ordner.Pfad(), Uhrzeit());
    std::remove((ordner / "Wup.ini").c_str());
    Skript skript;
    OeffneDokument(skript, dokument);
    IDD_MAIN->FileOpen();
    skript.Modal(QStringLiteral("IDD_BUCHUNGEN"), [](QDialog& fenster) {
      QTimer::singleShot(700, [] { std::raise(SIGTERM); });
      IDD_BUCHUNGEN->IDB_GET_BOOK->click();
      return fenster.result();
    });
    QTimer::singleShot(0, [] { IDD_MAIN->IDB_SHOW_BOOK->click(); });
    QObject wache;
    QTimer::singleShot(20000, &wache, [] { QCoreApplication::exit(99); });
    ende = programm.Laufe();
  }
  EXPECT_EQ(ende, 0);
  EXPECT_TRUE(Existiert(ordner / "Wup.ini"));
  int anfragen = 0;
  std::size_t quittungen = 0;
  int zuletzt = 0;
  for (const ybrtest::PeerTraceLine& z : peer.TraceWithAtLeast(1000, 300)) {
    if (z.dir != "rx") continue;
    anfragen += z.command == kBuchungAnfordern;
    quittungen += z.command == kQuittung;
    zuletzt = z.command;
  }
  ASSERT_GT(quittungen, 1U);
  EXPECT_LT(anfragen, 40);
  EXPECT_EQ(zuletzt, kBuchungsende);
  EXPECT_EQ(LiesDatei(ordner / "anlage.bks"), alt);

  Programm programm(ordner.Pfad(), Uhrzeit());
  {
    Skript skript;
    OeffneDokument(skript, dokument);
    skript.Box(QStringLiteral("Für das Dokument\n") + QString::fromStdString(dokument) + QStringLiteral("\nwurden ") +
                   QString::number(quittungen) +
                   QStringLiteral(" abgerufene Buchungen wiederhergestellt, die noch nicht gespeichert waren."),
               QStringLiteral("Hinweis"), 64, plattform::ID_OK);
    IDD_MAIN->FileOpen();
  }
  ASSERT_TRUE(IDD_MAIN->FileSave());
  const std::string gespeichert = LiesDatei(ordner / "anlage.bks");
  ASSERT_EQ(gespeichert.size(), (2 + quittungen) * books::Groesse);
  EXPECT_EQ(gespeichert.substr(0, alt.size()), alt);
  std::set<std::string> verschiedene;
  for (std::size_t i = 0; i < 2 + quittungen; ++i)
    verschiedene.insert(gespeichert.substr(i * books::Groesse, books::Groesse));
  EXPECT_EQ(verschiedene.size(), 2 + quittungen);
}

}  // namespace
