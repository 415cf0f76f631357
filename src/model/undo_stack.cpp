#include "model/undo_stack.h"

#include <algorithm>
#include <utility>

#include "model/route_table.h"

namespace sayanami {

UndoSnapshot TakeUndoSnapshot(const RouteTable& t, int32_t r) {
  UndoSnapshot s;
  s.row = r;
  s.StationNo = t.StationNo[r];
  s.StationNoEntered = t.StationNoEntered[r];
  s.PlusStation = t.PlusStation[r];
  s.PlusEntered = t.PlusEntered[r];
  s.PipeKind = t.PipeKind[r];
  s.KindIndex = t.KindIndex[r];
  s.Diameter = t.Diameter[r];
  s.SizeIndex = t.SizeIndex[r];
  s.ItemCode = t.ItemCode[r];
  s.ItemIndex = t.ItemIndex[r];
  s.ItemName = t.ItemName[r];
  s.ClassCode = t.ClassCode[r];
  s.Length1 = t.Length1[r];
  s.Length1Entered = t.Length1Entered[r];
  s.Length2 = t.Length2[r];
  s.Length2Entered = t.Length2Entered[r];
  s.Restraint = t.Restraint[r];
  s.BendPoint = t.BendPoint[r];
  s.StationLen1 = t.StationLen1[r];
  s.StationLenEntered = t.StationLenEntered[r];
  s.StationLen2 = t.StationLen2[r];
  return s;
}

void PushUndoEntry(UndoStack& stack, const RouteTable& route, int32_t kind, int32_t row) {
  UndoEntry entry;
  entry.kind = kind;
  entry.row = row;
  if (kind >= 1 && kind <= kUndoLastCellKind)
    entry.snapshot = TakeUndoSnapshot(route, row);
  else if (kind == kUndoRowDeleted)
    entry.deletedRow = ReadRouteRow(route, row);
  else
    (void)route.PipeKind[row];  // a bad row raises error 9 before the stack changes
  auto& e = stack.entries;
  if (e[1].kind > kUndoEmpty)
    for (int32_t i = kUndoEntries.hi; i >= 2; --i) e[i] = std::move(e[i - 1]);
  e[1] = std::move(entry);
}

UndoEntry TakeNewestUndoEntry(UndoStack& stack) {
  auto& e = stack.entries;
  if (e[1].kind == kUndoEmpty) return e[1];
  e[0] = std::move(e[1]);
  for (int32_t i = 1; i < kUndoEntries.hi; ++i) e[i] = std::move(e[i + 1]);
  e[kUndoEntries.hi] = UndoEntry{};
  return e[0];
}

namespace {

int32_t EntryCount(const UndoStack& stack) {
  int32_t k = 0;
  while (k < kUndoEntries.hi && stack.entries[k + 1].kind != kUndoEmpty) ++k;
  return k;
}

// The rows of entries from..to, up to the first empty one.
std::vector<int32_t> EntryRows(const UndoStack& stack, int32_t from, int32_t to) {
  std::vector<int32_t> rows;
  for (int32_t i = from; i <= to && stack.entries[i].kind != kUndoEmpty; ++i)
    rows.push_back(stack.entries[i].row);
  return rows;
}

void MoveEntry(UndoEntry& entry, int32_t by) {
  entry.row += by;
  if (entry.kind <= kUndoLastCellKind) entry.snapshot.row = entry.row;
}

// Closes the gaps left by dropped entries among entries 1 to 10.
void CompactEntries(UndoStack& stack) {
  auto& e = stack.entries;
  int32_t to = 1;
  for (int32_t from = 1; from <= kUndoEntries.hi; ++from)
    if (e[from].kind != kUndoEmpty) {
      if (from != to) e[to] = std::move(e[from]);
      ++to;
    }
  for (; to <= kUndoEntries.hi; ++to) e[to] = UndoEntry{};
}

}  // namespace

void KeepRouteBeforeCommit(UndoStack& stack, const UndoStack& stackBefore,
                           const RouteTable& routeBefore, int16_t inputFinished,
                           int16_t stationCalcDone, int32_t row) {
  const int32_t pushed = std::min(EntryCount(stackBefore) + 1, kUndoEntries.hi);
  if (stack.entries[1].kind == kUndoEmpty || EntryCount(stack) != pushed) return;
  auto before = std::make_shared<UndoRouteBefore>();
  before->route = routeBefore;
  before->inputFinished = inputFinished;
  before->stationCalcDone = stationCalcDone;
  before->row = row;
  before->olderRowsBefore = EntryRows(stackBefore, 1, kUndoEntries.hi - 1);
  before->olderRowsAfter = EntryRows(stack, 2, kUndoEntries.hi);
  stack.entries[1].routeBefore = std::move(before);
}

void PutOlderEntriesBack(UndoStack& stack, const UndoRouteBefore& before) {
  const std::vector<int32_t> now = EntryRows(stack, 1, kUndoEntries.hi);
  const std::vector<int32_t>& after = before.olderRowsAfter;
  // Entries dropped or moved since by a command that records none: their
  // rows are left as they are.
  if (now.size() > after.size() || !std::equal(now.begin(), now.end(), after.begin())) return;
  for (size_t i = 0; i < now.size(); ++i)
    MoveEntry(stack.entries[static_cast<int32_t>(i) + 1], before.olderRowsBefore[i] - now[i]);
}

void UndoRowOpened(UndoStack& stack, int32_t row) {
  for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i) {
    UndoEntry& entry = stack.entries[i];
    if (entry.kind == kUndoEmpty) continue;
    const bool gap = entry.kind == kUndoRowDeleted;
    if (entry.row > row || (entry.row == row && !gap)) MoveEntry(entry, +1);
  }
}

void UndoRowClosed(UndoStack& stack, int32_t row) {
  for (int32_t i = kUndoEntries.lo; i <= kUndoEntries.hi; ++i) {
    UndoEntry& entry = stack.entries[i];
    if (entry.kind == kUndoEmpty) continue;
    if (entry.row > row)
      MoveEntry(entry, -1);
    else if (entry.row == row && entry.kind != kUndoRowDeleted)
      entry = UndoEntry{};
  }
  CompactEntries(stack);
}

}  // namespace sayanami
