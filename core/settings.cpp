// CONFDAT.DAT: eighteen text lines in a fixed order, numbers in BASIC's
// print form (" 14 "), empty texts stored as "none", and the directory
// file's name on the last line, which is written but never read.
#include "core/settings.h"

#include <vector>

#include "core/number_text.h"
#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"

namespace core {

const std::array<std::string, 16> ColorNames = {
    "BLACK     ", "BLUE      ", "GREEN     ", "CYAN      ", "RED       ", "MAGENTA   ", "BROWN     ", "WHITE     ",
    "GRAY      ", "LT-BLUE   ", "LT-GREEN  ", "LT-CYAN   ", "LT-RED    ", "LT-MAGENTA", "YELLOW    ", "LT-WHITE  "};

namespace {

constexpr const char* kFileName = "CONFDAT.DAT";
constexpr int kLinesRead = 17;
// No valid line is longer; a longer one makes the file damaged, and reading
// stops after 17 lines of this length.
constexpr size_t kLineMax = 1024;
constexpr long kShortMin = -32768, kShortMax = 32767;
constexpr long kLongMin = -2147483647L - 1, kLongMax = 2147483647L;

// Splits the first lines of a text file. A line ends at CR LF as on DOS;
// a lone LF or CR ends one too, so a file edited on Linux reads the same.
// Ctrl-Z ends a DOS text file. A last line without its line end counts.
std::vector<std::string_view> TextLines(std::string_view bytes, size_t wanted) {
  std::vector<std::string_view> lines;
  size_t eof = bytes.find('\x1A');
  if (eof != std::string_view::npos) bytes = bytes.substr(0, eof);
  size_t at = 0;
  while (at < bytes.size() && lines.size() < wanted) {
    size_t end = bytes.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = bytes.size();
    lines.push_back(bytes.substr(at, end - at));
    at = end;
    if (at < bytes.size() && bytes[at] == '\r') {
      ++at;
      if (at < bytes.size() && bytes[at] == '\n') ++at;
    } else if (at < bytes.size()) {
      ++at;  // a lone LF
    }
  }
  return lines;
}

std::string_view TrimBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string FromFileText(std::string_view line) { return line == "none" ? std::string() : std::string(line); }
std::string ToFileText(const std::string& text) { return text.empty() ? "none" : text; }

bool IsModemSpeed(long speed) { return speed == 300 || speed == 1200 || speed == 2400 || speed == 9600; }

}  // namespace

std::string PrintForm(long value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

bool ParseNumberLine(std::string_view line, long low, long high, long& value) {
  return RoundInRange(LeadingNumber(TrimBlanks(line)), low, high, value);
}

bool ParseSettings(std::string_view bytes, bool speedSwitch, SettingsRecord& settings) {
  const long start_speed = settings.modemSpeed;
  std::vector<std::string_view> lines = TextLines(bytes, kLinesRead);
  SettingsRecord read;
  bool ok = lines.size() == kLinesRead;
  for (std::string_view line : lines) ok = ok && line.size() <= kLineMax;
  long number = 0;
  int* const short_fields[] = {&read.linesColor,         &read.screenBackColor,    &read.titleTextColor,
                               &read.titleBackColor,     &read.normalTextColor,    &read.normalBackColor,
                               &read.highlightTextColor, &read.highlightBackColor, &read.comPort,
                               &read.logCalls,           &read.dialMethod,         &read.hangupWait};
  for (int i = 0; ok && i < 12; ++i) {
    ok = ParseNumberLine(lines[i], kShortMin, kShortMax, number);
    *short_fields[i] = static_cast<int>(number);
  }
  if (ok) {
    read.dialPrefix = FromFileText(lines[12]);
    read.modemSetup = FromFileText(lines[13]);
  }
  if (ok && (ok = ParseNumberLine(lines[14], kShortMin, kShortMax, number)))
    read.commandDelay = static_cast<int>(number);
  if (ok && (ok = ParseNumberLine(lines[15], kShortMin, kShortMax, number)))
    read.speakerVolume = static_cast<int>(number);
  if (ok && (ok = ParseNumberLine(lines[16], kLongMin, kLongMax, number))) read.modemSpeed = number;
  if (!ok) {
    // Every value back to its default, also those read before the damage;
    // the speed stays as start-up set it, unchecked.
    settings = SettingsRecord{};
    settings.modemSpeed = start_speed;
    return false;
  }
  if (speedSwitch) read.modemSpeed = start_speed;
  if (!IsModemSpeed(read.modemSpeed)) read.modemSpeed = 300;
  settings = read;
  return true;
}

std::string FormatSettings(const SettingsRecord& s) {
  const long numbers_before[] = {s.linesColor,      s.screenBackColor, s.titleTextColor,     s.titleBackColor,
                                 s.normalTextColor, s.normalBackColor, s.highlightTextColor, s.highlightBackColor,
                                 s.comPort,         s.logCalls,        s.dialMethod,         s.hangupWait};
  std::string out;
  for (long n : numbers_before) out += PrintForm(n) + "\r\n";
  out += ToFileText(s.dialPrefix) + "\r\n";
  out += ToFileText(s.modemSetup) + "\r\n";
  out += PrintForm(s.commandDelay) + "\r\n";
  out += PrintForm(s.speakerVolume) + "\r\n";
  out += PrintForm(s.modemSpeed) + "\r\n";
  out += "PHONELIS\r\n";
  return out;
}

bool ReadSettings(bool speedSwitch, SettingsRecord& settings) {
  std::string bytes;
  platform::ReadResult result = platform::Current().ReadFile(kFileName, bytes, kLinesRead * (kLineMax + 2));
  if (result != platform::ReadResult::kOk) bytes.clear();  // gives the defaults
  return ParseSettings(bytes, speedSwitch, settings);
}

void LoadSettings(bool speedSwitch) {
  ReadSettings(speedSwitch, State.Settings);
  State.StartupModemFlag = true;
}

void SaveSettings() {
  // The new file goes beside the old one and replaces it only when
  // complete; the DOS program emptied the old file first.
  if (!platform::Current().SaveFile(kFileName, FormatSettings(State.Settings))) window::SaveError(kFileName);
}

}  // namespace core
