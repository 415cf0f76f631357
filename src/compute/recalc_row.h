// Row recomputation: re-derives the computed columns of one route row from
// its entered values and the master catalogue, by mode.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Runs one recomputation mode on one row. `row` is the caller's variable:
// mode 10 (kind labels) runs once over the catalogue and leaves it at
// KindCount + 1.
void RecalcRow(AppState& state, int32_t& row, int32_t mode);

// The sequence run on rows just read from a document: every row first..last
// runs modes 1, 2, 3, 6, 9, 4, 5, 9 in turn, then every row mode 4 once more.
void RecalcLoadedRows(AppState& state, int32_t first, int32_t last);

}  // namespace sayanami
