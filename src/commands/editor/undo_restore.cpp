// Esc and 戻る: the newest undo entry is taken back. The entry keeps what
// its edit changed, each changed column of each changed row and the route's
// own values as they were before; the undo puts exactly those back, takes
// back the edit's own row move (deletes the inserted row, re-opens the
// deleted one) and redraws the view, so that the route is the one before
// the edit. An entry of a commit that opened or closed rows puts the whole
// route back as it was before it.
//
// While the restore runs the entry sits in the stack's entry 0, so rows that
// the restore opens or closes carry it along.
#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "commands/editor/cell_commits.h"
#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/grid_cell_writer.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_support.h"
#include "compute/recalc_row.h"
#include "files/route_document_reader.h"
#include "model/app_state.h"
#include "model/route_rows.h"
#include "model/route_transaction.h"
#include "platform/runtime_numbers.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

// The cell writer's code of each grid column a cell entry names; 0 for the
// columns nothing is typed into (管芯長, 総延長, 形状).
int32_t CellCodeOf(int32_t column) {
  switch (column) {
    case 1: return kCellStation;
    case 2: return kCellPlusStation;
    case 3: return kCellPipeKind;
    case 4: return kCellDiameter;
    case 5: return kCellItemName;
    case 6: return kCellLength;
    case 7: return kCellRestraint;
    case 8: return kCellBendPoint;
    case 10: return kCellStationLen;
    default: return 0;
  }
}

// The route's own values that the edit changed come back; the row count is
// the caller's.
void PutBackRouteValues(AppState& state, const UndoEntry& entry) {
  const UndoRouteValues& b = entry.valuesBefore;
  const UndoRouteValues& a = entry.valuesAfter;
  if (b.InputFinished != a.InputFinished) state.flags.InputFinished = b.InputFinished;
  if (b.StationCalcDone != a.StationCalcDone || b.StationCalcRow != a.StationCalcRow) {
    state.flags.StationCalcDone = b.StationCalcDone;
    state.flags.StationCalcRow = b.StationCalcRow;
  }
  if (b.StationMode != a.StationMode) state.settings.SOKUTENNKAGENN = b.StationMode;
  if (b.TotalMode != a.TotalMode) state.settings.SOUENTYOU = b.TotalMode;
}

// A deleted row comes back at its place with the values it had.
void ReopenDeletedRow(AppState& state, const UndoEntry& entry) {
  RouteTable& t = state.route;
  t.RowCount = CheckedInt16(int64_t{t.RowCount} + 1);
  ShiftRowsDown(state, entry.row, entry.id);
  WriteRouteRow(t, entry.row, entry.deletedRow);
}

// A change that left no entry (a commit with a modifier held, a row paste, a
// calculation) may have changed the rows after the edit, so the columns the
// undo puts back can meet other values of their rows, and a row it deletes
// or re-opens other neighbours: then each restored row (and a re-opened
// one) is derived again as reading it from a document derives it, and the
// rows beside them and the rows that now meet are settled. Runs after the
// entry's own row move.
void SettleRestoredRows(AppState& state, const UndoEntry& entry) {
  if (!entry.unrecordedAfter) return;
  // The saved rows are numbered as right after the edit; the undo's own row
  // move has moved those below it since.
  std::vector<int32_t> placed;
  for (const UndoRowValues& saved : entry.rowsBefore) {
    if (saved.gapOf != 0) continue;
    int32_t r = saved.row;
    if (entry.kind == kUndoRowInserted && r == entry.row) continue;
    if (entry.kind == kUndoRowInserted && r > entry.row) --r;
    if (entry.kind == kUndoRowDeleted && r >= entry.row) ++r;
    placed.push_back(r);
  }
  int32_t first = 0, last = -1;
  if (entry.kind == kUndoRowInserted) {
    first = entry.row - 1;
    last = entry.row;
  } else if (entry.kind == kUndoRowDeleted) {
    placed.push_back(entry.row);
    first = entry.row - 1;
    last = entry.row + 1;
  }
  if (placed.empty() && first > last) return;
  std::sort(placed.begin(), placed.end());
  placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
  if (!placed.empty()) {
    first = first > last ? placed.front() : std::min(first, placed.front());
    last = std::max(last, placed.back() + 1);
  }
  SettleMovedRows(state, placed, first, last);
}

// An edit comes back: the columns it changed, on the rows it changed (as
// they are numbered after it); then its own row move is taken back, and the
// row count and the route's own values are those before it. The cursor goes
// to the edited cell.
void PutBackEdit(AppState& state, const UndoEntry& entry) {
  RouteTable& t = state.route;
  const bool cellEntry = entry.kind <= kUndoLastCellKind;
  const int32_t code = cellEntry ? CellCodeOf(entry.kind) : 0;
  // An Enter on 管芯長, 総延長 or 形状 stored nothing.
  const bool changed = !entry.rowsBefore.empty() || entry.valuesBefore != entry.valuesAfter;
  if (cellEntry && code == 0 && !changed) return;
  const int16_t rowCount =
      CheckedInt16(int64_t{t.RowCount} + entry.valuesBefore.RowCount - entry.valuesAfter.RowCount);
  PutBackRows(t, entry.rowsBefore);
  if (entry.kind == kUndoRowInserted)
    DeleteRouteRow(state, entry.row);
  else if (entry.kind == kUndoRowDeleted)
    ReopenDeletedRow(state, entry);
  t.RowCount = rowCount;
  PutBackRouteValues(state, entry);
  SettleRestoredRows(state, entry);
  // Rows moved, or the total basis came back (its button with it): the view
  // is drawn whole.
  if (!cellEntry || entry.valuesBefore.TotalMode != entry.valuesAfter.TotalMode)
    state.services->RecalcTotalLength(state, 2);
  // The cursor goes to the edited cell, on the line its writing coloured
  // last; then the view shows the route as a fresh drawing does.
  if (code != 0) WriteGridCell(state, code, 2 * entry.row - 1, entry.kind, RowArgument(entry.row));
  RedrawInputView(state);
  // Values came back: the document differs from the one saved or exported.
  state.flags.CadExported = 0;
  MarkModified(state);
}

