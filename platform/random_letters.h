// The kernel's random bytes, and random names made of them for new files:
// the temporary files of a save and of the folder of vCards.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The letters a random name is made of.
inline constexpr std::string_view kRandomLetterSet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// n bytes from the kernel's random source; false when it gives fewer.
bool RandomBytes(unsigned char* out, size_t n);

// n letters of kRandomLetterSet (at most 64), appended to name; false when
// there is no random source.
bool AppendRandomLetters(std::string& name, size_t n);

}  // namespace platform
