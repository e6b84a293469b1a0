#include "contacts/sync_merge.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "contacts/card_patch.h"
#include "contacts/card_text.h"
#include "contacts/entry_alignment.h"
#include "contacts/entry_mapping.h"
#include "contacts/new_card.h"
#include "contacts/vcard_reader.h"
#include "core/directory.h"

namespace contacts {
namespace {

bool IsBlank(const std::string& record) { return record.find_first_not_of(' ') == std::string::npos; }

// What a card's bytes give, kept only for the cards that are read.
struct CardContent {
  CardText text;
  Contact contact;
  ContactRecords derived;
};

// A card of the folder as this sync finds it. One whose file's tag is the
// state's is not read unless it has to be written.
struct FolderCard {
  std::string name{}, tag{};
  bool loaded = false;
  bool readable = true;
  std::string why{};  // when not readable
  uint64_t hash = 0;
  std::unique_ptr<CardContent> content{};  // once loaded
  int state_card = -1;                     // the state's card it is
  bool changed = false;                    // its bytes are not the state's
  std::vector<EntryChange> changes{};
  bool write = false, remove = false;
  std::string new_text{}, new_uid{};
};

// The records a card gives, as --import makes them.
ContactRecords Derive(const CardText& text, Contact& contact, std::string& why) {
  ReadOutcome read = ReadVcards(text.bytes);
  if (!read.ok() || read.contacts.size() != 1) {
    why = read.ok() ? "holds " + std::to_string(read.contacts.size()) + " cards" : read.error;
    return {};
  }
  contact = std::move(read.contacts.front());
  return RecordsOf(contact);
}

// The entry as the card Ringlore would make for it gives it back.
std::string AsItsOwnCard(const std::string& record) {
  CardText text;
  std::string why;
  if (!ReadCardText(NewCard(FieldsOf(record), "x"), text, why)) return "";
  Contact contact;
  ContactRecords records = Derive(text, contact, why);
  return records.records.size() == 1 ? records.records.front() : "";
}

// One entry of the last sync, seen from both sides.
struct Base {
  enum CardSide { kSame, kChanged, kGone, kFrozen } card = kGone;
  enum RingloreSide { kKept, kEdited, kDeleted } ringlore = kDeleted;
  std::string card_record{};  // kChanged: the card's version
  int folder = -1;            // its card in the folder
  int phone = -1;             // its number in the card now
  int slot = -1;              // its entry in the directory now
};

// A number of a card that no entry of the last sync was.
struct Arrival {
  int folder, phone;
  std::string record;
  bool tied = false;  // an entry new in Ringlore is the same
};

// An entry of the directory afterwards.
struct Slot {
  std::string record;
  int base = -1;          // the entry of the last sync it is
  int folder = -1;        // its card in the folder
  int phone = -1;         // which number of that card
  bool new_card = false;  // a card of its own is made for it
  bool removed = false;
};

class Planner {
 public:
  explicit Planner(const SyncInput& in) : in_(in), last_(in.state) {}

  SyncPlan Run() {
    FindCards();
    CardSide();
    RingloreSide();
    TieNewOnBothSides();
    Merge();
    PlanCards();
    BuildState();
    plan_.records.clear();
    for (const Slot* s : Ordered()) plan_.records.push_back(s->record);
    if (plan_.records.empty()) plan_.records.push_back(std::string(core::kStoredLength, ' '));
    plan_.directory_changed = plan_.records != in_.records;
    return std::move(plan_);
  }

 private:
  // --- The folder ---------------------------------------------------------

  bool Load(FolderCard& card) {
    if (card.loaded) return card.readable;
    card.loaded = true;
    std::string bytes, tag;
    if (!in_.read(card.name, bytes, tag)) {
      card.readable = false;
      card.why = "cannot be read";
      return false;
    }
    card.tag = tag;
    card.hash = CardHash(bytes);
    card.content = std::make_unique<CardContent>();
    CardContent& c = *card.content;
    if (!ReadCardText(bytes, c.text, card.why)) {
      card.readable = false;
      return false;
    }
    c.derived = Derive(c.text, c.contact, card.why);
    card.readable = card.why.empty();
    return card.readable;
  }

