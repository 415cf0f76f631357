// The last ten edits, newest first, so that Esc (or 戻る) can take them back
// one at a time: an Enter commit in a cell of the input view, with the route
// row's values as they were before it, or a route row inserted or deleted by
// the row commands, with the row's number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/route_table.h"
#include "platform/bounded_array.h"

namespace sayanami {

// Kinds of an undo entry: 1 to 12 an Enter commit in that grid column.
inline constexpr int32_t kUndoEmpty = 0;
inline constexpr int32_t kUndoLastCellKind = 12;
inline constexpr int32_t kUndoRowInserted = 20;
inline constexpr int32_t kUndoRowDeleted = 21;

// Entry 1 is the newest. Entry 0 holds the entry being undone while its
// restore runs, so that rows moved meanwhile carry it along.
inline constexpr IndexRange kUndoEntries{0, 10};

// A route row's values before a cell commit changed them.
struct UndoSnapshot {
  int32_t row = 0;
  int16_t StationNo = 0;
  int16_t StationNoEntered = 0;
  double PlusStation = 0;
  int16_t PlusEntered = 0;
  std::u16string PipeKind;
  int16_t KindIndex = 0;
  double Diameter = 0;
  int16_t SizeIndex = 0;
  std::u16string ItemCode;
  int16_t ItemIndex = 0;
  std::u16string ItemName;
  int16_t ClassCode = 0;
  double Length1 = 0;
  int16_t Length1Entered = 0;
  double Length2 = 0;
  int16_t Length2Entered = 0;
  int16_t Restraint = 0;
  std::u16string BendPoint;
  double StationLen1 = 0;
  int16_t StationLenEntered = 0;
  double StationLen2 = 0;

  bool operator==(const UndoSnapshot&) const = default;
};

struct UndoRouteBefore;

struct UndoEntry {
  int32_t kind = kUndoEmpty;
  // The route row: the inserted or deleted row, or the snapshot's row.
  int32_t row = 0;
  // Kinds 1 to 12 only.
  UndoSnapshot snapshot;
  // Kind 21 only: the deleted row as it was.
  RouteRowValues deletedRow;
  // A cell entry whose commit cleared, opened or changed several rows: the
  // whole route as it was before, which its undo puts back instead of the
  // snapshot. Shared, since the stack is copied with every commit.
  std::shared_ptr<const UndoRouteBefore> routeBefore;

  bool operator==(const UndoEntry&) const = default;
};

struct UndoRouteBefore {
  RouteTable route;
  int16_t inputFinished = 0;
  int16_t stationCalcDone = 0;
  // The edited route row before the commit moved any row.
  int32_t row = 0;
  // The rows the older entries named before the commit and right after it
  // (rows the commit opened moved them), newest first.
  std::vector<int32_t> olderRowsBefore;
  std::vector<int32_t> olderRowsAfter;
};

struct UndoStack {
  BoundedArray<UndoEntry, kUndoEntries> entries;
};

// The values of route row `row` as a cell commit's snapshot. A bad row
// raises error 9.
UndoSnapshot TakeUndoSnapshot(const RouteTable& route, int32_t row);

// Records a new entry 1: when entry 1 is in use, every entry moves one place
// down whole (kind, row and saved values; the oldest is dropped). Kinds 1 to
// 12 save the row's values, kind 20 its number, kind 21 its number and the
// whole row (it is pushed before the row is deleted). A bad row raises error
// 9 before the stack changes.
void PushUndoEntry(UndoStack& stack, const RouteTable& route, int32_t kind, int32_t row);

// Gives entry 1, the entry the commit pushed, the route as it was before the
// commit (`stackBefore` is the stack before the push), so that its undo puts
// every row, the row count and the input state back. Does nothing when the
// commit has dropped an entry, as a deletion can: entry 1 is then not
// known to be the commit's.
void KeepRouteBeforeCommit(UndoStack& stack, const UndoStack& stackBefore,
                           const RouteTable& routeBefore, int16_t inputFinished,
                           int16_t stationCalcDone, int32_t row);

// After the route of `before` has been put back: the older entries (1 and
// down, the restored one already taken off) go back to the rows they named
// then, when they still stand where the commit left them.
void PutOlderEntriesBack(UndoStack& stack, const UndoRouteBefore& before);

// Takes entry 1 off the stack into entry 0 (the entries below move up one
// place) and returns it; an empty stack leaves everything as it was.
UndoEntry TakeNewestUndoEntry(UndoStack& stack);

// The one place that keeps the entries on their rows when route rows move,
// whoever moves them (row commands, automatic rows, the IP division, undo).
// A row opened at `row`: entries naming it or a row below move down one
// place; a deleted row's gap (kind 21) at `row` stays, since the opened row
// may sit on either side of it.
void UndoRowOpened(UndoStack& stack, int32_t row);
// Row `row` deleted: entries below it move up one place; cell entries and
// insertions naming the row itself are dropped; a deleted row's gap at
// `row` stays there.
void UndoRowClosed(UndoStack& stack, int32_t row);

}  // namespace sayanami
