#include "commands/window/edit_commands.h"

#include <gtest/gtest.h>

#include "commands/window_command_fixture.h"
#include "model/string_table.h"

namespace sayanami {
namespace {

using testing::RouteRow;

struct EditCommands : testing::WindowCommands {
  void Delete(int32_t r) {
    RefreshInputGrid(state, 0);
    At(r);
    RowDeleteCommand(state);
  }
  void Insert(int32_t r) {
    RefreshInputGrid(state, 0);
    At(r);
    RowInsertCommand(state);
  }
  std::vector<std::pair<int32_t, int32_t>> UndoEntries() const {
    std::vector<std::pair<int32_t, int32_t>> e;
    for (int32_t i = 1; i <= 10 && state.undo.entries[i].kind != 0; ++i)
      e.emplace_back(state.undo.entries[i].kind, state.undo.entries[i].row);
    return e;
  }
};

TEST_F(EditCommands, DeletingTheEndRowDoesNothing) {
  KRoute();
  const RouteTable before = t;
  Delete(6);
  EXPECT_TRUE(t == before);
  EXPECT_TRUE(UndoEntries().empty());
  EXPECT_TRUE(services.log.empty());
}

// Deleted rows wait past the end: insertions bring them back newest first.
TEST_F(EditCommands, DeleteThenInsertBringsTheRowsBackNewestFirst) {
  KRoute();
  Delete(2);  // the bend
  Delete(3);  // the collar, now row 3
  EXPECT_EQ(t.RowCount, 3);
  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"1", u"1", u""}));
  Insert(3);
  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"1", u"TU", u"1", u""}));
  Insert(1);
  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"90", u"1", u"1", u"TU", u"1", u""}));
  EXPECT_EQ(t.RowCount, 5);
  // The older entries follow the rows the insertions moved down.
  EXPECT_EQ(UndoEntries(),
            (std::vector<std::pair<int32_t, int32_t>>{{20, 1}, {20, 4}, {21, 4}, {21, 3}}));
  EXPECT_EQ(services.Take(), std::vector<std::string>(4, "RecalcTotalLength 2"));
  EXPECT_EQ(state.flags.DataModified, 1);
  EXPECT_EQ(state.flags.CadExported, 0);
  EXPECT_FALSE(env.window.savedMark);
}

TEST_F(EditCommands, ANewRouteGoesTo501AndStaysThere) {
  ResetRoute(t);
  RefreshInputGrid(state, 0);
  Insert(1);
  EXPECT_EQ(t.RowCount, 501);
  Insert(1);
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(UndoEntries().size(), 2u);
  EXPECT_TRUE(env.boxes.shown.empty());
}

// A full route with data in row 501 or 502 has no row to bring up: nothing
// moves and no undo entry is recorded.
TEST_F(EditCommands, AFullRouteRefusesAnInsertion) {
  for (int32_t dataRow : {501, 502}) {
    SCOPED_TRACE(dataRow);
    ResetRoute(t);
    state.undo = {};
    t.RowCount = 501;
    t.PipeKind[dataRow] = u"K";
    RefreshInputGrid(state, 0);
    const RouteTable before = t;
    Insert(3);
    EXPECT_TRUE(t == before);
    EXPECT_TRUE(UndoEntries().empty());
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kRouteFullMessage});
  }
}

TEST_F(EditCommands, ABlankInsertedRowTakesKindAndSizeFromBelow) {
  KRoute();
  Insert(2);
  EXPECT_EQ(t.PipeKind[2], u"K");
  EXPECT_EQ(t.Diameter[2], 150);
  EXPECT_EQ(t.SizeIndex[2], t.SizeIndex[3]);
  EXPECT_EQ(t.KindIndex[2], t.KindIndex[3]);
  EXPECT_EQ(t.KindStatus[2], 0);
  EXPECT_EQ(t.ItemCode[2], u"");
  EXPECT_EQ(t.ItemCode[3], u"90");
  // A text row deleted earlier comes back as it was.
  t.PipeKind[2] = u"";
  t.ItemName[2] = u"工事区間";
  t.KindStatus[2] = 2;
  Delete(2);
  Insert(4);
  EXPECT_EQ(t.ItemName[4], u"工事区間");
  EXPECT_EQ(t.PipeKind[4], u"");
  EXPECT_EQ(t.KindStatus[4], 2);
}

