// The controller on the line: addressing, repeated requests and faults.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeerController.h"

namespace {

using peer::FaultKind;
using peer::FaultSpec;
using peer::PeerController;
using peer::Transmission;

// Builds every controller these tests use. The model gets the firmware text, a lambda that always
// returns the same number, and the requested count of generated bookings. It is handed to the
// controller with address 9, the fault list and the late delay, which is 6500 ms unless a test
// passes its own.
PeerController Make(std::vector<FaultSpec> faults = {}, std::uint32_t bookings = 0, std::uint32_t lateDelayMs = 6500) {
  peer::ControllerModel model("SIM VI20 V.03.01.07", [] { return std::int64_t{1767600000}; });
  model.AddGeneratedBookings(bookings);
  return PeerController(std::move(model), 9, std::move(faults), lateDelayMs);
}

// Fields go in the order source, dest, number, command, text. The source is always 768, and dest
// defaults to the controller's own address 9.
komm::Telegram Request(std::uint8_t command, const std::string& text = "", std::uint8_t number = 1,
                       std::uint16_t dest = 9) {
  return {768, dest, number, command, text};
}

TEST(PeerController, AnswersItsAddressAndTheCableAddressOnly) {
  PeerController c = Make();
  // Both 9 and 0x4000 are answered. The answer names the address that was asked as its source and
  // goes back to 768. It keeps the request number 17 and answers command 75 with 77.
  for (const std::uint16_t dest : {9, 0x4000}) {
    const auto out = c.Handle(Request(75, "", 17, dest));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->telegram.source, dest);
    EXPECT_EQ(out->telegram.dest, 768);
    EXPECT_EQ(out->telegram.number, 17);
    EXPECT_EQ(out->telegram.command, 77);
    EXPECT_EQ(out->how, Transmission::Normal);
  }
  // No answer for 0, the neighbours 8 and 10, the caller's own 768, or 0x4009, which is 0x4000
  // combined with 9.
  for (const std::uint16_t dest : {0, 8, 10, 768, 0x4009}) EXPECT_FALSE(c.Handle(Request(75, "", 1, dest)));
}

TEST(PeerController, ARepeatedRequestGetsTheCachedAnswerAndIsNotExecutedAgain) {
  PeerController c = Make({}, 3);
  const auto first = c.Handle(Request(5, "", 4));
  // 0x40 in the number marks a repeat: 4 | 0x40 = 0x44. The answer carries the marked number back
  // and the cached text of the first answer.
  const auto repeat = c.Handle(Request(5, "", 4 | 0x40));
  ASSERT_TRUE(first && repeat);
  EXPECT_EQ(repeat->telegram.text, first->telegram.text);
  EXPECT_EQ(repeat->telegram.number, 0x44);
  // Without the repeat bit the same request is a new one: the next booking.
  const auto next = c.Handle(Request(5, "", 5));
  // Number 5 without the repeat bit is executed again and yields the next of the three generated
  // bookings.
  EXPECT_NE(next->telegram.text, first->telegram.text);

  ASSERT_EQ(c.Handle(Request(48, "3"))->telegram.command, 3);
  // Command 48 with "3" and then 53 are each acknowledged with 3. The repeat of the 53 is also
  // acknowledged, but the count of persons stays at 1, so it was not executed a second time.
  ASSERT_EQ(c.Handle(Request(53, "a b c 1 1 d", 2))->telegram.command, 3);
  EXPECT_EQ(c.Handle(Request(53, "a b c 1 1 d", 2 | 0x40))->telegram.command, 3);
  EXPECT_EQ(c.Model().Persons().size(), 1u);
  // The repeat bit on another text is a new request too.
  EXPECT_EQ(c.Handle(Request(53, "e f g 1 1 h", 3 | 0x40))->telegram.command, 3);
  EXPECT_EQ(c.Model().Persons().size(), 2u);
}

