/*
 * Turns a CSV file into contacts, one for each row that is not empty, and hands them to the
 * caller's sink. StreamCsvContacts settles the separator, reads the header and classifies its
 * headings into Columns; RowContact then reads each row by those Columns. Type columns can be
 * paired with number columns only after all headings are classified, since a pair may lie in
 * either direction. A header of Ringlore's own form skips all this, and its rows are taken field
 * by field as entries.
 */
#include "contacts/csv_reader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "contacts/ascii_case.h"
#include "contacts/contact_numbers.h"
#include "contacts/csv_rows.h"
#include "contacts/text_encoding.h"

namespace contacts {
namespace {

enum class Role {
  // A column of this role is ignored in every row.
  kOther,
  kFullName,
  kGiven,
  kFamily,
  kPhoneticGiven,
  kPhoneticFamily,
  kOrganization,
  kNotes,
  kPhone,
  kPhoneLabel
};

struct Column {
  Role role = Role::kOther;
  std::string label;      // a phone column's own type: "mobile" of "Mobile Phone"
  int group = 0;          // N of Google's "Phone N - Value" and "Phone N - Type"
  std::string base;       // a type column's heading without its type word: "phone" of "Phone Type"
  int label_column = -1;  // a phone column's type column
};

const char* const kExpectedHeader =
    " (Ringlore reads a CSV whose first line names a name column and a phone column, such as Name,Phone or "
    "First Name,Last Name,Mobile Phone)";

// The comparison is exact, letter case included, so callers pass words already in lower case.
bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  size_t at = 0;
  // Separators in a row, or at either end, give no empty parts: "home  phone" split at blanks is
  // "home" and "phone". When the last part ends at the text's end, at becomes size + 1 and the
  // loop stops.
  while (at <= text.size()) {
    size_t end = text.find_first_of(separators, at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) parts.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Google's "Phone 2 - Value" (also "Phone 2 Value", "Phone2 - Type"): the
// group and what the column holds.
bool GooglePhoneColumn(std::string_view heading, int& group, std::string& part) {
  if (!heading.starts_with("phone")) return false;
  size_t at = heading.find_first_not_of(' ', 5);
  size_t digits_end = heading.find_first_not_of("0123456789", at);
  // Something must follow the digits, so "phone 2" alone is left to the general phone test. At
  // most four digits are let through, which keeps std::stoi within the range of int.
  if (at == std::string_view::npos || digits_end == at || digits_end == std::string_view::npos || digits_end - at > 4)
    return false;
  group = std::stoi(std::string(heading.substr(at, digits_end - at)));
  // For "phone 2 - value" the digits end at offset 7 and rest is 10, so part is "value". A blank
  // or hyphen is required between them: "phone 2nd" is refused.
  size_t rest = heading.find_first_not_of(" -", digits_end);
  if (rest == std::string_view::npos || rest == digits_end) return false;
  part = heading.substr(rest);
  return true;
}

// A word that makes a heading a phone column's: "Phone", "Fax" and the
// words they are part of ("Telephone", "Homephone", but not "Phonetic"),
// and the columns Outlook, Thunderbird and the German, French and Spanish
// exports name otherwise.
bool IsPhoneWord(std::string_view word) {
  // These two match anywhere inside a word, while the list below needs the whole word.
  if ((word.find("phone") != std::string_view::npos && !word.starts_with("phonetic")) ||
      word.find("fax") != std::string_view::npos)
    return true;
  return OneOf(word, {"tel",   "tel.",     "mobile",    "cell",     "pager",    "callback",  "isdn",
                      "telex", "telefon",  "téléphone", "telefono", "teléfono", "mobil",     "mobiltelefon",
                      "handy", "portable", "móvil",     "movil",    "celular",  "télécopie", "telecopie"});
}

// The English label of a word of a phone column's heading; "" for a word
// that only says it is a phone number.
std::string LabelWord(const std::string& word) {
  if (OneOf(word, {"phone", "telephone", "tel", "tel.", "number", "no", "no.", "nr", "nr.", "nummer", "numéro",
                   "numero", "telefon", "téléphone", "telefono", "teléfono", "de", "del", "du"}))
    return "";
  if (OneOf(word, {"mobil", "mobiltelefon", "handy", "portable", "móvil", "movil", "celular"})) return "mobile";
  if (OneOf(word, {"geschäftlich", "büro", "bureau", "travail", "professionnel", "trabajo"})) return "business";
  if (OneOf(word, {"privat", "domicile", "particular", "casa"})) return "home";
  if (OneOf(word, {"télécopie", "telecopie", "telefax"})) return "fax";
  // A word not known here is kept as a label of its own, so "car phone" gets the label "car".
  return word;
}

// "Mobile Phone" is a mobile number, "Home Phone 2" a home one, "Fax
// geschäftlich" a business fax: the place first, as in English.
std::string PhoneColumnLabel(const std::string& heading) {
  std::vector<std::string> words = Split(heading, " ()");
  // A last word made only of digits numbers the column and says nothing of its kind.
  if (!words.empty() && words.back().find_first_not_of("0123456789") == std::string::npos) words.pop_back();
  std::vector<std::string> places, kinds;
  for (const std::string& w : words) {
    std::string label = LabelWord(w);
    // Places and kinds are gathered apart, so that "fax geschäftlich" gives kinds "fax" and places
    // "business" and comes out as "business fax". A plain "phone" gives neither, and the label is
    // empty.
    if (!label.empty()) (OneOf(label, {"business", "home", "other", "work"}) ? places : kinds).push_back(label);
  }
  places.insert(places.end(), kinds.begin(), kinds.end());
  std::string label;
  for (const std::string& w : places) label += (label.empty() ? "" : " ") + w;
  return label;
}

bool IsPhoneHeading(const std::string& heading) {
  // "number" has to be tested on its own, as it is not one of the phone words. For other headings
  // one phone word among the parts is enough.
  if (heading == "number") return true;
  for (const std::string& w : Split(heading, " /-_().,'"))
    if (IsPhoneWord(w)) return true;
  return false;
}

// "Phone Type", "Telephone 1 Label": the heading without its last word
// when that word is type or label; "" otherwise.
std::string TypeColumnBase(const std::string& heading) {
  std::vector<std::string> words = Split(heading, " -");
  // A lone "type" has no base to name a number column, so at least two words are needed. The words
  // are joined again with single blanks: "mobile phone - type" gives "mobile phone".
  if (words.size() < 2 || !OneOf(words.back(), {"type", "label", "typ"})) return "";
  words.pop_back();
  std::string base;
  for (const std::string& w : words) base += (base.empty() ? "" : " ") + w;
  return base;
}

Column Classify(std::string_view raw_heading) {
  std::string heading = Lower(Trimmed(raw_heading));
  Column c;
  std::string part;
  // Numbered phone headings are settled first, so that a part other than value, type or label
  // leaves the column ignored instead of passing as a phone by its first word. Their label stays
  // empty, because the kind comes from the type column of the same group.
  if (GooglePhoneColumn(heading, c.group, part)) {
    if (part == "value")
      c.role = Role::kPhone;
    else if (part == "type" || part == "label")
      c.role = Role::kPhoneLabel;
    return c;
  }
  if (OneOf(heading, {"name", "full name", "display name", "formatted name", "fn", "contact name", "nom complet",
                      "nombre completo", "vollständiger name", "anzeigename"})) {
    c.role = Role::kFullName;
  } else if (OneOf(heading,
                   {"given name", "first name", "firstname", "given", "vorname", "prénom", "prenom", "nombre"})) {
    c.role = Role::kGiven;
  } else if (OneOf(heading, {"family name", "last name", "lastname", "surname", "nachname", "familienname", "nom",
                             "nom de famille", "apellidos", "apellido"})) {
    c.role = Role::kFamily;
  } else if (OneOf(heading, {"phonetic first name", "phonetic given name", "given name yomi"})) {
    c.role = Role::kPhoneticGiven;
  } else if (OneOf(heading, {"phonetic last name", "phonetic family name", "family name yomi"})) {
    c.role = Role::kPhoneticFamily;
  } else if (OneOf(heading, {"organization", "organisation", "company", "company name", "organization name",
                             "organization 1 - name", "org", "firma", "société", "societe", "entreprise", "empresa",
                             "organización", "organizacion", "compañía"})) {
    c.role = Role::kOrganization;
  } else if (OneOf(heading, {"notes", "note", "comments", "comment", "notizen", "notiz", "bemerkungen", "remarques",
                             "commentaires", "notas", "nota", "comentarios"})) {
    c.role = Role::kNotes;
  } else if (IsPhoneHeading(heading)) {
    c.base = TypeColumnBase(heading);
    // An empty base means the heading does not end in a type word, so the column holds numbers:
    // "mobile phone" is a phone labelled "mobile", "phone type" a type column with base "phone".
    c.role = c.base.empty() ? Role::kPhone : Role::kPhoneLabel;
    if (c.role == Role::kPhone) c.label = PhoneColumnLabel(heading);
  }
  return c;
}

// The heading of a number column that a type column's base names: "Phone"
// for "Phone Type", "Phone 1 Value" or "Phone 1" for "Phone 1 Type".
bool NamesColumn(const std::string& base, std::string_view raw_heading) {
  std::string heading = Lower(Trimmed(raw_heading));
  return heading == base || heading == base + " value" || heading == base + " - value" || heading == base + " number";
}

// Each type column labels the number column its heading names, else the
// nearest number column before it.
void PairTypeColumns(std::vector<Column>& columns, const std::vector<std::string>& headings) {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].role != Role::kPhoneLabel) continue;
    int paired = -1;
    // The whole header is searched, so a type column may stand before its number column. The first
    // number column with the same group or a matching heading is taken.
    for (size_t j = 0; j < columns.size() && paired < 0; ++j) {
      bool google = columns[i].group != 0 && columns[j].group == columns[i].group;
      bool named = !columns[i].base.empty() && NamesColumn(columns[i].base, headings[j]);
      if (columns[j].role == Role::kPhone && (google || named)) paired = static_cast<int>(j);
    }
    // With "Name,Mobile,Phone Type" the base "phone" names no column, so the type falls to
    // "Mobile" on its left. A type column with a group never falls back this way: without its
    // number column it labels nothing.
    for (size_t j = i; j-- > 0 && paired < 0 && columns[i].group == 0;)
      if (columns[j].role == Role::kPhone) paired = static_cast<int>(j);
    // The first type column paired with a number column keeps it; a later one is not used.
    if (paired >= 0 && columns[paired].label_column < 0) columns[paired].label_column = static_cast<int>(i);
  }
}

