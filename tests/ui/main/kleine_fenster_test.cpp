// The progress window, the data-selection window, the input window and the about window.
#include <algorithm>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "main/AboutDlg.h"
#include "main/DatenSendenDlg.h"
#include "shared/EingabeDlg.h"
#include "shared/StatusDlg.h"
#include "windowing/Fenster.h"

#include "Skript.h"
#include "UiTest.h"

namespace {

// Runs the same sequence twice: the first pass closes the window while it is shown, the second
// closes it while it is hidden. Hide leaves the item bar at 50 and the overall bar at 70. Close
// brings both bars to 0 in either case.
TEST(Fortschritt, ClosingResetsBothBarsHidingKeepsThem) {
  TIDD_STATUS status;
  plattform::ProgressWindow& fenster = status;
  for (bool gezeigt : {true, false}) {
    SCOPED_TRACE(gezeigt ? "closed while shown" : "closed while hidden");
    fenster.Show();
    fenster.Item().SetPosition(50);
    fenster.Overall().SetPosition(70);
    fenster.Hide();
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.IDC_PROGRESS->value(), 50);
    EXPECT_EQ(status.IDC_PROGRESS1->value(), 70);
    if (gezeigt) fenster.Show();
    fenster.Close();
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.IDC_PROGRESS->value(), 0);
    EXPECT_EQ(status.IDC_PROGRESS1->value(), 0);
  }
}

// The captions are set through the plattform::ProgressWindow interface and read back from the Qt
// widgets. The bar arithmetic traces as follows. SetStep(10) then StepIt gives 10, and StepBy(20)
// gives 30. StepBy(200) would give 230 but stops at Max 100.
TEST(Fortschritt, LabelsCaptionAndBarsAsTheEngineDrivesThem) {
  TIDD_STATUS status;
  plattform::ProgressWindow& fenster = status;
  EXPECT_EQ(status.windowTitle(), QStringLiteral("Datenübertragung"));
  fenster.SetCaption("Datenübertragung läuft");
  fenster.SetLabel1("Sende Person 3 von 7.");
  fenster.SetLabel2("Sende Personendaten ...");
  EXPECT_EQ(status.windowTitle(), QStringLiteral("Datenübertragung läuft"));
  EXPECT_EQ(status.Label1->text(), QStringLiteral("Sende Person 3 von 7."));
  EXPECT_EQ(status.Label2->text(), QStringLiteral("Sende Personendaten ..."));

  plattform::ProgressBar& bar = fenster.Overall();
  EXPECT_EQ(bar.Max(), 100);
  bar.SetStep(10);
  bar.StepIt();
  bar.StepBy(20);
  EXPECT_EQ(bar.Position(), 30);
  bar.StepBy(200);  // bounded by Max
  EXPECT_EQ(bar.Position(), 100);
  // Lowering the maximum below the current position pulls the position down with it, from 100 to
  // 7.
  bar.SetMax(7);
  EXPECT_EQ(bar.Position(), 7);
  // A negative position is held at the bottom of the range, so -3 reads back as 0.
  bar.SetPosition(-3);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetVisible(false);
  EXPECT_FALSE(bar.Visible());
  // Hiding the bar through the interface hides the Qt widget that backs it, IDC_PROGRESS1.
  EXPECT_TRUE(status.IDC_PROGRESS1->isHidden());
  bar.SetVisible(true);
  EXPECT_TRUE(bar.Visible());
}

// Escape would normally reject a dialog. This checks that it neither hides this window nor resets
// its item bar.
TEST(Fortschritt, EscapeDoesNotTakeItAway) {
  TIDD_STATUS status;
  status.show();
  status.IDC_PROGRESS->setValue(40);
  QTest::keyClick(&status, Qt::Key_Escape);
  EXPECT_TRUE(status.isVisible());
  EXPECT_EQ(status.IDC_PROGRESS->value(), 40);
  status.hide();
}

