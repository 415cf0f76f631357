// Geometry between two bend points (IP): modes 8 and 18 of the row
// recomputation.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Degrees to radians for every angle of the bend geometry: the double of
// 3.14159265358979 / 180, a little below pi / 180.
inline constexpr double DegreeFactor = 3.14159265358979 / 180;

// Derives the station distance of a row that closes a pair of bends ("S"/"O"
// in plan, "U"/"D" in a slope) and shares it over the rows between; an S-bend
// row that closes no pair gets its distance from the S-bend rule. A distance
// the user typed on the row stays. The row is left unchanged.
// mode 8: the pair may open no earlier than the input grid's cursor row;
// mode 18: from the top of the route.
void RecalcIpGeometry(AppState& state, int32_t row, int32_t mode);

// Whether the plane bend code ("S" or "O" with its angle) on `row` has the
// other bend of its pair within the pair search's reach in the same run:
// an "O" of its angle after an "S", an "S" of its angle before an "O".
bool PlaneBendHasPair(const AppState& state, int32_t row);

}  // namespace sayanami
