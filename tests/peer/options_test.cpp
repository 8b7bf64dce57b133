/*
 * Tests ParseOptions, which turns an argument vector into options plus an error text, where an
 * empty error means the line was accepted. One test sets every option at once and checks each
 * value that comes back. Another gives only --pty and checks the defaults, together with
 * DefaultFirmware for both device types. A table of command lines must each produce a non-empty
 * error.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PeerOptions.h"

namespace {

using peer::FaultKind;
using peer::ParseOptions;

TEST(PeerOptions, ReadsTheWholeCommandLine) {
  // The --tcp value is split into host and port. The type is written "ZO 10" with a space. --fault
  // may appear several times, even after other options, and keeps its order. "75:silent" without a
  // count gets -1, and "5:bad-crc:2" gets 2.
  const auto r = ParseOptions({"--tcp",         "127.0.0.1:10001",
                               "--pty",         "/tmp/x/com",
                               "--address",     "3",
                               "--type",        "ZO 10",
                               "--firmware",    "ALT 1.2",
                               "--bookings",    "500",
                               "--fault",       "75:silent",
                               "--fault",       "5:bad-crc:2",
                               "--trace",       "/tmp/x/t",
                               "--erase-delay", "50",
                               "--reply-delay", "400",
                               "--fault",       "51:late:1",
                               "--late-delay",  "900"});
  // The options are only checked after the error is known to be empty.
  ASSERT_EQ(r.error, "");
  const auto& o = r.options;
  EXPECT_EQ(o.tcpHost, "127.0.0.1");
  EXPECT_EQ(o.tcpPort, 10001);
  EXPECT_EQ(o.ptyPath, "/tmp/x/com");
  EXPECT_EQ(o.address, 3);
  EXPECT_EQ(o.type, peer::DeviceType::ZO10);
  EXPECT_EQ(o.firmware, "ALT 1.2");
  EXPECT_EQ(o.bookings, 500u);
  ASSERT_EQ(o.faults.size(), 3u);
  EXPECT_EQ(o.faults[0].command, 75);
  EXPECT_EQ(o.faults[0].kind, FaultKind::Silent);
  EXPECT_EQ(o.faults[0].count, -1);
  EXPECT_EQ(o.faults[1].kind, FaultKind::BadCrc);
  EXPECT_EQ(o.faults[1].count, 2);
  EXPECT_EQ(o.faults[2].command, 51);
  EXPECT_EQ(o.faults[2].kind, FaultKind::Late);
  EXPECT_EQ(o.faults[2].count, 1);
  EXPECT_EQ(o.tracePath, "/tmp/x/t");
  EXPECT_EQ(o.eraseDelayMs, 50u);
  EXPECT_EQ(o.replyDelayMs, 400u);
  EXPECT_EQ(o.lateDelayMs, 900u);
}

TEST(PeerOptions, Defaults) {
  // Only --pty is given. tcpHost stays empty, and the address is 9 with type RA20. The delays are
  // 700 ms for the erase, 0 for the reply and 6500 for a late answer.
  const auto r = ParseOptions({"--pty", "/tmp/com"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.address, 9);
  EXPECT_EQ(r.options.type, peer::DeviceType::RA20);
  EXPECT_FALSE(r.options.tcpHost);
  EXPECT_EQ(r.options.eraseDelayMs, 700u);
  EXPECT_EQ(r.options.replyDelayMs, 0u);
  EXPECT_EQ(r.options.lateDelayMs, 6500u);
  EXPECT_EQ(peer::DefaultFirmware(peer::DeviceType::RA20), "SIM VI20 V.03.01.07");
  // The ZO10 firmware text has no "VI20" but still contains "V.0".
  EXPECT_EQ(peer::DefaultFirmware(peer::DeviceType::ZO10).find("VI20"), std::string::npos);
  EXPECT_NE(peer::DefaultFirmware(peer::DeviceType::ZO10).find("V.0"), std::string::npos);
  // A bracketed IPv6 host loses its brackets, and port 0 is accepted.
  EXPECT_EQ(ParseOptions({"--tcp", "[::1]:0"}).options.tcpHost, "::1");
  EXPECT_TRUE(ParseOptions({"--help"}).options.help);
}

TEST(PeerOptions, RefusesWhatItCannotUse) {
  // Refused lines include: an empty line; a tcp value without a port, with port 65536 or with no
  // host; --pty without a value; addresses 768 and -1; the type "ZO10" without a space; bookings
  // that are not a number; faults with no kind, an unknown kind, command 256, count 0 or a fourth
  // part; a firmware of 1014 characters; a negative or non-numeric delay; a late delay of 600001;
  // an unknown option; and a stray argument.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"--tcp", "127.0.0.1"},
      {"--tcp", "127.0.0.1:65536"},
      {"--tcp", ":5"},
      {"--pty"},
      {"--pty", "/x", "--address", "768"},
      {"--pty", "/x", "--address", "-1"},
      {"--pty", "/x", "--type", "ZO10"},
      {"--pty", "/x", "--bookings", "many"},
      {"--pty", "/x", "--fault", "75"},
      {"--pty", "/x", "--fault", "75:loud"},
      {"--pty", "/x", "--fault", "256:nak"},
      {"--pty", "/x", "--fault", "75:nak:0"},
      {"--pty", "/x", "--fault", "75:nak:2:3"},
      {"--pty", "/x", "--firmware", std::string(1014, 'V')},
      {"--pty", "/x", "--erase-delay", "-5"},
      {"--pty", "/x", "--reply-delay", "x"},
      {"--pty", "/x", "--late-delay", "600001"},
      {"--pty", "/x", "--verbose"},
      {"--pty", "/x", "extra"},
  };
  for (const auto& args : bad) {
    std::string joined;
    // Each argument is cut to 20 characters, so the message for the long firmware stays short.
    for (const auto& a : args) joined += a.substr(0, 20) + " ";
    EXPECT_NE(ParseOptions(args).error, "") << joined;
  }
}

}  // namespace
