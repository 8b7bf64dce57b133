// Which request an answer belongs to, told by its number. A request goes out as its first
// telegram with number n and as repeats with n OR 0x40. A controller that answers with the
// number of the telegram it answers shows which answers come late: an answer with any number
// sent for the request now running answers it (the first attempt's late answer, arriving
// while the repeat waits, as well as the repeat's own, also from a controller that drops bit
// 0x40 in its answers); an answer with a number sent only for an earlier request answers that
// one. A controller that numbers its answers itself shows it by a number the program never
// sent it; from then on every answer counts, whatever its number. Only the answers of the
// device the request went to tell anything of its numbers: another device's answer is left to
// the caller, whatever its number.
//
// What a line has seen outlasts the link: a late answer can cross the close and the next open
// of a serial line, as the controller knows nothing of them. A link to another line (another
// device, another host or port) starts anew.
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
  // A telegram goes out to dest with this number: a repeat of the request now running when it
  // carries bit 0x40 and that request's number, else the first telegram of a new request.
  void Sent(std::uint16_t dest, std::uint8_t number);
  // True when an answer from source with this number answers an earlier request, not the one
  // now running.
  bool Stale(std::uint16_t source, std::uint8_t number);
  // The number of the telegram just sent, once one was sent on the link.
  std::optional<std::uint8_t> Current() const { return current_; }

 private:
  std::string line_;
  std::bitset<256> earlier_;  // numbers sent for earlier requests on the line
  std::bitset<256> request_;  // numbers sent for the request now running
  std::optional<std::uint8_t> current_;
  std::uint16_t dest_ = 0;  // of the request now running
  bool ownNumbers_ = false;
};

}  // namespace komm
