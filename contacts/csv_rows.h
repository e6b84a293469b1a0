// RFC 4180 records: fields separated by commas (or the semicolon or tab a
// header uses instead), quoted fields with doubled quotes and embedded
// separators and line ends, records ended by CR LF or LF. Fields are taken
// as they stand: no blanks are trimmed, quoted or not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contacts {

struct CsvRow {
  std::vector<std::string> fields;
  int line = 0;  // the line the record starts on, 1-based
};

struct CsvRows {
  std::vector<CsvRow> rows;
  int error_line = 0;  // a quoted field that never ends: the line it opens on
};

// The separator of a file: a comma, unless the first line has none outside
// quotes but has semicolons or tabs (as some spreadsheet exports do).
char CsvSeparator(std::string_view text);

// Empty lines are no records. A quote inside an unquoted field, or text
// after a closing quote, is kept as written.
CsvRows SplitCsv(std::string_view text, char separator);

}  // namespace contacts
