// The vCard reader's pieces below a card: lines, unfolding, properties and
// their values. The sync's card editor reads a card with the same pieces,
// so that it finds every property where the reader found it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace contacts {

struct PhysicalLine {
  std::string_view text;  // without its line end
  int number;             // 1-based
};

// Lines end at LF, CR LF or a lone CR.
std::vector<PhysicalLine> SplitLines(std::string_view text);

struct LogicalLine {
  std::string text;
  int number;  // the physical line it begins on
};

// Joins folded lines (a line that starts with a blank or a tab continues
// the one before, less that character) and quoted-printable soft line
// breaks (a value ending in "=" goes on at the start of the next line).
std::vector<LogicalLine> Unfold(const std::vector<PhysicalLine>& lines);

// The offset of the colon that ends the name and parameters: the first one
// outside a quoted parameter value; npos when there is none.
size_t ValueColon(std::string_view line);

std::vector<std::string> SplitOutsideQuotes(std::string_view text, char separator);

// True when the line's name and parameters declare its value
// quoted-printable.
bool IsQuotedPrintable(std::string_view line);

// A bare parameter that names an encoding (vCard 2.1's TEL;QUOTED-PRINTABLE),
// not a type.
bool IsEncodingWord(std::string_view word);

// A VERSION value as 21, 30 or 40; 3.0 for any other.
int VersionNumber(std::string_view value);

struct Property {
  std::string group;                          // "item1" of item1.TEL, lower case
  std::string name;                           // lower case
  std::vector<std::string> types;             // lower case, TYPE= lists and bare 2.1 types
  std::string encoding, charset, value_type;  // lower case, "" when not given
  std::string value;                          // as written, not yet decoded
  int line = 0;                               // where it begins in the file
};

// False for a line that is no property (no colon).
bool ParseProperty(std::string_view line, Property& p);

// The value's text in UTF-8, still escaped.
std::string DecodedValue(const Property& p);

// Splits a structured value (N, ORG) at its unescaped semicolons.
std::vector<std::string> Components(std::string_view text);

// vCard 3.0 and 4.0 escape backslash, comma, semicolon and the line end;
// 2.1 escapes only the semicolon. Any other backslash stays as written.
// version: 21, 30 or 40.
std::string Unescaped(std::string_view text, int version);

}  // namespace contacts
