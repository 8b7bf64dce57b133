// controller_peer as a process, spoken to with raw frames over loopback TCP and the pty.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KommFrame.h"
#include "common/PeerProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

// One raw end of a link: sends frames, reads them back with the frame reader.
class RawLink {
 public:
  // Owns the descriptor and closes it once in the destructor. Copying is deleted so that no second
  // owner closes it again.
  explicit RawLink(int fd) : fd_(fd) {}
  ~RawLink() {
    if (fd_ >= 0) ::close(fd_);
  }
  RawLink(const RawLink&) = delete;
  RawLink& operator=(const RawLink&) = delete;

  // Connects to the port on loopback. On failure the socket is closed and null is returned, which
  // each test checks with ASSERT_TRUE.
  static std::unique_ptr<RawLink> Tcp(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd);
      return nullptr;
    }
    return std::make_unique<RawLink>(fd);
  }

  static std::unique_ptr<RawLink> Pty(const std::string& path) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal. Raw mode
    // then passes every byte unchanged, with no echo or line editing.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    termios raw{};
    tcgetattr(fd, &raw);
    cfmakeraw(&raw);
    tcsetattr(fd, TCSANOW, &raw);
    return std::make_unique<RawLink>(fd);
  }

  void SendBytes(const std::vector<std::uint8_t>& bytes) {
    // ASSERT inside a void member ends only this function. The test still fails on a short write.
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void Send(std::uint16_t dest, std::uint8_t number, std::uint8_t command, const std::string& text,
            std::uint16_t source = 768) {
    // The source defaults to 768, the address the peer answers to.
    SendBytes(komm::BuildFrame({source, dest, number, command, text}));
  }

  // The next complete frame, or none within the time. Records the longest gap between bytes.
  std::optional<komm::Telegram> Receive(int timeoutMs = 2000) {
    // The deadline covers the whole frame, not each byte. A poll that times out or is interrupted
    // loops back to the check on the time left.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::optional<Clock::time_point> lastByte;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return std::nullopt;
      pollfd pfd{fd_, POLLIN, 0};
      if (::poll(&pfd, 1, static_cast<int>(left)) <= 0) continue;
      // Bytes are read one at a time, so no byte of a following frame is taken from the
      // descriptor.
      std::uint8_t byte = 0;
      // A read of 0, when the other end closed, or an error ends the call with no telegram.
      if (::read(fd_, &byte, 1) != 1) return std::nullopt;
      const auto now = Clock::now();
      // longestGap_ is never reset, so it is the largest gap over every frame read on this link.
      // firstByte_ is set anew at the first byte of each call.
      if (lastByte) longestGap_ = std::max(longestGap_, now - *lastByte);
      if (!lastByte) firstByte_ = now;
      lastByte = now;
      // reader_ is a member, so a frame that is only partly read when the time runs out is
      // continued by the next Receive.
      const auto result = reader_.Feed(byte);
      if (result == komm::FrameReader::Result::Complete) return reader_.telegram();
      // A frame with a bad check gives no telegram. The flag stays set for the rest of the link's
      // life so a test can tell why Ask returned none.
      if (result == komm::FrameReader::Result::BadCrc) {
        badCrc_ = true;
        return std::nullopt;
      }
    }
  }

  std::optional<komm::Telegram> Ask(std::uint16_t dest, std::uint8_t number, std::uint8_t command,
                                    const std::string& text = "") {
    Send(dest, number, command, text);
    return Receive();
  }

  Clock::duration longestGap() const { return longestGap_; }
  Clock::time_point firstByte() const { return firstByte_; }  // of the last frame received
  bool badCrc() const { return badCrc_; }
  int fd() const { return fd_; }

 private:
  int fd_;
  komm::FrameReader reader_;
  Clock::duration longestGap_{};
  Clock::time_point firstByte_{};
  bool badCrc_ = false;
};

