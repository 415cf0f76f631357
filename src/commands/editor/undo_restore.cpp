// Esc and 戻る: the newest undo entry is taken back. A cell entry puts the
// saved values of its column back into the route row and, for most columns,
// commits the restored cell again (an Enter with a modifier held) so that
// what derives from it is recomputed; a row entry deletes the inserted row or
// re-opens the deleted one with its saved values.
//
// While the restore runs the entry sits in the stack's entry 0, so rows that
// the re-commit opens or closes carry it along: values put back after the
// re-commit go to the row the entry names then. An entry of a commit that
// changed several rows puts the whole route back as it was before it.
#include <optional>

#include "commands/editor/cell_commits.h"
#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/grid_cell_writer.h"
#include "commands/window/command_support.h"
#include "commands/window/ui_state.h"
#include "compute/length_pass.h"
#include "compute/recalc_row.h"
#include "files/route_document_reader.h"
#include "model/app_state.h"
#include "model/route_rows.h"
#include "model/route_transaction.h"
#include "platform/runtime_numbers.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

// Grid columns of the input view, as the cell entries record them.
enum UndoColumn : int32_t {
  kColStation = 1,
  kColPlusStation = 2,
  kColPipeKind = 3,
  kColDiameter = 4,
  kColItemCode = 5,
  kColLength = 6,
  kColRestraint = 7,
  kColBendPoint = 8,
  kColStationLen = 10,
};

// The entry being undone (entry 0); empty once a row move dropped it.
const UndoEntry& EntryInHand(const AppState& state) { return state.undo.entries[0]; }

void Rewrite(AppState& state, int32_t code, int32_t row, int32_t column) {
  WriteGridCell(state, code, 2 * row - 1, column, RowArgument(row));
}

// The editor loads the restored value of the cell the rewrite left current
// and commits it as an Enter with a modifier held: no new entry, the cursor
// stays, the column's step recomputes what derives from the value.
void Recommit(AppState& state) {
  EnterCell(state);
  EditorKeyDown(state, kKeyEnter, kShiftMask);
}

void PutBackLengths(RouteTable& t, int32_t r, const UndoSnapshot& s) {
  t.Length1[r] = s.Length1;
  t.Length1Entered[r] = s.Length1Entered;
  t.Length2[r] = s.Length2;
  t.Length2Entered[r] = s.Length2Entered;
}

// The whole saved record, the 長さ cell rewritten once the lengths are back.
// The kind status follows the restored kind (found, none, a text line), so
// that a row put back without a kind is not taken for one with a kind.
void PutBackFullRecord(AppState& state, int32_t r, const UndoSnapshot& s) {
  RouteTable& t = state.route;
  t.StationNo[r] = s.StationNo;
  t.StationNoEntered[r] = s.StationNoEntered;
  t.PlusStation[r] = s.PlusStation;
  t.PlusEntered[r] = s.PlusEntered;
  t.PipeKind[r] = s.PipeKind;
  t.KindIndex[r] = s.KindIndex;
  t.Diameter[r] = s.Diameter;
  t.SizeIndex[r] = s.SizeIndex;
  t.ItemCode[r] = s.ItemCode;
  t.ItemIndex[r] = s.ItemIndex;
  t.ItemName[r] = s.ItemName;
  t.ClassCode[r] = s.ClassCode;
  PutBackLengths(t, r, s);
  RecalcKindIndex(state, r);
  Rewrite(state, kCellLength, r, kColLength);
  t.Restraint[r] = s.Restraint;
  t.BendPoint[r] = s.BendPoint;
  t.StationLen1[r] = s.StationLen1;
  t.StationLenEntered[r] = s.StationLenEntered;
  t.StationLen2[r] = s.StationLen2;
}

// 名称: on a row with a kind the code comes back and is committed again; the
// lengths, restraint and bend point then replace what the commit took from
// the catalogue. On a row without a kind (empty, or a text line) only the
// name comes back.
void PutBackItemCode(AppState& state, int32_t r, const UndoSnapshot& s) {
  RouteTable& t = state.route;
  if (s.PipeKind.empty()) {
    t.ItemName[r] = s.ItemName;
    Rewrite(state, kCellItemName, r, kColItemCode);
    state.services->RecalcTotalLength(state, 2);
    return;
  }
  t.ItemCode[r] = s.ItemCode;
  t.ItemIndex[r] = s.ItemIndex;
  t.ItemName[r] = s.ItemName;
  t.ClassCode[r] = s.ClassCode;
  Rewrite(state, kCellItemName, r, kColItemCode);
  Recommit(state);
  // The re-commit may have opened a row above the edited one.
  if (EntryInHand(state).kind == kUndoEmpty) return;
  const int32_t now = EntryInHand(state).row;
  PutBackLengths(t, now, s);
  t.Restraint[now] = s.Restraint;
  t.BendPoint[now] = s.BendPoint;
  Rewrite(state, kCellItemName, now, kColItemCode);
  state.services->RecalcTotalLength(state, 2);
}

