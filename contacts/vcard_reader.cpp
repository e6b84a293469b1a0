#include "contacts/vcard_reader.h"

#include <map>
#include <string>
#include <vector>

#include "contacts/ascii_case.h"
#include "contacts/contact_numbers.h"
#include "contacts/phone_kinds.h"
#include "contacts/phone_number.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_lines.h"
#include "contacts/vcard_writer.h"

namespace contacts {

size_t ValueColon(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

bool IsQuotedPrintable(std::string_view line) {
  return Lower(line.substr(0, ValueColon(line))).find("quoted-printable") != std::string::npos;
}

bool IsEncodingWord(std::string_view word) {
  std::string w = Lower(Trimmed(word));
  return w == "quoted-printable" || w == "base64" || w == "b" || w == "8bit" || w == "7bit";
}

int VersionNumber(std::string_view value) {
  value = Trimmed(value);
  if (value.starts_with("2")) return 21;
  if (value.starts_with("4")) return 40;
  return 30;
}

namespace {

// The lines of the text one at a time; lines end at LF, CR LF or a lone CR.
class PhysicalLines {
 public:
  explicit PhysicalLines(std::string_view text) : text_(text) {}
  bool Next(PhysicalLine& line) {
    if (at_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string_view::npos) end = text_.size();
    line = {text_.substr(at_, end - at_), number_++};
    at_ = end;
    if (at_ < text_.size() && text_[at_] == '\r') ++at_;
    if (at_ < text_.size() && text_[at_] == '\n') ++at_;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
  int number_ = 1;
};

// A property's name, without its group ("item1.TEL" is "tel"), lower case.
std::string PropertyName(std::string_view line) {
  std::string_view name = line.substr(0, std::min(line.find_first_of(";:"), line.size()));
  if (size_t dot = name.find('.'); dot != std::string_view::npos) name = name.substr(dot + 1);
  return Lower(Trimmed(name));
}

// BEGIN:VCARD or END:VCARD, with or without a group ("item1.BEGIN:VCARD").
bool IsCardLine(std::string_view line, std::string_view keyword) {
  line = Trimmed(line);
  size_t colon = line.find(':');
  return colon != std::string_view::npos && PropertyName(line) == keyword &&
         core::SameAsciiWord(Trimmed(line.substr(colon + 1)), "VCARD");
}

bool StartsCardBoundary(std::string_view line) { return IsCardLine(line, "end") || IsCardLine(line, "begin"); }

// The properties the reader looks at; the others (a photo of many
// thousand folded lines) are passed over without being joined.
bool Kept(std::string_view line) {
  static constexpr std::string_view kNames[] = {"begin", "end", "version", "n",      "fn",       "org",
                                                "note",  "tel", "agent",   "prodid", "x-ablabel"};
  std::string name = PropertyName(line);
  for (std::string_view k : kNames)
    if (name == k) return true;
  return false;
}

// The lines of a list one at a time, for a card already split.
class ListedLines {
 public:
  explicit ListedLines(const std::vector<PhysicalLine>& lines) : lines_(lines) {}
  bool Next(PhysicalLine& line) {
    if (at_ >= lines_.size()) return false;
    line = lines_[at_++];
    return true;
  }

 private:
  const std::vector<PhysicalLine>& lines_;
  size_t at_ = 0;
};

// Logical lines: folded lines joined (a line that starts with a blank or a
// tab continues the one before, less that character), and quoted-printable
// soft line breaks (a value ending in "=" goes on at the start of the next
// line). With pass_over, a property the reader does not look at (a
// photo's lines) is passed over without being joined: its text is its
// first line only.
template <typename Source>
class LogicalLines {
 public:
  LogicalLines(Source lines, bool pass_over) : lines_(std::move(lines)), pass_over_(pass_over) {
    have_next_ = lines_.Next(next_);
  }

  bool Next(LogicalLine& logical) {
    if (!have_next_) return false;
    PhysicalLine first = next_;
    have_next_ = lines_.Next(next_);
    bool kept = !pass_over_ || Kept(first.text);
    logical.text.assign(first.text);
    logical.number = first.number;
    // Whether the value is quoted-printable, known once the colon is read;
    // looked at once, so that a value of many soft breaks stays linear.
    enum { kUnknown, kYes, kNo } qp = kUnknown;
    bool ends_in_equals = first.text.ends_with('=');
    auto quoted_printable = [&] {
      if (qp == kUnknown && ValueColon(logical.text) != std::string::npos)
        qp = IsQuotedPrintable(logical.text) ? kYes : kNo;
      return qp == kYes;
    };
    for (; have_next_; have_next_ = lines_.Next(next_)) {
      std::string_view more = next_.text;
      if (!more.empty() && (more[0] == ' ' || more[0] == '\t')) {
        more.remove_prefix(1);
      } else if (!(ends_in_equals && quoted_printable() && !StartsCardBoundary(more))) {
        break;
      } else if (kept) {
        logical.text.pop_back();  // the soft break's "="
      }
      if (kept) logical.text += more;
      ends_in_equals = kept ? logical.text.ends_with('=') : more.ends_with('=');
    }
    return true;
  }

 private:
  Source lines_;
  PhysicalLine next_{};
  bool have_next_ = false;
  bool pass_over_;
};

}  // namespace

std::vector<PhysicalLine> SplitLines(std::string_view text) {
  std::vector<PhysicalLine> lines;
  PhysicalLines source(text);
  for (PhysicalLine line; source.Next(line);) lines.push_back(line);
  return lines;
}

std::vector<LogicalLine> Unfold(const std::vector<PhysicalLine>& lines) {
  std::vector<LogicalLine> out;
  LogicalLines<ListedLines> source(ListedLines(lines), false);
  for (LogicalLine line; source.Next(line);) out.push_back(line);
  return out;
}

std::vector<std::string> SplitOutsideQuotes(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

namespace {

std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  return std::string(value);
}

void AddTypes(Property& p, std::string_view list) {
  for (const std::string& t : SplitOutsideQuotes(Unquoted(list), ','))
    if (!Trimmed(t).empty()) p.types.push_back(Lower(Trimmed(t)));
}

}  // namespace

bool ParseProperty(std::string_view line, Property& p) {
  size_t colon = ValueColon(line);
  if (colon == std::string_view::npos) return false;
  p.value = std::string(line.substr(colon + 1));
  std::vector<std::string> head = SplitOutsideQuotes(line.substr(0, colon), ';');
  std::string_view name = head[0];
  if (size_t dot = name.find('.'); dot != std::string_view::npos) {
    p.group = Lower(name.substr(0, dot));
    name = name.substr(dot + 1);
  }
  p.name = Lower(Trimmed(name));
  for (size_t i = 1; i < head.size(); ++i) {
    std::string_view param = head[i];
    size_t eq = param.find('=');
    if (eq == std::string_view::npos) {
      // vCard 2.1 writes bare parameter values: TEL;CELL;PREF, or an
      // encoding on its own.
      std::string bare = Lower(Trimmed(param));
      if (IsEncodingWord(bare))
        p.encoding = bare;
      else if (!bare.empty())
        p.types.push_back(bare);
      continue;
    }
    std::string key = Lower(Trimmed(param.substr(0, eq)));
    std::string_view value = param.substr(eq + 1);
    if (key == "type")
      AddTypes(p, value);
    else if (key == "encoding")
      p.encoding = Lower(Unquoted(value));
    else if (key == "charset")
      p.charset = Unquoted(value);
    else if (key == "value")
      p.value_type = Lower(Unquoted(value));
  }
  return true;
}

namespace {

// "=XX" is the byte XX; an "=" that ends the value is a soft line break
// with nothing after it; any other "=" stays.
std::string DecodeQuotedPrintable(std::string_view text) {
  if (text.ends_with('=')) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size()) {
      int hi = core::HexDigitValue(text[i + 1]), lo = core::HexDigitValue(text[i + 2]);
      if (hi >= 0 && lo >= 0) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

struct Card {
  int version = 30;  // 21, 30 or 40; 3.0 until a VERSION says otherwise
  int begin_line = 0;
  std::vector<Property> properties;
};

}  // namespace

std::string DecodedValue(const Property& p) {
  std::string raw = p.encoding == "quoted-printable" ? DecodeQuotedPrintable(p.value) : p.value;
  return DeclaredCharsetToUtf8(p.charset, raw);
}

std::vector<std::string> Components(std::string_view text) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      parts.back() += text[i];
      parts.back() += text[++i];
    } else if (text[i] == ';') {
      parts.emplace_back();
    } else {
      parts.back() += text[i];
    }
  }
  return parts;
}

std::string Unescaped(std::string_view text, int version) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[i + 1];
    if (next == ';') {
      out += ';';
    } else if (version >= 30 && (next == '\\' || next == ',' || next == ':')) {
      out += next;
    } else if (version >= 30 && (next == 'n' || next == 'N')) {
      out += '\n';
    } else {
      out += '\\';
      continue;
    }
    ++i;
  }
  return out;
}