// The header alone decides: exactly these three headings in this order, in upper or lower case.
bool IsRinglore(const std::vector<std::string>& header) {
  return header.size() == 3 && core::SameAsciiWord(Trimmed(header[0]), "Name") &&
         core::SameAsciiWord(Trimmed(header[1]), "Number") && core::SameAsciiWord(Trimmed(header[2]), "Notes");
}

const std::string& Field(const CsvRow& row, size_t i) {
  // A row may have fewer fields than the header, and a missing field reads as empty. The empty
  // string is static so that the returned reference stays valid after the call.
  static const std::string empty;
  return i < row.fields.size() ? row.fields[i] : empty;
}

// Google marks the primary one as "* Mobile".
std::string GoogleLabel(std::string_view text) {
  std::string_view t = Trimmed(text);
  if (t.starts_with("* ")) t = Trimmed(t.substr(2));
  return Lower(t);
}

// Splits a cell that holds several values: "555-0100 ::: 555-0101" gives two. Values are trimmed
// and blank ones dropped, so an empty cell gives an empty list.
std::vector<std::string> GoogleValues(std::string_view text) {
  std::vector<std::string> values;
  size_t at = 0;
  for (;;) {
    size_t end = text.find(" ::: ", at);
    std::string_view v = Trimmed(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (!v.empty()) values.emplace_back(v);
    if (end == std::string_view::npos) return values;
    at = end + 5;
  }
}

Contact RingloreEntry(const CsvRow& row) {
  Contact c;
  c.entry = true;
  c.origin = platform::TextOrigin::kRinglore;
  c.line = row.line;
  // The fields are copied without trimming or splitting, and the phone is added even when its
  // number is empty.
  c.formatted_name = Field(row, 0);
  c.phones.push_back({Field(row, 1), "", {}});
  c.note = Field(row, 2);
  return c;
}

void AddPhones(Contact& c, const CsvRow& row, const Column& column, std::string_view value) {
  std::vector<std::string> labels;
  if (column.label_column >= 0)
    for (const std::string& l : GoogleValues(Field(row, column.label_column))) labels.push_back(GoogleLabel(l));
  // The heading's own label stands in when there is no type column or its cell is empty: a "Mobile
  // Phone" column then still gives "mobile".
  if (labels.empty() && column.group == 0) labels.push_back(column.label);
  std::vector<std::string> numbers = GoogleValues(value);
  for (size_t n = 0; n < numbers.size(); ++n) {
    // Labels go with numbers by position: two numbers with "* Mobile ::: Work" become "mobile" and
    // "work". A number beyond the last label takes the first one, so a single "Mobile" serves
    // every number in the cell.
    std::string label = n < labels.size() ? labels[n] : labels.empty() ? "" : labels.front();
    c.phones.push_back({numbers[n], label, {}});
  }
}

Contact RowContact(const CsvRow& row, const std::vector<Column>& columns) {
  Contact c;
  c.line = row.line;
  // Several columns may share a role, and their values are joined in column order. An empty value
  // adds no separator.
  auto append = [](std::string& to, std::string_view text, const char* between) {
    if (text.empty()) return;
    to += (to.empty() ? "" : between) + std::string(text);
  };
  // The loop runs over the header's columns, so fields beyond the header are ignored.
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string_view value = Trimmed(Field(row, i));
    switch (columns[i].role) {
      case Role::kFullName: append(c.formatted_name, value, " "); break;
      case Role::kGiven: append(c.given, value, " "); break;
      case Role::kFamily: append(c.family, value, " "); break;
      case Role::kPhoneticGiven: append(c.phonetic_given, value, " "); break;
      case Role::kPhoneticFamily: append(c.phonetic_family, value, " "); break;
      case Role::kOrganization:
        // Unlike the names, organizations are not joined: the first one that is not empty holds.
        if (c.organization.empty()) c.organization = value;
        break;
      case Role::kNotes: append(c.note, value, "; "); break;
      case Role::kPhone: AddPhones(c, row, columns[i], value); break;
      // Type cells are read by AddPhones through label_column, together with their numbers.
      case Role::kPhoneLabel:
      case Role::kOther: break;
    }
  }
  // This has to wait until the last column is read, because one number may stand in two columns,
  // such as a work phone and a work fax.
  SettleNumbers(c);
  return c;
}

