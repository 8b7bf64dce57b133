#include "WaitingInput.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

namespace komm {

std::vector<std::uint8_t> TakeWaitingInput(int fd) {
  int waiting = 0;
  if (ioctl(fd, FIONREAD, &waiting) != 0 || waiting <= 0) return {};
  // No more than the count that waits is asked for, so no read waits.
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(waiting));
  std::size_t taken = 0;
  while (taken < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + taken, bytes.size() - taken);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    taken += static_cast<std::size_t>(n);
  }
  bytes.resize(taken);
  return bytes;
}

}  // namespace komm
