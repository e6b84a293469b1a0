// The main loop and the two things it does itself: the DOS shell and
// leaving the program.
#include "app/main_loop.h"

#include <string>
#include <utility>

#include "accessories/accessories.h"
#include "app/app_state.h"
#include "app/dial_at_start.h"
#include "app/features.h"
#include "app/live_sync.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "core/directory.h"
#include "core/state.h"
#include "core/viewers.h"
#include "modem/modem.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/events.h"
#include "window/keys.h"
#include "window/win.h"

namespace app {

namespace {

bool NumberBlank(const core::Entry& entry) { return entry.number.find_first_not_of(' ') == std::string::npos; }

// Where Up, PgUp and End land. With no entries at all the DOS program set
// entry 0 there and then failed on the page of slots -13 to 0; entry 1
// stays current instead.
int LastEntry() { return core::State.EntryCount > 0 ? core::State.EntryCount : 1; }

void MoveHighlight(int scan) {
  int& current = core::State.CurrentEntry;
  const int count = core::State.EntryCount;
  switch (scan) {
    case platform::kDown: current = current + 1 > count ? 1 : current + 1; break;
    case platform::kUp: current = current - 1 < 1 ? LastEntry() : current - 1; break;
    // Paging wraps to the first (or last) entry, not to the last page.
    case platform::kPgDn: current = current + kPageRows > count ? 1 : current + kPageRows; break;
    case platform::kPgUp: current = current - kPageRows < 1 ? LastEntry() : current - kPageRows; break;
    case platform::kHome: current = 1; break;
    case platform::kEnd: current = LastEntry(); break;
    default: return;
  }
  ShowPage();
}

void ExtendedKey(int scan) {
  if (scan == platform::kIns)
    InsertEntry();
  else if (scan == platform::kDel)
    DeleteEntry();
  else
    MoveHighlight(scan);
}

void Letter(char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  switch (key) {
    case 'M':
      if (!core::State.NoModem) modem::ManualDialKeypad();
      break;
    case 'C': accessories::Calculator(); break;
    case 'A': accessories::AreaCodeLookup(); break;
    case 'T': accessories::TimeZoneLookup(); break;
    case 'Q': accessories::QuickMemo(); break;
    case 'G': accessories::Hangman(); break;
    case 'X': SetupMenu(); break;
    case 'V': core::LogViewer(); break;
    case 'E': EditEntry(); break;
    case 'N': EditNotes(); break;
    case 'S': SortEntries(); break;
    case 'Z': accessories::Calendar(); break;
    case 'F': FindEntry(); break;
    case 'P': PrintDirectory(); break;
    case 'H': modem::ModemSetUp(modem::AfterSetUp::kMainLoop, true); break;
    case 'D': DosShell(); break;
    default: break;
  }
}

// The main screen's key wait: while it lasts, a call's entry becomes the
// current one, so that Enter after the call's window calls back.
std::string MainScreenKey() {
  struct AtMain {
    AtMain() { State.AtMainScreen = true; }
    ~AtMain() { State.AtMainScreen = false; }
  } at_main;
  return NextMainScreenKey("\xB3Moving");
}

void Pass() {
  if (core::State.StartupModemFlag) {
    core::State.StartupModemFlag = false;
    modem::ModemSetUp(modem::AfterSetUp::kFirstPass, false);
  }
  if (State.ModemMessageFlag) {
    State.ModemMessageFlag = false;
    window::WinHide(1, 1);
    window::ScreenUpdate();
  }
  if (!State.DialAtStart.empty()) {
    const std::string given = std::move(State.DialAtStart);
    State.DialAtStart.clear();
    DialGivenNumber(given);
  }
  const std::string key = MainScreenKey();
  if (window::State.HelpRequested) return;
  if (key == "\x1B") LeaveProgram();
  if (key == "\r") {
    const core::Entry& entry = core::State.Directory[core::State.CurrentEntry];
    if (!NumberBlank(entry) && !core::State.NoModem) modem::Dialer(modem::DialMode::kEntry, entry.name, entry.number);
    return;
  }
  if (window::IsExtended(key)) {
    ExtendedKey(window::ScanCode(key));
    return;
  }
  if (key.size() == 1) Letter(key[0]);
}

}  // namespace

void MainLoop() {
  bool open_setup_menu = false;
  for (;;) {
    // A feature that fails deep inside lands here with no unwinding code
    // of its own, and a repeated failure does not deepen the stack.
    try {
      if (open_setup_menu) {
        open_setup_menu = false;
        SetupMenu();
      }
      for (;;) Pass();
    } catch (const window::ContinueAtMain&) {
    } catch (const window::ContinueAtSetupMenu&) {
      // A modem that did not answer the start-up set-up cannot dial the
      // number given on the command line either.
      State.DialAtStart.clear();
      open_setup_menu = true;
    }
  }
}

void ShowCallEntry(int entry) {
  if (!State.AtMainScreen || entry < 1 || entry > core::State.EntryCount) return;
  core::State.CurrentEntry = entry;
  ShowPage();
}

void DosShell() {
  platform::Platform& p = platform::Current();
  p.PlainScreen("            Type EXIT And Press Enter To Return To Ringlore!\r\n");
  // The shell is a process of its own, so the program's current directory
  // is the same afterwards without being remembered. When no shell can be
  // started, the main screen comes back with a message saying so.
  bool started = window::WhileAway([&p] { return p.RunShell(); }).started;
  window::ScreenUpdate();
  if (!started) window::ShowMessage("  The Shell Could Not Be Started!");
}

void LeaveProgram() {
  window::ClockOn(false);
  modem::FinishCallAtExit();  // finishes a pending call-log line
  window::WinHide(1, 1);
  window::WinShutdown();
  platform::Current().PlainScreen("");
  throw window::ExitProgram{0};
}

}  // namespace app
