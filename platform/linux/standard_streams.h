// The standard streams at start-up. A program started with one of
// descriptors 0 to 2 closed (rlore --import x.csv >&-) would get that
// number for the first file it opens, the lock file, and its report would
// be written into PHONELIS.LCK; so each closed one is opened on /dev/null
// first.
#pragma once

namespace platform {

void OpenClosedStandardStreams();

}  // namespace platform
