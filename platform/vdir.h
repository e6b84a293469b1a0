// A folder of vCards (a "vdir"), as vdirsyncer, khard and the other
// programs that read one share it: one card a file, each file's name ending
// in .vcf. Files ending in .tmp or without an extension are not cards.
//
// A card is changed by writing a temporary file ending in .tmp in the same
// folder and renaming it over the card's own name, so a reader sees the old
// card or the new one, never a part; a new card's name must be free. A
// file's tag (its inode, size and change time) tells whether it changed
// since it was last seen without reading it, as vdirsyncer's own etags do:
// a write or a removal is refused when the card's tag is no longer the one
// it had when it was read, so a card that another program (vdirsyncer
// from a timer, khard) replaced meanwhile is not overwritten.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace platform {

// The most of one card file read; a larger one cannot be read.
inline constexpr size_t kMaxCardBytes = size_t{16} << 20;

struct CardFile {
  std::string name;  // the file's name in the folder
  std::string tag;   // changes whenever the file is replaced or rewritten
};

// A card to write: bytes under name. expected_tag is the tag the file had
// when it was read, or "" for a new card, whose name must still be free.
struct CardWrite {
  std::string name;
  std::string bytes;
  std::string expected_tag;
};

enum class CardWriteResult {
  kDone,
  kChanged,  // the file changed (or appeared) since it was read: not written
  kFailed,   // the disk refused (full, no permission)
};

// One folder, open and locked for as long as the object lives: a second
// Ringlore syncing the same folder (from another directory) is refused.
class VdirFolder {
 public:
  VdirFolder() = default;
  ~VdirFolder();
  VdirFolder(const VdirFolder&) = delete;
  VdirFolder& operator=(const VdirFolder&) = delete;

  // Opens path as the folder, creating it and its parents (mode 0700) when
  // missing, and takes its lock. "" when done, else the reason, e.g. "is
  // not a folder", "cannot be written", "is in use by another Ringlore".
  std::string Open(const std::string& path);
  bool IsOpen() const { return fd_ >= 0; }
  // The folder's absolute path with its links resolved: what names it in
  // the sync's state, whatever path the user gives.
  const std::string& CanonicalPath() const { return canonical_; }

  // The cards: regular files (or links to them) ending in .vcf, by name.
  // Temporary files that an earlier Ringlore left there (a crash) go.
  std::vector<CardFile> ListCards();
  // Reads a card (at most kMaxCardBytes) and its tag.
  ReadResult ReadCard(const std::string& name, std::string& bytes, std::string& tag) const;
  // Writes the cards: every temporary file first, flushed to disk, then the
  // renames, each checked against its expected tag.
  // The tags after writing go into tags (one each, "" where not done).
  std::vector<CardWriteResult> WriteCards(const std::vector<CardWrite>& cards, std::vector<std::string>& tags);
  // Removes a card unless its tag changed since it was read.
  CardWriteResult RemoveCard(const std::string& name, const std::string& expected_tag);
  // Makes the renames and removals so far durable (a flush of the folder).
  void Flush();

 private:
  std::string TagOf(const std::string& name) const;

  int fd_ = -1;  // the folder, held open for its lock
  std::string canonical_;
};

// A fresh random UUID (version 4), in lower case: a new card's UID.
std::string RandomUuid();

}  // namespace platform
