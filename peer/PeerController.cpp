/*
 * Answers one received telegram for the simulated controller. It filters by address and draws the
 * next fault for the command. Then it refuses, answers under another address, replays the stored
 * answer to a repeated request, or runs the model and sets how the answer is sent. TakeFault uses
 * up counts in faults_, and last_ keeps the last executed request so that a repeat is not executed
 * twice.
 */
#include "PeerController.h"

#include <algorithm>
#include <utility>

namespace peer {

PeerController::PeerController(ControllerModel model, std::uint16_t address, std::vector<FaultSpec> faults,
                               std::uint32_t lateDelayMs)
    : model_(std::move(model)), address_(address), faults_(std::move(faults)), lateDelayMs_(lateDelayMs) {}

// Takes the first entry for the command whose count is not zero. A negative count is never
// lowered, so that entry holds for good and any later entry for the command is never reached. With
// 5:ok:4 and then 5:silent, four requests are answered as usual and every one after that is
// silent.
FaultKind PeerController::TakeFault(std::uint8_t command) {
  for (auto& fault : faults_) {
    if (fault.command != command || fault.count == 0) continue;
    if (fault.count > 0) --fault.count;
    return fault.kind;
  }
  return FaultKind::Ok;
}

std::optional<Outgoing> PeerController::Handle(const komm::Telegram& request) {
  // The answer leaves from the address the request was sent to, so a request to 0x4000 is answered
  // from 0x4000.
  if (request.dest != address_ && request.dest != kCableAddress) return std::nullopt;
  const FaultKind fault = TakeFault(request.command);

  Outgoing out;
  out.telegram.source = request.dest;
  out.telegram.dest = kProgramAddress;
  out.telegram.number = request.number;

  // Refusals: the request is not executed, so a repeat of it must be executed.
  const auto refuse = [&](std::uint8_t code) {
    // After a refusal, a repeat of the same request is executed anew rather than replayed.
    last_.reset();
    out.telegram.command = code;
    return out;
  };
  switch (fault) {
    case FaultKind::Nak: return refuse(cmd::kNak);
    case FaultKind::NumNa: return refuse(cmd::kNumNa);
    case FaultKind::Unknown: return refuse(cmd::kUnknown);
    case FaultKind::WrongSender: {
      // Another device answers what this one would have answered; this one does nothing.
      ControllerModel scratch = model_;
      const auto reply = scratch.Execute(request.command, request.text);
      last_.reset();
      if (!reply) return std::nullopt;
      // In 16 bits, 65535 + 1 wraps to 0.
      out.telegram.source = static_cast<std::uint16_t>(request.dest + 1);
      out.telegram.command = reply->command;
      out.telegram.text = reply->text;
      return out;
    }
    default: break;
  }

  std::optional<Reply> reply;
  // A replay needs the repeat bit and the same command and text as the last executed request. It
  // is sent with no delay of its own, so a 700 ms erase delay is not waited again.
  if ((request.number & kRepeatBit) != 0 && last_ && last_->command == request.command && last_->text == request.text) {
    reply = last_->reply;
    if (reply) reply->delayMs = 0;
  } else {
    reply = model_.Execute(request.command, request.text);
    last_ = Executed{request.command, request.text, reply};
  }
  // A silent request is still executed and stored, so its repeat gets the stored answer.
  if (!reply || fault == FaultKind::Silent) return std::nullopt;
  out.telegram.command = reply->command;
  out.telegram.text = reply->text;
  // With reply delay 700 and lateDelayMs_ 6500, the answer waits 6500.
  out.delayMs = fault == FaultKind::Late ? std::max(reply->delayMs, lateDelayMs_) : reply->delayMs;
  out.how = fault == FaultKind::BadCrc ? Transmission::BadCrc
            : fault == FaultKind::Slow ? Transmission::Slow
                                       : Transmission::Normal;
  return out;
}

}  // namespace peer
