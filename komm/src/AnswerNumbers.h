// Which telegram an answer belongs to, told by its number. A controller that answers with the
// number of the telegram it answers shows which answers come late: on such a link an answer that
// carries the number of an earlier telegram answers that one, never the telegram just sent. A
// controller that numbers its answers itself shows it by a number the link never sent; from then
// on every answer counts, whatever its number. Each link starts anew.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>

namespace komm {

class AnswerNumbers {
 public:
  // A telegram goes out with this number.
  void Sent(std::uint8_t number);
  // True when an answer with this number answers an earlier telegram, not the one just sent.
  bool Stale(std::uint8_t number);
  // The number of the telegram just sent, when one was sent on this link.
  std::optional<std::uint8_t> Current() const { return current_; }

 private:
  std::bitset<256> sent_;
  std::optional<std::uint8_t> current_;
  bool ownNumbers_ = false;
};

}  // namespace komm
