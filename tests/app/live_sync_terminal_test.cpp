// The folder of vCards kept in step while the real program runs in a real
// terminal: what another program writes into the folder shows on the
// running screen without a key, and what is changed on the screen is in
// the card's file by the time the save is done.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"
#include "tests/support/vcards.h"

namespace {

using testing_support::Card;
using testing_support::kPhoneCard;
using testing_support::TmuxPane;

// A card as another program writes it: through a temporary renamed over
// the card's own name.
void PutCard(const std::string& folder, const std::string& name, const std::string& card) {
  const std::string tmp = folder + "/." + name + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(card.data(), 1, card.size(), f);
  std::fclose(f);
  ASSERT_EQ(std::rename(tmp.c_str(), (folder + "/" + name).c_str()), 0);
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

class LiveSync : public ::testing::Test {
 protected:
  LiveSync() {
    folder_ = dir_.path() + "/cards";
    std::filesystem::create_directory(folder_);
  }

  // Starts the program on the folder and waits for the main screen.
  void Start() {
    testing_support::TmuxOptions options;
    options.dir = dir_.path();
    options.args = {"/N"};
    options.env = {"RINGLORE_VDIR=" + folder_};
    pane_ = std::make_unique<TmuxPane>(options);
    std::string capture;
    ASSERT_TRUE(pane_->OpenMainScreen(20, &capture)) << capture;
  }

  bool Shows(const std::string& text) {
    return pane_->WaitFor([&](const std::string& c) { return c.find(text) != std::string::npos; });
  }
  bool Gone(const std::string& text) {
    return pane_->WaitFor([&](const std::string& c) { return c.find(text) == std::string::npos; });
  }

  testing_support::TempDir dir_;
  std::string folder_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(LiveSync, WhatAnotherProgramWritesShowsWithoutAKey) {
  PutCard(folder_, "a.vcf", Card("a", "Berg", "Ann", "555-0101"));
  Start();
  // The card in the folder at start-up is on the first screen.
  EXPECT_TRUE(Shows("Berg, Ann")) << pane_->Capture();
  // One written while the program waits, and a burst of several.
  PutCard(folder_, "b.vcf", Card("b", "Cole", "Ben", "555-0102"));
  EXPECT_TRUE(Shows("Cole, Ben")) << pane_->Capture();
  for (int i = 0; i < 5; ++i)
    PutCard(folder_, "c" + std::to_string(i) + ".vcf",
            Card("c" + std::to_string(i), "Dale" + std::to_string(i), "Cy", "555-020" + std::to_string(i)));
  EXPECT_TRUE(Shows("Dale4, Cy")) << pane_->Capture();
  // A card deleted there takes its entry off the screen, and out of PHONELIS.
  ASSERT_EQ(std::remove((folder_ + "/a.vcf").c_str()), 0);
  EXPECT_TRUE(Gone("Berg, Ann")) << pane_->Capture();
  EXPECT_TRUE(
      pane_->WaitFor([&](const std::string&) { return dir_.Read("PHONELIS").find("Berg") == std::string::npos; }));
  pane_->SendKeys("Escape");
  EXPECT_EQ(pane_->WaitForExit(10), 0);
}

TEST_F(LiveSync, AnEditOnTheScreenRewritesOnlyThatNumber) {
  PutCard(folder_, "phone-card-1.vcf", kPhoneCard);
  Start();
  ASSERT_TRUE(Shows("Petrova, Ol'ga")) << pane_->Capture();
  ASSERT_TRUE(Shows("555-1234")) << pane_->Capture();
  // The first entry's number (the cell number) typed anew.
  pane_->SendKeys("Home");
  ASSERT_TRUE(pane_->RetypeNumber(8, "555-7777")) << pane_->Capture();
  // PHONELIS is written first, the card with the same save.
  ASSERT_TRUE(
      pane_->WaitFor([&](const std::string&) { return dir_.Read("PHONELIS").find("555-7777") != std::string::npos; }));
  ASSERT_TRUE(pane_->WaitFor(
      [&](const std::string&) { return ReadFile(folder_ + "/phone-card-1.vcf").find("555-1234") == std::string::npos; },
      5));
  const std::string card = ReadFile(folder_ + "/phone-card-1.vcf");
  EXPECT_NE(card.find("TEL;TYPE=CELL:555-7777\r\n"), std::string::npos) << card;
  // Everything else is as the phone wrote it.
  std::string expected = kPhoneCard;
  expected.replace(expected.find("555-1234"), 8, "555-7777");
  EXPECT_EQ(card, expected);

  // Ins makes a card of its own; Del takes that card out of the folder.
  pane_->SendKeys("End");
  pane_->SendKeys("IC");
  ASSERT_TRUE(pane_->WaitForCursorColumn(1)) << pane_->Capture();
  pane_->SendText("Smith, Ann");
  pane_->SendKeys("Enter");
  ASSERT_TRUE(pane_->WaitForCursorColumn(23)) << pane_->Capture();
  pane_->SendText("555-0199");
  pane_->SendKeys("Enter");
  ASSERT_TRUE(pane_->WaitForCursorColumn(41)) << pane_->Capture();
  pane_->SendKeys("Enter");
  auto cards = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      if (e.path().extension() == ".vcf") ++n;
    return n;
  };
  // The typed name shows before the save: the file tells when it is done.
  ASSERT_TRUE(pane_->WaitFor(
      [&](const std::string&) { return dir_.Read("PHONELIS").find("Smith, Ann") != std::string::npos; }));
  EXPECT_TRUE(pane_->WaitFor([&](const std::string&) { return cards() == 2; }, 5));
  pane_->SendKeys("DC");
  pane_->SendText("y");
  ASSERT_TRUE(pane_->WaitFor(
      [&](const std::string&) { return dir_.Read("PHONELIS").find("Smith, Ann") == std::string::npos; }));
  EXPECT_TRUE(pane_->WaitFor([&](const std::string&) { return cards() == 1; }, 5));
  pane_->SendKeys("Escape");
  EXPECT_EQ(pane_->WaitForExit(10), 0);
}

TEST_F(LiveSync, AChangeWaitsWhileALineIsEdited) {
  PutCard(folder_, "a.vcf", Card("a", "Berg", "Ann", "555-0101"));
  Start();
  ASSERT_TRUE(Shows("Berg, Ann")) << pane_->Capture();
  pane_->SendKeys("Home");
  pane_->SendText("e");
  ASSERT_TRUE(pane_->WaitForCursorColumn(10)) << pane_->Capture();
  pane_->SendText("x");
  PutCard(folder_, "b.vcf", Card("b", "Cole", "Ben", "555-0102"));
  // The edit goes on untouched while the change waits.
  EXPECT_FALSE(pane_->WaitFor([](const std::string& c) { return c.find("Cole, Ben") != std::string::npos; }, 3));
  pane_->SendText("y");
  pane_->SendKeys("Enter");
  pane_->SendKeys("Enter");
  pane_->SendKeys("Enter");
  // Once the edit is saved the change comes in, and the edit is kept.
  EXPECT_TRUE(Shows("Cole, Ben")) << pane_->Capture();
  EXPECT_TRUE(Shows("Berg, Annxy")) << pane_->Capture();
  pane_->SendKeys("Escape");
  EXPECT_EQ(pane_->WaitForExit(10), 0);
}

}  // namespace
