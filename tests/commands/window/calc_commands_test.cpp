#include "commands/window/calc_commands.h"

#include <gtest/gtest.h>

#include "commands/window_command_fixture.h"
#include "files/route_document_reader.h"
#include "model/string_table.h"

namespace sayanami {
namespace {

using testing::RouteRow;
using CalcCommands = testing::WindowCommands;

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
// next division, a route of -1 rows.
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
    state.flags.StationCalcDone = 0;
    const RouteTable before = t;
    env.grid.SetCurrentCell(c.line, 6);
    if (c.ip)
      EXPECT_EQ(IpCalcCommand(state), CalcOutcome::Refused);
    else
      EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.box});
    EXPECT_EQ(env.grid.CurrentCol(), 1);
    EXPECT_EQ(state.flags.StationCalcDone, 1);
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
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].title, u"入力データ　エラー");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                              u"No 3 の名称が入力されていません、名称を入力してください。"});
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

}  // namespace
}  // namespace sayanami
