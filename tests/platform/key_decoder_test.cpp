// The key decoder fed the bytes that xterm, vt100-style terminals, the
// Linux console and rxvt send, UTF-8 text, a lone Escape, and noise.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "tests/support/case_name.h"

namespace {

using namespace std::string_literals;
using platform::Ext;
using Keys = std::vector<std::string>;

// Feeds the bytes, then lets the escape delay pass when timeout is set.
Keys Decode(const std::string& bytes, bool timeout = true) {
  platform::KeyDecoder decoder;
  // The loop variable is unsigned so that bytes from 0x80 up reach Add as 128 to 255 even where
  // plain char is signed: \xc3 goes in as 195, not -61.
  for (unsigned char b : bytes) decoder.Add(b);
  // One timeout after the last byte, none between bytes: a row reads as if its bytes came without
  // a pause. The lone "\x1b" row gets its Escape key from this call.
  if (timeout) decoder.Timeout();
  Keys keys;
  std::string key;
  while (decoder.Next(key)) keys.push_back(key);
  return keys;
}

struct Case {
  const char* what;
  // Holds its own length, so a row can carry a NUL, but only from a literal with the s suffix:
  // without it "a\0b" would be cut to "a".
  std::string bytes;
  // One string per key, in order; an empty list means that nothing may come out.
  Keys keys;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case;
// without it a failing row is printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class KeyDecoderTable : public ::testing::TestWithParam<Case> {};

// Whole lists are compared, so an extra, missing or reordered key fails the row. Each row gets a
// fresh decoder from Decode and cannot affect the next.
TEST_P(KeyDecoderTable, Keys) { EXPECT_EQ(Decode(GetParam().bytes), GetParam().keys) << GetParam().what; }

// Different sequences must end in the same key: home is Ext(71) from ESC [H, ESC OH, ESC [1~ and
// ESC [7~. The prefix matters as much as the final letter: ESC [A is Ext(72), but ESC [[A is
// Ext(59). With modifiers the first number decides, so 3;2~ is the same key as 3~.
const Case kTerminalKeys[] = {
    // xterm and most terminal emulators in their normal cursor mode.
    {"xterm arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {Ext(72), Ext(80), Ext(77), Ext(75)}},
    {"xterm home and end", "\x1b[H\x1b[F", {Ext(71), Ext(79)}},
    {"xterm editing keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {Ext(82), Ext(83), Ext(73), Ext(81)}},
    {"xterm F1 to F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {Ext(59), Ext(60), Ext(61), Ext(62)}},
    {"xterm F5 to F10",
     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {Ext(63), Ext(64), Ext(65), Ext(66), Ext(67), Ext(68)}},
    {"modifiers are ignored", "\x1b[1;5A\x1b[3;2~\x1b[1;2P", {Ext(72), Ext(83), Ext(59)}},
    // Application cursor mode (vt100 keypad).
    {"vt100 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {Ext(72), Ext(80), Ext(77), Ext(75)}},
    {"vt100 home and end", "\x1bOH\x1bOF", {Ext(71), Ext(79)}},
    // The numeric keypad in keypad transmit mode, which the program turns on.
    {"keypad digits and signs", "\x1bOp\x1bOq\x1bOy\x1bOk\x1bOm\x1bOn\x1bOM", {"0", "1", "9", "+", "-", ".", "\r"}},
    // The Linux console.
    {"linux console F1 to F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {Ext(59), Ext(60), Ext(61), Ext(62), Ext(63)}},
    {"linux console home and end", "\x1b[1~\x1b[4~", {Ext(71), Ext(79)}},
    // rxvt.
    {"rxvt home and end", "\x1b[7~\x1b[8~", {Ext(71), Ext(79)}},
    {"rxvt F1 to F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {Ext(59), Ext(60), Ext(61), Ext(62)}},
};
// The tables share one suite, so each needs its own prefix, and the names within a table must be
// unique.
INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderTable, ::testing::ValuesIn(kTerminalKeys),
                         testing_support::CaseName<Case>);

const Case kPlainKeys[] = {
    {"letters and blanks", "aZ ~", {"a", "Z", " ", "~"}},
    {"enter, tab and backspace", "\r\t\x7f\b", {"\r", "\t", "\b", "\b"}},
    {"control letters", "\x01\x13\x16\x1a", {"\x01", "\x13", "\x16", "\x1a"}},
    {"ctrl-space has no key", "a\0b"s, {"a", "b"}},
    {"lone escape after the delay", "\x1b", {"\x1b"}},
    {"escape typed just before a key", "\x1bx", {"\x1b", "x"}},
    {"two escapes", "\x1b\x1b", {"\x1b", "\x1b"}},
    {"escape then enter", "\x1b\r", {"\x1b", "\r"}},
};
INSTANTIATE_TEST_SUITE_P(Plain, KeyDecoderTable, ::testing::ValuesIn(kPlainKeys), testing_support::CaseName<Case>);

// Two or three bytes in, one code page byte out: \xc3\xa9 (é) becomes \x82. Some literals are
// split because a hex escape takes every hex digit after it: "\xac" followed directly by b would
// read as \xacb.
const Case kUtf8Keys[] = {
    {"accented letters", "\xc3\xa9\xc3\xbc\xc3\xb1\xc3\x87", {"\x82", "\x81", "\xa4", "\x80"}},
    {"signs and greek", "\xc2\xa3\xc2\xbd\xce\xb1\xcf\x80", {"\x9c", "\xab", "\xe0", "\xe3"}},
    {"three-byte glyphs", "\xe2\x96\x91\xe2\x95\x94\xe2\x88\x9a", {"\xb0", "\xc9", "\xfb"}},
    {"characters the code page lacks are dropped",
     "a\xe2\x82\xac"
     "b\xf0\x9f\x98\x80"
     "c",
     {"a", "b", "c"}},
    {"a broken sequence is dropped, the next byte counts", "\xc3(\xe2\x96z", {"(", "z"}},
    {"stray continuation bytes are dropped",
     "\x80\xbf"
     "a\xff",
     {"a"}},
    {"escape then a letter outside ASCII", "\x1b\xc3\xa9", {"\x1b", "\x82"}},
};
INSTANTIATE_TEST_SUITE_P(Utf8, KeyDecoderTable, ::testing::ValuesIn(kUtf8Keys), testing_support::CaseName<Case>);

// A rejected sequence must vanish up to its final byte, or the digits and "~" of ESC [99~ would
// turn up as typed keys. A byte that breaks a sequence off still counts itself: ESC [2 then Enter
// gives just "\r". The huge number does not fit in 32 bits and must not wrap round to a known key.
const Case kNoise[] = {
    {"unknown tilde number", "\x1b[99~a", {"a"}},
    {"unknown final letter",
     "\x1b[Z\x1bOz"
     "a",
     {"a"}},
    {"a huge number", "\x1b[99999999999999~a", {"a"}},
    {"an unfinished sequence at the delay", "\x1b[1;", {}},
    {"a sequence broken by another", "\x1b[1\x1b[A", {Ext(72)}},
    {"an ss3 sequence broken by another", "\x1bO\x1b[B", {Ext(80)}},
    {"a console sequence broken by another", "\x1b[[\x1b[C", {Ext(77)}},
    {"a sequence broken by enter", "\x1b[2\r", {"\r"}},
    {"a sequence broken by a letter outside ASCII", "\x1b[2\xc3\xa9", {"\x82"}},
    {"an over-long sequence is swallowed to its end",
     "\x1b[1;2;3;4;5;6;7;8;9;10;11;12A"
     "b",
     {Ext(72), "b"}},
    {"mouse report", "\x1b[<0;12;5Mq", {"q"}},
};
INSTANTIATE_TEST_SUITE_P(Noise, KeyDecoderTable, ::testing::ValuesIn(kNoise), testing_support::CaseName<Case>);

TEST(KeyDecoderTest, AnEscapeWaitsForTheDelay) {
  platform::KeyDecoder decoder;
  std::string key;
  decoder.Add(0x1b);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.Next(key));
  decoder.Add('[');
  EXPECT_TRUE(decoder.Pending());
  // The final letter settles the sequence, so the key is ready without any Timeout.
  decoder.Add('A');
  EXPECT_FALSE(decoder.Pending());
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, Ext(72));

  decoder.Add(0x1b);
  decoder.Timeout();
  EXPECT_FALSE(decoder.Pending());
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, "\x1b");
  // An unfinished sequence is dropped at the delay, and decoding goes on.
  decoder.Add(0x1b);
  decoder.Add('[');
  decoder.Timeout();
  // Had the partial ESC [ outlived the timeout, this q would be taken as part of the sequence
  // instead of as a key.
  decoder.Add('q');
  ASSERT_TRUE(decoder.Next(key));
  EXPECT_EQ(key, "q");
  EXPECT_FALSE(decoder.Next(key));
}

TEST(KeyDecoderTest, ClearDropsDecodedAndPartialKeys) {
  platform::KeyDecoder decoder;
  // Leaves both kinds of state to clear: "a" and "b" are decoded and queued, \xc3 breaks off the
  // ESC [ and waits for its second byte. The s suffix also keeps the literal's closing NUL out of
  // the loop.
  for (unsigned char b : "ab\x1b[\xc3"s) decoder.Add(b);
  decoder.Clear();
  EXPECT_FALSE(decoder.Pending());
  // With \xc3 still held this would complete \x82; alone it is a stray continuation byte and gives
  // no key.
  decoder.Add(0xa9);  // the rest of the cleared UTF-8 character
  decoder.Add('c');
  std::string key;
  ASSERT_TRUE(decoder.Next(key));
  // A queue that survived Clear would hand out "a" here first.
  EXPECT_EQ(key, "c");
  EXPECT_FALSE(decoder.Next(key));
}

}  // namespace
