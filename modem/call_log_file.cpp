#include "modem/call_log_file.h"

#include <memory>

#include "modem/call_log.h"
#include "modem/elapsedt.h"
#include "platform/platform.h"
#include "window/helpers.h"

namespace modem {

namespace {

std::unique_ptr<platform::AppendFile> log_file;
bool pending = false;

bool CloseLog() {
  if (!log_file) return true;
  bool ok = log_file->Close();
  log_file.reset();
  return ok;
}

// The header for a new log, or the line end that a line left pending by
// an earlier run lacks.
bool LeadFor(std::string& lead) {
  platform::Platform& p = platform::Current();
  bool exists = p.FileExists(kCallLogName);
  std::string contents;
  if (exists && p.ReadFile(kCallLogName, contents) != platform::ReadResult::kOk) return false;
  lead = CallLogLead(exists, contents);
  return true;
}

}  // namespace

bool LogLinePending() { return pending; }

bool StartLogLine(const std::string& lineStart) {
  pending = false;
  bool ok = CloseLog();
  std::string lead;
  ok = ok && LeadFor(lead);
  if (ok) log_file = platform::Current().OpenAppend(kCallLogName);
  ok = ok && log_file && log_file->Write(lead + lineStart);
  if (!ok) {
    CloseLog();
    return false;
  }
  pending = true;
  return true;
}

bool FinishLogLine(const std::string& startTime) {
  if (!pending) return true;
  pending = false;
  bool ok = log_file && log_file->Write(CallLogLineEnd(ELAPSEDT(startTime, window::TimeText())));
  return CloseLog() && ok;
}

void ResetCallLogForTest() {
  log_file.reset();
  pending = false;
}

}  // namespace modem