TEST(PeerController, FaultsChangeTheAnswer) {
  // A single fault kind with what it does to the answer to 95 "2026", and whether the request
  // still took effect.
  struct Case {
    FaultKind kind;
    std::optional<int> command;  // none: no answer
    std::uint16_t source;
    Transmission how;
    bool executed;
  };
  // Silent executes but sends nothing. Nak (36), NumNa (39) and Unknown (255) refuse without
  // executing. WrongSender answers 3 from 10, one above the address, without executing. BadCrc and
  // Slow change only how the answer is sent. Late and Ok answer normally here.
  const std::vector<Case> cases = {
      {FaultKind::Silent, std::nullopt, 9, Transmission::Normal, true},
      {FaultKind::Nak, 36, 9, Transmission::Normal, false},
      {FaultKind::NumNa, 39, 9, Transmission::Normal, false},
      {FaultKind::Unknown, 255, 9, Transmission::Normal, false},
      {FaultKind::WrongSender, 3, 10, Transmission::Normal, false},
      {FaultKind::BadCrc, 3, 9, Transmission::BadCrc, true},
      {FaultKind::Slow, 3, 9, Transmission::Slow, true},
      {FaultKind::Late, 3, 9, Transmission::Normal, true},
      {FaultKind::Ok, 3, 9, Transmission::Normal, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    // A fault with count 1 for command 95, so only the first request meets it.
    PeerController c = Make({{95, k.kind, 1}});
    const auto out = c.Handle(Request(95, "2026", 7));
    ASSERT_EQ(out.has_value(), k.command.has_value());
    if (out) {
      EXPECT_EQ(out->telegram.command, *k.command);
      EXPECT_EQ(out->telegram.source, k.source);
      EXPECT_EQ(out->telegram.number, 7);
      EXPECT_EQ(out->how, k.how);
    }
    // Whether the request ran is read from the reference year that command 95 sets.
    EXPECT_EQ(c.Model().ReferenceYear().has_value(), k.executed);
    // The fault was used up: the repeat is answered, from the cache when it was executed.
    const auto repeat = c.Handle(Request(95, "2026", 7 | 0x40));
    ASSERT_TRUE(repeat);
    EXPECT_EQ(repeat->telegram.command, 3);
    EXPECT_EQ(repeat->how, Transmission::Normal);
    // After every kind the year ends up as 2026. For the refusing kinds the repeat is the first
    // request that runs.
    EXPECT_EQ(c.Model().ReferenceYear(), 2026);
  }
}

TEST(PeerController, WrongSenderAnswersWhatTheControllerWouldHaveAnswered) {
  // With two bookings and a single WrongSender fault on command 5, the request is sent twice with
  // the same number 3 and no repeat bit.
  PeerController c = Make({{5, FaultKind::WrongSender, 1}}, 2);
  const auto wrong = c.Handle(Request(5, "", 3));
  const auto right = c.Handle(Request(5, "", 3));  // the program repeats with the same number
  ASSERT_TRUE(wrong && right);
  EXPECT_EQ(wrong->telegram.source, 10);
  EXPECT_EQ(right->telegram.source, 9);
  EXPECT_EQ(wrong->telegram.text, right->telegram.text);  // the first booking both times
  // Both answers carry booking 0, so the wrong-sender answer took no booking from the model.
  EXPECT_EQ(right->telegram.text, peer::ControllerModel::FormatBooking(peer::ControllerModel::GeneratedBooking(0)));
}

TEST(PeerController, FaultCountsAndTurns) {
  // Every time without a count; entries for one command take turns; others are untouched.
  PeerController c = Make({{75, FaultKind::Silent, 2}, {75, FaultKind::Nak, 1}, {96, FaultKind::Unknown, -1}});
  EXPECT_FALSE(c.Handle(Request(75)));
  EXPECT_FALSE(c.Handle(Request(75, "", 0x41)));
  EXPECT_EQ(c.Handle(Request(75, "", 0x41))->telegram.command, 36);
  EXPECT_EQ(c.Handle(Request(75, "", 0x41))->telegram.command, 77);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.Handle(Request(96))->telegram.command, 255);
  EXPECT_EQ(c.Handle(Request(24))->telegram.command, 27);
  // Telegrams for other addresses use up no fault.
  PeerController d = Make({{75, FaultKind::Nak, 1}});
  // A request to address 5 gets no answer and leaves the Nak for the next request to 9.
  EXPECT_FALSE(d.Handle(Request(75, "", 1, 5)));
  EXPECT_EQ(d.Handle(Request(75))->telegram.command, 36);
}

