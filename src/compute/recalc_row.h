// Row recomputation: re-derives the computed columns of one route row from
// its entered values, its neighbours and the master catalogue, by mode.
#pragma once

#include <cstdint>

#include "model/app_services.h"

namespace sayanami {

struct AppState;

// Mode 1: KindIndex and KindStatus from PipeKind.
void RecalcKindIndex(AppState& state, int32_t row);
// Mode 2: SizeIndex from |Diameter|.
void RecalcSizeIndex(AppState& state, int32_t row);
// Mode 6: Category from the catalogue while it is still 0.
void RecalcCategory(AppState& state, int32_t row);

// Runs one recomputation mode on one row (valid rows 0..505; any other row
// raises error 9 before anything is written). `row` is the caller's
// variable: mode 10 (kind labels) counts the catalogue kinds in it and
// leaves KindCount + 1 there. Modes 0, 11 to 17 and every other value do
// nothing. Run-time errors pass to the caller.
void RecalcRow(AppState& state, int32_t& row, int32_t mode);

// The sequence run on rows just read or merged from a document: every row
// first..last runs modes 1, 2, 3, 6, 9, 4, 5, 9 in turn (and, with
// fillSBendRows, then gets the catalogue lengths when its code contains
// "SB", as the document reader does); then every row runs mode 4 once more,
// since the orientation reads the class codes of both neighbours.
void RecalcLoadedRows(AppState& state, int32_t first, int32_t last, bool fillSBendRows = false);

}  // namespace sayanami
