// Which answer belongs to the telegram just sent, over both transports: what waits before a
// send is never its answer, and a controller that echoes the telegram numbers shows which
// answers are late; a controller that numbers its answers itself is never refused.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "LogFolder.h"
#include "common/TempOrdner.h"

namespace kommtest {
namespace {

constexpr int kController = 9;
constexpr int kShortTimeoutMs = 100;

struct Answer {
  int command = 0;  // 0: none accepted
  std::string text;
};

class AnswerTest : public LinkTest {
 protected:
  void SetUp() override { _SetParameter(0, kShortTimeoutMs); }

  // Sends a request with the number and waits for one answer.
  Answer Ask(int number, int tries = 1) {
    EXPECT_EQ(_SendeTele(type_, kController, kPc, 11, "REQ", number), 0);
    std::vector<char> text(2048, '\0');
    int source = 0;
    const int command = _WarteAufTele(type_, &source, kPc, text.data(), tries);
    return {command, command != 0 ? std::string(text.data()) : std::string()};
  }
};

// An answer of the controller with the number and a text that names it.
Bytes Reply(int command, int number, const std::string& text) {
  return Frame(kController, kPc, static_cast<std::uint8_t>(command), text, static_cast<std::uint8_t>(number));
}

struct WaitingCase {
  std::string name;
  Bytes waiting;  // stands in the receive path before the request is sent
};

TEST_P(AnswerTest, WhatWaitsBeforeASendIsNeverItsAnswer) {
  const Bytes early = Reply(13, 1, "early");
  const std::vector<WaitingCase> cases = {
      {"a whole answer", early},
      {"the start of an answer", Bytes(early.begin(), early.begin() + 5)},
      {"noise and two answers", Concat({{0x17, 0xAA, 0x00}, early, Reply(14, 1, "earlier")})},
  };
  for (const WaitingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::promise<void> written;
    ASSERT_NO_FATAL_FAILURE(Open([&](int fd) {
      WriteAll(fd, c.waiting);
      written.set_value();
      if (!ReadFrameBytes(fd).empty()) WriteAll(fd, Reply(42, 1, "answer"));
    }));
    written.get_future().wait();
    const Answer answer = Ask(1);
    EXPECT_EQ(answer.command, 42);
    EXPECT_EQ(answer.text, "answer");
    _CloseKommunikation(type_);
    type_ = 0;
    TearDown();
  }
}

// What a send drops stands in the debug log with its bytes; a late answer that a read attempt
// passes over stands in both logs after its content.
TEST_P(AnswerTest, WhatIsDroppedAndWhatIsPassedOverStandsInTheLogs) {
  LogFolder logs;
  ASSERT_TRUE(logs.accepted());
  std::promise<void> written;
  ASSERT_NO_FATAL_FAILURE(Open(
      [&](int fd) {
        WriteAll(fd, {0x17, 0x18});
        written.set_value();
        ReadFrameBytes(fd);
        if (!ReadFrameBytes(fd).empty()) WriteAll(fd, Concat({Reply(13, 0, "late"), Reply(42, 1, "answer")}));
      },
      0, 3));
  written.get_future().wait();
  ASSERT_EQ(_SendeTele(type_, kController, kPc, 3, " ", 0), 0);
  EXPECT_EQ(Ask(1).command, 42);
  _CloseKommunikation(type_);
  type_ = 0;
  const bool tcp = GetParam() == Transport::Tcp;
  const std::string debug = logs.Read(LogDate() + (tcp ? "_YBRdeb_n.log" : "_YBRdeb_s.log"));
  const std::string protocol = logs.Read(LogDate() + (tcp ? "_YBR_Netz.log" : "_YBR_Ser.log"));
  EXPECT_NE(debug.find(" Vor dem Senden verworfen: 2 Bytes\n<17> <18> \n"), std::string::npos) << debug;
  EXPECT_NE(debug.find(" Telegramm Inhalt: 'late' 5 Bytes\n"), std::string::npos) << debug;
  EXPECT_NE(debug.find(" Antwort mit Nummer 0 statt 1: veraltet, verworfen\n"), std::string::npos) << debug;
  EXPECT_NE(protocol.find("\nTelegramm Inhalt 'late'\nAntwort mit Nummer 0 statt 1: veraltet, verworfen\n"),
            std::string::npos)
      << protocol;
}

// One telegram of the program and what the controller does with it.
struct Step {
  int number;                // of the telegram
  bool waits;                // an answer is awaited (a single telegram, such as an acknowledgement, awaits none)
  std::vector<int> answers;  // what the controller sends once it has read the telegram, by number
  int taken;                 // the number of the answer the wait takes; -1 when it takes none
};

struct EchoCase {
  std::string name;
  std::vector<Step> steps;
};

// On a link whose controller answers with the number it was sent, an answer with a number sent
// for the request now running answers that request, whichever of its attempts it answers; an
// answer with a number sent only for an earlier request is late: the read attempt passes over
// it and goes on waiting.
TEST_P(AnswerTest, OnAnEchoingLinkAnAnswerCountsForTheRequestItAnswers) {
  const std::vector<EchoCase> cases = {
      // The first attempt's late answer, or the answer of a controller that drops bit 0x40 in its
      // answers to repeats; then the repeat's own answer comes late.
      {"the repeat answered with the first attempt's number, the repeat's during the next request",
       {{1, true, {}, -1}, {0x41, true, {1}, 1}, {2, true, {0x41, 2}, 2}}},
      {"a third attempt answered with the first attempt's number",
       {{1, true, {}, -1}, {0x41, true, {}, -1}, {0x41, true, {1}, 1}}},
      {"the same with an acknowledgement before the next request",
       {{1, true, {}, -1}, {0x41, true, {1}, 1}, {0, false, {}, -1}, {2, true, {0x41, 2}, 2}}},
      // As many as the wait has read attempts: none of them uses one up.
      {"every attempt's answer during the next request",
       {{1, true, {}, -1}, {0x41, true, {}, -1}, {0x41, true, {}, -1}, {2, true, {1, 0x41, 0x41, 2}, 2}}},
      {"an answer to a single telegram", {{0, false, {}, -1}, {1, true, {0, 1}, 1}}},
  };
  const auto answer = [](int number) { return "number " + std::to_string(number); };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Open([&](int fd) {
      for (const Step& step : c.steps) {
        if (ReadFrameBytes(fd).empty()) return;
        // All but the last at once, the last after a pause inside the first read attempt.
        for (std::size_t i = 0; i < step.answers.size(); ++i) {
          if (i + 1 == step.answers.size()) std::this_thread::sleep_for(std::chrono::milliseconds(kShortTimeoutMs / 2));
          WriteAll(fd, Reply(42, step.answers[i], answer(step.answers[i])));
        }
      }
    }));
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (!step.waits) {
        EXPECT_EQ(_SendeTele(type_, kController, kPc, 3, " ", step.number), 0);
        continue;
      }
      const Answer got = Ask(step.number);
      EXPECT_EQ(got.command, step.taken < 0 ? 0 : 42) << "telegram " << i;
      EXPECT_EQ(got.text, step.taken < 0 ? "" : answer(step.taken)) << "telegram " << i;
    }
    _CloseKommunikation(type_);
    type_ = 0;
    TearDown();
  }
}

