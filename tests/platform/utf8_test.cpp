// The beginning of a UTF-8 character cut short by the end of the bytes, as
// a pipe's read may leave it, told from bytes that can never be one.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Sequence, ABeginningIsToldFromBytesThatCannotBeOne) {
  const std::string beginnings[] = {"\xC3",     "\xE2\x82", "\xE0",     "\xE0\xA0",
                                    "\xED\x9F", "\xF0",     "\xF4\x8F", "\xF0\x9F\x98"};
  // Whole; overlong; a surrogate; past U+10FFFF; a continuation byte; a
  // byte that cannot continue; ASCII; nothing.
  const std::string others[] = {"\xC3\xA4", "\xC0", "\xC1", "\xE0\x80", "\xED\xA0", "\xF4\x90", "\xF5",
                                "\xFF",     "\x80", "\xBF", "\xE2\x41", "a",        ""};
  for (const std::string& bytes : beginnings) EXPECT_TRUE(platform::BeginsUtf8Sequence("x" + bytes, 1)) << bytes;
  for (const std::string& bytes : others) EXPECT_FALSE(platform::BeginsUtf8Sequence("x" + bytes, 1)) << bytes;
}

}  // namespace
