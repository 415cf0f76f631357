#include "commands/window/calc_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>

#include "commands/editor/cell_editor.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window_command_fixture.h"
#include "compute/station_recalculation.h"
#include "files/route_document_reader.h"
#include "model/string_table.h"

namespace sayanami {
namespace {

using testing::RouteRow;

struct CalcCommands : testing::WindowCommands {
  // The command showed one box: a warning with this title and text.
  void ExpectOneWarning(std::u16string_view title, const std::u16string& text) {
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].title, title);
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{text});
  }
};

// The K 150 span of the IP division: a pipe, a 45° bend at 0 + 0.000, a
// pipe, a 45° bend at 1 + 0.000, a pipe.
std::vector<RouteRow> KSpan() {
  return {{u"K", 150, u"1", 1, 5000},
          {u"K", 150, u"45", 200, 200},
          {u"K", 150, u"1", 1, 5000},
          {u"K", 150, u"45", 250, 250},
          {u"K", 150, u"1", 1, 5000}};
}

TEST_F(CalcCommands, StationRowTest) {
  Route(KSpan());
  t.PipeKind[3] = u"";  // row 4 follows a row without pipe kind
  Station(5, 0, 12.5);
  t.StationNo[6] = 2;
  const struct {
    int32_t row;
    bool station;
  } cases[] = {{1, true}, {2, false}, {4, true}, {5, true}, {6, true}, {3, false}};
  for (const auto& c : cases) EXPECT_EQ(IsStationRow(t, c.row), c.station) << c.row;
}

// On a text row the calculation starts at the next row, but the cells are
// rewritten from the row under the cursor.
TEST_F(CalcCommands, StationCalculationFromATextRow) {
  std::vector<RouteRow> rows = KSpan();
  rows.insert(rows.begin(), RouteRow{u"", 0, u""});
  Route(rows);
  t.ItemName[1] = u"工事区間";
  t.KindStatus[1] = 2;
  Station(2, 0, 0);
  RefreshInputGrid(state, 0);
  for (int32_t line : {1, 3}) env.grid.SetCellText(line, 1, u"x");
  env.grid.SetCellText(5, 2, u"x");
  At(1, 5, true);
  env.grid.visibility.clear();
  const StationCalcResult result = StationCalcCommand(state);
  EXPECT_EQ(result.outcome, CalcOutcome::Calculated);
  EXPECT_EQ(result.stopRow, 7);
  EXPECT_EQ(env.grid.CellText(1, 1), u" ");   // row 1 rewritten
  EXPECT_EQ(env.grid.CellText(3, 1), u" 0");  // row 2 carries its station
  EXPECT_EQ(env.grid.CurrentRow(), 1);
  EXPECT_EQ(env.grid.CurrentCol(), 5);
  EXPECT_TRUE(env.grid.GridVisible());
  // Hidden while the rows are rewritten, shown at the end.
  ASSERT_FALSE(env.grid.visibility.empty());
  EXPECT_FALSE(env.grid.visibility.front());
  EXPECT_TRUE(env.grid.visibility.back());
  EXPECT_EQ(t.PlusStation[3], 5.2);
  EXPECT_EQ(t.PlusStation[5], 10.65);
  EXPECT_EQ(env.grid.CellText(5, 2), u"5.200");  // rewritten by the command
  EXPECT_EQ(state.flags.DataModified, 1);
}

// Off a station row (or, past row 1, without a diameter) both calculations
// refuse with their box; so does a line below the route (row 0). IP間計算 on
// the end row, which has no span after it, is refused too: it used to divide
// past the end of the route, leaving pipe rows after the end row and, on the
// next division, a route of -1 rows. A refused IP間計算 asks for its retry on
// the cursor's route row; a refused 測点計算 asks for nothing.
TEST_F(CalcCommands, RefusalsShowTheirBoxAndArmTheIpCalculation) {
  Route(KSpan());
  struct Case {
    int32_t line;
    bool ip;
    const char16_t* box;
  } cases[] = {{3, false, kStationCalcRefused},
               {4, true, kIpCalcRefused},
               {11, true, kIpCalcRefused},
               {30, false, kStationCalcRefused},
               {30, true, kIpCalcRefused}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    state.flags.StationCalcDone = 1;
    state.flags.StationCalcRow = 3;
    const RouteTable before = t;
    env.grid.SetCurrentCell(c.line, 6);
    if (c.ip)
      EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Refused);
    else
      EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.box});
    EXPECT_EQ(env.grid.CurrentCol(), 1);
    // Line 30 shows no route row: nothing to retry there.
    const bool retry = c.ip && c.line <= 2 * t.RowCount + 2;
    EXPECT_EQ(state.flags.StationCalcDone, retry ? 1 : 0);
    EXPECT_EQ(state.flags.StationCalcRow, retry ? (c.line + 1) / 2 : 0);
    EXPECT_TRUE(t == before);
  }
  // An empty route: row 1 is the end row.
  Route({});
  const RouteTable empty = t;
  At(1);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Refused);
  EXPECT_TRUE(t == empty);
  Route(KSpan());
  // A row with a station but no diameter is refused by 測点計算 only.
  Station(3, 0, 10);
  t.Diameter[3] = 0;
  At(3);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
}

