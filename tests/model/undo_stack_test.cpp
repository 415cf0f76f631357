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
      EXPECT_EQ(s.entries[i].snapshot.row, s.entries[i].row);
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

}  // namespace
}  // namespace sayanami