// A Show through the ProgressWindow interface marks a transfer. Until the interface's Close, a
// close by the window manager is ignored, QWidget::close returns false and Escape does nothing.
// The bar positions 50 and 70 survive all three.
TEST(Fortschritt, DuringATransferNoCloseRequestTakesItAway) {
  TIDD_STATUS status;
  plattform::ProgressWindow& fenster = status;
  fenster.Show();
  fenster.Item().SetPosition(50);
  fenster.Overall().SetPosition(70);
  ASSERT_NE(status.windowHandle(), nullptr);
  status.windowHandle()->close();  // the window manager's close, as by the title bar
  EXPECT_TRUE(status.isVisible());
  EXPECT_FALSE(status.close());
  QTest::keyClick(&status, Qt::Key_Escape);
  EXPECT_TRUE(status.isVisible());
  EXPECT_EQ(status.IDC_PROGRESS->value(), 50);
  EXPECT_EQ(status.IDC_PROGRESS1->value(), 70);
  // The transfer ends: the program closes it.
  fenster.Close();
  EXPECT_FALSE(status.isVisible());
  EXPECT_EQ(status.IDC_PROGRESS1->value(), 0);
  // Shown outside a transfer, it closes as any window.
  for (bool hidden : {true, false}) {
    fenster.Show();
    hidden ? fenster.Hide() : fenster.Close();
    status.show();
    status.IDC_PROGRESS->setValue(30);
    status.windowHandle()->close();
    EXPECT_FALSE(status.isVisible());
    EXPECT_EQ(status.IDC_PROGRESS->value(), 0);
  }
}

// The cases run in order on one window, and their order matters. Modus 0 and modus 3 are neither
// kHolen nor kSenden, so they leave the texts from the previous row. Row three expects the
// "senden" texts set by row two, and row five expects the "holen" texts set by row four.
TEST(Datenauswahl, SetzeModusSetsCaptionButtonAndQuestion) {
  TIDD_SEND_DATA fenster;
  struct Fall {
    short modus;
    const char* caption;
    const char* knopf;
    const char* frage;
  };
  const Fall faelle[] = {
      {TIDD_SEND_DATA::kHolen, "Daten holen", "Holen", "Folgende Daten werden gelesen."},
      {TIDD_SEND_DATA::kSenden, "Daten senden", "Senden", "Folgende Daten werden gesendet."},
      {0, "Daten senden", "Senden", "Folgende Daten werden gesendet."},  // unchanged
      {TIDD_SEND_DATA::kHolen, "Daten holen", "Holen", "Folgende Daten werden gelesen."},
      {3, "Daten holen", "Holen", "Folgende Daten werden gelesen."},  // unchanged
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.modus);
    fenster.SetzeModus(f.modus);
    EXPECT_EQ(fenster.windowTitle(), QString::fromUtf8(f.caption));
    EXPECT_EQ(fenster.BitBtn2->text(), QString::fromUtf8(f.knopf));
    EXPECT_EQ(fenster.Label1->text(), QString::fromUtf8(f.frage));
  }
}

// The three data boxes start ticked but disabled, and the "Optionen" toggle starts unchecked.
// "Holen"/"Senden" (BitBtn2) is the default button, so Return from a control that leaves it to the
// window presses it.
TEST(Datenauswahl, BoxesStartTickedAndDisabledWithTheirTexts) {
  TIDD_SEND_DATA fenster;
  const std::pair<QCheckBox*, const char*> boxen[] = {{fenster.IDCB_PERSON, "Personen / Karten"},
                                                      {fenster.IDCB_PROFIL, "Profile / Gerätedaten"},
                                                      {fenster.IDCB_DAYS, "Feiertage / So-Wi Umschalttage"}};
  for (const auto& [box, text] : boxen) {
    EXPECT_EQ(box->text(), QString::fromUtf8(text));
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
  }
  EXPECT_EQ(fenster.IDSB_OPTIONS->text(), QStringLiteral("Optionen"));
  EXPECT_TRUE(fenster.IDSB_OPTIONS->isCheckable());
  EXPECT_FALSE(fenster.IDSB_OPTIONS->isChecked());
  EXPECT_TRUE(fenster.BitBtn2->isDefault());
}

