// Entries a column cannot take, typed over the cell as the window types
// them: a warning names what was typed, the row stays as it was, the editor
// keeps the typed text, selected, and no undo entry is made. And a 口径
// committed as it stands keeps its row as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/window/command_services.h"
#include "commands/window_command_fixture.h"

namespace sayanami {
namespace {

struct RefusedEntries : testing::WindowCommands {
  CommandServices real;

  RefusedEntries() {
    state.services = &real;
    env.grid.SetCellEntryHandler([this] { EnterCell(state); });
  }
  // Puts the cursor on a cell, types over what the editor loaded, presses Enter.
  void TypeOver(int32_t r, int32_t col, std::u16string_view keys, bool secondLine = false) {
    At(r, col, secondLine);
    ASSERT_TRUE(env.window.editorSelected) << r << "," << col;
    env.window.Type(keys);
    EditorKeyDown(state, kKeyEnter, 0);
  }
  // The typing was refused with the one warning `text`: the route as
  // `before`, no undo entry, the editor on the cell with the typed text,
  // selected.
  void ExpectRefused(const RouteTable& before, std::u16string_view typed,
                     const std::u16string& text, std::pair<int32_t, int32_t> cell) {
    ASSERT_EQ(env.boxes.shown.size(), 1u) << ToUtf8(typed);
    EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図の自動作図");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{text});
    EXPECT_TRUE(t == before) << ToUtf8(typed);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(Cursor(), cell);
    EXPECT_EQ(env.window.editorText, typed);
    EXPECT_TRUE(env.window.editorSelected);
  }
};

// 測点 takes whole numbers: 1.5, 2.5 and 0.4 used to become No.2, No.2 and
// No.0 (halves to even), and 1.2e1 No.12, without a word. Each is refused
// naming what was typed and what the column takes (the stations within
// ±9,997, and the codes 9998 and 9999); 3 and 12 typed as digits are taken.
TEST_F(RefusedEntries, AStationNumberWithAFractionIsRefused) {
  for (const char16_t* typed : {u"1.5", u"2.5", u"0.4", u"1.2e1", u"１．５"}) {
    KRoute();
    const RouteTable before = t;
    TypeOver(3, 1, typed);
    ExpectRefused(before, typed,
                  u"測点( " + std::u16string(typed) +
                      u" )は整数ではありません、整数で入力してください。\u3000測点 = [ -9,997 ～ "
                      u"9,997 , 9998 , 9999 ]",
                  {5, 1});
  }
  for (const auto& [typed, no] : {std::pair{u"3", 3}, std::pair{u"12", 12}}) {
    KRoute();
    TypeOver(3, 1, typed);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(t.StationNo[3], no);
    EXPECT_EQ(t.StationNoEntered[3], 1);
  }
}

// The count of a straight pipe (the upper line of 長さ on row 1, K φ150, 3
// pipes) holds one pipe or more: 0 used to become 1 without a word, and so
// did 0.5. Each is refused naming what was typed and the counts the line
// takes; 1 is taken.
TEST_F(RefusedEntries, ACountOfNoPipesIsRefused) {
  for (const char16_t* typed : {u"0", u"0.5"}) {
    KRoute();
    const RouteTable before = t;
    TypeOver(1, 6, typed);
    ExpectRefused(before, typed,
                  u"長さ( " + std::u16string(typed) +
                      u" )は範囲外です、確認してください。\u3000長さ = [ 1 ～ 9,999 本 ]",
                  {1, 6});
  }
  KRoute();
  TypeOver(1, 6, u"1");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(t.Length1[1], 1);
}

// Enter on a 口径 as it stands (the user moving through the row) keeps the
// row as it is: a typed pipe count (3, marked typed) keeps its mark, where
// it used to lose it; the editor moves on to 名称. A new size still starts
// from one pipe.
TEST_F(RefusedEntries, AnUnchangedDiameterKeepsTheRow) {
  KRoute();
  t.Length1Entered[1] = 1;
  RefreshInputGrid(state, 0);
  const RouteTable before = t;
  TypeOver(1, 4, u"150");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(t == before);
  EXPECT_EQ(t.Length1Entered[1], 1);
  EXPECT_EQ(Cursor(), std::make_pair(1, 5));

  TypeOver(1, 4, u"200");
  EXPECT_EQ(t.Diameter[1], 200);
  EXPECT_EQ(t.Length1[1], 1);
  EXPECT_EQ(t.Length1Entered[1], 0);
}

}  // namespace
}  // namespace sayanami
