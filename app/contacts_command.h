// rlore --import, --export and --query: contacts into and out of PHONELIS
// in the current directory, without the screen.
#pragma once

#include <string>
#include <vector>

#include "app/long_options.h"
#include "core/directory.h"

namespace app {

// What the program prints and the exit code it ends with.
struct CommandResult {
  int exit_code = 0;
  std::string out;  // standard output
  std::string err;  // standard error
};

// The directory's file in the current directory.
inline constexpr const char kDirectoryFile[] = "PHONELIS";

// A command that failed: "rlore: " and err as one line on standard error.
CommandResult FailedCommand(const std::string& err, int exit_code = 1);

// PHONELIS of the current directory as it stands, into slots and count; a
// missing one is read as the new file the program creates (missing is
// then set). "" when read, else the one line that says why not.
std::string LoadDirectoryFile(core::DirectorySlots& slots, int& count, bool& missing);
// Slots 1 to count as PHONELIS of the current directory; false (with why,
// when given) when it could not be saved.
bool SaveDirectoryFile(const core::DirectorySlots& slots, int count, std::string* why = nullptr);

// All or nothing: every file is read and merged in memory first; one line
// a file on standard output when PHONELIS was saved, else one line for
// each file that failed (or for a directory that would pass 1000 entries)
// on standard error, exit code 1, and PHONELIS as it was. The caller holds
// the directory's one-run lock.
CommandResult ImportContacts(const std::vector<std::string>& files);

// Writes the whole directory to the file ("-": standard output), as vCard
// 4.0 or CSV by --format or by the file name's ending.
CommandResult ExportDirectory(const std::string& file, ExportFormat format);

// The entries that hold text anywhere in their record, as find compares
// (text in UTF-8, turned into the PC character set first), and, when text
// is a number (digits with blanks, dashes, dots, brackets and a leading
// "+"), those whose number's digits hold its digits whatever the number's
// formatting. One line each, in directory order: the number, a tab, the
// name, a tab, the notes, in UTF-8 without their padding; exit code 0. No
// match: nothing and exit code 1; a PHONELIS missing or that cannot be read
// whole: a line on standard error and exit code 2. PHONELIS is only read
// (its saves are atomic renames), so no lock is taken.
CommandResult QueryDirectory(const std::string& text);

}  // namespace app
