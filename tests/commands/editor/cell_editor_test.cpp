#include "commands/editor/cell_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "commands/editor/cell_commits.h"
#include "commands/editor/cell_entry.h"
#include "commands/editor/item_code_commit.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window_command_fixture.h"
#include "model/string_table.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::RouteRow;

struct CellEditor : testing::WindowCommands {
  CommandServices real;

  CellEditor() { state.services = &real; }

  // Types text into (route row r, column col) and presses a key.
  void Key(int32_t r, int32_t col, std::u16string_view text, int16_t key = kKeyEnter,
           int16_t shift = 0, bool secondLine = false) {
    At(r, col, secondLine);
    env.window.SetEditorText(text);
    EditorKeyDown(state, key, shift);
  }
  void Line(int32_t line, int32_t col, std::u16string_view text, int16_t key = kKeyEnter,
            int16_t shift = 0) {
    env.grid.SetCurrentCell(line, col);
    env.window.SetEditorText(text);
    EditorKeyDown(state, key, shift);
  }
};

// --- Keys and the frame ------------------------------------------------------

TEST_F(CellEditor, NavigationKeysMoveOneRouteRow) {
  KRoute();  // RowCount 5: data lines 1 to 12
  const struct {
    int32_t line;
    int16_t key;
    int32_t expectedLine;
  } cases[] = {
      {1, kKeyUp, 1},   {2, kKeyUp, 1},   {3, kKeyUp, 1},    {5, kKeyUp, 3},     {6, kKeyUp, 3},
      {1, kKeyDown, 4}, {2, kKeyDown, 4}, {9, kKeyDown, 12}, {11, kKeyDown, 12}, {12, kKeyDown, 12},
  };
  for (const auto& c : cases) {
    Line(c.line, 4, u"", c.key);
    EXPECT_EQ(Cursor(), std::make_pair(c.expectedLine, 4)) << c.line << " key " << c.key;
  }
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_EQ(UndoCount(), 0);
}

TEST_F(CellEditor, EnterOnFixedColumnsMovesOnAndMarksModified) {
  KRoute();
  const RouteTable before = t;
  const struct {
    int32_t row, col;
    int16_t shift;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {
      {2, 9, 0, {5, 1}},   {2, 11, 0, {5, 1}},
      {5, 12, 0, {11, 1}}, {6, 9, 0, {10, 1}},  // the row after the last is refused and tidied
      {2, 9, 1, {3, 9}},                        // Shift keeps the cursor
  };
  for (const auto& c : cases) {
    Key(c.row, c.col, u"x", kKeyEnter, c.shift);
    EXPECT_EQ(Cursor(), c.cursor) << c.row << "," << c.col;
  }
  EXPECT_TRUE(t == before);
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_FALSE(env.window.savedMark);
  EXPECT_EQ(UndoCount(), 4);
}

// A blank line below the route holds no row: nothing is stored or recorded.
TEST_F(CellEditor, EnterOnABlankLineGoesToTheRowAfterTheLast) {
  KRoute();
  const RouteTable before = t;
  Line(30, 3, u"K");
  EXPECT_TRUE(t == before);
  EXPECT_EQ(Cursor(), std::make_pair(11, 1));
  EXPECT_EQ(state.flags.DataModified, 0);
  EXPECT_EQ(UndoCount(), 0);
}

// --- Station columns ---------------------------------------------------------

TEST_F(CellEditor, StationNumbersAndPlusDistances) {
  const struct {
    const char16_t* text;
    int16_t subtract;
    int16_t stationNo;
    double plus;
  } plusCases[] = {
      {u"125", 0, 5, 25},           {u"125", 1, 1, 25},
      {u"-120", 0, 1, -20},         {u"100", 0, 5, 0},
      {u"-1.2345", 0, 3, -1.234},   {u"30", 0, 3, 30},
      {u"－１２．５", 0, 3, -12.5},
  };
  for (const auto& c : plusCases) {
    KRoute();
    state.settings.SOKUTENNKAGENN = 0;
    t.StationNo[3] = 3;
    t.Subtract[3] = c.subtract;
    Key(3, 2, c.text);
    EXPECT_EQ(t.StationNo[3], c.stationNo) << ToUtf8(c.text);
    EXPECT_DOUBLE_EQ(t.PlusStation[3], c.plus) << ToUtf8(c.text);
    EXPECT_EQ(t.PlusEntered[3], 1);
    EXPECT_EQ(state.settings.SOKUTENNKAGENN, c.subtract == 1 ? 2 : 0);
    EXPECT_EQ(Cursor(), std::make_pair(5, 3));
  }
  const struct {
    const char16_t* text;
    int16_t no;
  } noCases[] = {{u"12", 12}, {u"１４", 14}, {u"", 0}};
  for (const auto& c : noCases) {
    Key(3, 1, c.text);
    EXPECT_EQ(t.StationNo[3], c.no) << ToUtf8(c.text);
    EXPECT_EQ(t.StationNoEntered[3], c.no != 0 ? 1 : 0);
  }
  // Not a number, past the station range, or a fraction (once rounded
  // half to even, 12.5 to No.12 and 13.5 to No.14, without a word):
  // refused, the row kept.
  t.StationNo[3] = 7;
  for (const char16_t* text : {u"abc", u"40000", u"12.5", u"13.5"}) {
    Key(3, 1, text);
    EXPECT_EQ(t.StationNo[3], 7);
  }
  EXPECT_EQ(
      BoxTexts(),
      (std::vector<std::u16string>{
          u"測点( abc )は数値ではありません、確認してください。\u3000測点 = [ -9,997 ～ 9,997 , "
          u"9998 , 9999 ]",
          u"測点( 40000 )は範囲外です、確認してください。\u3000測点 = [ -9,997 ～ 9,997 , 9998 "
          u", 9999 ]",
          u"測点( 12.5 )は整数ではありません、整数で入力してください。\u3000測点 = [ -9,997 ～ "
          u"9,997 , 9998 , 9999 ]",
          u"測点( 13.5 )は整数ではありません、整数で入力してください。\u3000測点 = [ -9,997 ～ "
          u"9,997 , 9998 , 9999 ]"}));
}

// Without a positive interval the plus distance stays as typed; a carry that
// would take the station number past 9997 (or below -9997) is refused with
// the plus distances the row takes, and the row stays as it was.
TEST_F(CellEditor, PlusCarryWithoutIntervalOrPastTheStationRange) {
  KRoute();
  state.settings.LEN = 0;
  Key(3, 2, u"125");
  EXPECT_DOUBLE_EQ(t.PlusStation[3], 125);
  EXPECT_EQ(t.StationNo[3], 0);
  EXPECT_TRUE(BoxTexts().empty());
  const struct {
    int16_t no, subtract;
    const char16_t* text;
    int16_t stored;         // the station number kept, or 0 when refused
    const char16_t* takes;  // what the refusal names
  } cases[] = {
      // 9990 and 7 intervals: 9997; 8 would reach the section code (a
      // refusal of its own), 10 would pass the range.
      {9990, 0, u"399.999", 9997, nullptr},
      {9990, 0, u"500", 0, u"-99,999.999 ～ 399.999 m"},
      // Counted downward, the same plus distance runs the other way.
      {-9990, 1, u"400", 0, u"-99,999.999 ～ 399.999 m"},
      {9990, 1, u"400", 9982, nullptr},
      {-9990, 0, u"-399.999", -9997, nullptr},
      {-9990, 0, u"-400", 0, u"-399.999 ～ 99,999.999 m"},
      // A station number of a file past the range: a plus distance below one
      // interval carries nothing and is taken.
      {32767, 0, u"49.999", 32767, nullptr},
      {32767, 0, u"100", 0, u"-99,999.999 ～ 49.999 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.no << " " << ToUtf8(c.text));
    KRoute();
    state.settings.LEN = 50;
    state.settings.SOKUTENNKAGENN = 0;
    t.StationNo[3] = c.no;
    t.Subtract[3] = c.subtract;
    t.PlusStation[3] = 0;
    Key(3, 2, c.text);
    if (c.takes == nullptr) {
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(t.StationNo[3], c.stored);
    } else {
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"＋測点( " + std::u16string(c.text) +
                                                        u" )は範囲外です、確認してください。"
                                                        u"\u3000＋測点 = [ " +
                                                        c.takes + u" ]"});
      EXPECT_EQ(t.StationNo[3], c.no);
      EXPECT_DOUBLE_EQ(t.PlusStation[3], 0);
    }
  }
}

