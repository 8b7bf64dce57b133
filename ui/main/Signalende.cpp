/*
 * Installs handlers for SIGTERM, SIGHUP and SIGINT that write one byte into a non-blocking pipe. A
 * socket notifier on the pipe's read end drains it and calls the stored callback from the event
 * loop. The destructor restores the saved handlers before it closes the pipe.
 */
#include "main/Signalende.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>

#include <QSocketNotifier>

namespace {

constexpr std::array<int, 3> kSignale = {SIGTERM, SIGHUP, SIGINT};

int g_rohr[2] = {-1, -1};
std::array<struct sigaction, kSignale.size()> g_vorher{};

// Async-signal-safe: one byte into the pipe, errno as it was.
void Melde(int) {
  const int fehler = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(g_rohr[1], &byte, 1);
  errno = fehler;
}

}  // namespace

TSignalende::TSignalende(std::function<void()> beiSignal) : BeiSignal(std::move(beiSignal)) {
  // If the pipe fails, no handler is installed and Melder stays null, so the destructor does
  // nothing.
  if (pipe2(g_rohr, O_CLOEXEC | O_NONBLOCK) != 0) return;
  Melder = std::make_unique<QSocketNotifier>(g_rohr[0], QSocketNotifier::Read);
  connect(Melder.get(), &QSocketNotifier::activated, this, [this] {
    char puffer[64];
    // This drains every pending byte, so several signals together give one call. The non-blocking
    // read ends the loop once the pipe is empty.
    while (read(g_rohr[0], puffer, sizeof puffer) > 0) {
    }
    BeiSignal();
  });
  struct sigaction neu {};
  neu.sa_handler = Melde;
  sigemptyset(&neu.sa_mask);
  neu.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < kSignale.size(); ++i) sigaction(kSignale[i], &neu, &g_vorher[i]);
}

TSignalende::~TSignalende() {
  if (!Melder) return;
  // The old handlers go back first, so that Melde never writes to a closed descriptor.
  for (std::size_t i = 0; i < kSignale.size(); ++i) sigaction(kSignale[i], &g_vorher[i], nullptr);
  Melder.reset();
  close(g_rohr[0]);
  close(g_rohr[1]);
  g_rohr[0] = g_rohr[1] = -1;
}
