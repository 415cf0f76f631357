#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// Derives the class code (`ClassCode`) of one route row from its kind, item
// code, size, angle and neighbours. `unused` is kept for the recompute
// dispatch signature.
void ClassifyRow(AppState& state, int32_t& row, int32_t unused);

}  // namespace sayanami
