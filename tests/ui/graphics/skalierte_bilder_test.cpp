// The pictures of the windows on a screen scaled by 2, as a desktop at 200 % sets it: each
// window draws its pictures at its device pixel ratio (the graphs, the calendar, the glyph
// buttons, the about window's picture), and the calendar still finds the day under the
// pointer in the picture's coordinates. The windows are rendered for looking at.
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "document/Steuerung.h"
#include "model/Kalenderjahr.h"
#include "model/ListenZugriff.h"

#include "bookings/BuchungenDlg.h"
#include "calendar/FeiertagkalDlg.h"
#include "graphics/Bilder.h"
#include "graphics/Kalenderbild.h"
#include "graphics/Wochengrafik.h"
#include "main/AboutDlg.h"
#include "main/Formulare.h"
#include "main/MainDlg.h"
#include "persons/PersonAendernDlg.h"
#include "profiles/TuerdatenDlg.h"
#include "profiles/ZutrittprofileDlg.h"

#include "Skript.h"
#include "UiTest.h"

namespace {

// Set before the program's QApplication is made (in the global test environment), so every
// screen of this program is scaled by 2.
[[maybe_unused]] const int kSkaliert = setenv("QT_SCALE_FACTOR", "2", 1);

class SkalierteBilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programm = std::make_unique<Programm>(ordner.Pfad(), 2025);
    S().DatenGespeichert = true;
    S().BuchungenGespeichert = true;
  }
  void TearDown() override { programm.reset(); }

  TSteuerung& S() { return programm->S(); }

  // Renders `fenster` where the window renderings go, to be looked at.
  void Ablegen(QWidget& fenster, const char* name) {
    if (const char* ziel = std::getenv("YBR_UI_BILDER")) {
      EXPECT_TRUE(SpeichereBild(fenster, QString::fromUtf8(ziel) + u'/' + QString::fromUtf8(name)));
    }
  }

  TempOrdner ordner;
  std::unique_ptr<Programm> programm;
};

// The picture a label shows: twice the pixels of its size in the window, carrying the ratio.
void ZweifachGezeichnet(const QLabel& bild, QSize groesse) {
  SCOPED_TRACE(bild.objectName().toStdString());
  ASSERT_EQ(bild.devicePixelRatioF(), 2.0);
  const QPixmap pixmap = bild.pixmap();
  EXPECT_EQ(pixmap.devicePixelRatio(), 2.0);
  EXPECT_EQ(pixmap.size(), groesse * 2);
  EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), groesse);
}

// Where `bild` stands in `gezeichnet` pixel for pixel (each of its opaque pixels unchanged), or
// nothing: a picture enlarged on its way to the screen stands nowhere.
std::optional<QPoint> Fundort(const QImage& gezeichnet, const QImage& bild) {
  const QImage g = gezeichnet.convertToFormat(QImage::Format_ARGB32);
  const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
  std::vector<QPoint> deckend;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (qAlpha(b.pixel(x, y)) == 255) deckend.emplace_back(x, y);
    }
  }
  if (deckend.empty()) return std::nullopt;
  for (int oy = 0; oy + b.height() <= g.height(); ++oy) {
    for (int ox = 0; ox + b.width() <= g.width(); ++ox) {
      const QPoint o(ox, oy);
      if (std::all_of(deckend.begin(), deckend.end(), [&](QPoint p) { return g.pixel(o + p) == b.pixel(p); })) {
        return o;
      }
    }
  }
  return std::nullopt;
}

// A theme picture drawn for a screen of ratio 2 is the theme's drawing at twice the size (not
// the single size enlarged), and stands in the window at its single size.
TEST_F(SkalierteBilderTest, AThemePictureIsDrawnInTheScreensPixels) {
  for (const char* name : {"network-server", "document-send", "emblem-readonly"}) {
    SCOPED_TRACE(name);
    const QPixmap bild = bilder::Bild(QString::fromUtf8(name), 40, 2);
    EXPECT_EQ(bild.devicePixelRatio(), 2.0);
    EXPECT_EQ(bild.deviceIndependentSize().toSize(), QSize(40, 40));
    EXPECT_EQ(bild.toImage(), bilder::Bild(QString::fromUtf8(name), 80).toImage());
  }
}

