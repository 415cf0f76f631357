// 新規入力, 開く and a start with a document begin a route from the state of a
// fresh start: nothing the program kept for the route before them acts on
// what is typed next.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/editor/cell_editor.h"
#include "commands/window/calc_commands.h"
#include "commands/window/command_services.h"
#include "commands/window/document_commands.h"
#include "commands/window/edit_commands.h"
#include "commands/window/lifecycle.h"
#include "model/route_memory.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;

const fs::path kSamples = fs::path(SAYANAMI_DATA_DIR) / "samples";
const std::u16string kNsSampleRouteStart = (kSamples / fs::u8path("NS形配水本管.SNM")).u16string();
const std::u16string kPvcSampleRouteStart = (kSamples / fs::u8path("塩ビ配水管.SNM")).u16string();

// One run of the program over recording doubles, started in a copy of the
// bundled program folder (registered, so that a document may be named on
// the command line).
struct Program {
  testing::TestEnvironment env;
  CommandServices services;
  AppState& state = env.state;

  Program(const testing::DataSetCopy& dir, const std::vector<std::u16string>& arguments) {
    state.services = &services;
    env.store.SaveSetting(kRegistryApplication, kRegistrySection, kRegistryProgramFolderKey,
                          dir.folder());
    Start(dir, arguments);
  }
  void Start(const testing::DataSetCopy& dir, const std::vector<std::u16string>& arguments) {
    testing::CurrentDirectoryScope cwd(dir.path());
    FormLoad(state, arguments);
  }

  void At(int32_t row, int32_t col = 1) { env.grid.SetCurrentCell(2 * row - 1, col); }
  // Types text into (route row, column) and presses the key.
  void Key(int32_t row, int32_t col, std::u16string_view text, int16_t key = kKeyEnter) {
    At(row, col);
    env.window.SetEditorText(text);
    int16_t shift = 0;
    services.EditorKeyDown(state, key, shift);
  }
  void Open(const std::u16string& path) {
    // A modified route is not saved.
    if (state.flags.DataModified == 1) env.boxes.Script({MsgAnswer::No});
    env.dialogs.Choose(path);
    OpenDocumentCommand(state);
  }
  void NewInput() {
    if (state.flags.DataModified == 1 || state.flags.CadExported == 1)
      env.boxes.Script({MsgAnswer::No});
    NewInputCommand(state);
  }
};

// What the typing left: the route, the boxes it showed, the flags, the
// station direction, the undo entries and the cursor.
struct Outcome {
  RouteTable route;
  std::vector<std::u16string> boxes;
  std::vector<int32_t> flags;
  int16_t stationMode = 0;
  std::vector<std::pair<int32_t, int32_t>> undo;
  std::pair<int32_t, int32_t> cursor;
};

Outcome Type(Program& p, const std::function<void(Program&)>& typing) {
  p.env.boxes.shown.clear();
  typing(p);
  Outcome o;
  o.route = p.state.route;
  for (const MessageBoxRequest& b : p.env.boxes.shown) o.boxes.push_back(b.text);
  const DocumentFlags& f = p.state.flags;
  o.flags = {f.InputFinished, f.StationCalcDone, f.DataModified, f.CadExported};
  o.stationMode = p.state.settings.SOKUTENNKAGENN;
  for (int32_t i = 1; i <= 10 && p.state.undo.entries[i].kind != 0; ++i)
    o.undo.emplace_back(p.state.undo.entries[i].kind, p.state.undo.entries[i].row);
  o.cursor = {p.env.grid.CurrentRow(), p.env.grid.CurrentCol()};
  return o;
}

struct Step {
  const char* what;
  std::function<void(Program&)> run;
};

// Steps on the NS sample that leave something behind for its route.
const Step kRefusedIpCalc{"IP間計算 refused on row 3, which has no station", [](Program& p) {
                            p.At(3);
                            EXPECT_EQ(IpCalcCommand(p.state), CalcOutcome::Refused);
                          }};
// A refused 測点計算 asks for no retry.
const Step kRefusedStationCalc{"測点計算 refused on row 3", [](Program& p) {
                                 p.At(3);
                                 StationCalcCommand(p.state);
                                 EXPECT_EQ(p.state.flags.StationCalcDone, 0);
                               }};
const Step kFinishedStationCalc{"測点計算 from row 1", [](Program& p) {
                                  p.At(1);
                                  StationCalcCommand(p.state);
                                }};
