// The directory as vCard 4.0: one card an entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/entry_fields.h"
#include "contacts/phone_kinds.h"

namespace contacts {

// The PRODID line of every card Ringlore writes. A card of Ringlore's own
// keeps an entry without a number (an empty TEL) and its fields as they
// stand; another program's empty TEL is no number.
inline constexpr const char* kRingloreProductId = "PRODID:-//Ringlore//NONSGML Ringlore//EN";

// UID (the card's in the synced folder, else one of the record and its
// place); FN (and no N, so that a name with no comma or several comes back as
// it is); TEL;VALUE=text (empty for an entry without a number, which keeps
// it an entry when read back), typed by the label the notes begin with
// (the kinds the import writes, "cell" or "work fax", followed by "; " or
// by the end of the notes), which the NOTE then leaves out; NOTE with the
// rest of the notes when there is any. A label that its types alone do
// not give back ("mobile" is TYPE=cell) is written beside the number as
// an item group's X-ABLabel, as Apple does; a joined label ("work, work
// fax") gives one TEL for each of its kinds. CR LF line ends, lines folded
// at 75 bytes.
std::string WriteVcards(const std::vector<EntryFields>& entries);

// The label the notes begin with (the kinds the import writes, followed by
// "; " or by the end of the notes), its kinds' types, and the rest.
struct LabelledNotes {
  std::string label;             // "" when the notes begin with none
  std::vector<KindTypes> kinds;  // empty when they begin with none
  std::string rest;
};
LabelledNotes SplitLabel(std::string_view notes);

// The TEL lines of a number typed by the label, as WriteVcards writes
// them; tel_head is the property's name and parameters before the types.
void AppendNumbers(std::string& out, std::string_view tel_head, const std::string& number, const LabelledNotes& notes);

// A TYPE parameter (";TYPE=work,fax"), "" for no types.
std::string TypeParameter(const std::vector<std::string>& types);

// RFC 6350 text: backslash, comma and semicolon are escaped.
std::string Escaped(std::string_view text);

// Appends the line and its line end; a line longer than 75 bytes goes on
// in lines that start with a blank, and a fold never splits a UTF-8
// character.
void AppendFolded(std::string& out, std::string_view line, std::string_view line_end = "\r\n");

}  // namespace contacts
