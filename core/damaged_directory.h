// A PHONELIS that could not be read whole is kept. The entries read before
// the damage are all the program has of it, and the first save would
// replace the file with those few; so that save keeps the old file under a
// name that overwrites nothing (core::WriteDirectory), and the user is
// told, once, where it went.
#pragma once

namespace core {

// The load failed: notes it in State.DirectoryDamaged and takes the disk
// error path.
[[noreturn]] void DirectoryLoadFailed();

}  // namespace core
