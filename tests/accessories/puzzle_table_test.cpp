// The hangman puzzles: order of the topics and the form of every phrase.
#include "accessories/puzzle_table.h"

#include <gtest/gtest.h>

#include <set>

namespace accessories {
namespace {

TEST(PuzzleTable, TopicsRunOneToFiveThroughTheTable) {
  std::vector<Puzzle> table = BuildPuzzleTable();
  // The size is asserted, not just expected, because the loop below indexes the table up to
  // kPuzzleCount.
  ASSERT_EQ(table.size(), 100u);
  // Slot 0 stays unused so that topics can index the array directly.
  int per_topic[kTopicCount + 1] = {};
  for (int n = 1; n <= kPuzzleCount; ++n) {
    // Topics repeat every five entries: entry 6 gives 5 % 5 + 1 = 1 again. A hundred entries
    // therefore give 20 for each topic.
    EXPECT_EQ(table[n - 1].topic, (n - 1) % 5 + 1) << "entry " << n;
    ++per_topic[table[n - 1].topic];
  }
  for (int topic = 1; topic <= kTopicCount; ++topic) EXPECT_EQ(per_topic[topic], 20) << topic;
}

TEST(PuzzleTable, EveryPhraseCanBePlayed) {
  std::set<std::string> seen;
  for (const Puzzle& puzzle : BuildPuzzleTable()) {
    const std::string& p = puzzle.phrase;
    EXPECT_TRUE(seen.insert(p).second) << "twice: " << p;
    EXPECT_GE(p.size(), 1u);
    EXPECT_LE(p.size(), 25u) << p;
    EXPECT_NE(p.front(), ' ') << p;
    EXPECT_NE(p.back(), ' ') << p;
    EXPECT_EQ(p.find("  "), std::string::npos) << p;
    for (char c : p) EXPECT_TRUE((c >= 'A' && c <= 'Z') || c == ' ' || c == '\'') << p;
  }
}

TEST(PuzzleTable, TopicNames) {
  // Topics 0 and 6 lie just outside the valid range and must give an empty name.
  const char* names[] = {"", "PERSON'S NAME", "PLACE NAME", "BOOK TITLE", "MOVIE TITLE", "CLICHE'S", ""};
  for (int topic = 0; topic <= 6; ++topic) EXPECT_EQ(TopicName(topic), names[topic]) << topic;
}

}  // namespace
}  // namespace accessories
