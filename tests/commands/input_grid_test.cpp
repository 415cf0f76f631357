#include "commands/input_grid.h"

#include <gtest/gtest.h>

#include "command_fixture.h"

namespace sayanami {
namespace {

using InputGrid = testing::CommandFixture;

TEST_F(InputGrid, TwoNumberedLinesPerRouteRowAndAtLeastForty) {
  const std::pair<int16_t, int32_t> cases[] = {{0, 41}, {19, 41}, {20, 43}, {500, 1003}};
  for (auto [rowCount, gridRows] : cases) {
    state.route.RowCount = rowCount;
    RefreshInputGrid(state, 0);
    EXPECT_EQ(env.grid.rows, gridRows) << rowCount;
    EXPECT_EQ(env.grid.CellText(2 * (rowCount + 1), 0), FromUtf8(std::to_string(rowCount + 1)));
    EXPECT_EQ(env.grid.topRow, 1);
  }
  state.route.RowCount = 2;
  RefreshInputGrid(state, 0);
  EXPECT_EQ(env.grid.CellText(7, 0), u"");  // past the route
  EXPECT_EQ(env.grid.CellText(0, 1), u"測点");
  EXPECT_EQ(env.grid.CellText(0, 12), u"形状");
  EXPECT_EQ(env.window.title, u"鞘並図作成");
  EXPECT_TRUE(env.window.calcButtonsVisible);
}

TEST_F(InputGrid, CellWriter) {
  state.route.RowCount = 5;
  RefreshInputGrid(state, 0);
  WriteGridCell(state, 0, 3, 5, u"文字");
  EXPECT_EQ(env.grid.CellText(3, 5), u"文字");
  state.route.StationNo[2] = 4;
  state.route.PlusStation[2] = 12.5;
  WriteGridCell(state, 2, 3, 0, u"2");
  WriteGridCell(state, 3, 3, 0, u"2");
  EXPECT_EQ(env.grid.CellText(3, 1), u"4");
  EXPECT_EQ(env.grid.CellText(3, 2), u"12.5");
  EXPECT_TRUE(env.boxes.shown.empty());
  // A route row outside the table is reported with the cell writer's prefix.
  WriteGridCell(state, 2, 3, 0, u"600");
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"セル書込\u3000エラーNo(9 ) = "));
}

}  // namespace
}  // namespace sayanami
