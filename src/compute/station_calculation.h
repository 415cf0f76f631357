// Station points along the route, with the joint-compatibility checks.
#pragma once

#include <cstdint>

#include "model/calc_status.h"

namespace sayanami {

struct AppState;

// Computes the stations from the start row `row` on and checks every
// junction. After an input-error message `row` comes back as CalcAbortCode
// and the result is Aborted.
CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row);

}  // namespace sayanami