struct OwnNumbersCase {
  std::string name;
  std::vector<int> requests;  // by number
  std::vector<int> answers;   // by number, one for each request
};

// A controller that numbers its answers itself shows it with a number the link never sent; from
// then on every answer counts, also one with the number of an earlier telegram. A link to
// another line checks again.
TEST_P(AnswerTest, AControllerWithNumbersOfItsOwnIsNeverRefused) {
  const std::vector<OwnNumbersCase> cases = {
      {"always the same number", {1, 2, 0x42, 3}, {0x3F, 0x3F, 0x3F, 0x3F}},
      {"an earlier telegram's number after its own", {1, 2, 3}, {0x3F, 1, 2}},
      {"a count of its own from 1", {1, 1, 1, 2}, {1, 2, 3, 4}},
  };
  // Each link reaches a line of its own: the pseudo-terminals stay until the end.
  std::vector<std::unique_ptr<PtyPeer>> lines;
  for (const OwnNumbersCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(Open([&](int fd) {
      for (std::size_t i = 0; i < c.requests.size(); ++i) {
        if (ReadFrameBytes(fd).empty()) return;
        WriteAll(fd, Reply(42, c.answers[i], "answer " + std::to_string(i)));
      }
    }));
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
      const Answer answer = Ask(c.requests[i]);
      EXPECT_EQ(answer.command, 42) << "request " << i;
      EXPECT_EQ(answer.text, "answer " + std::to_string(i));
    }
    _CloseKommunikation(type_);
    type_ = 0;
    lines.push_back(std::move(pty_));
    TearDown();
  }
  // The next link, to another line, starts anew: an answer to an earlier telegram of its own is
  // late there.
  ASSERT_NO_FATAL_FAILURE(Open([&](int fd) {
    ReadFrameBytes(fd);
    if (ReadFrameBytes(fd).empty()) return;
    WriteAll(fd, Concat({Reply(13, 1, "late"), Reply(42, 2, "answer")}));
  }));
  EXPECT_EQ(Ask(1).command, 0);
  EXPECT_EQ(Ask(2).text, "answer");
}

