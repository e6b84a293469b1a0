// The shell completion of rlore (dist/rlore.bash): its function, run as bash
// runs it, offers the long options, the DOS switches and each option's
// operands; its long options are those of the program's help text; and in
// real interactive shells in tmux, bash-completion's loader finds it where
// cmake --install --prefix ~/.local puts it, and zsh completes through
// bashcompinit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fake_screen.h"
#include "tests/support/install.h"
#include "tests/support/tmux.h"

namespace {

using testing_support::ShellOutput;
using testing_support::ShellQuoted;
using Words = std::vector<std::string>;

const std::string kCompletion = std::string(RINGLORE_SOURCE_DIR) + "/dist/rlore.bash";
const char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

// A bash command line that runs the completion for words, the last being
// the word completed (bash's COMP_WORDS and COMP_CWORD), and prints what it
// offers, one a line.
std::string CompletionCommand(const Words& words) {
  std::string script = "source " + ShellQuoted(kCompletion) + " || exit 9\nCOMP_WORDS=(";
  for (const auto& word : words) script += " " + ShellQuoted(word);
  script += " )\nCOMP_CWORD=" + std::to_string(words.size() - 1) + "\n_rlore\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n";
  return "bash --norc --noprofile -c " + ShellQuoted(script);
}

// The lines of output, sorted, without empty ones.
Words Offered(const std::string& output) {
  Words lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  std::sort(lines.begin(), lines.end());
  return lines;
}

Words Complete(const Words& words) { return Offered(ShellOutput(CompletionCommand(words) + " 2>&1")); }

const Words kAllFiles = {"a.vcf", "b.csv", "folder", "with space.vcf"};
const Words kSwitches = {"/1200", "/2400", "/300", "/9600", "/C", "/I", "/M", "/N", "/S"};

struct Case {
  Words words;
  Words offered;
  const char* what;
};

TEST(Completion, OffersTheOptionsAndTheirOperands) {
  testing_support::TempDir dir;
  for (const char* name : {"a.vcf", "b.csv", "with space.vcf"}) dir.Write(name, "");
  std::filesystem::create_directory(dir.path() + "/folder");

  const Case cases[] = {
      {{"rlore", "--f"}, {"--format"}, "a long option from its start"},
      {{"rlore", "--format", ""}, {"csv", "vcf"}, "--format's words"},
      {{"rlore", "--format", "c"}, {"csv"}, "--format's words from their start"},
      {{"rlore", "--format", "="}, {"csv", "vcf"}, "bash's words of --format="},
      {{"rlore", "--format", "=", "v"}, {"vcf"}, "bash's words of --format=v"},
      {{"rlore", "--format=c"}, {"--format=csv"}, "zsh's one word --format=c"},
      {{"rlore", "--export", ""}, kAllFiles, "a file after --export"},
      {{"rlore", "--export", "w"}, {"with space.vcf"}, "a file name with a blank"},
      {{"rlore", "--export", "out.vcf", "--fo"}, {"--format"}, "options again after --export's file"},
      {{"rlore", "--import", ""}, kAllFiles, "a file after --import"},
      {{"rlore", "--import", "a.vcf", "-", ""}, kAllFiles, "more files after --import's files"},
      {{"rlore", "--import", "a.vcf", "--ex"}, {"--export"}, "an option after --import's files"},
      {{"rlore", "--sync", ""}, {"folder"}, "only folders after --sync"},
      {{"rlore", "--sync", "fo"}, {"folder"}, "a folder from its start"},
      {{"rlore", "--sync", "--h"}, {"--help"}, "an option instead of --sync's folder"},
      {{"rlore", "--check-modem", "C"}, {"COM1", "COM2", "COM3", "COM4"}, "the COM ports after --check-modem"},
      {{"rlore", "--check-modem", "--v"}, {"--version"}, "an option instead of --check-modem's port"},
      {{"rlore", "/"}, kSwitches, "the DOS switches"},
      {{"rlore", "/N", "/9"}, {"/9600"}, "a DOS switch after another"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Complete(c.words), c.offered);
  }
}

TEST(Completion, OffersEveryLongOptionOfTheHelpTextAndNoOther) {
  // The options the program's --help names.
  const std::string help = ShellOutput(ShellQuoted(RINGLORE_BINARY) + " --help");
  static const std::regex kOption(R"((^|[^-\w])(--[a-z][a-z-]*))");
  std::set<std::string> named;
  for (std::sregex_iterator it(help.begin(), help.end(), kOption), end; it != end; ++it) named.insert((*it)[2]);
  ASSERT_FALSE(named.empty()) << help;

  Words offered = Complete({"rlore", "--"});
  EXPECT_EQ(std::set<std::string>(offered.begin(), offered.end()), named)
      << "the completion's long options differ from those of rlore --help; an option of the program is one\n"
         "line of _rlore_long_options in dist/rlore.bash, with what follows it. The help text:\n"
      << help;
}

TEST(Completion, RegistersItsFunctionForRlore) {
  EXPECT_EQ(ShellOutput("bash --norc --noprofile -c " +
                        ShellQuoted("source " + ShellQuoted(kCompletion) + " && complete -p rlore")),
            "complete -F _rlore rlore\n");
}

// In a mount namespace with a tmpfs of its own over /dev: a few serial
// devices, devices that are none, and a name that holds a command.
TEST(Completion, OffersTheSerialDevicesThatExist) {
  const std::string devices =
      "mount -t tmpfs none /dev && mkdir -p /dev/serial/by-id && "
      "touch /dev/ttyS0 /dev/ttyUSB0 /dev/ttyACM1 /dev/serial/by-id/usb-Example_Modem-if00 /dev/tty0 /dev/sda "
      "'/dev/ttyUSB1$(echo ran >&2)'";
  // What the completion offers, "ran" if the command in the name ran, and
  // "mounted".
  auto in_namespace = [&](const Words& words) {
    return Offered(ShellOutput(
        "unshare -m sh -c " + ShellQuoted(devices + " && " + CompletionCommand(words) + " && echo mounted") + " 2>&1"));
  };
  EXPECT_EQ(in_namespace({"rlore", "--check-modem", ""}),
            (Words{"/dev/serial/by-id/usb-Example_Modem-if00", "/dev/ttyACM1", "/dev/ttyS0", "/dev/ttyUSB0",
                   "/dev/ttyUSB1$(echo ran >&2)", "COM1", "COM2", "COM3", "COM4", "mounted"}))
      << "(without \"mounted\": no mount namespace with a /dev of its own; unshare -m needs root)";
  EXPECT_EQ(in_namespace({"rlore", "--check-modem", "/dev/ttyU"}),
            (Words{"/dev/ttyUSB0", "/dev/ttyUSB1$(echo ran >&2)", "mounted"}));
}

// The screen after the set-up line: cleared, its "ready", and the prompt.
bool Ready(const std::string& screen) { return screen.rfind("ready\n$", 0) == 0; }

// An interactive shell in tmux in a folder of its own, with HOME there and
// Ringlore installed under ~/.local.
struct InstalledShell {
  testing_support::TempDir dir;
  std::string home = dir.path() + "/home";
  std::string prefix = home + "/.local";
  std::string completion = prefix + "/share/bash-completion/completions/rlore";
  std::unique_ptr<testing_support::TmuxPane> pane;