// Deleting a GX liner re-reads the lengths of the P-Link on its socket side.
TEST_F(EditCommands, DeletingAGxLinerRepairsThePLinkBesideIt) {
  struct Case {
    double linerDiameter;
    int32_t pLinkRow;  // before the deletion; the liner is row 3
    bool repaired;
  } cases[] = {{150, 2, true}, {-150, 4, true}, {150, 4, false}, {-150, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.linerDiameter << " PL at " << c.pLinkRow);
    std::vector<RouteRow> rows{{u"GX", 150, u"1", 1, 5000},
                               {u"GX", 150, u"1", 1, 5000},
                               {u"GX", c.linerDiameter, u"R"},
                               {u"GX", 150, u"1", 1, 5000}};
    rows[c.pLinkRow - 1].code = u"PL";
    Route(rows);
    t.Length1[c.pLinkRow] = 999;
    t.Length2[c.pLinkRow] = 999;
    state.flags.InputFinished = 0;
    Delete(3);
    const int32_t after = c.pLinkRow < 3 ? c.pLinkRow : c.pLinkRow - 1;
    ASSERT_EQ(t.ItemCode[after], u"PL");
    EXPECT_EQ(t.Length2[after] != 999, c.repaired) << t.Length2[after];
  }
}

TEST_F(EditCommands, RowCopyAndPaste) {
  KRoute();
  state.flags.DataModified = 0;
  // Nothing copied yet: nothing changes, and the box says so.
  const RouteTable before = t;
  At(3);
  RowPasteCommand(state);
  EXPECT_TRUE(t == before);
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{ErrorText(kTextNoRowCopied)});
  EXPECT_TRUE(UndoEntries().empty());
  EXPECT_EQ(state.flags.DataModified, 0);
  // The copy keeps the row's values: the bend of row 2, edited after the
  // copy, is pasted as it was copied.
  Station(4, 1, 10);
  t.Length1Entered[4] = 1;
  At(2);
  RowCopyCommand(state);
  t.ItemCode[2] = u"45";
  At(4, 5, true);
  RowPasteCommand(state);
  EXPECT_EQ(t.ItemCode[4], u"90");
  EXPECT_EQ(t.ItemName[4], before.ItemName[2]);
  EXPECT_EQ(t.StationNo[4], 0);
  EXPECT_EQ(t.PlusStation[4], 0);
  EXPECT_EQ(t.StationNoEntered[4], 0);
  EXPECT_EQ(t.Length1Entered[4], 0);  // the copied row's
  EXPECT_EQ(UndoEntries(), (std::vector<std::pair<int32_t, int32_t>>{{kUndoRowPasted, 4}}));
  EXPECT_EQ(services.Take(), std::vector<std::string>{"RecalcTotalLength 2"});
  EXPECT_EQ(state.flags.DataModified, 1);
}

// A row pasted onto a 終　了 row, the end row or a section break inside the
// route, goes in before it: the 終　了 row moves down one with its station,
// and every row after it too. The end row still cannot be deleted. A full
// route has no room and changes nothing.
TEST_F(EditCommands, PastingOntoAnEndOfSectionGoesInBeforeIt) {
  // pipe, bend, section break at No.1 ＋10, pipe, collar, pipe, end row.
  auto routeWithBreak = [&] {
    Route({{u"K", 150, u"1", 3, 5000},
           {u"K", 150, u"90"},
           {u"", 0, u""},
           {u"K", 150, u"1", 1, 4000},
           {u"K", 150, u"TU"},
           {u"K", 150, u"1", 2, 5000}});
    t.ItemName[3] = kEndRowName;
    Station(3, 1, 10);
    RefreshInputGrid(state, 0);
  };
  for (const int32_t target : {3, 7}) {
    SCOPED_TRACE(target == 3 ? "section break" : "end row");
    routeWithBreak();
    state.flags.DataModified = 0;
    const RouteTable before = t;
    At(2);
    RowCopyCommand(state);
    At(target, 5);
    RowPasteCommand(state);
    EXPECT_EQ(t.RowCount, 7);
    std::vector<std::u16string> codes{u"1", u"90", u"", u"1", u"TU", u"1", u""};
    codes.insert(codes.begin() + (target - 1), u"90");
    EXPECT_EQ(Codes(), codes);
    // The pasted row: the copied codes and lengths, no station.
    EXPECT_EQ(t.ItemName[target], before.ItemName[2]);
    EXPECT_EQ(t.Length2[target], before.Length2[2]);
    EXPECT_EQ(t.KindStatus[target], 0);
    EXPECT_EQ(t.StationNo[target], 0);
    EXPECT_EQ(t.StationNoEntered[target], 0);
    // Every other row as it was, those from the 終　了 row on one lower.
    for (int32_t r = 1; r <= 7; ++r) {
      const int32_t now = r < target ? r : r + 1;
      EXPECT_EQ(ReadRouteRow(t, now), ReadRouteRow(before, r)) << r;
    }
    // The break keeps its station one row lower; the route ends at row 8.
    const int32_t breakRow = target == 3 ? 4 : 3;
    EXPECT_EQ(t.ItemName[breakRow], kEndRowName);
    EXPECT_EQ(std::make_pair(t.StationNo[breakRow], t.PlusStation[breakRow]),
              std::make_pair(int16_t{1}, 10.0));
    EXPECT_EQ(t.ItemName[8], kEndRowName);
    EXPECT_EQ(state.flags.DataModified, 1);
    EXPECT_TRUE(env.boxes.shown.empty());
  }

  const RouteTable pasted = t;
  Delete(8);
  EXPECT_TRUE(t == pasted);

  for (const int32_t target : {3, 7}) {
    SCOPED_TRACE(target);
    routeWithBreak();
    t.RowCount = 501;
    RefreshInputGrid(state, 0);
    const RouteTable full = t;
    At(2);
    RowCopyCommand(state);
    At(target == 3 ? 3 : 502);
    RowPasteCommand(state);
    EXPECT_TRUE(t == full);
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kRouteFullMessage});
  }
}