// A ＋測点 pasted onto row 1, which the calculation counted down: the
// direction switches to 測点減算 by itself.
const Step kPasteOnSubtractedRow{"測点減算 and 測点計算, then 0 pasted into ＋測点 of row 1",
                                 [](Program& p) {
                                   StationModeItemCommand(p.state, 2);
                                   p.At(1);
                                   StationCalcCommand(p.state);
                                   p.env.window.SetEditorText(u"0");
                                   CopyCommand(p.state);
                                   p.At(1, 2);
                                   PasteCommand(p.state);
                                   EXPECT_EQ(p.state.settings.SOKUTENNKAGENN, 2);
                                 }};
const Step kEndRow{"9999 in 測点 of row 30, answered OK", [](Program& p) {
                     p.Key(30, 1, u"9999");
                     EXPECT_EQ(p.state.route.RowCount, 29);
                   }};
const Step kRowPaste{"row 3 pasted onto the section break, row 37", [](Program& p) {
                       p.At(3);
                       RowCopyCommand(p.state);
                       p.At(37);
                       RowPasteCommand(p.state);
                     }};
const Step kMerge{"the PVC sample merged", [](Program& p) {
                    p.env.dialogs.Choose(kPvcSampleRouteStart);
                    MergeCommand(p.state);
                  }};

// The commands that start a route.
const Step kNewInput{"新規入力", [](Program& p) { p.NewInput(); }};
const Step kOpenPvc{"開く the PVC sample", [](Program& p) { p.Open(kPvcSampleRouteStart); }};

// What is typed next.
const Step kStationZeros{"0 and 0 in 測点 and ＋測点 of row 1", [](Program& p) {
                           p.Key(1, 1, u"0");
                           p.Key(1, 2, u"0");
                         }};
const Step kUndoThenKind{"Esc, then K in 管種 of row 1", [](Program& p) {
                           p.Key(1, 3, u"", kKeyEsc);
                           p.Key(1, 3, u"K");
                         }};
const Step kPipeAndEnd{"a K φ150 pipe in row 1, 9999 in row 2", [](Program& p) {
                         p.Key(1, 3, u"K");
                         p.Key(1, 4, u"150");
                         p.Key(1, 5, u"1");
                         p.Key(1, 1, u"0");
                         p.Key(1, 2, u"0");
                         p.Key(2, 1, u"9999");
                       }};

TEST(RouteStart, WhatIsTypedNextBehavesAsOnAFreshStart) {
  testing::DataSetCopy dir(SAYANAMI_DATA_DIR);
  // A start with a document here is start-up run again on the state of the
  // program before it.
  const Step startWithPvc{"a start with the PVC sample",
                          [&](Program& p) { p.Start(dir, {kPvcSampleRouteStart}); }};
  const struct {
    const Step& before;
    const Step& start;
    const Step& typing;
  } cases[] = {
      {kRefusedIpCalc, kNewInput, kStationZeros},
      {kRefusedIpCalc, kOpenPvc, kStationZeros},
      {kRefusedStationCalc, kNewInput, kPipeAndEnd},
      {kRefusedStationCalc, startWithPvc, kStationZeros},
      {kFinishedStationCalc, kNewInput, kPipeAndEnd},
      {kPasteOnSubtractedRow, kNewInput, kStationZeros},
      {kPasteOnSubtractedRow, kOpenPvc, kPipeAndEnd},
      {kEndRow, kNewInput, kUndoThenKind},
      {kEndRow, kOpenPvc, kUndoThenKind},
      {kEndRow, startWithPvc, kUndoThenKind},
      {kRowPaste, kNewInput, kPipeAndEnd},
      {kRowPaste, kOpenPvc, kStationZeros},
      {kMerge, kNewInput, kUndoThenKind},
      {kMerge, kOpenPvc, kPipeAndEnd},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.before.what << " / " << c.start.what << " / " << c.typing.what);
    // The same typing on a fresh program, started as the case starts.
    Program fresh(dir, &c.start == &startWithPvc ? std::vector{kPvcSampleRouteStart}
                                                 : std::vector<std::u16string>{});
    if (&c.start != &startWithPvc) c.start.run(fresh);
    const Outcome expected = Type(fresh, c.typing.run);

    Program used(dir, {});
    used.Open(kNsSampleRouteStart);
    c.before.run(used);
    c.start.run(used);
    const Outcome got = Type(used, c.typing.run);

    EXPECT_EQ(got.boxes, expected.boxes);
    EXPECT_EQ(got.flags, expected.flags);
    EXPECT_EQ(got.stationMode, expected.stationMode);
    EXPECT_EQ(got.undo, expected.undo);
    EXPECT_EQ(got.cursor, expected.cursor);
    // The first row that differs, if any.
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r) {
      const bool values = ReadRouteRow(got.route, r) == ReadRouteRow(expected.route, r);
      if (values && got.route.PartCode[r] == expected.route.PartCode[r]) continue;
      ADD_FAILURE() << "row " << r << (values ? ": its part code" : ": its values") << " differ";
      break;
    }
    EXPECT_EQ(got.route.RowCount, expected.route.RowCount);
  }
}

