/*
 * Moves route rows and then renumbers the undo entries, so both name the same rows after every
 * opening or closing.
 */
#include "model/route_rows.h"

#include "model/app_state.h"

namespace sayanami {

void ShiftRowsDown(AppState& state, int32_t row, uint64_t reopened) {
  RouteTable& t = state.route;
  // Bottom up, so each swap carries the spare row higher: RowCount 5 and row 3 swap 6-5, 5-4, 4-3.
  for (int32_t i = t.RowCount + 1; i >= row + 1; --i) CopyRow(t, i, -1);
  UndoRowOpened(state.undo, row, reopened);
}

void ShiftRowsUp(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  for (int32_t i = row; i <= t.RowCount + 1; ++i) CopyRow(t, i, +1);
  UndoRowClosed(state.undo, row);
}

void OpenRouteRow(AppState& state, int32_t row, int16_t maxRowCount) {
  OpenRouteRow(state.route, row, maxRowCount);
  UndoRowOpened(state.undo, row);
}

void DeleteRouteRow(AppState& state, int32_t row, uint64_t deletion) {
  DeleteRouteRow(state.route, row);
  UndoRowClosed(state.undo, row, deletion);
}

}  // namespace sayanami
