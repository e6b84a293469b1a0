#include "core/number_match.h"

#include <utility>

namespace core {

namespace {
// Fewer digits than this are too short to stand for a whole line: a
// local number has at least 7.
constexpr size_t kMinSuffixDigits = 7;
}  // namespace

std::string NumberDigits(std::string_view number) {
  std::string digits;
  for (char c : number) {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (!digits.empty() && (c == 'x' || c == 'X' || c == ';')) {
      break;
    }
  }
  return digits;
}

bool NumbersMatch(std::string_view a, std::string_view b) {
  std::string x = NumberDigits(a), y = NumberDigits(b);
  if (x.size() < y.size()) std::swap(x, y);
  if (y.empty()) return false;
  if (x == y) return true;
  if (y.size() >= kMinSuffixDigits && x.ends_with(y)) return true;
  // Where the trunk prefix is 0, the international form drops it: 020 7946
  // 0958 is +44 20 7946 0958.
  std::string_view national = y;
  if (!national.starts_with('0') || x.size() == y.size()) return false;
  national.remove_prefix(1);
  return national.size() >= kMinSuffixDigits && x.ends_with(national);
}

std::vector<int> MatchingEntries(const DirectorySlots& slots, int count, std::string_view number) {
  std::vector<int> found;
  for (int i = 1; i <= count && i < static_cast<int>(slots.size()); ++i) {
    if (NumbersMatch(slots[i].number, number)) found.push_back(i);
  }
  return found;
}

}  // namespace core
