// Which telegram an answer belongs to, told by its number. A controller that answers with the
// number of the telegram it answers shows which answers come late: an answer that carries the
// number of an earlier telegram answers that one, never the telegram just sent. A controller
// that numbers its answers itself shows it by a number the program never sent it; from then on
// every answer counts, whatever its number.
//
// What a line has seen outlasts the link: a late answer can cross the close and the next open
// of a serial line, as the controller knows nothing of them. A link to another line (another
// port, another address) starts anew.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>

namespace komm {

class AnswerNumbers {
 public:
  // A link to the line (the device, or host and port) was opened.
  void Opened(const std::string& line);
  // A telegram goes out with this number.
  void Sent(std::uint8_t number);
  // True when an answer with this number answers an earlier telegram, not the one just sent.
  bool Stale(std::uint8_t number);
  // The number of the telegram just sent, once one was sent on the link.
  std::optional<std::uint8_t> Current() const { return current_; }

 private:
  std::string line_;
  std::bitset<256> sent_;
  std::optional<std::uint8_t> current_;
  bool ownNumbers_ = false;
};

}  // namespace komm
