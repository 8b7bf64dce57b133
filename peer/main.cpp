// controller_peer: a simulated access controller on TCP and/or a pseudo-terminal.
#include <cstdio>
#include <string>
#include <vector>

#include "ControllerModel.h"
#include "PeerController.h"
#include "PeerOptions.h"
#include "PeerServer.h"

int main(int argc, char** argv) {
  // The program name is left out of the parsed arguments.
  const std::vector<std::string> args(argv + 1, argv + argc);
  const peer::ParseResult parsed = peer::ParseOptions(args);
  // Help wins over any parse error, so "--help --bogus" prints the usage and exits with 0.
  if (parsed.options.help) {
    std::fputs(peer::UsageText(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    // Exits with 2 for a command-line error, and with 1 below when the server cannot start.
    std::fprintf(stderr, "controller_peer: %s\n\n%s", parsed.error.c_str(), peer::UsageText());
    return 2;
  }
  const peer::PeerOptions& o = parsed.options;
  // The model is set up completely before it is moved into the controller. value_or computes the
  // default firmware even when --firmware is given.
  peer::ControllerModel model(o.firmware.value_or(peer::DefaultFirmware(o.type)), peer::LocalCivilClock());
  model.SetEraseDelay(o.eraseDelayMs);
  model.SetReplyDelay(o.replyDelayMs);
  model.AddGeneratedBookings(o.bookings);
  peer::PeerServer server(o, peer::PeerController(std::move(model), o.address, o.faults, o.lateDelayMs));
  if (!server.Start()) return 1;
  return server.Run();
}
