// The calculator's rules, key by key. Every value lives as text: operands
// are read from their texts and each result is turned back into text at
// once, so no intermediate result carries more than 15 digits.
#include "accessories/calculator_engine.h"

#include "accessories/accessories_state.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/number_text.h"

namespace accessories {

namespace {

constexpr double kEntryLimit = 999999999;  // operands above this are refused
constexpr double kFactorLimit = 9999999;   // multiply, divide and square
constexpr double kTinyDivisor = 1.0E-7f;   // the DOS program's single-precision 1E-7
constexpr long kLargestFactorial = 170;    // 171! is beyond the number range

// The display step: the operator becomes pending, the entry is staged on
// the tape, then the entry may return to "0" and the staged text may be
// pushed onto the tape.
void Display(CalculatorChange& change) {
  State.Calc.pendingOperator = State.Calc.latestOperator;
  State.Calc.tape[kTapeStage] = State.Calc.entry;
  if (State.Calc.resetEntry) {
    State.Calc.entry = "0";
    State.Calc.resetEntry = false;
  }
  if (State.Calc.pushTape) {
    State.Calc.pushTape = false;
    for (int k = 0; k < kTapeShown; ++k) State.Calc.tape[k] = State.Calc.tape[k + 1];
    change.tapeChanged = true;
  }
  change.entryChanged = true;
  change.refresh = true;
}

// Every refused operation: the message goes onto the tape and the
// calculation starts afresh.
void Fail(CalculatorChange& change) {
  State.Calc.entry = kInvalidAnswer;
  State.Calc.pendingOperator = State.Calc.latestOperator = 0;
  State.Calc.haveOperand = false;
  State.Calc.accumulator.clear();
  State.Calc.resetEntry = State.Calc.pushTape = true;
  Display(change);
}

// The result of R, ! or ^: kept in the entry and pushed onto the tape.
void SingleResult(double result, CalculatorChange& change) {
  if (!std::isfinite(result)) return Fail(change);
  State.Calc.entry = TextOfNumber(result);
  State.Calc.pushTape = true;
  Display(change);
}

void SquareRoot(CalculatorChange& change) {
  double value = ValueOfText(State.Calc.entry);
  // The DOS program took the root of a negative value unchecked; refused.
  if (value < 0) return Fail(change);
  SingleResult(std::sqrt(value), change);
}

void Factorial(CalculatorChange& change) {
  double value = ValueOfText(State.Calc.entry);
  long n = 0;
  // Values below -170 (the magnitude counts) overflowed unchecked in the
  // DOS program; refused here like the values above 17.
  if (value > 17 || !core::RoundInRange(std::fabs(value), 0, kLargestFactorial, n)) return Fail(change);
  double product = 1;
  for (long k = n; k >= 1; --k) product *= k;
  SingleResult(product, change);
}

void Square(CalculatorChange& change) {
  double value = ValueOfText(State.Calc.entry);
  if (value > kFactorLimit) return Fail(change);
  // Large negative values are not refused above; an overflow is (in
  // SingleResult).
  SingleResult(value * value, change);
}

void Memory(CalculatorChange& change) {
  if (State.Calc.memory == 0) {
    // Storing a zero shows the mark while the memory stays empty.
    State.Calc.memory = ValueOfText(State.Calc.entry);
    change.memory = MemoryMark::kShow;
    change.refresh = true;
    return;
  }
  State.Calc.entry = TextOfNumber(State.Calc.memory);
  Display(change);
}

void Point(CalculatorChange& change) {
  if (State.Calc.entry.find('.') != std::string::npos) return;
  if (State.Calc.entry == "0") State.Calc.entry.clear();
  if (State.Calc.entry.size() >= 10) return;
  State.Calc.entry += '.';
  Display(change);
}

void Digit(char digit, CalculatorChange& change) {
  if (!State.Calc.entry.empty() && State.Calc.entry[0] == '0') State.Calc.entry.clear();
  State.Calc.entry += digit;
  if (State.Calc.entry.size() > 9) State.Calc.entry.resize(9);
  Display(change);
}

void Backspace(CalculatorChange& change) {
  if (!State.Calc.entry.empty()) State.Calc.entry.pop_back();
  if (State.Calc.entry.empty()) State.Calc.entry = "0";
  Display(change);
}

void SignChange(CalculatorChange& change) {
  if (State.Calc.entry == "0") return;
  State.Calc.entry = TextOfNumber(-ValueOfText(State.Calc.entry));
  Display(change);
}

// C once clears the calculation, twice the memory too, three times the
// tape as well.
void Clear(CalculatorChange& change) {
  ++State.Calc.clearPresses;
  State.Calc.pendingOperator = State.Calc.latestOperator = 0;
  State.Calc.haveOperand = State.Calc.resetEntry = State.Calc.pushTape = false;
  State.Calc.accumulator.clear();
  State.Calc.entry = "0";
  if (State.Calc.clearPresses >= 2) {
    change.memory = MemoryMark::kHide;
    State.Calc.memory = 0;
  }
  if (State.Calc.clearPresses == 3) {
    State.Calc.entry.clear();
    State.Calc.resetEntry = State.Calc.pushTape = true;
    State.Calc.clearPresses = 0;
    for (auto& line : State.Calc.tape) line.clear();
  }
  Display(change);
}

// Applies op to the accumulator and the entry.
void Complete(int op, CalculatorChange& change) {
  if (State.Calc.equalsPressed) {
    State.Calc.equalsPressed = false;
    State.Calc.haveOperand = false;
  }
  // An entry of "0" is no operand: the key only changed the operator.
  if (State.Calc.entry == "0") return;
  double a = ValueOfText(State.Calc.accumulator), b = ValueOfText(State.Calc.entry);
  double ma = std::fabs(a), mb = std::fabs(b);
  if (ma > kEntryLimit || mb > kEntryLimit) return Fail(change);
  double result = 0;
  switch (op) {
    case kAddOp: result = a + b; break;
    case kSubtractOp: result = a - b; break;
    case kMultiplyOp:
      if (ma > kFactorLimit && mb > kFactorLimit) return Fail(change);
      result = a * b;
      break;
    case kDivideOp:
      if ((ma > kFactorLimit && mb < kTinyDivisor) || b == 0) return Fail(change);
      result = a / b;
      break;
    default: return;
  }
  if (!std::isfinite(result)) return Fail(change);
  State.Calc.entry = TextOfNumber(result);
  State.Calc.accumulator = State.Calc.entry;
  State.Calc.pushTape = State.Calc.resetEntry = true;
  Display(change);
}

void Operator(int code, CalculatorChange& change) {
  State.Calc.latestOperator = code;
  int apply = State.Calc.pendingOperator != 0 ? State.Calc.pendingOperator : code;
  if (!State.Calc.haveOperand) {
    State.Calc.haveOperand = true;
    State.Calc.accumulator = State.Calc.entry;
    State.Calc.pushTape = State.Calc.resetEntry = true;
    Display(change);
    return;
  }
  Complete(apply, change);
}

void Equals(CalculatorChange& change) {
  if (State.Calc.latestOperator == 0) return;
  State.Calc.equalsPressed = true;
  Complete(State.Calc.latestOperator, change);
}

}  // namespace

CalculatorChange OpenCalculator() {
  CalculatorChange change;
  State.Calc.entry = "0";
  Display(change);
  CalculatorTape tape = State.Calc.tape;
  State.Calc = CalculatorState{};
  State.Calc.tape = tape;
  return change;
}

CalculatorChange CalculatorKey(const std::string& key, const std::function<double()>& random) {
  CalculatorChange change;
  if (key.empty()) return change;
  // Extended keys (code 0 and a scan code) only reset the count of C.
  char c = key.size() == 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(key[0]))) : '\0';
  if (c != 'C') State.Calc.clearPresses = 0;
  switch (c) {
    case 27: change.leave = true; break;
    case 'P':
      State.Calc.entry = "3.1415927";
      Display(change);
      break;
    case 'N':
      // Held with a leading blank, as BASIC writes a positive number.
      State.Calc.entry = " " + std::to_string(static_cast<int>(random() * 100) + 1);
      Display(change);
      break;
    case 'M': Memory(change); break;
    case '.': Point(change); break;
    case 8: Backspace(change); break;
    case 'R': SquareRoot(change); break;
    case 'S': SignChange(change); break;
    case '!': Factorial(change); break;
    case '^': Square(change); break;
    case 'C': Clear(change); break;
    case '+': Operator(kAddOp, change); break;
    case '-': Operator(kSubtractOp, change); break;
    case '*':
    case 'X': Operator(kMultiplyOp, change); break;
    case '/': Operator(kDivideOp, change); break;
    case '=':
    case 13: Equals(change); break;
    default:
      if (c >= '0' && c <= '9') Digit(c, change);
      break;
  }
  return change;
}

