// The last ten edits, newest first, so that Esc (or 戻る) can take them back
// one at a time: an Enter commit in a cell of the input view, or a route row
// inserted or deleted by the row commands. Each entry keeps what its edit
// changed (the rows and columns, and the route's own values, as they were
// before it), so that its undo gives back exactly the route before it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/route_table.h"
#include "platform/bounded_array.h"

namespace sayanami {

struct AppState;

// Kinds of an undo entry: 1 to 12 an Enter commit in that grid column; a
// row inserted (also a row pasted in before a 終　了 row) or deleted; a row
// pasted over the current one.
inline constexpr int32_t kUndoEmpty = 0;
inline constexpr int32_t kUndoLastCellKind = 12;
inline constexpr int32_t kUndoRowInserted = 20;
inline constexpr int32_t kUndoRowDeleted = 21;
inline constexpr int32_t kUndoRowPasted = 22;

// Entry 1 is the newest. Entry 0 holds the entry being undone while its
// restore runs, so that rows moved meanwhile carry it along.
inline constexpr IndexRange kUndoEntries{0, 10};

// One route row as an edit found it: the columns the edit changed (bit i
// for the i-th column of ForEachMovingColumn) with their values before it.
struct UndoRowValues {
  int32_t row = 0;
  uint32_t columns = 0;
  RouteRowValues values;
  // The recorded deletion (its entry's id) that took the row out: the row
  // waits in its gap until that deletion is taken back; 0 when none.
  uint64_t gapOf = 0;

  bool operator==(const UndoRowValues&) const = default;
};

// Every column bit of UndoRowValues (the 30 columns that move with a row),
// and those of the running totals TotalCentre, TotalStation and TotalPlan.
inline constexpr uint32_t kAllRowColumns = (uint32_t{1} << 30) - 1;
inline constexpr uint32_t kTotalColumns = uint32_t{7} << 20;

// The route's own values, beside its rows, that an edit may change.
struct UndoRouteValues {
  int16_t RowCount = 0;
  int16_t InputFinished = 0;
  int16_t StationCalcDone = 0;
  int32_t StationCalcRow = 0;
  int16_t StationMode = 0;  // SOKUTENNKAGENN
  int16_t TotalMode = 0;    // SOUENTYOU

  bool operator==(const UndoRouteValues&) const = default;
};

struct UndoRouteBefore;

struct UndoEntry {
  int32_t kind = kUndoEmpty;
  // The route row: the inserted or deleted row, or the edited cell's row.
  int32_t row = 0;
  // Tells the entry apart from every other entry of the stack.
  uint64_t id = 0;
  // The recorded deletion (its entry's id) that took the entry's row out:
  // the entry waits in its gap until that deletion is taken back; 0 when
  // none.
  uint64_t gapOf = 0;
  // What the edit changed, on the rows as they are numbered right after it
  // (the rows follow later row moves like `row`): each changed row with the
  // changed columns' values from before. Until the edit's frame has found
  // its changes, a cell entry holds its whole row.
  std::vector<UndoRowValues> rowsBefore;
  // The route's own values before the edit and right after it; those the
  // edit changed come back with the rows.
  UndoRouteValues valuesBefore;
  UndoRouteValues valuesAfter;
  // Kind 21 only: the deleted row as it was, and the deleted rows' gaps
  // (their deletions' ids) that lay right after it when it was deleted:
  // they share its place while it is out, and go back after it when it
  // comes back.
  RouteRowValues deletedRow;
  std::vector<uint64_t> gapsAfter;
  // A cell entry whose commit opened or closed rows: the whole route as it
  // was before, which its undo puts back instead. Shared, since the stack
  // is copied with every commit.
  std::shared_ptr<const UndoRouteBefore> routeBefore;
  // A commit that left no entry (a modifier held) changed the route after
  // this edit: the rows this entry puts back may no longer fit the rows
  // around them, so its undo derives them again.
  bool unrecordedAfter = false;

