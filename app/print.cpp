// P on the main screen: the directory printed as a listing of pages of 50
// entries under a heading, after a confirmation. A printer failure offers a
// retry that goes on with the next entry, as the DOS program's RESUME NEXT
// did.
#include "app/features.h"
#include "app/print_listing.h"
#include "core/directory.h"
#include "core/key_wait.h"
#include "core/state.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/win.h"

namespace app {
namespace {

const std::string kHelpTopic = "P - Prin";

void OpenConfirmation() {
  using namespace window;
  OpenDialogAt({.window = 1, .col = 3, .row = 8, .width = 75, .height = 1, .frame_color = 12, .text_color = 15});
  WinLocate(1, 1, 1);
  WinPrint(1, "   Press 'Enter' To Print The Phone Directory, Or Press 'Escape' To Exit.  ");
  ScreenUpdate();
}

// Waits for Enter (true) or Escape (false); F1 opens the help meanwhile.
bool EnterOrEscape() {
  for (;;) {
    const std::string key = core::NextKey(kHelpTopic);
    if (key == "\x1B") return false;
    if (key == "\r") return true;
  }
}

void ShowPrinting() {
  using namespace window;
  WinCls(1);
  WinLocate(1, 1, 23);
  WinColor(1, 31, 0);
  WinPrint(1, "Printing Phone Directory");
  ScreenUpdate();
}

void ShowNotReady() {
  using namespace window;
  WinCls(1);
  WinColor(1, 12, 0);
  WinLocate(1, 1, 1);
  WinPrint(1, " The Printer Is Not Ready! Press 'Escape' to Exit or 'Enter' to Try Again. ");
  ScreenUpdate();
}

// One print run. Each failure shows the retry prompt; Enter goes on with the
// step after the one that failed. Two places differ from the DOS program:
// a failure before the first heading is out restarts the listing from
// entry 1, since the DOS loop would have gone on with counters left over
// from an earlier run; and a spooler job that was refused is sent again,
// since the job is the whole listing.
class PrintRun {
 public:
  PrintRun() : printer_(platform::Current().LinePrinter()) {}
  // A run left at the retry prompt, or by the help's missing-file message,
  // drops its job.
  ~PrintRun() {
    if (!done_) printer_.Abort();
  }

  void Go() {
    while (!done_) {
      if (Step()) continue;
      if (!Retry()) window::ReturnToMain();
      ShowPrinting();
    }
  }

 private:
  enum class Stage { kStart, kEntries, kFinalFeed, kEnd };

  // Carries out one stage; false when the printer failed.
  bool Step() {
    switch (stage_) {
      case Stage::kStart:
        if (!printer_.Begin() || !printer_.Write(PageHeading())) return false;
        lines_on_page_ = 0;
        last_entry_ = core::State.EntryCount;
        current_ = 1;
        stage_ = Stage::kEntries;
        return true;
      case Stage::kEntries: return PrintEntries();
      case Stage::kFinalFeed: stage_ = Stage::kEnd; return printer_.Write(FinalFormFeed());
      case Stage::kEnd:
        if (!printer_.End()) return false;
        done_ = true;
        return true;
    }
    return false;
  }

  bool PrintEntries() {
    while (current_ <= last_entry_) {
      int entry = current_++;
      ++lines_on_page_;
      if (!printer_.Write(ListingLine(core::State.Directory[entry]))) return false;
      if (lines_on_page_ >= kEntriesPerPage) {
        if (!printer_.Write(PageHeading())) return false;
        lines_on_page_ = 0;
      }
    }
    stage_ = Stage::kFinalFeed;
    return true;
  }

  // The retry prompt: true on Enter.
  bool Retry() {
    ShowNotReady();
    bool again = EnterOrEscape();
    if (again && stage_ == Stage::kStart) printer_.Abort();
    return again;
  }

  platform::Printer& printer_;
  Stage stage_ = Stage::kStart;
  int lines_on_page_ = 0;
  int last_entry_ = 0;
  int current_ = 1;
  bool done_ = false;
};

}  // namespace

void PrintDirectory() {
  OpenConfirmation();
  if (!EnterOrEscape()) window::ReturnToMain();
  ShowPrinting();
  {
    PrintRun run;
    run.Go();
  }
  window::ReturnToMain();
}

}  // namespace app
