// The files a test puts in the program's directory: a PHONELIS of numbered
// entries and a CONFDAT.DAT with chosen modem settings, in the DOS byte
// formats.
#pragma once

#include <string>

#include "tests/support/directory_records.h"

namespace faults {

// Entry i: "Entry i", number "555-(1000+i)", notes "note i", 89 characters.
inline std::string EntryRecord(int i) {
  return testing_support::RecordText("Entry " + std::to_string(i), "555-" + std::to_string(1000 + i),
                                     "note " + std::to_string(i));
}

inline std::string DirectoryFile(int entries) {
  std::string file = std::to_string(entries) + "\r\n";
  for (int i = 1; i <= entries; ++i) file += EntryRecord(i) + "\r\n";
  return file;
}

struct ModemSettings {
  int comPort = 2;
  int logCalls = 1;
  int hangupWait = 10;
  int commandDelay = 10;
};

// The default settings file with the modem values given.
inline std::string SettingsFile(const ModemSettings& m = {}) {
  auto number = [](int v) { return " " + std::to_string(v) + " \r\n"; };
  std::string file;
  for (int v : {14, 0, 15, 1, 15, 0, 11, 0}) file += number(v);
  file += number(m.comPort) + number(m.logCalls) + number(1) + number(m.hangupWait);
  file += "none\r\nnone\r\n";
  file += number(m.commandDelay) + number(3) + number(300) + "PHONELIS\r\n";
  return file;
}

// The two lines a new DIALLOG.LOG starts with.
inline std::string LogHeader() {
  return "        NAME                 NUMBER             DATE         TIME      ELAPSED\r\n" + std::string(79, '-') +
         "\r\n";
}

// A call-log line of entry i as the program writes it: columns 1 to 71 when
// the dial goes out, the elapsed time and the line end when the call ends.
inline std::string LogLineStart(int i, const std::string& date, const std::string& time) {
  std::string name = "Entry " + std::to_string(i), number = "555-" + std::to_string(1000 + i);
  name.resize(21, ' ');
  number.resize(17, ' ');
  return name + "   #" + number + "   " + date + "    " + time + "    ";
}

// Where two file contents part, with a little of each, for failure
// messages that must not print a whole file.
inline std::string FirstDifference(const std::string& got, const std::string& want) {
  size_t at = 0;
  while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
  size_t from = at > 40 ? at - 40 : 0;
  return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) + ", first difference at " +
         std::to_string(at) + ":\n got: " + got.substr(from, 80) + "\nwant: " + want.substr(from, 80);
}

// True when text has the pattern's length and bytes, '%' standing for any
// digit (dates and times of a log line).
inline bool FitsPattern(const std::string& text, const std::string& pattern) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (pattern[i] == '%' ? !digit : text[i] != pattern[i]) return false;
  }
  return true;
}

// A finished call-log line of entry i, with an elapsed time below ten seconds.
inline std::string FinishedLogLinePattern(int i) { return LogLineStart(i, "%%-%%-%%%%", "%%:%%:%%") + "00:00:0%\r\n"; }

}  // namespace faults
