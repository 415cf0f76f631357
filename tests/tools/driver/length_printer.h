// The lengths of the route as tab-separated text: per data row its codes, its
// two legs, its two centre lengths and its two station distances.
#pragma once

#include <ostream>

#include "model/app_state.h"

namespace sayanami::driver {

// Runs the row length pass over rows 1 .. RowCount+1 in order, as the
// recalculation of the whole route does.
void ComputeRouteLengths(AppState& state);

void PrintLengths(const RouteTable& table, std::ostream& out);

}  // namespace sayanami::driver
