// Another program's output, read a piece at a time, in code page 437 for a
// window to show: text in UTF-8 is converted as imported contact text is
// (Utf8ToCp437), while ASCII and bytes that are not UTF-8 stay as they are,
// so that a program writing code page 437 itself shows as it writes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

class OutputToCp437 {
 public:
  // The code page 437 bytes of the next piece. Control codes and the
  // double quote pass unchanged; a character the end of the piece cuts
  // short waits for the rest in the next.
  std::string Take(std::string_view piece);
  // The output ended: the bytes of a character still waiting, as they are.
  std::string Rest();

 private:
  std::string cut_;
};

}  // namespace platform