TEST_F(CalcCommands, IpCalculationDividesOrShowsTheRowCap) {
  for (bool full : {true, false}) {
    SCOPED_TRACE(full);
    Route(KSpan());
    if (full) t.RowCount = 501;
    Station(2, 0, 10);
    Station(4, 1, 10);
    RefreshInputGrid(state, 0);
    services.Take();
    const RouteTable before = t;
    At(2, 3, true);
    const CalcOutcome outcome = IpCalcCommand(state);
    if (full) {
      EXPECT_EQ(outcome, CalcOutcome::NoRoom);
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kRowCapMessage});
      EXPECT_TRUE(t == before);
      EXPECT_TRUE(services.Take().empty());
    } else {
      EXPECT_EQ(outcome, CalcOutcome::Calculated);
      EXPECT_GT(t.RowCount, before.RowCount);
      EXPECT_EQ(services.Take(), std::vector<std::string>{"RecalcTotalLength 2"});
      EXPECT_EQ(state.flags.DataModified, 1);
    }
  }
}

// A division in the first stretch leaves the next stretch as it was: its
// end row keeps the station and the running total its own 測点計算 gave.
TEST_F(CalcCommands, IpCalculationLeavesTheNextStretchAsItWas) {
  std::vector<RouteRow> rows = KSpan();
  rows.push_back({u"", 0, u""});
  rows.push_back({u"K", 150, u"1", 1, 5000});
  rows.push_back({u"K", 150, u"1", 1, 4000});
  Route(rows);
  Station(2, 0, 10);
  Station(4, 1, 10);
  Station(7, 3, 0);
  int32_t stop = 7;
  RecalculateStations(state, stop);
  ASSERT_EQ(stop, 9);
  const RouteTable before = t;
  ASSERT_NE(before.PlusStation[9], 0);
  At(2);
  ASSERT_EQ(IpCalcCommand(state), CalcOutcome::Calculated);
  const int32_t moved = t.RowCount - before.RowCount;
  ASSERT_GT(moved, 0);
  for (int32_t r = 7; r <= 9; ++r) {
    EXPECT_EQ(t.StationNo[r + moved], before.StationNo[r]) << r;
    EXPECT_EQ(t.PlusStation[r + moved], before.PlusStation[r]) << r;
    EXPECT_EQ(t.TotalCentre[r + moved], before.TotalCentre[r]) << r;
  }
}

// A span whose straight pipe has no length, or where a straight pipe would
// be opened for a kind and size the catalogue gives no length: a warning
// naming the row (or the kind and size) and the length, the route as it
// was, no error number.
TEST_F(CalcCommands, IpCalculationNamesTheMissingPipeLength) {
  Route(KSpan());
  Station(2, 0, 10);
  Station(4, 1, 10);
  t.Length2[3] = 0;
  RefreshInputGrid(state, 0);
  RouteTable before = t;
  At(2, 3, true);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::NoPipeLength);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"No 3 の直管の長さ( 定尺長 )が 0 のため、IP間計算ができません。No 3 "
                            u"の長さを確認してください。"});
  EXPECT_TRUE(t == before);

  // No straight pipe in the span: one would be opened with the catalogue's
  // standard length of the end row's kind and size, which is missing.
  Route({{u"K", 150, u"1", 1, 5000},
         {u"K", 150, u"45", 200, 200},
         {u"K", 150, u"45", 250, 250},
         {u"K", 150, u"1", 1, 5000}});
  Station(2, 0, 10);
  Station(3, 1, 10);
  RefreshInputGrid(state, 0);
  state.catalog.Value(t.KindIndex[3], 2, t.SizeIndex[3], 1) = 0;
  before = t;
  At(2, 3, true);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::NoPipeLength);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"管種( K )の口径( 150 )には直管の長さ( 定尺長 )がないため、IP間計算が"
                            u"できません。確認してください。"});
  EXPECT_TRUE(t == before);
}

