#include "commands/grid/input_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "commands/command_fixture.h"
#include "commands/grid/list_views.h"
#include "commands/window_command_fixture.h"
#include "files/file_operations.h"
#include "model/string_table.h"
#include "reports/cell_text.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// The program's services, with the calls of the running totals and of the
// station calculation counted.
class CountingServices : public CommandServices {
 public:
  CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) override {
    totalsFrom.push_back(row);
    if (abortTotals) return CalcStatus::Aborted;
    return CommandServices::RecalcRunningTotals(state, row);
  }
  CalcStatus CalculateStationsAndCheckJoints(AppState&, int32_t& row) override {
    stationsFrom.push_back(row);
    return CalcStatus::Completed;
  }
  std::vector<int32_t> totalsFrom, stationsFrom;
  bool abortTotals = false;
};

struct InputGrid : testing::CommandFixture {
  CountingServices counting;
  MemoryGrid& grid = env.grid;

  InputGrid() { state.services = &counting; }

  // K pipes of 150 with the given codes, one a row, each 4000 long.
  void KRoute(int32_t rows) {
    for (int32_t r = 1; r <= rows; ++r) {
      testing::SetRow(state, r, RowSpec{u"K", 150, u"1"});
      state.route.ItemName[r] = u"直管";
      state.route.Length2[r] = 4000;
    }
    state.route.RowCount = static_cast<int16_t>(rows);
  }
  std::u16string Text(int32_t line, int32_t col) { return grid.CellText(line, col); }
  std::u16string Field(int32_t field, int32_t row) { return FormatCell(state, field, row).text; }
};

// --- The cell writer -----------------------------------------------------------

TEST_F(InputGrid, EqualValuesOfNeighbouringRowsStayTwoCells) {
  KRoute(6);
  RefreshInputGrid(state, 0);
  // 口径: the even row 4 carries a blank after its text; each pair is one cell.
  EXPECT_EQ(Text(7, 4), u" φ150 ");
  EXPECT_EQ(Text(8, 4), u" φ150 ");
  EXPECT_EQ(Text(9, 4), u" φ150");
  EXPECT_EQ(grid.MergedSpan(8, 4), std::make_pair(7, 2));
  EXPECT_EQ(grid.MergedSpan(9, 4), std::make_pair(9, 2));
  // 管種 has its blank after, 測点 and No before.
  EXPECT_EQ(Text(7, 3), u" K ");
  EXPECT_EQ(Text(9, 3), u" K");
  EXPECT_EQ(Text(7, 0), u" 4");
  EXPECT_EQ(Text(9, 0), u"5");
  // 長さ, one value, equal on every row: an odd row after an equal length
  // starts with two blanks, an even row with one, and the pairs differ.
  EXPECT_EQ(Text(9, 6), u"  " + Field(kFieldLength2, 5));
  EXPECT_NE(Text(7, 6), Text(9, 6));
  EXPECT_EQ(grid.MergedSpan(9, 6), std::make_pair(9, 2));
  EXPECT_EQ(grid.CellAt(9, 4).colour, kColourBlack);
}

TEST_F(InputGrid, LengthWithTwoValues) {
  KRoute(3);
  RouteTable& t = state.route;
  // A straight pipe: its count on the first line, its unit length on the second.
  t.Length1[2] = 3;
  t.Length2[2] = 4000;
  // A fitting with two equal legs: the second line gets a blank before it.
  t.ItemCode[3] = u"T";
  t.Length1[3] = 300;
  t.Length2[3] = 300;
  RefreshInputGrid(state, 0);
  EXPECT_EQ(Text(3, 6), Field(kFieldLength1, 2));
  EXPECT_EQ(Text(4, 6), Field(kFieldLength2, 2));
  EXPECT_NE(Text(3, 6), Text(4, 6));
  EXPECT_EQ(grid.MergedSpan(3, 6), std::make_pair(3, 1));
  ASSERT_EQ(Field(kFieldLength1, 3), Field(kFieldLength2, 3));
  EXPECT_EQ(Text(6, 6), u" " + Text(5, 6));
}

