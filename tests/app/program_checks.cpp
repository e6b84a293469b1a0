#include "tests/app/program_checks.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/support/processes.h"

namespace faults {
namespace {

using testing_support::CpuSecondsOf;
using testing_support::ReadWhole;
using testing_support::TmuxPane;

// The characters of a UTF-8 text, one string each.
std::vector<std::string> Characters(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80 && !out.empty())
      out.back() += c;
    else
      out.emplace_back(1, c);
  }
  return out;
}

// Puts a program in front of the command line, with the build's program
// as the one it starts when none was named.
void Prepend(testing_support::TmuxOptions& options, const std::string& binary, const std::vector<std::string>& args) {
  std::vector<std::string> all = args;
  all.push_back(options.binary.empty() ? RINGLORE_BINARY : options.binary);
  all.insert(all.end(), options.args.begin(), options.args.end());
  options.binary = binary;
  options.args = all;
}

}  // namespace

bool MainScreenClear(const std::string& screen) {
  if (TmuxPane::Row(screen, 1).find("Ringlore V1.5") == std::string::npos) return false;
  if (TmuxPane::Row(screen, 25).find("Current Time:") == std::string::npos) return false;
  for (int row = 4; row <= 17; ++row) {
    std::vector<std::string> cells = Characters(TmuxPane::Row(screen, row));
    if (cells.size() != 80 || cells[0] != "║" || cells[22] != "│" || cells[40] != "│" || cells[79] != "║") return false;
  }
  return true;
}

int ColumnOf(const std::string& row, const std::string& text) {
  size_t at = row.find(text);
  return at == std::string::npos ? 0 : static_cast<int>(Characters(row.substr(0, at)).size()) + 1;
}

bool ProcessGone(pid_t pid) {
  std::string stat = ReadWhole("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  // The state follows the parenthesised command name; a zombie has ended.
  auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

bool PassOpeningScreen(const TmuxPane& pane) {
  return pane.AnswerOpeningPrompt(15) && pane.WaitForText("Ringlore V1.5");
}

void ExpectExitOnEscape(const TmuxPane& pane) {
  pane.SendKeys("Escape");
  int status = pane.WaitForExit(5);
  if (status < 0) {
    // Tell a lost key from a program that stopped answering.
    std::string screen = pane.Capture();
    double cpu = CpuSecondsOf(pane.ProgramPid());
    pane.SendKeys("Escape");
    ADD_FAILURE() << screen << "no end 5 s after Escape; processor time " << cpu
                  << " s; a second Escape ends it: " << (pane.WaitForExit(5) >= 0);
    return;
  }
  EXPECT_EQ(status, 0);
}

void IgnoreFileSizeSignal(testing_support::TmuxOptions& options) {
  Prepend(options, "/bin/sh", {"-c", "trap '' XFSZ; exec \"$0\" \"$@\""});
}

void RunInOwnSession(testing_support::TmuxOptions& options) { Prepend(options, "setsid", {}); }

}  // namespace faults