// A plus distance whose carry would make the station number the end or
// section code is refused with a word: the row, the undo stack and the
// typed text stay. Past the codes lies the range's own refusal. LEN 50.
TEST_F(CellEditor, PlusCarryNeverMakesTheEndOrSectionCode) {
  const struct {
    int16_t no, subtract;
    const char16_t* text;
    const char16_t* box;  // nullptr: taken, with `carried`
    int16_t carried;
  } cases[] = {
      {9997, 0, u"60",
       u"＋測点( 60 )では測点が No.9998 になります。測点 9998 と 9999 は区切りと終了に使う番号です、確認してください。",
       0},
      {9997, 0, u"１１０",
       u"＋測点( １１０ )では測点が No.9999 になります。測点 9998 と 9999 は区切りと終了に使う番号です、確認してください。",
       0},
      {10000, 1, u"60",
       u"＋測点( 60 )では測点が No.9999 になります。測点 9998 と 9999 は区切りと終了に使う番号です、確認してください。",
       0},
      {9997, 0, u"160",
       u"＋測点( 160 )は範囲外です、確認してください。\u3000＋測点 = [ -99,999.999 ～ 49.999 m ]",
       0},
      {9997, 0, u"40", nullptr, 9997},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    KRoute();
    state.settings.SOKUTENNKAGENN = 0;
    Station(3, c.no, 0);
    t.Subtract[3] = c.subtract;
    const RouteTable before = t;
    const int32_t undoBefore = UndoCount();
    Key(3, 2, c.text);
    if (c.box != nullptr) {
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{c.box});
      EXPECT_TRUE(t == before);
      EXPECT_EQ(env.window.editorText, c.text);
      EXPECT_EQ(UndoCount(), undoBefore);
    } else {
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(t.StationNo[3], c.carried);
      EXPECT_EQ(UndoCount(), undoBefore + 1);
    }
  }
}

TEST_F(CellEditor, EndCodeOnAnOpenedRoute) {
  std::vector<RouteRow> rows(20, RouteRow{u"K", 150, u"1", 1, 5000});
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    Route(rows);
    t.StationNo[5] = 4;
    t.StationNoEntered[5] = 1;
    const RouteTable before = t;
    env.boxes.Script({answer});
    Key(5, 1, u"9999");
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"以降が削除されます。"});
    if (answer == MsgAnswer::Cancel) {
      EXPECT_TRUE(t == before);
      EXPECT_EQ(state.flags.DataModified, 0);
    } else {
      EXPECT_EQ(t.RowCount, 4);
      EXPECT_EQ(t.ItemName[5], kEndRowName);
      EXPECT_TRUE(t.PipeKind[5].empty());
      EXPECT_TRUE(t.PipeKind[6].empty());
      EXPECT_EQ(t.KindStatus[20], 1);
      EXPECT_EQ(t.StationNo[5], 0);
    }
  }
}

// During new input the end code asks whenever it would leave data out: on a
// row that holds data (the last one included) and above rows that do. OK
// clears the row, so that nothing outside the count still shows; Cancel
// changes nothing. Past the data nothing is asked.
TEST_F(CellEditor, EndCodeDuringNewInput) {
  const struct {
    int32_t row;
    MsgAnswer answer;
    bool asked;
    int32_t rowCount;
  } cases[] = {{3, MsgAnswer::Cancel, true, 500},
               {5, MsgAnswer::Cancel, true, 500},
               {5, MsgAnswer::Ok, true, 4},
               {6, MsgAnswer::Ok, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << " " << static_cast<int>(c.answer));
    KRoute();
    state.flags.InputFinished = 0;
    t.RowCount = 500;
    const RouteTable before = t;
    env.boxes.Script({c.answer});
    Key(c.row, 1, u"9999");
    EXPECT_EQ(BoxTexts(), c.asked ? std::vector<std::u16string>{u"以降が削除されます。"}
                                  : std::vector<std::u16string>{});
    EXPECT_EQ(t.RowCount, c.rowCount);
    if (c.answer == MsgAnswer::Cancel) {
      EXPECT_TRUE(t == before);
      EXPECT_EQ(state.flags.InputFinished, 0);
      continue;
    }
    EXPECT_EQ(state.flags.InputFinished, 1);
    // The row that ends the route holds no data; the counted rows keep theirs.
    EXPECT_TRUE(t.PipeKind[c.rowCount + 1].empty());
    EXPECT_EQ(t.ItemName[c.rowCount + 1], kEndRowName);
    for (int32_t r = 1; r <= c.rowCount; ++r) EXPECT_EQ(t.PipeKind[r], u"K") << r;
  }
}

// On an opened route the last data row ends the route only after the same
// question: the row is then cleared.
TEST_F(CellEditor, EndCodeOnTheLastDataRowAsks) {
  std::vector<RouteRow> rows(20, RouteRow{u"K", 150, u"1", 1, 5000});
  Route(rows);
  env.boxes.Script({MsgAnswer::Ok});
  Key(20, 1, u"9999");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"以降が削除されます。"});
  EXPECT_EQ(t.RowCount, 19);
  EXPECT_TRUE(t.PipeKind[20].empty());
  EXPECT_EQ(t.ItemName[20], kEndRowName);
}

TEST_F(CellEditor, SectionCodeOnACodedRowAsks) {
  KRoute();
  env.boxes.Script({MsgAnswer::Cancel});
  t.StationNo[5] = 2;
  Key(5, 1, u"9998");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"この欄のデータが削除されます。"});
  EXPECT_EQ(t.StationNo[5], 2);
  EXPECT_EQ(t.ItemCode[5], u"1");
}

// --- Kind, diameter, restraint, station distance ---------------------------------

TEST_F(CellEditor, KindColumn) {
  Route({{u"P1", 200, u"1", 1, 5000},
         {u"P", 200, u"1", 1, 5000},
         {u"P1", 300, u"1", 1, 5000},
         {u"K", 150, u"1", 1, 5000}});
  Key(2, 3, u"");
  EXPECT_EQ(t.PipeKind[2], u"P");
  Key(4, 3, u"");
  EXPECT_EQ(t.PipeKind[4], u"P1");
  Key(4, 3, u"ns");
  EXPECT_EQ(t.PipeKind[4], u"NS");
  EXPECT_EQ(Cursor(), std::make_pair(7, 4));
  Key(4, 3, u"ＱＱ");  // no such kind: refused with a word, the kind kept
  EXPECT_EQ(t.PipeKind[4], u"NS");
  EXPECT_EQ(env.window.editorText, u"ＱＱ");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{u"管種( QQ )は有りません、確認してください。"});
}

