#include "app/long_options.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "build_config.h"

namespace app {
namespace {

bool IsLongOption(std::string_view arg) { return arg.size() > 2 && arg.starts_with("--"); }

// An argument that reads as an option rather than a file: "-x", "--x"
// ("-" alone names a standard stream).
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg[0] == '-'; }

// True for an argument made of DOS switches alone ("/N", "/c/300", "/I4"),
// in either case.
bool IsDosSwitches(std::string_view arg) {
  static constexpr std::string_view kSwitches[] = {"/9600", "/2400", "/1200", "/300", "/C", "/M", "/N", "/S", "/I"};
  if (arg.empty()) return false;
  while (!arg.empty()) {
    bool found = false;
    for (std::string_view sw : kSwitches) {
      if (arg.size() < sw.size()) continue;
      bool same = true;
      for (size_t k = 0; k < sw.size() && same; ++k) same = (arg[k] & ~0x20) == (sw[k] & ~0x20) || arg[k] == sw[k];
      if (!same) continue;
      arg.remove_prefix(sw.size());
      if (sw == "/I")
        while (!arg.empty() && arg[0] >= '0' && arg[0] <= '9') arg.remove_prefix(1);
      found = true;
      break;
    }
    if (!found) return false;
  }
  return true;
}

// The optional operand of --check-modem (COMn or a device path) and of
// --sync (a folder), but not a DOS switch such as /N that happens to
// follow it.
bool IsOptionalOperand(std::string_view arg) { return !arg.empty() && !IsOption(arg) && !IsDosSwitches(arg); }

// What follows an option on the command line.
enum class Operand {
  kNone,
  kRequired,  // the next argument, whatever it is but a long option (or =value)
  kOptional,  // the next argument when it is no option or DOS switch (or =value)
  kFiles,     // every argument up to the next option (or =value and those)
};

// Where --help lists an option.
enum class Section { kWithoutScreen, kOpensScreen };

// One long option: how it is read, the usage line it gives and its --help
// lines. The usage and --help are made from this table alone.
struct OptionRow {
  std::string_view name;
  Operand operand;
  std::string_view operand_text;  // as usage and --help show it
  Operation operation;            // kStart for one that qualifies another (--format)
  std::string_view goes_with;     // the option whose usage line shows it, as [--name OPERAND]
  bool joins_usage;               // shown on the usage line before, after " | "
  Section section;
  std::string_view missing;  // the error when a required operand is missing
  std::string_view help;     // '\n' between its lines
};

constexpr OptionRow kOptions[] = {
    {"import", Operand::kFiles, "FILE...", Operation::kImport, "", false, Section::kWithoutScreen,
     "option '--import' needs at least one file (- for standard input)",
     "add the contacts of vCard (2.1, 3.0, 4.0) and CSV files\nto PHONELIS; - reads standard input"},
    {"export", Operand::kRequired, "FILE", Operation::kExport, "", false, Section::kWithoutScreen,
     "option '--export' needs a file (- for standard output)",
     "write the directory as vCard 4.0 (FILE.vcf) or as CSV\n(FILE.csv); - writes standard output"},
    {"format", Operand::kRequired, "vcf|csv", Operation::kStart, "export", false, Section::kWithoutScreen,
     "option '--format' needs vcf or csv", "the export's format, for any file name"},
    {"sync", Operand::kOptional, "[DIR]", Operation::kSync, "", false, Section::kWithoutScreen, "",
     "keep PHONELIS and a folder of vCards (DIR, else\nRINGLORE_VDIR) in step, both ways, once"},
    {"check-modem", Operand::kOptional, "[COMn | DEVICE]", Operation::kCheckModem, "", false, Section::kWithoutScreen,
     "",
     "check the serial port and modem Ringlore would use (the\nport and speed of CONFDAT.DAT), or COM1 to COM4 or "
     "a\ndevice"},
    {"query", Operand::kRequired, "TEXT", Operation::kQuery, "", false, Section::kWithoutScreen,
     "option '--query' needs a text ('' lists every entry)",
     "print the entries that hold TEXT (as F finds it) or, for a\nnumber, whose number holds its digits: number, "
     "name and\nnotes, tab-separated, one entry a line; exit code 1 when\nnone does"},
    {"dial", Operand::kRequired, "NUMBER | tel:URI", Operation::kDial, "", false, Section::kOpensScreen,
     "option '--dial' needs a number or a tel: URI",
     "start at the dial window for the number, with the name\nof the entry whose number it is"},
    {"help", Operand::kNone, "", Operation::kHelp, "", false, Section::kWithoutScreen, "", "show this text"},
    {"version", Operand::kNone, "", Operation::kVersion, "", true, Section::kWithoutScreen, "", "show the version"},
};

const OptionRow* FindOption(std::string_view name) {
  for (const OptionRow& row : kOptions)
    if (row.name == name) return &row;
  return nullptr;
}

// "--name OPERAND".
std::string Synopsis(const OptionRow& row) {
  std::string text = "--" + std::string(row.name);
  if (!row.operand_text.empty()) text += " " + std::string(row.operand_text);
  return text;
}

// The operations that go alone, for the message when two are given.
std::string OperationNames() {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptions)
    if (row.operation != Operation::kStart && row.operation != Operation::kHelp && row.operation != Operation::kVersion)
      names.push_back("--" + std::string(row.name));
  std::string text;
  for (size_t i = 0; i < names.size(); ++i) text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
  return text;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string>& args) : args_(args) {}

  LongOptions Run() {
    bool help = false, version = false, format_given = false;
    for (i_ = 0; i_ < args_.size() && out_.error.empty(); ++i_) {
      const std::string& arg = args_[i_];
      if (arg == "--") {
        for (++i_; i_ < args_.size(); ++i_) (in_import_ ? out_.import_files : out_.rest).push_back(args_[i_]);
        break;
      }
      if (!IsLongOption(arg)) {
        if (in_import_ && (arg == "-" || !IsOption(arg)))
          out_.import_files.push_back(arg);
        else if (in_import_)
          Fail("unknown option '" + arg + "'");
        else
          out_.rest.push_back(arg);
        continue;
      }
      in_import_ = false;
      size_t eq = arg.find('=');
      std::string name = arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2);
      bool attached = eq != std::string::npos;
      std::string value = attached ? arg.substr(eq + 1) : "";
      const OptionRow* row = FindOption(name);
      if (row == nullptr) {
        Fail("unknown option '--" + name + "'");
        continue;
      }
      if (row->operation == Operation::kHelp || row->operation == Operation::kVersion) {
        if (attached) Fail("option '--" + name + "' takes no operand");
        (row->operation == Operation::kHelp ? help : version) = true;
        continue;
      }
      // A second --export would silently replace the first file.
      if (row->operation == Operation::kExport && out_.operation == Operation::kExport)
        Fail("option '--export' goes once: one export writes one file");
      if (row->operation != Operation::kStart) SetOperation(row->operation);
      switch (row->operand) {
        case Operand::kNone: break;
        case Operand::kFiles:
          if (attached) out_.import_files.push_back(value);
          in_import_ = true;
          break;
        case Operand::kRequired:
          if (!attached && !NextOperand(value)) {
            Fail(std::string(row->missing));
            continue;
          }
          break;
        case Operand::kOptional:
          if (!attached && i_ + 1 < args_.size() && IsOptionalOperand(args_[i_ + 1])) value = args_[++i_];
          break;
      }
      if (row->name == "format") format_given = true;
      Take(*row, value);
    }
    if (!out_.error.empty()) return out_;
    if (help || version) {
      out_.operation = help ? Operation::kHelp : Operation::kVersion;
      return out_;
    }
    if (out_.operation == Operation::kImport && out_.import_files.empty())
      Fail("option '--import' needs at least one file (- for standard input)");
    else if (format_given && out_.operation != Operation::kExport)
      Fail("option '--format' goes with --export");
    else if (out_.operation == Operation::kCheckModem && !out_.rest.empty() && !out_.modem_port.empty())
      Fail("--check-modem takes at most one port (COM1 to COM4) or device, not also '" + out_.rest.front() + "'");
    else if (out_.operation == Operation::kDial)
      CheckDialSwitches();
    else if (out_.operation != Operation::kStart && !out_.rest.empty())
      Fail("unexpected argument '" + out_.rest.front() + "'");
    return out_;
  }

 private:
  // Stores an option's operand where the operation reads it.
  void Take(const OptionRow& row, const std::string& value) {
    switch (row.operation) {
      case Operation::kExport: out_.export_file = value; break;
      case Operation::kSync: out_.sync_folder = value; break;
      case Operation::kCheckModem: out_.modem_port = value; break;
      case Operation::kQuery: out_.query = value; break;
      case Operation::kDial: out_.dial = value; break;
      case Operation::kStart:  // --format
        if (value == "vcf")
          out_.format = ExportFormat::kVcard;
        else if (value == "csv")
          out_.format = ExportFormat::kCsv;
        else
          Fail("option '--format' takes vcf or csv, not '" + value + "'");
        break;
      default: break;
    }
  }
  void Fail(const std::string& why) {
    if (out_.error.empty()) out_.error = why;
  }
  void SetOperation(Operation op) {
    if (out_.operation != Operation::kStart && out_.operation != op) Fail(OperationNames() + " each go alone");
    out_.operation = op;
  }
  // --dial opens the screen, so the DOS switches may go with it; anything
  // else, and /N, which would leave nothing to dial with, may not.
  void CheckDialSwitches() {
    for (const std::string& arg : out_.rest) {
      if (!IsDosSwitches(arg)) return Fail("unexpected argument '" + arg + "'");
      for (size_t k = 0; k + 1 < arg.size(); ++k)
        if (arg[k] == '/' && (arg[k + 1] == 'N' || arg[k + 1] == 'n'))
          return Fail("--dial cannot dial with /N (no modem)");
    }
  }
  // The next argument as the operand of an option, unless it is an option.
  bool NextOperand(std::string& value) {
    if (i_ + 1 >= args_.size() || IsLongOption(args_[i_ + 1])) return false;
    value = args_[++i_];
    return true;
  }

  const std::vector<std::string>& args_;
  size_t i_ = 0;
  bool in_import_ = false;
  LongOptions out_;
};

}  // namespace