TEST(PeerProcess, AnswersOverTcpAndThePtyAndTracesBoth) {
  // The peer runs at address 3, reached over TCP and the pty path it reports.
  ybrtest::PeerProcess peer({"--address", "3"});
  auto tcp = RawLink::Tcp(peer.TcpPort());
  ASSERT_TRUE(tcp);
  const auto version = tcp->Ask(3, 5, 75);
  ASSERT_TRUE(version);
  EXPECT_EQ(version->source, 3);
  EXPECT_EQ(version->dest, 768);
  EXPECT_EQ(version->command, 77);
  EXPECT_EQ(version->text, "SIM VI20 V.03.01.07");

  auto pty = RawLink::Pty(peer.PtyPath());
  ASSERT_TRUE(pty);
  // Over the pty, 96 sent to 0x4000 is answered with 95 "-1" from 0x4000.
  const auto year = pty->Ask(0x4000, 6, 96);
  ASSERT_TRUE(year);
  EXPECT_EQ(year->source, 0x4000);
  EXPECT_EQ(year->command, 95);
  EXPECT_EQ(year->text, "-1");

  // A name with an umlaut byte and a tab goes into the trace escaped and comes back whole.
  const std::string name = std::string("T\xFCr\t1\\x", 7);
  // Command 27 stores the text and command 24 reads it back. The data must come back byte for byte
  // after the round trip through the peer.
  const auto ack = tcp->Ask(3, 7, 27, "12289 " + name + " T&r!2");
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->command, 3);
  const auto data = tcp->Ask(3, 8, 24);
  ASSERT_TRUE(data);
  EXPECT_EQ(data->text, "12289 " + name + " T&r!2");

  const auto trace = peer.Trace();
  // Four requests over two links give four rx and four tx entries, in the order they happened.
  // Entries 4 and 7 are the stored text going in and coming back.
  ASSERT_EQ(trace.size(), 8u);
  EXPECT_EQ(trace[0].dir, "rx");
  EXPECT_EQ(trace[0].src, 768);
  EXPECT_EQ(trace[0].dst, 3);
  EXPECT_EQ(trace[0].number, 5);
  EXPECT_EQ(trace[0].command, 75);
  EXPECT_EQ(trace[1].dir, "tx");
  EXPECT_EQ(trace[1].text, "SIM VI20 V.03.01.07");
  EXPECT_EQ(trace[2].dst, 0x4000);
  EXPECT_EQ(trace[4].text, "12289 " + name + " T&r!2");
  EXPECT_EQ(trace[7].text, "12289 " + name + " T&r!2");
}

TEST(PeerProcess, IgnoresOtherAddresses) {
  ybrtest::PeerProcess peer({"--address", "3"});
  auto tcp = RawLink::Tcp(peer.TcpPort());
  ASSERT_TRUE(tcp);
  // A request to 9 while the peer is at 3 gets no answer within 300 ms. It is still traced as the
  // first of three entries.
  tcp->Send(9, 1, 75, "");
  EXPECT_FALSE(tcp->Receive(300));
  EXPECT_TRUE(tcp->Ask(3, 1, 75));
  const auto trace = peer.Trace();
  ASSERT_EQ(trace.size(), 3u);
  EXPECT_EQ(trace[0].dst, 9);
  EXPECT_EQ(trace[1].dir, "rx");
  EXPECT_EQ(trace[2].dir, "tx");
}

TEST(PeerProcess, FaultsReachTheLine) {
  // The three single faults on 75 are used in list order: bad check, then slow, then wrong sender.
  // Command 96 stays silent for good.
  ybrtest::PeerProcess peer(
      {"--fault", "75:bad-crc:1", "--fault", "75:slow:1", "--fault", "75:wrong-sender:1", "--fault", "96:silent"});
  auto tcp = RawLink::Tcp(peer.TcpPort());
  ASSERT_TRUE(tcp);
  EXPECT_FALSE(tcp->Ask(9, 1, 75));
  EXPECT_TRUE(tcp->badCrc());

  // The slow answer starts late, so that a reader that pauses after its send meets the gap
  // in full, and its rest follows 150 ms after its first bytes were written (the peer counts
  // whole milliseconds, so each wait may end up to 1 ms early).
  const auto asked = Clock::now();
  const auto slow = tcp->Ask(9, 0x41, 75);
  const auto complete = Clock::now();
  ASSERT_TRUE(slow);
  EXPECT_EQ(slow->text, "SIM VI20 V.03.01.07");
  // longestGap() is a maximum over the whole link, but only this answer has a pause near 80 ms.
  // The 60 and 150 are the slow answer's two waits, and 1 ms is taken off for each.
  EXPECT_GT(tcp->longestGap(), std::chrono::milliseconds(80));
  EXPECT_GE(tcp->firstByte() - asked, std::chrono::milliseconds(60 - 1));
  EXPECT_GE(complete - asked, std::chrono::milliseconds(60 + 150 - 2));

  const auto wrong = tcp->Ask(9, 0x41, 75);
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->source, 10);
  // The same numbered request sent again, after the wrong-sender answer from 10, now comes from 9.
  const auto right = tcp->Ask(9, 0x41, 75);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->source, 9);

  tcp->Send(9, 2, 96, "");
  EXPECT_FALSE(tcp->Receive(300));
}

