// The S-bend case of the IP geometry: the station distance of an S-bend row
// that closes no bend pair, summed back to the nearest row that carries a
// distance of its own, and the bend allowance the length pass takes off.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// True when the row is an S-bend row the case applies to: its item code
// contains "SB" and its bend code is set and none of "SF", "SB", "SW", "SU".
bool SBendCaseApplies(const AppState& state, int32_t row);

// True for an S-bend row the case does not sum ("SF", "SB", "SW", "SU")
// that is the last row of its run.
bool SBendEndsRunUnsummed(const AppState& state, int32_t row);

// True for an S-bend welded in the way it faces (FW or SW facing forward,
// BW facing back): the walk moves past its point by its middle part, its
// second station length.
bool SBendWeldedAlongItsWay(const AppState& state, int32_t row);

// True for a slope S-bend ("U" or "D", no first leg) where the joint
// changes to it from a pipe joint before it: the sum runs up to its start,
// where the centre length of the rows after it starts again.
bool SlopeSBendAtJointChange(const AppState& state, int32_t row);

// The row where the summing starts: the nearest earlier row that carries a
// distance of its own (a typed zero counts; a plain "U" or "D" row does
// not), or the first row at or below row 1.
int32_t SBendStartRow(const AppState& state, int32_t row);

// Runs the case on the row: writes its StationLen1 when the sum is positive,
// adds the row's length difference to PendingBendAllowance where the bend
// code asks for it, and returns the unrounded sum.
double RecalcSBendStationLength(AppState& state, int32_t row);

// The station distance of the case once more, where a row before the S-bend
// got a distance of its own after the case ran (the sum starts there now).
// The allowance is not added again.
void RemeasureSBendStationLength(AppState& state, int32_t row);

// The S-bend's extra length along the pipe over its plan length that the
// length pass takes off a later station distance (0 where it takes none):
// under U, D, F (B facing back) without a weld.
double SBendPendingAllowance(const AppState& state, int32_t row);

// The extra lengths along the pipe of the S-bends before the row, back to
// the station row before them, that the length pass took off the row's
// station distance: its centre length less its distance, where the row
// carries the distance up to it.
double SBendAllowancesBefore(const AppState& state, int32_t row);

}  // namespace sayanami
