// The state of caller ID for the run (modem::State.callerId).
#pragma once

#include <string>
#include <vector>

#include "modem/call_grouping.h"
#include "modem/caller.h"
#include "modem/caller_id_parser.h"

namespace modem {

struct CallerIdRun {
  bool hooked = false;   // the event hooks are in
  bool refused = false;  // the modem answered the command with ERROR: off for the run
  CallerIdParser parser;
  CallGrouping grouping;
  // The command goes out a moment after a conversation (sendTimer) and
  // again when no answer comes (answerTimer), a few times at most.
  int sendTimer = 0, answerTimer = 0;
  int sends = 0;
  bool awaitingAnswer = false;
  int quietTimer = 0;  // the line falls quiet: a formatted report is complete
  int ringTimer = 0;   // the current call stops ringing
  int window = 0;      // the "Incoming Call" window, 0 until first needed
  bool windowUp = false;
  bool onCallFailureShown = false;
  // A message that came while another program had the terminal.
  std::string heldNotice;
  void (*entryHandler)(int entry) = nullptr;
};

}  // namespace modem
