// What a modem says while it waits for calls, read from its bytes as they
// arrive, in pieces of any size: RING, a caller-ID report, OK, ERROR and
// any other line. Reports come in either of the modems' two forms, whichever
// command turned caller ID on:
//   formatted   lines "DATE = MMDD", "TIME = HHMM", "NMBR = number",
//               "NAME = listing name", "MESG = ...", blanks around "=" or not;
//   unformatted one line of hex digits holding the data packet as it came
//               down the line: a single data message (type 0x04) or a
//               multiple data message (type 0x80) and its checksum.
// A formatted report has no end of its own: it ends at the next line that
// is not one of its fields, at a field that comes a second time (the next
// call's report) or when the caller says the line has been quiet. The
// parser holds no clock, so it is tested and fuzzed alone.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace modem {

// Why a report has no number: the caller withheld it ("P") or the network
// could not deliver it ("O").
enum class NumberAbsence { kNone, kPrivate, kUnavailable };

struct CallerIdReport {
  std::string date{};    // MMDD as sent, "" when none came
  std::string time{};    // HHMM
  std::string number{};  // as sent; "" when absent or not sent
  NumberAbsence absence = NumberAbsence::kNone;
  std::string name{};  // the listing name, "" when none came
  bool operator==(const CallerIdReport&) const = default;
};

enum class ModemSays { kRing, kReport, kOk, kError, kOther };

struct ModemMessage {
  ModemSays what = ModemSays::kOther;
  CallerIdReport report;  // kReport
  std::string line;       // kOther: the line as it came (printable)
  bool operator==(const ModemMessage&) const = default;
};

// The longest line kept (an unformatted packet of 255 data bytes is 516
// hex digits); the rest of a longer line is dropped. Values are cut to
// kMaxCallerIdValue characters, and bytes that are not printable ASCII
// show as "?", so that nothing a modem sends reaches a screen or a file
// unchecked.
inline constexpr size_t kMaxModemLine = 520;
inline constexpr size_t kMaxCallerIdValue = 40;

class CallerIdParser {
 public:
  void Add(std::string_view bytes);
  // The line has been quiet for a moment: an unfinished line counts as
  // ended, and a formatted report gathered so far is complete.
  void Timeout();
  // True while a report or a line waits for more bytes or for Timeout.
  bool Pending() const { return !line_.empty() || gathering_; }
  bool Next(ModemMessage& message);

 private:
  void EndLine();
  bool TakeField(std::string_view line);
  void EndReport();
  void Emit(ModemSays what, std::string line = "");

  std::string line_;
  bool overlong_ = false;
  bool gathering_ = false;  // fields of a formatted report have come
  unsigned fields_ = 0;     // which of them, one bit a field
  CallerIdReport report_;
  std::deque<ModemMessage> messages_;
};

// The packet of an unformatted report, as bytes (the hex line decoded):
// false when it is no caller-ID packet or its checksum is wrong.
bool DecodeCallerIdPacket(std::string_view packet, CallerIdReport& report);

}  // namespace modem