// A row with its pipe kind and size but no 名称, as １行挿入 leaves it: both
// calculations name it in a warning, put the cursor on its 名称 cell and
// change nothing; no joint check speaks of its neighbours.
TEST_F(CalcCommands, ARowWithoutNameStopsBothCalculations) {
  std::vector<RouteRow> rows = KSpan();
  rows.insert(rows.begin() + 2, RouteRow{u"K", 150, u""});
  for (const bool ip : {false, true}) {
    SCOPED_TRACE(ip ? "IP" : "stations");
    Route(rows);
    const RouteTable before = t;
    At(1, 3);
    const CalcOutcome outcome = ip ? IpCalcCommand(state) : StationCalcCommand(state).outcome;
    EXPECT_EQ(outcome, CalcOutcome::RowWithoutName);
    ExpectOneWarning(u"入力データ　エラー",
                     u"No 3 の名称が入力されていません、名称を入力してください。");
    EXPECT_EQ(Cursor(), (std::pair{5, 5}));
    EXPECT_TRUE(t == before);
  }
}

// Only a row of the stretch the calculation walks counts, and only one with a
// pipe kind: not a heading (a 名称 without a kind), not an existing pipe (X)
// without its label, not the end row, and not a row of the next stretch.
TEST_F(CalcCommands, OnlyARowOfTheStretchWithAPipeKindLacksAName) {
  Route({{u"", 0, u""},
         {u"K", 150, u"1", 1, 5000},
         {u"X", 150, u"", 0, 3000},
         {u"K", 150, u"45", 200, 200},
         {u"K", 150, u"1", 1, 5000},
         {u"", 0, u""},
         {u"K", 150, u""}});
  t.ItemName[1] = u"工事区間";
  t.KindStatus[1] = 2;
  RefreshInputGrid(state, 0);
  At(1);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Calculated);
  At(2);
  EXPECT_NE(IpCalcCommand(state), CalcOutcome::RowWithoutName);
  for (const std::u16string& text : BoxTexts())
    EXPECT_EQ(text.find(u"名称"), std::u16string::npos) << ToUtf8(text);
  // From the row without a name itself, it is named.
  At(7);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::RowWithoutName);
}

// The texts of the grid's cells, line by line.
std::vector<std::u16string> GridTexts(testing::RecordingGrid& grid, int32_t lines) {
  std::vector<std::u16string> texts;
  for (int32_t line = 0; line <= lines; ++line)
    for (int32_t col = 0; col <= 12; ++col) texts.push_back(grid.CellText(line, col));
  return texts;
}

bool SameUndo(const UndoStack& a, const UndoStack& b) {
  return a.entries == b.entries && a.lastId == b.lastId && a.rowMoves == b.rowMoves;
}

// Row 3, the pipe between the two bends, carries a typed 0＋1.500. 測点計算
// from row 1 goes past it (the pipe's length counts towards the bend after
// it), so neither calculation starts there: a warning names the row and
// its station and offers the bend before it, which the calculation from
// row 1 puts at 0＋5.200 (the pipe's 5,000 and the bend's leg of 200). The
// route, the grid, the undo entries and the document's state stay as they
// were.
TEST_F(CalcCommands, AStartOnAStationTheCalculationGoesPastIsRefused) {
  for (const bool ip : {false, true}) {
    SCOPED_TRACE(ip ? "IP" : "stations");
    Route(KSpan());
    Station(3, 0, 1.5);
    RefreshInputGrid(state, 0);
    services.Take();
    state.flags.DataModified = 0;
    state.flags.SavedMark = true;
    const RouteTable before = t;
    const UndoStack undoBefore = state.undo;
    const auto gridBefore = GridTexts(env.grid, 12);
    At(3, 4);
    const CalcOutcome outcome = ip ? IpCalcCommand(state) : StationCalcCommand(state).outcome;
    EXPECT_EQ(outcome, CalcOutcome::PassedOverStart);
    ExpectOneWarning(u"入力データ　エラー",
                     u"No 3 に入力された測点( No.0＋1.500 )は測点計算に使われないため、ここから" +
                         std::u16string(ip ? u"IP間計算" : u"測点計算") +
                         u"はできません。No 2 の測点( No.0＋5.200 )から計算してください。");
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(SameUndo(state.undo, undoBefore));
    EXPECT_EQ(GridTexts(env.grid, 12), gridBefore);
    EXPECT_EQ(Cursor(), (std::pair{5, 4}));
    EXPECT_EQ(state.flags.DataModified, 0);
    EXPECT_TRUE(state.flags.SavedMark);
    EXPECT_TRUE(services.Take().empty());
  }
  // The bend the walk stops at is a start for both.
  Route(KSpan());
  Station(2, 0, 5.2);
  At(2);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Calculated);
  At(2);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Calculated);
}

