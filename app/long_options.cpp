#include "app/long_options.h"

#include <string_view>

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
      if (name == "help" || name == "version") {
        if (attached) Fail("option '--" + name + "' takes no operand");
        (name == "help" ? help : version) = true;
      } else if (name == "import") {
        SetOperation(Operation::kImport);
        if (attached) out_.import_files.push_back(value);
        in_import_ = true;
      } else if (name == "export") {
        // A second --export would silently replace the first file.
        if (out_.operation == Operation::kExport) Fail("option '--export' goes once: one export writes one file");
        SetOperation(Operation::kExport);
        if (!attached && !NextOperand(value)) Fail("option '--export' needs a file (- for standard output)");
        out_.export_file = value;
      } else if (name == "format") {
        if (!attached && !NextOperand(value))
          Fail("option '--format' needs vcf or csv");
        else if (value == "vcf")
          out_.format = ExportFormat::kVcard;
        else if (value == "csv")
          out_.format = ExportFormat::kCsv;
        else
          Fail("option '--format' takes vcf or csv, not '" + value + "'");
        format_given = true;
      } else if (name == "query" || name == "dial") {
        SetOperation(name == "query" ? Operation::kQuery : Operation::kDial);
        if (!attached && !NextOperand(value))
          Fail(name == "query" ? "option '--query' needs a text ('' lists every entry)"
                               : "option '--dial' needs a number or a tel: URI");
        (name == "query" ? out_.query : out_.dial) = value;
      } else if (name == "check-modem") {
        SetOperation(Operation::kCheckModem);
        if (attached)
          out_.modem_port = value;
        else if (i_ + 1 < args_.size() && IsOptionalOperand(args_[i_ + 1]))
          out_.modem_port = args_[++i_];
      } else if (name == "sync") {
        SetOperation(Operation::kSync);
        if (attached)
          out_.sync_folder = value;
        else if (i_ + 1 < args_.size() && IsOptionalOperand(args_[i_ + 1]))
          out_.sync_folder = args_[++i_];
      } else {
        Fail("unknown option '--" + name + "'");
      }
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
  void Fail(const std::string& why) {
    if (out_.error.empty()) out_.error = why;
  }
  void SetOperation(Operation op) {
    if (out_.operation != Operation::kStart && out_.operation != op)
      Fail("--import, --export, --sync, --check-modem, --query and --dial each go alone");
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

const char* const kLongUsage =
    "Usage: rlore [/C | /M] [/N] [/S] [/Ix] [/300 | /1200 | /2400 | /9600]\n"
    "       rlore --import FILE...\n"
    "       rlore --export FILE [--format vcf|csv]\n"
    "       rlore --sync [DIR]\n"
    "       rlore --check-modem [COMn | DEVICE]\n"
    "       rlore --query TEXT\n"
    "       rlore --dial NUMBER | tel:URI\n"
    "       rlore --help | --version\n";

LongOptions TakeLongOptions(const std::vector<std::string>& args) { return Parser(args).Run(); }

std::string HelpText() {
  return std::string("Ringlore ") + build_config::kVersion +
         ", a telephone directory and voice dialer for the terminal.\n"
         "\n" +
         kLongUsage +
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
         "Options that do their work and end without opening the screen:\n"
         "  --import FILE...   add the contacts of vCard (2.1, 3.0, 4.0) and CSV files\n"
         "                     to PHONELIS; - reads standard input\n"
         "  --export FILE      write the directory as vCard 4.0 (FILE.vcf) or as CSV\n"
         "                     (FILE.csv); - writes standard output\n"
         "  --format vcf|csv   the export's format, for any file name\n"
         "  --sync [DIR]       keep PHONELIS and a folder of vCards (DIR, else\n"
         "                     RINGLORE_VDIR) in step, both ways, once\n"
         "  --check-modem [COMn | DEVICE]\n"
         "                     check the serial port and modem Ringlore would use (the\n"
         "                     port and speed of CONFDAT.DAT), or COM1 to COM4 or a\n"
         "                     device\n"
         "  --query TEXT       print the entries that hold TEXT (as F finds it) or, for a\n"
         "                     number, whose number holds its digits: number, name and\n"
         "                     notes, tab-separated, one entry a line; exit code 1 when\n"
         "                     none does\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "An option that opens the screen, with the switches above but /N:\n"
         "  --dial NUMBER | tel:URI\n"
         "                     start at the dial window for the number, with the name\n"
         "                     of the entry whose number it is\n"
         "\n"
         "PHONELIS, CONFDAT.DAT and DIALLOG.LOG are in the current directory.\n";
}

std::string VersionText() { return std::string("rlore (Ringlore) ") + build_config::kVersion + "\n"; }

}  // namespace app