namespace {

// Apple wraps its own labels as _$!<Mobile>!$_, and runs the words of its
// fax labels together (_$!<HomeFAX>!$_).
std::string CustomLabel(std::string text) {
  bool apple = text.starts_with("_$!<") && text.ends_with(">!$_") && text.size() >= 8;
  if (apple) text = text.substr(4, text.size() - 8);
  std::string label = Lower(Trimmed(text));
  if (apple && label.size() > 3 && label.ends_with("fax")) label.insert(label.size() - 3, " ");
  return label;
}

std::string TelNumber(const Property& p, std::string text) {
  if ((p.value_type == "uri" || p.value_type.empty()) && StartsWithWord(text, "tel:"))
    return TelUriNumber(std::string_view(text).substr(4));
  return text;
}

Contact MakeContact(const Card& card) {
  Contact c;
  c.line = card.begin_line;
  // An item group's X-ABLabel (Apple's own or a user's label) names its
  // number better than the types written beside it.
  std::map<std::string, std::string> group_labels;
  for (const Property& p : card.properties)
    if (p.name == "x-ablabel" && !p.group.empty())
      group_labels[p.group] = CustomLabel(Unescaped(DecodedValue(p), card.version));
  bool have_n = false, have_fn = false, have_org = false;
  for (const Property& p : card.properties) {
    if (p.encoding == "base64" || p.encoding == "b") continue;
    std::string text = DecodedValue(p);
    if (p.name == "prodid" && "PRODID:" + text == kRingloreProductId) c.origin = platform::TextOrigin::kRinglore;
    if (p.name == "n" && !have_n) {
      std::vector<std::string> parts = Components(text);
      c.family = Unescaped(parts[0], card.version);
      if (parts.size() > 1) c.given = Unescaped(parts[1], card.version);
      have_n = true;
    } else if (p.name == "fn" && !have_fn) {
      c.formatted_name = Unescaped(text, card.version);
      have_fn = true;
    } else if (p.name == "org" && !have_org) {
      c.organization = Unescaped(Components(text)[0], card.version);
      have_org = true;
    } else if (p.name == "x-phonetic-last-name") {
      c.phonetic_family = Unescaped(text, card.version);
    } else if (p.name == "x-phonetic-first-name") {
      c.phonetic_given = Unescaped(text, card.version);
    } else if (p.name == "note") {
      std::string note = Unescaped(text, card.version);
      c.note = c.note.empty() ? note : c.note + "; " + note;
    } else if (p.name == "tel") {
      auto group_label = p.group.empty() ? group_labels.end() : group_labels.find(p.group);
      std::string label =
          group_label != group_labels.end() && !group_label->second.empty() ? group_label->second : KindLabel(p.types);
      c.phones.push_back({TelNumber(p, Unescaped(text, card.version)), label, {p.line}});
    }
  }
  // An empty TEL is a number only in a card Ringlore wrote (an entry
  // without one); from another program it is no number at all.
  if (c.origin != platform::TextOrigin::kRinglore)
    std::erase_if(c.phones,
                  [](const Phone& phone) { return phone.number.find_first_not_of(" \t") == std::string::npos; });
  SettleNumbers(c);
  return c;
}

std::string_view WithoutBom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

// The text the lines are read from: a UTF-16 file as UTF-8 (into
// storage); other files keep their bytes, whose charset each value may
// declare.
std::string_view CardText(std::string_view bytes, std::string& storage) {
  if (IsUtf16(bytes)) {
    storage = FileTextToUtf8(bytes);
    return storage;
  }
  return WithoutBom(bytes);
}

// 2.1 writes an AGENT's card on the lines after "AGENT:" (or after
// "AGENT:BEGIN:VCARD"); it is part of that property and is passed over.
// The nesting of cards still open inside the card being read.
class NestedCards {
 public:
  bool Inside() const { return depth_ > 0; }
  // The property just read; an agent's card may begin after it.
  void After(const Property& p) {
    std::string_view value = Trimmed(p.value);
    agent_ = p.name == "agent" && value.empty();
    if (p.name == "agent" && core::SameAsciiWord(value, "BEGIN:VCARD")) depth_ = 1;
  }
  // A BEGIN:VCARD inside the card: true when it is a nested card's.
  bool Begins() {
    if (!agent_ && depth_ == 0) return false;
    agent_ = false;
    ++depth_;
    return true;
  }
  void Ends() { --depth_; }
  void Other() { agent_ = false; }

