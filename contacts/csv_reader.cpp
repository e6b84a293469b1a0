#include "contacts/csv_reader.h"

#include <map>
#include <string>
#include <vector>

#include "contacts/ascii_case.h"
#include "contacts/csv_rows.h"
#include "contacts/text_encoding.h"

namespace contacts {
namespace {

enum class Role { kOther, kFullName, kGiven, kFamily, kOrganization, kNotes, kPhone, kPhoneLabel };

struct Column {
  Role role = Role::kOther;
  std::string label;      // a phone column's own type: "mobile" of "Mobile Phone"
  int group = 0;          // N of Google's "Phone N - Value" and "Phone N - Type"
  int label_column = -1;  // a Google phone column's "Phone N - Type" column
};

bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == w) return true;
  return false;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find_first_of(separators, at);
    if (end == std::string_view::npos) end = text.size();
    if (end > at) parts.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// Google's "Phone 2 - Value": the group and what the column holds.
bool GooglePhoneColumn(const std::string& heading, int& group, std::string& part) {
  if (!heading.starts_with("phone ")) return false;
  size_t dash = heading.find(" - ");
  if (dash == std::string::npos || dash <= 6) return false;
  std::string number = heading.substr(6, dash - 6);
  if (number.find_first_not_of("0123456789") != std::string::npos || number.size() > 4) return false;
  group = std::stoi(number);
  part = heading.substr(dash + 3);
  return true;
}

bool IsPhoneWord(const std::string& word) {
  return OneOf(word, {"phone", "telephone", "tel", "mobile", "cell", "cellphone", "fax", "pager"});
}

// "Mobile Phone" is a mobile number, "Home Phone 2" a home one.
std::string PhoneColumnLabel(const std::string& heading) {
  std::string label;
  std::vector<std::string> words = Split(heading, " ");
  if (!words.empty() && words.back().find_first_not_of("0123456789") == std::string::npos) words.pop_back();
  for (const std::string& w : words) {
    if (OneOf(w, {"phone", "telephone", "tel", "number", "no", "no."})) continue;
    label += (label.empty() ? "" : " ") + w;
  }
  return label;
}

Column Classify(std::string_view raw_heading) {
  std::string heading = Lower(Trimmed(raw_heading));
  Column c;
  std::string part;
  if (GooglePhoneColumn(heading, c.group, part)) {
    if (part == "value")
      c.role = Role::kPhone;
    else if (part == "type" || part == "label")
      c.role = Role::kPhoneLabel;
    return c;
  }
  if (OneOf(heading, {"name", "full name", "display name", "formatted name", "fn", "contact name"})) {
    c.role = Role::kFullName;
  } else if (OneOf(heading, {"given name", "first name", "firstname", "given"})) {
    c.role = Role::kGiven;
  } else if (OneOf(heading, {"family name", "last name", "lastname", "surname"})) {
    c.role = Role::kFamily;
  } else if (OneOf(heading, {"organization", "organisation", "company", "company name", "organization name",
                             "organization 1 - name", "org"})) {
    c.role = Role::kOrganization;
  } else if (OneOf(heading, {"notes", "note", "comments", "comment"})) {
    c.role = Role::kNotes;
  } else {
    bool phone = heading == "number";
    for (const std::string& w : Split(heading, " /-_().,'"))
      if (IsPhoneWord(w)) phone = true;
    if (phone) {
      c.role = Role::kPhone;
      c.label = PhoneColumnLabel(heading);
    }
  }
  return c;
}

bool IsRinglore(const std::vector<std::string>& header) {
  return header.size() == 3 && SameWord(Trimmed(header[0]), "Name") && SameWord(Trimmed(header[1]), "Number") &&
         SameWord(Trimmed(header[2]), "Notes");
}

const std::string& Field(const CsvRow& row, size_t i) {
  static const std::string empty;
  return i < row.fields.size() ? row.fields[i] : empty;
}

// Google marks the primary one as "* Mobile".
std::string GoogleLabel(std::string_view text) {
  std::string_view t = Trimmed(text);
  if (t.starts_with("* ")) t = Trimmed(t.substr(2));
  return Lower(t);
}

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
  c.line = row.line;
  c.formatted_name = Field(row, 0);
  c.phones.push_back({Field(row, 1), "", {}});
  c.note = Field(row, 2);
  return c;
}

