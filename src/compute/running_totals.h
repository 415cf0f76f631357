// Running totals along the route (mode 7 of the row recomputation).
#pragma once

#include <cstdint>

#include "model/calc_status.h"

namespace sayanami {

struct AppState;

// Walks the route from `row` and accumulates the running totals. On return
// `row` holds the row where the walk stopped (RowCount+2 at the end of the
// data), or CalcAbortCode after an input-error message; the result says
// which.
CalcStatus RecalcRunningTotals(AppState& state, int32_t& row);

}  // namespace sayanami