TEST_F(InputGrid, CurrentCellEndsOnTheLastCellColoured) {
  KRoute(4);
  RouteTable& t = state.route;
  t.CentreLen1[2] = 1000;
  t.CentreLen2[2] = 2000;
  t.StationLen1[2] = 1500;
  t.StationLen2[2] = 2500;
  RefreshInputGrid(state, 0);
  const struct {
    int32_t code, col, row, col2;
  } cases[] = {
      {kCellCentreLen, 9, 4, 9},                               // second line of a two-valued cell
      {kCellStationLen, 10, 4, 10}, {kCellDiameter, 4, 3, 4},  // both lines: the first is coloured
      {kCellLength, 6, 3, 6},       {kCellShape, 12, 3, 12},
  };
  for (const auto& c : cases) {
    grid.SetCurrentCell(1, 1);
    WriteGridCell(state, c.code, 3, c.col, u"2");
    EXPECT_EQ(grid.CurrentRow(), c.row) << c.code;
    EXPECT_EQ(grid.CurrentCol(), c.col2) << c.code;
  }
  // The two-valued 管芯長: the first line always blue, the second in its
  // field's colour; 測点間's second line blue.
  EXPECT_EQ(grid.CellAt(3, 9).colour, kColourBlue);
  EXPECT_EQ(grid.CellAt(4, 10).colour, kColourBlue);
  EXPECT_EQ(Text(4, 10), u" " + Field(kFieldStationLen2, 2));
  // Code 0 writes its text only; codes without a cell write nothing.
  WriteGridCell(state, kCellText, 5, 5, u"文字");
  EXPECT_EQ(Text(5, 5), u"文字");
  EXPECT_EQ(grid.CurrentRow(), 3);
  const std::u16string before = Text(5, 1);
  for (int32_t code : {14, 21, 30, 99}) WriteGridCell(state, code, 5, 1, u"3");
  EXPECT_EQ(Text(5, 1), before);
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(InputGrid, FailedWritesAreReportedExceptInTheShapeColumn) {
  KRoute(4);
  RefreshInputGrid(state, 0);
  // A failure while colouring 測点間 clears the cell and is reported.
  env.grid.failOn = u"SetCellForeColour";
  WriteGridCell(state, kCellStationLen, 3, 10, u"2");
  EXPECT_EQ(Text(3, 10), u"");
  ASSERT_EQ(TakeBoxTexts().size(), 1u);
  // The shape column only gets its blank picture back.
  WriteGridCell(state, kCellShape, 3, 12, u"2");
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(grid.CellAt(3, 12).picture, kBlankPicture);
  env.grid.failOn.reset();
  // A route row outside the table.
  WriteGridCell(state, kCellStation, 3, 1, u"600");
  const std::vector<std::u16string> texts = TakeBoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with(u"セル書込\u3000エラーNo(9 ) = ")) << ToUtf8(texts[0]);
  EXPECT_EQ(Text(3, 1), u"");
}

// --- The input view -------------------------------------------------------------

TEST_F(InputGrid, LinesWidthAndBlankPairs) {
  const struct {
    int16_t rowCount;
    int32_t lines;
    int32_t width;
  } cases[] = {
      {500, 1003, 13000}, {0, 41, 12740}, {18, 41, 12740}, {19, 41, 12740}, {20, 43, 13000}};
  for (const auto& c : cases) {
    testing::TestEnvironment fresh;
    CommandServices services;
    fresh.state.services = &services;
    fresh.state.route.RowCount = c.rowCount;
    RefreshInputGrid(fresh.state, 0);
    MemoryGrid& g = fresh.grid;
    ASSERT_EQ(g.Rows(), c.lines) << c.rowCount;
    EXPECT_EQ(g.Placement().width, c.width) << c.rowCount;
    // Route rows 1 to N+1 numbered in column 0, then blank pairs up to line 40.
    for (int32_t line = 1; line < c.lines; ++line) {
      const int32_t row = (line + 1) / 2;
      const std::u16string number = TrimBlanks(g.CellText(line, 0));
      EXPECT_EQ(number, row <= c.rowCount + 1 ? FromUtf8(std::to_string(row)) : u"")
          << c.rowCount << " line " << line;
    }
    EXPECT_EQ(g.CurrentRow(), 1);
    EXPECT_EQ(g.CurrentCol(), 1);
    EXPECT_TRUE(g.GridVisible());
    EXPECT_EQ(g.entryCount, 1) << c.rowCount;
    EXPECT_TRUE(fresh.boxes.shown.empty());
  }
}

