#include "contacts/vcard_writer.h"

namespace contacts {
namespace {

// RFC 6350 text: backslash, comma and semicolon are escaped.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

// Lines longer than 75 bytes go on in lines that start with a blank; a
// fold never splits a UTF-8 character.
void AppendFolded(std::string& out, const std::string& line) {
  size_t at = 0, limit = 75;
  while (line.size() - at > limit) {
    size_t cut = at + limit;
    while (cut > at && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    out.append(line, at, cut - at);
    out += "\r\n ";
    at = cut;
    limit = 74;  // the continuation's blank counts
  }
  out.append(line, at, std::string::npos);
  out += "\r\n";
}

}  // namespace

std::string WriteVcards(const std::vector<EntryFields>& entries) {
  std::string out;
  for (const EntryFields& e : entries) {
    out += "BEGIN:VCARD\r\nVERSION:4.0\r\n" + std::string(kRingloreProductId) + "\r\n";
    AppendFolded(out, "FN:" + Escaped(e.name));
    AppendFolded(out, "TEL;VALUE=text:" + Escaped(e.number));
    if (!e.notes.empty()) AppendFolded(out, "NOTE:" + Escaped(e.notes));
    out += "END:VCARD\r\n";
  }
  return out;
}

}  // namespace contacts
