// The call log and the help text, both shown by the external viewer. The
// help opens at the topic of the screen it was asked from; the DOS program
// typed the topic into the viewer through the keyboard buffer, here it is
// handed over as the viewer's start-up search.
#include "core/viewers.h"

#include "platform/platform.h"
#include "window/dialog.h"
#include "window/events.h"

namespace core {
namespace {

const std::string kViewerMissing = "  The File VIEW.COM Is Missing.  ";

// Runs the viewer and repaints the screen as it was; a viewer that ended
// with an error or was killed changes nothing else.
void View(const std::string& path, const std::string& topic) {
  auto run = [&path, &topic] { return platform::Current().RunViewer(path, topic); };
  if (!window::WhileAway(run).started) window::ShowMessage(kViewerMissing);
  window::ScreenUpdate();
}

}  // namespace

void LogViewer() {
  platform::Platform& p = platform::Current();
  if (!p.FileExists("DIALLOG.LOG")) window::ShowMessage(" The File DIALLOG.LOG Is Missing.");
  if (!p.ViewerFound()) window::ShowMessage(kViewerMissing);
  // FindDataFile gives the log's path in the current directory, whatever
  // the case of its name.
  View(p.FindDataFile("DIALLOG.LOG"), "");
}

void HelpViewer(const std::string& topic) {
  if (!platform::Current().ViewerFound()) window::ShowMessage(kViewerMissing);
  std::string help = platform::Current().FindDataFile("README.DOC");
  if (help.empty()) window::ShowMessage(" The File  README.DOC  Is Missing");
  View(help, topic);
}

}  // namespace core
