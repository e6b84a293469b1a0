// GNU-style long options, taken out of the command line before the DOS
// switches are looked for: the DOS scan finds "/M" or "/C" anywhere, even
// inside a file name such as ~/Contacts/mobile.vcf.
#pragma once

#include <string>
#include <vector>

namespace app {

enum class Operation { kStart, kImport, kExport, kSync, kCheckModem, kQuery, kDial, kHelp, kVersion };
enum class ExportFormat { kByName, kVcard, kCsv };

struct LongOptions {
  Operation operation = Operation::kStart;  // kStart: the full-screen program
  std::vector<std::string> import_files;    // "-" is standard input
  std::string export_file;                  // "-" is standard output
  ExportFormat format = ExportFormat::kByName;
  std::string modem_port;   // --check-modem's COMn or device; "" for the configured port
  std::string sync_folder;  // --sync's DIR; "" for RINGLORE_VDIR
  std::string query;        // --query's text
  std::string dial;         // --dial's number or tel: URI
  // The arguments that are no long option or operand of one: the DOS
  // switches of the full-screen program (which --dial starts too).
  std::vector<std::string> rest;
  // Set when the long options are wrong: one line, shown with the usage;
  // the program then ends with exit code 2.
  std::string error;
};

LongOptions TakeLongOptions(const std::vector<std::string>& args);

// The usage lines of every form of the command line, from the table of
// long options, as --help and a wrong command line show them.
std::string LongUsage();
// --help: the usage, the DOS switches and the long options.
std::string HelpText();
// --version.
std::string VersionText();

}  // namespace app
