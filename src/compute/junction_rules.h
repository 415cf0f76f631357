// Whether the junction of a route row with its neighbours is to be treated
// apart by the caller that asks under a given rule number. Pure: reads the
// route table, the settings KATAOTIKAN, VPTSKANSYUBETU and SOUENTYOU, and the
// open slope bend; changes nothing.
#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// The rule numbers the callers ask.
enum JunctionRule : int32_t {
  kJunctionStations = 1,    // the station calculation
  kJunctionLengthPass = 2,  // the row length pass, before its station lengths
  kJunctionTotals = 3,      // the running totals
  kJunctionCellText = 4,    // the cell text formatter
  kJunctionSegment = 5,     // the pipe-segment drawing, the drawing driver, the flag labels
  kJunctionDrawing = 6,     // the drawing driver
  kJunctionDrawing2 = 7,    // the drawing driver
  kJunctionCellText2 = 11,  // the cell text formatter
};

// rule when the junction of row (normally 1..RowCount+1) meets the
// conditions of that rule, else 0; never another value. Rule 3 answers 0
// before reading any row while SOUENTYOU is 2, 3 or 5.
int32_t TestJunctionRule(const AppState& state, int32_t row, int32_t rule);

}  // namespace sayanami
