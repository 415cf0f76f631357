// Automatic transition rows (liners, polyethylene sockets) opened beside a
// fitting by the cell editor and the IP division.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Opens route row `row` as an automatic transition row filled from the row at
// row+side (side +1 or -1). The caller has raised RowCount by one first.
// Returns false, changing nothing, when the table has no room.
bool InsertFittingRow(AppState& state, int32_t row, int32_t side);

}  // namespace sayanami
