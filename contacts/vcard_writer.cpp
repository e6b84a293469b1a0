/*
 * Each entry becomes one complete card, built up as text in a single string. The label at the
 * start of the notes is split off first, because it decides how many TEL lines the number gets and
 * how each is typed; only the remainder reaches NOTE. Text is escaped before folding, so the folds
 * count the bytes really written.
 */
#include "contacts/vcard_writer.h"

#include "contacts/phone_kinds.h"

namespace contacts {

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

void AppendFolded(std::string& out, std::string_view line, std::string_view line_end) {
  size_t at = 0, limit = 75;
  // Exactly 75 bytes stay on one line; 76 ASCII bytes become 75, then a blank and the last one.
  while (line.size() - at > limit) {
    size_t cut = at + limit;
    while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, at, cut - at);
    out += line_end;
    out += ' ';
    at = cut;
    limit = 74;  // the continuation's blank counts
  }
  out.append(line.substr(at));
  out += line_end;
}

// "work fax; call first" gives the label "work fax" and the rest "call first". When LabelTypes
// refuses the beginning, the whole notes become the rest, and kinds is emptied because
// AppendNumbers takes that as no label.
LabelledNotes SplitLabel(std::string_view notes) {
  LabelledNotes out;
  size_t end = notes.find("; ");
  if (!LabelTypes(notes.substr(0, end), out.kinds)) {
    out.kinds.clear();
    out.rest = std::string(notes);
  } else {
    out.label = std::string(notes.substr(0, end));
    if (end != std::string::npos) out.rest = std::string(notes.substr(end + 2));
  }
  return out;
}

std::string TypeParameter(const std::vector<std::string>& types) {
  std::string out;
  for (const std::string& t : types) out += (out.empty() ? ";TYPE=" : ",") + t;
  return out;
}

void AppendNumbers(std::string& out, std::string_view tel_head, const std::string& number, const LabelledNotes& notes) {
  if (notes.kinds.empty()) {
    AppendFolded(out, std::string(tel_head) + ":" + Escaped(number));
    return;
  }
  int group = 0;
  for (const KindTypes& kind : notes.kinds) {
    std::string tel = std::string(tel_head) + TypeParameter(kind.types) + ":" + Escaped(number);
    if (kind.exact) {
      AppendFolded(out, tel);
      continue;
    }
    // The shared prefix ties the label to its number. Only inexact kinds use up a group number.
    std::string item = "item" + std::to_string(++group) + ".";
    AppendFolded(out, item + tel);
    AppendFolded(out, item + "X-ABLabel:" + Escaped(kind.label));
  }
}

std::string WriteVcards(const std::vector<EntryFields>& entries) {
  std::string out;
  for (const EntryFields& e : entries) {
    out += "BEGIN:VCARD\r\nVERSION:4.0\r\n" + std::string(kRingloreProductId) + "\r\n";
    if (!e.uid.empty()) AppendFolded(out, "UID:" + e.uid);
    AppendFolded(out, "FN:" + Escaped(e.name));
    LabelledNotes notes = SplitLabel(e.notes);
    AppendNumbers(out, "TEL;VALUE=text", e.number, notes);
    if (!notes.rest.empty()) AppendFolded(out, "NOTE:" + Escaped(notes.rest));
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace contacts
