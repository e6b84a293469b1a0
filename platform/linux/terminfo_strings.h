// The terminal's strings for the cell writer, read from terminfo once the
// terminal is set up (newterm), with the check whether its colour and
// attribute strings are the ECMA-48 ones the writer can combine.
#pragma once

#include "platform/linux/cell_writer.h"

namespace platform {

// utf8: glyphs as UTF-8, else ASCII with the box lines from the
// terminal's alternate character set.
TerminalStrings TerminfoStrings(bool utf8);

// Why the terminal cannot show the screen ("cannot position the cursor"),
// "" when it can.
std::string MissingCapability();

}  // namespace platform
