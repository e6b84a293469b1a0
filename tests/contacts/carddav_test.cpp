// The sync with the real parts around it: radicale serving one address
// book on 127.0.0.1, vdirsyncer pairing it with the folder of each of two
// Ringlore machines (and of a phone), and khard reading what Ringlore
// writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/directory.h"
#include "tests/support/carddav_server.h"
#include "tests/support/directory_records.h"

namespace {

using testing_support::CardDavServer;
using testing_support::CardProperties;
using testing_support::FileOf;
using testing_support::Machine;
using testing_support::RecordText;
using testing_support::TempDir;

// The entries of a machine's PHONELIS.
std::vector<std::string> Entries(const Machine& m) {
  auto slots = std::make_unique<core::DirectorySlots>();
  core::DirectoryRead read = core::ParseDirectory(m.Read("PHONELIS"), *slots);
  std::vector<std::string> out;
  for (int i = 1; i <= read.count; ++i) out.push_back(core::EntryRecord((*slots)[i]));
  return out;
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The files of a vdir that are cards.
std::vector<std::string> CardsIn(const std::string& vdir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(vdir))
    if (e.path().extension() == ".vcf") names.push_back(e.path().filename().string());
  return names;
}

class CardDav : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ok()) << "radicale did not start; see radicale.log";
    ASSERT_TRUE(a_.Discovered()) << a_.Log();
    ASSERT_TRUE(b_.Discovered()) << b_.Log();
  }
  // A's changes reach B: A syncs, then B.
  void AToB() {
    a_.Round();
    b_.Round();
  }
  void BToA() {
    b_.Round();
    a_.Round();
  }
  void ExpectQuiet(Machine& m) { EXPECT_EQ(m.Log(), "") << m.Path(); }

  TempDir top_;
  CardDavServer server_{top_.path()};
  Machine a_{top_, "a", server_}, b_{top_, "b", server_};
};

const std::string kAnn = RecordText("Able, Ann", "555 0001", "cell");
const std::string kBob = RecordText("Baker, Bob", "555 0002", "work; the office");
const std::string kCy = RecordText("Cole, Cy", "555 0003", "home");

TEST_F(CardDav, AddEditAndDeleteOnEitherMachineReachTheOther) {
  a_.Write("PHONELIS", FileOf({kAnn, kBob}));
  AToB();
  EXPECT_EQ(Entries(b_), (std::vector<std::string>{kAnn, kBob}));

  // An edit on B.
  std::string bob2 = RecordText("Baker, Bob", "555 0999", "work; the office");
  b_.Write("PHONELIS", FileOf({kAnn, bob2}));
  BToA();
  EXPECT_EQ(Entries(a_), (std::vector<std::string>{kAnn, bob2}));

  // A delete on A: Ringlore's own card goes from the server too.
  a_.Write("PHONELIS", FileOf({bob2}));
  AToB();
  EXPECT_EQ(Entries(b_), (std::vector<std::string>{bob2}));
  EXPECT_EQ(CardsIn(b_.Vdir()).size(), 1u);

  // An add on B.
  b_.Write("PHONELIS", FileOf({bob2, kCy}));
  BToA();
  EXPECT_EQ(Entries(a_), (std::vector<std::string>{bob2, kCy}));
  EXPECT_EQ(CardsIn(a_.Vdir()).size(), 2u);

  // Both change Cy before either syncs: both versions are kept, on both.
  std::string cy_a = RecordText("Cole, Cy", "555 0301", "home"), cy_b = RecordText("Cole, Cy", "555 0302", "home");
  a_.Write("PHONELIS", FileOf({bob2, cy_a}));
  b_.Write("PHONELIS", FileOf({bob2, cy_b}));
  a_.Round();
  EXPECT_EQ(b_.Round(),
            b_.Vdir() + ": 0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 1 conflict kept\n");
  a_.Round();
  EXPECT_EQ(Sorted(Entries(a_)), Sorted({bob2, cy_a, cy_b}));
  EXPECT_EQ(Sorted(Entries(b_)), Sorted({bob2, cy_a, cy_b}));
  // Nothing is left to do on either.
  EXPECT_EQ(a_.Round(),
            a_.Vdir() + ": 0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n");
  EXPECT_EQ(b_.Round(),
            b_.Vdir() + ": 0 entries added, 0 changed, 0 removed; 0 cards written, 0 removed; 0 conflicts kept\n");
  ExpectQuiet(a_);
  ExpectQuiet(b_);
}

