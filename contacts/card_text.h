// One vCard file as its bytes, property by property, for writing changes
// into it: a change replaces, removes or adds whole property lines, and
// every other byte of the file stays as it was (the order of the
// properties, their parameters, folds and line ends, photos, properties no
// program here knows).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "contacts/vcard_lines.h"

namespace contacts {

// A property of the card: its bytes in the file, folds and line end
// included, and what the reader makes of it.
struct CardLine {
  size_t begin = 0, end = 0;
  std::string head;  // as written before the value's colon, unfolded
  Property property;
};

struct CardText {
  std::string bytes;            // the file (UTF-16 turned into UTF-8)
  std::vector<CardLine> lines;  // the card's own properties, nested cards left out
  size_t end_at = 0;            // where the END:VCARD line begins
  int version = 30;             // 21, 30 or 40
  std::string line_end;         // what the card ends its lines with
  std::string uid;              // the UID, "" when the card has none
  bool ours = false;            // Ringlore's PRODID
};

// The file's card; false (with why) unless the file holds exactly one.
bool ReadCardText(std::string_view file, CardText& card, std::string& why);

// The lines of the card that begin on these lines of the file.
std::vector<const CardLine*> LinesAt(const CardText& card, const std::vector<int>& lines);
// The card's properties of this name (lower case), in order.
std::vector<const CardLine*> LinesNamed(const CardText& card, std::string_view name);

// Changes to a card, collected and then applied together. New lines are
// given unfolded and without their line end; they are folded and ended as
// the card ends its lines.
class CardEdit {
 public:
  explicit CardEdit(const CardText& card) : card_(card) {}
  void Replace(const CardLine& line, std::string_view text);
  void Remove(const CardLine& line);
  void AddAfter(const CardLine& line, std::string_view text);
  void AddBeforeEnd(std::string_view text);
  bool Removed(const CardLine& line) const;
  // The card's bytes with the changes.
  std::string Text() const;

 private:
  struct Change {
    size_t begin, end;  // the bytes replaced (equal for an addition)
    std::string text;   // what takes their place, folded
    int order;          // keeps additions at one place in their order
  };
  std::string Folded(std::string_view text) const;
  const CardText& card_;
  std::vector<Change> changes_;
};

}  // namespace contacts
