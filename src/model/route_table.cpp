/*
 * Holds the row operations of the route table, built on one exchange of two neighbouring rows.
 * Opening and deleting change RowCount first, because their loops take their limits from the new
 * count, and then pass one row along by repeated swaps, so nothing is overwritten. Clearing goes
 * column by column instead.
 */
#include "model/route_table.h"

#include <utility>

#include "platform/runtime_numbers.h"

namespace sayanami {

// A blank row has KindStatus 1, not 0, here as in ClearRow and RouteRowValues.
RouteTable::RouteTable() { KindStatus.Fill(1); }

void ClearRow(RouteTable& t, int32_t row) {
  if (!kRouteRows.contains(row)) RaiseError(kErrSubscriptOutOfRange);
  t.StationNo[row] = 0;
  t.PlusStation[row] = 0;
  t.Diameter[row] = 0;
  t.SizeIndex[row] = 0;
  t.PipeKind[row].clear();
  t.KindIndex[row] = 0;
  t.ItemCode[row].clear();
  t.ItemName[row].clear();
  t.ItemIndex[row] = 0;
  t.Restraint[row] = 0;
  t.Length1[row] = 0;
  t.Length2[row] = 0;
  t.Length1Entered[row] = 0;
  t.Length2Entered[row] = 0;
  t.StationLen1[row] = 0;
  t.StationLen2[row] = 0;
  t.StationLenEntered[row] = 0;
  t.TotalCentre[row] = 0;
  t.TotalStation[row] = 0;
  t.BendPoint[row].clear();
  t.CentreLen1[row] = 0;
  t.CentreLen2[row] = 0;
  t.Category[row] = 0;
  t.MaterialRow[row] = 0;
  t.KindStatus[row] = 1;
  t.ClassCode[row] = 0;
  t.StationNoEntered[row] = 0;
  t.PlusEntered[row] = 0;
  t.Subtract[row] = 0;
}

void CopyRow(RouteTable& t, int32_t dst, int32_t delta) {
  // The sum is taken in 64 bits so that an overflow is detected, and both rows are checked before
  // the first swap.
  int32_t other = CheckedInt32(static_cast<int64_t>(dst) + delta);
  if (!kRouteRows.contains(dst) || !kRouteRows.contains(other)) RaiseError(kErrSubscriptOutOfRange);
  ForEachMovingColumn([&](auto column, auto) { std::swap((t.*column)[dst], (t.*column)[other]); });
}

RouteRowValues ReadRouteRow(const RouteTable& t, int32_t row) {
  if (!kRouteRows.contains(row)) RaiseError(kErrSubscriptOutOfRange);
  RouteRowValues v;
  ForEachMovingColumn([&](auto column, auto field) { v.*field = (t.*column)[row]; });
  return v;
}

void WriteRouteRow(RouteTable& t, int32_t row, const RouteRowValues& v) {
  if (!kRouteRows.contains(row)) RaiseError(kErrSubscriptOutOfRange);
  ForEachMovingColumn([&](auto column, auto field) { (t.*column)[row] = v.*field; });
}

void DeleteRouteRow(RouteTable& t, int32_t row) {
  t.RowCount = CheckedInt16(static_cast<int64_t>(t.RowCount) - 1);
  // With RowCount 10 and row 4, the count becomes 9 and the swaps run 4-5 to 10-11, leaving the
  // deleted row in 11.
  for (int32_t i = row; i <= t.RowCount + 1; ++i) CopyRow(t, i, +1);
}

void OpenRouteRow(RouteTable& t, int32_t row, int16_t maxRowCount) {
  int16_t raised = CheckedInt16(static_cast<int64_t>(t.RowCount) + 1);
  // At the cap RowCount stays as it is, yet the rows still move.
  t.RowCount = raised > maxRowCount ? maxRowCount : raised;
  for (int32_t i = t.RowCount + 1; i >= row + 1; --i) CopyRow(t, i, -1);
}

void ResetRoute(RouteTable& t) {
  t.RowCount = EmptyRouteRowCount;
  for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(t, r);
}

void ClearRowsPastData(RouteTable& t) {
  for (int32_t r = t.RowCount + 2; r <= kRouteRows.hi; ++r) ClearRow(t, r);
}

}  // namespace sayanami
