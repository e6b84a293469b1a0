// A folder of vCards in memory for the sync's merge: the cards by name,
// each with a tag that changes whenever it is written, and the merge's plan
// carried out on it as the real folder would.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "contacts/sync_merge.h"

namespace contacts_test {

class MemoryFolder {
 public:
  void Put(const std::string& name, const std::string& bytes) {
    files_[name] = bytes;
    tags_[name] = "t" + std::to_string(++writes_);
  }
  void Remove(const std::string& name) {
    files_.erase(name);
    tags_.erase(name);
  }
  bool Has(const std::string& name) const { return files_.contains(name); }
  const std::string& Card(const std::string& name) const { return files_.at(name); }
  const std::map<std::string, std::string>& Cards() const { return files_; }

  std::vector<platform::CardFile> List() const {
    std::vector<platform::CardFile> out;
    for (const auto& [name, tag] : tags_) out.push_back({name, tag});
    return out;
  }

  contacts::CardReader Reader() {
    return [this](const std::string& name, std::string& bytes, std::string& tag) {
      if (!files_.contains(name)) return false;
      bytes = files_[name];
      tag = tags_[name];
      return true;
    };
  }

  // Does every write and removal of the plan and returns the state to keep.
  contacts::SyncState Carry(const contacts::SyncPlan& plan) {
    std::vector<platform::CardWriteResult> written, removed;
    std::vector<std::string> tags;
    for (const platform::CardWrite& w : plan.writes) {
      Put(w.name, w.bytes);
      written.push_back(platform::CardWriteResult::kDone);
      tags.push_back(tags_[w.name]);
    }
    for (const contacts::CardRemoval& r : plan.removals) {
      Remove(r.name);
      removed.push_back(platform::CardWriteResult::kDone);
    }
    return contacts::SettledState(plan, written, tags, removed);
  }

 private:
  std::map<std::string, std::string> files_;
  std::map<std::string, std::string> tags_;
  int writes_ = 0;
};

// Syncs records with the folder from state, carries the plan out, and
// keeps the records and the state that follow.
struct MemorySync {
  MemoryFolder folder;
  contacts::SyncState state;
  std::vector<std::string> records;
  int uids = 0;

  contacts::SyncPlan Run() {
    contacts::SyncInput in;
    in.records = records;
    in.state = state;
    in.cards = folder.List();
    in.read = folder.Reader();
    in.new_uid = [this] { return "uid-" + std::to_string(++uids); };
    contacts::SyncPlan plan = contacts::PlanSync(in);
    state = folder.Carry(plan);
    records = plan.records;
    return plan;
  }
};

}  // namespace contacts_test
