#include "contacts/vcard_writer.h"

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

std::string WriteVcards(const std::vector<EntryFields>& entries) {
  std::string out;
  for (const EntryFields& e : entries) {
    out += "BEGIN:VCARD\r\nVERSION:4.0\r\n" + std::string(kRingloreProductId) + "\r\n";
    if (!e.uid.empty()) AppendFolded(out, "UID:" + e.uid);
    AppendFolded(out, "FN:" + Escaped(e.name));
    AppendFolded(out, "TEL;VALUE=text:" + Escaped(e.number));
    if (!e.notes.empty()) AppendFolded(out, "NOTE:" + Escaped(e.notes));
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace contacts
