// Feeds arbitrary modem bytes to the caller-ID parser, whole and in pieces
// of a size the input picks, and checks that both give the same messages,
// that every value is printable and bounded, and that nothing is left
// pending once the line is quiet. The bytes also go to the packet decoder
// as a packet: one it accepts must sum to 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "modem/caller_id_parser.h"

namespace {

void CheckText(const std::string& text, size_t limit) {
  if (text.size() > limit) std::abort();
  for (char c : text)
    if (c < 32 || c > 126) std::abort();
}

std::vector<modem::ModemMessage> Parse(std::string_view bytes, size_t piece) {
  modem::CallerIdParser parser;
  for (size_t at = 0; at < bytes.size(); at += piece) parser.Add(bytes.substr(at, piece));
  parser.Timeout();
  if (parser.Pending()) std::abort();
  std::vector<modem::ModemMessage> messages;
  modem::ModemMessage m;
  while (parser.Next(m)) {
    CheckText(m.line, modem::kMaxModemLine);
    CheckText(m.report.date, modem::kMaxCallerIdValue);
    CheckText(m.report.time, modem::kMaxCallerIdValue);
    CheckText(m.report.number, modem::kMaxCallerIdValue);
    CheckText(m.report.name, modem::kMaxCallerIdValue);
    if (m.report.absence != modem::NumberAbsence::kNone && !m.report.number.empty()) std::abort();
    messages.push_back(m);
  }
  return messages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t piece = data[0] % 16 + 1;
  if (Parse(bytes, bytes.size() + 1) != Parse(bytes, piece)) std::abort();

  modem::CallerIdReport report;
  if (modem::DecodeCallerIdPacket(bytes, report)) {
    unsigned sum = 0;
    for (char c : bytes) sum += static_cast<uint8_t>(c);
    if (sum % 256 != 0) std::abort();
  }
  return 0;
}