 private:
  int depth_ = 0;
  bool agent_ = false;  // the last property was an AGENT with no value
};

}  // namespace

bool LooksLikeVcard(std::string_view bytes) {
  std::string storage;
  PhysicalLines lines(CardText(bytes, storage));
  for (PhysicalLine line; lines.Next(line);)
    if (IsCardLine(line.text, "begin")) return true;
  return false;
}

ReadFault StreamVcards(std::string_view bytes, const ContactSink& each) {
  std::string storage;
  LogicalLines<PhysicalLines> lines(PhysicalLines(CardText(bytes, storage)), true);
  Card card;
  NestedCards nested;
  bool inside = false;
  for (LogicalLine line; lines.Next(line);) {
    if (IsCardLine(line.text, "begin")) {
      if (inside && !nested.Begins()) return {card.begin_line, "card without END:VCARD"};
      if (inside) continue;
      card = Card{};
      card.begin_line = line.number;
      inside = true;
      continue;
    }
    if (!inside) continue;  // blank lines and stray text between cards
    if (nested.Inside()) {
      if (IsCardLine(line.text, "end")) nested.Ends();
      continue;
    }
    if (IsCardLine(line.text, "end")) {
      inside = false;
      if (!each(MakeContact(card))) return {};
      continue;
    }
    Property p;
    p.line = line.number;
    if (!Kept(line.text) || !ParseProperty(line.text, p)) {
      nested.Other();
      continue;  // a property passed over, or a line that is none (an unfolded photo line)
    }
    nested.After(p);
    if (p.name == "version")
      card.version = VersionNumber(p.value);
    else if (p.name != "agent")
      card.properties.push_back(std::move(p));
  }
  if (inside) return {card.begin_line, "card without END:VCARD"};
  return {};
}

ReadOutcome ReadVcards(std::string_view bytes) {
  return Collected([&](const ContactSink& each) { return StreamVcards(bytes, each); });
}

}  // namespace contacts
