#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "commands/editor/cell_editor.h"
#include "commands/window/calc_commands.h"
#include "commands/window/command_services.h"
#include "commands/window/command_support.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window/lifecycle.h"
#include "commands/window_command_fixture.h"
#include "compute/insert_fitting_row.h"
#include "files/route_document_reader.h"

namespace sayanami {
namespace {

using testing::RouteRow;

const char16_t kPvcSample[] = u"塩ビ配水管.SNM";
const char16_t kNsSample[] = u"NS形配水本管.SNM";

struct Undo : testing::WindowCommands {
  CommandServices real;

  Undo() { state.services = &real; }

  void Key(int32_t r, int32_t col, std::u16string_view text, int16_t shift = 0) {
    At(r, col);
    env.window.SetEditorText(text);
    EditorKeyDown(state, kKeyEnter, shift);
  }
  void Esc() { EditorKeyDown(state, kKeyEsc, 0); }
  // As after a save: the document is unmodified, written and exported.
  void Saved() {
    state.flags.DataModified = 0;
    state.flags.CadExported = 1;
    SetSavedMark(state, true);
  }
  // A sample route opened as the user opens it, with an empty undo stack.
  void OpenSample(const char16_t* name) {
    state.flags.DataModified = 0;  // the open asks nothing
    env.dialogs.Choose((std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / name).u16string());
    OpenDocumentCommand(state);
    ASSERT_TRUE(BoxTexts().empty());
    ASSERT_EQ(UndoCount(), 0);
  }
  // The route with its own values (row count, input state, station and
  // total modes), as an undo must give it back.
  struct RouteNow {
    RouteTable route;
    UndoRouteValues values;
  };
  RouteNow Now() const { return {t, RouteValuesOf(state)}; }
  // Every column of every row but the part code, which only the drawing of
  // the 形状 cell sets.
  bool SameRows(const RouteTable& other) const {
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
      if (ReadRouteRow(t, r) != ReadRouteRow(other, r)) return false;
    return t.RowCount == other.RowCount;
  }
  void ExpectRoute(const RouteNow& want) {
    EXPECT_EQ(t.RowCount, want.route.RowCount);
    EXPECT_EQ(RouteValuesOf(state), want.values);
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
      EXPECT_EQ(ReadRouteRow(t, r), ReadRouteRow(want.route, r)) << "row " << r;
  }
  // Each edit in turn, each leaving one more entry; then as many Esc, each
  // giving back the route before its edit.
  void EscTakesBackEachEdit(const std::vector<std::function<void()>>& edits) {
    std::vector<RouteNow> before;
    for (const auto& edit : edits) {
      before.push_back(Now());
      edit();
      ASSERT_EQ(UndoCount(), static_cast<int32_t>(before.size()));
    }
    while (!before.empty()) {
      SCOPED_TRACE(before.size());
      Esc();
      ExpectRoute(before.back());
      before.pop_back();
    }
  }
  void ExpectModified() {
    EXPECT_EQ(state.flags.DataModified, 1);
    EXPECT_EQ(state.flags.CadExported, 0);
    EXPECT_FALSE(state.flags.SavedMark);
    EXPECT_FALSE(env.window.savedMark);
  }
};

// 150 typed into 口径 of row 5 and taken back: the diameter and its size
// index come back, the cell shows them and the cursor stays there.
TEST_F(Undo, DiameterOfRowFive) {
  Route(std::vector<RouteRow>(6, RouteRow{u"K", 100, u"1", 1, 5000}));
  const double diameter = t.Diameter[5];
  const int16_t sizeIndex = t.SizeIndex[5];
  Key(5, 4, u"150");
  ASSERT_EQ(t.Diameter[5], 150);
  ASSERT_NE(t.SizeIndex[5], sizeIndex);
  Saved();
  Esc();
  EXPECT_EQ(t.Diameter[5], diameter);
  EXPECT_EQ(t.SizeIndex[5], sizeIndex);
  EXPECT_NE(env.grid.CellText(9, 4).find(u"100"), std::u16string::npos);
  EXPECT_EQ(Cursor(), std::make_pair(9, 4));
  EXPECT_EQ(UndoCount(), 0);
  ExpectModified();
}

// Eleven commits, eleven Esc: the newest ten come back, the eleventh Esc
// finds the stack empty and changes nothing.
TEST_F(Undo, ElevenCommitsElevenEsc) {
  Route(std::vector<RouteRow>(12, RouteRow{u"K", 100, u"1", 1, 5000}));
  for (int32_t r = 1; r <= 11; ++r) Key(r, 4, u"150");
  EXPECT_EQ(UndoCount(), 10);
  for (int32_t i = 0; i < 10; ++i) Esc();
  for (int32_t r = 2; r <= 11; ++r) EXPECT_EQ(t.Diameter[r], 100) << r;
  EXPECT_EQ(t.Diameter[1], 150);
  const RouteTable before = t;
  Esc();
  EXPECT_TRUE(t == before);
  EXPECT_EQ(UndoCount(), 0);
}

// A commit in each column taken back after a save: the row's saved values
// are back and the document counts as changed again.
TEST_F(Undo, EachColumnComesBackAndMarksTheDocument) {
  const struct {
    int32_t row, col;
    const char16_t* text;
  } cases[] = {
      {3, 1, u"7"},   {3, 3, u"T"},     {3, 6, u"2"}, {3, 7, u"1"},
      {2, 8, u"D45"}, {3, 10, u"1234"}, {6, 1, u"3"},  // the end row: the whole record
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    // The bend with its catalogue legs, which its re-commit derives again.
    Route({{u"K", 150, u"1", 3, 5000},
           {u"K", 150, u"90", 270, 270},
           {u"K", 150, u"1", 1, 4000},
           {u"K", 150, u"TU"},
           {u"K", 150, u"1", 2, 5000}});
    Station(3, 1, 10);
    t.StationLen1[3] = 5000;  // a computed distance
    state.undo = {};
    const RouteRowValues before = ReadRouteRow(t, c.row);
    Key(c.row, c.col, c.text);
    ASSERT_NE(ReadRouteRow(t, c.row), before);
    Saved();
    Esc();
    EXPECT_EQ(ReadRouteRow(t, c.row), before);
    EXPECT_EQ(UndoCount(), 0);
    ExpectModified();
  }
}

// A kind typed on a row without one and taken back: the row has no kind
// again, and no kind found either.
TEST_F(Undo, KindTakenBackOffAnEmptyRow) {
  ResetRoute(t);
  RefreshInputGrid(state, 0);
  Key(1, 3, u"K");
  ASSERT_EQ(t.KindStatus[1], 0);
  Esc();
  EXPECT_TRUE(t.PipeKind[1].empty());
  EXPECT_EQ(t.KindStatus[1], 1);
}

// Texts typed into 名称 of an empty row and taken back: first the line's
// earlier text comes back, then the empty row, no longer a text line, so
// that a station typed on it afterwards is kept.
TEST_F(Undo, TextLinesTakenBack) {
  ResetRoute(t);
  state.flags.InputFinished = 0;
  RefreshInputGrid(state, 0);
  const RouteNow empty = Now();
  Key(1, 5, u"工事区間");
  ASSERT_EQ(t.KindStatus[1], 2);
  const RouteNow first = Now();
  Key(1, 5, u"別の区間");
  ASSERT_EQ(t.ItemName[1], u"別の区間");
  Saved();
  Esc();
  ExpectRoute(first);
  ExpectModified();
  Esc();
  ExpectRoute(empty);
  EXPECT_EQ(t.KindStatus[1], 1);
  Key(1, 1, u"5");
  EXPECT_EQ(t.StationNo[1], 5);
  EXPECT_EQ(t.StationNoEntered[1], 1);
}

// A 名称 entry whose row a transition row pushed down: Esc restores the
// edited row where it is now and leaves the liner in place.
TEST_F(Undo, ItemCodeBelowAnOpenedLiner) {
  Route({{u"GX", 150, u"1", 1, 5000},
         {u"GX", 150, u"45"},
         {u"GX", 150, u"1", 1, 4000},
         {u"GX", 150, u"1", 1, 5000}});
  PushUndoEntry(state.undo, t, 5, 3);
  const RouteRowValues edited = ReadRouteRow(t, 3);
  t.ItemCode[3] = u"2";
  t.Length2[3] = 1234;
  ++t.RowCount;
  ASSERT_TRUE(InsertFittingRow(state, 3, +1));
  ASSERT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(state.undo.entries[1].row, 4);
  Esc();
  EXPECT_EQ(t.RowCount, 5);
  EXPECT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(t.ItemCode[4], u"1");
  EXPECT_EQ(t.Length2[4], edited.Length2);
  EXPECT_EQ(t.Length1[4], edited.Length1);
  EXPECT_EQ(UndoCount(), 0);
}

// The IP division opens rows above an edited row: Esc still restores that
// row.
TEST_F(Undo, LengthBelowAnIpDivision) {
  Route({{u"K", 150, u"1", 1, 5000},
         {u"K", 150, u"45", 200, 200},
         {u"K", 150, u"1", 1, 5000},
         {u"K", 150, u"45", 250, 250},
         {u"K", 150, u"1", 1, 5000}});
  Station(2, 0, 10);
  Station(4, 1, 10);
  RefreshInputGrid(state, 0);
  Key(5, 6, u"4");
  ASSERT_EQ(t.Length1[5], 4);
  At(2, 3, true);
  ASSERT_EQ(IpCalcCommand(state), CalcOutcome::Calculated);
  const int32_t moved = 5 + (t.RowCount - 5);  // row 5 below the opened rows
  ASSERT_GT(moved, 5);
  EXPECT_EQ(state.undo.entries[1].row, moved);
  const RouteTable before = t;
  Esc();
  EXPECT_EQ(t.Length1[moved], 1);
  for (int32_t r = 1; r < moved; ++r) EXPECT_EQ(ReadRouteRow(t, r), ReadRouteRow(before, r)) << r;
}

// A deleted row comes back whole, also after a save cleared the rows past
// the data; with 501 rows there is no room and the entry waits.
TEST_F(Undo, DeletedRowComesBackWholeOrWaits) {
  for (bool full : {false, true}) {
    SCOPED_TRACE(full);
    KRoute();
    state.undo = {};
    const RouteRowValues deleted = ReadRouteRow(t, 3);
    At(3);
    RowDeleteCommand(state);
    ClearRowsPastData(t);
    if (full) t.RowCount = 501;
    const RouteTable before = t;
    Saved();
    Esc();
    if (full) {
      EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kRowCapMessage});
      EXPECT_TRUE(t == before);
      EXPECT_EQ(UndoCount(), 1);
      EXPECT_TRUE(state.flags.SavedMark);
    } else {
      EXPECT_TRUE(BoxTexts().empty());
      EXPECT_EQ(t.RowCount, 5);
      EXPECT_EQ(ReadRouteRow(t, 3), deleted);
      EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"90", u"1", u"TU", u"1", u""}));
      EXPECT_EQ(UndoCount(), 0);
      ExpectModified();
    }
  }
}

