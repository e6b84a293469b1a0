/*
 * Finds the byte range of each property in a file that holds a single card, and builds a changed
 * copy of that file from edits to those ranges. ReadCardText fills a CardText whose lines carry
 * offsets into its own bytes, and LinesAt and LinesNamed pick lines out of it by pointer. CardEdit
 * records each change as a range with its folded text, and Text() applies them in one pass. The
 * pointers and offsets hold only while that CardText stays alive and unchanged.
 */
#include "contacts/card_text.h"

#include <algorithm>

#include "contacts/ascii_case.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_writer.h"

namespace contacts {
namespace {

// BEGIN:VCARD or END:VCARD, also with a group before it (item1.BEGIN:VCARD).
bool IsBoundary(std::string_view text, std::string_view word) {
  text = Trimmed(text);
  size_t dot = text.find('.');
  if (dot != std::string_view::npos && dot < text.find(':')) text.remove_prefix(dot + 1);
  return core::SameAsciiWord(text, word);
}

// The first LF decides for the whole file: with a CR before it the answer is CRLF. A file with CR
// alone gives CR, and one without a line end gives CRLF.
std::string LineEndOf(std::string_view bytes) {
  size_t lf = bytes.find('\n');
  if (lf == std::string_view::npos) return bytes.find('\r') != std::string_view::npos ? "\r" : "\r\n";
  return lf > 0 && bytes[lf - 1] == '\r' ? "\r\n" : "\n";
}

// Quoted-printable lines are continued by soft line breaks ("=" at the
// end), never inside an "=XX".
void AppendSoftBroken(std::string& out, std::string_view line, std::string_view line_end) {
  while (line.size() > 75) {
    // A piece is at most 74 bytes plus its "=". An "=C3" that begins at offset 73 moves the cut
    // back to 73, one at 72 moves it to 72, so the escape opens the next piece whole.
    size_t cut = 74;
    if (line[cut - 1] == '=')
      cut -= 1;
    else if (line[cut - 2] == '=')
      cut -= 2;
    out.append(line.substr(0, cut));
    out += '=';
    out += line_end;
    line.remove_prefix(cut);
  }
  out.append(line);
  out += line_end;
}

}  // namespace

bool ReadCardText(std::string_view file, CardText& card, std::string& why) {
  card = CardText{};
  card.bytes = file.starts_with("\xFF\xFE") || file.starts_with("\xFE\xFF") ? FileTextToUtf8(file) : std::string(file);
  const std::string& bytes = card.bytes;
  card.line_end = LineEndOf(bytes);
  std::vector<PhysicalLine> physical = SplitLines(bytes);
  std::vector<LogicalLine> logical = Unfold(physical);
  // The number of a logical line is that of its first physical line, 1-based. The pointer
  // difference is an offset only because the physical lines are views into bytes. Past the last
  // line the answer is the file's size.
  auto offset_of = [&](size_t i) {
    return i < logical.size() ? static_cast<size_t>(physical[logical[i].number - 1].text.data() - bytes.data())
                              : bytes.size();
  };
  int depth = 0, cards = 0;
  for (size_t i = 0; i < logical.size(); ++i) {
    const std::string& text = logical[i].text;
    if (IsBoundary(text, "BEGIN:VCARD")) {
      // Only an outermost BEGIN counts: BEGIN, BEGIN, END, END takes depth through 1, 2, 1, 0 and
      // makes one card, with end_at at the last END.
      if (depth++ == 0) ++cards;
      continue;
    }
    if (depth == 0) continue;
    if (IsBoundary(text, "END:VCARD")) {
      if (--depth == 0) card.end_at = offset_of(i);
      continue;
    }
    CardLine line;
    if (depth > 1 || !ParseProperty(text, line.property)) continue;  // a nested card, an unfolded photo line
    line.begin = offset_of(i);
    // Ending where the next logical line begins takes in the folds and the line end, so a removal
    // leaves no piece of the property behind.
    line.end = offset_of(i + 1);
    line.head = text.substr(0, ValueColon(text));
    line.property.line = logical[i].number;
    const Property& p = line.property;
    // Of several VERSION or PRODID lines the last one holds, of several UIDs the first that is not
    // blank.
    if (p.name == "version") card.version = VersionNumber(p.value);
    if (p.name == "uid" && card.uid.empty()) card.uid = std::string(Trimmed(DecodedValue(p)));
    if (p.name == "prodid") card.ours = "PRODID:" + DecodedValue(p) == kRingloreProductId;
    card.lines.push_back(std::move(line));
  }
  if (cards == 0)
    why = "holds no card";
  else if (cards > 1)
    why = "holds " + std::to_string(cards) + " cards";
  else if (depth > 0)
    why = "has no END:VCARD";
  else
    return true;
  return false;
}

// The result follows the card's order, not that of the numbers asked for, and a number given twice
// still yields its line once.
std::vector<const CardLine*> LinesAt(const CardText& card, const std::vector<int>& lines) {
  std::vector<const CardLine*> out;
  for (const CardLine& line : card.lines)
    if (std::find(lines.begin(), lines.end(), line.property.line) != lines.end()) out.push_back(&line);
  return out;
}

std::vector<const CardLine*> LinesNamed(const CardText& card, std::string_view name) {
  std::vector<const CardLine*> out;
  for (const CardLine& line : card.lines)
    if (line.property.name == name) out.push_back(&line);
  return out;
}

std::string CardEdit::Folded(std::string_view text) const {
  std::string out;
  if (IsQuotedPrintable(text))
    AppendSoftBroken(out, text, card_.line_end);
  else
    AppendFolded(out, text, card_.line_end);
  return out;
}

void CardEdit::Replace(const CardLine& line, std::string_view text) {
  changes_.push_back({line.begin, line.end, Folded(text), static_cast<int>(changes_.size())});
}

// Empty text over a range that is not empty is the mark Removed() looks for.
void CardEdit::Remove(const CardLine& line) {
  changes_.push_back({line.begin, line.end, "", static_cast<int>(changes_.size())});
}

void CardEdit::AddAfter(const CardLine& line, std::string_view text) {
  changes_.push_back({line.end, line.end, Folded(text), static_cast<int>(changes_.size())});
}

void CardEdit::AddBeforeEnd(std::string_view text) {
  changes_.push_back({card_.end_at, card_.end_at, Folded(text), static_cast<int>(changes_.size())});
}

bool CardEdit::Removed(const CardLine& line) const {
  return std::any_of(changes_.begin(), changes_.end(), [&](const Change& c) {
    return c.begin == line.begin && c.end == line.end && c.text.empty() && c.end > c.begin;
  });
}

std::string CardEdit::Text() const {
  std::vector<Change> changes = changes_;
  // By place; at one place the additions first, in the order they were
  // made, then a change of the line that begins there.
  std::sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) {
    bool a_adds = a.begin == a.end, b_adds = b.begin == b.end;
    if (a.begin != b.begin) return a.begin < b.begin;
    // With properties at 0-20 and 20-40, an addition after the first is {20, 20} and a removal of
    // the second {20, 40}. Were the removal applied first, at would be 40 and the addition would
    // be skipped below.
    if (a_adds != b_adds) return a_adds;
    // std::sort does not keep equal elements in order, so the recorded order also decides which of
    // two changes to one line comes first.
    return a.order < b.order;
  });
  std::string out;
  size_t at = 0;
  for (const Change& c : changes) {
    if (c.begin < at) continue;  // a second change of the same line: the first one holds
    out.append(card_.bytes, at, c.begin - at);
    out += c.text;
    at = c.end;
  }
  out.append(card_.bytes, at, std::string::npos);
  return out;
}

}  // namespace contacts
