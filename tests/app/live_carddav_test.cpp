// The running screen program with the real parts around it: radicale
// serving one address book on 127.0.0.1, vdirsyncer pairing it with the
// folder of the desk (whose RINGLORE_VDIR it is, with the program running
// in a real terminal) and with the folder of a phone, the other machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/carddav_server.h"
#include "tests/support/directory_records.h"
#include "tests/support/replaced.h"
#include "tests/support/tmux.h"
#include "tests/support/vcards.h"

namespace {

using testing_support::Card;
using testing_support::CardDavServer;
using testing_support::CardProperties;
using testing_support::kPhoneCard;
using testing_support::Machine;
using testing_support::Replaced;
using testing_support::TempDir;
using testing_support::TmuxPane;

const char kPhoneCardFile[] = "contacts/phone-card-1.vcf";

// The cards of a machine's folder, whole, that hold text.
std::vector<std::string> CardsWith(const Machine& m, const std::string& text) {
  std::vector<std::string> cards;
  for (const auto& e : std::filesystem::directory_iterator(m.Vdir())) {
    if (e.path().extension() != ".vcf") continue;
    std::string card = m.Read("contacts/" + e.path().filename().string());
    if (card.find(text) != std::string::npos) cards.push_back(card);
  }
  return cards;
}

const std::string kAnn = testing_support::RecordText("Able, Ann", "555-0001", "cell");

class LiveCardDav : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.ok()) << "radicale did not start; see radicale.log";
    ASSERT_TRUE(desk_.Discovered()) << desk_.Log();
    ASSERT_TRUE(phone_.Discovered()) << phone_.Log();
  }

  // One `vdirsyncer sync` of a machine.
  static void Sync(Machine& m) {
    std::string out;
    ASSERT_EQ(m.Vdirsyncer("sync", out), 0) << out;
  }

  // The phone's card on the server, and in the desk's folder.
  void PhoneCardEverywhere() {
    phone_.Write(kPhoneCardFile, kPhoneCard);
    Sync(phone_);
    Sync(desk_);
  }

  // Starts the program on the desk, with its folder as RINGLORE_VDIR, and
  // waits for the main screen.
  void Start() {
    testing_support::TmuxOptions options;
    options.dir = desk_.Path();
    options.args = {"/N"};
    options.env = {"RINGLORE_VDIR=" + desk_.Vdir()};
    pane_ = std::make_unique<TmuxPane>(options);
    std::string capture;
    ASSERT_TRUE(pane_->OpenMainScreen(20, &capture)) << capture;
  }
  void Stop() {
    pane_->SendKeys("Escape");
    EXPECT_EQ(pane_->WaitForExit(10), 0);
  }

  // Ringlore's own card of Ann in the desk's PHONELIS and the phone's card
  // on the server and in the desk's folder; the program started on the
  // desk, showing the phone's card.
  void StartWithAnnAndThePhoneCard() {
    desk_.Write("PHONELIS", testing_support::FileOf({kAnn}));
    PhoneCardEverywhere();
    Start();
    ASSERT_TRUE(Shows("Petrova, Ol'ga")) << pane_->Capture();
  }

  bool Shows(const std::string& text) const {
    return pane_->WaitFor([&](const std::string& c) { return c.find(text) != std::string::npos; });
  }
  bool Gone(const std::string& text) const {
    return pane_->WaitFor([&](const std::string& c) { return c.find(text) == std::string::npos; });
  }
  // Waits until the desk's PHONELIS holds text (or no longer does).
  bool Saved(const std::string& text, bool held = true) const {
    return pane_->WaitFor(
        [&](const std::string&) { return (desk_.Read("PHONELIS").find(text) != std::string::npos) == held; });
  }
  // The highlighted row of the list, without its colours.
  std::string Highlighted() const {
    const std::string capture = pane_->CaptureWithAttributes();
    const size_t at = capture.find("\x1b[30m\x1b[47m");
    if (at == std::string::npos) return "";
    const size_t from = capture.rfind('\n', at) + 1, to = capture.find('\n', at);
    std::string row;
    for (size_t i = from; i < to; ++i) {
      if (capture[i] == '\x1b') {
        i = capture.find('m', i);
        continue;
      }
      row += capture[i];
    }
    return row;
  }
  bool HighlightOn(const std::string& text) const {
    return pane_->WaitFor([&](const std::string&) { return Highlighted().find(text) != std::string::npos; });
  }

  // Keys are taken one after the other: End and then Home, sent after a
  // save, show their effect only once the save has returned (the
  // highlight on the last entry and then on the first, of which at least
  // one moves it).
  bool SaveReturned(const std::string& first, const std::string& last) const {
    pane_->SendKeys("End");
    if (!HighlightOn(last)) return false;
    pane_->SendKeys("Home");
    return HighlightOn(first);
  }

  TempDir top_;
  CardDavServer server_{top_.path()};
  Machine desk_{top_, "desk", server_}, phone_{top_, "phone", server_};
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(LiveCardDav, EditsAndDeletesOnTheScreenReachTheServer) {
  ASSERT_NO_FATAL_FAILURE(StartWithAnnAndThePhoneCard());
  // The start-up sync wrote Ann's card; the server gets it.
  ASSERT_EQ(CardsWith(desk_, "Able;Ann").size(), 1u);
  Sync(desk_);
  const std::string before = desk_.Read(kPhoneCardFile);  // as the server gave it
  ASSERT_NE(before.find("555-1234"), std::string::npos) << before;

  // The cell number (the second entry) typed anew.
  pane_->SendKeys("Home Down");
  ASSERT_TRUE(HighlightOn("555-1234")) << pane_->Capture();
  ASSERT_TRUE(pane_->RetypeNumber(8, "555-7777")) << pane_->Capture();
  // Once the save has returned, the card has the number, and only that
  // line changed.
  ASSERT_TRUE(SaveReturned("Able, Ann", "555-4321")) << pane_->Capture();
  EXPECT_NE(desk_.Read("PHONELIS").find("555-7777"), std::string::npos);
  const std::string after = desk_.Read(kPhoneCardFile);
  EXPECT_EQ(after, Replaced(before, "555-1234", "555-7777"));

  // The next vdirsyncer sync takes it to the server, and so to the phone,
  // with every other property.
  Sync(desk_);
  Sync(phone_);
  const std::string on_phone = phone_.Read(kPhoneCardFile);
  EXPECT_EQ(CardProperties(on_phone), CardProperties(after));
  for (const char* kept : {"555-7777", "555-4321", "olga@example.org", "X-PHONE-RINGTONE:bells", "Olya",
                           "\xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0;\xD0\x9E\xD0\xBB\xD1\x8C\xD0\xB3"})
    EXPECT_NE(on_phone.find(kept), std::string::npos) << kept << "\n" << on_phone;
  EXPECT_EQ(on_phone.find("555-1234"), std::string::npos) << on_phone;
  ASSERT_EQ(CardsWith(phone_, "Able;Ann").size(), 1u);

  // Del on Ann takes her card out of the desk's folder with the save, and
  // the next vdirsyncer sync off the server.
  ASSERT_TRUE(HighlightOn("Able, Ann")) << pane_->Capture();
  pane_->SendKeys("DC");
  pane_->SendText("y");
  ASSERT_TRUE(Gone("Able, Ann")) << pane_->Capture();
  ASSERT_TRUE(SaveReturned("555-7777", "555-4321")) << pane_->Capture();
  EXPECT_EQ(desk_.Read("PHONELIS").find("Able, Ann"), std::string::npos);
  EXPECT_TRUE(CardsWith(desk_, "Able;Ann").empty());
  Sync(desk_);
  Sync(phone_);
  EXPECT_TRUE(CardsWith(phone_, "Able;Ann").empty());
  EXPECT_EQ(CardProperties(phone_.Read(kPhoneCardFile)), CardProperties(after));
  Stop();
}

