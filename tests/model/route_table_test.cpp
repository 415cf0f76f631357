/*
 * Exercises the route table's row operations: blanking a row, exchanging neighbours, deleting,
 * opening and resetting. FillRow gives a row values derived from a seed, RowValues gathers a row's
 * columns into one comparable tuple, and IsBlank holds that tuple against a newly built table. The
 * tests take tuples before an operation and look for them afterwards at the rows where they should
 * have arrived. PartCode is not in the tuple because it stays with its row number while the other
 * columns move, so it is checked on its own.
 */
#include "model/route_table.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace sayanami {
namespace {

// Fills row r with values derived from seed in every column.
void FillRow(RouteTable& t, int32_t r, int seed) {
  t.StationNo[r] = static_cast<int16_t>(seed);
  t.PlusStation[r] = seed + 0.5;
  t.StationNoEntered[r] = 1;
  t.PlusEntered[r] = 1;
  t.Subtract[r] = 1;
  t.Diameter[r] = -seed;
  t.SizeIndex[r] = static_cast<int16_t>(seed + 1);
  // The digit repeats every ten seeds, so seeds 1 and 11 both give "K1"; the numeric columns still
  // tell such rows apart.
  t.PipeKind[r] = u"K" + std::u16string(1, static_cast<char16_t>(u'0' + seed % 10));
  t.KindIndex[r] = static_cast<int16_t>(seed + 2);
  t.ItemCode[r] = u"1";
  t.ItemName[r] = u"直管" + std::u16string(1, static_cast<char16_t>(u'0' + seed % 10));
  t.ItemIndex[r] = static_cast<int16_t>(seed + 3);
  t.Restraint[r] = 5;
  t.Length1[r] = seed * 2;
  t.Length2[r] = 6000;
  t.Length1Entered[r] = 1;
  t.Length2Entered[r] = 1;
  t.StationLen1[r] = ZeroMarker;
  t.StationLen2[r] = seed * 3;
  t.StationLenEntered[r] = 2;
  t.TotalCentre[r] = seed * 4;
  t.TotalStation[r] = seed * 5;
  t.TotalPlan[r] = seed * 6;
  t.BendPoint[r] = u"U" + std::u16string(1, static_cast<char16_t>(u'0' + seed % 10));
  t.CentreLen1[r] = seed * 7;
  t.CentreLen2[r] = seed * 8;
  t.Category[r] = 3;
  t.MaterialRow[r] = static_cast<int16_t>(seed + 4);
  t.KindStatus[r] = 0;
  t.ClassCode[r] = static_cast<int16_t>(seed + 5);
  t.PartCode[r] = seed * 1000;
}

// The 30 exchanged columns of row r, compared as one value.
auto RowValues(const RouteTable& t, int32_t r) {
  // make_tuple copies the values, so a result taken before an operation keeps the old row. IsBlank
  // addresses one element by its position, so the order here matters to it.
  return std::make_tuple(
      t.StationNo[r], t.PlusStation[r], t.StationNoEntered[r], t.PlusEntered[r], t.Subtract[r],
      t.Diameter[r], t.SizeIndex[r], t.PipeKind[r], t.KindIndex[r], t.ItemCode[r], t.ItemName[r],
      t.ItemIndex[r], t.Restraint[r], t.Length1[r], t.Length2[r], t.Length1Entered[r],
      t.Length2Entered[r], t.StationLen1[r], t.StationLen2[r], t.StationLenEntered[r],
      t.TotalCentre[r], t.TotalStation[r], t.TotalPlan[r], t.BendPoint[r], t.CentreLen1[r],
      t.CentreLen2[r], t.Category[r], t.MaterialRow[r], t.KindStatus[r], t.ClassCode[r]);
}

bool IsBlank(const RouteTable& t, int32_t r) {
  RouteTable fresh;
  // A fresh table's rows are blank; TotalPlan and PartCode are not part of blanking.
  auto a = RowValues(t, r);
  auto b = RowValues(fresh, r);
  // Element 22, counted from 0, is TotalPlan. Taking it over from the fresh row removes it from
  // the comparison; inserting a column before it in RowValues would shift this index.
  std::get<22>(a) = std::get<22>(b);
  return a == b;
}

TEST(RouteTable, NewTableIsEmpty) {
  RouteTable t;
  EXPECT_EQ(t.RowCount, 500);
  // The columns reach from -1 to 506 whatever RowCount says, so rows outside the 500 counted ones
  // must start blank too.
  for (int32_t r = -1; r <= 506; ++r) {
    EXPECT_EQ(t.KindStatus[r], 1) << r;
    EXPECT_TRUE(t.PipeKind[r].empty());
    EXPECT_EQ(t.StationNo[r], 0);
    EXPECT_EQ(t.PartCode[r], 0);
  }
  // BendPoint starts at -10, lower than StationNo, which starts at -1.
  EXPECT_TRUE(t.BendPoint[-10].empty());
  EXPECT_THROW(t.BendPoint[-11], RuntimeError);
  EXPECT_THROW(t.StationNo[-2], RuntimeError);
}

TEST(RouteTable, ClearRowKeepsPlanTotalAndPartCode) {
  RouteTable t;
  FillRow(t, 7, 3);
  ClearRow(t, 7);
  EXPECT_TRUE(IsBlank(t, 7));
  EXPECT_EQ(t.KindStatus[7], 1);
  // Seed 3 gave TotalPlan 3 * 6 = 18 and PartCode 3 * 1000 = 3000; both outlast the clearing.
  EXPECT_EQ(t.TotalPlan[7], 18);
  EXPECT_EQ(t.PartCode[7], 3000);
}

TEST(RouteTable, ClearRowOutOfRangeRaisesError9AndChangesNothing) {
  RouteTable t;
  FillRow(t, 506, 1);
  auto before = RowValues(t, 506);
  // The nearest indices outside the valid rows -1 to 506, one at each end.
  for (int32_t bad : {507, -2}) {
    try {
      ClearRow(t, bad);
      FAIL();
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
    }
  }
  EXPECT_EQ(RowValues(t, 506), before);
}

TEST(RouteTable, CopyRowExchangesEveryColumnButPartCode) {
  RouteTable t;
  FillRow(t, 5, 1);
  FillRow(t, 6, 2);
  auto row5 = RowValues(t, 5);
  auto row6 = RowValues(t, 6);
  // Row 5 changes places with row 5 + 1 = 6; neither row's values are lost.
  CopyRow(t, 5, 1);
  EXPECT_EQ(RowValues(t, 5), row6);
  EXPECT_EQ(RowValues(t, 6), row5);
  EXPECT_EQ(t.PartCode[5], 1000);
  EXPECT_EQ(t.PartCode[6], 2000);
}

TEST(RouteTable, CopyRowWithABadRowChangesNothing) {
  RouteTable t;
  FillRow(t, 506, 1);
  auto before = RowValues(t, 506);
  // Row 506 exists but its partner 507 does not, so the error has to come before the first column
  // is written.
  EXPECT_THROW(CopyRow(t, 506, 1), RuntimeError);
  EXPECT_EQ(RowValues(t, 506), before);
  try {
    // Adding 1 to the largest 32-bit number overflows, and that is reported rather than a bad
    // subscript.
    CopyRow(t, 2147483647, 1);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrOverflow);
  }
}

