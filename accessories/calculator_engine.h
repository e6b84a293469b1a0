// The calculator without its screen: the entry rules, the strict left to
// right chaining of operators, the memory, the tape and the number texts.
// The screen (calculator.cpp) draws what each key asks for.
#pragma once

#include <array>
#include <functional>
#include <string>

namespace accessories {

// Operator codes of the pending and latest operators; 0 is none.
inline constexpr int kAddOp = 10, kSubtractOp = 11, kMultiplyOp = 12, kDivideOp = 13;
inline constexpr const char* kInvalidAnswer = "SORRY, INVALID ANSWER!";

// Tape lines 1 to 5 (index 0 to 4) are shown, oldest first; line 6 stages
// the next push; line 7 is only ever cleared.
inline constexpr int kTapeShown = 5, kTapeStage = 5;
using CalculatorTape = std::array<std::string, 7>;

struct CalculatorState {
  std::string entry = "0";
  std::string accumulator;
  bool haveOperand = false;
  int pendingOperator = 0;
  int latestOperator = 0;
  bool equalsPressed = false;
  bool resetEntry = false;
  bool pushTape = false;
  double memory = 0;  // 0: empty
  int clearPresses = 0;
  CalculatorTape tape;
};

// The one calculator of the run is accessories::State.Calc
// (accessories/accessories_state.h).

// What the screen has to do after a key.
enum class MemoryMark { kKeep, kShow, kHide };
struct CalculatorChange {
  bool leave = false;         // Escape
  bool entryChanged = false;  // redraw the entry line
  bool tapeChanged = false;   // redraw the five tape lines
  MemoryMark memory = MemoryMark::kKeep;
  bool refresh = false;  // update the screen
  bool Any() const { return entryChanged || tapeChanged || memory != MemoryMark::kKeep || refresh; }
};

// The start of a use: the entry "0" shown, then every item but the tape
// reset (memory emptied).
CalculatorChange OpenCalculator();
// One key as read from the keyboard (one character, or code 0 and a scan
// code). random gives a fraction in [0, 1) for N.
CalculatorChange CalculatorKey(const std::string& key, const std::function<double()>& random);

// The value of a text: blanks skipped, sign, digits with one point, an
// exponent after D or E; no digits give 0.
double ValueOfText(const std::string& text);
// A result as the calculator shows it: at most 15 significant digits,
// rounded half up, no 0 before the point, "D" exponent form where fixed
// notation would need more than 15 digits before or after the point.
std::string TextOfNumber(double value);

}  // namespace accessories
