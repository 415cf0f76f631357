// The input view of the route grid, in a plain form: caption, column heads
// and two grid lines per route row (rows 1 to RowCount+1, at least 40
// lines), each showing its route row number in column 0 and the row's values
// as plain texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

struct AppState;

inline constexpr int32_t kInputGridCols = 13;
inline constexpr int32_t kInputGridMinLines = 40;

// Shows the input view with topRow as the first line shown (0: the first row).
void RefreshInputGrid(AppState& state, int32_t topRow);

// Code 0 writes text into the cell; another code writes that field of the
// route row numbered by text into both of its grid lines (gridRow the first).
// Errors are reported here with the cell writer's prefix.
void WriteGridCell(AppState& state, int32_t code, int32_t gridRow, int32_t gridCol,
                   std::u16string_view text);

}  // namespace sayanami
