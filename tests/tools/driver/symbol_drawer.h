// One figure of the symbol library drawn against the loaded route, with the
// records it wrote printed as the CAD text file holds them.
#pragma once

#include <cstdint>
#include <ostream>

#include "model/app_state.h"

namespace sayanami::driver {

struct SymbolRequest {
  int32_t kind = 0;
  double x = 0, p = 0, y = 0, r = 0;
  double xsign = 1;
  int16_t endShapeFlagA = 0;
  int16_t endShapeFlagB = 0;
};

// Draws the figure through DrawSymbol, or through DrawJointSymbol for the
// branch-end kinds 30 to 34 that only direct calls draw, and prints every
// line written, one a line.
void DrawOneSymbol(AppState& state, const SymbolRequest& request, std::ostream& out);

}  // namespace sayanami::driver