// Checking "Optionen" enables the boxes. Unchecking it disables them without re-ticking a box the
// user cleared. SetzeModus only changes texts and keeps the ticks.
TEST(Datenauswahl, OptionsEnableTheBoxesAndKeepTheirTicks) {
  TIDD_SEND_DATA fenster;
  fenster.IDSB_OPTIONS->click();
  EXPECT_TRUE(fenster.IDSB_OPTIONS->isChecked());
  EXPECT_TRUE(fenster.IDCB_PERSON->isEnabled());
  EXPECT_TRUE(fenster.IDCB_PROFIL->isEnabled());
  EXPECT_TRUE(fenster.IDCB_DAYS->isEnabled());
  fenster.IDCB_PERSON->click();
  EXPECT_FALSE(fenster.IDCB_PERSON->isChecked());
  fenster.IDSB_OPTIONS->click();
  EXPECT_FALSE(fenster.IDSB_OPTIONS->isChecked());
  EXPECT_FALSE(fenster.IDCB_PERSON->isEnabled());
  EXPECT_FALSE(fenster.IDCB_PERSON->isChecked());  // stays unticked, and counts so
  EXPECT_TRUE(fenster.IDCB_PROFIL->isChecked());
  // Switching the mode keeps the ticks.
  fenster.SetzeModus(TIDD_SEND_DATA::kHolen);
  fenster.SetzeModus(TIDD_SEND_DATA::kSenden);
  EXPECT_FALSE(fenster.IDCB_PERSON->isChecked());
  EXPECT_TRUE(fenster.IDCB_DAYS->isChecked());
}

// The help box is scripted with the title "Hilfe" and box type 64. The handler checks the text and
// answers 1, so no real box waits for input.
TEST(Datenauswahl, F1ShowsItsHelp) {
  TIDD_SEND_DATA fenster;
  Skript skript;
  skript.Box(QStringLiteral("Hilfe"), 64, [](const QString& text) {
    EXPECT_TRUE(text.startsWith(QStringLiteral("Datenauswahl")));
    return 1;
  });
  QTest::keyClick(&fenster, Qt::Key_F1);
}

// Shows `fenster` through the real modal showing and runs `handeln` once it is up.
int ModalMit(QDialog& fenster, std::function<void()> handeln) {
  // A zero-delay timer fires only once the modal event loop runs, so handeln sees the window up.
  // Parenting the timer to fenster drops it if the window is destroyed first.
  QTimer::singleShot(0, &fenster, [&fenster, handeln] {
    EXPECT_TRUE(fenster.isVisible());
    handeln();
  });
  // A window that does not end fails the test instead of waiting.
  QTimer::singleShot(5000, &fenster, [&fenster] {
    ADD_FAILURE() << "window did not end";
    // Ending with 99 stops the modal loop with a result no button gives, so the caller's expected
    // result fails too.
    fenster.done(99);
  });
  // The value returned is whatever the window ended with through fenster::ZeigeModal.
  return fenster::ZeigeModal(fenster);
}

