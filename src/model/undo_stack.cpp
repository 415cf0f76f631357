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
  else
    (void)route.PipeKind[row];  // a bad row raises error 9 before the stack changes
  auto& e = stack.entries;
  if (e[1].kind > kUndoEmpty)
    for (int32_t i = kUndoEntries.hi; i >= 2; --i) e[i] = std::move(e[i - 1]);
  e[1] = std::move(entry);
}

}  // namespace sayanami
