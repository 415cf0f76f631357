#include "commands/window/edit_commands.h"

#include <utility>

#include "codes/catalogue_values.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_editor.h"
#include "commands/window/command_support.h"
#include "commands/window/ui_state.h"
#include "compute/junction_checks.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "compute/recalc_snapshot.h"
#include "model/app_state.h"
#include "model/route_rows.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

constexpr int32_t kCopyErrorId = 109;
constexpr int32_t kRowDeleteErrorId = 110;
constexpr int32_t kRowInsertErrorId = 111;
constexpr int32_t kPasteErrorId = 120;
constexpr int32_t kUndoErrorId = 129;

// A row command's change to the route, the undo stack included: whatever the
// command has done is put back unless it reaches Commit.
class RowCommandScope {
 public:
  explicit RowCommandScope(AppState& state) : state_(state), route_(state), undo_(state.undo) {}
  ~RowCommandScope() {
    if (!committed_) state_.undo = std::move(undo_);
  }
  void Commit() {
    route_.Commit();
    committed_ = true;
  }

 private:
  AppState& state_;
  RouteTransaction route_;
  UndoStack undo_;
  bool committed_ = false;
};

// What a row command changed besides its row move, for its undo entry
// (entry 1 once the command has recorded it): the route before the command
// with the same move made, compared with the route after it.
class RowCommandChanges {
 public:
  template <class Move>
  RowCommandChanges(const AppState& state, Move move)
      : forward_(state.route), valuesBefore_(RouteValuesOf(state)) {
    move(forward_);
  }
  void Keep(AppState& state) const {
    KeepChangesOfEdit(state.undo, state.undo.entries[1].id, forward_, state.route, valuesBefore_,
                      RouteValuesOf(state));
  }

 private:
  RouteTable forward_;
  UndoRouteValues valuesBefore_;
};

// The route row a row command works on; 0 when it must do nothing.
int32_t CommandRow(AppState& state) {
  if (CurrentView(state) != ShownView::Input) return 0;
  const int32_t n = CursorRouteRowNumber(state);
  return n < 1 ? 0 : n;
}

// The end of every row command: redraw, and the document has changed.
void FinishRowCommand(AppState& state) {
  state.services->RecalcTotalLength(state, 2);
  state.flags.CadExported = 0;
  MarkModified(state);
}

void Recalc(AppState& state, int32_t row, int32_t mode) { RecalcRow(state, row, mode); }

// The neighbour of a deleted liner ("R") whose lengths are read again from
// the catalogue: the "PL" beside a GX liner or the "UT" beside an NE liner,
// on the liner's socket side; 0 when none.
int32_t RepairedNeighbour(const RouteTable& t, int32_t n) {
  if (t.ItemCode[n] != u"R") return 0;
  const double d = t.Diameter[n];
  const std::u16string_view partner = t.PipeKind[n] == kKindGX   ? u"PL"
                                      : t.PipeKind[n] == kKindNE ? u"UT"
                                                                 : u"";
  if (partner.empty()) return 0;
  if (d > 0 && t.ItemCode[n - 1] == partner) return n - 1;
  if (d < 0 && t.ItemCode[n + 1] == partner) return n + 1;
  return 0;
}

// Whether row r ends a stretch of the route: a row without kind named
// 終　了 (a section break inside the route, or the end row).
bool IsSectionEnd(const RouteTable& t, int32_t r) {
  return t.PipeKind[r].empty() && t.ItemName[r] == kEndRowName;
}

// A row command refused: a warning with an OK button.
void ShowRefusal(AppState& state, std::u16string text, int32_t titleId) {
  MessageBoxRequest box;
  box.text = std::move(text);
  box.title = ErrorText(titleId);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

void ShowRouteFull(AppState& state) { ShowRefusal(state, kRouteFullMessage, kErrorTitleId); }

}  // namespace

bool RowIsBlank(const RouteTable& t, int32_t r) {
  return t.StationNo[r] == 0 && t.PlusStation[r] == 0 && t.StationNoEntered[r] == 0 &&
         t.PlusEntered[r] == 0 && t.Subtract[r] == 0 && t.Diameter[r] == 0 && t.SizeIndex[r] == 0 &&
         t.PipeKind[r].empty() && t.KindIndex[r] == 0 && t.ItemCode[r].empty() &&
         t.ItemName[r].empty() && t.ItemIndex[r] == 0 && t.Restraint[r] == 0 && t.Length1[r] == 0 &&
         t.Length2[r] == 0 && t.Length1Entered[r] == 0 && t.Length2Entered[r] == 0 &&
         t.StationLen1[r] == 0 && t.StationLen2[r] == 0 && t.StationLenEntered[r] == 0 &&
         t.TotalCentre[r] == 0 && t.TotalStation[r] == 0 && t.BendPoint[r].empty() &&
         t.CentreLen1[r] == 0 && t.CentreLen2[r] == 0 && t.Category[r] == 0 &&
         t.MaterialRow[r] == 0 && t.KindStatus[r] == 1 && t.ClassCode[r] == 0;
}

