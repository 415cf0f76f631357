#include "commands/editor/cell_editor.h"

#include <algorithm>
#include <optional>

#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/number_format.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_commits.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/grid_cell_writer.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_support.h"
#include "commands/window/document_commands.h"
#include "commands/window/small_commands.h"
#include "compute/recalc_row.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/route_transaction.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kEditorErrorId = 117;

// Up: the first line of the route row above; from row 1 line 1.
int32_t LineAbove(int32_t r) {
  if (r % 2 == 0) r -= 1;
  r -= 2;
  return r <= 0 ? 1 : r;
}

// Down: the second line of the route row below, at most the second line of
// the row after the last.
int32_t LineBelow(int32_t r, int32_t rowCount) {
  if (r % 2 == 1) r += 1;
  r += 2;
  return r > 2 * rowCount + 2 ? 2 * rowCount + 2 : r;
}

// Up and Down: the cursor goes to `line` in its column, and the editor
// drops what was typed and shows the cell's stored value, also on the first
// and the last line, where the cursor stays.
void MoveToLine(AppState& state, int32_t line) {
  GridPort& g = state.platform.gridView;
  if (line == g.CurrentRow()) {
    EnterCell(state);
    return;
  }
  g.SetCurrentCell(line, g.CurrentCol());
}

// Enter on a cell nothing is stored into: from 管芯長, 総延長 or 形状 of a
// data row the cursor goes on to the next row's 測点.
void PassOver(const AppState& state, CommitContext& c) {
  const bool fixedColumn = c.gridCol == 9 || c.gridCol == 11 || c.gridCol == 12;
  if (c.gridRow < 2 * state.route.RowCount && fixedColumn && c.shift == 0) {
    c.gridRow += 2;
    c.gridCol = 1;
  }
}

// The common end of a commit: the document is modified, the cursor goes
// where the step left it (kept on the input view's data lines), the grid is
// shown and the editor follows the cursor, also onto the same cell.
void FinishCommit(AppState& state, CommitContext& c) {
  state.flags.CadExported = 0;
  MarkModified(state);
  GridPort& g = state.platform.gridView;
  const int32_t lastLine = 2 * state.route.RowCount + 2;
  if (c.gridRow > lastLine) c.gridRow = lastLine;
  if (c.gridRow < 1) c.gridRow = 1;
  g.SetCurrentCell(c.gridRow, g.CurrentCol());
  g.SetGridVisible(true);
  g.SetCurrentCell(c.gridRow, c.gridCol);
}

// Runs the step of the context's column; false when the step ended the
// commit itself.
bool DispatchColumn(AppState& state, CommitContext& c) {
  const RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  const bool kindFound = t.KindStatus[n] == 0;
  switch (c.gridCol) {
    case 1: CommitStationNoCell(state, c); return true;
    case 2: CommitPlusStationCell(state, c); return true;
    case 3: CommitPipeKindCell(state, c); return true;
    case 4: CommitDiameterCell(state, c); return true;
    case 5:
      if ((!c.text.empty() && t.PipeKind[n].empty()) || t.KindStatus[n] == 2 ||
          t.PipeKind[n] == kKindX || kindFound)
        return CommitItemCodeCell(state, c);
      break;
    case 6:
      if (t.PipeKind[n] == kKindX || kindFound) return CommitLengthCell(state, c);
      break;
    case 7:
      if (kindFound) {
        CommitRestraintCell(state, c);
        return true;
      }
      break;
    case 8:
      if (kindFound) {
        CommitBendPointCell(state, c);
        return true;
      }
      break;
    case 10: CommitStationLenCell(state, c); return true;
    default: break;
  }
  PassOver(state, c);
  return true;
}

// The rows around the edited ones as reading the route from its document
// derives them (the edit's undo entry keeps whatever changed on any row);
// rows the commit opened beside the edited row (an automatic liner or
// socket) widen the stretch by as many rows. Then the view shows the route
// as a fresh drawing does.
void SettleAfterCommit(AppState& state, const CommitContext& c, int32_t keyRow,
                       int32_t openedRows) {
  const int32_t first = std::min(keyRow, c.routeRow);
  const int32_t last = std::max(keyRow, c.routeRow) + 1 + std::max(openedRows, 0);
  SettleEditedRows(state, first, last);
  RedrawInputView(state);
}

// The cursor back on the cell the commit was typed into: the same line of
// the edited route row, which a row the commit opened before it has moved
// down (the context's route row follows it), in the same column.
void StayOnEditedCell(CommitContext& c, int32_t line, int32_t col, int32_t routeRowAtKey) {
  c.gridRow = line + 2 * (c.routeRow - routeRowAtKey);
  c.gridCol = col;
}