// A span IP間計算 cannot divide, from the 45° bend of row 2 typed at
// 0＋10.000 to the one of row 4: the end typed at 0＋10.000 or behind the
// start, at 0＋10.300 (300 mm, less than the start bend's second leg of 200
// and the end bend's first leg of 250), on a route whose end row carries no
// station, or ending on the pipe of row 3 typed at 0＋12.000, which 測点計算
// goes past. A warning names the two rows, their stations and what is
// wrong; the end row keeps its typed station; nothing else changes either.
TEST_F(CalcCommands, ASpanThatCannotBeDividedChangesNothing) {
  const std::u16string from = u"No 2 の測点( No.0＋10.000 )から";
  struct Case {
    const char* name;
    int32_t endRow;
    double endPlus;
    CalcOutcome outcome;
    std::u16string box;
  } cases[] = {
      {"no span", 4, 10, CalcOutcome::NotDivided,
       from + u" No 4 の測点( No.0＋10.000 )までの距離が 0 以下のため、IP間計算ができません。"
              u"測点を確認してください。"},
      {"behind", 4, 9, CalcOutcome::NotDivided,
       from + u" No 4 の測点( No.0＋9.000 )までの距離が 0 以下のため、IP間計算ができません。"
              u"測点を確認してください。"},
      {"fittings", 4, 10.3, CalcOutcome::NotDivided,
       from + u" No 4 の測点( No.0＋10.300 )までの距離( 300 )が間の異形管などの長さ( 450 )"
              u"より短いため、IP間計算ができません。測点を確認してください。"},
      {"no end station", 0, 0, CalcOutcome::NotDivided,
       from + u" No 6 までに測点のある行がないため、IP間計算ができません。"
              u"IP間の終わりの行に測点を入力してください。"},
      {"passed-over end", 3, 12, CalcOutcome::PassedOverEnd,
       u"No 3 に入力された測点( No.0＋12.000 )は測点計算に使われないため、No 2 の測点( "
       u"No.0＋10.000 )からのIP間計算ができません。No 3 の測点を確認してください。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(KSpan());
    // The end row as a route typed anew has it, before any 測点計算.
    t.StationNo[6] = 0;
    Station(2, 0, 10);
    if (c.endRow != 0) Station(c.endRow, 0, c.endPlus);
    RefreshInputGrid(state, 0);
    services.Take();
    state.flags.DataModified = 0;
    const RouteTable before = t;
    const UndoStack undoBefore = state.undo;
    At(2);
    EXPECT_EQ(IpCalcCommand(state), c.outcome);
    ExpectOneWarning(kIpCalcTitle, c.box);
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(SameUndo(state.undo, undoBefore));
    EXPECT_EQ(state.flags.DataModified, 0);
    EXPECT_TRUE(services.Take().empty());
  }
}

// IP間計算 fits the pipes between the two bends to their stations (0＋5.000
// and 0＋15.000, a span of 10,000), and the station calculation after it puts
// the end bend back where it was typed: to the division's rounding of the cut
// pipe to whole millimetres, half a millimetre. So it does where the bend
// points make the span a slope (U45 .. D45: 10,000 / cos 45° = 14,142 along
// the pipe) or an offset (S .. O), and with the end bend typed at a plus
// that leaves a fraction of a millimetre.
TEST_F(CalcCommands, TheDivisionKeepsTheEndStation) {
  struct Case {
    std::u16string startCode, startBend, endCode, endBend;
    double endPlus;
  } cases[] = {
      {u"45", u"", u"45", u"", 15},        {u"45", u"", u"45", u"", 15.0005},
      {u"45", u"U45", u"45", u"D45", 15},  {u"45", u"D45", u"45", u"U45", 17.3334},
      {u"22", u"U22", u"22", u"D22", 15},  {u"45", u"S", u"45", u"O", 15},
      {u"45", u"S", u"45", u"O", 16.2505},
  };
  double largest = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.startCode + u" " + c.startBend + u" / " + c.endCode + u" " + c.endBend +
                        u" " + NumberText(c.endPlus)));
    Route({{u"K", 150, u"1", 1, 5000},
           {u"K", 150, c.startCode, 200, 200},
           {u"K", 150, u"1", 1, 5000},
           {u"K", 150, c.endCode, 250, 250},
           {u"K", 150, u"1", 1, 5000}});
    Station(2, 0, 5);
    Station(4, 0, c.endPlus);
    t.BendPoint[2] = c.startBend;
    t.BendPoint[4] = c.endBend;
    At(2);
    ASSERT_EQ(IpCalcCommand(state), CalcOutcome::Calculated);
    const int32_t end = 4 + t.RowCount - 5;
    ASSERT_EQ(t.ItemCode[end], c.endCode);
    const double after = t.StationNo[end] * 50 + t.PlusStation[end];
    EXPECT_NEAR(after, c.endPlus, 0.0005 + 1e-9);
    largest = std::max(largest, std::fabs(after - c.endPlus));
  }
  std::cout << "largest difference of the end station: " << largest << " m\n";
}

