/*
 * Converts text through iconv in pieces of up to 4096 output bytes, and gives back either the
 * whole result or an empty string.
 */
#include "platform/charset.h"

#include <iconv.h>

#include <cerrno>

namespace platform {

bool CharsetToUtf8(const std::string& charset, std::string_view bytes, std::string& out) {
  out.clear();
  iconv_t cd = ::iconv_open("UTF-8", charset.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in(bytes);
  char* in_at = in.data();
  size_t in_left = in.size();
  char buf[4096];
  bool ok = true;
  while (in_left > 0) {
    char* out_at = buf;
    size_t out_left = sizeof buf;
    // iconv moves in_at and in_left past what it has converted. E2BIG only means that buf is full,
    // so the loop goes on with it emptied; a character cut off at the end of the input counts as a
    // failure.
    size_t done = ::iconv(cd, &in_at, &in_left, &out_at, &out_left);
    out.append(buf, static_cast<size_t>(out_at - buf));
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  if (ok) {
    // Flush a stateful encoding's shift back to its initial state.
    char* out_at = buf;
    size_t out_left = sizeof buf;
    ok = ::iconv(cd, nullptr, nullptr, &out_at, &out_left) != static_cast<size_t>(-1);
    out.append(buf, static_cast<size_t>(out_at - buf));
  }
  ::iconv_close(cd);
  if (!ok) out.clear();
  return ok;
}

}  // namespace platform
