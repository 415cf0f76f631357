// The IP division: turns the span from a station row to the next row that
// carries a station value into standard pipes and at most one cut pipe,
// inserting and deleting route rows.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// The standard-pipe count of a straight-pipe row is rounded up to the whole
// number when it falls short of it by less than this (in pipes).
inline constexpr double PipeCountEpsilon = 0.00001;

// Divides the span that starts at route row `row`. Shows no message.
// Returns false, leaving the route exactly as it was, when the rows the
// division would insert do not fit (an insertion would raise RowCount past
// 501); the caller shows the row-cap message. A run-time error (a zero
// standard length, a row outside the table) restores the route before it
// passes to the caller. A span whose fittings are longer than the station
// distance is not divided; only the station rows' typed flags change then.
bool CalculateIpDivision(AppState& state, int32_t row);

}  // namespace sayanami