// The window opens with the focus on "Optionen", also when the options were left shown.
// Return, and Enter on the keypad, press "Optionen" there: the options show or hide, and no
// transfer starts. With the options shown, Tab runs from "Optionen" through the three boxes
// where they stand to the buttons, and round again.
TEST(Datenauswahl, OpensOnOptionsWhereReturnShowsTheOptionsAndTabRunsThroughTheBoxes) {
  // One window object serves both keys. The first pass, with Return, shows the options and walks
  // the Tab order. That leaves "Optionen" checked, so the second pass, with keypad Enter, checks
  // that focus still opens on it and that the key hides the options and disables the boxes again.
  TIDD_SEND_DATA fenster;
  fenster.SetzeModus(TIDD_SEND_DATA::kHolen);
  const std::pair<Qt::Key, Qt::KeyboardModifier> tasten[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};
  for (const auto& [taste, zusatz] : tasten) {
    SCOPED_TRACE(taste);
    EXPECT_EQ(ModalMit(fenster,
                       [&] {
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
                         ASSERT_EQ(QApplication::focusWidget(), fenster.IDSB_OPTIONS);
                         const bool gezeigt = fenster.IDSB_OPTIONS->isChecked();
                         QTest::keyClick(QApplication::focusWidget(), taste, zusatz);
                         ASSERT_TRUE(fenster.isVisible());
                         EXPECT_EQ(fenster.IDSB_OPTIONS->isChecked(), !gezeigt);
                         for (const QCheckBox* box : {fenster.IDCB_PERSON, fenster.IDCB_PROFIL, fenster.IDCB_DAYS}) {
                           EXPECT_EQ(box->isEnabled(), !gezeigt);
                           EXPECT_TRUE(box->isChecked());
                         }
                         if (!gezeigt) {
                           // This is the expected Tab order from "Optionen". The last entry
                           // returns to "Optionen", which proves that the Tab order wraps round.
                           const QWidget* const reihe[] = {fenster.IDCB_PERSON, fenster.IDCB_PROFIL,
                                                           fenster.IDCB_DAYS,   fenster.BitBtn2,
                                                           fenster.BitBtn1,     fenster.IDSB_OPTIONS};
                           for (const QWidget* naechstes : reihe) {
                             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                             EXPECT_EQ(QApplication::focusWidget(), naechstes) << naechstes->objectName().toStdString();
                           }
                         }
                         // BitBtn1 ends the window with mrAbort, which shows that Return started
                         // no transfer.
                         fenster.BitBtn1->click();
                       }),
              fenster::mrAbort);
  }
}

// Opened, the window marks the focused "Optionen" as a Tab would: the button looks otherwise
// once the focus has gone to another control.
TEST(Datenauswahl, TheFocusedOptionsShowsItsMark) {
  // The grab taken while "Optionen" has focus must differ from one taken after focus moves to
  // BitBtn1. Otherwise no focus mark was drawn.
  TIDD_SEND_DATA fenster;
  ModalMit(fenster, [&] {
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    ASSERT_EQ(QApplication::focusWidget(), fenster.IDSB_OPTIONS);
    const QImage markiert = fenster.IDSB_OPTIONS->grab().toImage();
    fenster.BitBtn1->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(fenster.IDSB_OPTIONS->grab().toImage(), markiert);
    fenster.BitBtn1->click();
  });
}

// Button roles differ by window. In the data selection BitBtn2 gives OK and BitBtn1 gives Abort.
// In the input window BitBtn1 gives OK and BitBtn2 gives Cancel. A close by the title bar gives
// mrCancel in all three windows.
TEST(ModalesZeigen, ButtonsAndTitleBarCloseGiveTheirResults) {
  TIDD_SEND_DATA auswahl;
  TIDC_INPUT eingabe;
  TIDD_ABOUT about;
  EXPECT_EQ(ModalMit(auswahl, [&] { auswahl.BitBtn2->click(); }), fenster::mrOk);
  EXPECT_EQ(ModalMit(auswahl, [&] { auswahl.BitBtn1->click(); }), fenster::mrAbort);
  EXPECT_EQ(ModalMit(auswahl, [&] { auswahl.close(); }), fenster::mrCancel);
  EXPECT_EQ(ModalMit(eingabe, [&] { eingabe.BitBtn1->click(); }), fenster::mrOk);
  EXPECT_EQ(ModalMit(eingabe, [&] { eingabe.BitBtn2->click(); }), fenster::mrCancel);
  EXPECT_EQ(ModalMit(eingabe, [&] { eingabe.close(); }), fenster::mrCancel);
  EXPECT_EQ(ModalMit(about, [&] { about.BitBtn1->click(); }), fenster::mrOk);
  EXPECT_EQ(ModalMit(about, [&] { about.close(); }), fenster::mrCancel);
}