TEST_F(InputGrid, LayoutHeadsAndWindow) {
  KRoute(3);
  RefreshInputGrid(state, 0);
  EXPECT_EQ(env.window.title, u"鞘並図作成");
  EXPECT_TRUE(env.window.calcButtonsVisible);
  EXPECT_EQ(env.window.showCount, 1);
  EXPECT_EQ(env.window.placement.width, 15250);
  EXPECT_EQ(env.window.placement.height, 11200);
  EXPECT_EQ(Text(0, 5), u"名\u3000\u3000称");
  EXPECT_EQ(Text(0, 9), u"管芯長");
  EXPECT_EQ(Text(0, 12), u"形\u3000状");
  EXPECT_EQ(grid.ColWidth(5), 2450);
  EXPECT_EQ(grid.RowHeight(0), 300);
  EXPECT_EQ(grid.RowHeight(40), 210);
  EXPECT_EQ(grid.FontSize(), 10);
  const std::pair<int32_t, int32_t> alignments[] = {
      {0, 7}, {2, 7}, {3, 1}, {5, 1}, {6, 7}, {8, 1}, {9, 7}, {11, 7}, {12, kAlignGeneral}};
  for (auto [col, alignment] : alignments)
    for (int32_t line : {1, 40}) EXPECT_EQ(grid.CellAt(line, col).alignment, alignment) << col;
  // The metre heads change only the three length columns.
  state.settings.SUNNPOUHYOUZI = 1;
  RefreshInputGrid(state, 0);
  EXPECT_EQ(Text(0, 9), u"管芯長(ｍ)");
  EXPECT_EQ(Text(0, 10), u"測点間(ｍ)");
  EXPECT_EQ(Text(0, 11), u"総延長(ｍ)");
  EXPECT_EQ(Text(0, 8), u"曲点");
  EXPECT_EQ(grid.ColWidth(10), 1200);
}

// The last page ends on the view's last line (2 x RowCount + 2, or line 40
// of a short route): a grid with room for fewer than 40 lines keeps a top
// line further down.
TEST_F(InputGrid, TopLineIsAnOddLineWithinTheLastPage) {
  const struct {
    int16_t rowCount;
    int32_t asked, shown, top;
  } cases[] = {{100, 6, 40, 5},     {100, 190, 40, 163}, {10, 30, 40, 1},     {10, 30, 22, 19},
               {100, 190, 22, 181}, {100, 175, 23, 175}, {100, 201, 23, 181}, {100, 7, 40, 7}};
  for (const auto& c : cases) {
    state.route.RowCount = c.rowCount;
    grid.SetVisibleLines(c.shown);
    RefreshInputGrid(state, c.asked);
    EXPECT_EQ(grid.TopRow(), c.top) << c.asked << " " << c.shown;
    EXPECT_TRUE(grid.GridVisible());
  }
  // With a top line asked for, the current cell stays where the writer left
  // it: the shape cell of the last route row.
  EXPECT_EQ(grid.CurrentRow(), 2 * 100 + 1);
  EXPECT_EQ(grid.CurrentCol(), 12);
}

TEST_F(InputGrid, AFailedRefreshLeavesTheGridShownWithOneBox) {
  KRoute(30);
  env.grid.failOn = u"SetColWidth 6";
  RefreshInputGrid(state, 0);
  EXPECT_TRUE(grid.GridVisible());
  const std::vector<std::u16string> texts = TakeBoxTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].starts_with(u"セル書込\u3000エラーNo(9 ) = "));
}

TEST_F(InputGrid, GridHooksReadColumnZeroAndRedraw) {
  KRoute(30);
  RefreshInputGrid(state, 0);
  grid.SetCurrentCell(8, 3);
  EXPECT_EQ(grid.CursorRouteRow(), 4);
  grid.SetCurrentCell(9, 3);
  EXPECT_EQ(grid.CursorRouteRow(), 5);
  grid.SetRedraw([this] { state.services->RecalcTotalLength(state, 2); });
  state.route.Length2[5] = 5000;
  grid.RedrawInputGrid();
  EXPECT_EQ(Text(9, 6), Field(kFieldLength2, 5));
  EXPECT_EQ(grid.CurrentRow(), 9);
}

// --- The total-length recalculation ---------------------------------------------------