bool AllEmpty(const CsvRow& row) {
  for (const std::string& f : row.fields)
    if (!f.empty()) return false;
  return true;
}

// Excel's first line "sep=;" names the separator; the header follows it.
bool SeparatorLine(std::string_view& text, char& separator) {
  // Without a line end find_first_of gives npos, and std::min turns that into the whole text.
  size_t end = std::min(text.find_first_of("\r\n"), text.size());
  std::string_view line = Trimmed(text.substr(0, end));
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  // Five characters are "sep=" and the separator itself. Any other line returns false with text
  // and separator untouched, and is then read as the header.
  if (line.size() != 5 || !StartsWithWord(line, "sep=")) return false;
  separator = line[4];
  // CRLF, CR alone and LF alone each count as one line end, so a blank line after it is not
  // swallowed.
  if (end < text.size() && text[end] == '\r') ++end;
  if (end < text.size() && text[end] == '\n') ++end;
  text.remove_prefix(end);
  return true;
}

}  // namespace

ReadFault StreamCsvContacts(std::string_view bytes, const ContactSink& each) {
  // The text may be a view into storage, so storage has to live as long as the records are read.
  std::string storage;
  std::string_view text = FileText(bytes, storage);
  char separator = ',';
  int first_line = 1;
  if (SeparatorLine(text, separator))
    first_line = 2;
  else
    separator = CsvSeparator(text);
  CsvRecords records(text, separator, first_line);
  CsvRow header;
  // Next() returns false both at the end and at a fault, and error_line() tells them apart. A file
  // without a header row is no fault and gives no contacts.
  if (!records.Next(header)) {
    if (records.error_line() != 0) return {records.error_line(), "quoted field without its closing quote"};
    return {};
  }
  auto rows = [&](auto contact_of) -> ReadFault {
    for (CsvRow row; records.Next(row);)
      if (!AllEmpty(row) && !each(contact_of(row))) return {};
    if (records.error_line() != 0) return {records.error_line(), "quoted field without its closing quote"};
    return {};
  };
  // This comes before the headings are classified; otherwise the entries would be trimmed and
  // their numbers split and settled like another program's.
  if (IsRinglore(header.fields)) return rows(RingloreEntry);
  std::vector<Column> columns;
  bool has_name = false, has_phone = false;
  for (const std::string& heading : header.fields) {
    columns.push_back(Classify(heading));
    Role role = columns.back().role;
    // An organization column is enough for a name, so "Company,Phone" is accepted; phonetic name
    // columns alone are not.
    has_name |= role == Role::kFullName || role == Role::kGiven || role == Role::kFamily || role == Role::kOrganization;
    has_phone |= role == Role::kPhone;
  }
  PairTypeColumns(columns, header.fields);
  if (!has_name) return {header.line, std::string("no name column in the header") + kExpectedHeader};
  if (!has_phone) return {header.line, std::string("no phone column in the header") + kExpectedHeader};
  return rows([&](const CsvRow& row) { return RowContact(row, columns); });
}

ReadOutcome ReadCsvContacts(std::string_view bytes) {
  return Collected([&](const ContactSink& each) { return StreamCsvContacts(bytes, each); });
}

}  // namespace contacts
