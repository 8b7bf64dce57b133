#include "KommQt.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include "KommGlobals.h"

namespace komm {
namespace {

// Pending events belong to the application's own thread; any other thread just sleeps.
bool EventsOnThisThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app != nullptr && app->thread() == QThread::currentThread();
}

void SleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The caller's window the debug window belongs to: the innermost modal window (a transfer's
// progress window), else the active window; none when the caller shows no window.
QWidget* OwnerWindow() {
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible()) return modal;
  if (QWidget* active = QApplication::activeWindow(); active != nullptr && active->isVisible()) return active;
  return nullptr;
}

// The frame a window manager put around `window`; none while it is not known (a window just shown).
QMargins FrameOf(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// The frame the window manager puts around the program's windows: that of `owner`, or, while
// it is not known yet, that of another shown window of the program.
QMargins ProgramFrame(const QWidget& owner) {
  if (const QMargins frame = FrameOf(owner); !frame.isNull()) return frame;
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible()) continue;
    if (const QMargins frame = FrameOf(*window); !frame.isNull()) return frame;
  }
  return {};
}

// Where the window's client area (of `size`) stands: on its owner's screen, centred below the
// owner so that it hides nothing of it, above the owner where the screen has no room below,
// and inside the screen's free area; without an owner, centred on the primary screen.
QRect PlaceFor(QSize size, const QWidget* owner) {
  QRect client(QPoint(), size);
  const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return client;
  const QRect area = screen->availableGeometry();
  if (owner == nullptr) {
    client.moveCenter(area.center());
    return client;
  }
  // Both framed alike.
  const QMargins frame = ProgramFrame(*owner);
  const QRect ownerFrame = owner->geometry().marginsAdded(frame);
  QRect framed = client.marginsAdded(frame);
  framed.moveTop(ownerFrame.bottom() + 1);
  if (framed.bottom() > area.bottom()) framed.moveBottom(ownerFrame.top() - 1);
  framed.moveLeft(ownerFrame.center().x() - framed.width() / 2);
  framed.moveLeft(std::max(area.left(), std::min(framed.left(), area.right() - framed.width() + 1)));
  framed.moveTop(std::max(area.top(), std::min(framed.top(), area.bottom() - framed.height() + 1)));
  return framed.marginsRemoved(frame);
}

}  // namespace

void Pause(std::uint32_t ms) {
  if (!EventsOnThisThread()) {
    SleepMs(ms);
    return;
  }
  const std::uint32_t start = MsClock();
  for (std::uint32_t elapsed = 0; elapsed < ms; elapsed = MsClock() - start) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, static_cast<int>(ms - elapsed));
    SleepMs(1);
  }
}

void ProcessPendingEvents() {
  if (EventsOnThisThread()) QCoreApplication::processEvents();
  SleepMs(1);
}

// Caption "Debugausgabe", a label "Status:" and the panel that shows the current status.
class TIDD_MAINDLG : public QWidget {
 public:
  // Kept above the other windows (window managers stack a window that is not given the focus
  // beneath the focused one, the progress window); it shows a status only and leaves the
  // keyboard where it is.
  TIDD_MAINDLG() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("IDD_MAINDLG"));
    setWindowTitle(QStringLiteral("Debugausgabe"));
    setFixedSize(275, 115);
    Label1 = new QLabel(QStringLiteral("Status:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(16, 16);
    Out_Debug = new QLabel(this);
    Out_Debug->setObjectName(QStringLiteral("Out_Debug"));
    Out_Debug->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Out_Debug->setAlignment(Qt::AlignCenter);
    Out_Debug->setGeometry(16, 40, 241, 33);
  }

  void SetStatus(const std::string& text) {
    Out_Debug->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
  }

 private:
  QLabel* Label1;     // owned by the window
  QLabel* Out_Debug;  // owned by the window
};

struct DebugWindow::Impl {
  std::unique_ptr<TIDD_MAINDLG> window;
};

DebugWindow::DebugWindow() : impl_(std::make_unique<Impl>()) {}

DebugWindow::~DebugWindow() {
  // A link still open when the program ends outlives the application: its widget must not
  // be touched any more then, and goes with the process.
  if (QCoreApplication::instance() == nullptr) (void)impl_->window.release();
}

std::unique_ptr<DebugWindow> DebugWindow::Create() {
  if (!EventsOnThisThread() || qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  std::unique_ptr<DebugWindow> dialog(new DebugWindow());
  dialog->impl_->window = std::make_unique<TIDD_MAINDLG>();
  TIDD_MAINDLG& window = *dialog->impl_->window;
  // Shown where the user sees it while the link is open: tied to the caller's window (its
  // transient parent) and placed beside it on its screen.
  QWidget* owner = OwnerWindow();
  window.winId();  // its window made, so it can be tied
  if (owner != nullptr && window.windowHandle() != nullptr) {
    window.windowHandle()->setTransientParent(owner->window()->windowHandle());
  }
  window.setGeometry(PlaceFor(window.size(), owner));
  window.show();
  return dialog;
}

void DebugWindow::SetStatus(const std::string& text) {
  if (impl_->window) impl_->window->SetStatus(text);
}

void DebugWindow::Hide() {
  if (impl_->window) impl_->window->hide();
}

}  // namespace komm
