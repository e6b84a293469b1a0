/*
 * One sync reads the saved state and the folder's card list, has PlanSync work out the changes,
 * and then applies them to cards, directory and state in that order. Results of single card writes
 * and removals correct the planned counts and go into the state that is kept. The same state later
 * lets records be matched to their cards' UIDs without opening the folder. Open has to come before
 * Run, which takes the folder's path and cards from the opened object.
 */
#include "contacts/vdir_sync.h"

#include "contacts/entry_alignment.h"
#include "platform/platform.h"

namespace contacts {
namespace {

// Only 1 takes the singular, so zero reads "0 conflicts".
std::string Counted(int n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The state of the last sync with this folder; an empty one (a first
// sync, which ties equal entries and cards together and deletes nothing)
// when there is none, it is damaged, or it was another folder's.
SyncState LastState(const std::string& folder, std::string& bytes, std::vector<std::string>& messages) {
  SyncState state;
  state.folder = folder;
  platform::ReadResult read = platform::ReadDosFile(kSyncStateFile, bytes, platform::kMaxPathFileBytes);
  // Empty bytes tell Run that there is no state file yet, so it writes one even if nothing else
  // differs.
  if (read == platform::ReadResult::kMissing) bytes.clear();
  if (read != platform::ReadResult::kOk) return state;
  if (!ParseSyncState(bytes, state)) {
    messages.push_back(std::string(kSyncStateFile) + ": damaged; synced as a first sync");
  } else if (state.folder != folder) {
    messages.push_back(std::string(kSyncStateFile) + ": the last sync was with " + state.folder +
                       "; synced as a first sync");
  } else {
    return state;
  }
  // Drops whatever was parsed, since another folder's cards would otherwise count as known here.
  // The folder name is set again because the reset clears it.
  state = SyncState{};
  state.folder = folder;
  return state;
}

}  // namespace

std::string VdirSync::InFolder(const std::string& name) const {
  return folder_.ends_with('/') ? folder_ + name : folder_ + "/" + name;
}

std::string VdirSync::Open(const std::string& folder) {
  folder_ = folder;
  return vdir_.Open(folder);
}

SyncOutcome VdirSync::Run(std::vector<std::string>& records, const std::vector<int>& previous,
                          const SaveRecords& save) {
  SyncOutcome outcome;
  SyncInput input;
  std::string state_bytes;
  input.state = LastState(vdir_.CanonicalPath(), state_bytes, outcome.messages);
  input.records = records;
  input.previous = previous;
  input.cards = vdir_.ListCards();
  // With cards in the state, an empty listing would look like the deletion of every one of them,
  // so the sync stops before planning. A first sync has no cards in its state and goes on with an
  // empty folder.
  if (input.cards.empty() && !input.state.cards.empty()) {
    outcome.error = folder_ + ": holds no cards, but " +
                    Counted(static_cast<int>(input.state.cards.size()), "was", "were") +
                    " there at the last sync; nothing was changed (if they were all deleted on purpose, remove " +
                    kSyncStateFile + " and sync again)";
    return outcome;
  }
  input.read = [this](const std::string& name, std::string& bytes, std::string& tag) {
    return vdir_.ReadCard(name, bytes, tag) == platform::ReadResult::kOk;
  };
  input.new_uid = platform::RandomUuid;
  SyncPlan plan = PlanSync(input);
  // The folder's path is put in front, so a plan message has to begin with a card's file name.
  for (const std::string& m : plan.messages) outcome.messages.push_back(InFolder(m));
  outcome.counts = plan.counts;
  if (int n = plan.counts.not_fitted; n > 0)
    outcome.messages.push_back(Counted(n, "number does", "numbers do") +
                               " not fit in the 1000 entries; they come in when there is room, and no card was "
                               "changed for them");

  std::vector<std::string> tags;
  // Results stay in the order of the plan: written[i] belongs to writes[i] and removed[k] to
  // removals[k]. The reports below pair them by index.
  std::vector<platform::CardWriteResult> written = vdir_.WriteCards(plan.writes, tags), removed;
  for (const CardRemoval& r : plan.removals) removed.push_back(vdir_.RemoveCard(r.name, r.tag));
  if (!plan.writes.empty() || !plan.removals.empty()) vdir_.Flush();
  // The counts start as planned, and each card not done takes one off: five planned writes with
  // one changed meanwhile leave 4.
  auto report = [&](const std::string& name, platform::CardWriteResult result, int& count) {
    if (result == platform::CardWriteResult::kDone) return;
    --count;
    outcome.messages.push_back(InFolder(name) + (result == platform::CardWriteResult::kChanged
                                                     ? ": changed while syncing; it is synced next time"
                                                     : ": cannot be written; it is synced next time"));
  };
  for (size_t i = 0; i < written.size(); ++i) report(plan.writes[i].name, written[i], outcome.counts.written);
  for (size_t k = 0; k < removed.size(); ++k) report(plan.removals[k].name, removed[k], outcome.counts.cards_removed);

  // A failed save returns before the state is touched, so the state still describes the previous
  // sync, and the caller's records stay as they were.
  if (plan.directory_changed && !save(plan.records)) {
    outcome.error = "PHONELIS: cannot be saved; it is unchanged";
    return outcome;
  }
  records = plan.records;
  outcome.directory_changed = plan.directory_changed;
  SyncState settled = SettledState(plan, written, tags, removed);
  // An equal state is not written again, unless there was no state file.
  bool same = !state_bytes.empty() && settled == input.state;
  if (!same && !platform::SaveDosFile(kSyncStateFile, FormatSyncState(settled)))
    outcome.messages.push_back(std::string(kSyncStateFile) + ": cannot be saved; the next sync compares by content");
  // The indexes must refer to the settled state, not to the one read at the start, as the caller
  // hands them back next time.
  std::vector<std::string> then;
  for (const SyncedEntry& e : settled.entries) then.push_back(e.record);
  outcome.state_entries = AlignEntries(then, {}, records);
  return outcome;
}

// Slots count from 1 and records from 0: slots[1] becomes records[0].
std::vector<std::string> DirectoryRecords(const core::DirectorySlots& slots, int count) {
  std::vector<std::string> records;
  for (int i = 1; i <= count && i <= core::kMaxEntries; ++i) records.push_back(core::EntryRecord(slots[i]));
  return records;
}

void PutDirectoryRecords(const std::vector<std::string>& records, core::DirectorySlots& slots, int& count) {
  // An entry whose record is unchanged in its place stays the same entry;
  // any other record comes in as a new one.
  for (int i = 1; i <= static_cast<int>(records.size()); ++i)
    if (i > count || core::EntryRecord(slots[i]) != records[i - 1])
      slots[i] = core::EntryFromRecord(records[i - 1], core::NewEntryId());
  // Set only after the loop, which needs the old count to tell slots in use from those beyond it.
  count = static_cast<int>(records.size());
  // Going from five entries to three blanks slots 4 and 5 and every slot after them.
  for (int i = count + 1; i <= core::kDirectorySlots; ++i) slots[i] = core::Entry();
}

// A state that cannot be read or parsed gives an empty UID for every record, not an error.
std::vector<std::string> CardUids(const std::vector<std::string>& records) {
  std::vector<std::string> uids(records.size());
  std::string bytes;
  SyncState state;
  if (platform::ReadDosFile(kSyncStateFile, bytes, platform::kMaxPathFileBytes) != platform::ReadResult::kOk ||
      !ParseSyncState(bytes, state))
    return uids;
  std::vector<std::string> then;
  for (const SyncedEntry& e : state.entries) then.push_back(e.record);
  std::vector<int> found = AlignEntries(then, {}, records);
  // Each record leads to a state entry, and that to its card: found[2] = 0 with entries[0].card =
  // 4 gives record 2 the UID of cards[4]. A negative index means no entry matched.
  for (size_t i = 0; i < records.size(); ++i)
    if (found[i] >= 0) uids[i] = state.cards[state.entries[found[i]].card].uid;
  return uids;
}

std::string SyncSummary(const SyncCounts& c) {
  return Counted(c.added, "entry", "entries") + " added, " + std::to_string(c.changed) + " changed, " +
         std::to_string(c.removed) + " removed; " + Counted(c.written, "card", "cards") + " written, " +
         std::to_string(c.cards_removed) + " removed; " + Counted(c.conflicts, "conflict", "conflicts") + " kept";
}

}  // namespace contacts
