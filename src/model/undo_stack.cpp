#include "model/undo_stack.h"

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
