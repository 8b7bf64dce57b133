// The debug window of a network link and the pauses' event processing, with Qt running.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include "KommTestPeer.h"
#include "LogFolder.h"
#include "YBR_KOMM.h"

namespace kommtest {
namespace {

int argc = 1;
char name[] = "komm_window_test";
char* argv[] = {name, nullptr};

std::vector<QWidget*> DebugWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowTitle() == QStringLiteral("Debugausgabe")) windows.push_back(w);
  }
  return windows;
}

QString Status(QWidget* window) {
  auto* panel = window->findChild<QLabel*>(QStringLiteral("Out_Debug"));
  return panel != nullptr ? panel->text() : QStringLiteral("<kein Out_Debug>");
}

TEST(DebugWindow, ShownAtLogLevel2WhileTheLinkIsOpen) {
  const LogFolder logs;
  QApplication app(argc, argv);
  TcpPeer peer([](int fd) { ReadFrameBytes(fd); });
  ASSERT_EQ(_OpenKommNet(peer.port(), "127.0.0.1", 2), 1) << _GetLastErrorMessage();
  auto windows = DebugWindows();
  ASSERT_EQ(windows.size(), 1U);
  QWidget* window = windows.front();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->size(), QSize(275, 115));
  auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), QStringLiteral("Status:"));
  EXPECT_EQ(label->pos(), QPoint(16, 16));
  auto* panel = window->findChild<QLabel*>(QStringLiteral("Out_Debug"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->geometry(), QRect(16, 40, 241, 33));
  EXPECT_EQ(Status(window), QStringLiteral("Verbindung offen ..."));
  ASSERT_EQ(_SendeTele(1, 3, 768, 1, "", 1), 0);
  EXPECT_EQ(Status(window), QStringLiteral("Beginne Daten schreiben..."));
  _SetParameter(0, 100);
  EXPECT_EQ(_WarteAufTele(1, nullptr, 768, nullptr, 0), 0);
  EXPECT_EQ(Status(window), QStringLiteral(" Warte auf Antwort ... "));
  EXPECT_EQ(_CloseKommunikation(1), 0);
  EXPECT_TRUE(DebugWindows().empty());
}

// The caller's modal window (a transfer's progress window) owns the debug window: it is tied to
// it and kept on top, so window managers show it above the program's windows, and it stands
// beside it on its screen, hiding nothing of it.
TEST(DebugWindow, TiedToTheCallersModalWindowAndPlacedBesideItOnItsScreen) {
  const LogFolder logs;
  QApplication app(argc, argv);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // In the middle of the screen, and low on it, where no room is left below.
  for (const int unten : {area.center().y() + 90, area.bottom()}) {
    SCOPED_TRACE(unten);
    QWidget owner(nullptr, Qt::Dialog);
    owner.setWindowModality(Qt::ApplicationModal);
    owner.setFixedSize(349, 181);
    owner.move(area.center().x() - 349 / 2, unten - 181);
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    TcpPeer peer([](int) {});
    ASSERT_EQ(_OpenKommNet(peer.port(), "127.0.0.1", 2), 1) << _GetLastErrorMessage();
    auto windows = DebugWindows();
    ASSERT_EQ(windows.size(), 1U);
    QWidget* window = windows.front();
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), owner.windowHandle());
    // Kept above the program's windows, and it leaves the keyboard where it is.
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(window->screen(), owner.screen());
    EXPECT_TRUE(area.contains(window->frameGeometry())) << window->frameGeometry().y();
    EXPECT_FALSE(window->frameGeometry().intersects(owner.frameGeometry()));
    EXPECT_EQ(window->frameGeometry().center().x(), owner.frameGeometry().center().x());
    EXPECT_EQ(_CloseKommunikation(1), 0);
  }
}

// Without a window of the caller the debug window stands in the middle of the screen.
TEST(DebugWindow, WithoutACallersWindowInTheMiddleOfTheScreen) {
  const LogFolder logs;
  QApplication app(argc, argv);
  TcpPeer peer([](int) {});
  ASSERT_EQ(_OpenKommNet(peer.port(), "127.0.0.1", 2), 1) << _GetLastErrorMessage();
  auto windows = DebugWindows();
  ASSERT_EQ(windows.size(), 1U);
  EXPECT_EQ(windows.front()->geometry().center(), QGuiApplication::primaryScreen()->availableGeometry().center());
  EXPECT_EQ(_CloseKommunikation(1), 0);
}

TEST(DebugWindow, FailedOpenLeavesNoWindow) {
  const LogFolder logs;
  QApplication app(argc, argv);
  EXPECT_EQ(_OpenKommNet(10001, "10.0.0.300", 2), 0);
  EXPECT_TRUE(DebugWindows().empty());
}

TEST(DebugWindow, OtherLogLevelsShowNone) {
  const LogFolder logs;
  QApplication app(argc, argv);
  for (int level : {0, 1, 3, 4}) {
    TcpPeer peer([](int) {});
    ASSERT_EQ(_OpenKommNet(peer.port(), "127.0.0.1", level), 1);
    EXPECT_TRUE(DebugWindows().empty()) << level;
    EXPECT_EQ(_CloseKommunikation(1), 0);
  }
}

TEST(DebugWindow, NoneWithoutAGuiApplication) {
  const LogFolder logs;
  QCoreApplication app(argc, argv);
  TcpPeer peer([](int) {});
  ASSERT_EQ(_OpenKommNet(peer.port(), "127.0.0.1", 2), 1);
  EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
  EXPECT_EQ(_CloseKommunikation(1), 0);
}

TEST(Pauses, CloseFromAnEventDuringTheEchoWait) {
  QCoreApplication app(argc, argv);
  PtyPeer pty(9);
  _SetParameter(0, 2000);
  ASSERT_EQ(_OpenKommSer(9, 9600, 1, 0), 2);
  // The far end never echoes, so the write of the start bytes waits for its echo and
  // processes events meanwhile; one of them closes the link.
  int closed = 1;
  QTimer::singleShot(150, &app, [&] { closed = _CloseKommunikation(2); });
  EXPECT_EQ(_SendeTele(2, 3, 768, 1, "x", 1), -1);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(_CloseKommunikation(2), -1);
}

TEST(Pauses, ProcessPendingEvents) {
  QCoreApplication app(argc, argv);
  bool fired = false;
  QTimer::singleShot(0, &app, [&] { fired = true; });
  EXPECT_EQ(_SendeTele(1, 3, 768, 1, "", 1), -1);  // no link: fails after the pauses before writing
  EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace kommtest
