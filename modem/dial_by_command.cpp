#include "modem/dial_by_command.h"

#include <memory>
#include <vector>

#include "core/state.h"
#include "modem/call_log_file.h"
#include "modem/dial_command.h"
#include "modem/dialer.h"
#include "modem/modem.h"
#include "modem/modem_state.h"
#include "platform/command_words.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/win.h"

namespace modem {

namespace {

// A one-line message in a red frame, centred, as the modem's error is
// shown; then the main loop. The command's name is cut to fit the screen.
[[noreturn]] void CommandMessage(const std::string& what, const std::string& program, const std::string& outcome) {
  std::string name = program;
  size_t room = 76 - what.size() - outcome.size() - 6;
  if (name.size() > room) name = name.substr(0, room);
  window::ShowNotice("  " + what + " " + name + " " + outcome + "  ", 12);
  throw window::ContinueAtMain{};
}

}  // namespace

bool DialsByCommand() {
  return !core::State.NoModem && !platform::SplitCommand(platform::Current().DialCommandText()).empty();
}

void StartDialCommand(const DialPlan& plan) {
  ReleaseDialCommand();
  State.dialledNumber = PhoneNumberFor(plan);
  if (State.dialledNumber.number.empty()) {
    window::ShowNotice("  The Number Has Nothing To Dial.  ", 12);
    throw window::ContinueAtMain{};
  }
  std::vector<std::string> words = DialCommandWords(platform::Current().DialCommandText(), State.dialledNumber);
  State.dialCommand = platform::Current().StartProgram(words);
  if (State.dialCommand == nullptr) CommandMessage("The Dial Command", words[0], "Cannot Be Started.");
}

std::optional<std::string> TakeDialCommandOutput(std::string& line) {
  if (State.dialCommand == nullptr) return std::nullopt;
  int code = 0;
  // Asked first, so that all it wrote before it ended is read below.
  bool ended = State.dialCommand->Ended(code);
  std::string output = State.dialOutput.Take(State.dialCommand->ReadOutput());
  if (ended) output += State.dialOutput.Rest();
  std::optional<std::string> shown;
  for (char c : output)
    if (TakeModemByte(line, static_cast<unsigned char>(c))) shown = line;
  if (!ended || code == 0) return shown;
  ReleaseDialCommand();
  StopCallTimer();
  if (!FinishLogLine(State.CallStartTime)) window::DiskError();
  std::vector<std::string> words = platform::SplitCommand(platform::Current().DialCommandText());
  CommandMessage("The Dial Command", words[0],
                 code < 0 ? "Was Ended By A Signal." : "Ended With Code " + std::to_string(code) + ".");
}

void ReleaseDialCommand() {
  State.dialCommand.reset();
  State.dialOutput = {};
}

void RunHangUpCommand() {
  std::vector<std::string> words =
      DialCommandWords(platform::Current().HangUpCommandText(), State.dialledNumber, false);
  if (words.empty()) return;
  // Its output and its end are of no interest: it is let go at once.
  if (platform::Current().StartProgram(words) == nullptr)
    CommandMessage("The Hang-Up Command", words[0], "Cannot Be Started.");
}

}  // namespace modem