std::string LongUsage() {
  std::string text = "Usage: rlore [/C | /M] [/N] [/S] [/Ix] [/300 | /1200 | /2400 | /9600]\n";
  for (const OptionRow& row : kOptions) {
    if (!row.goes_with.empty()) continue;
    if (row.joins_usage) {
      text.insert(text.size() - 1, " | " + Synopsis(row));
      continue;
    }
    text += "       rlore " + Synopsis(row);
    for (const OptionRow& with : kOptions)
      if (with.goes_with == row.name) text += " [" + Synopsis(with) + "]";
    text += "\n";
  }
  return text;
}

LongOptions TakeLongOptions(const std::vector<std::string>& args) { return Parser(args).Run(); }

namespace {

// The --help lines of the options of one section: the synopsis, and the
// description from column 22 (on the next line when the synopsis is long).
std::string OptionList(Section section) {
  constexpr size_t kDescriptionColumn = 21;
  std::string text;
  for (const OptionRow& row : kOptions) {
    if (row.section != section) continue;
    std::string line = "  " + Synopsis(row);
    if (line.size() + 1 > kDescriptionColumn) {
      text += line + "\n";
      line.clear();
    }
    std::string_view help = row.help;
    for (size_t start = 0; start <= help.size();) {
      size_t end = std::min(help.find('\n', start), help.size());
      line.resize(kDescriptionColumn, ' ');
      text += line + std::string(help.substr(start, end - start)) + "\n";
      line.clear();
      start = end + 1;
    }
  }
  return text;
}

}  // namespace

std::string HelpText() {
  return std::string("Ringlore ") + build_config::kVersion +
         ", a telephone directory and voice dialer for the terminal.\n"
         "\n" +
         LongUsage() +
         "\n"
         "Without a long option Ringlore opens its full screen. Its switches, in\n"
         "either case, anywhere on the line:\n"
         "  /C                 colour display\n"
         "  /M                 monochrome display\n"
         "  /N                 no modem: dialing keys do nothing\n"
         "  /S                 snow check (kept; a terminal has no snow)\n"
         "  /Ix                interrupt x of the serial port (kept; Linux picks it)\n"
         "  /300 /1200 /2400 /9600\n"
         "                     modem speed in bits per second\n"
         "\n"
         "Options that do their work and end without opening the screen:\n" +
         OptionList(Section::kWithoutScreen) +
         "\n"
         "An option that opens the screen, with the switches above but /N:\n" +
         OptionList(Section::kOpensScreen) +
         "\n"
         "PHONELIS, CONFDAT.DAT and DIALLOG.LOG are in the current directory.\n";
}

std::string VersionText() { return std::string("rlore (Ringlore) ") + build_config::kVersion + "\n"; }

}  // namespace app
