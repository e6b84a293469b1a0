// The main loop and the two things it does itself: the DOS shell and
// leaving the program.
#include "app/main_loop.h"

#include "app/directory.h"
#include "app/features.h"
#include "app/main_screen.h"
#include "app/startup.h"
#include "app/startup_flags.h"
#include "modem/call_timer.h"
#include "modem/modem_control.h"
#include "modem/settings.h"
#include "platform/platform.h"
#include "window/control.h"
#include "window/dialog.h"
#include "window/helpers.h"
#include "window/win.h"

namespace app {

int ModemMessageFlag = 0;

namespace {

bool NumberBlank(const DirectoryEntry& entry) {
  std::string number = entry.substr(kNumberFirst - 1, kNumberLength);
  return number.find_first_not_of(' ') == std::string::npos;
}

// Where Up, PgUp and End land. With no entries at all the DOS program set
// entry 0 there and then failed on the page of slots -13 to 0; entry 1
// stays current instead.
int LastEntry() { return EntryCount > 0 ? EntryCount : 1; }

void MoveHighlight(int scan) {
  switch (scan) {
    case platform::kDown: CurrentEntry = CurrentEntry + 1 > EntryCount ? 1 : CurrentEntry + 1; break;
    case platform::kUp: CurrentEntry = CurrentEntry - 1 < 1 ? LastEntry() : CurrentEntry - 1; break;
    // Paging wraps to the first (or last) entry, not to the last page.
    case platform::kPgDn: CurrentEntry = CurrentEntry + kPageRows > EntryCount ? 1 : CurrentEntry + kPageRows; break;
    case platform::kPgUp: CurrentEntry = CurrentEntry - kPageRows < 1 ? LastEntry() : CurrentEntry - kPageRows; break;
    case platform::kHome: CurrentEntry = 1; break;
    case platform::kEnd: CurrentEntry = LastEntry(); break;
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
      if (NoModem == 0) modem::ManualDialKeypad();
      break;
    case 'C': accessories::Calculator(); break;
    case 'A': accessories::AreaCodeLookup(); break;
    case 'T': accessories::TimeZoneLookup(); break;
    case 'Q': accessories::QuickMemo(); break;
    case 'G': accessories::Hangman(); break;
    case 'X': modem::SetupMenu(); break;
    case 'V': modem::LogViewer(); break;
    case 'E': EditEntry(); break;
    case 'N': EditNotes(); break;
    case 'S': SortEntries(); break;
    case 'Z': accessories::Calendar(); break;
    case 'F': FindEntry(); break;
    case 'P': PrintDirectory(); break;
    case 'H': modem::ModemSetUp(modem::kIntoMainLoop, true); break;
    case 'D': DosShell(); break;
    default: break;
  }
}

void Pass() {
  // A screen update copies the frame line over the row-25 clock; the DOS
  // program's clock stayed away until the next second. Putting it back at
  // once keeps it from blinking out after every key, and the terminal is
  // sent only what the key changed.
  if (window::ClockIsOn()) modem::CallTimer();
  if (modem::StartupModemFlag != 0) {
    modem::StartupModemFlag = 0;
    modem::ModemSetUp(modem::kIntoFirstPass, false);
  }
  if (ModemMessageFlag != 0) {
    ModemMessageFlag = 0;
    window::WinHide(1, 1);
    window::ScreenUpdate();
  }
  window::PollKey();
  const std::string& key = window::KeyText;
  if (key.empty()) return;
  if (window::HelpRequested != 0) {
    modem::HelpViewer("\xB3Moving");
    return;
  }
  if (key == "\x1B") LeaveProgram();
  if (key == "\r") {
    if (!NumberBlank(Directory[CurrentEntry]) && NoModem == 0) modem::Dialer(0);
    return;
  }
  if (key.size() == 2 && key[0] == '\0') {
    ExtendedKey(window::CharAt(key, 2));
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
        modem::SetupMenu();
      }
      for (;;) Pass();
    } catch (const window::ContinueAtMain&) {
    } catch (const window::ContinueAtSetupMenu&) {
      open_setup_menu = true;
    }
  }
}

void DosShell() {
  platform::Platform& p = platform::Current();
  p.PlainScreen("            Type EXIT And Press Enter To Return To Ringlore!\r\n");
  // The shell is a process of its own, so the program's current directory
  // is the same afterwards without being remembered. When no shell can be
  // started, the main screen comes back with a message saying so.
  bool started = p.RunShell().started;
  window::ScreenUpdate();
  if (!started) window::ShowMessage("  The Shell Could Not Be Started!");
}

void LeaveProgram() {
  window::ClockOn(false);
  RunExitHook();  // finishes a pending call-log line
  window::WinHide(1, 1);
  window::WinShutdown();
  platform::Current().PlainScreen("");
  throw window::ExitProgram{0};
}

}  // namespace app
