/*
 * Draws bytes from the kernel and maps them to letters; name stays untouched unless all n bytes
 * arrived.
 */
#include "platform/random_letters.h"

#include <sys/random.h>

#include <cerrno>

namespace platform {

bool RandomBytes(unsigned char* out, size_t n) {
  ssize_t got;
  do got = ::getrandom(out, n, 0);
  while (got < 0 && errno == EINTR);
  return got == static_cast<ssize_t>(n);
}

bool AppendRandomLetters(std::string& name, size_t n) {
  unsigned char random[64];
  if (n > sizeof random || !RandomBytes(random, n)) return false;
  // The set holds 62 letters: byte 65 gives index 3, "D".
  for (size_t i = 0; i < n; ++i) name += kRandomLetterSet[random[i] % kRandomLetterSet.size()];
  return true;
}

}  // namespace platform