TEST_F(InputGrid, RedrawKeepsTotalsAndPutsTheCursorBack) {
  KRoute(30);
  for (int32_t r = 1; r <= 31; ++r) state.route.TotalCentre[r] = 1000.0 * r;
  RefreshInputGrid(state, 0);
  grid.SetTopRow(21);
  grid.SetCurrentCell(42, 6);  // the second line of route row 21
  const int entries = grid.entryCount;
  state.services->RecalcTotalLength(state, 2);
  EXPECT_TRUE(counting.totalsFrom.empty());
  EXPECT_TRUE(counting.stationsFrom.empty());
  for (int32_t r = 1; r <= 31; ++r) EXPECT_EQ(state.route.TotalCentre[r], 1000.0 * r);
  EXPECT_EQ(grid.TopRow(), 21);
  EXPECT_EQ(grid.CurrentRow(), 42);
  EXPECT_EQ(grid.CurrentCol(), 6);
  EXPECT_EQ(grid.entryCount, entries + 1);
  EXPECT_EQ(env.window.totalButtonCaption, u"管芯管種別");
  // An even top line comes back as the odd first line of its route row.
  grid.SetTopRow(6);
  state.services->RecalcTotalLength(state, 2);
  EXPECT_EQ(grid.TopRow(), 5);
}

