// The transaction with the real library against a scripted controller, over loopback TCP and
// over a pseudo-terminal: a repeat answered with the number of the request's first telegram
// (a controller that drops bit 0x40 in its answers to repeats, or the first attempt's answer
// coming late) ends the transaction with success, and a late answer to a finished request is
// never taken for the answer to the next one.
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "link/SerialKomm.h"

#include "KommTestPeer.h"

namespace {

using kommtest::Bytes;

constexpr int kAddress = 9;
constexpr int kComPort = 5;
constexpr int kVersionRequest = 75;
constexpr int kVersionAnswer = 77;
constexpr int kReplyTimeoutMs = 100;

enum class Transport { Tcp, Pty };

void PrintTo(Transport t, std::ostream* os) { *os << (t == Transport::Tcp ? "tcp" : "pty"); }

struct Case {
  const char* name;
  // The answers to the next transaction's request, by number: a late answer to the first
  // transaction may come before its own.
  std::vector<int> secondAnswers;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"drops_bit_0x40", {2}},
    {"first_attempt_late", {0x41, 2}},
};

std::string Text(int number) { return "VI20 number " + std::to_string(number); }

Bytes Answer(int number) {
  return kommtest::Frame(kAddress, kPcAdresse, kVersionAnswer, Text(number), static_cast<std::uint8_t>(number));
}

class AnswerNumberTransactionTest : public ::testing::TestWithParam<std::tuple<Case, Transport>> {};

TEST_P(AnswerNumberTransactionTest, TheRepeatSucceedsAndTheNextRequestGetsItsOwnAnswer) {
  const auto& [c, transport] = GetParam();
  std::vector<int> numbers;  // of the requests the controller read
  // The first attempt goes unanswered within its wait; the repeat is answered with the first
  // attempt's number. The next request's answers come after a pause inside its first read
  // attempt, so that none of them waits before its send.
  const kommtest::Script script = [&numbers, &c](int fd) {
    for (int i = 0; i < 3; ++i) {
      const Bytes request = kommtest::ReadFrameBytes(fd);
      if (request.size() < 7) return;
      numbers.push_back(request[6]);
      if (i == 0) continue;
      const std::vector<int> answers = i == 1 ? std::vector<int>{1} : c.secondAnswers;
      std::this_thread::sleep_for(std::chrono::milliseconds(kReplyTimeoutMs / 2));
      for (const int number : answers) kommtest::WriteAll(fd, Answer(number));
    }
  };
  std::unique_ptr<kommtest::TcpPeer> tcp;
  std::unique_ptr<kommtest::PtyPeer> pty;
  TSerialKomm link(200, false);
  link.SetParameter(kReplyTimeoutMs);
  if (transport == Transport::Tcp) {
    tcp = std::make_unique<kommtest::TcpPeer>(script);
    ASSERT_EQ(link.Open(0, 0, tcp->port(), "127.0.0.1"), 0);
  } else {
    pty = std::make_unique<kommtest::PtyPeer>(kComPort);
    ASSERT_EQ(link.Open(1, kComPort, 0, ""), 0);
    pty->Run(script);
  }

  char reply[kAntwortPufferGroesse] = {};
  EXPECT_EQ(link.Kommando(kAddress, kPcAdresse, nullptr, kVersuche, reply, kVersionAnswer, "", kVersionRequest),
            kKommOk);
  EXPECT_EQ(std::string(reply), Text(1));
  EXPECT_EQ(link.Kommando(kAddress, kPcAdresse, nullptr, kVersuche, reply, kVersionAnswer, "", kVersionRequest),
            kKommOk);
  EXPECT_EQ(std::string(reply), Text(2));
  if (tcp) tcp->Join();
  if (pty) pty->Join();
  link.Close();
  // The first transaction went out as 1 and its repeat; the second, after an attempt without
  // its answer, goes on counting.
  EXPECT_EQ(numbers, (std::vector<int>{1, 0x41, 2}));
}

INSTANTIATE_TEST_SUITE_P(Controllers, AnswerNumberTransactionTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(Transport::Tcp, Transport::Pty)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == Transport::Tcp ? "_tcp" : "_pty");
                         });

}  // namespace