TEST_F(Undo, InsertedRowGoesAgain) {
  KRoute();
  At(2);
  RowInsertCommand(state);
  ASSERT_EQ(t.RowCount, 6);
  Esc();
  EXPECT_EQ(t.RowCount, 5);
  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"90", u"1", u"TU", u"1", u""}));
  EXPECT_EQ(UndoCount(), 0);
}

// 9999 (and 9998) on row 5 of an opened sample, OK, then Esc: the route is
// the opened one again, every column of every row, with its row count and
// its end row.
TEST_F(Undo, StationCodesOnAnOpenedSampleComeBackWhole) {
  const std::u16string sample =
      (std::filesystem::path(SAYANAMI_DATA_DIR) / u"samples" / u"NS形配水本管.SNM").u16string();
  for (const char16_t* code : {u"9999", u"9998"}) {
    SCOPED_TRACE(ToUtf8(code));
    state.flags.DataModified = 0;  // the open asks nothing
    env.dialogs.Choose(sample);
    OpenDocumentCommand(state);
    ASSERT_EQ(t.RowCount, 45);
    ASSERT_TRUE(BoxTexts().empty());
    const RouteTable opened = t;
    env.boxes.Script({MsgAnswer::Ok});
    Key(5, 1, code);
    ASSERT_EQ(BoxTexts().size(), 1u);
    ASSERT_EQ(t.ItemName[5], kEndRowName);
    ASSERT_TRUE(t.ItemCode[5].empty());
    Esc();
    EXPECT_EQ(t.RowCount, 45);
    EXPECT_EQ(t.ItemName[46], kEndRowName);
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
      EXPECT_EQ(ReadRouteRow(t, r), ReadRouteRow(opened, r)) << r;
    EXPECT_TRUE(t == opened);
    EXPECT_EQ(state.flags.InputFinished, 1);
    EXPECT_EQ(TrimBlanks(env.grid.CellText(91, 0)), u"46");
    EXPECT_EQ(Cursor(), std::make_pair(9, 1));
    EXPECT_EQ(UndoCount(), 0);
    ExpectModified();
  }
}

