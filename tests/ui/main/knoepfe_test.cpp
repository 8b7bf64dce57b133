// Return (or Enter on the keypad) on a button that has the focus presses that button, push
// button or tool button alike, in every window of the program; from any other control (an
// edit, a check box, a combo box, a spin box, a list) it presses the window's default button.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "document/Steuerung.h"

#include "bookings/BuchungenDlg.h"
#include "calendar/FeiertageDlg.h"
#include "calendar/FeiertagkalDlg.h"
#include "main/AboutDlg.h"
#include "main/DatenSendenDlg.h"
#include "main/Formulare.h"
#include "main/MainDlg.h"
#include "persons/PersonAendernDlg.h"
#include "persons/PersonendatenDlg.h"
#include "printing/PrintDlg.h"
#include "profiles/EditTuerZeitlinieDlg.h"
#include "profiles/EditZeitlinieDlg.h"
#include "profiles/TuerdatenDlg.h"
#include "profiles/ZutrittprofileDlg.h"
#include "settings/AdvancedDlg.h"
#include "settings/PasswdDlg.h"
#include "settings/SelectCommDlg.h"
#include "settings/SpezialDlg.h"
#include "settings/SteuerungenDlg.h"
#include "shared/EingabeDlg.h"
#include "shared/StatusDlg.h"

#include "Skript.h"
#include "UiTest.h"