TEST_F(LiveCardDav, ChangesOnTheOtherMachineShowOnTheRunningScreen) {
  ASSERT_NO_FATAL_FAILURE(StartWithAnnAndThePhoneCard());
  Sync(desk_);
  Sync(phone_);
  ASSERT_EQ(CardsWith(phone_, "Able;Ann").size(), 1u);
  pane_->SendKeys("End");
  ASSERT_TRUE(HighlightOn("555-4321")) << pane_->Capture();

  // The phone adds a card and changes the other number of its own; the
  // desk's vdirsyncer writes both into the folder, and the screen shows
  // them without a key, the highlight still on the same entry.
  phone_.Write("contacts/cole.vcf", Card("cole", "Cole", "Ben", "555-0102"));
  phone_.Write(kPhoneCardFile, Replaced(phone_.Read(kPhoneCardFile), "555-1234", "555-2468"));
  Sync(phone_);
  Sync(desk_);
  EXPECT_TRUE(Shows("Cole, Ben")) << pane_->Capture();
  EXPECT_TRUE(Shows("555-2468")) << pane_->Capture();
  EXPECT_TRUE(Gone("555-1234")) << pane_->Capture();
  EXPECT_TRUE(HighlightOn("555-4321")) << pane_->Capture();
  EXPECT_TRUE(Saved("555-2468"));

  // The phone deletes Ann's card: her entry leaves the screen, and the
  // highlight stays on its entry, one place up now.
  ASSERT_EQ(CardsWith(phone_, "Able;Ann").size(), 1u);
  for (const auto& e : std::filesystem::directory_iterator(phone_.Vdir()))
    if (phone_.Read("contacts/" + e.path().filename().string()).find("Able;Ann") != std::string::npos)
      std::filesystem::remove(e.path());
  Sync(phone_);
  Sync(desk_);
  EXPECT_TRUE(Gone("Able, Ann")) << pane_->Capture();
  EXPECT_TRUE(HighlightOn("555-4321")) << pane_->Capture();
  EXPECT_TRUE(Saved("Able, Ann", false));
  Stop();
}

