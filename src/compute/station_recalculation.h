// The station recalculation driver: length pass over the rows from a start
// row, running totals and station calculation, repeated until the end row
// settles (at most six passes).
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// On entry `row` is the start row; on return it holds the stop row of the
// last pass. state.PassedOverStations holds the typed stations its last
// station calculation went past.
void RecalculateStations(AppState& state, int32_t& row);

}  // namespace sayanami