TEST_F(EditCommands, CellCommandsGoThroughTheEditor) {
  KRoute();
  env.window.editorText = u"\u3000150 ";
  CopyCommand(state);
  EXPECT_EQ(state.flags.CellClipboard, u"150");
  env.window.editorText = u"";
  At(2, 4);
  PasteCommand(state);
  UndoCommand(state);
  EXPECT_EQ(services.Take(),
            (std::vector<std::string>{"EditorKeyDown 13 0 \"150\"", "EditorKeyDown 27 1 \"150\""}));
  EXPECT_EQ(state.flags.DataModified, 1);
}

// A cell entry pushed down by a row command keeps its saved values.
TEST_F(EditCommands, RowCommandsMoveWholeUndoEntries) {
  KRoute();
  PushUndoEntry(state.undo, t, 4, 5);
  const UndoEntry cellEntry = state.undo.entries[1];
  Delete(2);
  Insert(2);
  EXPECT_EQ(state.undo.entries[3], cellEntry);
  EXPECT_EQ(state.undo.entries[3].rowsBefore.at(0).values.ItemCode, u"1");
  EXPECT_EQ(state.undo.entries[3].rowsBefore.at(0).values.Length2, 5000);
  // An eleventh entry drops the oldest.
  for (int i = 0; i < 8; ++i) PushUndoEntry(state.undo, t, kUndoRowInserted, 1);
  EXPECT_EQ(state.undo.entries[10].kind, 21);
  PushUndoEntry(state.undo, t, kUndoRowInserted, 1);
  EXPECT_EQ(state.undo.entries[10].kind, 20);
}

// Row 0 (a blank line below the route) and the other views: no row command
// changes anything.
TEST_F(EditCommands, RowCommandsActOnlyOnRouteRowsOfTheInputView) {
  KRoute();
  state.flags.CopiedRow = ReadRouteRow(t, 2);
  state.flags.CellClipboard = u"1";
  const RouteTable before = t;
  auto runAll = [&] {
    RowDeleteCommand(state);
    RowInsertCommand(state);
    RowPasteCommand(state);
    PasteCommand(state);
    RowCopyCommand(state);
  };
  env.grid.SetCurrentCell(30, 1);  // below the route
  runAll();
  for (int32_t view : {kTextMaterialList, kTextMaterialSummary, kTextCutScheduleList}) {
    env.window.title = ErrorText(view);
    At(2);
    runAll();
    UndoCommand(state);
  }
  EXPECT_TRUE(t == before);
  EXPECT_EQ(state.flags.CopiedRow, ReadRouteRow(before, 2));
  EXPECT_TRUE(UndoEntries().empty());
  EXPECT_TRUE(services.log.empty());
  EXPECT_EQ(state.flags.DataModified, 0);
}

}  // namespace
}  // namespace sayanami
