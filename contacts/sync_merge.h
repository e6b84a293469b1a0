// The three-way merge of a sync: the directory as it is, the folder's cards
// as they are and the state of the last sync give the directory afterwards,
// the cards to write and to remove, and the next state. Nothing is written
// here; contacts/vdir_sync.h carries the plan out.
//
// Each entry of the last sync is looked at on both sides. Ringlore's side:
// the same, changed or deleted (found by content, or by the screen's
// identity of its entries). The card's side: the same, changed, its number
// gone (the card rewritten without it, or deleted), or its card unreadable.
//   - Changed on one side only: the change goes to the other side.
//   - Changed on both, differently: the card's version is the entry, and
//     Ringlore's is kept as an extra entry with a card of its own.
//   - Deleted in Ringlore, changed on the card: the card's version comes
//     back. Changed in Ringlore, gone from the card: the entry stays and
//     gets a card of its own. Both count as conflicts.
//   - Deleted in Ringlore: its number leaves the card; a card Ringlore made
//     goes when its last number does, another program's card stays.
//   - An unreadable card's entries stay as they are, and their changes wait.
// New entries get cards of their own; a new card's entries go at the end of
// the directory (new cards by name), a card's new number after the card's
// other entries. An
// entry and a card number that are new on both sides and equal are tied
// together, not doubled: so a sync after a crash half-way finds what the
// crashed one wrote and carries on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "contacts/sync_state.h"
#include "platform/vdir.h"

namespace contacts {

// Reads one card of the folder: its bytes and its file's tag now; false
// when it cannot be read.
using CardReader = std::function<bool(const std::string& name, std::string& bytes, std::string& tag)>;

struct SyncInput {
  // The directory's entries in order, 89 characters each, blank ones too.
  std::vector<std::string> records;
  // For each record, the entry of state.entries it is, -1 for one added
  // since: the screen program knows its entries through the run. Empty:
  // found by content.
  std::vector<int> previous;
  SyncState state;
  std::vector<platform::CardFile> cards;  // the folder's cards by name
  CardReader read;
  std::function<std::string()> new_uid;
};

struct SyncCounts {
  int added = 0, changed = 0, removed = 0;  // entries of the directory
  int written = 0, cards_removed = 0;       // cards of the folder
  int conflicts = 0;                        // both sides changed an entry
  int not_fitted = 0;                       // numbers beyond the 1000 entries
};

struct CardRemoval {
  std::string name, tag;
};

struct SyncPlan {
  std::vector<std::string> records;  // the directory afterwards
  bool directory_changed = false;
  std::vector<platform::CardWrite> writes;
  std::vector<CardRemoval> removals;
  SyncCounts counts;                  // cards written and removed as planned
  std::vector<std::string> messages;  // one line for each card left alone, beginning with its file's name
  SyncState state;                    // the next state, if every write and removal is done

  // What a card's state falls back to when its write or removal does not
  // happen: the card as the last sync left it (none for a new card) and
  // its entries then, so that the next sync tries again.
  struct Fallback {
    bool had_card = false;
    SyncedCard card;
    std::vector<SyncedEntry> entries;  // their card field is not used
  };
  std::vector<int> write_card;  // for each write, its card in state.cards
  std::vector<Fallback> write_fallback;
  std::vector<Fallback> removal_fallback;
};

SyncPlan PlanSync(const SyncInput& input);

// The state to keep once the writes and removals were tried: tags of the
// written cards filled in, and a card whose write or removal was not done
// as at the last sync.
SyncState SettledState(const SyncPlan& plan, const std::vector<platform::CardWriteResult>& writes,
                       const std::vector<std::string>& tags, const std::vector<platform::CardWriteResult>& removals);

}  // namespace contacts
