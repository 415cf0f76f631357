// Two predicates over route rows: whether a row's code belongs to one of the
// hydrant and air-valve code classes, and whether the junction with a
// neighbour needs a restrained joint.
#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// 0 when the row's code is a member of class cls, cls when it is not; 100
// when cls is 0. Row 0 answers cls (100 for cls 0) without looking at codes.
// Classes 6 to 9, 16 and numbers outside 1..16 have no members.
int32_t TestCodeClass(const AppState& state, int32_t row, int32_t cls);

// 1 when the junction of row with its neighbour row + side needs a restrained
// joint, else 0. side -1 is the previous row; +1 (and 0) the next.
int32_t NeighbourJointTest(const AppState& state, int32_t row, int32_t side);

}  // namespace sayanami
