// Mode 10 of the row recomputation: the material labels of the catalogue's
// kinds rebuilt from the material-name settings.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Relabels every kind from ZAISITUNAME, POLYMEI and the pending TSVPHITS,
// which it commits (with the PVC name ZAISITUNAME(7) kept in step) when the
// catalogue has a kind "TV". `counter` is the caller's variable, used as the
// kind counter: it ends at KindCount + 1 (1 with no kinds).
void RecalcKindLabels(AppState& state, int32_t& counter);

}  // namespace sayanami
