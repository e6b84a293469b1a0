/*
 * Builds a card from top to bottom out of one entry. The name is split into family and given parts
 * and the notes into a type label and the rest, and these then fill the card's properties.
 */
#include "contacts/new_card.h"

#include "contacts/ascii_case.h"
#include "contacts/vcard_writer.h"

namespace contacts {

std::string NewCard(const EntryFields& entry, const std::string& uid) {
  std::string family = entry.name, given;
  // Only the first ", " splits the name: "Smith, Jo, Jr" gives "Smith" and "Jo, Jr".
  if (size_t comma = entry.name.find(", "); comma != std::string::npos) {
    family = entry.name.substr(0, comma);
    given = entry.name.substr(comma + 2);
  }
  // Types in capitals, as vCard 3.0 writes them.
  LabelledNotes notes = SplitLabel(entry.notes);
  for (KindTypes& kind : notes.kinds)
    for (std::string& t : kind.types) t = Upper(t);

  std::string out = "BEGIN:VCARD\r\nVERSION:3.0\r\n" + std::string(kRingloreProductId) + "\r\n";
  AppendFolded(out, "UID:" + uid);
  AppendFolded(out, "FN:" + Escaped(family.empty() || given.empty() ? entry.name : given + " " + family));
  // Each part is escaped alone, so the semicolons added here stay separators between N's five
  // components.
  AppendFolded(out, "N:" + Escaped(family) + ";" + Escaped(given) + ";;;");
  AppendNumbers(out, "TEL", entry.number, notes);
  if (!notes.rest.empty()) AppendFolded(out, "NOTE:" + Escaped(notes.rest));
  out += "END:VCARD\r\n";
  return out;
}

std::string NewCardFileName(const std::string& uid) { return uid + ".vcf"; }

}  // namespace contacts
