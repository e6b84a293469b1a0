// The key wait of the screens that have a help topic: the shared key
// routine with F1 opening the help viewer at the screen's topic.
#pragma once

#include <functional>
#include <string>

#include "platform/events.h"

namespace core {

// Events of other kinds a screen also takes while it waits for a key (the
// main screen: the changes of a watched folder), and what it does with
// each as it comes. Events of kinds not named stay pending for a later
// wait that names them.
struct EventsBesideKeys {
  platform::EventKinds kinds;
  std::function<void(const platform::Event&)> serve;
};

// The next key, served as window::PollKey serves it, and on F1 the help
// viewer at helpTopic; until the key comes, each event of beside's kinds
// is given to beside.serve. The key comes back in every case, F1 included
// (window::State.HelpRequested set), so a screen that also moves its
// dialog on F1 still can.
std::string NextKey(const std::string& helpTopic, const EventsBesideKeys& beside = {});

}  // namespace core
