// The hangman game with the puzzle chosen by scripted random numbers.
#include <gtest/gtest.h>

#include "accessories/accessories.h"
#include "app/features.h"
#include "platform/platform.h"
#include "tests/accessories/screen_cells.h"
#include "tests/support/fake_screen.h"

namespace {

using accessories_test::Cells;

// Window 1 stands at screen row 2, column 24: window cell (r, c) is screen
// cell (r + 1, c + 23).
constexpr int kRow = 1, kCol = 23;

// Random fractions that pick table entries 1 ("ABRAHAM LINCOLN", a person's
// name), 33 ("GULLIVER'S TRAVELS", a book) and 100 ("TIME FLIES", a cliche).
constexpr double kLincoln = 0.0, kGulliver = 0.325, kTimeFlies = 0.999;
// It has ten different letters, A B R H M L I N C O, so those ten keys win in any order. D, E, F,
// G, J, K and Z are not in it and serve as misses.
const std::string kLincolnPhrase = "ABRAHAM LINCOLN";

// Plays games from a script of keys and then reads window 1 back from the screen as the last run
// left it. The helpers take window coordinates and add kRow and kCol.
class HangmanTest : public testing_support::FakeScreenTest {
 protected:
  HangmanTest() { SetUpWindows(); }

  // Starts from a fresh window library, so one test can play several games. Each puzzle started
  // takes one fraction from choices: a script that goes on to a second puzzle needs two. The
  // result tells whether the keys ran out (kScriptEnded) or the game was left (kMainLoop).
  Ended Play(std::deque<double> choices, const std::string& keys) {
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    fake_.random_values = std::move(choices);
    fake_.Keys(keys);
    return RunFeature(accessories::Hangman);
  }

