// Turns the bytes a terminal sends into Ringlore's key texts: one code page
// 437 character, or code 0 followed by the PC scan code of an extended key.
// It is fed bytes and told when the escape delay has passed; it holds no
// clock of its own, so it is tested and fuzzed alone.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace platform {

class KeyDecoder {
 public:
  void Add(uint8_t byte);
  // The escape delay passed with no more bytes: a lone Esc is the Esc key,
  // an unfinished sequence is dropped.
  void Timeout();
  // True while bytes wait that could still become a longer key.
  bool Pending() const { return !partial_.empty(); }
  bool Next(std::string& key);
  void Clear();

 private:
  void DecodeSequence();
  void DecodeUtf8Byte(uint8_t byte);
  void Emit(std::string key) { keys_.push_back(std::move(key)); }
  void EmitChar(int code) { Emit(std::string(1, static_cast<char>(code))); }

  std::string partial_;  // an escape sequence being read
  std::deque<std::string> keys_;
  char32_t utf8_value_ = 0;
  int utf8_left_ = 0;
};

}  // namespace platform