TEST(RouteTable, DeleteRowRotatesTheDeletedRowPastTheData) {
  RouteTable t;
  t.RowCount = 10;
  // Row 11 lies one past the ten data rows and is filled as well, because the rotation includes
  // it.
  for (int32_t r = 1; r <= 11; ++r) FillRow(t, r, r);
  std::vector<decltype(RowValues(t, 0))> old;
  for (int32_t r = 0; r <= 12; ++r) old.push_back(RowValues(t, r));
  DeleteRouteRow(t, 3);
  EXPECT_EQ(t.RowCount, 9);
  // Old rows 4 to 11 each move up one, and old row 3 lands in row 11, which is the new count 9
  // plus 2.
  for (int32_t r = 3; r <= 10; ++r) EXPECT_EQ(RowValues(t, r), old[r + 1]) << r;
  EXPECT_EQ(RowValues(t, 11), old[3]);
  EXPECT_EQ(RowValues(t, 2), old[2]);
  EXPECT_EQ(RowValues(t, 12), old[12]);
  for (int32_t r = 1; r <= 11; ++r) EXPECT_EQ(t.PartCode[r], r * 1000);
}

TEST(RouteTable, OpenRowBringsTheRowPastTheDataToTheOpening) {
  RouteTable t;
  t.RowCount = 10;
  for (int32_t r = 1; r <= 12; ++r) FillRow(t, r, r);
  std::vector<decltype(RowValues(t, 0))> old;
  for (int32_t r = 0; r <= 13; ++r) old.push_back(RowValues(t, r));
  OpenRouteRow(t, 3);
  EXPECT_EQ(t.RowCount, 11);
  for (int32_t r = 4; r <= 12; ++r) EXPECT_EQ(RowValues(t, r), old[r - 1]) << r;
  // The opening is filled from row 12, the old count 10 plus 2. DeleteRouteRow leaves a deleted
  // row at that same distance past its new count, so opening the same row straight afterwards
  // brings it back.
  EXPECT_EQ(RowValues(t, 3), old[12]);
  EXPECT_EQ(RowValues(t, 13), old[13]);
}

TEST(RouteTable, AutomaticRowsReachRow502AtMost) {
  RouteTable t;
  t.RowCount = 500;
  OpenRouteRow(t, 10, MaxRowsWithAutomaticRows);
  EXPECT_EQ(t.RowCount, 501);
  OpenRouteRow(
      t, 10, MaxRowsWithAutomaticRows);  // capped: the count stays, rows still rotate within 1..502
  EXPECT_EQ(t.RowCount, 501);
}

TEST(RouteTable, ResetAndClearPastData) {
  RouteTable t;
  for (int32_t r = 0; r <= 506; r += 50) FillRow(t, r, 1);
  t.RowCount = 3;
  ClearRowsPastData(t);
  // Row 0 lies before the data, not past it, so it keeps its values while rows 50 and 500 are
  // blanked.
  EXPECT_FALSE(IsBlank(t, 0));
  EXPECT_TRUE(IsBlank(t, 50));
  EXPECT_TRUE(IsBlank(t, 500));
  // Filling the last row makes the reset prove that it reaches past row 500.
  FillRow(t, 506, 2);
  ResetRoute(t);
  EXPECT_EQ(t.RowCount, 500);
  for (int32_t r = 0; r <= 506; ++r) EXPECT_TRUE(IsBlank(t, r)) << r;
}

}  // namespace
}  // namespace sayanami