TEST_F(InputGrid, CursorOnALineThatNoLongerExistsGoesToTheLastLine) {
  KRoute(20);
  RefreshInputGrid(state, 0);
  grid.SetCurrentCell(42, 3);
  state.route.RowCount = 19;
  state.services->RecalcTotalLength(state, 2);
  EXPECT_EQ(grid.Rows(), 41);
  EXPECT_EQ(grid.CurrentRow(), 40);
  EXPECT_EQ(grid.CurrentCol(), 3);
  EXPECT_TRUE(grid.GridVisible());
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(InputGrid, WholeRouteTotalsEveryStretchAndStationsOnce) {
  KRoute(9);
  RouteTable& t = state.route;
  for (int32_t r : {4, 7}) {
    t.PipeKind[r] = u"";
    t.ItemCode[r] = u"";
    t.Length2[r] = 0;
  }
  for (int32_t r = 1; r <= 9; ++r) t.CentreLen1[r] = t.Length2[r];
  RefreshInputGrid(state, 0);
  state.services->RecalcTotalLength(state, 0);
  EXPECT_EQ(counting.totalsFrom, (std::vector<int32_t>{1, 5, 8}));
  EXPECT_EQ(counting.stationsFrom, (std::vector<int32_t>{1}));
  for (int32_t r : {3, 6, 9}) EXPECT_GT(t.TotalCentre[r], 0) << r;
  // From the current route row only.
  counting.totalsFrom.clear();
  grid.SetCurrentCell(10, 4);
  state.services->RecalcTotalLength(state, 1);
  EXPECT_EQ(counting.totalsFrom, (std::vector<int32_t>{5}));
  // A length warning ends the walk after the first stretch.
  counting.totalsFrom.clear();
  counting.stationsFrom.clear();
  counting.abortTotals = true;
  state.services->RecalcTotalLength(state, 0);
  EXPECT_EQ(counting.totalsFrom, (std::vector<int32_t>{1}));
  EXPECT_EQ(counting.stationsFrom, (std::vector<int32_t>{1}));
}

// --- Drawing again what an edit changed -----------------------------------------

// A bundled sample in the input view, over the program's services.
struct SampleInputView : testing::WindowCommands {
  CommandServices real;
  MemoryGrid& grid = env.grid;

  SampleInputView() { state.services = &real; }

  void Open(const char16_t* sample) {
    state.settings.DocPath =
        (std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / sample).u16string();
    ASSERT_EQ(RunFileOperation(state, kReadRouteDocument), FileOpResult::Done);
    RefreshInputGrid(state, 0);
  }

  // Every cell of the grid: text, colour and picture.
  std::vector<std::string> ShownCells() {
    std::vector<std::string> cells;
    for (int32_t line = 0; line < grid.Rows(); ++line) {
      for (int32_t col = 0; col < grid.Cols(); ++col) {
        const MemoryGrid::Cell& c = grid.CellAt(line, col);
        cells.push_back(std::to_string(line) + "," + std::to_string(col) + " [" + ToUtf8(c.text) +
                        "]" + std::to_string(c.colour) + "#" + std::to_string(c.picture) +
                        ToUtf8(c.drawingKey));
      }
    }
    return cells;
  }

  // The view as RedrawInputView left it is the view a fresh drawing of the
  // same route gives; the cursor stays.
  void ExpectRedrawnAsAfresh(const std::string& what) {
    grid.SetCurrentCell(5, 4);
    RedrawInputView(state);
    EXPECT_EQ(grid.CurrentRow(), 5) << what;
    EXPECT_EQ(grid.CurrentCol(), 4) << what;
    const std::vector<std::string> redrawn = ShownCells();
    RefreshInputGrid(state, grid.TopRow());
    const std::vector<std::string> fresh = ShownCells();
    ASSERT_EQ(redrawn.size(), fresh.size()) << what;
    for (size_t i = 0; i < fresh.size(); ++i)
      ASSERT_EQ(redrawn[i], fresh[i]) << what << ": cell " << i;
  }
};

// Any one route row of a sample replaced by another row of it, and put
// back: the rows near it show other texts, colours and pictures (a
// neighbour's kind, size, length or total decides them), the rows below set
// their texts apart from it, and the 総延長 column follows the route from its
// top; drawing again only what changed gives the view a fresh drawing
// gives, each time.
TEST_F(SampleInputView, AnyChangedRowIsDrawnAsAfresh) {
  for (const char16_t* sample :
       {u"塩ビ配水管.SNM", u"ポリエチレン配水管.SNM", u"NS形配水本管.SNM"}) {
    Open(sample);
    const int32_t n = t.RowCount;
    for (int32_t r = 1; r <= n + 1; ++r) {
      const RouteRowValues own = ReadRouteRow(t, r);
      const std::string what = ToUtf8(sample) + " row " + std::to_string(r);
      WriteRouteRow(t, r, ReadRouteRow(t, 1 + (r + 6) % n));
      ExpectRedrawnAsAfresh(what + " replaced");
      WriteRouteRow(t, r, own);
      ExpectRedrawnAsAfresh(what + " put back");
    }
  }
}

// Rows that a change reaches from afar are drawn again: a station counted
// back on route row 5 gives the ＋測点 of route row 7, which has a station
// distance and no station of its own, its 0.000; a vertical slope opened on
// the bend of route row 3 blanks the 総延長 of route row 16, thirteen rows
// down.
TEST_F(SampleInputView, RowsAChangeReachesFromAfarAreDrawnAgain) {
  Open(u"塩ビ配水管.SNM");
  t.StationLen1[7] = 4000;
  RefreshInputGrid(state, 0);
  ASSERT_EQ(grid.CellText(13, 2), u" ");
  t.PlusStation[5] = -1.2345;
  ExpectRedrawnAsAfresh("station counted back");
  EXPECT_EQ(grid.CellText(13, 2), u"0.000");

  ASSERT_EQ(grid.CellText(31, 11), u"8,000");
  t.BendPoint[3] = u"U45";
  ExpectRedrawnAsAfresh("slope opened");
  EXPECT_EQ(grid.CellText(31, 11), u" ");
}

// A cell written on its own while an edit is on its way (here from a value
// the row then loses again) is drawn again from the row as it ends: its
// text, and the colour of a second line that the row no longer colours.
TEST_F(SampleInputView, CellsWrittenOnTheirOwnAreDrawnAgain) {
  Open(u"塩ビ配水管.SNM");
  // Route row 15, a reducer of one length, for a moment with a first leg.
  const RouteRowValues own = ReadRouteRow(t, 15);
  t.Length1[15] = 2;
  t.Length1Entered[15] = 1;
  t.ItemName[15] = u"仮";
  WriteGridCell(state, kCellLength, 29, 6, u"15");
  WriteGridCell(state, kCellItemName, 29, 5, u"15");
  WriteGridCell(state, kCellText, 29, 4, u"x");
  ASSERT_EQ(grid.CellAt(30, 6).colour, kColourBlue);
  WriteRouteRow(t, 15, own);
  ExpectRedrawnAsAfresh("row 15 written and put back");
  EXPECT_EQ(grid.CellAt(30, 6).colour, kColourBlack);
}

// Another view on screen is left alone; the input view, when it comes
// back, is drawn whole.
TEST_F(SampleInputView, NothingIsDrawnOverAnotherView) {
  Open(u"塩ビ配水管.SNM");
  ShowMaterialTableView(state);
  const std::vector<std::string> materials = ShownCells();
  t.ItemName[3] = u"仮";
  RedrawInputView(state);
  EXPECT_EQ(ShownCells(), materials);
}

}  // namespace
}  // namespace sayanami
