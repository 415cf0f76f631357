#include "commands/window/ui_state.h"

#include <gtest/gtest.h>

#include "commands/command_fixture.h"
#include "model/route_table.h"

namespace sayanami {
namespace {

using testing::CommandFixture;

using UiState = CommandFixture;

TEST_F(UiState, TotalModeCaptionAndCheck) {
  const struct {
    int16_t mode;
    int32_t item;
    std::u16string_view caption;
  } cases[] = {{0, 0, u"管芯管種別"}, {1, 1, u"測点管種別"}, {2, 2, u"管芯全"},
               {3, 3, u"測点全"},     {4, 4, u"平面管種別"}, {5, 5, u"平面全"},
               {6, -1, u"平面全"},    {-1, -1, u"平面全"}};
  for (const auto& c : cases) {
    state.settings.SOUENTYOU = c.mode;
    SetUiState(state, kUiShowTotalMode, u"");
    EXPECT_EQ(env.window.totalModeItem, c.item) << c.mode;
    // Outside 0 to 5 the caption stays as the last mode left it.
    EXPECT_EQ(env.window.totalButtonCaption, c.caption) << c.mode;
  }
}

TEST_F(UiState, StationModeCheck) {
  const std::pair<int16_t, int32_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {-1, 2}};
  for (auto [mode, item] : cases) {
    state.settings.SOKUTENNKAGENN = mode;
    SetUiState(state, kUiShowStationMode, u"");
    EXPECT_EQ(env.window.stationModeItem, item) << mode;
  }
}

TEST_F(UiState, TextsAndVisibility) {
  SetUiState(state, kUiSetTitle, u"材料表一覧");
  SetUiState(state, kUiSetFileLabel, u"/d/a.SNM");
  SetUiState(state, kUiSetEditorText, u"12");
  SetUiState(state, kUiShowEditor, u"False");
  SetUiState(state, kUiShowCalcButtons, u"false");
  SetUiState(state, kUiShowHelpControls, u" 0 ");
  EXPECT_EQ(env.window.title, u"材料表一覧");
  EXPECT_EQ(env.window.fileLabel, u"/d/a.SNM");
  EXPECT_EQ(env.window.editorText, u"12");
  EXPECT_FALSE(env.window.editorVisible);
  EXPECT_FALSE(env.window.calcButtonsVisible);
  EXPECT_FALSE(env.window.helpVisible);
  SetUiState(state, kUiShowHelpControls, u"-1");
  EXPECT_TRUE(env.window.helpVisible);

  // The copy keeps the editor's text without the blanks around it.
  env.window.editorText = u"  abc ";
  SetUiState(state, kUiCopyEditorText, u"ignored");
  EXPECT_EQ(state.flags.CellClipboard, u"abc");
  env.window.editorText = u"\u3000x y\u3000";
  SetUiState(state, kUiCopyEditorText, u"");
  EXPECT_EQ(state.flags.CellClipboard, u"x y");
}

TEST_F(UiState, ABooleanTextThatDoesNotReadFailsBeforeAnyChange) {
  for (int32_t mode : {kUiShowEditor, kUiShowCalcButtons, kUiShowHelpControls}) {
    try {
      SetUiState(state, mode, u"yes");
      ADD_FAILURE() << mode;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), kErrTypeMismatch);
    }
  }
  EXPECT_TRUE(env.window.editorVisible);
  EXPECT_TRUE(env.window.calcButtonsVisible);
  EXPECT_TRUE(env.window.helpVisible);
}

TEST_F(UiState, OtherModesDoNothing) {
  state.settings.SOUENTYOU = 3;
  for (int32_t mode : {0, 8, 11, 29, 30, 38, 39, 49, 51, 1000}) SetUiState(state, mode, u"True");
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(env.window.title, u"");
  EXPECT_EQ(env.window.totalModeItem, -1);
  EXPECT_EQ(env.grid.Rows(), 2);
}

// Route rows for the end-of-input question.
struct Rows {
  int first;
  int last;
};