// 9999 during new input, past the data: the row count and the unfinished
// input come back with the rows.
TEST_F(Undo, EndCodeDuringNewInputComesBackWhole) {
  KRoute();
  state.flags.InputFinished = 0;
  t.RowCount = 500;
  RefreshInputGrid(state, 0);
  const RouteTable before = t;
  env.boxes.Script({MsgAnswer::Ok});
  Key(3, 1, u"9999");
  EXPECT_EQ(BoxTexts().size(), 1u);  // later rows hold data: asked
  ASSERT_EQ(t.RowCount, 2);
  Esc();
  EXPECT_TRUE(t == before);
  EXPECT_EQ(state.flags.InputFinished, 0);
}

// 9998 on a row that counts its stations down: the row comes back with
// everything the break cleared, its direction included.
TEST_F(Undo, SectionBreakComesBackWhole) {
  KRoute();
  Station(3, 4, 10);
  t.Subtract[3] = 1;
  RefreshInputGrid(state, 0);
  const RouteTable before = t;
  env.boxes.Script({MsgAnswer::Ok});
  Key(3, 1, u"9998");
  ASSERT_EQ(t.ItemName[3], kEndRowName);
  Esc();
  EXPECT_TRUE(t == before);
}

// A 名称 commit that brings its liner or socket row, taken back: the route
// is as before, without the automatic row, and an older entry that the row
// pushed down names its own row again.
TEST_F(Undo, AutomaticRowGoesWithItsCommit) {
  const struct {
    const char16_t* label;
    std::vector<RouteRow> route;
    int32_t row;
    int32_t automaticRow;
    const char16_t* automaticCode;
  } cases[] = {
      {u"liner before a GX pipe",
       {{u"GX", 150, u"1", 1, 5000},
        {u"GX", 150, u"90"},
        {u"GX", 150, u""},
        {u"GX", 150, u"1", 1, 5000}},
       3,
       3,
       u"R"},
      {u"socket after a P pipe",
       {{u"P", 150, u"90"}, {u"P", 150, u"1", 1, 5000}, {u"P", 150, u"1", 1, 5000}},
       2,
       3,
       u"PS"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.label));
    Route(c.route);
    state.undo = {};
    const RouteTable original = t;
    const int32_t last = t.RowCount;
    Key(last, 6, u"3");  // an older edit below the automatic row
    const RouteTable edited = t;
    Key(c.row, 5, u"1");
    ASSERT_EQ(t.ItemCode[c.automaticRow], c.automaticCode);
    ASSERT_EQ(t.RowCount, last + 1);
    ASSERT_EQ(state.undo.entries[2].row, last + 1);
    Esc();
    EXPECT_TRUE(t == edited);
    EXPECT_EQ(state.undo.entries[1].row, last);
    Esc();
    EXPECT_TRUE(t == original);
    EXPECT_EQ(UndoCount(), 0);
  }
}

