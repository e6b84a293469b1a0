#include "platform/output_to_cp437.h"

#include "platform/utf8.h"
#include "platform/utf8_to_cp437.h"

namespace platform {
namespace {

// What goes through Utf8ToCp437: it would make blanks of control codes and
// a quote of the double quote, which the output shows as they are.
bool Converted(char32_t ch) { return ch >= 0x20 && ch != 0x7F && ch != '"'; }

}  // namespace

std::string OutputToCp437::Take(std::string_view piece) {
  std::string bytes = cut_;
  bytes += piece;
  cut_.clear();
  std::string out, run;
  bool run_ascii = true;
  auto end_run = [&] {
    out += run_ascii ? run : Utf8ToCp437(run).bytes;
    run.clear();
    run_ascii = true;
  };
  for (size_t at = 0; at < bytes.size();) {
    char32_t ch;
    const size_t n = Utf8Sequence(bytes, at, ch);
    if (n > 0 && Converted(ch)) {
      run.append(bytes, at, n);
      run_ascii = run_ascii && n == 1;
      at += n;
    } else if (n == 0 && BeginsUtf8Sequence(bytes, at)) {
      cut_ = bytes.substr(at);
      break;
    } else {
      // A control code, the double quote, or a byte that is not UTF-8.
      end_run();
      out += bytes[at++];
    }
  }
  end_run();
  return out;
}

std::string OutputToCp437::Rest() {
  std::string rest;
  rest.swap(cut_);
  return rest;
}

}  // namespace platform
