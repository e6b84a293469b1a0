/*
 * Builds the text of the call log as plain strings, with no file access. A log line comes in two
 * pieces, start and end, which join into one line only if written in that order with nothing
 * between.
 */
#include "modem/call_log.h"

#include <utility>

namespace modem {

namespace {

const std::string kLineEnd = "\r\n";

std::string Fitted(std::string_view text, size_t width) {
  std::string out(text.substr(0, width));
  // Blanking swaps byte for byte, so the width set here holds.
  out.resize(width, ' ');
  return WithControlsBlanked(std::move(out));
}

}  // namespace

std::string WithControlsBlanked(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

std::string CallLogHeader() {
  return "        NAME                 NUMBER             DATE         TIME      ELAPSED" + kLineEnd +
         std::string(79, '-') + kLineEnd;
}

std::string CallLogLead(bool exists, std::string_view contents) {
  if (!exists) return CallLogHeader();
  if (contents.empty() || contents.back() == '\n') return "";
  // Completes the half-written CR LF.
  if (contents.back() == '\r') return "\n";
  return kLineEnd;
}

std::string CallLogLineStart(bool keypad, std::string_view name, std::string_view number, const std::string& date,
                             const std::string& time) {
  std::string line = keypad ? "Manual Dial             #" : Fitted(name, 21) + "   #";
  return line + Fitted(number, 17) + "   " + date + "    " + time + "    ";
}

std::string CallLogLineEnd(const std::string& elapsed) { return elapsed + kLineEnd; }

}  // namespace modem
