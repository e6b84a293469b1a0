// The three-way merge of the sync, in memory: each kind of change (added,
// changed, deleted) on Ringlore's side, on the cards' side, or on both,
// starting from a directory synced once with a phone's card of two numbers
// and a card of Ringlore's own. Every case is synced a second time, which
// must find nothing left to do.
#include <gtest/gtest.h>

#include <functional>

#include "contacts/vdir_sync.h"
#include "tests/contacts/memory_folder.h"
#include "tests/support/directory_records.h"
#include "tests/support/replaced.h"

namespace {

using contacts_test::MemoryFolder;
using contacts_test::MemorySync;
using testing_support::RecordText;
using testing_support::Replaced;

// The entries expected below hold nothing of the EMAIL line, so only the card itself can keep it.
// The merge test looks for it after each case that leaves jane.vcf in place, which shows that a
// rewrite of the numbers spares the rest of the card.
const std::string kJane =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:jane\r\nN:Doe;Jane;;;\r\nFN:Jane Doe\r\nEMAIL:jane@example.org\r\n"
    "TEL;TYPE=CELL:555 0100\r\nTEL;TYPE=HOME:555 0101\r\nEND:VCARD\r\n";
// The TEL line has no TYPE, so it pairs with kRickEntry, which has no third field. The case "added
// on both alike" needs the two to mean the same entry.
const std::string kRick =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:rick\r\nN:Roe;Rick;;;\r\nFN:Rick Roe\r\nTEL:555 0300\r\nEND:VCARD\r\n";

const std::string kOwn = RecordText("Own, Entry", "555 0200", "work");
// What kJane gives: one entry for each TEL line, both with the card's one name. N:Doe;Jane becomes
// "Doe, Jane", and TYPE=CELL becomes "cell".
const std::string kJaneCell = RecordText("Doe, Jane", "555 0100", "cell");
const std::string kJaneHome = RecordText("Doe, Jane", "555 0101", "home");
const std::string kRickEntry = RecordText("Roe, Rick", "555 0300");

// The directory synced once: its own entry, then the phone's two numbers.
MemorySync SyncedOnce() {
  MemorySync s;
  // The order matters to the expected lists: the directory's own entry stays first and the card's
  // numbers follow in TEL order, giving kOwn, kJaneCell, kJaneHome. The run also writes a card for
  // kOwn and leaves the state that later runs compare both sides with.
  s.records = {kOwn};
  s.folder.Put("jane.vcf", kJane);
  s.Run();
  return s;
}

// The TEL lines of a card, "gone" for one that is not there.
std::vector<std::string> Tels(const MemoryFolder& folder, const std::string& name) {
  if (!folder.Has(name)) return {"gone"};
  std::vector<std::string> tels;
  const std::string& card = folder.Card(name);
  // Each match starts at the line break before a TEL line, so the text begins two characters on
  // and ends at the next line break. The search goes on from at + 2, not past the whole line,
  // because the break that ends one TEL line is also the one that starts the next.
  for (size_t at = card.find("\r\nTEL"); at != std::string::npos; at = card.find("\r\nTEL", at + 2))
    tels.push_back(card.substr(at + 2, card.find("\r\n", at + 2) - at - 2));
  return tels;
}

// The TEL lines of every card Ringlore made (named after a UID of ours).
std::vector<std::string> OwnTels(const MemoryFolder& folder) {
  // The lines come in the order of the file names, which is not the order a case lists them in, so
  // the caller sorts both before comparing.
  std::vector<std::string> tels;
  for (const auto& [name, bytes] : folder.Cards())
    if (name.starts_with("uid-"))
      for (const std::string& t : Tels(folder, name)) tels.push_back(t);
  return tels;
}

using Change = std::function<void(MemorySync&)>;

// Swaps only the number: the first 21 characters of a record are the name, the number takes the 30
// after it, and the rest starts at 51. The record must match whole; if none does, nothing changes
// and the case fails later on its expected records.
void SetNumber(std::vector<std::string>& records, const std::string& record, const std::string& number) {
  for (std::string& r : records)
    if (r == record) r = RecordText(r.substr(0, 21), number, r.substr(51));
}
// Removes every record equal to the given one, and leaves the list as it is when there is none.
void Drop(std::vector<std::string>& records, const std::string& record) { std::erase(records, record); }

// The cases fill the fields by position, so a new field or another order here means changing each
// of them. Both changes are made before the one sync that is checked, so that sync sees them as
// having happened since the last one.
struct Case {
  const char* what;
  Change ringlore, cards;
  std::vector<std::string> records;    // the directory afterwards
  std::vector<std::string> jane_tels;  // the phone's card afterwards
  std::vector<std::string> own_tels;   // Ringlore's cards afterwards
  std::string summary;
};

// A real function that does nothing, since calling an empty std::function would throw.
const Change kNothing = [](MemorySync&) {};

TEST(SyncMerge, EachChangeOnEitherSideOrBoth) {
  const std::vector<std::string> kJaneTels = {"TEL;TYPE=CELL:555 0100", "TEL;TYPE=HOME:555 0101"};
  // The summary counts what the sync itself had to do on each side, not what the user did: a
  // number changed in Ringlore is 1 card written and 0 entries changed. The same change on both
  // sides costs nothing. In a conflict nothing changed is lost: with 555 0199 in Ringlore and 555
  // 0177 on the card, the card's number keeps the place and Ringlore's becomes a further entry
  // with a card of its own. A change on one side also outlives a deletion on the other.
  const Case cases[] = {
      {"nothing changed",
       kNothing,
       kNothing,
       {kOwn, kJaneCell, kJaneHome},
       kJaneTels,
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"sorted in Ringlore",
       [](MemorySync& s) { std::reverse(s.records.begin(), s.records.end()); },
       kNothing,
       {kJaneHome, kJaneCell, kOwn},
       kJaneTels,
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"added in Ringlore",
       [](MemorySync& s) { s.records.push_back(kRickEntry); },
       kNothing,
       {kOwn, kJaneCell, kJaneHome, kRickEntry},
       kJaneTels,
       {"TEL;TYPE=WORK:555 0200", "TEL:555 0300"},
       "0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept"},
      {"added on a card",
       kNothing,
       [](MemorySync& s) { s.folder.Put("rick.vcf", kRick); },
       {kOwn, kJaneCell, kJaneHome, kRickEntry},
       kJaneTels,
       {"TEL;TYPE=WORK:555 0200"},
       "1 entry added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"added on both alike",
       [](MemorySync& s) { s.records.push_back(kRickEntry); },
       [](MemorySync& s) { s.folder.Put("rick.vcf", kRick); },
       {kOwn, kJaneCell, kJaneHome, kRickEntry},
       kJaneTels,
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"changed in Ringlore",
       [](MemorySync& s) { SetNumber(s.records, kJaneCell, "555 0199"); },
       kNothing,
       {kOwn, RecordText("Doe, Jane", "555 0199", "cell"), kJaneHome},
       {"TEL;TYPE=CELL:555 0199", "TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept"},
      {"changed on the card",
       kNothing,
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "555 0100", "555 0177")); },
       {kOwn, RecordText("Doe, Jane", "555 0177", "cell"), kJaneHome},
       {"TEL;TYPE=CELL:555 0177", "TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 1 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"changed on both alike",
       [](MemorySync& s) { SetNumber(s.records, kJaneCell, "555 0199"); },
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "555 0100", "555 0199")); },
       {kOwn, RecordText("Doe, Jane", "555 0199", "cell"), kJaneHome},
       {"TEL;TYPE=CELL:555 0199", "TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"changed on both differently",
       [](MemorySync& s) { SetNumber(s.records, kJaneCell, "555 0199"); },
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "555 0100", "555 0177")); },
       {kOwn, RecordText("Doe, Jane", "555 0177", "cell"), RecordText("Doe, Jane", "555 0199", "cell"), kJaneHome},
       {"TEL;TYPE=CELL:555 0177", "TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200", "TEL;TYPE=CELL:555 0199"},
       "0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 1 conflict kept"},
      {"deleted in Ringlore",
       [](MemorySync& s) { Drop(s.records, kJaneCell); },
       kNothing,
       {kOwn, kJaneHome},
       {"TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept"},
      {"deleted in Ringlore, its own card",
       [](MemorySync& s) { Drop(s.records, kOwn); },
       kNothing,
       {kJaneCell, kJaneHome},
       kJaneTels,
       {},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 1 removed; 0 conflicts kept"},
      {"deleted on the card",
       kNothing,
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "TEL;TYPE=CELL:555 0100\r\n", "")); },
       {kOwn, kJaneHome},
       {"TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 1 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"the card deleted",
       kNothing,
       [](MemorySync& s) { s.folder.Remove("jane.vcf"); },
       {kOwn},
       {"gone"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 2 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"deleted on both",
       [](MemorySync& s) { Drop(s.records, kJaneCell); },
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "TEL;TYPE=CELL:555 0100\r\n", "")); },
       {kOwn, kJaneHome},
       {"TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept"},
      {"deleted in Ringlore, changed on the card",
       [](MemorySync& s) { Drop(s.records, kJaneCell); },
       [](MemorySync& s) { s.folder.Put("jane.vcf", Replaced(kJane, "555 0100", "555 0177")); },
       {kOwn, RecordText("Doe, Jane", "555 0177", "cell"), kJaneHome},
       {"TEL;TYPE=CELL:555 0177", "TEL;TYPE=HOME:555 0101"},
       {"TEL;TYPE=WORK:555 0200"},
       "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 1 conflict kept"},
      {"changed in Ringlore, the card deleted",
       [](MemorySync& s) { SetNumber(s.records, kJaneCell, "555 0199"); },
       [](MemorySync& s) { s.folder.Remove("jane.vcf"); },
       {kOwn, RecordText("Doe, Jane", "555 0199", "cell")},
       {"gone"},
       {"TEL;TYPE=WORK:555 0200", "TEL;TYPE=CELL:555 0199"},
       "0 entries added, 0 changed, 1 removed; 1 card written, 0 removed; 1 conflict kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from a fresh directory, folder and state, so no case depends on the one
    // before.
    MemorySync s = SyncedOnce();
    c.ringlore(s);
    c.cards(s);
    contacts::SyncPlan plan = s.Run();
    EXPECT_EQ(contacts::SyncSummary(plan.counts), c.summary);
    // Compared in order, unlike Ringlore's own cards below: the sync must keep the order the user
    // gave the entries, as the case "sorted in Ringlore" shows, and put a conflict's second entry
    // right after the first.
    EXPECT_EQ(s.records, c.records);
    EXPECT_EQ(Tels(s.folder, "jane.vcf"), c.jane_tels);
    std::vector<std::string> own = OwnTels(s.folder), want = c.own_tels;
    std::sort(own.begin(), own.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(own, want);
    // In two cases the card was deleted and must stay so; Tels has already checked that as "gone".
    if (s.folder.Has("jane.vcf")) {
      EXPECT_NE(s.folder.Card("jane.vcf").find("EMAIL:jane@example.org\r\n"), std::string::npos);
    }
    // Nothing is left for the next sync.
    contacts::SyncPlan again = s.Run();
    // A second run that found work would mean that the first left the state at odds with the
    // directory or the folder, and the same change could then be made again at each sync.
    EXPECT_EQ(contacts::SyncSummary(again.counts),
              "0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept");
    EXPECT_EQ(s.records, c.records);
  }
}