  // Ties the folder's cards to the state's: an unchanged file by its name
  // and tag, any other card by its UID (or, without one, by its file).
  void FindCards() {
    folder_.reserve(in_.cards.size());
    std::unordered_map<std::string, int> by_name;
    for (const platform::CardFile& f : in_.cards) {
      by_name[f.name] = static_cast<int>(folder_.size());
      folder_.push_back({.name = f.name, .tag = f.tag});
    }
    folder_of_.assign(last_.cards.size(), -1);
    pending_.assign(last_.cards.size(), false);
    std::unordered_map<std::string, int> by_uid, by_file;
    for (size_t c = 0; c < last_.cards.size(); ++c) {
      const SyncedCard& sc = last_.cards[c];
      (sc.uid.empty() ? by_file[sc.file] : by_uid[sc.uid]) = static_cast<int>(c);
      auto it = by_name.find(sc.file);
      if (it == by_name.end() || folder_[it->second].tag != sc.tag || sc.incomplete) continue;
      Tie(it->second, static_cast<int>(c));
    }
    std::unordered_map<std::string, int> folder_uids;
    for (size_t f = 0; f < folder_.size(); ++f) {
      FolderCard& card = folder_[f];
      if (card.state_card >= 0) {
        if (!last_.cards[card.state_card].uid.empty())
          folder_uids[last_.cards[card.state_card].uid] = static_cast<int>(f);
        continue;
      }
      if (!Load(card)) continue;
      if (!card.content->text.uid.empty()) {
        auto [it, fresh] = folder_uids.emplace(card.content->text.uid, static_cast<int>(f));
        if (!fresh) {
          card.readable = false;
          card.why = "has the UID of " + folder_[it->second].name;
          continue;
        }
      }
      auto uid_it = card.content->text.uid.empty() ? by_uid.end() : by_uid.find(card.content->text.uid);
      auto file_it = by_file.find(card.name);
      int c = uid_it != by_uid.end() ? uid_it->second : file_it != by_file.end() ? file_it->second : -1;
      if (c >= 0 && folder_of_[c] < 0) {
        Tie(static_cast<int>(f), c);
        card.changed = card.hash != last_.cards[c].hash || last_.cards[c].incomplete;
      }
    }
    for (size_t f = 0; f < folder_.size(); ++f) {
      const FolderCard& card = folder_[f];
      if (card.readable) continue;
      plan_.messages.push_back(card.name + ": " + card.why + "; left alone");
      // The entries of a card that cannot be read stay as they are.
      auto it = std::find_if(last_.cards.begin(), last_.cards.end(),
                             [&](const SyncedCard& sc) { return sc.file == card.name; });
      if (it != last_.cards.end() && folder_of_[it - last_.cards.begin()] < 0)
        frozen_.push_back(static_cast<int>(it - last_.cards.begin()));
    }
  }

  void Tie(int f, int c) {
    folder_[f].state_card = c;
    folder_of_[c] = f;
  }

  // --- What changed on the cards' side --------------------------------------

