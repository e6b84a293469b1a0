// The hangman game's data: 100 puzzle phrases with their topics, the topic
// names, and the parts of the figure under the gallows.
#pragma once

#include <string>
#include <vector>

namespace accessories {

inline constexpr int kPuzzleCount = 100;
inline constexpr int kTopicCount = 5;
inline constexpr int kMaxPhraseLength = 25;
// The miss that completes the figure and loses the game.
inline constexpr int kMaxMisses = 6;

struct Puzzle {
  int topic = 1;       // 1 to 5
  std::string phrase;  // capitals A to Z, blanks and apostrophes
};

// The table in its fixed order: topics 1, 2, 3, 4, 5 repeated, so entry n
// has topic (n - 1) mod 5 + 1.
std::vector<Puzzle> BuildPuzzleTable();

// "PERSON'S NAME", "PLACE NAME", "BOOK TITLE", "MOVIE TITLE", "CLICHE'S";
// empty for any other number.
std::string TopicName(int topic);

// The figure part added by a miss: three characters (code page 437) for
// window column 25 of the given row.
struct FigurePart {
  std::string text;
  int row = 0;
};
// misses 1 to 6.
const FigurePart& FigurePartFor(int misses);

}  // namespace accessories
