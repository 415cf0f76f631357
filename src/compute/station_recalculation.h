// The station recalculation driver: length pass over the rows from a start
// row, running totals and station calculation, repeated until the end row
// settles (at most six passes).
#pragma once

#include <cstdint>

#include "model/calc_status.h"

namespace sayanami {

struct AppState;

// On entry `row` is the start row; on return it holds the stop row of the
// last pass. state.PassedOverStations holds the typed stations its last
// station calculation went past. A slope that no row of the stretch closes
// takes no part in the passes: it is added to state.UnclosedSlopes, unless
// already there. Returns how the last station calculation ended: Stopped
// when differing signs of a typed station ended it (its box was shown once;
// the route is left half calculated, for the caller to put back).
CalcStatus RecalculateStations(AppState& state, int32_t& row);

// The stations of the stretch that starts at route row `first` as 測点計算
// gives them, for a drawing of a stretch that was never calculated: the
// length pass and the station walk alone, nothing shown, no junction check,
// no running total; the typed stations passed over are not listed. The
// caller keeps the route to put back. A calculation that fails leaves the
// route as it was.
void CalculateStationsQuietly(AppState& state, int32_t first);

// Where a calculation can start instead of a row whose typed station the
// recalculation goes past: the row (0 when it does not go past it) and the
// station the recalculation gives that row.
struct StartInstead {
  int32_t row = 0;
  int16_t stationNo = 0;
  double plus = 0;
};

// Whether the recalculation from `first`, the start row of a stretch, goes
// past the typed station of route row `row` (a later row of the stretch),
// and if so the last row before `row` it leaves carrying a station (`first`
// at the latest). Found on a trial that puts everything back and shows
// nothing: no junction check, no running total.
StartInstead StartInsteadOfPassedOver(AppState& state, int32_t first, int32_t row);

}  // namespace sayanami
