#include "contacts/csv_rows.h"

namespace contacts {

char CsvSeparator(std::string_view text) {
  bool quoted = false;
  int semicolons = 0, tabs = 0;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') return ',';
    if (c == ';') ++semicolons;
    if (c == '\t') ++tabs;
  }
  if (tabs > 0 && tabs >= semicolons) return '\t';
  return semicolons > 0 ? ';' : ',';
}

CsvRows SplitCsv(std::string_view text, char separator) {
  CsvRows out;
  CsvRow row;
  std::string field;
  int line = 1;
  bool in_quotes = false, field_started = false;
  int quote_line = 0;
  row.line = 1;
  auto end_field = [&] {
    row.fields.push_back(std::move(field));
    field.clear();
    field_started = false;
  };
  auto end_row = [&](int next_line) {
    bool empty_line = row.fields.empty() && !field_started && field.empty();
    if (!empty_line) {
      end_field();
      out.rows.push_back(std::move(row));
    }
    row = CsvRow{};
    row.line = next_line;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_quotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        if (c == '\n' || (c == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++line;
        field += c;
      }
      continue;
    }
    if (c == '"' && !field_started) {
      in_quotes = field_started = true;
      quote_line = line;
    } else if (c == separator) {
      end_field();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      ++line;
      end_row(line);
    } else {
      field += c;
      field_started = true;
    }
  }
  if (in_quotes) {
    out.rows.clear();
    out.error_line = quote_line;
    return out;
  }
  end_row(line);
  return out;
}

}  // namespace contacts
