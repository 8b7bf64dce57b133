// The bookings window's fetch end to end: the real library against controller_peer over TCP,
// then OK writes the fetched bookings into the bookings file.
#include <csignal>
#include <memory>
#include <string>

#include <QDateTime>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/Steuerung.h"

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

std::string Konfiguration(const ybrtest::PeerProcess& peer) {
  return "[Global]\nPage=0\n[Network]\nIP=127.0.0.1\nTCPPort=" + std::to_string(peer.TcpPort()) +
         "\n[Comm]\nAdress=9\nCable=0\n";
}

TEST(BuchungenPeer, AbrufenZeigtDieDreiBuchungenUndOkSchreibtSie) {
  ybrtest::PeerProcess peer({"--bookings", "3"});
  TempOrdner ordner;
  SchreibeDatei(ordner / "Wup.ini", "[Global]\nPage=0\n[Network]\nIP=127.0.0.1\nTCPPort=" +
                                        std::to_string(peer.TcpPort()) + "\n[Comm]\nAdress=9\nCable=0\n");
  TFormulare formulare;
  IDD_MAIN->SetzeOrdner(ordner.Pfad());
  TestPlattform plattform(*IDD_STATUS, QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)));
  PlattformWahl wahl(plattform);
  {
    Skript still;
    IDD_MAIN->show();
  }
  TSteuerung& s = *IDD_MAIN->Dokument();
  s.DatenGespeichert = true;

  Skript skript;
  int zeilen = -1;
  skript.Modal(QStringLiteral("IDD_BUCHUNGEN"), [&](QDialog& fenster) {
    IDD_BUCHUNGEN->IDB_GET_BOOK->click();
    zeilen = IDD_BUCHUNGEN->IDLB_SHOWBOOK->model()->rowCount();
    EXPECT_FALSE(s.BuchungenGespeichert);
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

// SIGTERM while the bookings window fetches: no further booking is asked for, the fetch ends
// with its end telegram, the main loop ends, Wup.ini is written and nobody is asked. At the next
// start every booking the controller acknowledged is back once, and a save writes them.
TEST(BuchungenPeer, ASignalDuringAFetchEndsItAtASafePointAndItsBookingsComeBack) {
  ybrtest::PeerProcess peer({"--bookings", "40"});
  TempOrdner ordner;
  SchreibeDatei(ordner / "Wup.ini", Konfiguration(peer));
  int ende = -1;
  {
    TFormulare formulare;
    IDD_MAIN->SetzeOrdner(ordner.Pfad());
    TestPlattform plattform(*IDD_STATUS, QDateTime(QDate(2026, 12, 10), QTime(9, 5, 7)));
    PlattformWahl wahl(plattform);
    {
      Skript still;
      IDD_MAIN->show();
    }
    std::remove((ordner / "Wup.ini").c_str());
    Skript skript;
    skript.Modal(QStringLiteral("IDD_BUCHUNGEN"), [](QDialog& fenster) {
      QTimer::singleShot(700, [] { std::raise(SIGTERM); });
      IDD_BUCHUNGEN->IDB_GET_BOOK->click();
      return fenster.result();
    });
    QTimer::singleShot(0, [] { IDD_MAIN->IDB_SHOW_BOOK->click(); });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
    ende = formulare.Laufe();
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
  EXPECT_GT(quittungen, 0U);
  EXPECT_LT(anfragen, 40);
  EXPECT_EQ(zuletzt, kBuchungsende);

  const std::string dokument = ordner / "anlage.wuz";
  TFormulare formulare;
  IDD_MAIN->SetzeOrdner(ordner.Pfad());
  TestPlattform plattform(*IDD_STATUS, QDateTime(QDate(2026, 12, 10), QTime(9, 5, 8)));
  PlattformWahl wahl(plattform);
  {
    Skript skript;
    skript.Box(QStringLiteral("Für das Dokument\n") + QString::fromStdString(ordner / "temp") +
                   QStringLiteral("\nwurden ") + QString::number(quittungen) +
                   QStringLiteral(" abgerufene Buchungen wiederhergestellt, die noch nicht gespeichert waren."),
               QStringLiteral("Hinweis"), 64, 1);
    IDD_MAIN->show();
  }
  EXPECT_EQ(static_cast<std::size_t>(IDD_MAIN->Dokument()->Buchungen.Anzahl), quittungen);
  Skript skript;
  skript.Datei(true, QString::fromStdString(dokument));
  ASSERT_TRUE(IDD_MAIN->FileSaveAs());
  EXPECT_EQ(LiesDatei(ordner / "anlage.bks").size(), quittungen * books::Groesse);
}

}  // namespace