TEST_F(CalcCommands, TotalModeCycleAndItems) {
  const std::pair<int16_t, int16_t> cycle[] = {{0, 1}, {1, 4}, {4, 2}, {2, 3},
                                               {3, 5}, {5, 0}, {6, 0}, {-1, 0}};
  for (auto [from, to] : cycle) EXPECT_EQ(NextTotalMode(from), to) << from;
  Route(KSpan());
  services.Take();
  state.settings.SOUENTYOU = 3;
  TotalModeButtonCommand(state);
  EXPECT_EQ(state.settings.SOUENTYOU, 5);
  TotalModeItemCommand(state, 2);
  EXPECT_EQ(state.settings.SOUENTYOU, 2);
  EXPECT_EQ(services.Take(), std::vector<std::string>(2, "RecalcTotalLength 0"));
  EXPECT_EQ(state.flags.DataModified, 1);
}

TEST_F(CalcCommands, StationModeItemsChangeOnlyTheModeAndItsMarks) {
  Route(KSpan());
  services.Take();
  const RouteTable before = t;
  StationModeItemCommand(state, 2);
  EXPECT_EQ(state.settings.SOKUTENNKAGENN, 2);
  EXPECT_EQ(env.window.stationModeItem, 2);
  EXPECT_TRUE(t == before);
  EXPECT_TRUE(services.Take().empty());
  EXPECT_EQ(state.flags.DataModified, 1);
}

// No to the end-of-input question: 測点計算 has already marked the document
// modified, IP間計算 has changed nothing.
TEST_F(CalcCommands, NoToTheEndOfInputQuestion) {
  Route(KSpan());
  state.flags.InputFinished = 0;
  At(1);
  env.boxes.Script({MsgAnswer::No, MsgAnswer::No});
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::NotRun);
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::NotRun);
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(env.boxes.shown.size(), 2u);
}

TEST_F(CalcCommands, CalculationsActOnlyInTheInputView) {
  Route(KSpan());
  env.window.title = ErrorText(kTextMaterialList);
  At(1);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::NotRun);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::NotRun);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(state.flags.DataModified, 0);
}

// The retry a refused calculation asks for, on the NS sample (stations
// every 20 m), with the program's own services so that the typing runs what
// a commit runs.
struct RefusedCalculationRetry : testing::WindowCommands {
  CommandServices real;