// The cell and the editor's text at the key press.
struct KeyPress {
  int32_t line = 0;
  int32_t col = 0;
  std::u16string typed;
};

// The end of a commit that was taken back (the route, the undo stack and
// the flags already restored): the cursor goes back to the cell of the key
// press, where the cell entry loads the stored value, and the editor then
// holds the typed text again, selected, so that the user corrects it or a
// second Enter gives the same answer. `redraw` runs with the grid hidden and
// puts the restored route on screen.
template <class Redraw>
void ReturnToTypedText(AppState& state, const KeyPress& k, Redraw redraw) {
  GridPort& g = state.platform.gridView;
  MainWindowPort& w = state.platform.window;
  try {
    g.SetGridVisible(false);
    g.SetCurrentCell(k.line, k.col);
    redraw();
    g.SetGridVisible(true);
    g.SetCurrentCell(k.line, k.col);
  } catch (const RuntimeError&) {
    // The grid stays usable; the typed text still goes back.
    try {
      if (!g.GridVisible()) g.SetGridVisible(true);
    } catch (const RuntimeError&) {
    }
  }
  w.SetEditorText(k.typed);
  w.SelectEditorText();
}

// The commit of the editor's text. `stay`: the cursor stays on the edited
// cell (on the edited row where the commit opened a row before it) instead
// of moving on. False when the commit was refused or failed.
bool Commit(AppState& state, int16_t shift, bool stay) {
  GridPort& g = state.platform.gridView;
  MainWindowPort& w = state.platform.window;
  RouteTable& t = state.route;
  const int32_t line = g.CurrentRow();
  const KeyPress key{line, g.CurrentCol(), w.EditorText()};
  const int32_t routeRow = WholeNumberOf(g.CellText(line, 0));
  // A blank line below the route holds no route row: nothing is stored or
  // recorded; the cursor goes to the row waiting after the last.
  if (routeRow < 1 || routeRow > t.RowCount + 1) {
    g.SetCurrentCell(2 * (t.RowCount + 1) - 1, 1);
    return true;
  }

  // Everything the commit changes comes back on an error or a refusal.
  std::optional<RouteTransaction> transaction(std::in_place, state);
  const UndoStack undoBefore = state.undo;
  const UndoRouteValues valuesBefore = RouteValuesOf(state);
  const int32_t modifiedBefore = state.flags.DataModified;
  const int16_t cadExportedBefore = state.flags.CadExported;
  const bool savedMarkBefore = state.flags.SavedMark;
  auto takeBack = [&] {
    transaction.reset();
    state.undo = undoBefore;
    state.flags.InputFinished = valuesBefore.InputFinished;
    state.flags.StationCalcDone = valuesBefore.StationCalcDone;
    state.flags.StationCalcRow = valuesBefore.StationCalcRow;
    state.flags.DataModified = modifiedBefore;
    state.flags.CadExported = cadExportedBefore;
    // The toolbar's saved mark too: nothing was changed.
    try {
      SetSavedMark(state, savedMarkBefore);
    } catch (const RuntimeError&) {
    }
  };
  // The commit's undo entry, when it records one: its id and kind.
  uint64_t entryId = 0;
  int32_t entryKind = 0;
  auto recordEntry = [&](const CommitContext& c) {
    if (c.shift != 0) return;
    PushUndoEntry(state.undo, t, c.gridCol, c.routeRow);
    entryId = state.undo.entries[1].id;
    entryKind = c.gridCol;
  };
  // The entry keeps what the commit changed, so that Esc gives back exactly
  // the route before it: the changed columns of the changed rows, or, when
  // the commit opened or closed rows, the whole route.
  auto keepChanges = [&](const CommitContext& c) {
    if (entryId == 0) {
      // A commit without an entry: the edits before it come back onto the
      // route as it left it.
      MarkUnrecordedChange(state.undo);
      return;
    }
    // A calculation the commit ran (a ＋測点 after a refused one) is part of
    // the commit, which its own entry takes back.
    if (state.undo.entries[1].id == entryId) state.undo.entries[1].unrecordedAfter = false;
    const UndoRouteValues valuesAfter = RouteValuesOf(state);
    const bool rowsMoved = state.undo.rowMoves != undoBefore.rowMoves;
    // A commit that closed its own row took its entry out with the row: it
    // is recorded again, with the whole route before the commit.
    bool dropped = true;
    for (int32_t i = 1; i <= kUndoEntries.hi; ++i)
      if (state.undo.entries[i].kind != kUndoEmpty && state.undo.entries[i].id == entryId)
        dropped = false;
    if (dropped) {
      PushUndoEntry(state.undo, t, entryKind, std::min<int32_t>(routeRow, t.RowCount + 1));
      entryId = state.undo.entries[1].id;
    }
    if (dropped || c.changesSeveralRows || rowsMoved ||
        valuesAfter.RowCount != valuesBefore.RowCount)
      KeepRouteBeforeCommit(state.undo, entryId, undoBefore, transaction->RouteBefore(),
                            valuesBefore, valuesAfter, routeRow);
    else
      KeepChangesOfEdit(state.undo, entryId, transaction->RouteBefore(), t, valuesBefore,
                        valuesAfter);
  };
  try {
    SetSavedMark(state, false);
    g.SetGridVisible(false);
    CommitContext c;
    c.routeRow = routeRow;
    c.gridRow = line;
    c.gridCol = key.col;
    c.shift = shift;
    c.text = TrimBlanks(key.typed);
    const int32_t n = c.routeRow;
    // A character that no document line keeps as text (one without a form in
    // code page 932, a control character such as a pasted line break) is
    // refused before anything is stored, in every column.
    if (const std::u16string unsavable = UnsavableCharacters(c.text); !unsavable.empty()) {
      RefuseTypedText(state, c, kTextUnsavableEntry, {c.text, ListedCharacters(unsavable)});
      takeBack();
      ReturnToTypedText(state, key, [&] { RedrawInputView(state); });
      return false;
    }
    c.kindAtEntry = NormalizedPipeKind(state, n, 0);
    c.diameterAtEntry = t.Diameter[n];
    c.categoryAtEntry = RowElementCategory(state, n);
    if (c.gridCol != 6 && c.gridRow % 2 == 0) c.gridRow -= 1;
    c.entryCol = c.gridCol;
    // The retry a refused IP間計算 asked for waits on the row it sent the
    // cursor to: a commit on another row ends it.
    if (state.flags.StationCalcDone == 1 && n != state.flags.StationCalcRow)
      state.flags.EndStationCalcRequest();

    // The row after the last takes only stations and station distances: a
    // text typed into another of its editable cells is refused by name;
    // anything else tidies the row and sends the cursor back to the stations.
    const bool afterLast = n >= t.RowCount + 1;
    if (afterLast && c.gridCol != 1 && c.gridCol != 2 && c.gridCol != 10) {
      const EditorLoad& load = state.editorLoad;
      const bool loaded =
          load.placed && load.line == key.line && load.col == key.col && load.text == c.text;
      if (c.gridCol >= 3 && c.gridCol <= 8 && !c.text.empty() && !loaded) {
        RefuseTypedText(state, c, kTextEndRowEntry, {c.text});
        takeBack();
        ReturnToTypedText(state, key, [&] { RedrawInputView(state); });
        return false;
      }
      t.ItemCode[n].clear();
      c.gridCol = 6;
      ResetLengthCell(state, c, 0);
      t.Restraint[n] = 0;
      WriteGridCell(state, kCellRestraint, c.gridRow, 7, RowArgument(n));
      // The code gone, the row's other cells (its part's picture) show it
      // as a fresh drawing does.
      RedrawInputView(state);
      c.gridRow = 2 * t.RowCount;
      c.gridCol = 1;
      recordEntry(c);
      if (stay) StayOnEditedCell(c, key.line, key.col, routeRow);
      FinishCommit(state, c);
      keepChanges(c);
      transaction->Commit();
      return true;
    }
    recordEntry(c);
    const bool finish = DispatchColumn(state, c);
    if (c.refused) {
      // The step has said why; the view shows the route as it was again.
      takeBack();
      ReturnToTypedText(state, key, [&] { RedrawInputView(state); });
      return false;
    }
    // A row the commit opened before the edited one moved it down: the
    // request follows it.
    if (state.flags.StationCalcDone == 1 && state.flags.StationCalcRow == routeRow)
      state.flags.StationCalcRow = c.routeRow;
    SettleAfterCommit(state, c, routeRow, t.RowCount - valuesBefore.RowCount);
    if (stay) {
      // Also after a step that ended the commit itself and placed the cursor.
      StayOnEditedCell(c, key.line, key.col, routeRow);
      FinishCommit(state, c);
    } else if (finish) {
      FinishCommit(state, c);
    }
    keepChanges(c);
    transaction->Commit();
    return true;
  } catch (const RuntimeError& e) {
    takeBack();
    // The restored route on screen, the typed text back, then the error.
    ReturnToTypedText(state, key, [&] { state.services->RecalcTotalLength(state, 2); });
    ReportError(state, kEditorErrorId, e);
    return false;
  }
}

}  // namespace

