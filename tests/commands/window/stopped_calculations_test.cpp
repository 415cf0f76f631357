// Calculations that do not run, on the bundled samples with the program's
// own services: a typed station whose number and plus differ in sign stops
// 測点計算 and IP間計算 with one box, which says how to write a station
// behind No.0, and leaves the route, the grid, the undo history and the
// document's state as they were; 測点計算 on the row that ends a stretch
// says why it does not run there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "commands/editor/cell_editor.h"
#include "commands/window/calc_commands.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window_command_fixture.h"

namespace sayanami {
namespace {

struct StoppedCalculations : testing::WindowCommands {
  CommandServices real;

  StoppedCalculations() { state.services = &real; }
  // The sample as opened: no undo entries, nothing asked.
  void Open(const char16_t* sample) {
    state.flags.DataModified = 0;
    env.dialogs.Choose(
        (std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / sample).u16string());
    OpenDocumentCommand(state);
    ASSERT_TRUE(BoxTexts().empty());
  }
  void Key(int32_t r, int32_t col, std::u16string_view text) {
    At(r, col);
    env.window.SetEditorText(text);
    EditorKeyDown(state, kKeyEnter, 0);
  }
  // The texts and colours of the grid's cells, line by line.
  std::vector<std::u16string> Grid() {
    std::vector<std::u16string> cells;
    for (int32_t line = 0; line < env.grid.Rows(); ++line)
      for (int32_t col = 0; col <= 12; ++col) cells.push_back(env.grid.CellText(line, col));
    return cells;
  }
};

bool SameUndo(const UndoStack& a, const UndoStack& b) {
  return a.entries == b.entries && a.lastId == b.lastId && a.rowMoves == b.rowMoves;
}

// The PVC sample (stations every 50 m) with row 1 typed as 測点 -1,
// ＋測点 10: a station number behind No.0 with a plus ahead of it. 測点計算
// and IP間計算 from row 1 each show the sign box once (it used to show once
// per pass of the recalculation, twice) with the hint, and change nothing:
// the end row (19) keeps No.4＋3.975, which the stopped walk used to take
// from it. Written -1 and -10, the station is taken.
TEST_F(StoppedCalculations, DifferingSignsStopTheCalculationWithOneBoxAndChangeNothing) {
  const std::u16string box =
      u"No 1　は、測点Noか＋測点の±が違います。No.0 より手前の測点は、測点Noと＋測点の両方に"
      u"「-」を付けて入力してください(例　測点 -1 , ＋測点 -10)。";
  for (const bool ip : {false, true}) {
    SCOPED_TRACE(ip ? "IP間計算" : "測点計算");
    Open(u"塩ビ配水管.SNM");
    Key(1, 1, u"-1");
    Key(1, 2, u"10");
    ASSERT_EQ(t.StationNo[1], -1);
    ASSERT_EQ(t.PlusStation[1], 10);
    ASSERT_EQ(t.StationNo[19], 4);
    ASSERT_DOUBLE_EQ(t.PlusStation[19], 3.975);
    BoxTexts();
    state.flags.DataModified = 0;
    state.flags.SavedMark = true;
    const RouteTable before = t;
    const UndoStack undoBefore = state.undo;
    At(1, 4);
    const std::vector<std::u16string> gridBefore = Grid();
    const CalcOutcome outcome = ip ? IpCalcCommand(state) : StationCalcCommand(state).outcome;
    EXPECT_EQ(outcome, CalcOutcome::StoppedByInputError);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].title, u"入力データ　エラー");
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{box});
    EXPECT_TRUE(t == before);
    EXPECT_EQ(t.StationNo[19], 4);
    EXPECT_DOUBLE_EQ(t.PlusStation[19], 3.975);
    EXPECT_TRUE(SameUndo(state.undo, undoBefore));
    EXPECT_EQ(Grid(), gridBefore);
    EXPECT_EQ(state.flags.DataModified, 0);
    EXPECT_TRUE(state.flags.SavedMark);
  }
  // -1 and -10: the row stands 60 m behind No.0, and the calculation runs.
  Open(u"塩ビ配水管.SNM");
  Key(1, 1, u"-1");
  Key(1, 2, u"-10");
  BoxTexts();
  At(1);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Calculated);
  EXPECT_TRUE(BoxTexts().empty());
}

// The NS sample's row 37, the end of its first stretch, shows the station
// the stretch reaches,
// No.6＋13.655, and nothing follows it: 測点計算 there is refused with a
// warning that says so and names row 1, where the stretch's calculation
// starts (it used to ask for a row with a station, which row 37 is). From
// row 1 the calculation runs and leaves row 37 its station.
TEST_F(StoppedCalculations, TheRowThatEndsAStretchSaysWhyNoCalculationStartsThere) {
  Open(u"NS形配水本管.SNM");
  ASSERT_TRUE(t.PipeKind[37].empty());  // the end of its first stretch
  const RouteTable before = t;
  At(37, 4);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Refused);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].title, u"測点計算\u3000エラー");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"No 37 の測点( No.6＋13.655 )は区間の終わりの行で、後ろに計算する行"
                            u"がないため、ここからは測点計算ができません。区間の最初の No 1 から"
                            u"計算してください。"});
  EXPECT_TRUE(t == before);
  At(1);
  EXPECT_EQ(StationCalcCommand(state).outcome, CalcOutcome::Calculated);
  EXPECT_EQ(t.StationNo[37], 6);
  EXPECT_DOUBLE_EQ(t.PlusStation[37], 13.655);
}

}  // namespace
}  // namespace sayanami