  void CardSide() {
    bases_.assign(last_.entries.size(), Base{});
    std::vector<std::vector<int>> entries_of(last_.cards.size());
    for (size_t j = 0; j < last_.entries.size(); ++j) entries_of[last_.entries[j].card].push_back(static_cast<int>(j));
    for (int c : frozen_) {
      pending_[c] = true;
      for (int j : entries_of[c]) bases_[j].card = Base::kFrozen;
    }
    for (size_t c = 0; c < last_.cards.size(); ++c) {
      int f = folder_of_[c];
      if (f < 0) continue;  // gone, or frozen
      FolderCard& card = folder_[f];
      if (!card.changed) {
        for (int j : entries_of[c]) bases_[j] = {.card = Base::kSame, .folder = f, .phone = last_.entries[j].phone};
        continue;
      }
      std::vector<std::string> then;
      for (int j : entries_of[c]) then.push_back(last_.entries[j].record);
      std::vector<int> found = AlignEntries(then, {}, card.content->derived.records);
      for (size_t k = 0; k < found.size(); ++k) {
        const std::string& record = card.content->derived.records[k];
        int phone = card.content->derived.phones[k];
        if (found[k] < 0) {
          arrivals_.push_back({.folder = f, .phone = phone, .record = record});
          continue;
        }
        int j = entries_of[c][found[k]];
        bool same = record == last_.entries[j].record;
        bases_[j] = {.card = same ? Base::kSame : Base::kChanged,
                     .card_record = same ? "" : record,
                     .folder = f,
                     .phone = phone};
      }
    }
    // New cards by the name of their first entry (their files' names are
    // UIDs, in no useful order), each with its numbers in its order.
    std::vector<int> fresh;
    for (size_t f = 0; f < folder_.size(); ++f)
      if (folder_[f].state_card < 0 && folder_[f].readable && !folder_[f].content->derived.records.empty())
        fresh.push_back(static_cast<int>(f));
    std::stable_sort(fresh.begin(), fresh.end(), [&](int x, int y) {
      return folder_[x].content->derived.records.front() < folder_[y].content->derived.records.front();
    });
    for (int f : fresh) {
      const FolderCard& card = folder_[f];
      for (size_t k = 0; k < card.content->derived.records.size(); ++k)
        arrivals_.push_back(
            {.folder = f, .phone = card.content->derived.phones[k], .record = card.content->derived.records[k]});
    }
  }

  // --- What changed on Ringlore's side --------------------------------------

  void RingloreSide() {
    slots_.clear();
    std::vector<int> live;  // the directory's entries that are not blank
    for (size_t i = 0; i < in_.records.size(); ++i) {
      slots_.push_back({.record = in_.records[i]});
      if (!IsBlank(in_.records[i])) live.push_back(static_cast<int>(i));
    }
    std::vector<int> found = FromPrevious(live);
    if (found.empty()) {
      std::vector<std::string> then, also, now;
      for (size_t j = 0; j < last_.entries.size(); ++j) {
        then.push_back(last_.entries[j].record);
        also.push_back(bases_[j].card == Base::kChanged ? bases_[j].card_record : "");
      }
      for (int i : live) now.push_back(in_.records[i]);
      found = AlignEntries(then, also, now);
    }
    for (size_t k = 0; k < live.size(); ++k) {
      if (found[k] < 0) continue;
      Base& b = bases_[found[k]];
      Slot& s = slots_[live[k]];
      s.base = found[k];
      b.slot = live[k];
      b.ringlore = s.record == last_.entries[found[k]].record ? Base::kKept : Base::kEdited;
    }
  }

  // The screen's own knowledge of its entries, when it is whole.
  std::vector<int> FromPrevious(const std::vector<int>& live) {
    if (in_.previous.size() != in_.records.size()) return {};
    std::vector<int> found;
    std::vector<bool> seen(last_.entries.size(), false);
    for (int i : live) {
      int j = in_.previous[i];
      if (j >= static_cast<int>(last_.entries.size()) || (j >= 0 && seen[j])) return {};
      if (j >= 0) seen[j] = true;
      found.push_back(j);
    }
    return found;
  }