TEST_F(UiState, EndOfInputQuestion) {
  const struct {
    const char* name;
    MsgAnswer answer;
    std::vector<Rows> coded;
    std::vector<int> uncoded;   // rows inside without a code (a heading text line)
    std::vector<int> sections;  // section breaks: no code, named as the end row
    int16_t rowCount;
  } cases[] = {
      {"No", MsgAnswer::No, {{1, 7}}, {}, {}, 500},
      {"empty route", MsgAnswer::Yes, {}, {}, {}, 0},
      {"all 500 coded", MsgAnswer::Yes, {{1, 500}}, {}, {}, 500},
      {"rows 1 to 7", MsgAnswer::Yes, {{1, 7}}, {}, {}, 7},
      {"heading, gap and section inside",
       MsgAnswer::Yes,
       {{2, 4}, {6, 8}, {10, 20}},
       {1, 5},
       {9},
       20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRoute(state.route);
    state.flags.InputFinished = 0;
    RouteTable& t = state.route;
    for (const Rows& rows : c.coded)
      for (int r = rows.first; r <= rows.last; ++r) {
        t.PipeKind[r] = u"K";
        t.Diameter[r] = 100;
        t.ItemCode[r] = u"1";
        t.ItemName[r] = u"直管";
      }
    for (int r : c.uncoded) {
      t.PipeKind[r] = u"X";
      t.ItemName[r] = u"配水管布設工事";
    }
    for (int r : c.sections) {
      t.StationNo[r] = SectionStation;
      t.ItemName[r] = kEndRowName;
    }
    // A stray length past the data is cleared by Yes.
    if (c.rowCount < 500) t.Length1[c.rowCount + 1] = 5;
    const RouteTable before = t;
    env.boxes.Script({c.answer});
    const MsgAnswer answer = ConfirmEndOfInput(state);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    const MessageBoxRequest box = env.boxes.shown[0];
    env.boxes.shown.clear();
    EXPECT_EQ(box.text, u"データ入力を終了しますか？ ( はい = 終了 )");
    EXPECT_EQ(box.title, u"新規入力");
    EXPECT_EQ(box.buttons, MsgButtons::YesNo);
    EXPECT_EQ(box.icon, MsgIcon::None);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(t.RowCount, c.rowCount);
    if (c.answer == MsgAnswer::No) {
      EXPECT_EQ(t, before);
      EXPECT_EQ(state.flags.InputFinished, 0);
      continue;
    }
    EXPECT_EQ(state.flags.InputFinished, 1);
    for (int r = 1; r <= c.rowCount; ++r) EXPECT_EQ(t.ItemName[r], before.ItemName[r]) << r;
    // The row after the route becomes its end row; every later one is blank.
    if (c.rowCount < 500) {
      EXPECT_EQ(t.ItemCode[c.rowCount + 1], u"");
      EXPECT_EQ(t.Length1[c.rowCount + 1], 0);
    }
    for (int r = c.rowCount + 2; r <= 500; ++r) {
      ASSERT_EQ(t.ItemName[r], u"") << r;
      ASSERT_EQ(t.PipeKind[r], u"") << r;
      ASSERT_EQ(t.Length1[r], 0) << r;
    }
    EXPECT_EQ(env.window.title, u"鞘並図作成");
  }
}

TEST_F(UiState, TheEndRowAfterTheRouteIsNotPartOfIt) {
  RouteTable& t = state.route;
  for (int r = 1; r <= 3; ++r) {
    t.PipeKind[r] = u"K";
    t.Diameter[r] = 100;
    t.ItemCode[r] = u"1";
  }
  t.StationNo[4] = EndRowStation;
  t.ItemName[4] = kEndRowName;
  t.ItemName[9] = u"迷子";  // a text row left further down is data too
  env.boxes.Script({MsgAnswer::Yes});
  ConfirmEndOfInput(state);
  EXPECT_EQ(t.RowCount, 9);
  env.boxes.Script({MsgAnswer::Yes});
  t.ItemName[9].clear();
  ConfirmEndOfInput(state);
  EXPECT_EQ(t.RowCount, 3);
  EXPECT_EQ(t.StationNo[4], 0);
}

// A route of 501 rows (the 501st put in by 1行挿入 or an automatic row)
// keeps its last row: the end row comes after it, as after a typed 9999.
TEST_F(UiState, TheEndOfAFullRouteComesAfterItsLastRow) {
  RouteTable& t = state.route;
  t.RowCount = MaxRowsWithAutomaticRows;
  for (int r = 1; r <= MaxRowsWithAutomaticRows; ++r) {
    t.PipeKind[r] = u"K";
    t.Diameter[r] = 100;
    t.ItemCode[r] = u"1";
    t.ItemName[r] = u"直管";
  }
  env.boxes.Script({MsgAnswer::Yes});
  ConfirmEndOfInput(state);
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.ItemCode[501], u"1");
  EXPECT_EQ(t.ItemName[501], u"直管");
  EXPECT_EQ(t.ItemCode[502], u"");
}

TEST_F(UiState, ModeFiftyThroughTheDispatcherAsks) {
  env.boxes.Script({MsgAnswer::No});
  SetUiState(state, kUiConfirmEndOfInput, u"True");
  EXPECT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(state.route.RowCount, 500);
}

}  // namespace
}  // namespace sayanami
