// Every command of the menus on the routes where run-time errors hid: the
// empty route of 新規入力, the end row of a route, and a route of one row.
// Each command either does its work or says in words why not; none shows
// a run-time error number.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/window/calc_commands.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window/output_commands.h"
#include "commands/window/small_commands.h"
#include "commands/window_command_fixture.h"

namespace sayanami {
namespace {

struct MenuSweep : testing::WindowCommands {
  CommandServices real;
  MenuSweep() { state.services = &real; }
};

TEST_F(MenuSweep, NoCommandShowsARunTimeErrorNumber) {
  const struct {
    const char* name;
    std::function<void(AppState&)> run;
  } commands[] = {
      {"測点計算", [](AppState& s) { StationCalcCommand(s); }},
      {"IP間計算", [](AppState& s) { IpCalcCommand(s); }},
      {"総延長 button", TotalModeButtonCommand},
      {"総延長 item", [](AppState& s) { TotalModeItemCommand(s, 3); }},
      {"測点加算", [](AppState& s) { StationModeItemCommand(s, 1); }},
      {"コピー", CopyCommand},
      {"貼り付け", PasteCommand},
      {"戻る", UndoCommand},
      {"１行コピー", RowCopyCommand},
      {"１行貼り付け", RowPasteCommand},
      {"１行挿入", RowInsertCommand},
      {"１行削除", RowDeleteCommand},
      {"材料表一覧", MaterialListViewCommand},
      {"材料表集計", MaterialSummaryViewCommand},
      {"切管調書一覧", CutScheduleListViewCommand},
      {"切管調書集計", CutScheduleSummaryViewCommand},
      {"入力データ印刷", PrintInputDataCommand},
      {"材料表印刷", PrintMaterialListCommand},
      {"材料表集計印刷", PrintMaterialSummaryCommand},
      {"入力データExcel", ExportInputDataCommand},
      {"数量Excel", ExportQuantitiesListCommand},
      {"数量集計Excel", ExportQuantitiesSummaryCommand},
      {"JWW変換", JwwConvertCommand},
      {"次頁", NextPageCommand},
      {"前頁", PreviousPageCommand},
      {"入力画面", InputViewCommand},
  };
  const struct {
    const char* name;
    std::function<void(MenuSweep&)> setUp;
  } routes[] = {
      {"empty route",
       [](MenuSweep& f) {
         f.state.flags.DataModified = 0;
         NewInputCommand(f.state);
         f.At(1, 1);
       }},
      {"end row",
       [](MenuSweep& f) {
         f.KRoute();
         f.At(f.t.RowCount + 1, 1);
       }},
      {"one row",
       [](MenuSweep& f) {
         f.Route({{u"K", 150, u"1", 2, 5000}});
         f.At(1, 1);
       }},
  };
  for (const auto& route : routes) {
    for (const auto& command : commands) {
      SCOPED_TRACE(std::string(route.name) + ", " + command.name);
      route.setUp(*this);
      env.boxes.shown.clear();
      command.run(state);
      // The same command again on what it left.
      command.run(state);
      for (const MessageBoxRequest& box : env.boxes.shown)
        EXPECT_EQ(box.text.find(u"エラーNo"), std::u16string::npos) << ToUtf8(box.text);
    }
  }
}

}  // namespace
}  // namespace sayanami
