/*
 * Keeps one log line open across a call, with the open file and the pending flag in the shared
 * State. StartLogLine sets the flag only once its write has worked; FinishLogLine clears it and
 * closes the file.
 */
#include "modem/call_log_file.h"

#include <memory>

#include "modem/call_log.h"
#include "modem/elapsedt.h"
#include "modem/modem_state.h"
#include "platform/platform.h"
#include "window/date_time.h"

namespace modem {

namespace {

bool CloseLog() {
  if (!State.logFile) return true;
  bool ok = State.logFile->Close();
  State.logFile.reset();
  return ok;
}

// The header for a new log, or the line end that a line left pending by
// an earlier run lacks.
bool LeadFor(std::string& lead) {
  platform::Platform& p = platform::Current();
  bool exists = p.FileExists(kCallLogName);
  std::string contents;
  // An unreadable log stops the start here, before anything is appended.
  if (exists && p.ReadFile(kCallLogName, contents) != platform::ReadResult::kOk) return false;
  lead = CallLogLead(exists, contents);
  return true;
}

}  // namespace

bool LogLinePending() { return State.logLinePending; }

bool StartLogLine(const std::string& lineStart) {
  // Cleared first, so a failure below leaves no line pending.
  State.logLinePending = false;
  bool ok = CloseLog();
  std::string lead;
  ok = ok && LeadFor(lead);
  if (ok) State.logFile = platform::Current().OpenAppend(kCallLogName);
  ok = ok && State.logFile && State.logFile->Write(lead + lineStart);
  if (!ok) {
    CloseLog();
    return false;
  }
  State.logLinePending = true;
  return true;
}

bool FinishLogLine(const std::string& startTime) {
  if (!State.logLinePending) return true;
  // Cleared before the write, so a second call does nothing even if this one fails.
  State.logLinePending = false;
  bool ok = State.logFile && State.logFile->Write(CallLogLineEnd(ELAPSEDT(startTime, window::TimeText())));
  // CloseLog stands first so that a failed write cannot skip it.
  return CloseLog() && ok;
}

}  // namespace modem
