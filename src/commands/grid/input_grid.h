// The input view of the route grid: caption, column heads, widths and
// alignments, two grid lines per route row (rows 1 to RowCount+1, at least
// 40 lines) written cell by cell through the cell writer, and the first
// line shown.
#pragma once

#include <cstdint>

#include "commands/grid/grid_cell_writer.h"

namespace sayanami {

struct AppState;

inline constexpr int32_t kInputGridCols = 13;
// One page of the input view: 40 grid lines, 20 route rows.
inline constexpr int32_t kInputGridPageLines = 40;

// Rebuilds the input view with the grid hidden and shows it. topRow > 0 asks
// for that line on top (made the odd first line of its route row and kept
// within the last page); topRow <= 0 starts at the top with the current cell
// on (1, 1), which the grid reports as a cell entry. A failure ends the
// rebuild with one error box; the grid is shown whatever happens.
void RefreshInputGrid(AppState& state, int32_t topRow);

// Rewrites the cells of route row `row` on its two lines as the view writes
// them, from the row as the route table holds it now; the 総延長 cell, which
// no cell edit changes, is left as it stands.
void WriteInputRow(AppState& state, int32_t row);

// Rewrites the 総延長 cells of every route row as the view writes them: what
// a row shows there depends on its neighbours and on the vertical slopes
// above it, so an edit can change the cells of rows it did not touch.
void RewriteTotalLengthColumn(AppState& state);

// Brings the total-length column up to date and redraws the input view at
// the same top line, putting the current cell back. mode 0 recomputes the
// running totals of every stretch, 1 those from the current route row on,
// any other mode nothing.
void RecalcTotalLength(AppState& state, int32_t mode);

}  // namespace sayanami