// An Enter on 管種 that commits the kind the row has (typed again, in any
// case or width, or left empty below a row of that kind) keeps the row as it
// is, as the same size in 口径 does: the 3 pipes of row 1 (a count typed on
// the count line is stored unflagged) stay 3, the bend of row 2 keeps its
// 曲点 U45, the existing pipe of row 4 its typed length 2,500; the cursor
// goes on to 口径. A new kind still takes the catalogue's lengths: NS on the
// pipe gives one pipe of the NS catalogue's 5,000.
TEST_F(CellEditor, AnUnchangedKindKeepsTheRow) {
  auto route = [&] {
    Route({{u"K", 150, u"1", 3, 5000},
           {u"K", 150, u"45", 200, 200},
           {u"K", 150, u"1", 1, 5000},
           {u"X", 150, u"", 0, 2500}});
    t.BendPoint[2] = u"U45";
    t.Length2Entered[4] = 1;
    RefreshInputGrid(state, 0);
  };
  const struct {
    int32_t row;
    const char16_t* text;
  } cases[] = {{1, u"K"}, {1, u"k"}, {1, u"Ｋ"}, {2, u"K"}, {2, u""}, {4, u"x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << " " << ToUtf8(c.text));
    route();
    ASSERT_EQ(t.KindStatus[c.row], 0);
    const RouteRowValues before = ReadRouteRow(t, c.row);
    Key(c.row, 3, c.text);
    EXPECT_TRUE(ReadRouteRow(t, c.row) == before);
    EXPECT_EQ(Cursor(), std::make_pair(2 * c.row - 1, 4));
    EXPECT_TRUE(BoxTexts().empty());
  }
  route();
  Key(1, 3, u"NS");
  EXPECT_EQ(t.PipeKind[1], u"NS");
  EXPECT_EQ(t.Length1[1], 1);
  EXPECT_EQ(t.Length2[1], 5000);
}

TEST_F(CellEditor, DiameterColumn) {
  KRoute();
  Key(1, 4, u"-150");
  EXPECT_EQ(t.Length1[1], 3);
  EXPECT_EQ(std::fabs(t.Diameter[1]), 150);
  Key(1, 4, u"200");
  EXPECT_EQ(t.Diameter[1], 200);
  EXPECT_EQ(t.Length1[1], 1);
  EXPECT_EQ(Cursor(), std::make_pair(1, 5));
  Key(3, 4, u"φ1,200");
  EXPECT_EQ(t.Diameter[3], 1200);
  Key(3, 4, u"150A");  // no number: refused naming the kind's sizes, the row kept
  EXPECT_EQ(t.Diameter[3], 1200);
  const std::vector<std::u16string> boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].starts_with(
      u"口径( 150A )は数値ではありません、確認してください。\u3000口径 = [ 75 , 100 , 150 , "))
      << ToUtf8(boxes[0]);
  EXPECT_TRUE(boxes[0].ends_with(u" , 2400 , 2600 ]")) << ToUtf8(boxes[0]);
}

TEST_F(CellEditor, RestraintColumn) {
  const struct {
    const char16_t* text;
    int16_t restraint;
  } cases[] = {{u"ｇ", 5},  {u"g", 5},  {u"G", 5}, {u"-g", 7}, {u"+G", 8},
               {u"2.5", 2}, {u"-1", 1}, {u"", 0},  {u"ｘ", 0}};
  for (const auto& c : cases) EXPECT_EQ(TypedRestraint(c.text), c.restraint) << ToUtf8(c.text);
  // Through the commit, the junction checks of the row have their say: on
  // steel pipes the GF codes become their steel forms.
  Route({{u"SP", 150, u"1", 1, 6000}, {u"SP", 150, u"1", 1, 6000}, {u"SP", 150, u"1", 1, 6000}});
  Key(2, 7, u"+g");
  EXPECT_EQ(t.Restraint[2], 8);
  EXPECT_EQ(Cursor(), std::make_pair(5, 1));
  // A number past the restraint codes is refused, the old value kept.
  Key(2, 7, u"40000");
  EXPECT_EQ(t.Restraint[2], 8);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"離脱( 40000 )は範囲外です、確認してください。\u3000離脱 = "
                            u"[ 0 ～ 9 , G , -G , +G ]"});
  // On a bend the cursor goes on to 曲点.
  KRoute();
  Key(2, 7, u"1");
  EXPECT_EQ(Cursor(), std::make_pair(3, 8));
}

TEST_F(CellEditor, StationDistanceColumn) {
  KRoute();
  const struct {
    const char16_t* text;
    double stored;
    int16_t entered;
  } cases[] = {{u"0", ZeroMarker, 1}, {u"0.0", 0, 1}, {u"1234", 1234, 1}, {u"", 0, 0}};
  for (const auto& c : cases) {
    t.StationNo[3] = 1;
    t.StationLen1[3] = 4000;
    t.StationLenEntered[3] = 0;
    Key(3, 10, c.text);
    EXPECT_EQ(t.StationLen1[3], c.stored) << ToUtf8(c.text);
    EXPECT_EQ(t.StationLenEntered[3], c.entered) << ToUtf8(c.text);
  }
}

// --- Length ----------------------------------------------------------------------

