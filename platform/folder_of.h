// The folder part of a path, for the platform's own sources: the files,
// the path files and the directory lock.
#pragma once

#include <string>

namespace platform {

// What a path is in: "." for a bare name, "/" for a name in the root.
inline std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
