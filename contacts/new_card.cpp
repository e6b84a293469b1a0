#include "contacts/new_card.h"

#include "contacts/type_label.h"
#include "contacts/vcard_writer.h"

namespace contacts {

std::string NewCard(const EntryFields& entry, const std::string& uid) {
  std::string family = entry.name, given;
  if (size_t comma = entry.name.find(", "); comma != std::string::npos) {
    family = entry.name.substr(0, comma);
    given = entry.name.substr(comma + 2);
  }
  NotesParts notes = SplitNotes(entry.notes);
  std::string tel = "TEL";
  std::vector<std::string> types = TelTypes(notes.label);
  for (size_t i = 0; i < types.size(); ++i) tel += (i == 0 ? ";TYPE=" : ",") + types[i];

  std::string out = "BEGIN:VCARD\r\nVERSION:3.0\r\n" + std::string(kRingloreProductId) + "\r\n";
  AppendFolded(out, "UID:" + uid);
  AppendFolded(out, "FN:" + Escaped(family.empty() || given.empty() ? entry.name : given + " " + family));
  AppendFolded(out, "N:" + Escaped(family) + ";" + Escaped(given) + ";;;");
  AppendFolded(out, tel + ":" + Escaped(entry.number));
  if (!notes.note.empty()) AppendFolded(out, "NOTE:" + Escaped(notes.note));
  out += "END:VCARD\r\n";
  return out;
}

std::string NewCardFileName(const std::string& uid) { return uid + ".vcf"; }

}  // namespace contacts
