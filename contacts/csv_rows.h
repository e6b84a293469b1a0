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

// The separator of a file: a comma, unless the first line has none outside
// quotes but has semicolons or tabs (as some spreadsheet exports do).
char CsvSeparator(std::string_view text);

// The records of a text one at a time, so that a file of a million rows
// is never held as rows. Empty lines are no records. A quote inside an
// unquoted field, or text after a closing quote, is kept as written.
class CsvRecords {
 public:
  // first_line: the line the text begins on in its file.
  CsvRecords(std::string_view text, char separator, int first_line = 1)
      : text_(text), separator_(separator), line_(first_line) {}
  // The next record; false at the end of the text, or at a quoted field
  // that never ends (error_line then says where it opens).
  bool Next(CsvRow& row);
  int error_line() const { return error_line_; }

 private:
  std::string_view text_;
  char separator_;
  int line_;
  size_t at_ = 0;
  int error_line_ = 0;
};

// A whole text's records (empty, with error_line set, at an unclosed quote).
struct CsvRows {
  std::vector<CsvRow> rows;
  int error_line = 0;
};
CsvRows SplitCsv(std::string_view text, char separator);

}  // namespace contacts