TEST(PeerController, ARefusedRequestIsExecutedWhenRepeated) {
  // Two equal persons in a row; the second is refused once and then repeated.
  PeerController c = Make({{53, FaultKind::Ok, 1}, {53, FaultKind::Nak, 1}});
  ASSERT_EQ(c.Handle(Request(48, "2"))->telegram.command, 3);
  ASSERT_EQ(c.Handle(Request(53, "a b c 1 1 d", 2))->telegram.command, 3);
  ASSERT_EQ(c.Handle(Request(53, "a b c 1 1 d", 3))->telegram.command, 36);
  ASSERT_EQ(c.Handle(Request(53, "a b c 1 1 d", 3 | 0x40))->telegram.command, 3);
  EXPECT_EQ(c.Model().Persons().size(), 2u);
}

TEST(PeerController, TheBookingAcknowledgementGetsNoAnswer) {
  PeerController c = Make({}, 2);
  ASSERT_TRUE(c.Handle(Request(5)));
  // Command 3 with " " and number 0 acknowledges the booking just fetched, which removes it, so
  // one of the two remains.
  EXPECT_FALSE(c.Handle(Request(3, " ", 0)));
  EXPECT_EQ(c.Model().Bookings().size(), 1u);
}

TEST(PeerController, ALateAnswerWaitsTheLateDelayAndItsRepeatIsAnsweredAtOnce) {
  // The Ok entry passes the first request for 5 with no delay. The Late entry delays the second by
  // the 900 ms given to Make, and that answer carries booking 1.
  PeerController c = Make({{5, FaultKind::Ok, 1}, {5, FaultKind::Late, 1}}, 3, 900);
  const auto first = c.Handle(Request(5));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->delayMs, 0u);
  const auto late = c.Handle(Request(5));
  ASSERT_TRUE(late);
  EXPECT_EQ(late->delayMs, 900u);
  EXPECT_EQ(late->telegram.number, 1);
  EXPECT_EQ(late->telegram.text, peer::ControllerModel::FormatBooking(peer::ControllerModel::GeneratedBooking(1)));
  // The repeat of the late request gets the same booking from the cache, without delay.
  const auto repeat = c.Handle(Request(5, "", 0x41));
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->delayMs, 0u);
  EXPECT_EQ(repeat->telegram.number, 0x41);
  EXPECT_EQ(repeat->telegram.text, late->telegram.text);
  // Every request of a command: the repeats too; a longer delay of the controller's own stays.
  PeerController d = Make({{5, FaultKind::Late, -1}, {48, FaultKind::Late, -1}}, 1, 300);
  EXPECT_EQ(d.Handle(Request(5))->delayMs, 300u);
  EXPECT_EQ(d.Handle(Request(5, "", 0x41))->delayMs, 300u);
  EXPECT_EQ(d.Handle(Request(48, "-1", 0))->delayMs, 700u);
}

TEST(PeerController, TheEraseIsAnsweredLate) {
  PeerController c = Make();
  // Without any fault, 48 "-1" is acknowledged with 3 after a 700 ms delay.
  const auto out = c.Handle(Request(48, "-1", 0));
  ASSERT_TRUE(out);
  EXPECT_EQ(out->telegram.command, 3);
  EXPECT_EQ(out->delayMs, 700u);
}

}  // namespace
