// A route row's catalogue entry and the name shown for it: the item code as
// the computations compare it, the standard lengths filled into the row, and
// the item name of the grid, the material table and the drawing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/app_state.h"

namespace sayanami {

// The row's item code without the reversal mark: the trimmed catalogue code
// when the row's code is exactly it, else the row's code less one leading
// "-"; the stored code when that leaves nothing or the row has no item.
std::u16string RowItemCode(const AppState& state, int32_t row);

// Fills Length1 and Length2 of the row from the catalogue's standard values,
// keeping what the user typed, then adapts them for S-bends, a "PL" item
// beside a liner on GX joints, reversed fittings and the centimetre display.
// mode 0 full fill (after an edit or a load), 1 and 2 the row before the one
// the length calculation computes, 3 the rows beside a deleted row.
void ApplyMasterValuesToRow(AppState& state, int32_t row, int32_t mode);

// Decides the shown name of route row `row` (entry 0: into its ItemName) or of
// material-table entry `entry` (into its Name): cut-pipe wording, flanged and
// steel short pipes, air-valve and hydrant names. A cut pipe on a flange or
// steel joint also turns the route row's code into "4".
void ResolvePartName(AppState& state, int32_t row, int32_t entry);

// The short name of a fitting for the drawing.
std::u16string FittingDrawingName(const AppState& state, std::u16string_view name);

}  // namespace sayanami