  bool operator==(const UndoEntry&) const = default;
};

struct UndoRouteBefore {
  RouteTable route;
  // The edited route row before the commit moved any row.
  int32_t row = 0;
  // The older entries before the commit and right after it (the rows the
  // commit opened or closed moved them), newest first.
  std::vector<UndoEntry> olderBefore;
  std::vector<UndoEntry> olderAfter;
};

struct UndoStack {
  BoundedArray<UndoEntry, kUndoEntries> entries;
  // The id the newest entry was given.
  uint64_t lastId = 0;
  // How many times route rows were opened or closed: an edit that moved
  // rows is told from one that did not.
  uint64_t rowMoves = 0;
};

// Records a new entry 1: when entry 1 is in use, every entry moves one place
// down whole (kind, row and saved values; the oldest is dropped). Kinds 1 to
// 12 keep the whole row, kinds 20 and 22 its number, kind 21 its number and
// the whole row (it is pushed before the row is deleted); the row count before
// and after is that of a plain row move. The entry gets a new id. A bad row
// raises error 9 before the stack changes.
void PushUndoEntry(UndoStack& stack, const RouteTable& route, int32_t kind, int32_t row);

// The route's own values as they are now.
UndoRouteValues RouteValuesOf(const AppState& state);

// Which columns of which rows differ between `before` and `after`, with the
// values of `before`.
std::vector<UndoRowValues> ChangedRows(const RouteTable& before, const RouteTable& after);

// Gives the entry `id` what its edit changed: the rows of `after` that
// differ from `forward` (the route before the edit with the edit's own row
// move made, so that both number the rows alike) and the route's own values
// before and after. Does nothing when the edit has dropped the entry.
void KeepChangesOfEdit(UndoStack& stack, uint64_t id, const RouteTable& forward,
                       const RouteTable& after, const UndoRouteValues& before,
                       const UndoRouteValues& afterValues);

// Puts the saved columns of the saved rows back, but of rows still waiting
// in a deleted row's gap.
void PutBackRows(RouteTable& route, const std::vector<UndoRowValues>& rows);

// Gives entry `id`, the entry the commit pushed, the route as it was before
// the commit (`stackBefore` is the stack before the push) and the route's
// own values before and after, so that its undo puts every row, the row
// count and the input state back. Does nothing unless the entry is entry 1.
void KeepRouteBeforeCommit(UndoStack& stack, uint64_t id, const UndoStack& stackBefore,
                           const RouteTable& routeBefore, const UndoRouteValues& before,
                           const UndoRouteValues& afterValues, int32_t row);

// After the route of `before` has been put back: the older entries (1 and
// down, the restored one already taken off) go back to what they were
// before the commit, those it dropped included, when nothing has changed
// them since.
void PutOlderEntriesBack(UndoStack& stack, const UndoRouteBefore& before);

// Takes entry 1 off the stack into entry 0 (the entries below move up one
// place) and returns it; an empty stack leaves everything as it was.
UndoEntry TakeNewestUndoEntry(UndoStack& stack);

// The route changed without an entry (a commit with a modifier held, a
// calculation, the end of the input): the newest entry is marked, so that
// its undo derives again the rows it puts back.
void MarkUnrecordedChange(UndoStack& stack);

// The one place that keeps the entries on their rows when route rows move,
// whoever moves them (row commands, automatic rows, the IP division, undo).
// A row opened at `row`: entries naming it or a row below move down one
// place, and so do their saved rows; an entry or saved row waiting in a
// deleted row's gap at `row` (a kind 21 entry's own gap included) stays,
// since the opened row may sit on either side of it. When the opening takes
// back the deletion `reopened`, what waited in its gap names the row again,
// and the gaps that lay after the deleted row move down with the rows below.
void UndoRowOpened(UndoStack& stack, int32_t row, uint64_t reopened = 0);
// Row `row` deleted: entries below it move up one place, and so do their
// saved rows; a deleted row's gap at `row` stays there. Entries and saved
// rows naming the row itself wait in its gap when the deletion is a
// recorded one (`deletion`, its entry's id), to come back with the row
// (the deletion's entry notes the gaps that lay right after the row);
// otherwise the entries are dropped (a deletion's own gap stays) and so are
// the saved rows.
void UndoRowClosed(UndoStack& stack, int32_t row, uint64_t deletion = 0);

}  // namespace sayanami
