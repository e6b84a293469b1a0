/*
 * Pairs the entries of two lists in two passes, with the used flags giving out each old entry at
 * most once. The first pass takes equal records in order. The second ranks leftovers that share a
 * name or a number, by fields in common and then by distance from the expected place, and accepts
 * pairs greedily from the top. The maps key on string_views into the caller's vectors, which must
 * not change during the call.
 */
#include "contacts/entry_alignment.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "core/directory.h"

namespace contacts {
namespace {

std::string_view NameOf(const std::string& r) { return std::string_view(r).substr(0, core::kNameLength); }
// substr throws std::out_of_range when the record is shorter than the name field, so records have
// to be whole.
std::string_view NumberOf(const std::string& r) {
  return std::string_view(r).substr(core::kNameLength, core::kNumberLength);
}
std::string_view NotesOf(const std::string& r) {
  return std::string_view(r).substr(core::kNameLength + core::kNumberLength, core::kNotesLength);
}

int SameFields(const std::string& a, const std::string& b) {
  return (NameOf(a) == NameOf(b)) + (NumberOf(a) == NumberOf(b)) + (NotesOf(a) == NotesOf(b));
}

using Index = std::unordered_map<std::string_view, std::vector<int>>;

// Where entry i of now would have stood in then, going by the nearest
// entry before it that was found equal.
std::vector<int> ExpectedPlaces(const std::vector<int>& found) {
  std::vector<int> expected(found.size());
  // With both anchors at -1, entry i is expected at place i until a match is met. For found {0,
  // -1, 4, -1} the result is {0, 1, 4, 5}.
  int anchor_now = -1, anchor_then = -1;
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i] >= 0) {
      anchor_now = static_cast<int>(i);
      anchor_then = found[i];
    }
    expected[i] = anchor_then + (static_cast<int>(i) - anchor_now);
  }
  return expected;
}

struct Pairing {
  int now, then, same, distance;
};

}  // namespace

std::vector<int> AlignEntries(const std::vector<std::string>& then, const std::vector<std::string>& also,
                              const std::vector<std::string>& now) {
  std::vector<int> found(now.size(), -1);
  std::vector<bool> used(then.size(), false);
  // Equal records, in order.
  Index equal;
  for (size_t j = 0; j < then.size(); ++j) {
    equal[then[j]].push_back(static_cast<int>(j));
    if (j < also.size() && !also[j].empty() && also[j] != then[j]) equal[also[j]].push_back(static_cast<int>(j));
  }
  for (auto& [record, list] : equal) std::sort(list.begin(), list.end());
  std::unordered_map<std::string_view, size_t> next;
  for (size_t i = 0; i < now.size(); ++i) {
    auto it = equal.find(now[i]);
    if (it == equal.end()) continue;
    // The position is kept for each record, so a run of equal ones is not rescanned. An index can
    // sit in two lists, through then and also, hence the check of used.
    size_t& at = next[it->first];
    while (at < it->second.size() && used[it->second[at]]) ++at;
    if (at == it->second.size()) continue;
    found[i] = it->second[at];
    used[found[i]] = true;
  }

  // Edits: the same name or the same number.
  Index by_name, by_number;
  for (size_t j = 0; j < then.size(); ++j) {
    if (used[j]) continue;
    by_name[NameOf(then[j])].push_back(static_cast<int>(j));
    by_number[NumberOf(then[j])].push_back(static_cast<int>(j));
  }
  std::vector<int> expected = ExpectedPlaces(found);
  std::vector<Pairing> pairings;
  for (size_t i = 0; i < now.size(); ++i) {
    if (found[i] >= 0) continue;
    std::vector<int> candidates;
    for (Index* index : {&by_name, &by_number}) {
      auto it = index->find(index == &by_name ? NameOf(now[i]) : NumberOf(now[i]));
      if (it != index->end()) candidates.insert(candidates.end(), it->second.begin(), it->second.end());
    }
    // An old entry sharing both name and number comes from both indexes; sorting brings the two
    // together so that unique drops one.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int j : candidates)
      pairings.push_back({static_cast<int>(i), j, SameFields(now[i], then[j]), std::abs(expected[i] - j)});
  }
  std::sort(pairings.begin(), pairings.end(), [](const Pairing& a, const Pairing& b) {
    if (a.same != b.same) return a.same > b.same;
    if (a.distance != b.distance) return a.distance < b.distance;
    // No two pairings have the same now and then, so this settles every tie the same way on each
    // run.
    return a.now != b.now ? a.now < b.now : a.then < b.then;
  });
  for (const Pairing& p : pairings) {
    // A better pair may have taken either side already: after now 3 goes to then 5, the other
    // pairs with either are passed over.
    if (found[p.now] >= 0 || used[p.then]) continue;
    found[p.now] = p.then;
    used[p.then] = true;
  }
  return found;
}

}  // namespace contacts
