#include "platform/key_decoder.h"

#include "platform/cp437.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Key sequences are never longer than this; anything longer is noise.
constexpr size_t kMaxSequence = 16;

// "~" sequences: ESC [ n ~ by n.
int TildeKey(int n) {
  switch (n) {
    case 1:
    case 7: return kHome;
    case 2: return kIns;
    case 3: return kDel;
    case 4:
    case 8: return kEnd;
    case 5: return kPgUp;
    case 6: return kPgDn;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return kF1 + 5 + (n - 17);
    default: return 0;
  }
}

// Final letters of CSI and SS3 sequences.
int LetterKey(char c) {
  switch (c) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return kF1 + (c - 'P');
    default: return 0;
  }
}

// The numeric keypad in keypad transmit mode: ESC O and a letter for each
// key, read as the key's own character; 0 for another letter.
char KeypadChar(char c) {
  if (c >= 'p' && c <= 'y') return static_cast<char>('0' + (c - 'p'));
  switch (c) {
    case 'M': return '\r';
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return 0;
  }
}

}  // namespace

void KeyDecoder::Add(uint8_t byte) {
  if (!partial_.empty()) {
    partial_ += static_cast<char>(byte);
    DecodeSequence();
    return;
  }
  if (utf8_left_ > 0 || byte >= 0x80) {
    DecodeUtf8Byte(byte);
    return;
  }
  if (byte == 27) {
    partial_.assign(1, '\x1b');
  } else if (byte == 127) {
    EmitChar(8);  // the Backspace key of most terminals
  } else if (byte == 0) {
    // Ctrl-Space; the PC has no such key text.
  } else {
    EmitChar(byte);
  }
}

void KeyDecoder::DecodeUtf8Byte(uint8_t byte) {
  if (utf8_left_ > 0 && (byte & 0xC0) == 0x80) {
    utf8_value_ = (utf8_value_ << 6) | (byte & 0x3F);
    if (--utf8_left_ == 0) {
      int code = UnicodeToCp437(utf8_value_);
      if (code >= 0) EmitChar(code);
    }
    return;
  }
  utf8_left_ = 0;  // a broken sequence is dropped
  if (byte < 0x80) {
    Add(byte);
  } else if ((byte & 0xE0) == 0xC0) {
    utf8_value_ = byte & 0x1F;
    utf8_left_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    utf8_value_ = byte & 0x0F;
    utf8_left_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    utf8_value_ = byte & 0x07;
    utf8_left_ = 3;
  }
}

void KeyDecoder::DecodeSequence() {
  const std::string& s = partial_;
  const uint8_t byte = static_cast<uint8_t>(s.back());
  if (s.size() == 2) {
    if (byte == '[' || byte == 'O') return;  // CSI or SS3 follows
    // Esc followed by another key (Alt+key, or Esc typed quickly).
    partial_.clear();
    EmitChar(27);
    Add(byte);
    return;
  }
  // A control character or a byte outside ASCII cannot be part of a
  // sequence: the broken sequence is dropped and the byte read afresh, so an
  // Esc starts the next sequence and a typed key is not lost.
  if (byte < 0x20 || byte >= 0x7F) {
    partial_.clear();
    Add(byte);
    return;
  }
  char last = s.back();
  if (s[1] == 'O') {
    partial_.clear();
    if (int scan = LetterKey(last); scan != 0)
      Emit(Ext(scan));
    else if (char c = KeypadChar(last); c != 0)
      EmitChar(static_cast<uint8_t>(c));
    return;
  }
  // CSI: parameters and intermediates, then a final byte from 0x40 to 0x7E.
  if (s.size() == 3 && last == '[') return;  // Linux console F1..F5: ESC [ [ A..E
  if (s.size() == 4 && s[2] == '[') {
    if (last >= 'A' && last <= 'E') Emit(Ext(kF1 + (last - 'A')));
    partial_.clear();
    return;
  }
  if (static_cast<unsigned char>(last) >= 0x40 && static_cast<unsigned char>(last) <= 0x7E) {
    int scan = 0;
    if (last == '~') {
      int n = 0;  // numbers past 999 name no key; stop before they overflow
      for (size_t i = 2; i < s.size() && s[i] >= '0' && s[i] <= '9' && n < 1000; ++i) n = n * 10 + (s[i] - '0');
      scan = TildeKey(n);
    } else {
      scan = LetterKey(last);  // modifiers (ESC [ 1 ; 5 A) are ignored
    }
    if (scan != 0) Emit(Ext(scan));
    partial_.clear();
    return;
  }
  // A sequence longer than any key's is noise: its further parameter bytes
  // are not kept, and it ends with its final byte like any other.
  if (s.size() > kMaxSequence) partial_.pop_back();
}

void KeyDecoder::Timeout() {
  if (partial_ == "\x1b") EmitChar(27);
  partial_.clear();
}

bool KeyDecoder::Next(std::string& key) {
  if (keys_.empty()) return false;
  key = std::move(keys_.front());
  keys_.pop_front();
  return true;
}

void KeyDecoder::Clear() {
  partial_.clear();
  keys_.clear();
  utf8_left_ = 0;
}

}  // namespace platform