void CopyCommand(AppState& state) {
  RunTrapped(state, kCopyErrorId, [&] { SetUiState(state, kUiCopyEditorText, u""); });
}

void PasteCommand(AppState& state) {
  RunTrapped(state, kPasteErrorId, [&] {
    if (CommandRow(state) == 0) return;
    MarkModified(state);
    SetUiState(state, kUiSetEditorText, state.flags.CellClipboard);
    int16_t key = 13, shift = 0;
    state.services->EditorKeyDown(state, key, shift);
  });
}

void UndoCommand(AppState& state) {
  RunTrapped(state, kUndoErrorId, [&] {
    if (CurrentView(state) != ShownView::Input) return;
    int16_t key = 27, shift = 1;
    state.services->EditorKeyDown(state, key, shift);
  });
}

void RowCopyCommand(AppState& state) {
  RunTrapped(state, kCopyErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    const int32_t n = CommandRow(state);
    if (n == 0) return;
    state.flags.CopiedRow = ReadRouteRow(state.route, n);
  });
}

void RowPasteCommand(AppState& state) {
  RunTrapped(state, kCopyErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    const int32_t n = CommandRow(state);
    if (n == 0) return;
    // Nothing copied yet: nothing changes, and the box says so.
    if (!state.flags.CopiedRow) {
      ShowRefusal(state, ErrorText(kTextNoRowCopied), kTextProgramTitle);
      return;
    }
    RouteTable& t = state.route;
    const RouteRowValues& s = *state.flags.CopiedRow;
    // A 終　了 row, the end row or a section break, stays what it is: a row
    // pasted onto it goes in before it and the 終　了 row moves down one with
    // its station, room allowing.
    const bool beforeEndRow = n == t.RowCount + 1 || IsSectionEnd(t, n);
    if (beforeEndRow && t.RowCount >= MaxRowsWithAutomaticRows) {
      ShowRouteFull(state);
      return;
    }
    RowCommandScope scope(state);
    // The paste is taken back as an insertion when it opened a row, else as
    // a change of the row's values.
    const RowCommandChanges changes(state, [&](RouteTable& route) {
      if (beforeEndRow) OpenRouteRow(route, n, MaxRowsWithAutomaticRows);
    });
    if (beforeEndRow) {
      OpenRouteRow(state, n, MaxRowsWithAutomaticRows);
      ClearRow(t, n);
    }
    PushUndoEntry(state.undo, t, beforeEndRow ? kUndoRowInserted : kUndoRowPasted, n);
    t.StationNo[n] = 0;
    t.PlusStation[n] = 0;
    t.StationLen1[n] = 0;
    t.StationLen2[n] = 0;
    t.StationLenEntered[n] = 0;
    t.TotalCentre[n] = 0;
    t.TotalStation[n] = 0;
    t.CentreLen1[n] = 0;
    t.CentreLen2[n] = 0;
    t.StationNoEntered[n] = 0;
    t.PlusEntered[n] = 0;
    t.Subtract[n] = 0;
    t.Diameter[n] = s.Diameter;
    t.SizeIndex[n] = s.SizeIndex;
    t.PipeKind[n] = s.PipeKind;
    t.KindIndex[n] = s.KindIndex;
    t.ItemCode[n] = s.ItemCode;
    t.ItemName[n] = s.ItemName;
    t.ItemIndex[n] = s.ItemIndex;
    t.Restraint[n] = s.Restraint;
    t.Length1[n] = s.Length1;
    t.Length2[n] = s.Length2;
    // The lengths keep their typed marks: a typed leg stays what it was and
    // a computed one is matched again, as on the copied row.
    t.Length1Entered[n] = s.Length1Entered;
    t.Length2Entered[n] = s.Length2Entered;
    t.BendPoint[n] = s.BendPoint;
    t.Category[n] = s.Category;
    t.MaterialRow[n] = s.MaterialRow;
    t.KindStatus[n] = s.KindStatus;
    t.ClassCode[n] = s.ClassCode;
    // The pasted row and the rows around it as reading the route derives
    // them (the indices too: the catalogue may have changed since the
    // copy), so that what is saved reads back the same.
    SettleMovedRows(state, {n}, n, n + 1);
    changes.Keep(state);
    FinishRowCommand(state);
    scope.Commit();
  });
}