TEST_F(CellEditor, LengthOfAStraightPipe) {
  const struct {
    const char16_t* text;
    bool second;
    double length1, length2;
    int16_t entered2;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {
      {u"3", false, 3, 5000, 0, {1, 7}},
      {u"", false, 1, 5000, 0, {1, 7}},
      // A count below one pipe is refused (it once became one): the row
      // keeps its 2 pipes and the cursor its cell.
      {u"0", false, 2, 5000, 0, {1, 6}},
      {u"0.5", false, 2, 5000, 0, {1, 6}},
      {u"4000", true, 2, 4000, 1, {3, 1}},
      {u"5000", true, 2, 5000, 0, {3, 1}},
  };
  for (const auto& c : cases) {
    KRoute();
    t.Length1[1] = 2;
    Key(1, 6, c.text, kKeyEnter, 0, c.second);
    EXPECT_EQ(t.Length1[1], c.length1) << ToUtf8(c.text);
    EXPECT_EQ(t.Length2[1], c.length2) << ToUtf8(c.text);
    EXPECT_EQ(t.Length2Entered[1], c.entered2) << ToUtf8(c.text);
    EXPECT_EQ(Cursor(), c.cursor) << ToUtf8(c.text);
  }
}

TEST_F(CellEditor, LengthOfACutPipeAndTheTenMillimetreRule) {
  KRoute();
  t.ItemCode[3] = u"2";
  RecalcLoadedRows(state, 3, 3);
  RefreshInputGrid(state, 0);
  Key(3, 6, u"6000");
  EXPECT_EQ(BoxTexts(),
            std::vector<std::u16string>{u"入力データの長さが、直管長( 5,000 )より長いです。"});
  EXPECT_EQ(t.Length2[3], 6000);
  EXPECT_EQ(t.Length2Entered[3], 0);
  EXPECT_EQ(Cursor(), std::make_pair(5, 6));
  EXPECT_EQ(state.flags.DataModified, 0);
  state.settings.NAGASAHYOUZI = 1;
  for (auto [text, stored] : {std::pair{u"14", 10.0}, {u"15", 20.0}, {u"1234", 1230.0}}) {
    Key(3, 6, text);
    EXPECT_EQ(t.Length2[3], stored) << ToUtf8(text);
  }
  // A size the catalogue lacks has no standard length: nothing is too long.
  state.catalog.Value(t.KindIndex[3], 2, t.SizeIndex[3], 1) = -1;
  state.settings.NAGASAHYOUZI = 0;
  Key(3, 6, u"6000");
  EXPECT_EQ(t.Length2[3], 6000);
  EXPECT_EQ(Cursor(), std::make_pair(5, 7));
}

// Shift+Enter in 長さ stores the length and stays in the cell, also where a
// plain Enter moves on by the row's category (a PVC 乙切管, category 1, to
// the next row's 測点; a PVC 45° bend, category 3, to its 曲点).
TEST_F(CellEditor, ShiftEnterInLengthStaysInTheCell) {
  const struct {
    int32_t row;
    bool second;
    int16_t shift;
    double length1, length2;
    std::pair<int32_t, int32_t> cursor;
  } cases[] = {
      {2, true, 1, 0, 1500, {4, 6}},
      {2, true, 0, 0, 1500, {5, 1}},
      {3, false, 1, 1500, 180, {5, 6}},
      {3, false, 0, 1500, 180, {5, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "row " << c.row << " shift " << c.shift);
    Route({{u"V", 100, u"1", 3, 4000},
           {u"V", 100, u"3", 0, 1210},
           {u"V", 100, u"45", 180, 180},
           {u"V", 100, u"1", 2, 4000}});
    Key(c.row, 6, u"1500", kKeyEnter, c.shift, c.second);
    EXPECT_EQ(t.Length1[c.row], c.length1);
    EXPECT_EQ(t.Length2[c.row], c.length2);
    EXPECT_EQ(Cursor(), c.cursor);
  }
}

TEST_F(CellEditor, LengthOfAFlangedRunSplitsItsTotal) {
  KRoute();
  // The bundled data set has no kind "FR": the welded steel kind takes its
  // code here.
  state.catalog.ItemCode(27, 0) = u"FR";
  t.PipeKind[3] = u"FR";
  t.ItemCode[3] = u"ABC";
  t.Length1[3] = 0;
  t.Length2[3] = 0;
  Key(3, 6, u"1000");
  EXPECT_EQ(t.Length1[3], 500);
  EXPECT_EQ(t.Length2[3], 500);
  EXPECT_EQ(Cursor(), std::make_pair(5, 7));
  Key(3, 6, u"800", kKeyEnter, 0, true);
  EXPECT_EQ(t.Length1[3], 500);
  EXPECT_EQ(t.Length2[3], 800);
}

// --- Bend point and display name ---------------------------------------------------

TEST_F(CellEditor, BendPointAndTheRowName) {
  KRoute();
  t.Restraint[2] = 0;
  Key(2, 8, u"d45");
  EXPECT_EQ(t.BendPoint[2], u"D45");
  // Restrained (2), then the junction checks of the row had their say.
  EXPECT_NE(t.Restraint[2], 0);
  EXPECT_EQ(Cursor(), std::make_pair(5, 1));
  // A reversed fitting turns forward and is renamed.
  t.ItemCode[2] = u"-90";
  t.ItemName[2] = u"-x";
  Key(2, 8, u"U22");
  EXPECT_EQ(t.ItemCode[2], u"90");
  EXPECT_EQ(t.ItemName[2].substr(0, 1) == u"-", false);
  EXPECT_TRUE(t.ItemName[2].ends_with(u"90ﾟ"));
  Key(2, 8, u"");
  EXPECT_TRUE(t.BendPoint[2].empty());
}

// An existing pipe (「X」) that starts a run, given the code O in 曲点, keeps
// the lengths the user typed: none (0 and 0), or 2,500 typed, with no count
// (0). The catalogue's values were written over them (150 as its first
// length).
TEST_F(CellEditor, ABendCodeOnAnExistingPipeKeepsItsTypedLengths) {
  const struct {
    const char16_t* typed;  // 延長 of the existing pipe; empty: none typed
    double length2;
  } cases[] = {{u"", 0}, {u"2500", 2500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    Route({{u"V", 150, u"", 0, 0}, {u"V", 150, u"UT75M", 200, 200}});
    RefreshInputGrid(state, 0);
    Key(1, 3, u"X");
    if (*c.typed != u'\0') Key(1, 6, c.typed);
    Key(1, 8, u"O");
    EXPECT_EQ(t.BendPoint[1], u"O");
    EXPECT_EQ(t.Length1[1], 0);
    EXPECT_EQ(t.Length2[1], c.length2);
  }
}

// Rows given their kind in 管種 (the kind at first unset) take the names of
// their codes under it.
TEST_F(CellEditor, KindChangeRenamesTheRow) {
  Route({{u"", 200, u"K150R", 0, 0}, {u"", 200, u"K150", 0, 0}});
  Key(1, 3, u"SP");
  Key(2, 3, u"P");
  EXPECT_EQ(t.ItemName[1], u"鋼管片落管150A");
  EXPECT_EQ(t.ItemName[2], u"ｽﾋﾟｺﾞｯﾄレデューサ150");
}

// --- Typing over a cell, refused codes, error boxes -------------------------------

// The editor as the window has it: every change of the current cell places
// and loads it.
struct TypingEditor : CellEditor {
  TypingEditor() {
    env.grid.SetCellEntryHandler([this] { EnterCell(state); });
  }
  // Puts the cursor on a cell, types over what the editor loaded, presses Enter.
  void TypeOver(int32_t r, int32_t col, std::u16string_view keys, bool secondLine = false) {
    At(r, col, secondLine);
    ASSERT_TRUE(env.window.editorSelected) << r << "," << col;
    env.window.Type(keys);
    EditorKeyDown(state, kKeyEnter, 0);
  }
};

// Whatever column, the value loaded into the editor is selected: typing
// replaces it, and Enter commits the typed value alone.
TEST_F(TypingEditor, TypedTextReplacesTheLoadedValue) {
  const struct {
    int32_t row, col;
    bool secondLine;
    const char16_t* loaded;
    const char16_t* typed;
    std::function<bool(const RouteTable&)> stored;
  } cases[] = {
      {3, 1, false, u"3", u"4", [](const RouteTable& r) { return r.StationNo[3] == 4; }},
      {3, 2, false, u"20.000", u"30", [](const RouteTable& r) { return r.PlusStation[3] == 30; }},
      {3, 3, false, u"K", u"NS", [](const RouteTable& r) { return r.PipeKind[3] == u"NS"; }},
      {3, 4, false, u"150", u"200", [](const RouteTable& r) { return r.Diameter[3] == 200; }},
      {2, 5, false, u"90", u"45", [](const RouteTable& r) { return r.ItemCode[2] == u"45"; }},
      {5, 6, false, u"2", u"1", [](const RouteTable& r) { return r.Length1[5] == 1; }},
      {5, 6, true, u"5000", u"4000", [](const RouteTable& r) { return r.Length2[5] == 4000; }},
      {3, 7, false, u"1", u"0", [](const RouteTable& r) { return r.Restraint[3] == 0; }},
      {2, 8, false, u"D45", u"U22", [](const RouteTable& r) { return r.BendPoint[2] == u"U22"; }},
      {3, 10, false, u"4000", u"1234",
       [](const RouteTable& r) { return r.StationLen1[3] == 1234; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " " << ToUtf8(c.typed));
    KRoute();
    Station(3, 3, 20);
    t.StationLen1[3] = 4000;
    t.StationLenEntered[3] = 1;
    t.Restraint[3] = 1;
    t.BendPoint[2] = u"D45";
    RefreshInputGrid(state, 0);
    At(c.row, c.col, c.secondLine);
    EXPECT_EQ(env.window.editorText, c.loaded);
    TypeOver(c.row, c.col, c.typed, c.secondLine);
    EXPECT_TRUE(c.stored(t));
    EXPECT_TRUE(BoxTexts().empty());
  }
  // The computed columns load their cell text, selected as well.
  KRoute();
  for (int32_t col : {9, 11, 12}) {
    env.grid.SetCellText(3, col, u"1,234");
    At(2, col);
    EXPECT_TRUE(env.window.editorSelected) << col;
    env.window.Type(u"5");
    EXPECT_EQ(env.window.editorText, u"5") << col;
  }
}

// A code the row's kind does not list: a warning naming code and kind, the
// row as it was, no undo entry, and the editor still on 名称 holding the
// typed text, selected. A second Enter gives the same answer.
TEST_F(TypingEditor, ACodeTheKindDoesNotListIsRefusedAndTheRowKept) {
  KRoute();
  t.Restraint[5] = 1;
  RefreshInputGrid(state, 0);
  const RouteTable before = t;
  const std::u16string name = env.grid.CellText(9, 5);
  const std::u16string warning = u"名称コード( QQ9 )は管種( K )に有りません、確認してください。";
  auto refused = [&] {
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図の自動作図");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{warning});
    EXPECT_TRUE(t == before);
    EXPECT_EQ(env.grid.CellText(9, 5), name);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(state.flags.DataModified, 0);
    EXPECT_EQ(Cursor(), std::make_pair(9, 5));
    EXPECT_EQ(env.window.editorText, u"qq9");
    EXPECT_TRUE(env.window.editorSelected);
  };
  TypeOver(5, 5, u"qq9");
  refused();
  EditorKeyDown(state, kKeyEnter, 0);
  refused();
  // Corrected, the code is taken.
  env.window.Type(u"90");
  EditorKeyDown(state, kKeyEnter, 0);
  EXPECT_EQ(t.ItemCode[5], u"90");
  EXPECT_EQ(UndoCount(), 1);

  // A code the catalogue marks as not made in the row's size: a warning
  // naming the code, the kind, the diameter and the sizes the code is made
  // in (T75 of kind P: not at 50, made at 75 to 200); the row stays too.
  Route({{u"P", 50, u"1", 1, 4000}, {u"P", 50, u"1", 1, 4000}, {u"P", 50, u"1", 1, 4000}});
  const RouteTable pvc = t;
  const int32_t entries = UndoCount();
  TypeOver(2, 5, u"T75");
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{
                            u"名称コード( T75 )は管種( P )の口径( 50 )に有りません、確認してくださ"
                            u"い。\u3000口径 = [ 75 , 100 , 150 , 200 ]"});
  EXPECT_TRUE(t == pvc);
  EXPECT_EQ(env.window.editorText, u"T75");
  EXPECT_TRUE(env.window.editorSelected);
  EXPECT_EQ(UndoCount(), entries);

  // An empty commit on a coded row still clears its element, silently.
  TypeOver(2, 5, u"");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_TRUE(t.ItemCode[2].empty());
  EXPECT_EQ(t.Length1[2], 0);
  EXPECT_EQ(t.Length2[2], 0);
  EXPECT_EQ(t.PipeKind[2], u"P");
  EXPECT_EQ(UndoCount(), entries + 1);
}

// After the error box of a commit the editor keeps what was typed, selected,
// over the same cell; the row is unchanged, and a second Enter shows the
// same box rather than committing an empty text. The grid fails as the
// commit's finish shows it again: a run-time error of the commit.
TEST_F(TypingEditor, AfterAnErrorBoxTheEditorKeepsTheTypedText) {
  KRoute();
  const RouteTable before = t;
  auto failed = [&] {
    const std::vector<std::u16string> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].starts_with(u"Txt入力　エラーNo( 9 ) = "));
    EXPECT_TRUE(t == before);
    EXPECT_EQ(t.Length1[5], 2);
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_EQ(Cursor(), std::make_pair(9, 6));
    EXPECT_EQ(env.window.editorText, u"3");
    EXPECT_TRUE(env.window.editorSelected);
  };
  At(5, 6);
  env.grid.failOnce = true;
  env.grid.failOn = u"SetGridVisible 1";
  env.window.Type(u"3");  // the pipe count of route row 5
  EditorKeyDown(state, kKeyEnter, 0);
  failed();
  env.grid.failOn = u"SetGridVisible 1";
  EditorKeyDown(state, kKeyEnter, 0);
  failed();
}

// --- Entries the kind, diameter and length columns cannot take -----------------

// A typed kind, diameter or length the column cannot take: a warning that
// names what was typed, the route, the undo stack and the saved mark as they
// were, and the editor back on the cell holding the typed text, selected.
// A second Enter gives the same answer.
struct RefusingEditor : TypingEditor {
  void OpenSample(const char16_t* file) {
    state.settings.DocPath =
        (std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / file).u16string();
    ASSERT_EQ(RunFileOperation(state, kReadRouteDocument), FileOpResult::Done);
    RefreshInputGrid(state, 0);
    SetSavedMark(state, true);
    state.flags.DataModified = 0;
  }
  // Types over the cell and checks the refusal, twice.
  void ExpectRefused(int32_t r, int32_t col, bool secondLine, std::u16string_view typed,
                     std::u16string_view box) {
    const RouteTable before = t;
    const UndoStack undoBefore = state.undo;
    std::vector<std::u16string> cells;
    for (int32_t line = 1; line <= 2 * t.RowCount + 2; ++line)
      for (int32_t c = 1; c <= 12; ++c) cells.push_back(env.grid.CellText(line, c));
    const int32_t line = 2 * r - (secondLine ? 0 : 1);
    TypeOver(r, col, typed, secondLine);
    for (int32_t time = 0; time < 2; ++time) {
      SCOPED_TRACE(time == 0 ? "first Enter" : "second Enter");
      ASSERT_EQ(env.boxes.shown.size(), 1u);
      EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図の自動作図");
      EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{std::u16string(box)});
      EXPECT_TRUE(t == before);
      for (int32_t i = 1; i <= 10; ++i) EXPECT_TRUE(state.undo.entries[i] == undoBefore.entries[i]);
      std::vector<std::u16string> now;
      for (int32_t l = 1; l <= 2 * t.RowCount + 2; ++l)
        for (int32_t c = 1; c <= 12; ++c) now.push_back(env.grid.CellText(l, c));
      EXPECT_EQ(now, cells);
      EXPECT_EQ(state.flags.DataModified, 0);
      EXPECT_TRUE(state.flags.SavedMark);
      EXPECT_TRUE(env.window.savedMark);
      EXPECT_EQ(Cursor(), std::make_pair(line, col));
      EXPECT_EQ(env.window.editorText, typed);
      EXPECT_TRUE(env.window.editorSelected);
      if (time == 0) EditorKeyDown(state, kKeyEnter, 0);
    }
  }
};