// A typed -0 is 0: adding +0 turns a negative zero into a positive one, so
// that no cell holds a zero that compares equal to 0 and yet shows a sign
// (an undo entry, which keeps only values that changed, could not give it back).
double ReadStrictNumber(std::u16string_view text) { return TextToDouble(Trim(Narrow(text))) + 0.0; }

std::u16string RowArgument(int32_t row) { return NumberText(row); }

void Recalc(AppState& state, int32_t row, int32_t mode) { RecalcRow(state, row, mode); }

bool AskOkCancel(AppState& state, std::u16string_view text) {
  MessageBoxRequest box;
  box.text = text;
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::OkCancel;
  return state.platform.messageBoxes.Show(box) != MsgAnswer::Cancel;
}

void RefuseTypedText(AppState& state, CommitContext& c, int32_t textId,
                     std::initializer_list<std::u16string_view> args) {
  MessageBoxRequest box;
  box.text = FilledText(textId, args);
  box.title = ErrorText(kTextProgramTitle);
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
  c.refused = true;
}

std::u16string RangeText(double low, double high, int decimals, std::u16string_view unit) {
  std::u16string text = FormatGrouped(low, decimals) + u" ～ " + FormatGrouped(high, decimals);
  if (!unit.empty()) text += u" " + std::u16string(unit);
  return text;
}

