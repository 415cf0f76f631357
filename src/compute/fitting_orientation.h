#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// Settles the orientation of a fitting row: the sign of its size (and the
// related fields) according to its neighbours. Re-derives the class code
// after flipping a sign. `unused` is kept for the recompute dispatch
// signature.
void ResolveRowOrientation(AppState& state, int32_t& row, int32_t unused);

}  // namespace sayanami
