// Mode 3 of the row recomputation: the typed item code turned into the
// catalogue item of the row's kind, with the reversal mark kept or dropped.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;
struct RecalcSnapshot;

// Normalises the row's ItemCode (and, on flexible pipes, the sign of its
// Diameter), finds ItemIndex, decides the leading "-", clears the item where
// the catalogue has no dimensions for it at the row's size, and sets the
// row's ItemName. `entry` holds the row as it stood when the recomputation
// started.
void RecalcItemIndex(AppState& state, int32_t row, const RecalcSnapshot& entry);

// The row's code is "D" and, between the neighbours it has now, the item
// recomputation would name it the joint collar "VC".
bool ReadsAsJointCollar(const AppState& state, int32_t row);

}  // namespace sayanami