TEST(PeerProcess, ALateAnswerComesAfterItsDelayAndTheAnswersBehindItWait) {
  // The single late fault has a 400 ms delay. The loop runs over TCP first and then the pty
  // against the same peer process.
  ybrtest::PeerProcess peer({"--fault", "75:late:1", "--late-delay", "400"});
  for (const bool overTcp : {true, false}) {
    SCOPED_TRACE(overTcp ? "tcp" : "pty");
    auto link = overTcp ? RawLink::Tcp(peer.TcpPort()) : RawLink::Pty(peer.PtyPath());
    ASSERT_TRUE(link);
    // The repeat is answered at once, but on the line only behind the late answer.
    const auto asked = Clock::now();
    // The request and its repeat are written back to back, before either answer is read.
    link->Send(9, 1, 75, "");
    link->Send(9, 0x41, 75, "");
    const auto late = link->Receive();
    const auto arrived = Clock::now();
    const auto repeat = link->Receive();
    ASSERT_TRUE(late && repeat);
    EXPECT_EQ(late->number, 1);
    EXPECT_EQ(repeat->number, 0x41);
    EXPECT_EQ(repeat->text, late->text);
    if (overTcp) {
      EXPECT_GE(arrived - asked, std::chrono::milliseconds(400 - 1));
    } else {
      // The fault was used up over TCP.
      EXPECT_LT(arrived - asked, std::chrono::milliseconds(400));
    }
  }
}

// Each part is sent whole with a 150 ms pause between parts. Only complete frames may be answered.
TEST(PeerProcess, AGapInsideARequestDropsWhatWasRead) {
  ybrtest::PeerProcess peer;
  auto pty = RawLink::Pty(peer.PtyPath());
  ASSERT_TRUE(pty);
  const auto frame = komm::BuildFrame({768, 9, 1, 75, ""});
  const std::vector<std::uint8_t> head(frame.begin(), frame.begin() + 5);
  const std::vector<std::uint8_t> tail(frame.begin() + 5, frame.end());
  // The test relies on the tail holding no 0xAA byte, and this stops it if BuildFrame ever puts
  // one there.
  ASSERT_EQ(std::count(tail.begin(), tail.end(), 0xAA), 0);

  // The head, a pause, then a whole frame: only the whole one counts.
  pty->SendBytes(head);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  pty->SendBytes(frame);
  EXPECT_TRUE(pty->Receive());
  // The head, a pause, the tail: nothing.
  pty->SendBytes(head);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  pty->SendBytes(tail);
  EXPECT_FALSE(pty->Receive(300));
  // Only the whole frame and its answer are traced. The head that was dropped leaves no entry.
  EXPECT_EQ(peer.Trace().size(), 2u);
}

TEST(PeerProcess, ServesOneTcpClientAfterAnother) {
  // The peer starts with two bookings. Command 10 reports "2" and command 5 is answered with 15.
  ybrtest::PeerProcess peer({"--bookings", "2"});
  {
    auto tcp = RawLink::Tcp(peer.TcpPort());
    ASSERT_TRUE(tcp);
    EXPECT_EQ(tcp->Ask(9, 1, 10)->text, "2");
    ASSERT_EQ(tcp->Ask(9, 2, 5)->command, 15);
    tcp->Send(9, 0, 3, " ");  // acknowledged: gone
    // The acknowledgement gets no answer, so waiting for the fifth trace entry is the only sign
    // the peer has taken it.
    const auto trace = peer.TraceWithAtLeast(5);
    ASSERT_EQ(trace.size(), 5u);
    EXPECT_EQ(trace[4].command, 3);
    EXPECT_EQ(trace[4].text, " ");
    EXPECT_EQ(tcp->Ask(9, 3, 6)->command, 3);
  }
  // The first client's link closed with its block. The new client sees one booking left, so the
  // controller's state outlives the connection.
  auto tcp = RawLink::Tcp(peer.TcpPort());
  ASSERT_TRUE(tcp);
  EXPECT_EQ(tcp->Ask(9, 1, 10)->text, "1");
  // The pseudo-terminal reaches the same controller.
  auto pty = RawLink::Pty(peer.PtyPath());
  ASSERT_TRUE(pty);
  EXPECT_EQ(pty->Ask(9, 1, 10)->text, "1");
}

