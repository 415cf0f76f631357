#include "commands/window/output_commands.h"

#include <gtest/gtest.h>

#include "commands/editor/cell_entry.h"
#include "commands/window/small_commands.h"
#include "commands/window_command_fixture.h"
#include "model/string_table.h"

namespace sayanami {
namespace {

struct OutputCommands : testing::WindowCommands {
  void SetUp() override {
    Route({{u"K", 150, u"1", 1, 5000}, {u"K", 150, u"90"}, {u"K", 150, u"1", 1, 5000}});
    // The builder stand-in: one block of 30 material rows.
    services.buildTable = [](AppState& s) {
      s.materials.MaterialBlockStart[0] = 1;
      s.materials.MaterialBlockStart[1] = 1;
      s.materials.MaterialBlockStart[2] = 32;
    };
    services.Take();
  }
};

TEST_F(OutputCommands, NoToTheEndOfInputQuestionChangesOnlyColourOutput) {
  state.flags.InputFinished = 0;
  state.flags.MaterialsForCad = 1;
  state.settings.ZAIRYOUITIRAN = 1;
  state.settings.CutListMode = 1;
  state.settings.SUURYOUKEISAN = 1;
  void (*commands[])(AppState&) = {ExportInputDataColourCommand,
                                   ExportQuantitiesListCommand,
                                   MaterialListViewCommand,
                                   CutScheduleListViewCommand,
                                   PrintInputDataColourCommand,
                                   PrintMaterialListCommand,
                                   JwwConvertCommand,
                                   ExportInputDataCommand,
                                   PrintInputDataCommand};
  for (auto command : commands) {
    env.boxes.Script({MsgAnswer::No});
    command(state);
  }
  EXPECT_EQ(env.boxes.shown.size(), std::size(commands));
  EXPECT_TRUE(services.Take().empty());
  EXPECT_EQ(state.flags.ColourOutput, 0);
  EXPECT_EQ(state.flags.MaterialsForCad, 1);
  EXPECT_EQ(state.settings.ZAIRYOUITIRAN, 1);
  EXPECT_EQ(state.settings.CutListMode, 1);
  EXPECT_EQ(state.settings.SUURYOUKEISAN, 1);
  EXPECT_EQ(state.flags.DataModified, 0);
}

TEST_F(OutputCommands, ViewsBuildWithTheirModes) {
  JwwConvertCommand(state);
  CutScheduleListViewCommand(state);
  MaterialSummaryViewCommand(state);
  CutScheduleSummaryViewCommand(state);
  EXPECT_EQ(services.Take(), (std::vector<std::string>{
                                 "SetUiState 34",
                                 "BuildMaterialTable list/summary 0 cad 0 cut 0",
                                 "ShowCutScheduleView 0",
                                 "BuildMaterialTable list/summary 1 cad 0 cut 0",
                                 "ShowMaterialTableView 1",
                                 "BuildMaterialTable list/summary 1 cad 0 cut 1",
                                 "ShowCutScheduleView 1",
                             }));
  EXPECT_EQ(env.grid.TopRow(), 1);
  EXPECT_EQ(env.grid.CurrentRow(), 1);
}

// After JWW変換 the printed table and the schedule are those of the views:
// their builds are not filtered as the conversion's own build is.
TEST_F(OutputCommands, OutputsAfterTheConversionBuildTheViewsTable) {
  JwwConvertCommand(state);
  EXPECT_EQ(state.flags.MaterialsForCad, 1);
  PrintMaterialListCommand(state);
  JwwConvertCommand(state);
  CutScheduleSummaryViewCommand(state);
  EXPECT_EQ(services.Take(), (std::vector<std::string>{
                                 "SetUiState 34",
                                 "BuildMaterialTable list/summary 0 cad 0 cut 0",
                                 "PrintMaterialTable 0",
                                 "SetUiState 34",
                                 "BuildMaterialTable list/summary 1 cad 0 cut 1",
                                 "ShowCutScheduleView 1",
                             }));
}

// The list print after the summary view prints the list; each print takes
// its first row from the grid only in the view of its own table.
TEST_F(OutputCommands, PrintsSetTheirModeAndProposeTheirFirstRow) {
  MaterialSummaryViewCommand(state);
  env.window.title = ErrorText(kTextMaterialSummary);
  env.grid.SetCellText(5, 0, u"7");
  env.grid.SetTopRow(5);
  services.Take();
  PrintMaterialListCommand(state);
  PrintMaterialSummaryCommand(state);
  env.window.title = ErrorText(kTextInputView);
  env.grid.SetCellText(5, 0, u"3");
  PrintInputDataColourCommand(state);
  env.window.title = ErrorText(kTextMaterialList);
  PrintInputDataCommand(state);
  EXPECT_EQ(services.Take(), (std::vector<std::string>{
                                 "BuildMaterialTable list/summary 0 cad 0 cut 0",
                                 "PrintMaterialTable 0",
                                 "BuildMaterialTable list/summary 1 cad 0 cut 0",
                                 "PrintMaterialTable 1",
                                 "PrintInputData colour 1",
                                 "PrintInputData colour 0",
                             }));
  EXPECT_EQ(state.flags.ColourOutput, 0);
  ASSERT_EQ(env.printDialog.shown.size(), 4u);
  const int32_t proposed[] = {1, 7, 3, 1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(env.printDialog.shown[i].fromPage, proposed[i]) << i;
  // The highest printable rows: the last material row, the row after the route.
  EXPECT_EQ(env.printDialog.shown[0].maxPage, 30);
  EXPECT_EQ(env.printDialog.shown[2].maxPage, 4);
}

TEST_F(OutputCommands, ACancelledPrintDialogIsSilent) {
  env.printDialog.cancel = true;
  PrintInputDataColourCommand(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(state.flags.ColourOutput, 0);
  EXPECT_EQ(env.printer.calls, std::vector<std::u16string>{u"abandon"});
  EXPECT_TRUE(services.Take().empty());
}

TEST_F(OutputCommands, ExcelCommandsSetTheirModesAndGoOnPastErrors) {
  services.failExport = true;
  state.flags.ColourOutput = 0;
  ExportInputDataColourCommand(state);
  EXPECT_EQ(state.flags.ColourOutput, 0);
  ExportQuantitiesSummaryCommand(state);
  EXPECT_EQ(services.Take(), (std::vector<std::string>{"ExportInputDataToExcel colour 1",
                                                       "ExportQuantitiesToExcel 1 1 1"}));
  EXPECT_TRUE(env.boxes.shown.empty());
}

TEST_F(OutputCommands, ToolbarPrintFollowsTheShownView) {
  env.window.title = ErrorText(kTextCutScheduleList) + u"(入力順)";
  ToolbarButtonCommand(state, u"印刷");
  EXPECT_TRUE(services.Take().empty());
  EXPECT_TRUE(env.printDialog.shown.empty());
  env.window.title = ErrorText(kTextMaterialSummary);
  ToolbarButtonCommand(state, u"印刷");
  ASSERT_EQ(services.log.size(), 2u);
  EXPECT_EQ(services.Take()[1], "PrintMaterialTable 1");
  ToolbarButtonCommand(state, u"ＪＷ変換");
  EXPECT_EQ(services.Take(), std::vector<std::string>{"SetUiState 34"});
  ToolbarButtonCommand(state, u"ヘルプ");
  // The bundled program folder holds the manual and no help file.
  EXPECT_EQ(env.shell.opened,
            std::vector<std::u16string>{state.settings.FILEDIR + u"manual/index.html"});
}

struct Paging : testing::WindowCommands {};

TEST_F(Paging, InputView) {
  Route(std::vector<testing::RouteRow>(100, {u"K", 150, u"1", 1, 5000}));
  const struct {
    int32_t top, current;
    bool next;
    int32_t newTop, newCurrent;
  } cases[] = {{2, 5, true, 41, 41}, {1, 60, true, 41, 60}, {161, 170, true, 163, 170},
               {1, 1, false, 1, 1},  {42, 80, false, 3, 3}, {41, 41, false, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << " " << c.current << " " << c.next);
    env.grid.SetTopRow(c.top);
    env.grid.SetCurrentCell(c.current, 3);
    if (c.next)
      NextPageCommand(state);
    else
      PreviousPageCommand(state);
    EXPECT_EQ(env.grid.TopRow(), c.newTop);
    EXPECT_EQ(env.grid.CurrentRow(), c.newCurrent);
  }
  // On 10 rows the page cannot move.
  Route(std::vector<testing::RouteRow>(10, {u"K", 150, u"1", 1, 5000}));
  env.grid.SetTopRow(1);
  NextPageCommand(state);
  EXPECT_EQ(env.grid.TopRow(), 1);
}

// A grid with room for fewer than 40 lines pages by what it shows, in whole
// route rows (25 lines: 24) and never less than one row; the last page
// still ends on the last line 2 x 100 + 2 = 202. The cut-schedule views
// page by the lines shown as well.
TEST_F(Paging, ByWhatTheGridShows) {
  Route(std::vector<testing::RouteRow>(100, {u"K", 150, u"1", 1, 5000}));
  const struct {
    int32_t room, top, current;
    bool next;
    int32_t newTop, newCurrent;
  } cases[] = {{25, 2, 5, true, 25, 25},       {25, 1, 60, true, 25, 60},
               {25, 171, 175, true, 179, 179}, {25, 179, 200, false, 155, 155},
               {25, 25, 20, false, 1, 20},     {1, 7, 7, true, 9, 9},
               {1, 9, 9, false, 7, 7},         {60, 1, 1, true, 41, 41}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.room << " " << c.top << " " << c.next);
    env.grid.SetVisibleLines(c.room);
    env.grid.SetTopRow(c.top);
    env.grid.SetCurrentCell(c.current, 3);
    if (c.next)
      NextPageCommand(state);
    else
      PreviousPageCommand(state);
    EXPECT_EQ(env.grid.TopRow(), c.newTop);
    EXPECT_EQ(env.grid.CurrentRow(), c.newCurrent);
  }
  env.window.title = ErrorText(kTextCutScheduleList) + u"(入力順)";
  env.grid.SetRows(60);
  env.grid.SetVisibleLines(12);
  env.grid.SetTopRow(1);
  NextPageCommand(state);
  EXPECT_EQ(env.grid.TopRow(), 13);
  PreviousPageCommand(state);
  EXPECT_EQ(env.grid.TopRow(), 1);
}

// With the cursor in 名称 the code lists under the grid take height from it,
// the more the longer the lists of the row's kind: here 16 lines shown on
// the NS rows 1 to 37, 18 on the K rows 38 to 45 (lines 1 to 92). A page is
// what the grid shows once the cell entry has put up the lists of the new
// current row. Down from line 71 (16 shown) first tries 77, on a K row: the
// last full page of 18 lines starts at 92 - 18 + 1 = 75. Up from 75 (18
// shown) first tries 57, on an NS row: 16 lines from 57 would pass over 73
// and 74, so the page starts at 75 - 16 = 59.
TEST_F(Paging, ByWhatTheGridShowsBelowTheCodeLists) {
  std::vector<testing::RouteRow> rows(37, {u"NS", 150, u"1", 1, 5000});
  rows.resize(45, {u"K", 150, u"1", 1, 5000});
  Route(rows);
  env.window.onHelpChanged = [this] {
    const bool lists =
        env.window.helpVisible && !env.window.help[HelpControl::CodeList].text.empty();
    const int32_t r = (env.grid.CurrentRow() + 1) / 2;
    env.grid.SetVisibleLines(!lists ? 22 : t.PipeKind[r] == u"NS" ? 16 : 18);
  };
  const struct {
    int32_t top, current;
    bool next;
    int32_t newTop, newCurrent, shown;
  } cases[] = {{71, 71, true, 75, 75, 18}, {75, 80, false, 59, 59, 16}, {1, 1, true, 17, 17, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << " " << c.next);
    env.grid.SetTopRow(c.top);
    env.grid.SetCurrentCell(c.current, 5);
    EnterCell(state);
    if (c.next)
      NextPageCommand(state);
    else
      PreviousPageCommand(state);
    EXPECT_EQ(env.grid.TopRow(), c.newTop);
    EXPECT_EQ(env.grid.CurrentRow(), c.newCurrent);
    EXPECT_EQ(env.grid.VisibleLines(), c.shown);
  }
}

TEST_F(Paging, AboutAndInputView) {
  AboutCommand(state);
  EXPECT_EQ(env.window.aboutShown, 1);
  env.window.title = ErrorText(kTextMaterialList);
  env.grid.SetRows(20);
  env.grid.SetTopRow(9);
  InputViewCommand(state);
  EXPECT_EQ(env.window.title, u"鞘並図作成");
  EXPECT_EQ(env.grid.CurrentRow(), 1);
  EXPECT_EQ(env.grid.CurrentCol(), 1);
}

}  // namespace
}  // namespace sayanami