  RefusedCalculationRetry() {
    state.services = &real;
    Open();
  }
  // The sample as opened: a new route memory, no undo entries, no request.
  void Open() {
    state.flags.DataModified = 0;  // the open asks nothing
    env.dialogs.Choose(
        (std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / u"NS形配水本管.SNM").u16string());
    OpenDocumentCommand(state);
    EXPECT_TRUE(BoxTexts().empty());
  }
  void Key(int32_t r, int32_t col, std::u16string_view text) {
    At(r, col);
    env.window.SetEditorText(text);
    EditorKeyDown(state, kKeyEnter, 0);
  }
};

// The gate valve of row 29 carries no station: IP間計算 there is refused.
// Typed at No.5＋15 afterwards (測点 5, then ＋測点 15, on its row), the
// valve begins a span of 4,860 mm to the liner at 5＋19.860 (row 33); less
// the valve's second leg 460 (a start row counts that leg only), the liner's
// 60 (row 30) and the reducer's 295 (row 32), 4,045 mm is left: less than
// one pipe of 5,000, so the retry's division turns row 31's one pipe into a
// 甲切管 of 4,045. Where no retry waits on the valve's row, the typing gives
// the valve its station and changes nothing else.
TEST_F(RefusedCalculationRetry, OnlyTheRefusedIpCalculationRunsAgainAndOnlyOnItsRow) {
  const struct {
    const char* before;
    int32_t refusedOn;
    bool ip;
    std::function<void()> then;
    bool divides;
  } cases[] = {
      {"IP間計算 refused on row 29", 29, true, nullptr, true},
      {"測点計算 refused on row 29", 29, false, nullptr, false},
      {"IP間計算 refused on row 24, a pipe", 24, true, nullptr, false},
      {"IP間計算 refused on row 29, then Enter on row 30's 管芯長", 29, true,
       [&] { Key(30, 9, u""); }, false},
      {"IP間計算 refused on row 29, then １行コピー on it", 29, true,
       [&] {
         At(29);
         RowCopyCommand(state);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    Open();
    At(c.refusedOn, 6);
    if (c.ip)
      EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Refused);
    else
      EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
    BoxTexts();
    if (c.then) c.then();
    const RouteTable before = t;
    Key(29, 1, u"5");
    Key(29, 2, u"15");
    EXPECT_EQ(t.StationNo[29], 5);
    EXPECT_EQ(t.PlusStation[29], 15);
    EXPECT_EQ(t.RowCount, before.RowCount);
    EXPECT_EQ(t.ItemCode[31], c.divides ? u"2" : u"1");
    EXPECT_EQ(t.Length1[31], c.divides ? 0 : 1);
    EXPECT_EQ(t.Length2[31], c.divides ? 4045 : 5000);
    EXPECT_EQ(state.flags.StationCalcDone, 0);
    if (c.divides) continue;
    for (int32_t r = 1; r <= t.RowCount + 1; ++r) {
      if (r == 29) continue;
      EXPECT_TRUE(ReadRouteRow(t, r) == ReadRouteRow(before, r)) << "row " << r;
    }
  }
}

// 測点計算 refused on the end row (37); the 90° bend of row 25, at 5＋1.235
// by its lengths, typed 1 m further (5＋2.235); then IP間計算 from the air
// valve of row 22 (4＋10.720). That span is 10,515 mm by the old stations,
// exactly two pipes of 5,000 on row 24 besides the valve's 185, the liner's
// 60 and the bend's 270: the metre more goes into a new 甲切管 of 1,000
// before the bend (row 25; the bend moves to 26). The span after the bend
// is left as it was: its 甲切管, now row 29, keeps 2,480, and the stations
// after the bend move 1 m on: the liner after the reducer (row 34) from
// 5＋19.860 to 5＋20.860, No.6＋0.860.
TEST_F(RefusedCalculationRetry, AStationTypedAfterARefusedStationCalculationDividesNothing) {
  At(37, 6);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
  Key(25, 1, u"5");
  Key(25, 2, u"2.235");
  At(22);
  EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Calculated);
  EXPECT_EQ(t.ItemName[25], u"甲切管");
  EXPECT_EQ(t.Length2[25], 1000);
  EXPECT_EQ(t.ItemCode[26], u"90");
  EXPECT_EQ(t.ItemName[29], u"甲切管");
  EXPECT_EQ(t.Length2[29], 2480);
  EXPECT_EQ(t.StationNo[34], 6);
  EXPECT_NEAR(t.PlusStation[34], 0.86, 1e-9);
}

}  // namespace
}  // namespace sayanami
