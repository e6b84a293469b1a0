/*
 * Separates the type label at the start of an entry's notes from the note behind it, and turns a
 * label into vCard types. SplitNotes tries the label its caller knows first, and only then lets
 * TypeLabelLength recognise one by its words.
 */
#include "contacts/type_label.h"

#include <algorithm>
#include <array>

namespace contacts {
namespace {

// The kinds of a number that vCard 3.0 and 4.0 name, and Apple's.
constexpr std::array<std::string_view, 15> kKinds = {"home",  "work", "cell",      "fax",  "pager",
                                                     "video", "text", "textphone", "car",  "isdn",
                                                     "modem", "bbs",  "pcs",       "main", "iphone"};

bool IsKind(std::string_view word) { return std::find(kKinds.begin(), kKinds.end(), word) != kKinds.end(); }

// Whether notes begin with label, followed by "; " or their end.
size_t LabelEnd(std::string_view notes, std::string_view label) {
  // The result is the label's length, 0 for no match. "cell" does not match "cellar", as "ar" is
  // neither empty nor begins with "; ".
  if (label.empty() || !notes.starts_with(label)) return 0;
  std::string_view rest = notes.substr(label.size());
  return rest.empty() || rest.starts_with("; ") ? label.size() : 0;
}

}  // namespace

size_t TypeLabelLength(std::string_view notes) {
  size_t end = notes.find("; ");
  std::string_view label = notes.substr(0, end);
  std::vector<std::string_view> seen;
  // Running up to and including the size makes a blank at the end yield an empty word, which is no
  // kind; so "cell " has no label, nor has an empty text.
  for (size_t at = 0; at <= label.size();) {
    size_t blank = std::min(label.find(' ', at), label.size());
    std::string_view word = label.substr(at, blank - at);
    if (!IsKind(word) || std::find(seen.begin(), seen.end(), word) != seen.end()) return 0;
    seen.push_back(word);
    at = blank + 1;
  }
  return label.size();
}

NotesParts SplitNotes(std::string_view notes, std::string_view known_label) {
  size_t length = LabelEnd(notes, known_label);
  if (length == 0) length = TypeLabelLength(notes);
  NotesParts parts{std::string(notes.substr(0, length)), ""};
  // In "cell; friend" the length is 4 and the note starts at 6, past the "; ". Without a label the
  // notes are all note.
  if (length < notes.size()) parts.note = std::string(notes.substr(length == 0 ? 0 : length + 2));
  return parts;
}

std::vector<std::string> TelTypes(std::string_view label) {
  std::vector<std::string> types;
  for (size_t at = 0; at < label.size();) {
    size_t blank = std::min(label.find(' ', at), label.size());
    std::string word(label.substr(at, blank - at));
    // Only a to z change, whatever the locale.
    for (char& c : word) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    if (!word.empty()) types.push_back(word);
    at = blank + 1;
  }
  return types;
}

}  // namespace contacts
