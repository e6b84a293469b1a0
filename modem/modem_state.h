// The modem's state for the whole run: the call in progress, its log line,
// the dial window's modem line and the serial line's state. A fresh state is `State = {}`.
#pragma once

#include <memory>
#include <string>

#include "modem/caller_id_state.h"
#include "modem/dial_command.h"
#include "modem/serial_line.h"
#include "platform/output_to_cp437.h"
#include "platform/platform.h"

namespace modem {

// The two values the DOS program shared by name keep their names
// (CallInProgress, CallStartTime); the rest are this program's own.
struct ModemState {
  // Set by each dial, cleared by EndCall: the timer shows the elapsed time.
  bool CallInProgress = false;
  // The time of day (hh:mm:ss) the call in progress began, just before
  // the port was opened for its dial.
  std::string CallStartTime = "00:00:00";
  // The modem's last line as the dial window shows it.
  std::string modemLine;
  // DIALLOG.LOG, open from a logged dial until its line is finished.
  std::unique_ptr<platform::AppendFile> logFile;
  bool logLinePending = false;
  // The serial line's owner: its state, and whether a listener holds it
  // between conversations.
  LineState line = LineState::kClosed;
  bool lineListener = false;
  ListeningAgainHandler listeningAgain = nullptr;
  // Without a modem: the dial command while the dial window is up, and the
  // number it was given (the hang-up command's "{}" and "{tel}").
  std::unique_ptr<platform::StartedProgram> dialCommand;
  // Its output in UTF-8 shown in code page 437.
  platform::OutputToCp437 dialOutput;
  PhoneNumber dialledNumber;
  // Caller ID: listening, the calls, the "Incoming Call" window.
  CallerIdRun callerId;
};

extern ModemState State;

}  // namespace modem