// A commit that opened or closed rows: the route comes back whole as it was
// before it, with its row count and input state, and the older entries go
// back to what they were then. The cursor goes to the edited cell.
void RestoreRouteBefore(AppState& state, const UndoEntry& entry) {
  const UndoRouteBefore& before = *entry.routeBefore;
  state.route = before.route;
  PutBackRouteValues(state, entry);
  PutOlderEntriesBack(state.undo, before);
  state.services->RecalcTotalLength(state, 2);
  state.platform.gridView.SetCurrentCell(2 * before.row - 1, entry.kind);
  state.flags.CadExported = 0;
  MarkModified(state);
}

// What of a row makes it a data row rather than a 終　了 row: its kind, size,
// code, name, lengths, restraint and bend point. Stations and station
// distances an end row holds too.
auto DataOfRow(const RouteRowValues& v) {
  return std::tie(v.PipeKind, v.KindStatus, v.Diameter, v.ItemCode, v.ItemName, v.Restraint,
                  v.Length1, v.Length2, v.Length1Entered, v.Length2Entered, v.BendPoint);
}

// Whether putting back the rows an edit (no row move of its own) changed
// would give the end row what a data row holds: the route was ended at or
// above a row the edit changed since (the end-of-input question, a 9999
// committed with a modifier held), and the end row stays what it is.
bool WritesOntoEndRow(const RouteTable& t, const UndoEntry& entry) {
  if (entry.kind == kUndoRowInserted || entry.kind == kUndoRowDeleted) return false;
  const int32_t end = t.RowCount + 1;
  for (const UndoRowValues& saved : entry.rowsBefore) {
    if (saved.gapOf != 0 || saved.row != end) continue;
    const RouteRowValues now = ReadRouteRow(t, end);
    RouteRowValues back = now;
    uint32_t bit = 1;
    ForEachMovingColumn([&](auto, auto field) {
      if ((saved.columns & bit) != 0) back.*field = saved.values.*field;
      bit <<= 1;
    });
    if (DataOfRow(back) != DataOfRow(now)) return true;
  }
  return false;
}

// Whether the entry's row lies past the data (the route was shortened
// since, as by 9999), or its values would land on the end row, or it is
// still out in a deleted row's gap: such an entry is dropped unrestored.
bool PastTheData(const RouteTable& t, const UndoEntry& entry) {
  const int32_t last = entry.kind == kUndoRowInserted ? t.RowCount : t.RowCount + 1;
  return entry.row < 1 || entry.row > last || entry.gapOf != 0 || WritesOntoEndRow(t, entry);
}

void Restore(AppState& state) {
  UndoStack& stack = state.undo;
  RouteTable& t = state.route;
  if (stack.entries[1].kind == kUndoEmpty) return;
  // With the table full a deleted row has no room: the entry stays.
  if (stack.entries[1].kind == kUndoRowDeleted && t.RowCount >= MaxRowsWithAutomaticRows &&
      !PastTheData(t, stack.entries[1])) {
    ShowRowCapMessage(state);
    return;
  }
  const UndoEntry entry = TakeNewestUndoEntry(stack);
  if (entry.routeBefore) {
    // The whole route before the commit: nothing changed since stays.
    RestoreRouteBefore(state, entry);
  } else if (!PastTheData(t, entry)) {
    PutBackEdit(state, entry);
    // The unrecorded changes stay when the older entries come back too.
    if (entry.unrecordedAfter) MarkUnrecordedChange(stack);
  }
  stack.entries[0] = UndoEntry{};
}

}  // namespace

void UndoLastEdit(AppState& state) {
  // An error puts the route, the stack and the route's flags back as they
  // were at the key.
  const int16_t inputFinished = state.flags.InputFinished;
  const int16_t stationCalcDone = state.flags.StationCalcDone;
  const int32_t stationCalcRow = state.flags.StationCalcRow;
  std::optional<RouteTransaction> transaction(std::in_place, state);
  try {
    Restore(state);
    transaction->Commit();
  } catch (const RuntimeError&) {
    transaction.reset();
    state.flags.InputFinished = inputFinished;
    state.flags.StationCalcDone = stationCalcDone;
    state.flags.StationCalcRow = stationCalcRow;
    state.platform.gridView.SetGridVisible(true);
    try {
      state.services->RecalcTotalLength(state, 2);
    } catch (const RuntimeError&) {
    }
    // Nothing typed is left for a command to commit.
    EnterCell(state);
    throw;
  }
  // Esc throws the typing away, also with nothing to take back (the stack
  // empty, an entry dropped unrestored, no room for a deleted row): the
  // editor shows the stored value of the cell the undo left current, so
  // that no command commits what was typed before it.
  EnterCell(state);
}

}  // namespace sayanami