void RowDeleteCommand(AppState& state) {
  RunTrapped(state, kRowDeleteErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    const int32_t n = CommandRow(state);
    RouteTable& t = state.route;
    // Only rows 1 to RowCount can be deleted; the end row cannot.
    if (n == 0 || n > t.RowCount) return;
    RowCommandScope scope(state);
    // The entry keeps the whole row; the deletion leaves a deleted row's
    // entry on its row, so it is recorded first.
    PushUndoEntry(state.undo, t, kUndoRowDeleted, n);
    const RowCommandChanges changes(state, [n](RouteTable& route) { DeleteRouteRow(route, n); });
    if (const int32_t repaired = RepairedNeighbour(t, n); repaired != 0)
      ApplyMasterValuesToRow(state, repaired, 3);
    // What names the deleted row waits in its gap to come back with it.
    DeleteRouteRow(state, n, state.undo.entries[1].id);
    if (state.flags.InputFinished == 1) {
      {
        // A slope that no row of its stretch closes counts for nothing.
        // Only the deleted row's stretch, up to the row without a pipe kind
        // that ends it: the rows of the stretches after it keep their
        // lengths and the end stations their last 測点計算 gave them (the
        // pass blanks a row without a kind, and the walk of the deleted
        // row's stretch stops before the next).
        int32_t last = n;
        while (last < t.RowCount + 1 && !t.PipeKind[last].empty()) ++last;
        const UnclosedSlopesSetAside slopes(state, n, last);
        for (int32_t i = n; i <= last; ++i) {
          ComputeRowLengths(state, i, 10);
          Recalc(state, i, RecalcMode::ClassCode);
        }
      }
      // Every row keeps the restraint it shows where reading the route
      // keeps it: the checks of a stored code, not of a typed one, which
      // would drop a code the checks gave the row for a typed G.
      for (int32_t j = 1; j <= t.RowCount + 1; ++j)
        RecalcStoredJunctionChecks(state, j, TakeRecalcSnapshot(state, j));
    }
    // The rows that now meet as reading the route derives them.
    SettleMovedRows(state, {}, n - 1, n);
    changes.Keep(state);
    FinishRowCommand(state);
    scope.Commit();
  });
}

void RowInsertCommand(AppState& state) {
  RunTrapped(state, kRowInsertErrorId, [&] {
    if (!CommitPendingEntry(state)) return;
    const int32_t n = CommandRow(state);
    if (n == 0) return;
    RouteTable& t = state.route;
    // A full route has no row to bring up: the last data row would drop
    // out of the count and the end row would land inside the route.
    if (t.RowCount >= MaxRowsWithAutomaticRows &&
        !(RowIsBlank(t, MaxRowsWithAutomaticRows) && RowIsBlank(t, MaxRowsWithAutomaticRows + 1))) {
      ShowRouteFull(state);
      return;
    }
    RowCommandScope scope(state);
    // The opening moves the entries at and below the row; the new entry
    // names the opened row.
    const RowCommandChanges changes(
        state, [n](RouteTable& route) { OpenRouteRow(route, n, MaxRowsWithAutomaticRows); });
    OpenRouteRow(state, n, MaxRowsWithAutomaticRows);
    PushUndoEntry(state.undo, t, kUndoRowInserted, n);
    // A blank new row takes its pipe kind and size from the row below, or
    // from the row above when the row below has none; a row deleted earlier
    // comes back as it was.
    const bool noKind = t.PipeKind[n].empty() && t.KindStatus[n] != 2;
    int32_t from = 0;
    if (noKind && !t.PipeKind[n + 1].empty())
      from = 1;
    else if (noKind && t.PipeKind[n + 1].empty())
      from = -1;
    if (from != 0) {
      ClearRow(t, n);
      t.PipeKind[n] = NormalizedPipeKind(state, n, from);
      Recalc(state, n, RecalcMode::KindIndex);
      t.Diameter[n] = t.Diameter[n + from];
      t.SizeIndex[n] = t.SizeIndex[n + from];
      t.KindStatus[n] = 0;
    }
    // The new row and its neighbours as reading the route derives them (a
    // row without kind is no row of a found kind).
    SettleMovedRows(state, {n}, n, n + 1);
    changes.Keep(state);
    FinishRowCommand(state);
    scope.Commit();
  });
}

}  // namespace sayanami
