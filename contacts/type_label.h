// The type label that the notes of an entry begin with: the kind of its
// number as the import writes it ("cell", "work", "home fax"), followed by
// "; " and the contact's note, or alone. "cell friend" begins with none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contacts {

// The length of the label the notes begin with, 0 when they begin with
// none: one or more of the kinds of a number, each once, separated by a
// blank, then "; " or the end of the notes.
size_t TypeLabelLength(std::string_view notes);

// Notes taken apart into their type label and the rest. label is the one
// the notes are known to begin with (the card's own kind of the number),
// else the one TypeLabelLength finds.
struct NotesParts {
  std::string label;
  std::string note;
};
NotesParts SplitNotes(std::string_view notes, std::string_view known_label = "");

// The vCard TYPE values of a label, in capitals: "work fax" is WORK, FAX.
std::vector<std::string> TelTypes(std::string_view label);

}  // namespace contacts