// Another device's answer, whatever its number, is left to the caller, which asks again: it
// tells nothing of the numbers of the controller the request went to, whose late answer is
// still passed over afterwards.
TEST_P(AnswerTest, AnotherDevicesAnswerTellsNothingOfTheControllersNumbers) {
  constexpr int kOtherDevice = kController + 1;
  ASSERT_NO_FATAL_FAILURE(Open([&](int fd) {
    ReadFrameBytes(fd);
    if (ReadFrameBytes(fd).empty()) return;
    WriteAll(fd, Frame(kOtherDevice, kPc, 42, "other 63", 0x3F));
    if (ReadFrameBytes(fd).empty()) return;
    WriteAll(fd, Frame(kOtherDevice, kPc, 42, "other 1", 1));
    if (ReadFrameBytes(fd).empty()) return;
    WriteAll(fd, Concat({Reply(42, 1, "late 1"), Reply(42, 2, "number 2")}));
  }));
  EXPECT_EQ(Ask(1).command, 0);
  EXPECT_EQ(Ask(2).text, "other 63");
  EXPECT_EQ(Ask(2).text, "other 1");
  EXPECT_EQ(Ask(2).text, "number 2");
}

// A late answer can cross the close and the next open of a serial line: there it still answers
// the request of the link before, also when the next open reaches the device by another name.
TEST(AnswerOnOneLine, ALateAnswerAfterTheNextOpenIsPassedOver) {
  constexpr int kOtherComPort = kTestComPort + 1;
  _SetParameter(0, kShortTimeoutMs);
  for (const bool otherName : {false, true}) {
    SCOPED_TRACE(otherName ? "another COM port, a link to the device" : "the same COM port");
    PtyPeer pty(kTestComPort);
    const TempOrdner folder;
    const std::string link = folder / "by-id-controller";
    ASSERT_EQ(symlink(pty.slaveName().c_str(), link.c_str()), 0);
    ASSERT_EQ(setenv(("YBR_KOMM_COM" + std::to_string(kOtherComPort)).c_str(), link.c_str(), 1), 0);
    int type = _OpenKommSer(kTestComPort, 9600, 0, 0);
    ASSERT_EQ(type, 2) << _GetLastErrorMessage();
    pty.Run([](int fd) { ReadFrameBytes(fd); });
    ASSERT_EQ(_SendeTele(type, kController, kPc, 11, "REQ", 0x41), 0);
    EXPECT_EQ(_WarteAufTele(type, nullptr, kPc, nullptr, 1), 0);
    pty.Join();
    ASSERT_EQ(_CloseKommunikation(type), 0);

    type = _OpenKommSer(otherName ? kOtherComPort : kTestComPort, 9600, 0, 0);
    ASSERT_EQ(type, 2) << _GetLastErrorMessage();
    pty.Run([](int fd) {
      if (!ReadFrameBytes(fd).empty()) WriteAll(fd, Concat({Reply(13, 0x41, "late"), Reply(42, 2, "answer")}));
    });
    ASSERT_EQ(_SendeTele(type, kController, kPc, 11, "REQ", 2), 0);
    std::vector<char> text(2048, '\0');
    EXPECT_EQ(_WarteAufTele(type, nullptr, kPc, text.data(), 1), 42);
    EXPECT_STREQ(text.data(), "answer");
    pty.Join();
    _CloseKommunikation(type);
    unsetenv(("YBR_KOMM_COM" + std::to_string(kOtherComPort)).c_str());
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, AnswerTest, ::testing::Values(Transport::Tcp, Transport::Serial), TransportName);

}  // namespace
}  // namespace kommtest
