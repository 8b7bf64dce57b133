/*
 * Sends and receives telegrams over the transport that Globals() selects (network or serial).
 * SendeTele builds the frame with BuildFrame, logs it, raises RTS, empties the input, records the
 * sent number and writes the frame in three parts. ReadTelegramm feeds bytes one by one into a
 * FrameReader. It is bounded by the reply time-out and, once the start bytes are passed, by an 80
 * ms gap between bytes. WarteAufTele repeats ReadTelegramm and returns the command of the first
 * good telegram addressed to ownAddr. The telegram counter, the answer numbers and the reply
 * buffer live in KommGlobals and are shared by these calls.
 */
#include "Telegramm.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "KommFrame.h"
#include "KommGlobals.h"
#include "KommLog.h"
#include "KommQt.h"
#include "NetzInterface.h"
#include "SerialInterface.h"

namespace komm {
namespace {

// The pause before a telegram goes out.
constexpr std::uint32_t kPauseBeforeSend = 50;
// The pause after RTS rises and again before it falls.
constexpr std::uint32_t kPauseAroundRts = 5;
// The pause before a read starts.
constexpr std::uint32_t kPauseBeforeRead = 25;
// The longest gap between bytes once the start phase is over.
constexpr std::uint32_t kByteDeadline = 80;
// Keeps the telegram counter within 0 to 31.
constexpr std::uint8_t kCounterMask = 0x1F;

}  // namespace

// The local copy of the shared_ptr keeps the port object alive for the whole write, even if
// g.serial is reset meanwhile; the echo wait processes pending events. Returns -1 when no
// transport of the selected type exists.
int SchreibeDaten(const std::uint8_t* bytes, std::size_t count) {
  KommGlobals& g = Globals();
  if (g.interfaceType == kInterfaceNetz && g.netz) return g.netz->Write(bytes, count);
  if (g.interfaceType == kInterfaceSerial && g.serial) {
    const std::shared_ptr<T_Serial_Interface> serial = g.serial;
    return serial->Write(bytes, count);
  }
  return -1;
}

// Returns -1 without a transport of the selected type, and otherwise the transport's own result.
int LeseDaten(std::uint8_t* byte, std::size_t count) {
  KommGlobals& g = Globals();
  if (g.interfaceType == kInterfaceNetz && g.netz) return g.netz->Read(byte, count);
  if (g.interfaceType == kInterfaceSerial && g.serial) return g.serial->Read(byte, count);
  return -1;
}

// Only a serial transport has RTS. On the network, RtsEin and RtsAus do nothing.
void RtsEin() {
  KommGlobals& g = Globals();
  if (g.interfaceType == kInterfaceSerial && g.serial) g.serial->SetRTS();
}

void RtsAus() {
  KommGlobals& g = Globals();
  if (g.interfaceType == kInterfaceSerial && g.serial) g.serial->ClearRTS();
}

namespace {

// Empties the receive path before a telegram goes out: nothing that waits can be its answer.
// What was dropped stands in the debug log.
void DiscardInput() {
  // Only the transport that matches interfaceType is emptied. The log lists each dropped byte in
  // hex.
  KommGlobals& g = Globals();
  std::vector<std::uint8_t> dropped;
  if (g.interfaceType == kInterfaceNetz && g.netz) dropped = g.netz->Discard();
  if (g.interfaceType == kInterfaceSerial && g.serial) dropped = g.serial->Discard();
  if (dropped.empty()) return;
  DebugLog().Write("%s Vor dem Senden verworfen: %d Bytes\n", LogZeit().c_str(), static_cast<int>(dropped.size()));
  for (const std::uint8_t byte : dropped) DebugLog().Write("<%02x> ", byte);
  DebugLog().Write("\n");
  DebugLog().Flush();
}

}  // namespace

// Returns 0 when all three parts are written, and -1 on a text that is too long, a failed write or
// an exception.
int SendeTele(int destAddr, int srcAddr, int command, const char* text, int number) {
  try {
    KommGlobals& g = Globals();
    const std::size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > kMaxSendText) {
      SetLastError("Telegrammtext zu lang: " + std::to_string(length) + " Zeichen, höchstens " +
                   std::to_string(kMaxSendText) + " erlaubt\n");
      DebugLog().Write("%s %s", LogZeit().c_str(), g.lastError.c_str());
      DebugLog().Flush();
      return -1;
    }
    // A number of 0 or more is used as given, cast to 8 bits: 300 becomes 44. A negative number
    // takes the next counter value.
    std::uint8_t telegramNumber = static_cast<std::uint8_t>(number);
    if (number < 0) telegramNumber = g.telegramCounter++;
    // For example, a counter of 31 gives telegram 31 and then stands at 32, which the mask turns
    // back to 0.
    if (g.telegramCounter > kCounterMask) g.telegramCounter &= kCounterMask;

    Telegram telegram;
    telegram.source = static_cast<std::uint16_t>(srcAddr);
    telegram.dest = static_cast<std::uint16_t>(destAddr);
    telegram.number = telegramNumber;
    telegram.command = static_cast<std::uint8_t>(command);
    telegram.text.assign(text != nullptr ? text : "", length);

    DebugLog().Write("\n%s Zeit : %d, Kommando: <0x%02x> an %d \n", LogZeit().c_str(), SinceLastEvent(),
                     telegram.command, telegram.dest);
    DebugLog().Flush();
    RenewLastEvent();
    ProtocolLog().Write("\nKommando: %d <0x%02x> an Steuerung 0x%04x ", telegram.command, telegram.command,
                        telegram.dest);

    const std::vector<std::uint8_t> frame = BuildFrame(telegram);
    // Two start bytes open the frame and two CRC bytes close it. The CRC is read low byte first.
    const std::size_t dataLength = frame.size() - 4;  // header, text and NUL
    const auto crc = static_cast<std::uint16_t>(frame[frame.size() - 2] | (frame[frame.size() - 1] << 8));

    Pause(kPauseBeforeSend);
    DebugLog().Write("%s Sende Telegramm:\n", LogZeit().c_str());
    for (const std::uint8_t byte : frame) DebugLog().Write("<%02x> ", byte);
    DebugLog().Write("%s Bufferlaenge:%d 'len' : %d, CRC: 0x%04x\n", LogZeit().c_str(),
                     static_cast<int>(frame.size() - 11), static_cast<int>(dataLength), crc);
    DebugLog().Flush();
    ProtocolLog().Write("gesendet:\n '%s'\n", telegram.text.c_str());

    // RTS rises, the line settles, then stale input is dropped. The number is recorded before
    // writing, so a reply carrying an earlier number can be recognised as late.
    RtsEin();
    Pause(kPauseAroundRts);
    DiscardInput();
    g.answerNumbers.Sent(telegram.dest, telegram.number);
    // Start bytes, then header, text and NUL in one write, then the CRC.
    const char* failedPart = nullptr;
    // If any part fails, the later parts are not sent, and RTS falls at once without the closing
    // pause.
    if (SchreibeDaten(frame.data(), 2) != 2) {
      failedPart = "Start";
    } else if (SchreibeDaten(frame.data() + 2, dataLength) != static_cast<int>(dataLength)) {
      failedPart = "DATEN";
    } else if (SchreibeDaten(frame.data() + 2 + dataLength, 2) != 2) {
      failedPart = "CRC";
    }
    if (failedPart != nullptr) {
      RtsAus();
      DebugLog().Write("%s FEHLER: Senden %s\n", LogZeit().c_str(), failedPart);
      DebugLog().Flush();
      return -1;
    }
    // The pause lets the last byte leave the line before RTS falls.
    Pause(kPauseAroundRts);
    RtsAus();
    DebugLog().Write("%s Zeit : %d Telegramm gesendet. \n", LogZeit().c_str(), SinceLastEvent());
    DebugLog().Flush();
    RenewLastEvent();
    return 0;
  } catch (...) {
    SetLastError("unerwartete Exception in Funktion 'SendTele(...)!\n");
    DebugLog().Write("%s %s", LogZeit().c_str(), Globals().lastError.c_str());
    DebugLog().Flush();
    return -1;
  }
}