Contact RowContact(const CsvRow& row, const std::vector<Column>& columns) {
  Contact c;
  c.line = row.line;
  auto append = [](std::string& to, std::string_view text, const char* between) {
    if (text.empty()) return;
    to += (to.empty() ? "" : between) + std::string(text);
  };
  for (size_t i = 0; i < columns.size(); ++i) {
    std::string_view value = Trimmed(Field(row, i));
    switch (columns[i].role) {
      case Role::kFullName: append(c.formatted_name, value, " "); break;
      case Role::kGiven: append(c.given, value, " "); break;
      case Role::kFamily: append(c.family, value, " "); break;
      case Role::kOrganization:
        if (c.organization.empty()) c.organization = value;
        break;
      case Role::kNotes: append(c.note, value, "; "); break;
      case Role::kPhone: {
        std::vector<std::string> labels;
        if (columns[i].label_column >= 0) {
          for (const std::string& l : GoogleValues(Field(row, columns[i].label_column)))
            labels.push_back(GoogleLabel(l));
        } else if (columns[i].group == 0) {
          labels.push_back(columns[i].label);
        }
        std::vector<std::string> numbers = GoogleValues(value);
        for (size_t n = 0; n < numbers.size(); ++n) {
          std::string label = n < labels.size() ? labels[n] : labels.empty() ? "" : labels.front();
          c.phones.push_back({numbers[n], label, {}});
        }
        break;
      }
      case Role::kPhoneLabel:
      case Role::kOther: break;
    }
  }
  return c;
}

bool AllEmpty(const CsvRow& row) {
  for (const std::string& f : row.fields)
    if (!f.empty()) return false;
  return true;
}

ReadOutcome Fault(int line, std::string text) {
  ReadOutcome out;
  out.error_line = line;
  out.error = std::move(text);
  return out;
}

}  // namespace

ReadOutcome ReadCsvContacts(std::string_view bytes) {
  std::string text = FileTextToUtf8(bytes);
  CsvRows csv = SplitCsv(text, CsvSeparator(text));
  if (csv.error_line != 0) return Fault(csv.error_line, "quoted field without its closing quote");
  if (csv.rows.empty()) return Fault(1, "no header line");
  const CsvRow& header = csv.rows.front();
  ReadOutcome out;
  if (IsRinglore(header.fields)) {
    for (size_t r = 1; r < csv.rows.size(); ++r)
      if (!AllEmpty(csv.rows[r])) out.contacts.push_back(RingloreEntry(csv.rows[r]));
    return out;
  }
  std::vector<Column> columns;
  bool has_name = false, has_phone = false;
  for (const std::string& heading : header.fields) {
    columns.push_back(Classify(heading));
    Role role = columns.back().role;
    has_name |= role == Role::kFullName || role == Role::kGiven || role == Role::kFamily || role == Role::kOrganization;
    has_phone |= role == Role::kPhone;
  }
  std::map<int, int> label_columns;  // group to its Type or Label column
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].role == Role::kPhoneLabel) label_columns.emplace(columns[i].group, static_cast<int>(i));
  for (Column& c : columns)
    if (c.role == Role::kPhone && c.group != 0 && label_columns.contains(c.group))
      c.label_column = label_columns[c.group];
  if (!has_name) return Fault(header.line, "no name column in the header");
  if (!has_phone) return Fault(header.line, "no phone column in the header");
  for (size_t r = 1; r < csv.rows.size(); ++r)
    if (!AllEmpty(csv.rows[r])) out.contacts.push_back(RowContact(csv.rows[r], columns));
  return out;
}

}  // namespace contacts
