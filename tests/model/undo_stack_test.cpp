#include "model/undo_stack.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "model/route_table.h"

namespace sayanami {
namespace {

using KindRow = std::pair<int32_t, int32_t>;

// Pushes the entries oldest first, so the last one given is entry 1.
UndoStack StackOf(const RouteTable& t, const std::vector<KindRow>& oldestFirst) {
  UndoStack s;
  for (const auto& [kind, row] : oldestFirst) PushUndoEntry(s, t, kind, row);
  return s;
}

// Entries 1 to 10 in use, newest first.
std::vector<KindRow> Entries(const UndoStack& s) {
  std::vector<KindRow> out;
  for (int32_t i = 1; i <= 10 && s.entries[i].kind != kUndoEmpty; ++i) {
    out.emplace_back(s.entries[i].kind, s.entries[i].row);
    if (s.entries[i].kind <= kUndoLastCellKind) {
      EXPECT_EQ(s.entries[i].rowsBefore.at(0).row, s.entries[i].row);
    }
  }
  return out;
}

// The entries follow their rows: an opened row moves those at or below it
// down (a deleted row's gap on the row itself stays); a deleted row moves
// those below it up and drops the cell entries and insertions naming it.
TEST(UndoStack, EntriesFollowOpenedAndClosedRows) {
  const RouteTable t;
  const std::vector<KindRow> oldestFirst = {{4, 3}, {6, 5}, {20, 5}, {21, 5}, {7, 6}, {5, 9}};
  const struct {
    bool open;
    int32_t row;
    std::vector<KindRow> newestFirst;
  } cases[] = {
      {true, 5, {{5, 10}, {7, 7}, {21, 5}, {20, 6}, {6, 6}, {4, 3}}},
      {true, 1, {{5, 10}, {7, 7}, {21, 6}, {20, 6}, {6, 6}, {4, 4}}},
      {true, 10, {{5, 9}, {7, 6}, {21, 5}, {20, 5}, {6, 5}, {4, 3}}},
      {false, 5, {{5, 8}, {7, 5}, {21, 5}, {4, 3}}},
      {false, 3, {{5, 8}, {7, 5}, {21, 4}, {20, 4}, {6, 4}}},
      {false, 12, {{5, 9}, {7, 6}, {21, 5}, {20, 5}, {6, 5}, {4, 3}}},
  };
  for (const auto& c : cases) {
    UndoStack s = StackOf(t, oldestFirst);
    if (c.open)
      UndoRowOpened(s, c.row);
    else
      UndoRowClosed(s, c.row);
    EXPECT_EQ(Entries(s), c.newestFirst) << (c.open ? "open " : "close ") << c.row;
  }
}

// Two rows deleted in turn at the same place come back in their order.
TEST(UndoStack, RepeatedDeletionsAtOneRowKeepTheirPlace) {
  RouteTable t;
  t.ItemCode[2] = u"B";
  UndoStack s;
  PushUndoEntry(s, t, kUndoRowDeleted, 2);
  UndoRowClosed(s, 2);
  t.ItemCode[2] = u"C";
  PushUndoEntry(s, t, kUndoRowDeleted, 2);
  UndoRowClosed(s, 2);
  EXPECT_EQ(Entries(s), (std::vector<KindRow>{{21, 2}, {21, 2}}));
  const UndoEntry newest = TakeNewestUndoEntry(s);
  EXPECT_EQ(newest.deletedRow.ItemCode, u"C");
  UndoRowOpened(s, 2);
  EXPECT_EQ(Entries(s), (std::vector<KindRow>{{21, 2}}));
  EXPECT_EQ(s.entries[1].deletedRow.ItemCode, u"B");
}

// A deletion keeps the whole row but its part code; taking the newest entry
// leaves it in entry 0 and moves the others up.
TEST(UndoStack, DeletionKeepsTheWholeRowAndTakingMovesUp) {
  RouteTable t;
  t.PipeKind[4] = u"NS";
  t.Diameter[4] = -150;
  t.TotalCentre[4] = 1234;
  t.CentreLen2[4] = 55;
  t.Category[4] = 3;
  t.PartCode[4] = 777;
  UndoStack s = StackOf(t, {{3, 1}, {21, 4}});
  EXPECT_EQ(s.entries[1].deletedRow, ReadRouteRow(t, 4));
  const UndoEntry taken = TakeNewestUndoEntry(s);
  EXPECT_EQ(taken.kind, kUndoRowDeleted);
  EXPECT_EQ(s.entries[0], taken);
  EXPECT_EQ(Entries(s), (std::vector<KindRow>{{3, 1}}));
  RouteTable other;
  other.PartCode[9] = 5;
  WriteRouteRow(other, 9, taken.deletedRow);
  EXPECT_EQ(ReadRouteRow(other, 9), ReadRouteRow(t, 4));
  EXPECT_EQ(other.PartCode[9], 5);
  UndoStack empty;
  EXPECT_EQ(TakeNewestUndoEntry(empty).kind, kUndoEmpty);
  EXPECT_EQ(empty.entries[0].kind, kUndoEmpty);
}

// The changed columns of the changed rows are found, kept with their
// earlier values, and put back alone: a column changed since by something
// else, outside them, keeps its new value.
TEST(UndoStack, ChangedColumnsAreKeptAndPutBackAlone) {
  RouteTable before;
  before.PipeKind[3] = u"K";
  before.Length1[3] = 3;
  before.Restraint[4] = 0;
  RouteTable after = before;
  after.Length1[3] = 1;
  after.Length1Entered[3] = 0;
  after.Restraint[4] = 1;
  after.PartCode[5] = 601;  // drawn, not an edit
  const std::vector<UndoRowValues> rows = ChangedRows(before, after);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row, 3);
  EXPECT_EQ(rows[0].values, ReadRouteRow(before, 3));
  EXPECT_EQ(rows[1].row, 4);
  after.TotalCentre[3] = 999;  // a calculation since
  PutBackRows(after, rows);
  EXPECT_EQ(after.Length1[3], 3);
  EXPECT_EQ(after.Restraint[4], 0);
  EXPECT_EQ(after.TotalCentre[3], 999);
  after.TotalStation[3] = 1;
  after.TotalPlan[3] = 2;
  const std::vector<UndoRowValues> totals = ChangedRows(before, after);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_EQ(totals[0].columns, kTotalColumns);
  after.TotalCentre[3] = after.TotalStation[3] = after.TotalPlan[3] = 0;
  EXPECT_EQ(ChangedRows(before, after).size(), 0u);
}

// The rows an entry keeps follow opened and closed rows like the entry's
// own row; a kept row that is closed is dropped from the entry.
TEST(UndoStack, KeptRowsFollowOpenedAndClosedRows) {
  RouteTable t;
  UndoStack s;
  PushUndoEntry(s, t, 4, 3);
  s.entries[1].rowsBefore = {{3, 1, {}}, {5, 1, {}}, {6, 1, {}}};
  auto rows = [&] {
    std::vector<int32_t> out;
    for (const UndoRowValues& r : s.entries[1].rowsBefore) out.push_back(r.row);
    return out;
  };
  UndoRowOpened(s, 5);
  EXPECT_EQ(rows(), (std::vector<int32_t>{3, 6, 7}));
  UndoRowClosed(s, 6);
  EXPECT_EQ(rows(), (std::vector<int32_t>{3, 6}));
  EXPECT_EQ(s.entries[1].row, 3);
}

// A row deleted by a recorded deletion takes what names it into its gap:
// entries and saved rows wait there, moving with the gap, and name the row
// again when the deletion is taken back; an unrecorded deletion drops them.
TEST(UndoStack, WhatNamesADeletedRowWaitsInItsGap) {
  const RouteTable t;
  for (bool recorded : {true, false}) {
    SCOPED_TRACE(recorded);
    UndoStack s;
    PushUndoEntry(s, t, 4, 5);
    s.entries[1].rowsBefore = {{5, 1, {}}, {6, 1, {}}};
    PushUndoEntry(s, t, kUndoRowDeleted, 5);
    const uint64_t deletion = s.entries[1].id;
    UndoRowClosed(s, 5, recorded ? deletion : 0);
    if (!recorded) {
      EXPECT_EQ(s.entries[2].kind, kUndoEmpty);
      continue;
    }
    const UndoEntry& cell = s.entries[2];
    EXPECT_EQ(cell.row, 5);
    EXPECT_EQ(cell.gapOf, deletion);
    EXPECT_EQ(cell.rowsBefore[0].gapOf, deletion);
    EXPECT_EQ(cell.rowsBefore[1].row, 5);
    EXPECT_EQ(cell.rowsBefore[1].gapOf, 0u);
    UndoRowOpened(s, 5);  // beside the gap: the gap stays, the row below moves
    EXPECT_EQ(cell.row, 5);
    EXPECT_EQ(cell.rowsBefore[1].row, 6);
    UndoRowOpened(s, 2);
    EXPECT_EQ(cell.row, 6);
    TakeNewestUndoEntry(s);
    UndoRowOpened(s, 6, deletion);  // the deletion taken back
    EXPECT_EQ(s.entries[1].row, 6);
    EXPECT_EQ(s.entries[1].gapOf, 0u);
    EXPECT_EQ(s.entries[1].rowsBefore[0].row, 6);
    EXPECT_EQ(s.entries[1].rowsBefore[0].gapOf, 0u);
    EXPECT_EQ(s.entries[1].rowsBefore[1].row, 8);
  }
}

}  // namespace
}  // namespace sayanami
