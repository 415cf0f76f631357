/*
 * Checks the in-memory grid's behaviour: when entering a cell is reported, which cells a property
 * reaches, how equal texts join, and how a format string fills the heads. The fixture supplies a
 * grid of 9 rows and 4 columns, with row 0 as the head, and records the calls reported through
 * onCall.
 */
#include "platform/memory_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"

namespace sayanami {
namespace {

struct Grid : ::testing::Test {
  MemoryGrid g;
  std::vector<std::u16string> calls;
  Grid() {
    g.SetRows(9);
    g.SetCols(4);
    // Set after the sizing calls, so those are not in the recorded list.
    g.onCall = [this](const std::u16string& call) { calls.push_back(call); };
  }
};

TEST_F(Grid, CellEntryOnlyOnAShownGrid) {
  int entries = 0;
  g.SetCellEntryHandler([&] { ++entries; });
  g.SetCurrentCell(2, 1);
  EXPECT_EQ(entries, 1);
  g.SetCurrentCell(2, 1);  // the same cell: no entry
  EXPECT_EQ(entries, 1);
  g.SetGridVisible(false);
  g.SetCurrentCell(3, 2);
  EXPECT_EQ(entries, 1);
  g.SetGridVisible(true);
  // The first assignment after the grid is shown again, even to the same cell.
  g.SetCurrentCell(3, 2);
  EXPECT_EQ(entries, 2);
  g.SetCurrentCell(3, 2);
  EXPECT_EQ(entries, 2);
  EXPECT_EQ(calls.front(), u"SetCurrentCell 2 1");
}

TEST_F(Grid, PropertiesApplyToTheSelectionUntilTheCurrentCellMoves) {
  g.SetCurrentCell(2, 1);
  // The selection spans from the current cell (2, 1) to (4, 3), which makes nine cells.
  g.SetSelection(4, 3);
  g.SetCellAlignment(kAlignRightCentre);
  g.SetCellForeColour(12);
  for (int32_t r = 2; r <= 4; ++r)
    for (int32_t c = 1; c <= 3; ++c) {
      EXPECT_EQ(g.CellAt(r, c).alignment, kAlignRightCentre);
      EXPECT_EQ(g.CellAt(r, c).colour, 12);
    }
  EXPECT_EQ(g.CellAt(5, 1).alignment, kAlignGeneral);
  // Moving the current cell shrinks the selection to that cell, so (6, 3) keeps colour 0 below.
  g.SetCurrentCell(6, 2);
  g.SetCellForeColour(13);
  EXPECT_EQ(g.CellAt(6, 2).colour, 13);
  EXPECT_EQ(g.CellAt(6, 3).colour, 0);
  // Only the blank picture exists.
  g.SetCellPicture(kBlankPicture);
  EXPECT_EQ(g.CellAt(6, 2).picture, kBlankPicture);
  try {
    g.SetCellPicture(201);
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrInvalidPicture);
  }
  // Nine rows are numbered 0 to 8, so 9 is out of range; row 0 exists but cannot become current.
  EXPECT_THROW(g.SetCellText(9, 0, u"x"), RuntimeError);
  EXPECT_THROW(g.SetCurrentCell(0, 1), RuntimeError);
}

TEST_F(Grid, EqualTextsJoinWithinOneRouteRow) {
  for (int32_t c = 0; c < 4; ++c) g.SetMergeCol(c, c != 3);
  // Column 0: route rows 1, 2, 3 on two lines each; column 1 equal all along.
  const char16_t* numbers[] = {u"1", u"1", u" 2", u" 2", u"3", u"3", u"", u""};
  for (int32_t line = 1; line <= 8; ++line) {
    g.SetCellText(line, 0, numbers[line - 1]);
    g.SetCellText(line, 1, u"φ150");
    g.SetCellText(line, 3, u"x");
  }
  g.SetCellText(5, 2, u"3");
  g.SetCellText(6, 2, u"4000");
  // The pair is the first line of the joined cell and its number of lines. Column 1 has the same
  // text on all eight lines, yet it joins only where column 0 joins too.
  EXPECT_EQ(g.MergedSpan(2, 1), std::make_pair(1, 2));
  EXPECT_EQ(g.MergedSpan(3, 1), std::make_pair(3, 2));
  EXPECT_EQ(g.MergedSpan(4, 0), std::make_pair(3, 2));
  EXPECT_EQ(g.MergedSpan(5, 2), std::make_pair(5, 1));  // two values
  EXPECT_EQ(g.MergedSpan(5, 3), std::make_pair(5, 1));  // a column that does not merge
  // The rectangle of a joined cell covers both lines.
  g.SetRowHeight(-1, 210);
  g.SetRowHeight(0, 300);
  g.SetColWidth(0, 550);
  const CellRect r = g.CellRectangle(4, 1);
  EXPECT_EQ(r.top, 300 + 2 * 210);
  EXPECT_EQ(r.height, 2 * 210);
  EXPECT_EQ(r.left, 550);
  g.SetTopRow(3);
  EXPECT_EQ(g.CellRectangle(4, 1).top, 300);
}

TEST_F(Grid, FormatStringSetsTheHeads) {
  g.SetFormatString(u"^No|^測点|＋測点");
  EXPECT_EQ(g.CellText(0, 0), u"No");
  EXPECT_EQ(g.CellText(0, 1), u"測点");
  EXPECT_EQ(g.CellText(0, 2), u"＋測点");
  EXPECT_EQ(g.CellText(0, 3), u"");
  // The "^" selects this alignment and is removed from the text; a head without it keeps the
  // general one.
  EXPECT_EQ(g.CellAt(0, 1).alignment, 4);
  EXPECT_EQ(g.CellAt(0, 2).alignment, kAlignGeneral);
}

}  // namespace
}  // namespace sayanami