// An entry whose row lies past the data (the route was ended above it) is
// dropped without touching the route.
TEST_F(Undo, EntriesPastTheDataAreDropped) {
  KRoute();
  PushUndoEntry(state.undo, t, kUndoRowInserted, 5);
  PushUndoEntry(state.undo, t, 6, 5);
  t.RowCount = 3;  // a cell entry past row 4
  RouteTable before = t;
  Esc();
  EXPECT_TRUE(t == before);
  EXPECT_EQ(UndoCount(), 1);
  t.RowCount = 4;  // an insertion past row 4
  before = t;
  Esc();
  EXPECT_TRUE(t == before);
  EXPECT_EQ(UndoCount(), 0);
}

// Edits whose Esc gave back another route than the one before them: each
// edit, then Esc, gives back every column of every row, the row count and
// the input state.
TEST_F(Undo, EachEditTakenBackGivesBackTheRouteBeforeIt) {
  const struct {
    const char* label;
    const char16_t* sample;
    std::function<void(Undo&)> edit;
  } cases[] = {
      // The re-commit of 口径 counted the run's 3 typed pipes as 1 again.
      {"口径 100 to 200 on PVC row 1", kPvcSample, [](Undo& u) { u.Key(1, 4, u"200"); }},
      // The pipe the name turned (-75) stayed turned.
      {"名称 DT75 on PVC row 16", kPvcSample, [](Undo& u) { u.Key(16, 5, u"DT75"); }},
      // The re-commit restrained row 2.
      {"名称 RS on PVC row 1", kPvcSample, [](Undo& u) { u.Key(1, 5, u"RS"); }},
      // The tee's category (5) came back as 1.
      {"管種 x on the NS tee of row 19", kNsSample, [](Undo& u) { u.Key(19, 3, u"x"); }},
      // The station the distance was carried into stayed 1.
      {"＋測点 24.5 on NS row 26", kNsSample, [](Undo& u) { u.Key(26, 2, u"24.5"); }},
      // The station distances and end stations recomputed by the command.
      {"１行削除 of PVC row 5", kPvcSample,
       [](Undo& u) {
         u.At(5);
         RowDeleteCommand(u.state);
       }},
      {"１行挿入 at PVC row 5", kPvcSample,
       [](Undo& u) {
         u.At(5);
         RowInsertCommand(u.state);
       }},
      {"１行削除 of NS row 12", kNsSample,
       [](Undo& u) {
         u.At(12);
         RowDeleteCommand(u.state);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    OpenSample(c.sample);
    const RouteNow before = Now();
    c.edit(*this);
    ASSERT_FALSE(SameRows(before.route));
    ASSERT_EQ(UndoCount(), 1);
    Esc();
    ExpectRoute(before);
    EXPECT_EQ(UndoCount(), 0);
  }
}

// Edits in several columns and row commands, among them one that brings an
// automatic row, then as many Esc: the route is the opened one again, each
// Esc giving back the route before its edit.
TEST_F(Undo, EditsAndAsManyEscGiveBackTheOpenedRoute) {
  OpenSample(kPvcSample);
  const std::vector<std::function<void()>> edits = {
      [&] { Key(1, 4, u"200"); },
      [&] { Key(16, 5, u"DT75"); },
      [&] {
        At(5);
        RowDeleteCommand(state);
      },
      [&] { Key(3, 7, u"1"); },
      [&] {
        At(7);
        RowInsertCommand(state);
      },
      [&] { Key(1, 5, u"RS"); },
      [&] { Key(6, 2, u"24.5"); },
      [&] { Key(10, 3, u"hv"); },
      [&] { Key(4, 6, u"2"); },
  };
  EscTakesBackEachEdit(edits);
  EXPECT_EQ(UndoCount(), 0);
}

// Edits on a row that is deleted afterwards, and an edit that changed the
// row below it: after the deletion's Esc they are taken back too.
TEST_F(Undo, EditsOnADeletedRowComeBackWithIt) {
  OpenSample(kPvcSample);
  const std::vector<std::function<void()>> edits = {
      [&] { Key(3, 6, u"1000"); },
      [&] {
        At(3);
        RowInsertCommand(state);
      },
      [&] { Key(3, 5, u"1"); },
      [&] { Key(1, 5, u"RS"); },  // restrains row 2
      [&] {
        At(2);
        RowDeleteCommand(state);
      },
      [&] {
        At(2);
        RowDeleteCommand(state);
      },
  };
  EscTakesBackEachEdit(edits);
}

// Edits made one after another, then as many Esc: each Esc gives back the
// route as it was before its edit.
void ExpectEachEscGivesBackTheRouteBefore(Undo& u,
                                          const std::vector<std::function<void()>>& edits) {
  std::vector<Undo::RouteNow> before;
  for (const auto& edit : edits) {
    before.push_back(u.Now());
    edit();
  }
  while (!before.empty()) {
    SCOPED_TRACE(before.size());
    u.Esc();
    u.ExpectRoute(before.back());
    before.pop_back();
  }
}

// Two rows deleted where the first one's gap lies right after the second
// one: the Esc of the second deletion puts its row back before the first
// one's gap, whose Esc then puts its row back after it (they came back
// swapped: the text line above the blank row, the PVC pipes exchanged).
TEST_F(Undo, DeletedRowsComeBackInTheirOrder) {
  const struct {
    const char* label;
    const char16_t* sample;  // a new route when null
    std::function<void(Undo&)> before;
    std::vector<int32_t> deleted;  // in the order of the deletions
  } cases[] = {
      {"new route: a text line on row 3, rows 3 and 2 deleted",
       nullptr,
       [](Undo& u) { u.Key(3, 5, u"1"); },
       {3, 2}},
      {"PVC: rows 15 and 14 deleted", kPvcSample, [](Undo&) {}, {15, 14}},
      {"PVC: row 15 deleted twice", kPvcSample, [](Undo&) {}, {15, 15}},
      {"NS: rows 6, 5 and 4 deleted", kNsSample, [](Undo&) {}, {6, 5, 4}},
      {"NS: rows 6, 4 and 5 deleted", kNsSample, [](Undo&) {}, {6, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.sample != nullptr) {
      OpenSample(c.sample);
    } else {
      state.flags.DataModified = 0;  // 新規入力 asks nothing
      NewInputCommand(state);
    }
    c.before(*this);
    state.undo = {};
    std::vector<std::function<void()>> edits;
    for (int32_t r : c.deleted)
      edits.push_back([this, r] {
        At(r);
        RowDeleteCommand(state);
      });
    ExpectEachEscGivesBackTheRouteBefore(*this, edits);
    EXPECT_EQ(UndoCount(), 0);
  }
}

// Ten older edits below the place of an automatic row, the commit that
// brings the row, then one more edit, which pushes the oldest entry off the
// stack: the commit's Esc puts the older entries back on their rows all the
// same, so that each later Esc gives back its own row (the lengths came back
// one row too low).
TEST_F(Undo, OlderEntriesComeBackAfterTheOldestWasPushedOff) {
  Route({{u"GX", 150, u"1", 1, 5000},
         {u"GX", 150, u"90"},
         {u"GX", 150, u""},
         {u"GX", 150, u"1", 1, 5000},
         {u"GX", 150, u"1", 1, 5000},
         {u"GX", 150, u"1", 1, 5000}});
  state.undo = {};
  std::vector<std::function<void()>> edits;
  for (int32_t i = 0; i < 9; ++i)
    edits.push_back([this, i] { Key(4 + i % 3, 6, NumberText(2 + i)); });
  edits.push_back([this] {
    Key(3, 5, u"1");
    ASSERT_EQ(t.ItemCode[3], u"R");  // the liner before the pipe
    ASSERT_EQ(t.RowCount, 7);
  });
  edits.push_back([this] { Key(1, 6, u"4"); });
  std::vector<RouteNow> before;
  for (const auto& edit : edits) {
    before.push_back(Now());
    edit();
  }
  ASSERT_EQ(UndoCount(), 10);
  for (int32_t esc = 0; esc < 10; ++esc) {
    SCOPED_TRACE(esc);
    Esc();
    ExpectRoute(before.back());
    before.pop_back();
  }
  EXPECT_EQ(UndoCount(), 0);
}

// A ＋測点 whose division is refused (after IP間計算 refused on the NS gate
// valve of row 29, which has no station, the commit on that row runs it
// again): the valve typed at 5＋19.900 stands past the liner at 5＋19.860
// that ends its span (row 33), so there is no span to divide and a warning
// says so. The commit stays, one entry, and Esc takes it back, the retry's
// request with it.
TEST_F(Undo, CommitWhoseRetriedDivisionIsRefusedStaysAndComesBack) {
  OpenSample(kNsSample);
  At(40);
  RowDeleteCommand(state);  // an older edit
  At(29);
  IpCalcCommand(state);
  BoxTexts();
  Key(29, 1, u"5");
  ASSERT_EQ(state.flags.StationCalcDone, 1);
  const RouteNow before = Now();
  Key(29, 2, u"19.9");
  const std::vector<std::u16string> boxes = BoxTexts();
  EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const std::u16string& b) {
    return b.find(u"No 29 の測点( No.5＋19.900 )から No 33 の測点( No.5＋19.860 )まで") !=
           std::u16string::npos;
  }));
  ASSERT_EQ(t.RowCount, before.route.RowCount);
  EXPECT_EQ(t.PlusStation[29], 19.9);
  EXPECT_EQ(t.PlusEntered[29], 1);
  EXPECT_EQ(state.flags.StationCalcDone, 0);
  ASSERT_EQ(UndoCount(), 3);
  Esc();
  ExpectRoute(before);
  EXPECT_EQ(UndoCount(), 2);
}

