// The dimensions written below the pipe line: the legs of a fitting (kinds 20
// to 28), the span between fittings and the second length of one row (tier A,
// kinds 30 to 37), the run length (tier B, kinds 40 to 45) and the start
// arrow heads of a wrapped line (55, 65).
#pragma once

#include <cstdint>
#include <vector>

#include "cad/writer/drawing_state.h"

namespace sayanami {

// Draws one dimension of route row `row` at the pen (x, y). The leg kinds and
// 31 move x on by XSign * runLength; the span kinds 30 and 32 and the run
// kinds 40 and 41 set runLength to 0 where they place their line. An index
// error abandons only the step it happens in; any other run-time error ends
// the call silently, keeping what was written.
void DrawRunDimension(DrawingState& ds, int32_t row, double kind, double& x, double& y,
                      double& runLength);

// The committed settings elements that carry drawing state from one
// dimension to the next: SUNPOU(9), set by the bend legs and read by the
// spans, and SUNPOU(10), the length difference carried to the run-length text.
double& BendLegFlag(AppState& app);
double& DimCarry(AppState& app);

// Row `row`'s pipe-centre running total starts afresh (a fitting of another
// joint after a pipe, where the totals are counted by kind) instead of
// carrying on the total of the row before it.
bool RunTotalStartsAfresh(const AppState& app, int32_t row);

// Makes the text of every span of the queued line that shows a station
// length the difference of the stations at its two flags, as the complete
// queue gives them; called before the line's flags are drawn, with the
// slots whose flags show their row's station (RowStationFlagSlots).
void SettleStationSpans(DrawingState& ds, const std::vector<bool>& rowStationSlots);

}  // namespace sayanami
