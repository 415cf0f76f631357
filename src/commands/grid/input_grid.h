// The input view of the route grid: caption, column heads, widths and
// alignments, two grid lines per route row (rows 1 to RowCount+1, at least
// 40 lines) written cell by cell through the cell writer, and the first
// line shown.
#pragma once

#include <cstdint>

#include "commands/grid/grid_cell_writer.h"

namespace sayanami {

struct AppState;
class GridPort;

inline constexpr int32_t kInputGridCols = 13;
// One page of the input view: 40 grid lines, 20 route rows.
inline constexpr int32_t kInputGridPageLines = 40;

// One page of the input view in grid lines: the whole route rows the grid
// has room to show, at least one and at most kInputGridPageLines lines.
int32_t InputPageLines(GridPort& g);

// Rebuilds the input view with the grid hidden and shows it. topRow > 0 asks
// for that line on top (made the odd first line of its route row, and no
// further down than the page that ends on the view's last line); topRow <= 0
// starts at the top with the current cell on (1, 1), which the grid reports
// as a cell entry. A failure ends the rebuild with one error box; the grid is
// shown whatever happens.
void RefreshInputGrid(AppState& state, int32_t topRow);

// Brings the input view on screen to what a fresh drawing of the route
// shows, texts, colours and pictures, after an edit, an undo or a
// calculation: the rows whose values, or those of the rows near them, are
// not the ones they were drawn from, and the rows whose cells were written
// one at a time since, are drawn again as the whole view draws them; so are
// the rows below them whose texts are set apart from theirs, and the 総延長
// column from the first of them down as far as its texts or the open slope
// its walk carries differ from the last drawing. A change of the row count
// or of the settings draws the whole view. The cursor stays where it is, and
// the grid shown or hidden as it is. Nothing happens while another view is
// on screen.
void RedrawInputView(AppState& state);

// Brings the total-length column up to date and redraws the input view at
// the same top line, putting the current cell back. mode 0 recomputes the
// running totals of every stretch, 1 those from the current route row on,
// any other mode nothing.
void RecalcTotalLength(AppState& state, int32_t mode);

}  // namespace sayanami
