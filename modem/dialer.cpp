// The dialer in its two phases. Phase 1 shows what will be dialled and
// waits for Enter while the user picks up the handset; phase 2 dials,
// shows the clock, the elapsed time and the modem's answers, and hangs the
// modem up after the hang-up wait or on a key. The call then goes on on
// the handset with its elapsed time in row 25 until F10 (EndCall).
#include "modem/dialer.h"

#include <algorithm>

#include "core/directory.h"
#include "core/key_wait.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/viewers.h"
#include "modem/call_log.h"
#include "modem/call_log_file.h"
#include "modem/dial_by_command.h"
#include "modem/dial_plan.h"
#include "modem/elapsedt.h"
#include "modem/modem.h"
#include "modem/modem_control.h"
#include "modem/modem_state.h"
#include "modem/serial_line.h"
#include "platform/platform.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/events.h"
#include "window/keys.h"
#include "window/win.h"

namespace modem {

namespace {

constexpr int kModemLineMax = 26;
const char kHelpTopic[] = "\xB3Using the";

void MoveDialWindow(const std::string& key) {
  window::MoveWindowByArrow(window::ScanCode(key), {.min_col = 2, .max_col = 40, .min_row = 2, .max_row = 8});
}

// The column that roughly centres "Ready to Dial: " and the name.
int NameColumn(const std::string& name) {
  size_t last = name.find_last_not_of(' ');
  int length = last == std::string::npos ? 0 : static_cast<int>(last) + 1;
  return (27 - length) / 2;
}

void Banner() {
  window::WinCls(1);
  window::WinLocate(1, 2, 1);
  window::WinColor(1, 15, 1);
  window::WinPrint(1, "                 DIALER                ");
  window::WinColor(1, 14, 0);
}

// The title line of both phases: the label, then the name in white.
void Heading(int row, int keypadColumn, const DialPlan& plan, const std::string& name, const std::string& label) {
  int col = plan.keypad ? keypadColumn : NameColumn(name);
  window::PutText(row, col, 14, label);
  window::WinColor(1, 15, 0);
  window::WinPrintGlyphs(1, plan.keypad ? "Manual Dial" : name);
}

void ShowReadyWindow(const DialPlan& plan, const std::string& name) {
  window::OpenDialogAt(
      {.window = 1, .col = 40, .row = 2, .width = 39, .height = 16, .frame_color = 14, .text_color = 14});
  window::ScreenUpdate();
  Banner();
  Heading(4, 8, plan, name, "Ready to Dial: ");
  window::PutText(7, 3, 14, "At: ");
  // The number comes from the entry: its bytes show as glyphs.
  window::WinColor(1, 15, 0);
  window::WinLocate(1, 7, 7);
  window::WinPrintGlyphs(1, plan.atLine);
  window::WinLocate(1, 8, 7);
  window::WinPrintGlyphs(1, plan.nextLine);
  struct Item {
    int fg, row, col;
    const char* text;
  };
  static constexpr Item kInstructions[] = {
      {11, 10, 4, "Pick up the telephone handset and"},
      {11, 11, 4, "press the"},
      {15, 11, 14, "Enter"},
      {11, 11, 20, "key to dial."},
      {11, 13, 5, "Press the"},
      {15, 13, 15, "Escape"},
      {11, 13, 22, "key to cancel."},
      {12, 15, 4, "(Remember to hang up the handset"},
      {12, 16, 5, "after you complete this call.)"},
  };
  for (const Item& item : kInstructions) window::PutText(item.row, item.col, item.fg, item.text);
  window::ScreenUpdate();
}

// Phase 1: returns on Enter; Escape goes back to the main screen.
void WaitForEnter() {
  for (;;) {
    const std::string key = core::NextKey(kHelpTopic);
    if (window::State.HelpRequested) continue;
    if (key == "\r") return;
    if (key == "\x1B") window::ReturnToMain();
    if (window::IsExtended(key)) MoveDialWindow(key);
  }
}

void ShowDialWindow(const DialPlan& plan, const std::string& name) {
  Banner();
  Heading(6, 9, plan, name, "Now Dialing: ");
  window::WinColor(1, 11, 0);
  window::PutText(8, 15, 11, "At: ");
  window::PutText(10, 10, 11, "Elapsed:");
  window::PutText(12, 7, 11, "Press any key to exit dial.");
  window::PutText(14, 2, 11, "Modem Says:");
  window::WinColor(1, 15, 0);
}

// A dial left by a jump (a disk error on F10, a message of the help
// viewer, the program ending) must not leave the modem dialling: the line
// is dropped and the conversation ended. A dial command is let go (it goes
// on until it ends or the program does).
class DialPort {
 public:
  DialPort() = default;
  DialPort(const DialPort&) = delete;
  DialPort& operator=(const DialPort&) = delete;
  ~DialPort() { Release(); }
  static void Release() {
    ReleaseDialCommand();
    if (LineNow() != LineState::kTalking) return;
    LineDropDTR();
    EndTalk();
  }
};

// Takes the line and sends the dial command; a failure goes to
// ModemNotResponding. Returns the dial start second.
double SendDial(const DialPlan& plan) {
  Check(BeginTalk());
  LineClearInput();
  Check(LineSend(plan.command + "\r\n"));
  CheckedWait(10);
  return platform::Current().SecondsOfDay();
}

void StartLog(const DialPlan& plan, const std::string& name) {
  if (core::State.Settings.logCalls != 1) return;
  std::string start = CallLogLineStart(plan.keypad, name, plan.logNumber, window::DateText(), window::TimeText());
  if (StartLogLine(start)) return;
  DialPort::Release();
  window::DiskError();
}

void ShowTimes() {
  std::string now = window::TimeText();
  window::PutText(8, 15, 11, "At: ");
  window::PutText(8, 19, 15, now);
  window::PutText(10, 10, 11, "Elapsed:");
  window::PutText(10, 18, 15, " " + ELAPSEDT(State.CallStartTime, now));
}

void ShowModemLine(const std::string& line) {
  window::PutText(14, 14, 15, std::string(28, ' '));
  window::PutText(14, 14, 15, line);
}

// byCommand: the dial command dials (decided once, at the dial).
void ShowModemByte(bool byCommand) {
  if (byCommand) {
    // The dial command's output stands where the modem's answers do.
    if (auto shown = TakeDialCommandOutput(State.modemLine)) ShowModemLine(*shown);
    return;
  }
  if (!LineByteWaiting()) return;
  if (!TakeModemByte(State.modemLine, LineRead())) return;
  ShowModemLine(State.modemLine);
}

// Seconds since the dial, counting across midnight.
double SinceDial(double dialStart) {
  double since = platform::Current().SecondsOfDay() - dialStart;
  return since < 0 ? since + 86400 : since;
}

bool HangUpDue(double dialStart) { return SinceDial(dialStart) >= core::State.Settings.hangupWait; }

// When the hang-up wait ends, on the platform's clock of deadlines: the
// wait below wakes then, and HangUpDue decides.
double HangUpAt(double dialStart) {
  double left_s = core::State.Settings.hangupWait - SinceDial(dialStart);
  return platform::Current().MonotonicMs() + std::max(0.0, left_s) * 1000;
}

[[noreturn]] void HangUp() {
  HangUpModem();
  window::ReturnToMain();
}

// One pass for each event: the clock's second (the times shown), a byte
// from the modem or the dial command's output or end, the hang-up wait's
// end, or a key.
[[noreturn]] void DialLoop(double dialStart, bool byCommand) {
  using platform::EventKind;
  const platform::EventKinds wanted =
      byCommand ? platform::EventKinds{EventKind::kKey, EventKind::kSecond, EventKind::kProgramOutput,
                                       EventKind::kProgramExit}
                : platform::EventKinds{EventKind::kKey, EventKind::kSecond, EventKind::kSerial};
  for (;;) {
    ShowTimes();
    ShowModemByte(byCommand);
    window::ScreenUpdate();
    platform::Event event = window::NextEvent(wanted, HangUpAt(dialStart));
    const bool keyed = event.kind == EventKind::kKey;
    if (keyed) window::TakeKey(event.key);
    if (HangUpDue(dialStart)) HangUp();
    if (!keyed) continue;
    const std::string& key = event.key;
    if (!window::IsExtended(key)) HangUp();
    // F10 was served with the key: the call is logged as ended while the
    // modem goes on dialling, as in the DOS program.
    if (window::State.HelpRequested) core::HelpViewer(kHelpTopic);
    MoveDialWindow(key);
  }
}

// byCommand: the dial command dials, started first so that a command that
// cannot start leaves the call in progress and the log as they are.
[[noreturn]] void Dial(const DialPlan& plan, const std::string& name, bool byCommand) {
  ShowDialWindow(plan, name);
  DialPort port;
  if (byCommand) StartDialCommand(plan);
  // The previous call's elapsed time runs until this dial. Its line is
  // finished even when logging was switched off meanwhile: the DOS program
  // left it open then, to get the next call's elapsed time at F10.
  if (!FinishLogLine(State.CallStartTime)) window::DiskError();
  State.CallStartTime = window::TimeText();
  window::PutText(8, 19, 15, State.CallStartTime);
  window::PutText(10, 19, 15, "00:00:00");
  window::ScreenUpdate();
  double dialStart = byCommand ? platform::Current().SecondsOfDay() : SendDial(plan);
  StartLog(plan, name);
  State.CallInProgress = true;
  // Row 25 shows the call's elapsed time from its start.
  if (window::ClockIsOn()) CallTimer();
  State.modemLine.clear();
  DialLoop(dialStart, byCommand);
}

}  // namespace

bool TakeModemByte(std::string& line, int byte) {
  if (byte == '\r' || byte == '\n') {
    line.clear();
    return false;
  }
  // The window library acts on these codes (bell, backspace, tab, the
  // form feed that clears the window) instead of showing them; a modem
  // sending them must not break the dial window, so they show as a dot.
  unsigned char c = static_cast<unsigned char>(byte);
  if (c == 7 || c == 8 || c == 9 || c == 11 || c == 12) c = 0xFA;
  if (line.size() < kModemLineMax) line += static_cast<char>(c);
  return true;
}

void Dialer(DialMode mode, const std::string& name, const std::string& number) {
  const core::SettingsRecord& settings = core::State.Settings;
  // Without a modem the command dials; decided once, for the window too.
  const bool byCommand = DialsByCommand();
  DialPlan plan = PlanDial(mode, number, settings.dialPrefix, settings.dialMethod, byCommand);
  State.modemLine.clear();
  ShowReadyWindow(plan, name);
  WaitForEnter();
  Dial(plan, name, byCommand);
}

}  // namespace modem
