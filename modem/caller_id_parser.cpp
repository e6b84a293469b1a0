#include "modem/caller_id_parser.h"

#include <cstdint>

#include "core/ascii.h"

namespace modem {

namespace {

// The fields of a formatted report, one bit each.
constexpr unsigned kDate = 1, kTime = 2, kNumber = 4, kName = 8, kMessage = 16;

// Parameters of a multiple data message.
enum Parameter : uint8_t { kDateTime = 0x01, kCallerNumber = 0x02, kNumberAbsent = 0x04, kCallerName = 0x07 };
constexpr uint8_t kSingleDataMessage = 0x04, kMultipleDataMessage = 0x80;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

using core::SameAsciiWord;

// Printable ASCII as it came; a tab is a blank, anything else "?".
std::string Printable(std::string_view text, size_t limit) {
  std::string out;
  for (char c : text.substr(0, limit)) {
    unsigned char u = static_cast<unsigned char>(c);
    out += c == '\t' ? ' ' : (u >= 32 && u < 127 ? c : '?');
  }
  return out;
}

// "RING", also with the extras some modems add ("RING 1", "RING A" for a
// distinctive ring), but not "RINGING", a progress report of a dial; "2"
// is RING among the numeric result codes.
bool IsRing(std::string_view line) {
  if (line == "2") return true;
  if (line.size() < 4 || !SameAsciiWord(line.substr(0, 4), "RING")) return false;
  return line.size() == 4 || !core::IsAsciiLetter(line[4]);
}

// The bytes of a line of hex digits; false when the line is not one.
bool HexBytes(std::string_view line, std::string& bytes) {
  if (line.size() < 6 || line.size() % 2 != 0) return false;
  bytes.clear();
  for (size_t i = 0; i < line.size(); i += 2) {
    int high = core::HexDigitValue(line[i]), low = core::HexDigitValue(line[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

// A number field: "P" and "O" say why no number came.
void SetNumber(CallerIdReport& report, std::string_view value) {
  report.number.clear();
  report.absence = NumberAbsence::kNone;
  if (value == "P" || value == "p") {
    report.absence = NumberAbsence::kPrivate;
  } else if (value == "O" || value == "o") {
    report.absence = NumberAbsence::kUnavailable;
  } else {
    report.number = Printable(value, kMaxCallerIdValue);
  }
}

void SetName(CallerIdReport& report, std::string_view value) {
  bool absent = value == "P" || value == "p" || value == "O" || value == "o";
  report.name = absent ? "" : Printable(value, kMaxCallerIdValue);
}

void SetDateTime(CallerIdReport& report, std::string_view digits) {
  report.date = Printable(digits.substr(0, 4), 4);
  report.time = Printable(digits.substr(4, 4), 4);
}

uint8_t Byte(std::string_view bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

bool DecodeParameters(std::string_view data, CallerIdReport& report) {
  while (!data.empty()) {
    if (data.size() < 2 || data.size() - 2 < Byte(data, 1)) return false;
    uint8_t type = Byte(data, 0);
    std::string_view value = data.substr(2, Byte(data, 1));
    data.remove_prefix(2 + value.size());
    if (type == kDateTime && value.size() >= 8) SetDateTime(report, value);
    if (type == kCallerNumber) SetNumber(report, value);
    if (type == kNumberAbsent && report.number.empty() && (value == "P" || value == "O")) SetNumber(report, value);
    if (type == kCallerName) SetName(report, value);
  }
  return true;
}

}  // namespace

bool DecodeCallerIdPacket(std::string_view packet, CallerIdReport& report) {
  report = {};
  if (packet.size() < 3 || packet.size() != Byte(packet, 1) + 3u) return false;
  unsigned sum = 0;
  for (char c : packet) sum += static_cast<uint8_t>(c);
  if (sum % 256 != 0) return false;
  std::string_view data = packet.substr(2, Byte(packet, 1));
  if (Byte(packet, 0) == kSingleDataMessage) {
    if (data.size() < 8) return false;
    SetDateTime(report, data);
    SetNumber(report, data.substr(8));
    return true;
  }
  return Byte(packet, 0) == kMultipleDataMessage && DecodeParameters(data, report);
}

void CallerIdParser::Add(std::string_view bytes) {
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      EndLine();
    } else if (line_.size() < kMaxModemLine) {
      line_ += c;
    } else {
      overlong_ = true;
    }
  }
}

void CallerIdParser::Timeout() {
  EndLine();
  EndReport();
}

bool CallerIdParser::Next(ModemMessage& message) {
  if (messages_.empty()) return false;
  message = std::move(messages_.front());
  messages_.pop_front();
  return true;
}

void CallerIdParser::EndLine() {
  std::string whole = std::move(line_);
  line_.clear();
  // What is left of a cut line is no field and no packet.
  bool cut = overlong_;
  overlong_ = false;
  std::string_view line = Trimmed(whole);
  if (line.empty() || (!cut && TakeField(line))) return;
  EndReport();
  std::string packet;
  CallerIdReport report;
  if (IsRing(line)) {
    Emit(ModemSays::kRing);
  } else if (line == "0" || SameAsciiWord(line, "OK")) {
    Emit(ModemSays::kOk);
  } else if (line == "4" || SameAsciiWord(line, "ERROR")) {
    Emit(ModemSays::kError);
  } else if (!cut && HexBytes(line, packet)) {
    // A packet that fails its checksum is dropped, as the modem itself
    // drops one in its formatted mode.
    if (DecodeCallerIdPacket(packet, report)) messages_.push_back({ModemSays::kReport, report, ""});
  } else {
    Emit(ModemSays::kOther, Printable(line, line.size()));
  }
}

// "LABEL = value", the label one of the report's five.
bool CallerIdParser::TakeField(std::string_view line) {
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  std::string_view label = Trimmed(line.substr(0, equals));
  std::string_view value = Trimmed(line.substr(equals + 1));
  unsigned field = SameAsciiWord(label, "DATE")   ? kDate
                   : SameAsciiWord(label, "TIME") ? kTime
                   : SameAsciiWord(label, "NMBR") ? kNumber
                   : SameAsciiWord(label, "NAME") ? kName
                   : SameAsciiWord(label, "MESG") ? kMessage
                                                  : 0;
  if (field == 0) return false;
  // A field that came already begins the next call's report.
  if (fields_ & field) EndReport();
  fields_ |= field;
  gathering_ = true;
  if (field == kDate) report_.date = Printable(value, kMaxCallerIdValue);
  if (field == kTime) report_.time = Printable(value, kMaxCallerIdValue);
  if (field == kNumber) SetNumber(report_, value);
  if (field == kName) SetName(report_, value);
  return true;
}

// A report of nothing but a message (a waiting voice mail, say) is no
// call.
void CallerIdParser::EndReport() {
  if (gathering_ && (fields_ & ~kMessage) != 0) messages_.push_back({ModemSays::kReport, report_, ""});
  gathering_ = false;
  fields_ = 0;
  report_ = {};
}

void CallerIdParser::Emit(ModemSays what, std::string line) { messages_.push_back({what, {}, std::move(line)}); }

}  // namespace modem
