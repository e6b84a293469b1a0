// The accessories' state for the whole run: the calculator, whose tape
// survives between uses. A fresh state is `State = {}`.
#pragma once

#include "accessories/calculator_engine.h"

namespace accessories {

struct AccessoriesState {
  CalculatorState Calc;
};

extern AccessoriesState State;

}  // namespace accessories