TEST_F(LiveCardDav, AnEditInProgressIsNotDisturbedByAChangeArriving) {
  ASSERT_NO_FATAL_FAILURE(StartWithAnnAndThePhoneCard());
  Sync(desk_);
  Sync(phone_);

  // E on Ann's name, and a letter typed.
  pane_->SendKeys("Home");
  ASSERT_TRUE(HighlightOn("Able, Ann")) << pane_->Capture();
  pane_->SendText("e");
  ASSERT_TRUE(pane_->WaitForCursorColumn(10)) << pane_->Capture();
  pane_->SendText("x");
  ASSERT_TRUE(pane_->WaitForCursorColumn(11)) << pane_->Capture();
  // Meanwhile the phone adds a card and vdirsyncer brings it to the desk.
  phone_.Write("contacts/cole.vcf", Card("cole", "Cole", "Ben", "555-0102"));
  Sync(phone_);
  Sync(desk_);
  ASSERT_EQ(CardsWith(desk_, "Cole;Ben").size(), 1u);
  // The edit goes on untouched while the change waits.
  EXPECT_FALSE(pane_->WaitFor([](const std::string& c) { return c.find("Cole, Ben") != std::string::npos; }, 3));
  EXPECT_EQ(pane_->Format("#{cursor_x}"), "11");
  pane_->SendText("y");
  pane_->SendKeys("Enter Enter Enter");
  // Once the edit is saved the change comes in, and the edit is kept, in
  // PHONELIS and in Ann's card, which reaches the phone.
  EXPECT_TRUE(Shows("Cole, Ben")) << pane_->Capture();
  EXPECT_TRUE(Shows("Able, Annxy")) << pane_->Capture();
  EXPECT_TRUE(Saved("Cole, Ben"));
  EXPECT_TRUE(Saved("Able, Annxy"));
  Sync(desk_);
  Sync(phone_);
  EXPECT_EQ(CardsWith(phone_, "Able;Annxy").size(), 1u);
  EXPECT_TRUE(CardsWith(phone_, "Able;Ann;").empty());
  Stop();
}

}  // namespace
