/*
 * Cuts CSV text into records by moving one index through it. CsvRecords::Next yields one row a
 * call and keeps its place and line count between calls. It returns false both at the end of the
 * text and at an unclosed quote, so a caller tells them apart by error_line, as SplitCsv does.
 */
#include "contacts/csv_rows.h"

namespace contacts {

char CsvSeparator(std::string_view text) {
  bool quoted = false;
  int semicolons = 0, tabs = 0;
  for (char c : text) {
    // A doubled quote flips the flag twice, which leaves the state as it was.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') return ',';
    if (c == ';') ++semicolons;
    if (c == '\t') ++tabs;
  }
  // One tab and one semicolon is a tie, and the tab wins it.
  if (tabs > 0 && tabs >= semicolons) return '\t';
  return semicolons > 0 ? ';' : ',';
}

bool CsvRecords::Next(CsvRow& row) {
  row.fields.clear();
  std::string field;
  bool in_quotes = false, field_started = false;
  int quote_line = 0;
  // An empty line is no record.
  while (at_ < text_.size() && (text_[at_] == '\r' || text_[at_] == '\n')) {
    if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
    ++at_;
    ++line_;
  }
  row.line = line_;
  if (at_ >= text_.size()) return false;
  for (; at_ < text_.size(); ++at_) {
    char c = text_[at_];
    if (in_quotes) {
      if (c == '"' && at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
        field += '"';
        ++at_;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        // CR LF inside quotes counts as one line, at its LF; a lone CR counts by itself.
        if (c == '\n' || (c == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] != '\n'))) ++line_;
        field += c;
      }
      continue;
    }
    if (c == '"' && !field_started) {
      in_quotes = field_started = true;
      quote_line = line_;
    } else if (c == separator_) {
      row.fields.push_back(std::move(field));
      field.clear();
      field_started = false;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') ++at_;
      ++at_;
      ++line_;
      break;
    } else {
      field += c;
      field_started = true;
    }
  }
  if (in_quotes) {
    // Moving to the end makes later calls return false as well, with the error line kept.
    error_line_ = quote_line;
    at_ = text_.size();
    return false;
  }
  // The last field has no separator after it, so it is added here: "a," gives "a" and an empty
  // field.
  row.fields.push_back(std::move(field));
  return true;
}

CsvRows SplitCsv(std::string_view text, char separator) {
  CsvRows out;
  CsvRecords records(text, separator);
  for (CsvRow row; records.Next(row);) out.rows.push_back(row);
  out.error_line = records.error_line();
  if (out.error_line != 0) out.rows.clear();
  return out;
}

}  // namespace contacts