std::optional<double> ReadColumnNumber(AppState& state, CommitContext& c,
                                       const NumberColumn& column, std::u16string_view text) {
  try {
    return ReadStrictNumber(text);
  } catch (const RuntimeError& e) {
    if (e.number() == kErrOverflow)
      RefuseOutOfRange(state, c, column);
    else
      RefuseTypedText(state, c, kTextNotANumber, {c.text, column.name, column.takes});
    return std::nullopt;
  }
}

void RefuseOutOfRange(AppState& state, CommitContext& c, const NumberColumn& column) {
  RefuseTypedText(state, c, kTextNumberOutOfRange, {c.text, column.name, column.takes});
}

void ResetLengthCell(AppState& state, CommitContext& c, double value) {
  RouteTable& t = state.route;
  const int32_t n = c.routeRow;
  t.Length1[n] = 0;
  t.Length1Entered[n] = 0;
  t.Length2[n] = value;
  t.Length2Entered[n] = 0;
  state.platform.window.SetEditorText(u"");
  if (c.gridRow % 2 == 0) c.gridRow -= 1;
  WriteGridCell(state, kCellLength, c.gridRow, c.gridCol, RowArgument(n));
}

bool EntryPending(AppState& state) {
  const EditorLoad& load = state.editorLoad;
  GridPort& g = state.platform.gridView;
  if (!load.placed || !g.GridVisible() || CurrentView(state) != ShownView::Input) return false;
  const int32_t line = g.CurrentRow();
  if (line != load.line || g.CurrentCol() != load.col) return false;
  const int32_t n = WholeNumberOf(g.CellText(line, 0));
  if (n < 1 || n > state.route.RowCount + 1) return false;
  return TrimBlanks(state.platform.window.EditorText()) != load.text;
}

bool CommitPendingEntry(AppState& state) {
  // A command ends the retry a refused IP間計算 asked for, before the typing
  // it commits could run it.
  state.flags.EndStationCalcRequest();
  if (!EntryPending(state)) return true;
  return Commit(state, 0, true);
}

void EditorKeyDown(AppState& state, int16_t keyCode, int16_t shift) {
  GridPort& g = state.platform.gridView;
  switch (keyCode) {
    case kKeyEsc: RunTrapped(state, kEditorErrorId, [&] { UndoLastEdit(state); }); return;
    case kKeyEnter: Commit(state, shift, false); return;
    case kKeyPageUp: PreviousPageCommand(state); return;
    case kKeyPageDown: NextPageCommand(state); return;
    case kKeyUp:
      RunTrapped(state, kEditorErrorId, [&] { MoveToLine(state, LineAbove(g.CurrentRow())); });
      return;
    case kKeyDown:
      RunTrapped(state, kEditorErrorId,
                 [&] { MoveToLine(state, LineBelow(g.CurrentRow(), state.route.RowCount)); });
      return;
    default: return;
  }
}

}  // namespace sayanami
