// Route rows opened and closed by the editing paths (row commands, automatic
// transition rows, the IP division, undo). The rows move in the route table
// and the undo entries follow the rows they name, so that a later Esc still
// takes back the row it recorded.
#pragma once

#include <cstdint>

namespace sayanami {

struct AppState;

// Opens a row at `row`: rows row..RowCount+1 move down one place, and row
// `row` then holds what row RowCount+2 held (the caller clears and fills
// it). The caller has raised RowCount first. `reopened`: the recorded
// deletion the opening takes back (its entry's id), 0 for none.
void ShiftRowsDown(AppState& state, int32_t row, uint64_t reopened = 0);

// Closes row `row`: rows row+1..RowCount+2 move up one place, and the closed
// row's values end in row RowCount+2. The caller has lowered RowCount first.
void ShiftRowsUp(AppState& state, int32_t row);

// OpenRouteRow and DeleteRouteRow of the route table (RowCount raised, capped
// at maxRowCount, or lowered, and the rows moved), with the undo entries
// following their rows. `deletion`: the entry id of a deletion recorded for
// undo, whose gap keeps what names the deleted row; 0 for none.
void OpenRouteRow(AppState& state, int32_t row, int16_t maxRowCount);
void DeleteRouteRow(AppState& state, int32_t row, uint64_t deletion = 0);

}  // namespace sayanami