  // An entry new in Ringlore that equals a new number of a card is that
  // number, and makes no card.
  void TieNewOnBothSides() {
    std::unordered_map<std::string, std::vector<int>> arriving;
    for (size_t a = 0; a < arrivals_.size(); ++a) arriving[arrivals_[a].record].push_back(static_cast<int>(a));
    std::unordered_map<std::string, size_t> next;
    auto take = [&](const std::string& record) -> int {
      auto it = arriving.find(record);
      if (it == arriving.end()) return -1;
      size_t& at = next[record];
      while (at < it->second.size() && arrivals_[it->second[at]].tied) ++at;
      return at < it->second.size() ? it->second[at] : -1;
    };
    for (Slot& s : slots_) {
      if (s.base >= 0 || IsBlank(s.record)) continue;
      int a = take(s.record);
      if (a < 0 && !arriving.empty()) a = take(AsItsOwnCard(s.record));
      if (a < 0) {
        s.new_card = true;
        continue;
      }
      arrivals_[a].tied = true;
      s.folder = arrivals_[a].folder;
      s.phone = arrivals_[a].phone;
    }
  }

  // --- The merge ---------------------------------------------------------

  int Room() const {
    int used = 0;
    for (const Slot& s : slots_) used += s.removed ? 0 : 1;
    for (const auto& list : inserted_) used += static_cast<int>(list.size());
    if (NewDirectoryOnly()) used -= 1;
    return core::kMaxEntries - used;
  }

  // The directory is the single blank entry of a new PHONELIS, which makes
  // way for the first entries that come in.
  bool NewDirectoryOnly() const { return in_.records.size() == 1 && IsBlank(in_.records.front()); }

  // Puts an entry after slot (-1: before the first).
  void Insert(int after, Slot slot) {
    inserted_.resize(slots_.size() + 1);
    inserted_[after + 1].push_back(std::move(slot));
  }

  void ChangeCard(int f, int phone, const std::string& before, const std::string& after, bool removed) {
    folder_[f].changes.push_back({phone, FieldsOf(before), FieldsOf(after), removed});
  }

  // True when Ringlore's change is already on the card: writing it in
  // would change no byte.
  bool AlreadyOnCard(int f, int phone, const std::string& before, const std::string& after) {
    FolderCard& card = folder_[f];
    if (!Load(card)) return false;
    return PatchCard(card.content->text, card.content->contact, {{phone, FieldsOf(before), FieldsOf(after), false}},
                     "") == card.content->text.bytes;
  }

  void Merge() {
    inserted_.assign(slots_.size() + 1, {});
    for (size_t j = 0; j < bases_.size(); ++j) MergeOne(static_cast<int>(j));
    ComeIn();
  }

  void MergeOne(int j) {
    Base& b = bases_[j];
    const std::string& then = last_.entries[j].record;
    int c = last_.entries[j].card;
    if (b.card == Base::kFrozen) return;  // waits for its card
    Slot* s = b.slot >= 0 ? &slots_[b.slot] : nullptr;
    if (s) {
      s->folder = b.folder;
      s->phone = b.phone;
    }
    switch (b.ringlore) {
      case Base::kKept:
        if (b.card == Base::kChanged) {
          s->record = b.card_record;
          ++plan_.counts.changed;
        } else if (b.card == Base::kGone) {
          s->removed = true;
          ++plan_.counts.removed;
        }
        return;
      case Base::kEdited:
        if (b.card == Base::kSame) {
          ChangeCard(b.folder, b.phone, then, s->record, false);
        } else if (b.card == Base::kGone) {
          s->folder = -1;
          s->new_card = true;
          ++plan_.counts.conflicts;
        } else if (s->record != b.card_record && !AlreadyOnCard(b.folder, b.phone, then, s->record)) {
          if (Room() < 1) {
            pending_[c] = true;
            ++plan_.counts.not_fitted;
            return;
          }
          Slot own{.record = s->record, .new_card = true};
          s->record = b.card_record;
          Insert(b.slot, own);
          ++plan_.counts.conflicts;
        }
        return;
      case Base::kDeleted:
        if (b.card == Base::kSame) {
          ChangeCard(b.folder, b.phone, then, then, true);
        } else if (b.card == Base::kChanged) {
          if (Room() < 1) {
            pending_[c] = true;
            ++plan_.counts.not_fitted;
            return;
          }
          Slot back{.record = b.card_record, .base = j, .folder = b.folder, .phone = b.phone};
          Insert(SlotBefore(j), back);
          ++plan_.counts.conflicts;
        }
        return;
    }
  }