// A phone's card: several numbers, e-mail, a photo, vendors' properties,
// a name in Polish letters. Ringlore changes one number and nothing else.
TEST_F(CardDav, APhonesCardKeepsEverythingButTheNumberEdited) {
  Machine phone{top_, "phone", server_};
  ASSERT_TRUE(phone.Discovered()) << phone.Log();
  const std::string card =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//iPhone OS 17.0//EN\r\n"
      "N:\xC5\x81ukasiewicz;Zdzis\xC5\x82\x61w;;Dr.;\r\nFN:Dr. Zdzis\xC5\x82\x61w \xC5\x81ukasiewicz\r\n"
      "EMAIL;type=INTERNET;type=HOME;type=pref:z@example.pl\r\n"
      "TEL;type=CELL;type=VOICE;type=pref:+48 601 000 001\r\nitem1.TEL:+48 22 000 002\r\n"
      "item1.X-ABLabel:_$!<Other>!$_\r\nTEL;type=WORK:+48 22 000 003\r\n"
      "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHR\r\n"
      " ofHh0aHBwgJC4nICIsIxwcKDcpLDAxNDQ0Hyc5PTgyPC4zNDL/2wBDAQkJCQwLDBgNDRgyIRwh\r\n"
      "X-SOCIALPROFILE;type=twitter:https://twitter.com/zdzislaw\r\nX-ANDROID-CUSTOM:vnd.android.cursor.item/"
      "nickname;Zdzi\r\n"
      "UID:phone-card-1\r\nEND:VCARD\r\n";
  phone.Write("contacts/phone-card-1.vcf", card);
  std::string out;
  ASSERT_EQ(phone.Vdirsyncer("sync", out), 0) << out;

  a_.Round();
  std::vector<std::string> entries = Entries(a_);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], RecordText("Lukasiewicz, Zdzislaw", "+48 601 000 001", "cell"));
  std::string before = a_.Read("contacts/phone-card-1.vcf");  // as the server gave it

  entries[0] = RecordText("Lukasiewicz, Zdzislaw", "+48 601 999 999", "cell");
  a_.Write("PHONELIS", FileOf(entries));
  EXPECT_EQ(a_.Round(),
            a_.Vdir() + ": 0 entries added, 0 changed, 0 removed; 1 card written, 0 removed; 0 conflicts kept\n");
  // In A's folder only that number's line changed, byte for byte.
  std::string after = a_.Read("contacts/phone-card-1.vcf");
  size_t at = before.find("+48 601 000 001");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(after, before.substr(0, at) + "+48 601 999 999" + before.substr(at + 15));

  // The phone gets it through the server with every other property.
  ASSERT_EQ(phone.Vdirsyncer("sync", out), 0) << out;
  std::multiset<std::string> want = CardProperties(after),
                             got = CardProperties(phone.Read("contacts/phone-card-1.vcf"));
  EXPECT_EQ(got, want);
  for (const char* kept : {"z@example.pl", "\xC5\x81ukasiewicz;Zdzis\xC5\x82\x61w;;Dr.;", "twitter.com/zdzislaw",
                           "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8UHRofHh0a",
                           "+48 22 000 002", "+48 22 000 003", "_$!<Other>!$_", "nickname", "+48 601 999 999"})
    EXPECT_NE(phone.Read("contacts/phone-card-1.vcf").find(kept), std::string::npos) << kept;
  ExpectQuiet(a_);
}

// khard, which reads the same folder, lists Ringlore's cards with their
// numbers and the kinds of the numbers.
TEST(Khard, ListsTheCardsRingloreWrites) {
  TempDir dir;
  dir.Write("PHONELIS", FileOf({kAnn, kBob, RecordText("Acme Corp", "0800 123", "work fax"),
                                RecordText("Dunn, Di", "555 0004", "friend")}));
  ASSERT_EQ(testing_support::RunProgram(dir, "--sync book").exit_code, 0);
  dir.Write("khard.conf",
            "[addressbooks]\n[[book]]\npath = " + dir.path() + "/book/\n[general]\ndefault_action = list\n");
  std::string list, phones;
  ASSERT_EQ(
      testing_support::Shell("khard -c " + testing_support::ShellQuoted(dir.path() + "/khard.conf") + " list", list), 0)
      << list;
  for (const char* name : {"Ann Able", "Bob Baker", "Acme Corp", "Di Dunn"})
    EXPECT_NE(list.find(name), std::string::npos) << list;
  EXPECT_EQ(list.find("will not be available"), std::string::npos) << list;
  ASSERT_EQ(
      testing_support::Shell("khard -c " + testing_support::ShellQuoted(dir.path() + "/khard.conf") + " phone", phones),
      0)
      << phones;
  for (const char* line : {"Ann Able", "CELL", "555 0001", "Bob Baker", "WORK", "555 0002", "Acme Corp", "0800 123",
                           "FAX", "Di Dunn", "555 0004"})
    EXPECT_NE(phones.find(line), std::string::npos) << line << "\n" << phones;
}

}  // namespace