namespace {

// The buttons of a window that take the focus: push buttons and tool buttons (the main
// window's glyph buttons, "Optionen", "Buchungen abrufen").
QList<QAbstractButton*> Knoepfe(const QWidget& fenster) {
  QList<QAbstractButton*> knoepfe;
  for (QAbstractButton* k : fenster.findChildren<QAbstractButton*>()) {
    const bool knopf = qobject_cast<QPushButton*>(k) != nullptr || qobject_cast<QToolButton*>(k) != nullptr;
    if (knopf && (k->focusPolicy() & Qt::TabFocus) != 0) knoepfe.push_back(k);
  }
  return knoepfe;
}

// The controls besides buttons and edits that leave Return to their window, by kind: check
// box, combo box without an edit, spin box, list; with the number of the twenty windows that
// have one.
struct Artangabe {
  const char* name;
  int fenster;
};
constexpr std::array<Artangabe, 4> kArten = {{{"check box", 9}, {"combo box", 7}, {"spin box", 3}, {"list", 4}}};

int Art(const QWidget& w) {
  if (qobject_cast<const QCheckBox*>(&w) != nullptr) return 0;
  if (const auto* c = qobject_cast<const QComboBox*>(&w); c != nullptr && !c->isEditable()) return 1;
  if (qobject_cast<const QAbstractSpinBox*>(&w) != nullptr) return 2;
  if (qobject_cast<const QAbstractItemView*>(&w) != nullptr) return 3;
  return -1;
}

// The first control of each kind that the window shows and that takes the focus.
std::array<QWidget*, kArten.size()> ErsteJeArt(const QWidget& fenster) {
  std::array<QWidget*, kArten.size()> erste{};
  for (QWidget* w : fenster.findChildren<QWidget*>()) {
    const int art = Art(*w);
    if (art < 0 || !w->isVisible() || !w->isEnabled() || (w->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (erste[static_cast<std::size_t>(art)] == nullptr) erste[static_cast<std::size_t>(art)] = w;
  }
  return erste;
}

// Each window is prepared as its opener does, shown and made active. Only which button a key
// presses is looked at here, so what the buttons do is disconnected: every button is enabled
// and shown, and a press of any of them is counted.
TEST(Knoepfe, ReturnPressesTheFocusedButtonInEveryWindowElseTheDefault) {
  TempOrdner ordner;
  Programm programm(ordner.Pfad(), 2026);
  TSteuerung& s = programm.S();
  Zeitlinie tuerLinie{};
  Zeitlinie linie{};
  const std::vector<std::pair<QWidget*, std::function<void()>>> fenster = {
      {IDD_MAIN, [] {}},
      {IDD_BUCHUNGEN, [&] { IDD_BUCHUNGEN->Init(&s); }},
      {IDD_PERSONEN,
       [&] {
         IDD_PERSONEN->Init(&s);
         IDD_PERSONEN->ZeigePersonen();
       }},
      {IDD_SYSTEMDATA, [&] { IDD_SYSTEMDATA->Init(s); }},
      {IDD_PROFIL, [&] { IDD_PROFIL->Init(&s); }},
      {IDD_FEIERTAG, [&] { IDD_FEIERTAG->Init(2026, &s); }},
      {IDD_DOORDATA, [&] { IDD_DOORDATA->Init(s); }},
      {IDC_INPUT, [] {}},
      {IDD_CHANGE_PERSON, [&] { IDD_CHANGE_PERSON->Init(&s, -1); }},
      {IDD_SEND_DATA, [] { IDD_SEND_DATA->SetzeModus(2); }},
      {IDD_BUILD_FD, [&] { IDD_BUILD_FD->Init(&s); }},
      {IDD_COMM,
       [&] {
         IDD_COMM->Init(&s);
         IDD_COMM->ZeigeWerte();
       }},
      {IDD_PASSWD, [] {}},
      {IDD_ADVANCED, [&] { IDD_ADVANCED->Init(&s, 2, IDD_STATUS); }},
      {IDD_STATUS, [] {}},
      {IDD_EDIT_DOORTIMELINE, [&] { IDD_EDIT_DOORTIMELINE->Init(tuerLinie); }},
      {IDD_EDIT_TIMELINE, [&] { IDD_EDIT_TIMELINE->Init(linie, 0x3F); }},
      {IDD_SPECIAL, [&] { IDD_SPECIAL->Init(s); }},
      {IDD_ABOUT, [] {}},
      {IDD_PRINT, [&] { IDD_PRINT->Init(&s); }},
  };
  ASSERT_EQ(fenster.size(), 20U);
  // Return, and Enter on the keypad, which is the same key to the user.
  const std::pair<Qt::Key, Qt::KeyboardModifier> tasten[] = {{Qt::Key_Return, Qt::NoModifier},
                                                             {Qt::Key_Enter, Qt::KeypadModifier}};
  int gedrueckt = 0;
  int werkzeugknoepfe = 0;
  int vonEdits = 0;
  std::array<int, kArten.size()> vonAnderen{};
  int offeneListen = 0;
  int mitEscape = 0;
  for (const auto& [f, vorbereiten] : fenster) {
    SCOPED_TRACE(f->objectName().toStdString());
    Skript skript;  // nothing may be asked
    vorbereiten();
    f->show();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QList<QAbstractButton*> knoepfe = Knoepfe(*f);
    QPushButton* standard = nullptr;
    for (QAbstractButton* k : knoepfe) {
      QObject::disconnect(k, nullptr, nullptr, nullptr);
      k->setEnabled(true);
      k->show();
      if (auto* p = qobject_cast<QPushButton*>(k); p != nullptr && p->isDefault()) standard = p;
    }
    for (QAbstractButton* k : knoepfe) {
      if (!k->isVisible()) continue;  // on a page that is not shown
      SCOPED_TRACE(k->objectName().toStdString());
      for (const auto& [taste, zusatz] : tasten) {
        SCOPED_TRACE(taste);
        std::vector<std::unique_ptr<QSignalSpy>> spione;
        for (QAbstractButton* b : knoepfe) {
          spione.push_back(std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed));
        }
        QSignalSpy geklickt(k, &QAbstractButton::clicked);
        k->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), taste, zusatz);
        EXPECT_EQ(geklickt.count(), 1);
        for (qsizetype i = 0; i < knoepfe.size(); ++i) {
          EXPECT_EQ(spione[static_cast<std::size_t>(i)]->count(), knoepfe[i] == k ? 1 : 0)
              << knoepfe[i]->objectName().toStdString();
        }
      }
      ++gedrueckt;
      if (qobject_cast<QToolButton*>(k) != nullptr) ++werkzeugknoepfe;
    }
    // From an edit Return goes to the window's default button.
    const QList<QLineEdit*> edits = f->findChildren<QLineEdit*>();
    const auto edit = std::find_if(edits.begin(), edits.end(), [](QLineEdit* e) {
      // An edit of its own, not the one inside a spin box or a combo box.
      return e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus &&
             qobject_cast<QAbstractSpinBox*>(e->parentWidget()) == nullptr &&
             qobject_cast<QComboBox*>(e->parentWidget()) == nullptr;
    });
    if (standard != nullptr && edit != edits.end()) {
      for (const auto& [taste, zusatz] : tasten) {
        SCOPED_TRACE(taste);
        QSignalSpy geklickt(standard, &QAbstractButton::pressed);
        (*edit)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), *edit);
        QTest::keyClick(QApplication::focusWidget(), taste, zusatz);
        EXPECT_EQ(geklickt.count(), 1) << (*edit)->objectName().toStdString();
      }
      ++vonEdits;
    }
    // So it does from a check box, a closed combo box, a spin box and a list.
    if (standard != nullptr) {
      const auto erste = ErsteJeArt(*f);
      for (std::size_t art = 0; art < erste.size(); ++art) {
        QWidget* const steuerelement = erste[art];
        if (steuerelement == nullptr) continue;
        SCOPED_TRACE(steuerelement->objectName().toStdString());
        for (const auto& [taste, zusatz] : tasten) {
          SCOPED_TRACE(taste);
          QSignalSpy geklickt(standard, &QAbstractButton::pressed);
          steuerelement->setFocus(Qt::TabFocusReason);
          ASSERT_EQ(QApplication::focusWidget(), steuerelement);
          QTest::keyClick(QApplication::focusWidget(), taste, zusatz);
          EXPECT_EQ(geklickt.count(), 1);
        }
        ++vonAnderen[art];
      }
    }
    // An open combo box list takes Return itself: it chooses the item and closes, and the
    // window's default button stays unpressed.
    if (auto* liste = qobject_cast<QComboBox*>(ErsteJeArt(*f)[1]); liste != nullptr && standard != nullptr) {
      SCOPED_TRACE(liste->objectName().toStdString());
      QSignalSpy geklickt(standard, &QAbstractButton::pressed);
      QSignalSpy gewaehlt(liste, &QComboBox::activated);
      liste->setFocus(Qt::TabFocusReason);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
      ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->view()->isVisible(); }));
      ASSERT_EQ(QApplication::focusWidget(), liste->view());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_FALSE(liste->view()->isVisible());
      EXPECT_EQ(gewaehlt.count(), 1);
      EXPECT_EQ(geklickt.count(), 0);
      EXPECT_TRUE(f->isVisible());
      ++offeneListen;
    }
    // Escape closes a dialog, also from a focused tool button, as from anywhere else (but the
    // connection window, which only its OK closes).
    auto* dialog = f != IDD_COMM ? qobject_cast<QDialog*>(f) : nullptr;
    const auto werkzeug = std::find_if(knoepfe.begin(), knoepfe.end(),
                                       [](QAbstractButton* k) { return qobject_cast<QToolButton*>(k) != nullptr; });
    if (dialog != nullptr && werkzeug != knoepfe.end()) {
      (*werkzeug)->setFocus(Qt::TabFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), *werkzeug);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
      EXPECT_FALSE(dialog->isVisible());
      EXPECT_EQ(dialog->result(), fenster::mrCancel);
      ++mitEscape;
    }
    f->hide();
  }
  EXPECT_GE(gedrueckt, 56 + 13);  // every push button of the twenty windows, and every tool button:
  // eleven in the main window, "Optionen", "Buchungen abrufen" (and the scroll arrows of a tab bar)
  EXPECT_GE(werkzeugknoepfe, 13);
  EXPECT_GE(vonEdits, 7);
  for (std::size_t art = 0; art < kArten.size(); ++art)
    EXPECT_GE(vonAnderen[art], kArten[art].fenster) << kArten[art].name;
  EXPECT_GE(offeneListen, 7);
  EXPECT_GE(mitEscape, 2);  // the bookings ("Buchungen abrufen") and the data selection ("Optionen")
}

}  // namespace