namespace {

// The end states of a read phase, by their number, as the debug log names them.
constexpr std::array<const char*, 5> kStateLabels = {"NA", "ja", "nein", "Byte", "NA"};
// The end states, which also index kStateLabels: 1 means the overall deadline passed (logged
// "ja"), 2 the phase completed ("nein"), and 3 the gap between bytes ran out ("Byte"). A state of
// 0 means the read goes on.
constexpr int kOverallTimeout = 1;
constexpr int kComplete = 2;
constexpr int kByteTimeout = 3;

// The debug lines at the end of a read phase; count is what the phase took.
void LogPhaseEnd(const FrameReader& reader, FrameReader::Phase phase, std::size_t count, int state) {
  // The start phase logs only its count. The header phase also lists its bytes once complete. The
  // text phase logs only on completion, and the CRC phase logs nothing.
  LogFile& log = DebugLog();
  const char* label = kStateLabels[static_cast<std::size_t>(state)];
  const int taken = static_cast<int>(count);
  switch (phase) {
    case FrameReader::Phase::Start:
      log.Write("%s Startkennung,  Anzahl (0xAA):%d, TimeOut: %s\n", LogZeit().c_str(), taken, label);
      break;
    case FrameReader::Phase::Header:
      log.Write("%s Frame, Anzahl :%d, TimeOut: %s \n", LogZeit().c_str(), taken, label);
      if (state != kComplete) break;
      log.Write("%s Frame: ", LogZeit().c_str());
      for (const std::uint8_t byte : reader.header()) log.Write(" <0x%02x>", byte);
      log.Write("TimeOut: %s\n", label);
      break;
    case FrameReader::Phase::Text:
      if (state != kComplete) break;
      log.Write("\n%s Daten fertig: %d (%d), Timeout:%s\n", LogZeit().c_str(), taken,
                static_cast<int>(kHeaderSize) + taken, label);
      for (const char byte : reader.text()) log.Write("<0x%02x>", static_cast<std::uint8_t>(byte));
      log.Write("<0x%02x>\n", 0);
      break;
    case FrameReader::Phase::Crc: break;
  }
}

// What a phase has taken so far (the start phase counts its 0xAA bytes).
std::size_t Taken(const FrameReader& reader, FrameReader::Phase phase) {
  return phase == FrameReader::Phase::Text ? reader.text().size() : reader.count();
}

// The end of an attempt whose frame came whole: the telegram stands in buffer; 1 when its
// CRC is right.
int FinishAttempt(const FrameReader& reader, FrameReader::Result result, std::uint8_t* buffer) {
  // The buffer must hold kHeaderSize + text + 1 bytes. Header, text and NUL are copied even when
  // the CRC is wrong, which returns 0 after logging both CRC values.
  const Telegram& t = reader.telegram();
  const auto& header = reader.header();
  std::copy(header.begin(), header.end(), buffer);
  std::memcpy(buffer + kHeaderSize, t.text.data(), t.text.size());
  buffer[kHeaderSize + t.text.size()] = 0;
  if (result == FrameReader::Result::BadCrc) {
    DebugLog().Write("%s CRC falsch! gelesen: %04x berechnet: %04x\n", LogZeit().c_str(), reader.receivedCrc(),
                     reader.computedCrc());
    ProtocolLog().Write("CRC falsch! \n");
    return 0;
  }
  DebugLog().Write("\n%s Zeit : %d Telegramm Inhalt: '%s' %d Bytes\n", LogZeit().c_str(), SinceLastEvent(),
                   t.text.c_str(), static_cast<int>(t.text.size() + 1));
  RenewLastEvent();
  ProtocolLog().Write("\nTelegramm Inhalt '%s'\n", t.text.c_str());
  return 1;
}

// True for an answer to ownAddr that answers an earlier request of the line, which the attempt
// passes over; the logs say so.
bool PassOverLate(const Telegram& t, int ownAddr) {
  AnswerNumbers& numbers = Globals().answerNumbers;
  if (t.dest != ownAddr || !numbers.Stale(t.source, t.number)) return false;
  const int current = numbers.Current().value_or(0);
  DebugLog().Write("%s Antwort mit Nummer %d statt %d: veraltet, verworfen\n", LogZeit().c_str(), t.number, current);
  DebugLog().Flush();
  ProtocolLog().Write("Antwort mit Nummer %d statt %d: veraltet, verworfen\n", t.number, current);
  return true;
}

}  // namespace