// The theme's scalable one-colour drawing of that name, rendered straight into `seite` pixels
// square.
QImage Vektorbild(const char* name, int seite) {
  const QDir skalierbar(QStringLiteral("/usr/share/icons/Adwaita/scalable"));
  const QString datei = QString::fromUtf8(name) + QStringLiteral("-symbolic.svg");
  for (const QString& ordner : skalierbar.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString pfad = skalierbar.filePath(ordner + u'/' + datei);
    if (!QFileInfo(pfad).isFile()) continue;
    QSvgRenderer zeichnung(pfad);
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    zeichnung.render(&maler);
    return bild;
  }
  ADD_FAILURE() << "no drawing " << name;
  return {};
}

// The colours of the pixels that `bild` covers whole.
std::set<QRgb> Deckfarben(const QImage& bild) {
  const QImage b = bild.convertToFormat(QImage::Format_ARGB32);
  std::set<QRgb> farben;
  for (int y = 0; y < b.height(); ++y) {
    for (int x = 0; x < b.width(); ++x) {
      if (qAlpha(b.pixel(x, y)) == 255) farben.insert(b.pixel(x, y));
    }
  }
  return farben;
}

// The glyph buttons of the main window and of the bookings window and the picture of the about
// window: each drawn in twice the pixels of its slot and shown as drawn. A button's picture is
// its drawing rendered at those pixels, not a smaller picture enlarged, and it stands so on
// the button; disabled it looks otherwise. The buttons' pictures are drawn alike: each in one
// colour, the same dark grey.
TEST_F(SkalierteBilderTest, TheGlyphButtonsAndTheAboutPicture) {
  IDD_MAIN->IDB_SETTINGS->click();  // the four expert buttons shown
  const std::pair<QToolButton*, const char*> knoepfe[] = {
      {IDD_MAIN->IDB_SEND_DATA, "document-send"},     {IDD_MAIN->IDB_GET_DATA, "folder-download"},
      {IDD_MAIN->IDB_SET_CLOCK, "appointment-new"},   {IDD_MAIN->IDB_PERSON, "system-users"},
      {IDD_MAIN->IDB_SETTINGS, "preferences-system"}, {IDD_MAIN->IDB_SYTEMDATA, "network-server"},
      {IDD_MAIN->IDB_DOORDATA, "changes-prevent"},    {IDD_MAIN->IDB_PROFIL, "security-high"},
      {IDD_MAIN->IDB_KAL, "x-office-calendar"},       {IDD_MAIN->IDB_SHOW_BOOK, "view-list"},
      {IDD_MAIN->IDB_PRINT, "document-print"},        {IDD_BUCHUNGEN->IDB_GET_BOOK, "folder-download"},
  };
  for (const auto& [knopf, name] : knoepfe) {
    SCOPED_TRACE(knopf->objectName().toStdString());
    ASSERT_EQ(knopf->devicePixelRatioF(), 2.0);
    const QPixmap bild = knopf->icon().pixmap(knopf->iconSize(), 2.0);
    EXPECT_EQ(bild.devicePixelRatio(), 2.0);
    EXPECT_EQ(bild.size(), knopf->iconSize() * 2);
    const QImage zeichnung = Vektorbild(name, knopf->iconSize().width() * 2);
    EXPECT_EQ(bild.toImage().convertToFormat(QImage::Format_ARGB32), zeichnung.convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(Fundort(knopf->grab().toImage(), zeichnung));
    EXPECT_NE(knopf->icon().pixmap(knopf->iconSize(), 2.0, QIcon::Disabled).toImage(), bild.toImage());
    const std::set<QRgb> farben = Deckfarben(bild.toImage());
    if (farben.size() != 1U) {
      ADD_FAILURE() << farben.size() << " colours";
      continue;
    }
    const QRgb farbe = *farben.begin();
    EXPECT_LE(std::abs(qRed(farbe) - 0x2e) + std::abs(qGreen(farbe) - 0x34) + std::abs(qBlue(farbe) - 0x36), 2);
  }
  Ablegen(*IDD_MAIN, "hauptfenster_2x.png");
  // A drawing the theme lacks leaves a button its caption alone.
  EXPECT_TRUE(bilder::Knopfbild(QStringLiteral("no-such-picture")).isNull());

  TIDD_ABOUT& about = *IDD_ABOUT;
  ZweifachGezeichnet(*about.Image1, QSize(65, 65));
  EXPECT_TRUE(Fundort(about.Image1->grab().toImage(), about.Image1->pixmap().toImage()));
  Ablegen(about, "info_2x.png");
}

TEST_F(SkalierteBilderTest, TheCalendarFindsTheDayUnderThePointer) {
  TIDD_FEIERTAG& kalender = *IDD_FEIERTAG;
  kalender.Init(2025, &S());
  kalender.show();
  ZweifachGezeichnet(*kalender.IDI_FREEDAYS, QSize(kalenderbild::kBreite, kalenderbild::kHoehe));
  // 28 January 2025, a Tuesday: the click at the point of its cell in the window's
  // coordinates highlights it (black), the highlight drawn at twice the pixels.
  const int spalte = kalender.Kalenderjahr()->Wochentag(1, 1) + 27;
  const QPoint punkt(13 * spalte + 77, 26);
  QTest::mouseClick(kalender.IDI_FREEDAYS, Qt::LeftButton, {}, punkt);
  EXPECT_EQ(kalender.Auswahl(), (kalenderbild::Kalendertag{1, 28}));
  const QImage bild = kalender.IDI_FREEDAYS->pixmap().toImage();
  EXPECT_EQ(bild.pixelColor(punkt * 2), QColor(Qt::black));
  EXPECT_EQ(bild.pixelColor(punkt * 2 + QPoint(13 * 2, 0)), QColor(Qt::white));  // 29 January
  Ablegen(kalender, "feiertagskalender_2x.png");
  kalender.hide();
}

TEST_F(SkalierteBilderTest, TheWeekGraphsOfThePersonProfileAndDoorWindows) {
  S().Geraetedaten.Flags |= GD_TUER2 | GD_TUER3;
  S().Geraetetyp = 1;
  auto person = std::make_unique<PERSON>();
  SchreibeText(person->Name, "J\xFCrgen M\xFCller-Wei\xDF");
  SchreibeText(person->Karte, "04A1B2C3D4E5F6A7B8C9D0E1");
  SchreibeText(person->Profil, LiesText(Element(S().Profile, 2).Name));
  HaengeAn(S().Personen, std::move(person));

  TIDD_CHANGE_PERSON& personfenster = *IDD_CHANGE_PERSON;
  personfenster.Init(&S(), 0);
  personfenster.show();
  ZweifachGezeichnet(*personfenster.IDI_DRAW, grafik::Groesse(grafik::Wochenbild::Person));
  Ablegen(personfenster, "person_aendern_2x.png");
  personfenster.hide();

  TIDD_PROFIL& profile = *IDD_PROFIL;
  profile.Init(&S());
  profile.show();
  ZweifachGezeichnet(*profile.IDI_PROFIL, grafik::Groesse(grafik::Wochenbild::Profil));
  profile.hide();

  TIDD_DOORDATA& tueren = *IDD_DOORDATA;
  tueren.Init(S());
  tueren.show();
  ZweifachGezeichnet(*tueren.IDI_DOORDRAW, grafik::Groesse(grafik::Wochenbild::Tuer));
  tueren.hide();
}

}  // namespace
