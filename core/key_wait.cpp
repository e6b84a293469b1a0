/*
 * Waits for a key, handing other wanted events to the caller meanwhile, and opens help when the
 * key asks for it.
 */
#include "core/key_wait.h"

#include "core/viewers.h"
#include "window/dialog.h"
#include "window/events.h"

namespace core {

std::string NextKey(const std::string& helpTopic, const EventsBesideKeys& beside) {
  // With the default beside only keys are wanted, so its empty serve is not called.
  const platform::EventKinds wanted = beside.kinds | platform::EventKinds{platform::EventKind::kKey};
  platform::Event event = window::NextEvent(wanted);
  for (; event.kind != platform::EventKind::kKey; event = window::NextEvent(wanted)) beside.serve(event);
  window::TakeKey(event.key);
  if (window::State.HelpRequested) HelpViewer(helpTopic);
  return window::State.KeyText;
}

}  // namespace core