// The screen program knows which entry is which through the run: an entry
// that changed its name and its number both is then an edit of its card,
// where by content alone it is one entry deleted and another added.
TEST(SyncMerge, TheScreensOwnIdentityOfItsEntriesTellsEditsApart) {
  // Name and number both differ from kJaneCell and only "cell" is the same, so nothing in the
  // content ties this record to the old entry.
  const std::string renamed = RecordText("Roe, Jane", "555 0999", "cell");
  for (bool known : {false, true}) {
    SCOPED_TRACE(known ? "known" : "by content");
    MemorySync s = SyncedOnce();
    // The numbers given as in.previous below are places in this order, and records[1] must be
    // Jane's cell entry. With another order the rest of the test would prove nothing, so it stops
    // here.
    ASSERT_EQ(s.records, (std::vector<std::string>{kOwn, kJaneCell, kJaneHome}));
    s.records[1] = renamed;
    // The input is put together by hand rather than through MemorySync's Run, so that the two
    // rounds can differ in one thing only: whether previous is filled.
    contacts::SyncInput in;
    in.records = s.records;
    // Record i of the directory was entry previous[i] of the state, so the 1 in the middle says
    // that the renamed record is still Jane's cell entry. Left empty, the sync has only the
    // content to go by.
    if (known) in.previous = {0, 1, 2};  // the state's entries, in the directory's order
    in.state = s.state;
    in.cards = s.folder.List();
    in.read = s.folder.Reader();
    // A fixed UID gives a new card a known file name, uid-new.vcf, which the last check looks for.
    // It is enough because at most one card is new here.
    in.new_uid = [] { return std::string("uid-new"); };
    contacts::SyncPlan plan = contacts::PlanSync(in);
    s.state = s.folder.Carry(plan);
    // Known, the card's new name is its other number's too.
    EXPECT_EQ(plan.records, (std::vector<std::string>{
                                kOwn, renamed, known ? RecordText("Roe, Jane", "555 0101", "home") : kJaneHome}));
    // Known, the TEL line is edited in place and keeps its position on the card. By content, the
    // old cell number counts as deleted and leaves the card, while the renamed entry goes to a new
    // one.
    std::vector<std::string> jane = known ? std::vector<std::string>{"TEL;TYPE=CELL:555 0999", "TEL;TYPE=HOME:555 0101"}
                                          : std::vector<std::string>{"TEL;TYPE=HOME:555 0101"};
    EXPECT_EQ(Tels(s.folder, "jane.vcf"), jane);
    // A new card is made only when the entry could not be recognised; an edit must not leave a
    // second card behind.
    EXPECT_EQ(s.folder.Has("uid-new.vcf"), !known);
  }
}

}  // namespace