// Returns 1 for a telegram with a right CRC, and 0 on time-out, overflow, wrong CRC or exception.
// The byte deadline is not checked during the start phase, so only the reply time-out bounds the
// wait for the start bytes.
int ReadTelegramm(std::uint8_t* buffer, int ownAddr) {
  try {
    Pause(kPauseBeforeRead);
    const std::uint32_t overallDeadline = MsClock() + static_cast<std::uint32_t>(Globals().replyTimeoutMs);
    DebugLog().Write("\n%s Zeit : %d, Telegramm lesen:\n", LogZeit().c_str(), SinceLastEvent());
    RenewLastEvent();
    std::uint32_t byteDeadline = MsClock() + kByteDeadline;
    FrameReader reader;
    for (;;) {
      // One pass: note the limits, then read at most one byte. A byte that completes its
      // phase still counts even when a limit was noted in the same pass.
      const std::uint32_t now = MsClock();
      const FrameReader::Phase phase = reader.phase();
      int state = 0;
      // When both limits have passed, the overall one is reported, since it is assigned last.
      if (phase != FrameReader::Phase::Start && Passed(now, byteDeadline)) state = kByteTimeout;
      if (Passed(now, overallDeadline)) state = kOverallTimeout;
      std::uint8_t byte = 0;
      const int n = LeseDaten(&byte, 1);
      if (n == 1) {
        // The new gap deadline counts from the time taken at the start of this pass.
        byteDeadline = now + kByteDeadline;
        // The bytes the phase has taken with this one, should it complete the phase.
        const std::size_t taken = phase == FrameReader::Phase::Text ? reader.text().size() + 1 : reader.count() + 1;
        const FrameReader::Result result = reader.Feed(byte);
        // A frame too large for the reader ends the attempt with 0 and no phase log.
        if (result == FrameReader::Result::Overflow) return 0;
        if (result != FrameReader::Result::NeedMore) {
          const int complete = FinishAttempt(reader, result, buffer);
          // A late answer is passed over: reading goes on with the same reader and the same
          // deadlines.
          if (complete == 1 && PassOverLate(reader.telegram(), ownAddr)) continue;
          return complete;
        }
        if (reader.phase() != phase) {
          LogPhaseEnd(reader, phase, taken, kComplete);
          continue;
        }
      }
      // A result of 0 needs no sleep, because the transport's read has already waited (up to 20 ms
      // per byte on serial, 40 ms on the network).
      if (n < 0) {
        // No transport: do not spin while the deadline runs.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      // A limit noted in this pass ends the attempt only when the byte read did not complete the
      // phase or the frame.
      if (state != 0) {
        LogPhaseEnd(reader, phase, Taken(reader, phase), state);
        return 0;
      }
    }
  } catch (...) {
    SetLastError("unerwartete Exception in Funktion 'ReadTelegramm(...)!\n");
    DebugLog().Write("%s %s", LogZeit().c_str(), Globals().lastError.c_str());
    DebugLog().Flush();
    return 0;
  }
}

// A tries value below 2 becomes 3, so 0 and 1 give 3 attempts and 2 stays 2. Each attempt is a
// whole ReadTelegramm. A good telegram addressed elsewhere counts as a failed attempt. On entry
// *srcOut is only logged; on success it receives the actual source.
int WarteAufTele(int* srcOut, int ownAddr, char* textOut, int tries) {
  try {
    if (tries < 2) tries = 3;
    KommGlobals& g = Globals();
    ProtocolLog().Write("warte auf Telegramm mit %d Versuchen: ", tries);
    DebugLog().Write("%s warte auf Telegramm von %d an %d mit %d Versuchen: ", LogZeit().c_str(),
                     srcOut != nullptr ? *srcOut : 0, ownAddr, tries);
    // The buffer is cleared once, before the first attempt, not between attempts.
    g.replyBuffer.fill(0);
    for (int attempt = 0; attempt < tries; ++attempt) {
      if (ReadTelegramm(g.replyBuffer.data(), ownAddr) != 1 ||
          ((g.replyBuffer[2] << 8) | g.replyBuffer[3]) != ownAddr) {
        ProtocolLog().Write(". ");
        continue;
      }
      if (textOut != nullptr) {
        const auto* text = reinterpret_cast<const char*>(g.replyBuffer.data() + kHeaderSize);
        // textOut must hold kMaxReplyText + 1 bytes, because the length is capped at kMaxReplyText
        // and a NUL follows.
        const std::size_t length = strnlen(text, kMaxReplyText);
        std::memcpy(textOut, text, length);
        textOut[length] = '\0';
      }
      // The source address stands in bytes 0 and 1, high byte first. Byte 5, the returned value,
      // is the command.
      const int source = (g.replyBuffer[0] << 8) | g.replyBuffer[1];
      if (srcOut != nullptr) *srcOut = source;
      DebugLog().Write("%s Telegramm (0x%02x) von  Steuerung %d erhalten\n\n", LogZeit().c_str(), g.replyBuffer[5],
                       source);
      return g.replyBuffer[5];
    }
    ProtocolLog().Write("beendet nach %d Versuchen\n", tries);
    return 0;
  } catch (...) {
    SetLastError("unerwartete Exception in Funktion 'WarteAufTele()!\n");
    DebugLog().Write("%s %s", LogZeit().c_str(), Globals().lastError.c_str());
    DebugLog().Flush();
    return 0;
  }
}

}  // namespace komm