TEST(PeerProcess, AClosedPtyClientLeavesNeitherItsExclusiveModeNorItsAnswers) {
  ybrtest::PeerProcess peer;
  {
    auto first = RawLink::Pty(peer.PtyPath());
    ASSERT_TRUE(first);
    // The first client sets exclusive mode and sends a request, then closes without reading the
    // answer.
    ASSERT_EQ(ioctl(first->fd(), TIOCEXCL), 0);
    first->Send(9, 1, 75, "");  // closed before the answer is read
  }
  // The peer has read the request and seen the close, which ends the exclusive mode.
  EXPECT_FALSE(peer.TraceWithAtLeast(1).empty());
  auto second = RawLink::Pty(peer.PtyPath());
  ASSERT_TRUE(second);
  int exclusive = 1;
  const auto bis = Clock::now() + std::chrono::seconds(2);
  // The second client polls the mode every 5 ms for up to two seconds. The loop also stops if the
  // ioctl fails.
  while (ioctl(second->fd(), TIOCGEXCL, &exclusive) == 0 && exclusive != 0 && Clock::now() < bis) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(exclusive, 0);
  const auto year = second->Ask(9, 2, 96);
  ASSERT_TRUE(year);
  // The first answer this client reads is 95 for its own request, not the 77 meant for the closed
  // client.
  EXPECT_EQ(year->command, 95);
}

TEST(PeerProcess, TheEraseIsAnsweredAfterItsDelay) {
  ybrtest::PeerProcess peer({"--erase-delay", "1500"});
  auto tcp = RawLink::Tcp(peer.TcpPort());
  ASSERT_TRUE(tcp);
  tcp->Send(9, 0, 48, "-1");
  // With a 1500 ms erase delay nothing arrives in the first 300 ms. The acknowledgement then comes
  // within the next five seconds, keeping number 0.
  EXPECT_FALSE(tcp->Receive(300));
  const auto answer = tcp->Receive(5000);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->command, 3);
  EXPECT_EQ(answer->number, 0);
}

TEST(PeerProcess, StopsCleanlyAndRemovesItsLink) {
  ybrtest::PeerProcess peer;
  struct stat st {};
  // While running, the pty path is a symbolic link. Stop returns a wait status, and after a clean
  // exit 0 the link is gone.
  ASSERT_EQ(lstat(peer.PtyPath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  const int status = peer.Stop();
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(lstat(peer.PtyPath().c_str(), &st), 0);
}

// The peer inherits a file-size limit far below its trace, with SIGXFSZ at its default: the
// trace stops growing, and the peer answers on and ends cleanly.
TEST(PeerProcess, AFileSizeLimitOnItsTraceDoesNotEndIt) {
  rlimit vorher{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vorher), 0);
  std::optional<ybrtest::PeerProcess> peer;
  {
    // Only the soft limit is lowered, to 100 bytes, and SIGXFSZ is set to its default only while
    // the peer starts, so the child inherits both. Catching a constructor throw lets both settings
    // be restored before ASSERT_TRUE(peer) reports the failure.
    rlimit grenze = vorher;
    grenze.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &grenze), 0);
    const auto signal = std::signal(SIGXFSZ, SIG_DFL);
    try {
      peer.emplace();
    } catch (...) {
    }
    std::signal(SIGXFSZ, signal);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &vorher), 0);
  }
  ASSERT_TRUE(peer);
  auto tcp = RawLink::Tcp(peer->TcpPort());
  ASSERT_TRUE(tcp);
  // Five requests are traced well past 100 bytes, yet each is answered. The trace file stays at
  // the limit, and the peer still exits rather than dying by a signal.
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(tcp->Ask(9, static_cast<std::uint8_t>(i), 75)) << i;
  EXPECT_LE(std::filesystem::file_size(peer->TracePath()), 100U);
  const int status = peer->Stop();
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

int RunPeer(const std::string& args, std::string* output) {
  // The arguments go to the shell unquoted, and stderr is merged into the captured output. The
  // result is pclose's wait status, or -1 when popen fails.
  const std::string command = std::string(YBR_BIN_DIR) + "/controller_peer " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[512];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
  return ::pclose(pipe);
}

TEST(PeerProcess, HelpAndRefusedCommandLines) {
  std::string help;
  const int status = RunPeer("--help", &help);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* option :
       {"--tcp HOST:PORT", "--pty PATH", "--address N", "--type", "--firmware TEXT", "--bookings N",
        "--fault CMD:KIND[:COUNT]", "--trace FILE", "--erase-delay MS", "--reply-delay MS"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  std::string refused;
  // A refused line ends with exit status 2 and prints the expected form of the faulty option.
  const int bad = RunPeer("--tcp 127.0.0.1:0 --fault 75:loud", &refused);
  EXPECT_TRUE(WIFEXITED(bad) && WEXITSTATUS(bad) == 2);
  EXPECT_NE(refused.find("--fault wants CMD:KIND[:COUNT]"), std::string::npos);
}

}  // namespace