  // Window row 17 or 18 under a phrase of this length, which is centred.
  std::string UnderPhrase(int row, int length) const {
    // The division drops the remainder: a phrase of 15 starts at window column 20 + 3 = 23, one of
    // 18 at 18 + 3 = 21. A wrong length therefore reads from the wrong column.
    return Cells(fake_, row + kRow, (55 - length) / 2 + 3 + kCol, length);
  }
  // Letters not yet guessed read as blanks here; the dashes that show their places are on row 18.
  std::string Revealed(int length) const { return UnderPhrase(17, length); }
  // Only the blanks on the right are cut, so the expected texts keep their leading blanks and
  // check the column as well. An empty string means no message.
  std::string Message() const { return accessories_test::TrimRight(Cells(fake_, 19 + kRow, 1 + kCol, 56)); }
  std::string Strip() const { return Cells(fake_, 21 + kRow, 1 + kCol, 56); }
  // Rows 5 to 7 of the figure, three cells from window column 25.
  std::vector<std::string> Figure() const {
    // From top to bottom: the head, the body with the arms, the legs.
    return {Cells(fake_, 5 + kRow, 25 + kCol, 3), Cells(fake_, 6 + kRow, 25 + kCol, 3),
            Cells(fake_, 7 + kRow, 25 + kCol, 3)};
  }
  // Row 21 with these letters guessed.
  static std::string StripWith(const std::string& letters) {
    // The row is 2 + 26 * 2 + 2 = 56 cells, the inner width of the window. A letter keeps its own
    // place whatever the order of guesses: A at window column 3, E at column 11. The letters must
    // be capitals to be found.
    std::string strip = " │";
    for (char c = 'A'; c <= 'Z'; ++c) strip += (letters.find(c) == std::string::npos ? " " : std::string(1, c)) + "│";
    return strip + "  ";
  }
  static std::string EmptyStrip() { return StripWith(""); }
};

TEST_F(HangmanTest, GameInProgress) {
  // Small letters count as capitals. A and L are hits; E, Z and D are three misses, which draw the
  // head, the body and the left arm.
  EXPECT_EQ(Play({kLincoln}, "aElZd"), Ended::kScriptEnded);
  EXPECT_EQ(fake_.ScreenText(), R"(▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╔════════════════════════════════════════════════════════╗
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                         HANGMAN                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║────────────────────────────────────────────────────────║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                         ╒═════╗                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                         O     ║                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                        ┌┤     ║                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                               ║                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                               ║                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                    ╔══════════╩══════╗                 ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                    ╚═════════════════╝                 ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║────────────────────────────────────────────────────────║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                   TOPIC: PERSON'S NAME                 ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║────────────────────────────────────────────────────────║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                      A  A A  L    L                    ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                      ------- -------                   ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║                                                        ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬─┬──║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║ │A│ │ │D│E│ │ │ │ │ │ │L│ │ │ │ │ │ │ │ │ │ │ │ │ │Z│  ║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴─┴──║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒║  Escape - Exit      Enter - Solve And Go To Next Puzzle║
▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒╚════════════════════════════════════════════════════════╝
)");
  // These are screen coordinates, not window ones: row 2, column 24 is the first cell of the
  // window.
  const struct {
    int row, col, attr;
    const char* what;
  } cells[] = {
      {2, 24, 0x1F, "title bar"},     {3, 24, 0x0E, "rule"},
      {5, 49, 0x0E, "gallows"},       {6, 49, 0x0F, "head"},
      {15, 43, 0x0B, "TOPIC:"},       {15, 50, 0x0F, "topic name"},
      {18, 46, 0x0B, "found letter"}, {19, 46, 0x0F, "dash"},
      {22, 25, 0x0E, "strip"},        {22, 26, 0x0B, "guessed letter"},
      {24, 26, 0x0B, "Escape"},       {24, 32, 0x0F, "- Exit"},
      {24, 45, 0x0B, "Enter"},        {24, 50, 0x0F, "- Solve"},
  };
  for (const auto& c : cells) EXPECT_EQ(fake_.AttrAt(c.row, c.col), c.attr) << c.what;
}

TEST_F(HangmanTest, TheTopicLineNamesThePuzzleChosen) {
  const struct {
    double choice;
    const char* topic;
    const char* dashes;
  } cases[] = {
      {kLincoln, "TOPIC: PERSON'S NAME", "------- -------"},
      {kGulliver, "TOPIC: BOOK TITLE", "---------- -------"},
      {kTimeFlies, "TOPIC: CLICHE'S", "---- -----"},
  };
  for (const auto& c : cases) {
    Play({c.choice}, "");
    int length = static_cast<int>(std::string(c.topic).size());
    // The topic is centred by its own length with the same formula as the phrase. The eight extra
    // cells must be blank, so no rest of a longer name may follow it.
    EXPECT_EQ(Cells(fake_, 14 + kRow, (55 - length) / 2 + 3 + kCol, length + 8), c.topic + std::string(8, ' '));
    // The dash line is as long as the phrase, so its size also gives the column where the phrase
    // starts.
    EXPECT_EQ(UnderPhrase(18, static_cast<int>(std::string(c.dashes).size())), c.dashes) << c.topic;
  }
}

TEST_F(HangmanTest, ApostrophesAreShownFromTheStartWithADashUnderThem) {
  // Typing the apostrophe is no guess: it neither enters the strip nor costs a part of the figure,
  // although the phrase contains one.
  Play({kGulliver}, "'");
  EXPECT_EQ(Revealed(18), "        '         ");
  EXPECT_EQ(UnderPhrase(18, 18), "---------- -------");
  EXPECT_EQ(Strip(), EmptyStrip());
  EXPECT_EQ(Figure(), (std::vector<std::string>{"   ", "   ", "   "}));
}

TEST_F(HangmanTest, DigitsAndPunctuationAreIgnored) {
  // A tab, a blank, digits and punctuation are seven keys; if they counted as misses, the puzzle
  // would be lost.
  Play({kLincoln}, "1,.-\t 9");
  EXPECT_EQ(Revealed(15),
            "       "
            " "
            "       ");
  EXPECT_EQ(Strip(), EmptyStrip());
  EXPECT_EQ(Figure(), (std::vector<std::string>{"   ", "   ", "   "}));
}

TEST_F(HangmanTest, ALetterIsRevealedWhereverItOccurs) {
  Play({kLincoln}, "A");
  // One key opens the first, fourth and sixth places.
  EXPECT_EQ(Revealed(15), "A  A A         ");
  // Three hits were counted: the win comes with the last missing letter,
  // not before it.
  Play({kLincoln}, "ABRHMLINC");
  // Nine keys have opened 13 of the 14 letters, since A stands three times and L and N twice. Only
  // the O is missing, so there is no message yet.
  EXPECT_EQ(Revealed(15), "ABRAHAM LINC LN");
  EXPECT_EQ(Message(), "");
  Play({kLincoln}, "ABRHMLINCO");
  EXPECT_EQ(Message(), std::string(20, ' ') + "We've Got A Winner!");
}

TEST_F(HangmanTest, AGuessRepeatedIsNeitherAHitNorAMiss) {
  // The second Z adds nothing to the head that the first one drew. The last O arrives when the
  // puzzle is already won and changes neither the figure nor the message.
  Play({kLincoln}, "ZZAABBRHMLINCOO");
  EXPECT_EQ(Figure(), (std::vector<std::string>{" O ", "   ", "   "}));
  EXPECT_EQ(Message(), std::string(20, ' ') + "We've Got A Winner!");
}

TEST_F(HangmanTest, EachMissAddsAPartAndTheSixthLoses) {
  // The body is redrawn as limbs join it: a plain bar, then with the left arm, then with both. The
  // legs change in the same way with the fifth and sixth miss.
  const struct {
    const char* misses;
    std::vector<std::string> figure;
  } cases[] = {
      {"D", {" O ", "   ", "   "}},    {"DE", {" O ", " │ ", "   "}},    {"DEF", {" O ", "┌┤ ", "   "}},
      {"DEFG", {" O ", "┌┼┐", "   "}}, {"DEFGJ", {" O ", "┌┼┐", "┌┘ "}}, {"DEFGJK", {" O ", "┌┼┐", "┌┴┐"}},
  };
  for (const auto& c : cases) {
    Play({kLincoln}, c.misses);
    EXPECT_EQ(Figure(), c.figure) << c.misses;
    bool lost = std::string(c.misses).size() == 6;
    EXPECT_EQ(Message(), lost ? std::string(18, ' ') + "Sorry, You Didn't Win!" : "") << c.misses;
    // The loss uncovers the whole phrase. Before it the row is blank, because none of these keys
    // is in the phrase.
    EXPECT_EQ(Revealed(15), lost ? kLincolnPhrase
                                 : "       "
                                   " "
                                   "       ")
        << c.misses;
  }
  // The screen still shows the last case, the lost one. Window column 19 is the "S" of "Sorry",
  // after 18 blanks, in light red.
  EXPECT_EQ(fake_.AttrAt(19 + kRow, 19 + kCol), 0x0C);
}

TEST_F(HangmanTest, FiveMissesStillAllowAWin) {
  Play({kLincoln}, "DEFGJABRHMLINCO");
  // The ten hits after the fifth miss leave the figure as it was, with the right leg still
  // missing.
  EXPECT_EQ(Figure(), (std::vector<std::string>{" O ", "┌┼┐", "┌┘ "}));
  EXPECT_EQ(Message(), std::string(20, ' ') + "We've Got A Winner!");
}

TEST_F(HangmanTest, AFinishedPuzzleTakesNoMoreLetters) {
  // A is in the phrase, but it comes after the sixth miss, so it must not appear in the strip.
  Play({kLincoln}, "DEFGJKA");
  EXPECT_EQ(Strip(), StripWith("DEFGJK"));
  EXPECT_EQ(Figure(), (std::vector<std::string>{" O ", "┌┼┐", "┌┴┐"}));
}

TEST_F(HangmanTest, EnterRevealsThePhraseAndThenStartsTheNextPuzzle) {
  // The first Enter gives up the puzzle: the phrase is uncovered with neither the winning nor the
  // losing message, and the head drawn for Z stays. The second fraction is not needed until
  // another Enter.
  Play({kLincoln, kGulliver}, "AZ\r");
  EXPECT_EQ(Revealed(15), kLincolnPhrase);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(Figure()[0], " O ");

  Play({kLincoln, kGulliver}, "AZ\r\r");
  // The whole row, so that nothing is left of the longer topic line before.
  EXPECT_EQ(Cells(fake_, 14 + kRow, 1 + kCol, 56), std::string(21, ' ') + "TOPIC: BOOK TITLE" + std::string(18, ' '));
  EXPECT_EQ(Revealed(18), "        '         ");
  EXPECT_EQ(UnderPhrase(18, 18), "---------- -------");
  EXPECT_EQ(Figure(), (std::vector<std::string>{"   ", "   ", "   "}));
  EXPECT_EQ(Strip(), EmptyStrip());
  // Nothing of the first puzzle is left on its row.
  EXPECT_EQ(accessories_test::TrimRight(Cells(fake_, 17 + kRow, 1 + kCol, 56)), std::string(28, ' ') + "'");
}

TEST_F(HangmanTest, EnterAfterAWinOrALossStartsTheNextPuzzle) {
  // A win or a loss has already finished the puzzle, so a single Enter moves on, where an open
  // puzzle needs two.
  for (const char* keys : {"DEFGJK\r", "ABRHMLINCO\r"}) {
    Play({kLincoln, kTimeFlies}, keys);
    EXPECT_EQ(Message(), "") << keys;
    EXPECT_EQ(UnderPhrase(18, 10), "---- -----") << keys;
    EXPECT_EQ(Figure(), (std::vector<std::string>{"   ", "   ", "   "})) << keys;
  }
}

TEST_F(HangmanTest, EscapeGoesBackToTheMainLoopWhilePlayingOrFinished) {
  // The first script leaves an open puzzle, the second one that Enter has just finished.
  for (const char* keys : {"AB\x1b", "\r\x1b"}) {
    EXPECT_EQ(Play({kLincoln}, keys), Ended::kMainLoop) << keys;
    // These cells lie inside the window's area, so the backdrop showing there means that the
    // window is gone.
    EXPECT_EQ(Cells(fake_, 12, 26, 9), "▒▒▒▒▒▒▒▒▒");
  }
}

TEST_F(HangmanTest, LeftAndRightMoveTheWindowInBothStates) {
  // An empty script keeps the puzzle open and Enter finishes it, so the arrows are tried in both
  // states.
  for (const char* finish : {"", "\r"}) {
    testing_support::ResetWindowLibrary();
    SetUpWindows();
    fake_.random_values = {kLincoln};
    // Two steps left and one right leave the window one column left of its start, with the corner
    // of its frame at column 22 instead of 23.
    fake_.Keys(finish).Ext(platform::kLeft).Ext(platform::kLeft).Ext(platform::kRight);
    RunFeature(accessories::Hangman);
    EXPECT_EQ(Cells(fake_, 1, 22, 1), "╔");
    EXPECT_EQ(Cells(fake_, 2, 22, 1), "║");
  }
}

}  // namespace
