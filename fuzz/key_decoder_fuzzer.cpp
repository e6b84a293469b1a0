// Feeds arbitrary terminal bytes to the key decoder, with escape-delay
// timeouts wherever the input has a 0xFF byte, and checks every key text
// it gives: one character, or code 0 and a known scan code.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::KeyDecoder decoder;
  std::string key;
  auto drain = [&] {
    while (decoder.Next(key)) {
      bool ok = key.size() == 1 || (key.size() == 2 && key[0] == '\0' && key[1] >= 59 && key[1] <= 83);
      if (!ok) std::abort();
    }
  };
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0xFF) {
      decoder.Timeout();
      ++i;
    } else {
      decoder.Add(data[i]);
    }
    drain();
  }
  decoder.Timeout();
  drain();
  if (decoder.Pending()) std::abort();
  return 0;
}
