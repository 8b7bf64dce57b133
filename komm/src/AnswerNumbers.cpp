/*
 * Sorts the numbers sent on a line into the running request and earlier ones, so Stale can tell
 * late answers from current ones.
 */
#include "AnswerNumbers.h"

namespace komm {
namespace {

constexpr std::uint8_t kRepeat = 0x40;

}  // namespace

void AnswerNumbers::Opened(const std::string& line) {
  // A request never outlasts its link.
  earlier_ |= request_;
  request_.reset();
  current_.reset();
  // Reopening the same line keeps the earlier numbers.
  if (line == line_) return;
  line_ = line;
  earlier_.reset();
  ownNumbers_ = false;
}

void AnswerNumbers::Sent(std::uint16_t dest, std::uint8_t number) {
  // A repeat needs the same destination, bit 0x40 set and the same number without it, such as 0x05
  // then 0x45.
  const bool repeat =
      current_ && dest == dest_ && (number & kRepeat) != 0 && (number & ~kRepeat) == (*current_ & ~kRepeat);
  if (!repeat) {
    earlier_ |= request_;
    request_.reset();
  }
  request_.set(number);
  current_ = number;
  dest_ = dest;
}

bool AnswerNumbers::Stale(std::uint16_t source, std::uint8_t number) {
  if (ownNumbers_ || !current_ || source != dest_ || request_.test(number)) return false;
  if (earlier_.test(number)) return true;
  ownNumbers_ = true;
  return false;
}

}  // namespace komm