// A new route's first row typed, then a text in 名称 of row 2, which follows
// a row with a kind: a warning naming the text and where a text line may
// stand; the row, the undo stack and the saved mark stay, and the editor
// holds the text, selected. On row 1 the same text is a text line.
TEST_F(RefusingEditor, ATextWhereNoTextLineMayStandIsRefusedByName) {
  state.flags.DataModified = 0;
  NewInputCommand(state);
  for (const auto& [col, typed] : std::vector<std::pair<int32_t, std::u16string>>{
           {1, u"0"}, {2, u"0"}, {3, u"NS"}, {4, u"150"}, {5, u"1"}, {6, u"4"}}) {
    TypeOver(1, col, typed);
    ASSERT_TRUE(BoxTexts().empty()) << col;
  }
  ASSERT_EQ(t.ItemCode[1], u"1");
  ASSERT_EQ(t.Length1[1], 4);
  SetSavedMark(state, true);
  state.flags.DataModified = 0;
  ExpectRefused(2, 5, false, u"工事〜１−２",
                u"( 工事〜１−２ )は見出しの行にできません。見出しの行は 1 "
                u"行目か、管種も名称もない空の行の次、または区切り ( 測点 9998 ) "
                u"の行の次に入力してください。");
  EXPECT_TRUE(t.ItemName[2].empty());
  EXPECT_EQ(t.KindStatus[2], 1);
}

