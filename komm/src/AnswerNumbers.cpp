#include "AnswerNumbers.h"

namespace komm {

void AnswerNumbers::Opened(const std::string& line) {
  current_.reset();
  if (line == line_) return;
  line_ = line;
  sent_.reset();
  ownNumbers_ = false;
}

void AnswerNumbers::Sent(std::uint8_t number) {
  sent_.set(number);
  current_ = number;
}

bool AnswerNumbers::Stale(std::uint8_t number) {
  if (ownNumbers_ || !current_ || number == *current_) return false;
  if (sent_.test(number)) return true;
  ownNumbers_ = true;
  return false;
}

}  // namespace komm
