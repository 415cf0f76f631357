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

// The same walk without the junction checks and without a word to the
// window: the stations and state.PassedOverStations it leaves are those of
// the calculation, for a trial whose caller puts the route back.
void WalkStations(AppState& state, int32_t& row);

}  // namespace sayanami
