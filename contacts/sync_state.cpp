/*
 * Turns the record of a sync into lines of text and back, and hashes the bytes of cards.
 * FormatSyncState writes the folder, then the cards, then the entries; ParseSyncState reads them
 * in one pass, cutting each line into words and giving up at the first one that does not fit. An
 * entry names its card by position in the list, so cards have to come before entries and keep
 * their order.
 */
#include "contacts/sync_state.h"

#include <charconv>

#include "contacts/hex_escape.h"
#include "core/directory.h"
#include "core/entry.h"

namespace contacts {
namespace {

constexpr std::string_view kFirstLine = "RINGLORE SYNC 1";

// blanks: whether a blank is written %20 (in every field but the last).
std::string Escaped(std::string_view text, bool blanks = true) {
  // A lone "%" cannot be mistaken for text, since a percent sign in the text is itself escaped.
  if (text.empty()) return "%";
  // Escaping CR and LF keeps a field from breaking its line, escaping blanks keeps it a single
  // word. Bytes from 0x80 on are not escaped.
  return HexEscaped(text, '%',
                    [blanks](unsigned char c) { return c < 0x20 || (c == ' ' && blanks) || c == '%' || c == 0x7F; });
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool Unescaped(std::string_view text, std::string& out) {
  out.clear();
  if (text == "%") return true;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must lie inside the text: for "%20" i + 2 is 2, below the size of 3, but "%2" is
    // refused.
    if (i + 2 >= text.size()) return false;
    int hi = Hex(text[i + 1]), lo = Hex(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

// The line's words; from the limit-th on, the rest of the line is one.
std::vector<std::string_view> Words(std::string_view line, size_t limit) {
  // With limit 0 the test below never holds, so every blank cuts. Even an empty line gives one
  // (empty) word, which is why ParseSyncState may look at w[0] unchecked.
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at <= line.size()) {
    // With limit 4, "ENTRY 0 1 ANN LEE" gives "ENTRY", "0", "1" and "ANN LEE": the record keeps
    // its blanks.
    size_t blank = words.size() + 1 == limit ? std::string_view::npos : line.find(' ', at);
    if (blank == std::string_view::npos) blank = line.size();
    words.push_back(line.substr(at, blank - at));
    at = blank + 1;
  }
  return words;
}

template <typename T>
bool Number(std::string_view text, T& value, int base = 10) {
  // The number must fill the whole word; "12x", a leading blank or a value too large for T fails.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseCard(const std::vector<std::string_view>& w, SyncedCard& card) {
  if (w.size() != 6 || !Unescaped(w[1], card.uid) || !Unescaped(w[2], card.file) || !Number(w[3], card.hash, 16) ||
      !Unescaped(w[4], card.tag) || card.file.empty())
    return false;
  if (w[5].find_first_not_of("-RI") != std::string_view::npos) return false;
  card.ours = w[5].find('R') != std::string_view::npos;
  card.incomplete = w[5].find('I') != std::string_view::npos;
  return true;
}

bool ParseEntry(const std::vector<std::string_view>& w, size_t cards, SyncedEntry& entry) {
  if (w.size() != 4 || !Number(w[1], entry.card) || !Number(w[2], entry.phone) || !Unescaped(w[3], entry.record))
    return false;
  // The card number is later used as an index, so it must name a card already read.
  if (entry.card < 0 || static_cast<size_t>(entry.card) >= cards || entry.phone < 0 ||
      entry.record.size() > static_cast<size_t>(core::kStoredLength))
    return false;
  // Puts back the padding that FormatSyncState left off.
  entry.record.resize(core::kStoredLength, ' ');
  return true;
}

}  // namespace

std::string FormatSyncState(const SyncState& state) {
  std::string out = std::string(kFirstLine) + "\r\nFOLDER " + Escaped(state.folder) + "\r\n";
  char hash[17];
  for (const SyncedCard& card : state.cards) {
    // 64 bits take at most 16 hex digits. to_chars writes no NUL, so r.ptr marks the end.
    std::to_chars_result r = std::to_chars(hash, hash + 16, card.hash, 16);
    std::string flags = std::string(card.ours ? "R" : "") + (card.incomplete ? "I" : "");
    out += "CARD " + Escaped(card.uid) + " " + Escaped(card.file) + " " + std::string(hash, r.ptr) + " " +
           Escaped(card.tag) + " " + (flags.empty() ? "-" : flags) + "\r\n";
  }
  for (const SyncedEntry& entry : state.entries)
    out += "ENTRY " + std::to_string(entry.card) + " " + std::to_string(entry.phone) + " " +
           Escaped(core::Unpadded(std::string_view(entry.record).substr(0, core::kStoredLength)), false) + "\r\n";
  return out;
}

bool ParseSyncState(std::string_view bytes, SyncState& state) {
  // Starts from an empty state; after a false return it may hold the lines read so far.
  state = SyncState{};
  size_t at = 0;
  int line_number = 0;
  while (at < bytes.size()) {
    size_t end = bytes.find("\r\n", at);
    if (end == std::string_view::npos) return false;  // every line ends in CR LF; a cut file is damaged
    std::string_view line = bytes.substr(at, end - at);
    at = end + 2;
    std::vector<std::string_view> w = Words(line, line.starts_with("ENTRY ") ? 4 : 0);
    bool ok = false;
    if (line_number++ == 0) {
      ok = line == kFirstLine;
    } else if (w[0] == "FOLDER") {
      ok = w.size() == 2 && Unescaped(w[1], state.folder);
    } else if (w[0] == "CARD") {
      SyncedCard card;
      // A card after the first entry is refused, so the card count that ParseEntry checks against
      // is final.
      ok = state.entries.empty() && ParseCard(w, card);
      state.cards.push_back(std::move(card));
    } else if (w[0] == "ENTRY") {
      SyncedEntry entry;
      ok = ParseEntry(w, state.cards.size(), entry);
      state.entries.push_back(std::move(entry));
    }
    if (!ok) return false;
  }
  return line_number > 0;
}

uint64_t CardHash(std::string_view bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    // Without the cast, a char from 0x80 on could be negative and its sign would flip the upper
    // bits of the hash too.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace contacts
