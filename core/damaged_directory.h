// A PHONELIS that could not be read whole is kept. The entries read before
// the damage are all the program has of it, and the first save would
// replace the file with those few; so before that save the old file is moved
// aside under a name that overwrites nothing, and the user is told, once,
// where it went.
#pragma once

namespace core {

// The load failed: notes it in State.DirectoryDamaged and takes the disk
// error path.
[[noreturn]] void DirectoryLoadFailed();

// Before a save: after a failed load, moves PHONELIS aside and shows where
// it is; when it cannot be moved, the disk error path (the save does not
// happen and the next one tries again).
void SetDamagedDirectoryAside();

}  // namespace core
