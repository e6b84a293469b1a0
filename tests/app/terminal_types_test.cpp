// The program on the terminal types it meets, each in a tmux pane that
// takes that type's strings: the frame drawn with the right lines to its
// bottom-right corner, and, where the terminal cannot hide its cursor, the
// cursor kept on the highlighted entry rather than after the clock.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/app/program_files.h"
#include "tests/support/fake_screen.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::TmuxPane;

struct TerminalType {
  const char* term;
  const char* lang;
  bool hides_cursor;
};

void PrintTo(const TerminalType& type, std::ostream* os) { *os << "TERM=" << type.term << " LANG=" << type.lang; }

class TerminalTypes : public ::testing::TestWithParam<TerminalType> {};

// A row as the pane holds it: in a locale without UTF-8 the lines are the
// VT100 letters of the alternate character set, which tmux keeps as such.
std::string Lines(std::string row, bool utf8) {
  if (utf8) return row;
  const std::pair<const char*, char> letters[] = {{"╔", 'l'}, {"═", 'q'}, {"╤", 'w'}, {"╗", 'k'},
                                                  {"║", 'x'}, {"│", 'x'}, {"╝", 'j'}};
  for (const auto& [line, letter] : letters)
    for (size_t at; (at = row.find(line)) != std::string::npos;) row.replace(at, std::string(line).size(), 1, letter);
  return row;
}

TEST_P(TerminalTypes, DrawTheFrameWholeAndKeepTheCursorOnTheHighlight) {
  const TerminalType& type = GetParam();
  testing_support::TempDir dir;
  dir.Write("PHONELIS", faults::DirectoryFile(30));
  testing_support::TmuxOptions o;
  o.dir = dir.path();
  o.args = {"/N"};
  o.env = {std::string("TERM=") + type.term, std::string("LANG=") + type.lang};
  TmuxPane pane(o);
  std::string capture;
  ASSERT_TRUE(pane.OpenMainScreen(20, &capture)) << capture;
  const bool utf8 = std::string(type.lang) != "C";
  EXPECT_EQ(TmuxPane::Row(capture, 1),
            Lines("╔ F1 - Help ══════════╤════════ Ringlore V1.5 ═════════════════════ Esc - Exit ╗", utf8));
  EXPECT_EQ(TmuxPane::Row(capture, 4),
            Lines("║Entry 1              │555-1001         │note 1                                ║", utf8));
  const std::string bottom = TmuxPane::Row(capture, 25);
  EXPECT_EQ(bottom.substr(bottom.size() - (utf8 ? 3 : 1)), Lines("╝", utf8)) << bottom;  // the last cell, drawn
  // tmux marks the alternate character set with SO and SI.
  if (!utf8) {
    const std::string row = TmuxPane::Row(pane.CaptureWithAttributes(), 1);
    EXPECT_NE(row.find("\x0el"), std::string::npos) << row;
  }

  pane.SendKeys("Down");
  ASSERT_TRUE(pane.WaitFor([](const std::string& c) { return TmuxPane::Row(c, 2).find("# 2 ") != std::string::npos; }))
      << pane.Capture();
  if (type.hides_cursor) {
    EXPECT_EQ(pane.Format("#{cursor_flag}"), "0");
    return;
  }
  // Entry 2 is on row 5; the cursor rests at its start, and stays there
  // after the clock's next second.
  auto on_highlight = [&](const std::string&) { return pane.Format("#{cursor_y} #{cursor_x}") == "4 1"; };
  EXPECT_TRUE(pane.WaitFor(on_highlight, 5)) << pane.Format("#{cursor_y} #{cursor_x}");
  const std::string clock = TmuxPane::Row(pane.Capture(), 25);
  ASSERT_TRUE(pane.WaitFor([&](const std::string& c) { return TmuxPane::Row(c, 25) != clock; }, 5));
  EXPECT_TRUE(on_highlight("")) << pane.Format("#{cursor_y} #{cursor_x}");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalTypes,
                         ::testing::Values(TerminalType{"linux", "C.UTF-8", true},
                                           TerminalType{"screen", "C.UTF-8", true},
                                           TerminalType{"xterm", "C.UTF-8", true},
                                           TerminalType{"vt100", "C.UTF-8", false},
                                           TerminalType{"ansi", "C.UTF-8", false},
                                           // Line drawing through the alternate character set.
                                           TerminalType{"vt100", "C", false}, TerminalType{"xterm", "C", true},
                                           TerminalType{"linux", "C", true}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.term) + "_" + info.param.lang;
                           for (char& c : name)
                             if (c == '-' || c == '.') c = '_';
                           return name;
                         });

}  // namespace
