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

// The row a walk asked to start at `row` starts at: the row after it where
// `row` has no pipe kind and ends no stretch (an end row at the top of the
// route) and the next stretch's first row has its station typed. Such a
// row carries no stretch's station: walked from, it would take the place
// of the typed one (an empty row before an untyped first row stays the
// walk's origin, station 0).
int32_t StretchStartPast(const AppState& state, int32_t row);

}  // namespace sayanami
