/*
 * Test support for the window tests. A gtest environment creates one QApplication before the tests
 * and destroys it after them. TestPlattform answers Now with either a fixed moment or the real
 * clock with another year. SpeichereBild and Gezeichnet render a widget into a PNG and measure its
 * drawn area. Programm makes the forms, installs its test platform through PlattformWahl, shows
 * the main window, and on destruction undoes these steps in reverse.
 */
#include "UiTest.h"

#include <stdlib.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLayout>
#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <gtest/gtest.h>

#include "document/Steuerung.h"

#include "main/Formulare.h"
#include "main/MainDlg.h"

#include "Skript.h"

namespace {

// One QApplication on the offscreen platform for every test of the executable.
class QtUmgebung final : public ::testing::Environment {
 public:
  void SetUp() override {
    // The last argument 0 keeps a platform already named in the environment; it must be set before
    // the QApplication is constructed.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<QApplication>(argc_, argv_.data());
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  // QApplication keeps references to argc and argv, so they are members that live as long as app_;
  // argv_ ends with nullptr.
  char name_[8] = "ui_test";
  std::vector<char*> argv_{name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

// Registration happens during static initialisation; gtest takes ownership of the new environment.
[[maybe_unused]] ::testing::Environment* const umgebung = ::testing::AddGlobalTestEnvironment(new QtUmgebung);

}  // namespace

// With Qt's numbering, Sunday 7 % 7 gives 0 and Saturday 6 stays 6.
TestPlattform::TestPlattform(TIDD_STATUS& status, const QDateTime& zeit)
    : QtPlattform(status),
      fest_(plattform::LocalTime{.year = zeit.date().year(),
                                 .month = zeit.date().month(),
                                 .day = zeit.date().day(),
                                 .hour = zeit.time().hour(),
                                 .minute = zeit.time().minute(),
                                 .second = zeit.time().second(),
                                 .dayOfWeek = zeit.date().dayOfWeek() % 7}) {}  // Qt counts Sunday as 7

plattform::LocalTime TestPlattform::Now() {
  // Only the real clock's year is replaced, so the month, day and time keep running.
  if (fest_) return *fest_;
  plattform::LocalTime t = QtPlattform::Now();
  t.year = jahr_;
  return t;
}

bool SpeichereBild(QWidget& fenster, const QString& pfad) {
  fenster.ensurePolished();
  // Pending layouts first (a status bar lays its panels out on a posted request).
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  if (fenster.layout() != nullptr) fenster.layout()->activate();
  const QPixmap bild = fenster.grab();
  return !bild.isNull() && bild.save(pfad, "PNG");
}

QRect Gezeichnet(const QImage& bild) {
  QRect rahmen;
  for (int y = 0; y < bild.height(); ++y) {
    for (int x = 0; x < bild.width(); ++x) {
      // Alpha above 127 counts as drawn; an image with no such pixel yields an empty QRect.
      if (bild.pixelColor(x, y).alpha() > 127) rahmen |= QRect(x, y, 1, 1);
    }
  }
  return rahmen;
}

Programm::Programm(const std::string& ordner, std::function<std::unique_ptr<TestPlattform>()> uhr)
    : formulare_(std::make_unique<TFormulare>()) {
  IDD_MAIN->SetzeOrdner(ordner);
  // The clock is built only after the forms exist, since both factories dereference IDD_STATUS.
  plattform_ = uhr();
  wahl_ = std::make_unique<PlattformWahl>(*plattform_);
  Skript still;  // the start shows no box
  IDD_MAIN->show();
}

Programm::Programm(const std::string& ordner, const QDateTime& zeit)
    : Programm(ordner, [&zeit] { return std::make_unique<TestPlattform>(*IDD_STATUS, zeit); }) {}

Programm::Programm(const std::string& ordner, int jahr)
    : Programm(ordner, [jahr] { return std::make_unique<TestPlattform>(*IDD_STATUS, jahr); }) {}

Programm::~Programm() {
  if (IDD_MAIN != nullptr && IDD_MAIN->Dokument() != nullptr) {
    S().DatenGespeichert = true;
    S().BuchungenGespeichert = true;
  }
  // Restoring the previous platform first means plattform_ is still alive while it is installed.
  wahl_.reset();
  formulare_.reset();
}

// Valid only while the main window has a document.
TSteuerung& Programm::S() { return *IDD_MAIN->Dokument(); }

int Programm::Laufe() { return formulare_->Laufe(); }