  // The directory's entry of the nearest entry before j of the last sync
  // that is still there; -1 when there is none.
  int SlotBefore(int j) const {
    for (int k = j - 1; k >= 0; --k)
      if (bases_[k].slot >= 0 && !slots_[bases_[k].slot].removed) return bases_[k].slot;
    return -1;
  }

  // The cards' new numbers, as far as there is room: a known card's after
  // its other entries, a new card's at the end.
  void ComeIn() {
    std::vector<int> last_slot(folder_.size(), -1);
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].folder >= 0 && !slots_[i].removed) last_slot[slots_[i].folder] = static_cast<int>(i);
    int end = static_cast<int>(slots_.size()) - 1;
    for (bool known : {true, false}) {
      for (const Arrival& a : arrivals_) {
        const FolderCard& card = folder_[a.folder];
        if (a.tied || (card.state_card >= 0) != known) continue;
        if (Room() < 1) {
          ++plan_.counts.not_fitted;
          incomplete_.push_back(a.folder);
          continue;
        }
        Slot s{.record = a.record, .folder = a.folder, .phone = a.phone};
        Insert(known && last_slot[a.folder] >= 0 ? last_slot[a.folder] : end, s);
        ++plan_.counts.added;
      }
    }
  }

  // --- The cards to write ------------------------------------------------

  void PlanCards() {
    for (FolderCard& card : folder_) {
      if (card.changes.empty() || (card.state_card >= 0 && pending_[card.state_card])) continue;
      uint64_t seen = card.loaded ? card.hash : last_.cards[card.state_card].hash;
      if (!Load(card) || card.hash != seen) {
        // Replaced since it was listed: the next sync takes it in.
        pending_[card.state_card] = true;
        continue;
      }
      card.new_uid = card.content->text.uid.empty() ? in_.new_uid() : "";
      card.new_text = PatchCard(card.content->text, card.content->contact, card.changes, card.new_uid);
      if (card.new_text == card.content->text.bytes) continue;
      CardText after;
      std::string why;
      bool numbers_left = ReadCardText(card.new_text, after, why) && !LinesNamed(after, "tel").empty();
      if (!numbers_left && Ours(card)) {
        card.remove = true;
        plan_.removals.push_back({card.name, card.tag});
        plan_.removal_fallback.push_back(FallbackOf(card.state_card));
        ++plan_.counts.cards_removed;
      } else {
        card.write = true;
      }
    }
  }

  bool Ours(const FolderCard& card) const {
    return (card.state_card >= 0 && last_.cards[card.state_card].ours) || (card.content && card.content->text.ours);
  }

  SyncPlan::Fallback FallbackOf(int c) const {
    SyncPlan::Fallback fb;
    if (c < 0) return fb;
    fb.had_card = true;
    fb.card = last_.cards[c];
    for (const SyncedEntry& e : last_.entries)
      if (e.card == c) fb.entries.push_back(e);
    return fb;
  }

  // --- The next state ---------------------------------------------------