constexpr char16_t kNsSizes[] =
    u"75 , 100 , 150 , 200 , 250 , 300 , 350 , 400 , 450 , 500 , 600 , 700 , 800 , 900 , 1000";

// On the NS sample: row 3 three straight pipes NS 150, row 4 a cut pipe of
// 3250, row 7 three straight pipes.
TEST_F(RefusingEditor, EntriesTheColumnCannotTakeOnTheSample) {
  const struct {
    int32_t row, col;
    bool secondLine;
    const char16_t* typed;
    std::u16string box;
  } cases[] = {
      {7, 4, false, u"15",
       u"口径( 15 )は管種( NS )に有りません、確認してください。\u3000口径 = [ " +
           std::u16string(kNsSizes) + u" ]"},
      {7, 4, false, u"φ15",
       u"口径( φ15 )は管種( NS )に有りません、確認してください。\u3000口径 = [ " +
           std::u16string(kNsSizes) + u" ]"},
      {7, 4, false, u"-0",
       u"口径( -0 )は管種( NS )に有りません、確認してください。\u3000口径 = [ " +
           std::u16string(kNsSizes) + u" ]"},
      {7, 3, false, u"NX", u"管種( NX )は有りません、確認してください。"},
      {7, 3, false, u"ｎｘ", u"管種( NX )は有りません、確認してください。"},
      {4, 6, true, u"-5", u"長さ( -5 )は負の値です、0以上の値を入力してください。"},
      {4, 6, false, u"-5", u"長さ( -5 )は負の値です、0以上の値を入力してください。"},
      {7, 6, false, u"-3", u"長さ( -3 )は負の値です、0以上の値を入力してください。"},
      {7, 6, true, u"-4000", u"長さ( -4000 )は負の値です、0以上の値を入力してください。"},
      // Not made in this size: the catalogue's mark on a kind other than P.
      // NS T250 is made from 250 up.
      {3, 5, false, u"T250",
       u"名称コード( T250 )は管種( NS )の口径( 150 )に有りません、確認してください。\u3000口径 "
       u"= [ 250 , 300 , 350 , 400 , 450 , 500 , 600 , 700 , 800 , 900 , 1000 ]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " " << ToUtf8(c.typed));
    OpenSample(u"NS形配水本管.SNM");
    ASSERT_EQ(t.PipeKind[7], u"NS");
    ASSERT_EQ(t.Diameter[7], 150);
    ASSERT_EQ(t.ItemCode[7], u"1");
    ASSERT_EQ(t.Length1[7], 3);
    ASSERT_EQ(t.ItemCode[4], u"2");
    ASSERT_EQ(t.Length2[4], 3250);
    ExpectRefused(c.row, c.col, c.secondLine, c.typed, c.box);
  }
}

// A slope code on a bend needs, after its letter, the angle the slope turns
// by: a number above 0 and up to 90. On the NS sample's 45° bend (row 5),
// 「U」 and 「D」 alone, 「U450」 (past a right angle), 「U-1」, 「U 45」, a
// full-width 「ｕ」 and 「D0」 are refused by name (the row, the grid and the
// undo stack as they were, the editor holding the text, selected); 「U45」,
// 「d22.5」, 「U1」 (the guidance's own example) and 「D90」 are kept.
TEST_F(RefusingEditor, ASlopeCodeWithoutAnAngleIsRefusedByName) {
  for (const char16_t* typed : {u"U", u"D", u"U450", u"U-1", u"U 45", u"ｕ", u"D0"}) {
    SCOPED_TRACE(ToUtf8(typed));
    OpenSample(u"NS形配水本管.SNM");
    ASSERT_EQ(t.ItemCode[5], u"45");
    ASSERT_TRUE(t.BendPoint[5].empty());
    ExpectRefused(5, 8, false, typed,
                  u"曲点( " + std::u16string(typed) +
                      u" )には縦断曲りの角度がないため入力できません。U または D "
                      u"のあとに、0 より大きく 90 以下の角度を続けて入力してください( 例 U45 )。");
  }
  const std::pair<const char16_t*, const char16_t*> kept[] = {
      {u"U45", u"U45"}, {u"d22.5", u"D22.5"}, {u"U1", u"U1"}, {u"D90", u"D90"}};
  for (const auto& [typed, code] : kept) {
    SCOPED_TRACE(ToUtf8(typed));
    OpenSample(u"NS形配水本管.SNM");
    TypeOver(5, 8, typed);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(t.BendPoint[5], code);
  }
}

// Every number column refuses a text that is no number and a number outside
// what the column takes, naming the typed text, the column and its range; a
// number inside is kept. On the NS sample (LEN 20): row 4 a cut pipe, row 7
// three straight pipes of 5000, row 9 a hydrant at No.1 + 11.515.
TEST_F(RefusingEditor, NumberColumnsRefuseWhatTheyCannotTake) {
  const std::u16string station = u"\u3000測点 = [ -9,997 ～ 9,997 , 9998 , 9999 ]";
  const std::u16string plus = u"\u3000＋測点 = [ -99,999.999 ～ 99,999.999 m ]";
  // A straight pipe holds one pipe or more.
  const std::u16string count = u"\u3000長さ = [ 1 ～ 9,999 本 ]";
  const std::u16string length = u"\u3000長さ = [ 0 ～ 99,999,999 mm ]";
  const std::u16string restraint = u"\u3000離脱 = [ 0 ～ 9 , G , -G , +G ]";
  const std::u16string distance = u"\u3000測点間長 = [ 0 ～ 99,999,999 mm ]";
  const std::u16string sizes = u"\u3000口径 = [ " + std::u16string(kNsSizes) + u" ]";
  auto noNumber = [](std::u16string_view typed, std::u16string_view column,
                     const std::u16string& takes) {
    return std::u16string(column) + u"( " + std::u16string(typed) +
           u" )は数値ではありません、確認してください。" + takes;
  };
  auto outside = [](std::u16string_view typed, std::u16string_view column,
                    const std::u16string& takes) {
    return std::u16string(column) + u"( " + std::u16string(typed) +
           u" )は範囲外です、確認してください。" + takes;
  };
  const struct {
    int32_t row, col;
    bool secondLine;
    const char16_t* typed;
    std::u16string box;  // empty: kept
    std::function<bool(const RouteTable&)> stored;
  } cases[] = {
      {9, 1, false, u"abc", noNumber(u"abc", u"測点", station), {}},
      {9, 1, false, u"40000", outside(u"40000", u"測点", station), {}},
      {9, 1, false, u"10000", outside(u"10000", u"測点", station), {}},
      {9, 1, false, u"-9998", outside(u"-9998", u"測点", station), {}},
      {9, 1, false, u"9997", {}, [](const RouteTable& r) { return r.StationNo[9] == 9997; }},
      {9, 1, false, u"-9997", {}, [](const RouteTable& r) { return r.StationNo[9] == -9997; }},
      {9, 2, false, u"abc", noNumber(u"abc", u"＋測点", plus), {}},
      {9, 2, false, u"99999999", outside(u"99999999", u"＋測点", plus), {}},
      {9, 2, false, u"1e15", outside(u"1e15", u"＋測点", plus), {}},
      {9, 2, false, u"100000", outside(u"100000", u"＋測点", plus), {}},
      {9,
       2,
       false,
       u"99999.999",
       {},
       [](const RouteTable& r) {
         return r.StationNo[9] == 5000 && std::fabs(r.PlusStation[9] - 19.999) < 1e-6;
       }},
      {7, 4, false, u"abc", noNumber(u"abc", u"口径", sizes), {}},
      {7,
       4,
       false,
       u"1e39",
       u"口径( 1e39 )は管種( NS )に有りません、確認してください。" + sizes,
       {}},
      {7, 6, false, u"abc", noNumber(u"abc", u"長さ", count), {}},
      {7, 6, false, u"1e308", outside(u"1e308", u"長さ", count), {}},
      {7, 6, false, u"10000", outside(u"10000", u"長さ", count), {}},
      {7, 6, false, u"9999", {}, [](const RouteTable& r) { return r.Length1[7] == 9999; }},
      {7, 6, true, u"12abc", noNumber(u"12abc", u"長さ", length), {}},
      {7, 6, true, u"1e15", outside(u"1e15", u"長さ", length), {}},
      {7, 6, true, u"100000000", outside(u"100000000", u"長さ", length), {}},
      {7,
       6,
       true,
       u"99999999",
       {},
       [](const RouteTable& r) { return r.Length2[7] == 99999999 && r.Length2Entered[7] == 1; }},
      // A typed -0 is stored as 0, not as a zero with a sign that an undo
      // entry cannot tell from 0.
      {7,
       6,
       true,
       u"-0",
       {},
       [](const RouteTable& r) { return r.Length2[7] == 0 && !std::signbit(r.Length2[7]); }},
      {4, 6, true, u"1e15", outside(u"1e15", u"長さ", length), {}},
      {9, 7, false, u"X", noNumber(u"X", u"離脱", restraint), {}},
      {9, 7, false, u"10", outside(u"10", u"離脱", restraint), {}},
      {9, 7, false, u"40000", outside(u"40000", u"離脱", restraint), {}},
      {9, 7, false, u"2", {}, [](const RouteTable&) { return true; }},
      {9, 10, false, u"abc", noNumber(u"abc", u"測点間長", distance), {}},
      {9, 10, false, u"1e9", outside(u"1e9", u"測点間長", distance), {}},
      // A distance between stations is never negative: refused whether the
      // row shows a distance (row 9, a station row) or not (row 7, pipes).
      {9, 10, false, u"-100", outside(u"-100", u"測点間長", distance), {}},
      {9, 10, false, u"-0.05", outside(u"-0.05", u"測点間長", distance), {}},
      {7, 10, false, u"-1,000", outside(u"-1,000", u"測点間長", distance), {}},
      {9, 10, false, u"-1e9", outside(u"-1e9", u"測点間長", distance), {}},
      {9, 10, false, u"1,234", {}, [](const RouteTable& r) { return r.StationLen1[9] == 1234; }},
      {9,
       10,
       false,
       u"-0",
       {},
       [](const RouteTable& r) { return !std::signbit(r.StationLen1[9]); }},
      {9,
       10,
       false,
       u"99999999",
       {},
       [](const RouteTable& r) { return r.StationLen1[9] == 99999999; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " " << ToUtf8(c.typed));
    OpenSample(u"NS形配水本管.SNM");
    ASSERT_EQ(state.settings.LEN, 20);
    ASSERT_EQ(t.StationNo[9], 1);
    state.undo = {};
    if (!c.box.empty()) {
      ExpectRefused(c.row, c.col, c.secondLine, c.typed, c.box);
      continue;
    }
    TypeOver(c.row, c.col, c.typed, c.secondLine);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(c.stored(t));
    EXPECT_EQ(UndoCount(), 1);
  }
}

// An existing pipe's length is read as a whole number too; an emptied cell
// stores a typed 0 as before.
TEST_F(RefusingEditor, AnExistingPipesLength) {
  auto route = [&] {
    Route({{u"K", 150, u"1", 1, 5000}, {u"X", 150, u""}, {u"K", 150, u"1", 1, 5000}});
    RefreshInputGrid(state, 0);
    SetSavedMark(state, true);
    state.flags.DataModified = 0;
  };
  route();
  ExpectRefused(
      2, 6, true, u"12abc",
      u"長さ( 12abc )は数値ではありません、確認してください。\u3000長さ = [ 0 ～ 99,999,999 "
      u"mm ]");
  route();
  TypeOver(2, 6, u"12,000", true);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(t.Length2[2], 12000);
  EXPECT_EQ(t.Length2Entered[2], 1);
  TypeOver(2, 6, u"", true);
  EXPECT_EQ(t.Length2[2], 0);
  EXPECT_EQ(t.Length2Entered[2], 1);
}

// T250 on row 3 of the NS sample: once taken, the tee inserted a liner row
// and the later check cleared the three pipes. Refused, the route is the
// opened one field by field, and an undo finds nothing of it.
TEST_F(RefusingEditor, NotMadeInThisSizeLeavesTheOpenedRoute) {
  OpenSample(u"NS形配水本管.SNM");
  const RouteTable opened = t;
  const int32_t rows = t.RowCount;
  TypeOver(3, 5, u"T250");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(t.RowCount, rows);
  EXPECT_TRUE(t == opened);
  EXPECT_EQ(t.ItemCode[3], u"1");
  EXPECT_EQ(t.Length1[3], opened.Length1[3]);
  EXPECT_EQ(UndoCount(), 0);
  EXPECT_TRUE(state.flags.SavedMark);
  EXPECT_EQ(state.flags.DataModified, 0);
  // Corrected, the code is taken.
  env.window.Type(u"T150");
  EditorKeyDown(state, kKeyEnter, 0);
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(t.ItemCode[3], u"T150");
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_FALSE(state.flags.SavedMark);
}

// Rows that cannot take a typed diameter or length yet name the column to
// fill first; a failed commit (a count that is no number) keeps the saved
// mark as well.
TEST_F(RefusingEditor, EntriesOnRowsMissingAColumn) {
  const struct {
    int32_t row, col;
    const char16_t* typed;
    const char16_t* box;
  } cases[] = {
      {2, 4, u"150", u"( 150 )は入力できません、先に管種を入力してください。"},
      {3, 6, u"1000", u"( 1000 )は入力できません、先に口径を入力してください。"},
      {4, 6, u"500", u"( 500 )は入力できません、先に名称を入力してください。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.typed));
    Route({{u"K", 150, u"1", 3, 5000},
           {u"", 0, u""},
           {u"K", 0, u"90"},
           {u"K", 150, u""},
           {u"K", 150, u"1", 2, 5000}});
    t.Diameter[3] = 0;
    t.Length2[4] = 120;
    RefreshInputGrid(state, 0);
    SetSavedMark(state, true);
    state.flags.DataModified = 0;
    ExpectRefused(c.row, c.col, false, c.typed, c.box);
  }
  KRoute();
  SetSavedMark(state, true);
  state.flags.DataModified = 0;
  TypeOver(5, 6, u"abc");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_TRUE(state.flags.SavedMark);
  EXPECT_TRUE(env.window.savedMark);
  EXPECT_EQ(state.flags.DataModified, 0);
}

// An empty entry keeps its behaviour: it copies from the row above, or it
// clears, without a word.
TEST_F(RefusingEditor, EmptyEntriesCopyOrClearSilently) {
  const struct {
    int32_t row, col;
    bool secondLine;
    std::function<bool(const RouteTable&)> stored;
  } cases[] = {
      {2, 3, false, [](const RouteTable& r) { return r.PipeKind[2] == u"NS"; }},
      {1, 3, false,
       [](const RouteTable& r) { return r.PipeKind[1].empty() && r.Diameter[1] == 0; }},
      {2, 4, false, [](const RouteTable& r) { return std::fabs(r.Diameter[2]) == 200; }},
      {1, 4, false, [](const RouteTable& r) { return r.Diameter[1] == 0; }},
      {3, 6, true,
       [](const RouteTable& r) { return r.Length2[3] == 0 && r.Length2Entered[3] == 0; }},
      {2, 6, false, [](const RouteTable& r) { return r.Length1[2] == 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    Route({{u"NS", -200, u"1", 2, 5000},
           {u"K", 150, u"1", 3, 5000},
           {u"NS", 200, u"2", 0, 3250},
           {u"NS", 200, u"1", 2, 5000}});
    state.undo = {};
    TypeOver(c.row, c.col, u"", c.secondLine);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_TRUE(c.stored(t));
    EXPECT_EQ(UndoCount(), 1);
    EXPECT_EQ(state.flags.DataModified, 1);
  }
}

// --- Text a file of ours cannot hold ------------------------------------------

// A route with a place for a text line (row 1), an existing pipe (row 2)
// and a bend (row 4).
struct FreeTextEditor : RefusingEditor {
  void FreeTextRoute() {
    Route({{u"", 0, u""},
           {u"X", 150, u""},
           {u"K", 150, u"1", 3, 5000},
           {u"K", 150, u"90"},
           {u"K", 150, u"1", 1, 4000}});
    RefreshInputGrid(state, 0);
    SetSavedMark(state, true);
    state.flags.DataModified = 0;
  }
  std::vector<std::u16string> Cells() {
    std::vector<std::u16string> cells;
    for (int32_t line = 1; line <= 2 * t.RowCount + 2; ++line)
      for (int32_t c = 1; c <= 12; ++c) cells.push_back(env.grid.CellText(line, c));
    return cells;
  }
};

// A character without a form in code page 932, or a control character
// (one pasted, such as a word processor's line break U+000B), is refused in
// every column, the free-text ones included, with a warning that names the
// typed text and each such character once, a control character by its code.
TEST_F(FreeTextEditor, ACharacterNoFileCanHoldIsRefusedInEveryColumn) {
  using namespace std::string_literals;
  const struct {
    int32_t row, col;
    bool secondLine;
    std::u16string typed;
    const char16_t* characters;
  } cases[] = {
      {1, 5, false, u"𠮷野家の管路", u"𠮷"},  // a text line
      {2, 5, false, u"既設管😀φ150😀", u"😀"},   // the label of an existing pipe
      {4, 8, false, u"D45€𠮷", u"€ 𠮷"},      // 曲点
      {3, 3, false, u"K😀", u"😀"},             // 管種
      {3, 5, false, u"€1", u"€"},             // 名称 code
      {5, 6, true, u"4000😀", u"😀"},           // 長さ
      {3, 1, false, u"😀 1", u"😀"},            // 測点
      // Control characters: no document line keeps them as text.
      {4, 8, false, u"U\u000B45", u"U+000B"},
      {1, 5, false, u"区間\t2\r\n既設", u"U+0009 U+000D U+000A"},
      {2, 5, false, u"既設管\u0001\u001F\u0001", u"U+0001 U+001F"},
      {3, 3, false, u"K\u007F", u"U+007F"},
      {3, 5, false, u"1\0"s, u"U+0000"},
      {5, 6, true, u"4000\u001A", u"U+001A"},
      {3, 1, false, u"€\u000C1\u0085", u"€ U+000C U+0085"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col << " " << ToUtf8(c.typed));
    FreeTextRoute();
    ExpectRefused(c.row, c.col, c.secondLine, c.typed,
                  u"( " + c.typed + u" )の ( " + c.characters +
                      u" ) はファイルに保存できない文字です、別の文字で入力してください。");
  }
}

// A look-alike of code page 932 typed into a free text is stored, and
// shown, as the character the document holds: save, open and save give the
// same bytes, and the reopened route shows what was shown before.
TEST_F(FreeTextEditor, LookAlikesAreShownAsTheDocumentHoldsThem) {
  testing::TempFolder dir;
  FreeTextRoute();
  TypeOver(1, 5, u"第1工区〜第2工区 ¥100 \"A\"");
  TypeOver(2, 5, u"既設管−‖—¢£¬‾");
  // (A plane code: a slope code needs a plain angle after its letter.)
  TypeOver(4, 8, u"s45〜");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_EQ(t.ItemName[1], u"第1工区～第2工区 \\100 ＂A＂");
  EXPECT_EQ(t.ItemName[2], u"既設管－∥―￠￡￢~");
  EXPECT_EQ(t.BendPoint[4], u"S45～");
  const RouteTable typed = t;
  const std::vector<std::u16string> shown = Cells();
  // The cells show the stored texts (within the writer's blanks).
  EXPECT_EQ(Trim(env.grid.CellText(1, 5)), t.ItemName[1]);
  EXPECT_EQ(Trim(env.grid.CellText(3, 5)), t.ItemName[2]);
  EXPECT_EQ(Trim(env.grid.CellText(7, 8)), u"S45～");

  state.settings.DocPath = dir.folder() + u"route.SNM";
  ASSERT_EQ(RunFileOperation(state, kWriteRouteDocument), FileOpResult::Done);
  const std::string saved = testing::ReadBytes(dir / u"route.SNM");
  ASSERT_EQ(RunFileOperation(state, kReadRouteDocument), FileOpResult::Done);
  RefreshInputGrid(state, 0);
  EXPECT_EQ(t.ItemName[1], typed.ItemName[1]);
  EXPECT_EQ(t.ItemName[2], typed.ItemName[2]);
  EXPECT_EQ(t.BendPoint[4], typed.BendPoint[4]);
  EXPECT_EQ(Cells(), shown);
  ASSERT_EQ(RunFileOperation(state, kWriteRouteDocument), FileOpResult::Done);
  EXPECT_EQ(testing::ReadBytes(dir / u"route.SNM"), saved);
}

}  // namespace
}  // namespace sayanami
