// Caller ID while the program runs: the line is listened on through the
// serial line's owner, and hooks in the one event wait read its bytes,
// time the reports and the rings, and keep the "Incoming Call" window, so
// that all of it works beside whatever screen is up, the line editor's
// included.
#include "modem/caller_id.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/state.h"
#include "modem/caller.h"
#include "modem/dial_by_command.h"
#include "modem/incoming_log.h"
#include "modem/modem_state.h"
#include "modem/on_call_command.h"
#include "modem/serial_line.h"
#include "platform/platform.h"
#include "window/date_time.h"
#include "window/dialog.h"
#include "window/events.h"
#include "window/retrace.h"
#include "window/win.h"

namespace modem {

namespace {

using platform::Event;
using platform::EventKind;

// After a conversation the modem may still be resetting from the dropped
// DTR: the command goes out a moment later, and again when no answer came.
constexpr double kResumeDelayMs = 500;
constexpr double kAnswerWaitMs = 2000;
constexpr int kMostSends = 3;
// A formatted report has no end line of its own: it is complete once the
// line has been quiet this long (the modem sends its lines in one burst).
constexpr double kReportQuietMs = 250;

// The window: 44 columns (wider for a longer line), as many rows as it has lines and a blank row
// above and below, centred, in the dial window's colours. A message of the
// program's own takes the same window in the look of the other messages:
// one row, as wide as its text, framed in red.
constexpr int kWindowWidth = 44, kWidestWindow = 76, kWindowRow = 8, kTextCol = 3;
constexpr int kFrameColor = 14, kMessageFrameColor = 12;

const std::string kNoCallerIdMessage = "  The Modem Answered ERROR: It Has No Caller ID.  ";

CallerIdRun& Run() { return State.callerId; }
platform::Platform& P() { return platform::Current(); }
double NowMs() { return P().MonotonicMs(); }

std::string Command() { return P().CallerIdCommandText(); }

bool Wanted() {
  const std::string command = Command();
  return !core::State.NoModem && !DialsByCommand() && !Run().refused &&
         command.find_first_not_of(" \t") != std::string::npos;
}

void Retime(int& timer, double at_ms) {
  if (timer != 0) P().CancelTimer(timer);
  timer = at_ms < 0 ? 0 : P().SetTimer(at_ms);
}

// --- The window --------------------------------------------------------------

struct WindowLine {
  std::string text;
  int color;
};

int CallWindow() {
  if (Run().window == 0) {
    int err = 0;
    window::MemWinOpen(25, 80, 1, 1, 24, 79, Run().window, err);
    if (err != 0) Run().window = 0;
  }
  return Run().window;
}

// Opens the window on top of every other, without touching the dialog
// settings of the screen beneath.
void OpenWindow(const window::DialogLook& look) {
  const int h = CallWindow();
  if (h == 0) return;
  const window::WindowState screens = window::State;
  window::DialogLook at = look;
  at.window = h;
  window::OpenDialogAt(at);
  window::State = screens;
  window::WinToTop(h);
  Run().windowUp = true;
}

void ShowCallWindow(const std::vector<WindowLine>& lines) {
  int width = kWindowWidth;
  for (const WindowLine& line : lines) width = std::max(width, static_cast<int>(line.text.size()) + 2 * kTextCol - 1);
  width = std::min(width, kWidestWindow);
  OpenWindow({.col = (80 - width) / 2 + 1,
              .row = kWindowRow,
              .width = width,
              .height = static_cast<int>(lines.size()) + 2,
              .frame_color = kFrameColor,
              .text_color = 15});
  const int h = Run().window;
  const std::string title = " Incoming Call ";
  window::WinTitle(h, std::string((width - title.size()) / 2 - 1, '\xCD') + title, kFrameColor, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    window::WinColor(h, lines[i].color, 0);
    window::WinLocate(h, static_cast<int>(i) + 2, kTextCol);
    // Names from a foreign directory or the modem may hold control bytes:
    // drawn as their glyphs, they cannot move the cursor.
    window::WinPrintGlyphs(h, lines[i].text.substr(0, width - kTextCol));
  }
  window::WinRefresh();
}

void CloseWindow() {
  if (!Run().windowUp) return;
  Run().windowUp = false;
  window::WinHide(Run().window, 1);
  window::WinRefresh();
}

// A message of the program's own, held as the others are.
void ShowNotice(const std::string& text) {
  if (window::TerminalAway()) {
    Run().heldNotice = text;
    return;
  }
  const int width = static_cast<int>(text.size());
  OpenWindow({.col = (80 - width) / 2 + 1,
              .row = kWindowRow,
              .width = width,
              .height = 1,
              .frame_color = kMessageFrameColor,
              .text_color = 15});
  window::WinPrint(Run().window, text);
  window::WinRefresh();
  window::RetraceDelay(3000);
  CloseWindow();
}

std::vector<WindowLine> CallLines(const Caller& caller, bool logged, const std::string& unstartable) {
  std::vector<WindowLine> lines{{caller.number, 15}};
  if (!caller.modemName.empty()) lines.push_back({caller.modemName, 11});
  const bool numbered = caller.number != kPrivateNumber && caller.number != kNumberUnavailable;
  if (caller.entry != 0) {
    std::string more = caller.moreEntries > 0 ? " and " + std::to_string(caller.moreEntries) + " more" : "";
    lines.push_back({caller.entryName + more, 14});
  } else if (numbered) {
    lines.push_back({"Not In The Directory", 7});
  }
  if (!logged) lines.push_back({"INCALLS.LOG Cannot Be Written.", 12});
  if (!unstartable.empty()) lines.push_back({"The Call Command " + unstartable + " Cannot Be Started.", 12});
  return lines;
}

// --- Calls -------------------------------------------------------------------

void Tell(const IncomingCall& call) {
  const Caller caller = IdentifyCaller(call, core::State.Directory, core::State.EntryCount);
  const bool logged = AppendIncomingLog(IncomingLogLine(window::DateText(), window::TimeText(), caller));
  std::string unstartable = RunOnCallCommand(caller);
  // A command that cannot start is said once; it would fail for every call.
  if (Run().onCallFailureShown) unstartable.clear();
  if (call.over || window::TerminalAway()) return;
  if (!unstartable.empty()) Run().onCallFailureShown = true;
  if (Run().entryHandler != nullptr && caller.entry != 0) Run().entryHandler(caller.entry);
  ShowCallWindow(CallLines(caller, logged, unstartable));
}

// The window goes when the call stops ringing; a lone RING's call is told
// then.
void Ticked() {
  CallerIdRun& run = Run();
  run.grouping.Tick(NowMs() / 1000);
  IncomingCall call;
  while (run.grouping.Next(call)) Tell(call);
  if (run.windowUp && !run.grouping.Ringing(NowMs() / 1000)) CloseWindow();
  double next = run.grouping.NextTick();
  // A moment after the end, so that the clock read then is surely past it.
  Retime(run.ringTimer, next < 0 ? -1 : next * 1000 + 1);
}

void Refuse() {
  Run().refused = true;
  Run().awaitingAnswer = false;
  Retime(Run().answerTimer, -1);
  Retime(Run().sendTimer, -1);
  StopListening();
  ShowNotice(kNoCallerIdMessage);
}

void Take(const ModemMessage& message) {
  CallerIdRun& run = Run();
  const double now_s = NowMs() / 1000;
  switch (message.what) {
    case ModemSays::kOk:
      run.awaitingAnswer = false;
      Retime(run.answerTimer, -1);
      break;
    case ModemSays::kError:
      if (run.awaitingAnswer) Refuse();
      break;
    case ModemSays::kRing: run.grouping.Ring(now_s); break;
    case ModemSays::kReport: run.grouping.Report(message.report, now_s); break;
    case ModemSays::kOther: break;
  }
}

void Parsed() {
  CallerIdRun& run = Run();
  ModemMessage message;
  while (!run.refused && run.parser.Next(message)) Take(message);
  if (run.refused) return;
  Retime(run.quietTimer, run.parser.Pending() ? NowMs() + kReportQuietMs : -1);
  Ticked();
}

// --- The command -------------------------------------------------------------

void Send() {
  CallerIdRun& run = Run();
  if (LineNow() != LineState::kListening) return;
  if (LineSend(Command() + "\r\n") != platform::SerialError::kNone) return;
  ++run.sends;
  run.awaitingAnswer = true;
  Retime(run.answerTimer, NowMs() + kAnswerWaitMs);
}

void SendSoon() {
  CallerIdRun& run = Run();
  run.sends = 0;
  run.awaitingAnswer = false;
  Retime(run.answerTimer, -1);
  Retime(run.sendTimer, NowMs() + kResumeDelayMs);
}

// The line is the listener's again after a conversation, whose bytes were
// the conversation's: what the modem sends from now on is read.
void ListeningAgain() {
  Run().parser = {};
  SendSoon();
}

// --- The hooks ---------------------------------------------------------------

bool TakeBytes() {
  if (LineNow() != LineState::kListening) return false;
  std::string bytes;
  while (LineByteWaiting()) bytes += static_cast<char>(LineRead());
  Run().parser.Add(bytes);
  Parsed();
  return true;
}

bool TakeTimer(int id) {
  CallerIdRun& run = Run();
  if (id == 0) return false;
  if (id == run.sendTimer) {
    run.sendTimer = 0;
    Send();
  } else if (id == run.answerTimer) {
    run.answerTimer = 0;
    if (run.awaitingAnswer && run.sends < kMostSends) Send();
  } else if (id == run.quietTimer) {
    run.quietTimer = 0;
    run.parser.Timeout();
    Parsed();
  } else if (id == run.ringTimer) {
    run.ringTimer = 0;
    Ticked();
  } else {
    return false;
  }
  return true;
}

// Any key closes the window and goes no further.
bool TakeKey() {
  if (!Run().windowUp || window::TerminalAway()) return false;
  CloseWindow();
  return true;
}

// A message that came while another program had the terminal shows once
// the terminal is back.
bool TakeSecond() {
  if (Run().heldNotice.empty() || window::TerminalAway()) return false;
  std::string text = std::move(Run().heldNotice);
  Run().heldNotice.clear();
  ShowNotice(text);
  return false;
}

bool Serve(const Event& event) {
  switch (event.kind) {
    case EventKind::kSerial: return TakeBytes();
    case EventKind::kTimer: return TakeTimer(event.id);
    case EventKind::kKey: return TakeKey();
    case EventKind::kSecond: return TakeSecond();
    default: return false;
  }
}

void Hook() {
  if (Run().hooked) return;
  Run().hooked = true;
  window::AddEventHook({EventKind::kSerial, EventKind::kTimer, EventKind::kKey, EventKind::kSecond}, Serve);
  OnListeningAgain(ListeningAgain);
}

}  // namespace

void ListenForCalls() {
  if (!Wanted()) return;
  if (Listen() != platform::SerialError::kNone) return;
  Hook();
  Run().parser = {};
  SendSoon();
}

void SetCallEntryHandler(void (*handler)(int entry)) { Run().entryHandler = handler; }

bool CallWindowShown() { return Run().windowUp; }

}  // namespace modem
