// The build driver on routes of the bundled data set: blocks, headings,
// counting on listed rows, breaks and blank rows, and the recorded places of
// the steps that are not written yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "quantities/material_table/material_build_fixture.h"

namespace sayanami::testing {
namespace {

using RowsMaterialBuilder = std::vector<std::string>;

class MaterialBuilder : public MaterialBuildTest {};

TEST_F(MaterialBuilder, SummaryCountsEqualStraightPipesAndSkipsBreaksAndTextRows) {
  // Straight pipes of one kind and size, Length1 1, 2 and 4: one row of 7.
  Route({{u"K", 150, u"1", 1, 4000},
         {u"K", 150, u"1", 2, 4000},
         {},
         TextRow(u"第2工区"),
         {u"K", 150, u"1", 4, 4000}});
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "直管 7", "普通押輪 7"}));
}

TEST_F(MaterialBuilder, ListOpensABlockAtABreakWithATextRowHeadingIt) {
  Route({{u"K", 150, u"1", 1, 4000},
         {u"K", 150, u"1", 2, 4000},
         {},
         TextRow(u"第2工区"),
         {u"K", 150, u"1", 1, 4000}});
  Build(0);
  // The text row after the break heads the new block's second row; the
  // empty first row is cleaned away.
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "直管 3", "普通押輪 3", "block 2",
                                           "第2工区 0", "直管 1", "普通押輪 1"}));
  EXPECT_EQ(Row(m.MaterialBlockStart[2]), "第2工区||0|0|0||0|");
  // The block each route row was read into.
  std::vector<int16_t> blocks;
  for (int32_t r = 1; r <= 5; ++r) blocks.push_back(m.RouteRowBlock[r]);
  EXPECT_EQ(blocks, (std::vector<int16_t>{1, 1, 1, 2, 2}));
}

TEST_F(MaterialBuilder, ATextRowAsTheFirstRowHeadsRowOne) {
  Route({TextRow(u"見出し"), {u"K", 150, u"1", 1, 4000}});
  Build(0);
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "見出し 0", "直管 1", "普通押輪 1"}));
  EXPECT_EQ(m.MaterialBlockStart[1], 1);
}

TEST_F(MaterialBuilder, TCollarsAreReadAsKCollarsAndTheBuildLeavesTheRoute) {
  Route({{u"T", 150, u"1", 1, 4000}, {u"T", 150, u"TU"}, {u"T", 150, u"1", 1, 4000}});
  EXPECT_EQ(t.PipeKind[2], u"K");
  EXPECT_EQ(t.PipeKind[1], u"T");
  // A T collar left by other means is not rewritten by the build either.
  t.PipeKind[3] = u"T";
  t.ItemCode[3] = u"TU";
  const RouteTable before = t;
  Build(1);
  RouteTable after = t;
  after.MaterialRow = before.MaterialRow;
  for (int32_t r : {MaterialLinkRow, RouteScratchRow})
    WriteRouteRow(after, r, ReadRouteRow(before, r));
  EXPECT_TRUE(after == before);
}

TEST_F(MaterialBuilder, AnEmptyRouteBuildsAnEmptyTableInBothModes) {
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Route({});
    t.RowCount = 500;  // a new document: every row blank
    Build(mode);
    EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1"}));
  }
}

TEST_F(MaterialBuilder, BlankRowsUpToTheRowCountAddNothing) {
  // 40 rows typed, the rest blank up to RowCount 500, as after a failed open.
  std::vector<Line> lines;
  for (int32_t r = 0; r < 40; ++r) lines.push_back({u"K", 150, u"1", 1, 4000});
  Route(lines);
  t.RowCount = 500;
  for (int16_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    Build(mode);
    EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "直管 40", "普通押輪 40"}));
  }
}

TEST_F(MaterialBuilder, ThirtyBlocksAtMost) {
  for (const int32_t stretches : {30, 31}) {
    SCOPED_TRACE(stretches);
    std::vector<Line> lines;
    for (int32_t s = 0; s < stretches; ++s) {
      if (s > 0) lines.emplace_back();
      lines.push_back({u"K", 150, u"1", 1, 4000});
    }
    Route(lines);
    if (stretches == 30) {
      Build(0);
      EXPECT_EQ(m.MaterialBlockStart[0], 30);
    } else {
      try {
        Build(0);
        ADD_FAILURE() << "no error";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
      }
    }
  }
}

TEST_F(MaterialBuilder, ALastTextRowHeadsBelowThePipeBeforeIt) {
  Route({{u"K", 150, u"1", 1, 4000}, TextRow(u"終わり")});
  Build(0);
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "直管 1", "普通押輪 1", "終わり 0"}));
  Build(1);
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "直管 1", "普通押輪 1"}));
}

TEST_F(MaterialBuilder, AHeadingBeforeABreakKeepsItsRowBesideTheStockPipe) {
  // A cut piece, then a text row, then a break: the stock pipe for the piece
  // goes after the heading, which stays in its block.
  Route({{u"K", 150, u"2", 1, 1234}, TextRow(u"区切り前"), {}, {u"K", 150, u"1", 1, 4000}});
  Build(0);
  EXPECT_EQ(Counts(), (RowsMaterialBuilder{"block 1", "甲切管 1", "普通押輪 1", "区切り前 0",
                                           "直管 1", "block 2", "直管 1", "普通押輪 1"}));
  EXPECT_EQ(m.MaterialBlockStart[2], 6);
}

TEST_F(MaterialBuilder, ATableForTheCadConversionLeavesCutPiecesOut) {
  Route({{u"K", 150, u"2", 0, 1234}, {u"K", 150, u"1", 1, 5000}});
  auto hasPiece = [&] {
    const RowsMaterialBuilder rows = Counts();
    return std::find(rows.begin(), rows.end(), "甲切管 1") != rows.end();
  };
  Build(1);
  EXPECT_TRUE(hasPiece());
  state.flags.MaterialsForCad = 1;
  Build(1);
  EXPECT_FALSE(hasPiece());
  state.settings.CUTPIPE = 1;  // the drawing lists its cut pipes
  Build(1);
  EXPECT_TRUE(hasPiece());
}

TEST_F(MaterialBuilder, TheStepsNotWrittenYetAreCalledAtTheirPlaces) {
  Route({{u"K", 150, u"1", 1, 4000}, {u"K", 150, u"1", 1, 4000}, {}, {u"K", 150, u"1", 1, 4000}});
  Build(0);
  EXPECT_EQ(steps.calls, (RowsMaterialBuilder{"pipes 1", "flange 1", "flange 2", "schedule 3",
                                              "pipes 4", "flange 4", "schedule 5"}));
}

}  // namespace
}  // namespace sayanami::testing
