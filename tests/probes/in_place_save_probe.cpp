// in_place_save_probe: a test-only program, Ringlore on the real platform
// except that a save empties the file and writes it a line at a time, as
// the DOS program did, so that the crash test can show that it finds the
// damage a crash leaves then.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/startup.h"
#include "platform/linux/directory_lock.h"
#include "platform/linux/linux_platform.h"
#include "platform/platform.h"
#include "platform/write_all.h"

namespace {

class InPlaceSavePlatform final : public platform::LinuxPlatform {
 public:
  bool SaveFile(const std::string& dos_name, const std::string& bytes) override {
    Flush();
    int fd = ::open(platform::ResolveDosName(dos_name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    for (size_t at = 0; ok && at < bytes.size();) {
      size_t end = std::min(bytes.find('\n', at), bytes.size() - 1) + 1;
      ok = platform::WriteAll(fd, bytes.substr(at, end - at));
      at = end;
    }
    return ::close(fd) == 0 && ok;
  }
};

}  // namespace

int main() {
  std::string in_use = platform::LockDirectory();
  if (!in_use.empty()) {
    std::fprintf(stderr, "%s\n", in_use.c_str());
    return 1;
  }
  InPlaceSavePlatform in_place;
  std::string err = in_place.Open();
  if (!err.empty()) {
    std::fprintf(stderr, "in_place_save_probe: %s\n", err.c_str());
    return 1;
  }
  platform::SetCurrent(&in_place);
  return app::Run("/N");
}
