/*
 * Builds one line of text from a call's date, time and caller, and appends such a line to the log
 * in a single write.
 */
#include "modem/incoming_log.h"

#include <memory>
#include <utility>

#include "modem/call_log.h"
#include "platform/platform.h"

namespace modem {

namespace {
constexpr size_t kNumberColumn = 22;
}  // namespace

std::string IncomingLogLine(const std::string& date, const std::string& time, const Caller& caller) {
  std::string line = date + "    " + time + "    " + caller.number;
  std::string name = caller.Name();
  if (!name.empty()) {
    // A 12-character number gets 10 blanks; without the test, the unsigned subtraction would wrap
    // for a longer one.
    if (caller.number.size() < kNumberColumn) line.append(kNumberColumn - caller.number.size(), ' ');
    line += "    " + name;
  }
  return WithControlsBlanked(std::move(line)) + "\r\n";
}

bool AppendIncomingLog(const std::string& line) {
  std::unique_ptr<platform::AppendFile> file = platform::Current().OpenAppend(kIncomingLogName);
  if (!file) return false;
  bool written = file->Write(line);
  // Close stands first so that it runs even after a failed write.
  return file->Close() && written;
}

}  // namespace modem
