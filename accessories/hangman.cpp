// Hangman: guess the letters of a random phrase before the sixth miss
// completes the figure under the gallows.
#include <array>

#include "accessories/dialog_text.h"
#include "accessories/key_loop.h"
#include "accessories/puzzle_table.h"
#include "platform/platform.h"
#include "window/dialog.h"
#include "window/keys.h"
#include "window/win.h"

namespace accessories {

namespace {

constexpr int kPhraseRow = 17, kDashRow = 18, kMessageRow = 19, kStripRow = 21;
const std::string kRule(56, '\xC4');

void OpenHangmanWindow() {
  OpenSideWindow(24, 56, 14);
  window::WinColor(1, 15, 1);
  window::WinLocate(1, 1, 1);
  window::WinPrint(1, std::string(25, ' ') + "HANGMAN" + std::string(24, ' '));
  PutText(2, 1, 14, kRule);
}

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The gallows (which also erases the figure), the rules, the emptied lower
// rows, the letter strip and the key legend.
void DrawBoard() {
  PutText(4, 26, 14, "\xD5" + std::string(5, '\xCD') + "\xBB");
  for (int r = 5; r <= 8; ++r) PutText(r, 1, 14, std::string(31, ' ') + "\xBA");
  PutText(9, 1, 14, std::string(20, ' ') + "\xC9" + std::string(10, '\xCD') + "\xCA" + std::string(6, '\xCD') + "\xBB");
  PutText(10, 1, 14, std::string(20, ' ') + "\xC8" + std::string(17, '\xCD') + "\xBC");
  PutText(13, 1, 14, kRule);
  PutText(15, 1, 14, kRule);
  for (int r = 16; r <= 23; ++r) PutText(r, 2, 14, std::string(55, ' '));
  PutText(20, 1, 14, Repeat("\xC4\xC2", 27) + "\xC4\xC4");
  PutText(21, 1, 14, Repeat(" \xB3", 27) + "  ");
  PutText(22, 1, 14, Repeat("\xC4\xC1", 27) + "\xC4\xC4");
  PutText(23, 3, 11, "Escape");
  PutText(23, 9, 15, " - Exit      ");
  PutText(23, 22, 11, "Enter");
  PutText(23, 27, 15, " - Solve And Go To Next Puzzle");
}

// First column of a centred text of the given length.
int CentredColumn(int length) { return (55 - length) / 2 + 3; }

int RandomPuzzleNumber() {
  int n = static_cast<int>(platform::Current().Random() * kPuzzleCount) + 1;
  return n > kPuzzleCount ? kPuzzleCount : n;
}

class HangmanGame {
 public:
  void Open() {
    OpenHangmanWindow();
    table_ = BuildPuzzleTable();
    StartPuzzle();
  }

  [[noreturn]] void Run() {
    ServeKeys("G - Hangman", [this](const std::string& key) {
      if (finished_)
        HandleFinished(key);
      else
        HandlePlaying(key);
    });
  }

 private:
  void StartPuzzle() {
    DrawBoard();
    // The DOS program reseeded from the time of day before every choice;
    // the source is seeded once at start-up here, since reseeding from a
    // clock that counts whole seconds would deal the same puzzle again
    // after a quick Enter, Enter.
    puzzle_ = table_[RandomPuzzleNumber() - 1];
    const std::string topic = TopicName(puzzle_.topic);
    PutText(14, 3, 15, std::string(32, ' '));
    PutText(14, CentredColumn(7 + static_cast<int>(topic.size())), 11, "TOPIC: ");
    window::WinColor(1, 15, 0);
    window::WinPrint(1, topic + std::string(8, ' '));
    start_ = CentredColumn(static_cast<int>(puzzle_.phrase.size()));
    to_find_ = 0;
    for (int k = 0; k < static_cast<int>(puzzle_.phrase.size()); ++k) {
      char c = puzzle_.phrase[k];
      if (c != ' ') PutText(kDashRow, start_ + k, 15, "-");
      if (c == ' ' || c == '\'')
        PutText(kPhraseRow, start_ + k, 11, std::string(1, c));
      else
        ++to_find_;
    }
    hits_ = 0;
    misses_ = 0;
    used_.fill(0);
    finished_ = false;
    window::ScreenUpdate();
  }

  // Escape and the window-moving keys work the same in both states.
  bool HandleCommon(const std::string& key) {
    if (window::CharAt(key, 1) == 27) window::ReturnToMain();
    int scan = window::ScanCode(key);
    if (scan > 0) {
      window::MoveWindowByArrow(scan, SideWindowLimits(24));
      return true;
    }
    return false;
  }

  void HandlePlaying(const std::string& key) {
    if (HandleCommon(key)) return;
    int code = window::CharAt(key, 1);
    if (code == 13) {
      RevealPhrase();
      window::ScreenUpdate();
      finished_ = true;
      return;
    }
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    if (code >= 'A' && code <= 'Z' && used_[code - 'A'] == 0) Guess(static_cast<char>(code));
  }

  void HandleFinished(const std::string& key) {
    if (HandleCommon(key)) return;
    if (window::CharAt(key, 1) == 13) StartPuzzle();
  }

  void Guess(char letter) {
    used_[letter - 'A'] = letter;
    PutText(kStripRow, 3 + 2 * (letter - 'A'), 11, std::string(1, letter));
    int found = 0;
    for (int k = 0; k < static_cast<int>(puzzle_.phrase.size()); ++k) {
      if (puzzle_.phrase[k] != letter) continue;
      PutText(kPhraseRow, start_ + k, 11, std::string(1, letter));
      ++found;
    }
    hits_ += found;
    if (found == 0) {
      ++misses_;
      const FigurePart& part = FigurePartFor(misses_);
      PutText(part.row, 25, 15, part.text);
    }
    if (misses_ == kMaxMisses) {
      PutText(kMessageRow, 19, 12, "Sorry, You Didn't Win!");
      RevealPhrase();
      finished_ = true;
    } else if (hits_ == to_find_) {
      PutText(kMessageRow, 21, 12, "We've Got A Winner!");
      finished_ = true;
    }
    window::ScreenUpdate();
  }

  void RevealPhrase() { PutText(kPhraseRow, start_, 11, puzzle_.phrase); }

  std::vector<Puzzle> table_;
  Puzzle puzzle_;
  int start_ = 3;
  int to_find_ = 0;
  int hits_ = 0;
  int misses_ = 0;
  std::array<int, 26> used_{};
  bool finished_ = false;
};

}  // namespace

void Hangman() {
  HangmanGame game;
  game.Open();
  game.Run();
}

}  // namespace accessories
