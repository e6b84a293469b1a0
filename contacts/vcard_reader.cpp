#include "contacts/vcard_reader.h"

#include <map>
#include <string>
#include <vector>

#include "contacts/ascii_case.h"
#include "contacts/text_encoding.h"
#include "contacts/vcard_lines.h"
#include "contacts/vcard_writer.h"

namespace contacts {

std::vector<PhysicalLine> SplitLines(std::string_view text) {
  std::vector<PhysicalLine> lines;
  int number = 1;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back({text.substr(at, end - at), number++});
    at = end;
    if (at < text.size() && text[at] == '\r') ++at;
    if (at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

size_t ValueColon(std::string_view line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

namespace {

bool IsQuotedPrintable(std::string_view line) {
  size_t colon = ValueColon(line);
  std::string head = Lower(line.substr(0, colon));
  return head.find("quoted-printable") != std::string::npos;
}

bool StartsCardBoundary(std::string_view line) {
  return StartsWithWord(line, "END:VCARD") || StartsWithWord(line, "BEGIN:VCARD");
}

}  // namespace

std::vector<LogicalLine> Unfold(const std::vector<PhysicalLine>& lines) {
  std::vector<LogicalLine> out;
  for (size_t i = 0; i < lines.size();) {
    LogicalLine logical{std::string(lines[i].text), lines[i].number};
    ++i;
    // Whether the value is quoted-printable, known once the colon is read;
    // looked at once, so that a value of many soft breaks stays linear.
    enum { kUnknown, kYes, kNo } qp = kUnknown;
    auto quoted_printable = [&] {
      if (qp == kUnknown && ValueColon(logical.text) != std::string::npos)
        qp = IsQuotedPrintable(logical.text) ? kYes : kNo;
      return qp == kYes;
    };
    for (;;) {
      if (i < lines.size() && !lines[i].text.empty() && (lines[i].text[0] == ' ' || lines[i].text[0] == '\t')) {
        logical.text += lines[i].text.substr(1);
        ++i;
      } else if (i < lines.size() && logical.text.ends_with('=') && quoted_printable() &&
                 !StartsCardBoundary(lines[i].text)) {
        logical.text.pop_back();
        logical.text += lines[i].text;
        ++i;
      } else {
        break;
      }
    }
    out.push_back(std::move(logical));
  }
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
      if (bare == "quoted-printable" || bare == "base64" || bare == "b" || bare == "8bit" || bare == "7bit")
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

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = LowerAscii(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "=XX" is the byte XX; an "=" that ends the value is a soft line break
// with nothing after it; any other "=" stays.
std::string DecodeQuotedPrintable(std::string_view text) {
  if (text.ends_with('=')) text.remove_suffix(1);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '=' && i + 2 < text.size()) {
      int hi = HexDigit(text[i + 1]), lo = HexDigit(text[i + 2]);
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

// The first type that names what the number is: not one of the generic
// ones and not a vendor's x- type.
std::string TypeLabel(const std::vector<std::string>& types) {
  for (const std::string& t : types)
    if (t != "pref" && t != "voice" && t != "internet" && !t.starts_with("x-")) return t;
  return "";
}

// Apple wraps its own labels as _$!<Mobile>!$_.
std::string CustomLabel(std::string text) {
  if (text.starts_with("_$!<") && text.ends_with(">!$_") && text.size() >= 8) text = text.substr(4, text.size() - 8);
  return Lower(text);
}

std::string TelNumber(const Property& p, std::string text) {
  if ((p.value_type == "uri" || p.value_type.empty()) && StartsWithWord(text, "tel:")) text.erase(0, 4);
  return text;
}

Contact MakeContact(const Card& card) {
  Contact c;
  c.line = card.begin_line;
  std::map<std::string, std::string> group_labels;
  for (const Property& p : card.properties)
    if (p.name == "x-ablabel" && !p.group.empty())
      group_labels[p.group] = CustomLabel(Unescaped(DecodedValue(p), card.version));
  bool have_n = false, have_fn = false, have_org = false, ours = false;
  for (const Property& p : card.properties) {
    if (p.encoding == "base64" || p.encoding == "b") continue;
    if (p.name == "prodid") ours = "PRODID:" + DecodedValue(p) == kRingloreProductId;
    std::string text = DecodedValue(p);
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
    } else if (p.name == "note") {
      std::string note = Unescaped(text, card.version);
      c.note = c.note.empty() ? note : c.note + "; " + note;
    } else if (p.name == "tel") {
      Phone phone{TelNumber(p, Unescaped(text, card.version)), TypeLabel(p.types), {p.line}};
      if (phone.label.empty() && !p.group.empty()) {
        auto it = group_labels.find(p.group);
        if (it != group_labels.end()) phone.label = it->second;
      }
      c.phones.push_back(std::move(phone));
    }
  }
  // An empty TEL is a number only in a card Ringlore wrote (an entry
  // without one); from another program it is no number at all.
  if (!ours)
    std::erase_if(c.phones,
                  [](const Phone& phone) { return phone.number.find_first_not_of(" \t") == std::string::npos; });
  return c;
}

int VersionNumber(std::string_view value) {
  value = Trimmed(value);
  if (value.starts_with("2")) return 21;
  if (value.starts_with("4")) return 40;
  return 30;
}

std::string_view WithoutBom(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

}  // namespace

bool LooksLikeVcard(std::string_view bytes) {
  std::string text = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")
                         ? FileTextToUtf8(bytes.substr(0, 256))
                         : std::string(WithoutBom(bytes.substr(0, 256)));
  size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && StartsWithWord(std::string_view(text).substr(first), "BEGIN:VCARD");
}

ReadOutcome ReadVcards(std::string_view bytes) {
  // A UTF-16 file is read as UTF-8; other files keep their bytes, whose
  // charset each value may declare.
  std::string utf16_text;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    utf16_text = FileTextToUtf8(bytes);
    bytes = utf16_text;
  }
  std::vector<LogicalLine> lines = Unfold(SplitLines(WithoutBom(bytes)));
  ReadOutcome outcome;
  Card card;
  bool inside = false;
  auto fail = [&](int line) {
    outcome.contacts.clear();
    outcome.error_line = line;
    outcome.error = "card without END:VCARD";
  };
  for (const LogicalLine& line : lines) {
    std::string_view text = Trimmed(line.text);
    if (SameWord(text, "BEGIN:VCARD")) {
      if (inside) {
        fail(card.begin_line);
        return outcome;
      }
      card = Card{};
      card.begin_line = line.number;
      inside = true;
      continue;
    }
    if (!inside) continue;  // blank lines and stray text between cards
    if (SameWord(text, "END:VCARD")) {
      outcome.contacts.push_back(MakeContact(card));
      inside = false;
      continue;
    }
    Property p;
    p.line = line.number;
    if (!ParseProperty(line.text, p)) continue;  // a line that is no property (an unfolded photo line)
    if (p.name == "version") {
      card.version = VersionNumber(p.value);
    } else if (p.name == "n" || p.name == "fn" || p.name == "org" || p.name == "note" || p.name == "tel" ||
               p.name == "x-ablabel" || p.name == "prodid") {
      card.properties.push_back(std::move(p));
    }
  }
  if (inside) fail(card.begin_line);
  return outcome;
}

}  // namespace contacts
