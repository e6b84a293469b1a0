/*
 * Builds the whole CSV text in one string. Each field passes through AppendField, which alone
 * decides on quoting, while WriteCsv puts the bare commas and line ends between them.
 */
#include "contacts/csv_writer.h"

namespace contacts {
namespace {

void AppendField(std::string& out, const std::string& field) {
  bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
               (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    // An inner quote is doubled, so 5"x is written as "5""x".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string WriteCsv(const std::vector<EntryFields>& entries) {
  std::string out = "Name,Number,Notes\r\n";
  for (const EntryFields& e : entries) {
    AppendField(out, e.name);
    out += ',';
    AppendField(out, e.number);
    out += ',';
    AppendField(out, e.notes);
    out += "\r\n";
  }
  return out;
}

}  // namespace contacts