// 40000 characters is more than QLineEdit's default maximum length of 32767. The text coming back
// whole, before and after a modal showing, shows the edit accepts longer texts.
TEST(Eingabe, KeepsItsTextAndTakesLongTexts) {
  TIDC_INPUT fenster;
  const QString lang(40000, u'x');
  fenster.IDE_INPUT->setText(lang);
  EXPECT_EQ(fenster.IDE_INPUT->text(), lang);
  EXPECT_EQ(ModalMit(fenster, [&] { fenster.BitBtn1->click(); }), fenster::mrOk);
  EXPECT_EQ(fenster.IDE_INPUT->text(), lang);
}

// The first showing ends by a mouse click on one of its buttons (after a name the profile
// editor refuses, OK); the next showing has the focus in the edit at the same place, so a
// typed name and Return end it with OK and the name.
TEST(Eingabe, ShownAgainItTakesATypedNameAndReturn) {
  // The same two showings are run once with the first showing ended by OK and once ended by
  // Abbrechen.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Abbrechen");
    TIDC_INPUT fenster;
    QWidget* const edit = fenster.IDE_INPUT;
    QRect platz;
    EXPECT_EQ(ModalMit(fenster,
                       [&] {
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
                         EXPECT_EQ(QApplication::focusWidget(), edit);
                         // The geometry of the first showing is kept so the second showing can be
                         // checked to open at the same place.
                         platz = fenster.geometry();
                         // With a null widget QTest sends the keys to the widget that has focus,
                         // which is checked to be the edit.
                         QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("Lager Nord"));
                         QTest::mouseClick(ok ? fenster.BitBtn1 : fenster.BitBtn2, Qt::LeftButton);
                       }),
              ok ? fenster::mrOk : fenster::mrCancel);
    // The edit is cleared between showings, so the second showing's text is only the newly typed
    // "Lager".
    fenster.IDE_INPUT->clear();
    EXPECT_EQ(ModalMit(fenster,
                       [&] {
                         ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
                         EXPECT_EQ(QApplication::focusWidget(), edit);
                         EXPECT_EQ(fenster.geometry(), platz);
                         QTest::keyClicks(static_cast<QWidget*>(nullptr), QStringLiteral("Lager"));
                         QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
                       }),
              fenster::mrOk);
    EXPECT_EQ(fenster.IDE_INPUT->text(), QStringLiteral("Lager"));
  }
}

// The window has a fixed size of 416 by 311. The picture is compared with its 65 by 65 label.
// Gezeichnet's rectangle of drawn pixels must reach 50 pixels on at least one side, which is about
// three quarters of 65.
TEST(About, ShowsPictureTitleAndVersion) {
  TIDD_ABOUT fenster;
  EXPECT_EQ(fenster.size(), QSize(416, 311));
  // The program's picture is as large as its 65 x 65 slot and fills three quarters of it at least.
  const QImage bild = fenster.Image1->pixmap().toImage();
  EXPECT_EQ(fenster.Image1->size(), QSize(65, 65));
  EXPECT_EQ(bild.size(), QSize(65, 65));
  const QRect gezeichnet = Gezeichnet(bild);
  EXPECT_GE(std::max(gezeichnet.width(), gezeichnet.height()), 50)
      << gezeichnet.width() << " x " << gezeichnet.height();
  // The title label must be bold and its text must contain the word "Version".
  EXPECT_TRUE(fenster.Label1->font().bold());
  EXPECT_TRUE(fenster.Label1->text().contains(QStringLiteral("Version")));
}

}  // namespace
