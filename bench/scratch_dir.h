// A fresh temporary folder made current for a benchmark's files, and
// removed with them at its end.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace bench {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char tmpl[] = "/tmp/ringlore-bench-XXXXXX";
    if (::mkdtemp(tmpl) == nullptr) return;
    path_ = tmpl;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  ~ScratchDirectory() {
    if (path_.empty()) return;
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(path_);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  // False when no folder could be made.
  bool ok() const { return !path_.empty(); }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace bench