// A row inserted or deleted and taken back: the part codes the view keeps
// for the joint checks are those of the route before, the end row's none
// (it kept the code of the pipe drawn there meanwhile).
TEST_F(Undo, RowCommandTakenBackLeavesThePartCodesAsBefore) {
  for (const bool insert : {true, false}) {
    SCOPED_TRACE(insert);
    OpenSample(kPvcSample);
    auto partCodes = [this] {
      std::vector<int32_t> codes;
      for (int32_t r = 1; r <= t.RowCount + 1; ++r) codes.push_back(t.PartCode[r]);
      return codes;
    };
    const std::vector<int32_t> codes = partCodes();
    ASSERT_EQ(codes.back(), 0);
    At(15);
    insert ? RowInsertCommand(state) : RowDeleteCommand(state);
    Esc();
    EXPECT_EQ(partCodes(), codes);
  }
}

// What a command that records no entry changed after an edit stays when the
// edit is taken back: only the columns the edit changed come back.
TEST_F(Undo, AnEditTakenBackLeavesWhatACalculationChangedSince) {
  KRoute();
  Key(3, 6, u"2");
  ASSERT_EQ(t.Length1[3], 2);
  t.TotalCentre[3] = 12345;  // as a calculation leaves it
  t.StationLen1[5] = 678;
  Esc();
  EXPECT_EQ(t.Length1[3], 1);
  EXPECT_EQ(t.TotalCentre[3], 12345);
  EXPECT_EQ(t.StationLen1[5], 678);
}

}  // namespace
}  // namespace sayanami