  // The slots of the directory afterwards, in order.
  std::vector<Slot*> Ordered() {
    std::vector<Slot*> out;
    auto add = [&](std::vector<Slot>& list) {
      for (Slot& s : list) out.push_back(&s);
    };
    if (!inserted_.empty()) add(inserted_[0]);
    bool drop_blank = NewDirectoryOnly() && inserted_.size() > 1 && !inserted_[1].empty();
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i].removed && !(drop_blank && i == 0)) out.push_back(&slots_[i]);
      if (i + 1 < inserted_.size()) add(inserted_[i + 1]);
    }
    return out;
  }

  SyncedCard StateCardOf(const FolderCard& card) const {
    SyncedCard sc;
    const SyncedCard* last = card.state_card >= 0 ? &last_.cards[card.state_card] : nullptr;
    sc.uid = !card.new_uid.empty() ? card.new_uid : card.content ? card.content->text.uid : last->uid;
    sc.file = card.name;
    sc.hash = card.write ? CardHash(card.new_text) : card.loaded ? card.hash : last->hash;
    sc.tag = card.write ? "" : card.tag;
    sc.ours = Ours(card);
    sc.incomplete = std::find(incomplete_.begin(), incomplete_.end(), &card - folder_.data()) != incomplete_.end();
    return sc;
  }

  // Which number of the card as written each of its entries is. The
  // entries the user did not change take what the card now gives them: a
  // name or note written for one number of a card is every number's.
  void NumbersOfWritten(const FolderCard& card, std::vector<Slot*>& slots) {
    CardText text;
    Contact contact;
    std::string why;
    if (!ReadCardText(card.new_text, text, why)) return;
    ContactRecords derived = Derive(text, contact, why);
    std::vector<std::string> now;
    for (Slot* s : slots) now.push_back(s->record);
    std::vector<int> found = AlignEntries(derived.records, {}, now);
    for (size_t k = 0; k < slots.size(); ++k) {
      if (found[k] < 0) continue;
      Slot& s = *slots[k];
      s.phone = derived.phones[found[k]];
      bool kept = s.base >= 0 && bases_[s.base].ringlore == Base::kKept;
      if (kept && s.record != derived.records[found[k]]) {
        s.record = derived.records[found[k]];
        ++plan_.counts.changed;
      }
    }
  }

  void BuildState() {
    SyncState& next = plan_.state;
    next.folder = last_.folder;
    std::vector<int> index_of(folder_.size(), -1);
    for (size_t f = 0; f < folder_.size(); ++f) {
      const FolderCard& card = folder_[f];
      if (!card.readable || card.remove) continue;
      index_of[f] = static_cast<int>(next.cards.size());
      bool pending = card.state_card >= 0 && pending_[card.state_card];
      next.cards.push_back(pending ? last_.cards[card.state_card] : StateCardOf(card));
      if (card.write) {
        plan_.writes.push_back({card.name, card.new_text, card.tag});
        plan_.write_card.push_back(index_of[f]);
        plan_.write_fallback.push_back(FallbackOf(card.state_card));
        ++plan_.counts.written;
      }
    }
    std::vector<Slot*> ordered = Ordered();
    std::vector<std::vector<Slot*>> written_slots(folder_.size());
    for (Slot* s : ordered)
      if (s->folder >= 0 && folder_[s->folder].write) written_slots[s->folder].push_back(s);
    for (size_t f = 0; f < folder_.size(); ++f)
      if (folder_[f].write) NumbersOfWritten(folder_[f], written_slots[f]);

    for (Slot* slot : ordered) {
      Slot& s = *slot;
      if (IsBlank(s.record)) continue;
      if (s.new_card) {
        std::string uid = FreshUid();
        std::string bytes = NewCard(FieldsOf(s.record), uid);
        int index = static_cast<int>(next.cards.size());
        next.cards.push_back({uid, NewCardFileName(uid), CardHash(bytes), "", true, false});
        next.entries.push_back({s.record, index, 0});
        plan_.writes.push_back({NewCardFileName(uid), bytes, ""});
        plan_.write_card.push_back(index);
        plan_.write_fallback.push_back({});
        ++plan_.counts.written;
        continue;
      }
      if (s.folder < 0 || index_of[s.folder] < 0) continue;
      const FolderCard& card = folder_[s.folder];
      if (card.state_card >= 0 && pending_[card.state_card]) continue;
      next.entries.push_back({s.record, index_of[s.folder], s.phone});
    }
    // The entries of a card that waits, as the last sync left them.
    for (size_t c = 0; c < last_.cards.size(); ++c) {
      if (!pending_[c]) continue;
      int index = folder_of_[c] >= 0 ? index_of[folder_of_[c]] : -1;
      if (index < 0) {
        index = static_cast<int>(next.cards.size());
        next.cards.push_back(last_.cards[c]);
      }
      for (const SyncedEntry& e : last_.entries)
        if (e.card == static_cast<int>(c)) next.entries.push_back({e.record, index, e.phone});
    }
  }

  // A UID whose file name no card of the folder has.
  std::string FreshUid() {
    for (int attempt = 0;; ++attempt) {
      std::string uid = in_.new_uid();
      std::string name = NewCardFileName(uid);
      if (std::none_of(folder_.begin(), folder_.end(), [&](const FolderCard& c) { return c.name == name; }) &&
          used_uids_.insert(uid).second)
        return uid;
      if (attempt == 100) return uid;  // a random source that repeats itself
    }
  }

  const SyncInput& in_;
  const SyncState& last_;
  SyncPlan plan_;
  std::vector<FolderCard> folder_;
  std::vector<int> folder_of_;   // for each card of the state, its card in the folder or -1
  std::vector<bool> pending_;    // a card of the state that keeps its state for the next sync
  std::vector<int> frozen_;      // cards of the state that cannot be read now
  std::vector<int> incomplete_;  // folder cards with numbers that did not fit
  std::vector<Base> bases_;
  std::vector<Arrival> arrivals_;
  std::vector<Slot> slots_;
  std::vector<std::vector<Slot>> inserted_;  // [i + 1]: after slot i
  std::unordered_set<std::string> used_uids_;
};

}  // namespace