double ValueOfText(const std::string& text) { return core::LeadingNumber(text); }

std::string TextOfNumber(double value) {
  // Results are checked before they get here; a value that is not a number
  // must still never reach the screen as "nan" or "inf".
  if (!std::isfinite(value)) return kInvalidAnswer;
  if (value == 0) return "0";
  // The exact decimal digits of the binary value (glibc prints them all),
  // of which the first 15 are kept and the 16th rounds half up.
  char buf[800];
  std::snprintf(buf, sizeof buf, "%.760e", std::fabs(value));
  std::string digits(1, buf[0]);
  digits.append(buf + 2, 14);
  int exponent = std::atoi(std::strchr(buf, 'e') + 1);
  if (buf[16] >= '5') {
    int i = 14;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  int count = static_cast<int>(digits.size());

  std::string text = value < 0 ? "-" : "";
  if (exponent <= 14 && count - 1 - exponent <= 15) {
    if (exponent < 0) {
      text += "." + std::string(-exponent - 1, '0') + digits;
    } else {
      if (count <= exponent) digits.append(exponent + 1 - count, '0');
      text += digits.substr(0, exponent + 1);
      if (static_cast<int>(digits.size()) > exponent + 1) text += "." + digits.substr(exponent + 1);
    }
    return text;
  }
  text += digits.substr(0, 1);
  if (count > 1) text += "." + digits.substr(1);
  char tail[16];
  std::snprintf(tail, sizeof tail, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return text + tail;
}

}  // namespace accessories
