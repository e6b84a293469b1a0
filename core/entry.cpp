/*
 * Builds entries from texts or record bytes and joins them into records again. PadField gives the
 * fields their fixed widths, so records are joined and cut by position alone. NewEntry and
 * MakeEntry draw identities from the one counter in NewEntryId, while EntryFromRecord takes its
 * identity from the caller.
 */
#include "core/entry.h"

namespace core {

bool operator==(const Entry& a, const Entry& b) {
  return a.name == b.name && a.number == b.number && a.notes == b.notes;
}

std::string PadField(std::string_view text, size_t width) {
  std::string field(text.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// An all-blank field gives an empty text; blanks in front or between words stay.
std::string Unpadded(std::string_view field) {
  size_t end = field.find_last_not_of(' ');
  return std::string(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

EntryId NewEntryId() {
  static EntryId last = 0;
  // Counted up before it is returned, so the first identity is 1 and 0 stays free for no entry.
  return ++last;
}

Entry NewEntry() { return Entry{.id = NewEntryId()}; }

Entry MakeEntry(std::string_view name, std::string_view number, std::string_view notes) {
  return Entry{.name = PadField(name, kNameLength),
               .number = PadField(number, kNumberLength),
               .notes = PadField(notes, kNotesLength),
               .id = NewEntryId()};
}

std::string EntryRecord(const Entry& entry) {
  std::string record;
  record.reserve(kStoredLength);
  record += entry.name;
  record += entry.number;
  record += entry.notes;
  return record;
}

Entry EntryFromRecord(std::string_view record, EntryId id) {
  auto field = [&](size_t first, size_t width) {
    // substr throws when it starts past the end, so a field beyond a short record is made from
    // empty text: of 30 characters, number gets the last 9 and notes is blank.
    return PadField(first < record.size() ? record.substr(first) : std::string_view(), width);
  };
  return Entry{.name = field(0, kNameLength),
               .number = field(kNameLength, kNumberLength),
               .notes = field(kNameLength + kNumberLength, kNotesLength),
               .id = id};
}

// std::string compares its characters as unsigned codes, as the DOS program
// compared its record bytes; the fields have fixed widths, so comparing
// them in turn is comparing the records.
bool RecordLess(const Entry& a, const Entry& b) {
  if (int c = a.name.compare(b.name); c != 0) return c < 0;
  if (int c = a.number.compare(b.number); c != 0) return c < 0;
  return a.notes.compare(b.notes) < 0;
}

void PrintTo(const Entry& entry, std::ostream* os) {
  *os << "{\"" << entry.name << "\", \"" << entry.number << "\", \"" << entry.notes << "\", id " << entry.id << "}";
}

}  // namespace core