SyncPlan PlanSync(const SyncInput& input) { return Planner(input).Run(); }

SyncState SettledState(const SyncPlan& plan, const std::vector<platform::CardWriteResult>& writes,
                       const std::vector<std::string>& tags, const std::vector<platform::CardWriteResult>& removals) {
  SyncState state = plan.state;
  std::vector<bool> dropped(state.cards.size(), false);
  auto fall_back = [&](int c, const SyncPlan::Fallback& fb) {
    std::erase_if(state.entries, [&](const SyncedEntry& e) { return e.card == c; });
    if (!fb.had_card) {
      dropped[c] = true;
      return;
    }
    state.cards[c] = fb.card;
    for (SyncedEntry e : fb.entries) {
      e.card = c;
      state.entries.push_back(std::move(e));
    }
  };
  for (size_t i = 0; i < plan.writes.size(); ++i) {
    int c = plan.write_card[i];
    if (i < writes.size() && writes[i] == platform::CardWriteResult::kDone)
      state.cards[c].tag = tags[i];
    else
      fall_back(c, plan.write_fallback[i]);
  }
  for (size_t k = 0; k < plan.removals.size(); ++k) {
    if (k < removals.size() && removals[k] == platform::CardWriteResult::kDone) continue;
    int c = static_cast<int>(state.cards.size());
    state.cards.push_back({});
    dropped.push_back(false);
    fall_back(c, plan.removal_fallback[k]);
  }
  // Cards dropped go, and the entries' card numbers close up.
  std::vector<int> renumbered(state.cards.size(), -1);
  SyncState out;
  out.folder = state.folder;
  for (size_t c = 0; c < state.cards.size(); ++c) {
    if (dropped[c]) continue;
    renumbered[c] = static_cast<int>(out.cards.size());
    out.cards.push_back(state.cards[c]);
  }
  for (const SyncedEntry& e : state.entries)
    if (renumbered[e.card] >= 0) out.entries.push_back({e.record, renumbered[e.card], e.phone});
  return out;
}

}  // namespace contacts