void RestoreCell(AppState& state, const UndoEntry& entry) {
  RouteTable& t = state.route;
  const UndoSnapshot& s = entry.snapshot;
  const int32_t r = entry.row;
  switch (entry.kind) {
    case kColStation:
      if (t.ItemName[r] == kEndRowName) {
        PutBackFullRecord(state, r, s);
      } else {
        t.StationNo[r] = s.StationNo;
        t.StationNoEntered[r] = s.StationNoEntered;
      }
      Rewrite(state, kCellStation, r, kColStation);
      state.services->RecalcTotalLength(state, 2);
      break;
    case kColPlusStation:
      t.PlusStation[r] = s.PlusStation;
      t.PlusEntered[r] = s.PlusEntered;
      Rewrite(state, kCellPlusStation, r, kColPlusStation);
      Recommit(state);
      break;
    case kColPipeKind:
      PutBackFullRecord(state, r, s);
      Rewrite(state, kCellPipeKind, r, kColPipeKind);
      state.services->RecalcTotalLength(state, 2);
      break;
    case kColDiameter:
      t.Diameter[r] = s.Diameter;
      t.SizeIndex[r] = s.SizeIndex;
      Rewrite(state, kCellDiameter, r, kColDiameter);
      Recommit(state);
      break;
    case kColItemCode: PutBackItemCode(state, r, s); break;
    case kColLength:
      PutBackLengths(t, r, s);
      Rewrite(state, kCellLength, r, kColLength);
      break;
    case kColRestraint:
      t.Restraint[r] = s.Restraint;
      Rewrite(state, kCellRestraint, r, kColRestraint);
      Recommit(state);
      break;
    case kColBendPoint:
      t.BendPoint[r] = s.BendPoint;
      Rewrite(state, kCellBendPoint, r, kColBendPoint);
      Recommit(state);
      break;
    case kColStationLen:
      t.StationLen1[r] = s.StationLen1;
      t.StationLenEntered[r] = s.StationLenEntered;
      t.StationLen2[r] = s.StationLen2;
      Rewrite(state, kCellStationLen, r, kColStationLen);
      Recommit(state);
      break;
    default: return;  // 管芯長, 総延長, 形状: nothing was stored
  }
  // Values came back: the document differs from the one saved or exported.
  state.flags.CadExported = 0;
  MarkModified(state);
}

// An inserted row is deleted again.
void RemoveInsertedRow(AppState& state, int32_t r) {
  RouteTable& t = state.route;
  DeleteRouteRow(state, r);
  if (state.flags.InputFinished == 1) {
    for (int32_t i = r; i <= t.RowCount + 1; ++i) {
      ComputeRowLengths(state, i, 10);
      Recalc(state, i, RecalcMode::ClassCode);
    }
    for (int32_t j = 1; j <= t.RowCount + 1; ++j) Recalc(state, j, RecalcMode::JunctionChecks);
  }
}

// A deleted row comes back at its place with the values it had.
void ReopenDeletedRow(AppState& state, const UndoEntry& entry) {
  RouteTable& t = state.route;
  t.RowCount = CheckedInt16(int64_t{t.RowCount} + 1);
  ShiftRowsDown(state, entry.row);
  WriteRouteRow(t, entry.row, entry.deletedRow);
}

// A commit that cleared, opened or changed several rows: the route comes
// back whole as it was before it, with its row count and input state, and
// the older entries go back to the rows they named then. The cursor goes to
// the edited cell.
void RestoreRouteBefore(AppState& state, const UndoEntry& entry) {
  const UndoRouteBefore& before = *entry.routeBefore;
  state.route = before.route;
  state.flags.InputFinished = before.inputFinished;
  state.flags.StationCalcDone = before.stationCalcDone;
  PutOlderEntriesBack(state.undo, before);
  state.services->RecalcTotalLength(state, 2);
  state.platform.gridView.SetCurrentCell(2 * before.row - 1, entry.kind);
  state.flags.CadExported = 0;
  MarkModified(state);
}

// Whether the entry's row lies past the data (the route was shortened
// since, as by 9999): such an entry is dropped unrestored.
bool PastTheData(const RouteTable& t, const UndoEntry& entry) {
  const int32_t last = entry.kind == kUndoRowInserted ? t.RowCount : t.RowCount + 1;
  return entry.row < 1 || entry.row > last;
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
    RestoreRouteBefore(state, entry);
    EnterCell(state);
  } else if (!PastTheData(t, entry)) {
    if (entry.kind == kUndoRowInserted || entry.kind == kUndoRowDeleted) {
      if (entry.kind == kUndoRowInserted)
        RemoveInsertedRow(state, entry.row);
      else
        ReopenDeletedRow(state, entry);
      state.services->RecalcTotalLength(state, 2);
      state.flags.CadExported = 0;
      MarkModified(state);
    } else {
      RestoreCell(state, entry);
    }
    // The editor shows the restored value of the cell the restore left
    // current, also when that cell was current already.
    EnterCell(state);
  }
  stack.entries[0] = UndoEntry{};
}

}  // namespace

void UndoLastEdit(AppState& state) {
  // An error puts the route and the stack back as they were at the key.
  std::optional<RouteTransaction> transaction(std::in_place, state);
  try {
    Restore(state);
    transaction->Commit();
  } catch (const RuntimeError&) {
    transaction.reset();
    state.platform.gridView.SetGridVisible(true);
    try {
      state.services->RecalcTotalLength(state, 2);
    } catch (const RuntimeError&) {
    }
    SetUiState(state, kUiSetEditorText, u"");
    throw;
  }
}

}  // namespace sayanami