  // Installs, starts the shell, runs setup in it and completes
  // "rlore --form"; false, with the test failed, when it does not become
  // "rlore --format".
  bool Start(const std::string& shell, const Words& args, const std::string& setup) {
    if (!testing_support::InstallInto(prefix)) return false;
    testing_support::TmuxOptions options;
    options.binary = shell;
    options.args = args;
    options.dir = dir.path();
    options.cols = 200;
    options.env = {"HOME=" + home, "PS1=$ ", "XDG_DATA_DIRS=" + dir.path() + "/nothing"};
    options.unset = {"XDG_DATA_HOME", "BASH_COMPLETION_USER_DIR", "ZDOTDIR", "ENV", "BASH_ENV"};
    pane = std::make_unique<testing_support::TmuxPane>(options);
    pane->SendText(setup + "; clear; echo ready");
    pane->SendKeys("Enter");
    if (!pane->WaitFor(Ready)) {
      ADD_FAILURE() << shell << " did not run the set-up line:\n" << pane->Capture();
      return false;
    }
    pane->SendText("rlore --form");
    pane->SendKeys("Tab");
    if (!pane->WaitForText("$ rlore --format\n")) {
      ADD_FAILURE() << shell << " did not complete --form:\n" << pane->Capture();
      return false;
    }
    return true;
  }
};

// bash-completion's loader finds the completion in ~/.local/share of a
// user who installed with --prefix ~/.local, the first time rlore is
// completed.
TEST(Completion, BashCompletionLoadsItFromTheInstallPrefix) {
  ASSERT_TRUE(std::ifstream(kBashCompletion).good()) << "bash-completion is needed (Debian package bash-completion)";
  InstalledShell shell;
  ASSERT_TRUE(shell.Start("bash", {"--norc", "--noprofile", "-i"}, std::string("source ") + kBashCompletion));
  const auto& bash = *shell.pane;

  // The operand joined by "=", which bash splits into words of its own.
  bash.SendKeys("BSpace");
  bash.SendText("=c");
  bash.SendKeys("Tab");
  EXPECT_TRUE(bash.WaitForText("$ rlore --format=csv\n")) << bash.Capture();

  // The function came from the installed file.
  bash.SendKeys("C-u");
  bash.SendText("shopt -s extdebug; declare -F _rlore");
  bash.SendKeys("Enter");
  EXPECT_TRUE(bash.WaitForText(shell.completion)) << bash.Capture();
}

TEST(Completion, ZshCompletesThroughBashcompinit) {
  ASSERT_FALSE(ShellOutput("command -v zsh").empty()) << "zsh is needed (Debian package zsh)";
  InstalledShell shell;
  ASSERT_TRUE(shell.Start("zsh", {"-f"},
                          "PS1='$ '; autoload -U compinit bashcompinit && compinit -u && bashcompinit && source " +
                              ShellQuoted(shell.completion)));
  const auto& zsh = *shell.pane;

  zsh.SendText(" ");
  zsh.SendKeys("Tab");
  EXPECT_TRUE(zsh.WaitFor([](const std::string& screen) {
    return screen.find("csv") != std::string::npos && screen.find("vcf") != std::string::npos;
  })) << zsh.Capture();
}

}  // namespace
