// What the last sync of PHONELIS with a folder of vCards left: every card
// of the folder by its UID and file, what it held then (a hash of its
// bytes, and its file's tag, which saves reading a card that did not
// change), which cards Ringlore made; and for each entry tied to a card,
// which number of the card it is and the entry as it was then.
//
// It is kept beside PHONELIS in PHONELIS.SYN, one line a card and one an
// entry, in the directory's order, with CR LF line ends:
//   RINGLORE SYNC 1
//   FOLDER <the folder>
//   CARD <uid> <file> <hash> <tag> <flags>
//   ENTRY <card> <number> <record>
// A field is written with "%", control bytes and (but in the record, the
// last) blanks as %XX, and an empty one as "%"; a record without the
// blanks that pad it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace contacts {

inline constexpr const char* kSyncStateFile = "PHONELIS.SYN";

struct SyncedCard {
  std::string uid;    // "" for a card without one: it is known by its file
  std::string file;   // its name in the folder
  uint64_t hash = 0;  // of its bytes
  std::string tag;    // its file's tag
  bool ours = false;  // Ringlore made it, so it goes when its last number does
  // Not all of its numbers are entries (the directory was full): it is
  // read again at the next sync.
  bool incomplete = false;
  bool operator==(const SyncedCard&) const = default;
};

struct SyncedEntry {
  std::string record;  // its 89 characters
  int card = 0;        // into SyncState::cards
  int phone = 0;       // which of the card's numbers
  bool operator==(const SyncedEntry&) const = default;
};

struct SyncState {
  std::string folder;  // the folder's canonical path
  std::vector<SyncedCard> cards;
  std::vector<SyncedEntry> entries;  // in the directory's order
  bool operator==(const SyncState&) const = default;
};

std::string FormatSyncState(const SyncState& state);
// False for bytes that are no state file (damaged, another program's).
bool ParseSyncState(std::string_view bytes, SyncState& state);

// The hash of a card's bytes (FNV-1a, 64 bits).
uint64_t CardHash(std::string_view bytes);

}  // namespace contacts
