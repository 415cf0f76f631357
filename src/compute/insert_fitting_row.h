// Automatic transition rows (liners, polyethylene sockets) opened beside a
// fitting by the cell editor and the IP division.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Opens route row `row` as an automatic transition row filled from the row at
// row+side (side +1 or -1): a liner "R" on GX, NS, NE, S2 and S5 joints, "PS"
// on kind P, "D" on kind PE, beside a valve the joint its code implies. The
// caller has raised RowCount by one first (capped at 501). Then refreshes
// the input view (RecalcTotalLength with the row as its mode).
// Returns false, changing nothing, when the table has no room. With
// RowRoom::KeepLastRow the room is judged here: RowCount at the cap with
// anything in row 502 (the last data row, or a deleted row waiting past the
// data) means no room. With RowRoom::CheckedByCaller the caller has raised
// RowCount from below the cap, so row 502 lies past the data and whatever
// waits there may go. A row whose neighbours lie outside the table raises
// error 9 before anything moves; any error while the row is filled restores
// the route.
enum class RowRoom { KeepLastRow, CheckedByCaller };
bool InsertFittingRow(AppState& state, int32_t row, int32_t side,
                      RowRoom room = RowRoom::KeepLastRow);

}  // namespace sayanami
