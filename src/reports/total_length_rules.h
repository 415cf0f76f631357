// The pieces of the total-length field (総延長) that the formatter and its
// tests share: the working state of the show-or-blank decision and the
// ordered cases for a row with a valve or a junction ahead.
#pragma once

#include <cstdint>
#include <string>

#include "reports/cell_row_context.h"
#include "reports/cell_text.h"

namespace sayanami {

// What the decision works on for one row.
struct TotalDecision {
  std::u16string text;  // the formatted total; never empty when the cases start
  int32_t colour = kColourBlue;
  double T = 0;          // the total that SOUENTYOU selects; never 0 here
  double stationMm = 0;  // (StationNo * LEN + PlusStation) * 1000
};

// The running total that SOUENTYOU selects for route row r.
double SelectedTotal(const AppState& state, int32_t r);

// Field 12 of the row in x (see FormatTotalLength); tests pass a context with
// values set in advance.
TotalLengthText FormatTotalLength(CellRowContext& x);

// The cases for a row that has a valve row or a junction of junction rule 4
// ahead of it, tried in order; the first whose condition holds decides, also
// when it changes nothing. Returns its number (1..31), or 0 when none holds.
int32_t DecideTotalNearValves(CellRowContext& x, TotalDecision& d);

}  // namespace sayanami
