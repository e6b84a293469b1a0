#include "contacts/phone_kinds.h"

#include <algorithm>

namespace contacts {
namespace {

// The standard types in the order a label names them: where the number
// is, then what it is.
constexpr std::string_view kOrdered[] = {"home", "work",  "other", "main",      "cell", "iphone", "fax",   "pager",
                                         "car",  "video", "text",  "textphone", "isdn", "bbs",    "modem", "pcs"};

// Types that say nothing about the number (X-CUSTOM is only a vendor's
// mark that a label of the user's follows elsewhere).
constexpr std::string_view kSilent[] = {"voice", "pref", "msg", "internet", "x-custom"};

// Vendors' types the export knows as labels: Evolution's
// (X-EVOLUTION-CALLBACK and so on), NEC's X-NEC-HOTEL and a satellite phone.
constexpr std::string_view kVendorWords[] = {"assistant", "callback",  "company", "hotel", "primary",
                                             "radio",     "satellite", "telex",   "ttytdd"};

// The words of CSV columns' labels with a vCard type ("Mobile Phone" is a
// cell number, "Business Fax" a work fax).
struct Alias {
  std::string_view word, type;
};
constexpr Alias kAliases[] = {{"mobile", "cell"}, {"business", "work"}};

template <size_t N>
bool In(const std::string_view (&words)[N], std::string_view word) {
  return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

int Rank(std::string_view type) {
  auto it = std::find(std::begin(kOrdered), std::end(kOrdered), type);
  return it == std::end(kOrdered) ? -1 : static_cast<int>(it - std::begin(kOrdered));
}

void AddOnce(std::vector<std::string>& words, std::string word) {
  if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.push_back(std::move(word));
}

std::string Joined(const std::vector<std::string>& words, std::string_view between) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : std::string(between)) + w;
  return out;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (size_t at = 0;;) {
    size_t end = text.find(separator, at);
    parts.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return parts;
    at = end + separator.size();
  }
}

// The vCard type of one word of a label; "" when the word is none.
std::string TypeOfWord(std::string_view word) {
  if (Rank(word) >= 0) return std::string(word);
  for (const Alias& a : kAliases)
    if (a.word == word) return std::string(a.type);
  if (In(kVendorWords, word)) return "x-" + std::string(word);
  return "";
}

}  // namespace

std::string KindLabel(const std::vector<std::string>& types) {
  std::vector<std::string> standard, others, vendors;
  for (const std::string& type : types) {
    if (In(kSilent, type)) continue;
    if (type.starts_with("x-"))
      AddOnce(vendors, type.substr(type.rfind('-') + 1));
    else if (Rank(type) >= 0)
      AddOnce(standard, type);
    else
      AddOnce(others, type);
  }
  std::sort(standard.begin(), standard.end(),
            [](const std::string& a, const std::string& b) { return Rank(a) < Rank(b); });
  for (std::vector<std::string>* more : {&others, &vendors})
    for (std::string& w : *more) AddOnce(standard, std::move(w));
  return Joined(standard, " ");
}

std::string JoinedLabels(const std::vector<std::string>& labels) {
  std::vector<std::string> once;
  for (const std::string& l : labels) AddOnce(once, l);
  return Joined(once, ", ");
}

bool LabelTypes(std::string_view label, std::vector<KindTypes>& kinds) {
  kinds.clear();
  std::vector<std::string_view> parts = Split(label, ", ");
  for (std::string_view part : parts) {
    // A kind named twice is not what JoinedLabels writes.
    if (std::count(parts.begin(), parts.end(), part) > 1) return false;
    KindTypes kind{std::string(part), {}, false};
    for (std::string_view word : Split(part, " ")) {
      std::string type = TypeOfWord(word);
      if (type.empty()) return false;
      AddOnce(kind.types, type);
    }
    kind.exact = KindLabel(kind.types) == part;
    kinds.push_back(std::move(kind));
  }
  return true;
}

}  // namespace contacts