// A document that fails to open leaves the route and all that was kept for
// it: the undo entries still name its rows. (The retry a refused IP間計算
// asked for ends with the open, a command, as with every command.)
TEST(RouteStart, ADocumentThatFailsToOpenKeepsTheRouteMemory) {
  testing::DataSetCopy dir(SAYANAMI_DATA_DIR);
  Program p(dir, {});
  p.Open(kNsSampleRouteStart);
  p.Key(5, 1, u"3");
  kRefusedIpCalc.run(p);
  p.state.OpenSlopeBend = u"U45";
  p.state.PendingBendAllowance = 12;
  const RouteTable route = p.state.route;
  const RouteMemory before = KeepRouteMemory(p.state);
  testing::WriteBytes(dir / u"empty.SNM", "");
  p.env.boxes.shown.clear();
  p.Open(dir.folder() + u"empty.SNM");
  EXPECT_EQ(p.env.boxes.shown.size(), 2u);  // not saved, and the read error
  EXPECT_TRUE(p.state.route == route);
  const RouteMemory after = KeepRouteMemory(p.state);
  EXPECT_EQ(after.undo.entries, before.undo.entries);
  EXPECT_EQ(after.StationCalcDone, 0);
  EXPECT_EQ(after.InputFinished, 1);
  EXPECT_EQ(after.OpenSlopeBend, u"U45");
  EXPECT_EQ(after.PendingBendAllowance, 12);
}

// Besides the rows, nothing the last route left stays: the values the
// length pass carries from row to row, the part codes and the plan totals
// that ClearRow keeps, the stamp of the last file. The copied row and the
// editor text kept by コピー stay, as a clipboard does.
TEST(RouteStart, AnEmptyRouteKeepsOnlyTheClipboards) {
  testing::TestEnvironment env;
  AppState& s = env.state;
  s.route.RowCount = 12;
  s.route.PipeKind[3] = u"K";
  s.route.TotalPlan[4] = 500;
  s.route.PartCode[4] = 201;
  s.route.PartCode[-1] = 7;
  s.OpenSlopeBend = u"U45";
  s.PendingBendAllowance = 30;
  s.flags.InputFinished = 1;
  s.flags.StationCalcDone = 1;
  s.flags.CopiedRow = ReadRouteRow(s.route, 3);
  s.flags.CellClipboard = u"150";
  s.settings.DocStamp = 99;
  PushUndoEntry(s.undo, s.route, 4, 3);
  StartEmptyRoute(s);
  const testing::TestEnvironment fresh;
  EXPECT_TRUE(s.route == fresh.state.route);
  const RouteMemory m = KeepRouteMemory(s);
  EXPECT_EQ(m.undo.entries, UndoStack{}.entries);
  EXPECT_EQ(m.InputFinished, 0);
  EXPECT_EQ(m.StationCalcDone, 0);
  EXPECT_EQ(m.OpenSlopeBend, u"");
  EXPECT_EQ(m.PendingBendAllowance, 0);
  EXPECT_FALSE(s.settings.DocStamp.has_value());
  ASSERT_TRUE(s.flags.CopiedRow.has_value());
  EXPECT_EQ(s.flags.CopiedRow->PipeKind, u"K");
  EXPECT_EQ(s.flags.CellClipboard, u"150");
}

// The direction a row switched to is the route's: a new route starts with
// 以前指定 again. One the user chose stays, as the other settings do.
TEST(RouteStart, OnlyADirectionARowChoseGoesBack) {
  for (const bool fromRow : {true, false}) {
    SCOPED_TRACE(fromRow ? "switched by a row" : "chosen by the user");
    testing::TestEnvironment env;
    CommandServices services;
    AppState& s = env.state;
    s.services = &services;
    s.settings.SOKUTENNKAGENN = 2;
    s.flags.StationModeFromRow = fromRow;
    StartEmptyRoute(s);
    EXPECT_EQ(s.settings.SOKUTENNKAGENN, fromRow ? 0 : 2);
    EXPECT_FALSE(s.flags.StationModeFromRow);
    // The menu's check marks show the direction again.
    EXPECT_EQ(env.window.stationModeItem, fromRow ? 0 : -1);
  }
}

}  // namespace
}  // namespace sayanami
