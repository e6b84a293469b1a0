// Long options come out of the command line before the DOS switches are
// read, operands and all.
#include "app/long_options.h"

#include <gtest/gtest.h>

namespace {

using app::ExportFormat;
using app::Operation;
using Args = std::vector<std::string>;

// One command line and the whole result TakeLongOptions must give for it. Rows are filled by
// position, so a field added or moved here shifts the braces of every row in the table below.
struct OptionCase {
  Args args;
  Operation operation;
  Args import_files;
  std::string export_file;
  // Stays kByName unless the row has a --format, even for operations that export nothing.
  ExportFormat format;
  // Empty both when --check-modem has no operand and when another operation is asked for.
  std::string modem_port;
  // What is left for the DOS switches, in the order it was given. A row of kStart gets its whole
  // command line back here.
  Args rest;
};

// Covers the command lines that must be accepted. Operands may follow an option or be joined to it
// with "=", "--" ends the options so that "--odd.vcf" is a file name, and a lone "-" is an operand
// rather than an option.
TEST(LongOptions, TakesOptionsAndOperands) {
  const OptionCase cases[] = {
      // A file name holding "/M" is an operand, not the DOS switch.
      {{"--import", "~/Contacts/mobile.vcf", "-", "b.csv"},
       Operation::kImport,
       {"~/Contacts/mobile.vcf", "-", "b.csv"},
       "",
       ExportFormat::kByName,
       "",
       {}},
      {{"--import=a.vcf", "b.vcf"}, Operation::kImport, {"a.vcf", "b.vcf"}, "", ExportFormat::kByName, "", {}},
      {{"--import", "--", "--odd.vcf"}, Operation::kImport, {"--odd.vcf"}, "", ExportFormat::kByName, "", {}},
      {{"--export", "-", "--format", "csv"}, Operation::kExport, {}, "-", ExportFormat::kCsv, "", {}},
      {{"--format=vcf", "--export=out.txt"}, Operation::kExport, {}, "out.txt", ExportFormat::kVcard, "", {}},
      {{"--check-modem"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "", {}},
      {{"--check-modem", "COM2"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "COM2", {}},
      {{"--check-modem", "/dev/ttyUSB0"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "/dev/ttyUSB0", {}},
      {{"--check-modem=/dev/ttyACM0"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "/dev/ttyACM0", {}},
      // A path of one part is a path, unless it reads as DOS switches alone.
      {{"--check-modem", "/tmp"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "/tmp", {}},
      {{"--check-modem", "/mnt"}, Operation::kCheckModem, {}, "", ExportFormat::kByName, "/mnt", {}},
      // --help and --version win over the rest.
      {{"--import", "a.vcf", "--help"}, Operation::kHelp, {"a.vcf"}, "", ExportFormat::kByName, "", {}},
      {{"/N", "--version"}, Operation::kVersion, {}, "", ExportFormat::kByName, "", {"/N"}},
      // Without a long option everything is left for the DOS switches.
      {{"/M", "/1200", "-x"}, Operation::kStart, {}, "", ExportFormat::kByName, "", {"/M", "/1200", "-x"}},
  };
  for (const OptionCase& c : cases) {
    app::LongOptions got = app::TakeLongOptions(c.args);
    std::string args = testing::PrintToString(c.args);
    // The error is compared first, so a row that is refused shows its message beside the field
    // mismatches that follow from it. EXPECT rather than ASSERT lets the later rows run too.
    EXPECT_EQ(got.error, "") << args;
    EXPECT_EQ(got.operation, c.operation) << args;
    EXPECT_EQ(got.import_files, c.import_files) << args;
    EXPECT_EQ(got.export_file, c.export_file) << args;
    EXPECT_EQ(got.format, c.format) << args;
    EXPECT_EQ(got.modem_port, c.modem_port) << args;
    EXPECT_EQ(got.rest, c.rest) << args;
  }
}

// Only the message is compared, but in full, so a change of wording in TakeLongOptions has to be
// made here as well. The other fields of a refused command line are left open.
TEST(LongOptions, WrongUseIsOneLine) {
  struct Case {
    Args args;
    std::string error;
  };
  // Some rows depend on which check comes first. In "--export --format csv" the next option is not
  // swallowed as the file name, and "--dial --help" complains of the missing number although
  // --help wins elsewhere. "/c/n" shows that /N is found inside joined switches and in lower case.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--import", "a.vcf", "-v"}, "unknown option '-v'"},
      {{"--import"}, "option '--import' needs at least one file (- for standard input)"},
      {{"--export"}, "option '--export' needs a file (- for standard output)"},
      {{"--export", "--format", "csv"}, "option '--export' needs a file (- for standard output)"},
      {{"--export", "a", "--format", "xml"}, "option '--format' takes vcf or csv, not 'xml'"},
      {{"--import", "a", "--format", "csv"}, "option '--format' goes with --export"},
      {{"--import", "a", "--export", "b"},
       "--import, --export, --sync, --check-modem, --query and --dial each go alone"},
      {{"--query", "a", "--dial", "555"},
       "--import, --export, --sync, --check-modem, --query and --dial each go alone"},
      {{"--query"}, "option '--query' needs a text ('' lists every entry)"},
      {{"--query", "a", "b"}, "unexpected argument 'b'"},
      {{"--query", "a", "/N"}, "unexpected argument '/N'"},
      {{"--dial"}, "option '--dial' needs a number or a tel: URI"},
      {{"--dial", "--help"}, "option '--dial' needs a number or a tel: URI"},
      {{"--dial", "555", "Ann"}, "unexpected argument 'Ann'"},
      {{"/N", "--dial", "555"}, "--dial cannot dial with /N (no modem)"},
      {{"--dial", "555", "/c/n"}, "--dial cannot dial with /N (no modem)"},
      {{"--export", "a.vcf", "b.vcf"}, "unexpected argument 'b.vcf'"},
      {{"--check-modem", "/N"}, "unexpected argument '/N'"},
      {{"--check-modem", "/dev/ttyS0", "/c/300"},
       "--check-modem takes at most one port (COM1 to COM4) or device, not also '/c/300'"},
      {{"--check-modem", "COM1", "COM2"},
       "--check-modem takes at most one port (COM1 to COM4) or device, not also 'COM2'"},
      {{"--help=me"}, "option '--help' takes no operand"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::TakeLongOptions(c.args).error, c.error) << testing::PrintToString(c.args);
}

// The operand of --query and --dial is taken as it stands, so the parser must not look at its
// first character as it does for other arguments.
TEST(LongOptions, QueryAndDialTakeTheirOperand) {
  struct Case {
    Args args;
    Operation operation;
    // Both are compared in every row, so the one that was not asked for must stay empty.
    std::string query, dial;
    Args rest;
  };
  // "--query=" and an empty argument are an empty text and succeed, while a bare "--query" is an
  // error in the table above. The parser therefore has to tell an empty operand from a missing
  // one.
  const Case cases[] = {
      {{"--query", "smith"}, Operation::kQuery, "smith", "", {}},
      {{"--query="}, Operation::kQuery, "", "", {}},
      {{"--query", ""}, Operation::kQuery, "", "", {}},
      // A text that looks like a switch or a short option is the text.
      {{"--query", "/M"}, Operation::kQuery, "/M", "", {}},
      {{"--query", "-5"}, Operation::kQuery, "-5", "", {}},
      {{"--dial", "tel:+1-531-354-6468"}, Operation::kDial, "", "tel:+1-531-354-6468", {}},
      {{"--dial=+1 531 354 6468"}, Operation::kDial, "", "+1 531 354 6468", {}},
      // --dial opens the screen: the switches go with it.
      {{"/M", "--dial", "555-0101", "/1200"}, Operation::kDial, "", "555-0101", {"/M", "/1200"}},
  };
  for (const Case& c : cases) {
    app::LongOptions got = app::TakeLongOptions(c.args);
    std::string args = testing::PrintToString(c.args);
    EXPECT_EQ(got.error, "") << args;
    EXPECT_EQ(got.operation, c.operation) << args;
    EXPECT_EQ(got.query, c.query) << args;
    EXPECT_EQ(got.dial, c.dial) << args;
    EXPECT_EQ(got.rest, c.rest) << args;
  }
}

// The folder may be left out, and then sync_folder is empty and there is no error. An argument
// that reads as a DOS switch is refused instead of being taken as the folder.
TEST(LongOptions, SyncTakesAnOptionalFolder) {
  const struct {
    Args args;
    std::string folder, error;
  } cases[] = {
      {{"--sync"}, "", ""},
      {{"--sync", "~/.contacts/My Book"}, "~/.contacts/My Book", ""},
      {{"--sync=book"}, "book", ""},
      {{"--sync", "book", "other"}, "book", "unexpected argument 'other'"},
      // A DOS switch after it is no folder.
      {{"--sync", "/N"}, "", "unexpected argument '/N'"},
      {{"--sync", "--import", "a"}, "", "--import, --export, --sync, --check-modem, --query and --dial each go alone"},
  };
  for (const auto& c : cases) {
    app::LongOptions o = app::TakeLongOptions(c.args);
    EXPECT_EQ(o.error, c.error) << testing::PrintToString(c.args);
    // A refused command line is judged by its message alone; operation and folder are compared
    // only for rows that succeed.
    if (!c.error.empty()) continue;
    EXPECT_EQ(o.operation, Operation::kSync);
    EXPECT_EQ(o.sync_folder, c.folder);
  }
}

// Ties the help text to the options, so that a new option or switch gets its word in this list as
// well as in the help.
TEST(LongOptions, HelpNamesEveryOptionAndSwitch) {
  std::string help = app::HelpText();
  // The usage a wrong command line shows is the one --help begins with.
  EXPECT_NE(help.find(app::LongUsage()), std::string::npos) << help;
  // A plain search that minds case: the switches have to appear in the help in capitals, as "/C"
  // and not "/c".
  for (const char* word : {"--import", "--export", "--format", "--sync", "--check-modem", "--query", "--dial", "--help",
                           "--version", "/C", "/M", "/N", "/S", "/Ix", "/9600"})
    EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace
