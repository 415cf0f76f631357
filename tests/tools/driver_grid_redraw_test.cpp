// The input view depends on the route and the settings alone: the first
// drawing after a save, a second drawing of the same route, and the drawing
// of the saved file opened again show the same cells, texts and colours.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::Quoted;
using sayanami::testing::RunDriver;

// The grids the run printed, each as its lines (the head line included).
std::vector<std::vector<std::string>> RedrawPrintedGrids(const std::string& out) {
  std::vector<std::vector<std::string>> grids;
  bool in = false;
  std::istringstream s(out);
  for (std::string line; std::getline(s, line);) {
    if (line.starts_with("grid\t")) {
      grids.emplace_back();
      in = true;
    } else if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) {
      in = false;
    }
    if (in) grids.back().push_back(line);
  }
  return grids;
}

// Column `col` (0 = 番号) of grid line `line`: its bracketed text and colour.
std::string RedrawCell(const std::vector<std::string>& grid, size_t line, int col) {
  if (line + 1 >= grid.size()) return "(no line)";
  std::istringstream in(grid[line + 1]);
  std::string field;
  for (int i = 0; i <= col + 1 && std::getline(in, field, '\t'); ++i) {
  }
  return field;
}

struct RedrawCase {
  const char* name;
  std::string start;   // what is opened: "new" or a sample's name
  std::string steps;   // the edits
  size_t line;         // a grid line whose 長さ cell the old drawing changed
  std::string length;  // that cell as the saved file shows it
};

// Each session ends in a save and draws the view twice; the saved file is
// then opened in a run of its own and drawn once. A 長さ cell of one value
// that equals the text below it got a blank the first time only, from the
// text the edit had left on the next line before the refresh drew it anew.
TEST(DriverGridRedraw, EveryDrawingOfTheInputViewShowsTheSame) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const std::string pe =
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("ポリエチレン配水管.SNM"));
  const RedrawCase cases[] = {
      // Route row 17, a mechanical socket of 220 mm above the EF bend of
      // route row 18 whose first leg is 220 too.
      {"PE socket named D", "open " + pe, " key 33 5 D Enter 0", 33, "[220]0"},
      {"PE row deleted, 2 as a length", "open " + pe, " delete-row 11 key 29 6 2 Enter 0", 29,
       "[2]12"},
      // A K φ75 route of four rows; route row 5 has the length 1 typed.
      {"new K route", "new",
       " key 9 3 K Enter 0 key 9 4 75 Enter 0 key 11 3 K Enter 0 key 11 4 75 Enter 0"
       " key 11 5 1 Enter 0 key 19 1 9999 Enter 0 key 9 5 2 Enter 0 key 10 6 1 Enter 0",
       9, "[1]0"},
  };
  for (const RedrawCase& c : cases) {
    const fs::path saved = out.path() / "redraw.SNM";
    const std::string load = "load-data " + Quoted(s.path()) + " ";
    const CommandRun edited = RunDriver(load + c.start + c.steps + " save-as " + Quoted(saved) +
                                        " refresh print-grid refresh print-grid");
    ASSERT_EQ(edited.exitCode, 0) << c.name << '\n' << edited.out;
    const CommandRun reopened = RunDriver(load + "open " + Quoted(saved) + " refresh print-grid");
    ASSERT_EQ(reopened.exitCode, 0) << c.name << '\n' << reopened.out;
    const auto grids = RedrawPrintedGrids(edited.out);
    const auto opened = RedrawPrintedGrids(reopened.out);
    ASSERT_EQ(grids.size(), 2u) << c.name << '\n' << edited.out;
    ASSERT_EQ(opened.size(), 1u) << c.name << '\n' << reopened.out;
    EXPECT_EQ(grids[0], opened[0]) << c.name << ": first drawing and the saved file's";
    EXPECT_EQ(grids[1], opened[0]) << c.name << ": second drawing and the saved file's";
    EXPECT_EQ(RedrawCell(grids[0], c.line, 6), c.length) << c.name;
    EXPECT_EQ(RedrawCell(grids[0], c.line + 1, 6), c.length.substr(0, c.length.find(']') + 1) + "0")
        << c.name << ": the second line keeps no colour of an earlier drawing";
  }
}

}  // namespace

// The grid as an edit, an Esc or a calculation leaves it is the grid a fresh
// drawing of the route (表示 → 鞘並図作成) gives, cell for cell: texts,
// colours and pictures. Each case is a kind of change that the old drawing
// left behind, with one cell as a fresh drawing shows it.
struct AfreshCase {
  const char* name;
  const char* sample;  // a sample's name, or "" for a new route
  std::string steps;
  size_t line;       // a grid line
  int col;           // and column
  std::string cell;  // that cell afresh: its text in brackets, its colour, #picture
};

void PrintTo(const AfreshCase& c, std::ostream* os) { *os << c.name; }

class DriverGridAfterEdit : public ::testing::TestWithParam<AfreshCase> {};

TEST_P(DriverGridAfterEdit, ShowsWhatAFreshDrawingShows) {
  const AfreshCase& c = GetParam();
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const std::string start =
      *c.sample == '\0'
          ? std::string("new")
          : "open " + Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(c.sample));
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) + " " + start + " " + c.steps +
                                   " print-grid refresh print-grid");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const auto grids = RedrawPrintedGrids(run.out);
  ASSERT_EQ(grids.size(), 2u) << run.out;
  // Every grid line but the first (its size, top line and cursor).
  const std::vector<std::string> edited(grids[0].begin() + 1, grids[0].end());
  const std::vector<std::string> fresh(grids[1].begin() + 1, grids[1].end());
  EXPECT_EQ(edited, fresh);
  EXPECT_EQ(RedrawCell(grids[0], c.line, c.col), c.cell);
  EXPECT_EQ(RedrawCell(grids[1], c.line, c.col), c.cell);
}

const AfreshCase kAfreshCases[] = {
    // A colour on a line the drawing does not colour: the hydrant named HB
    // on route row 6 shows its typed 310 black on the second line, as the
    // second line of a cell of one value never has a colour of its own.
    {"TypedLengthStaysBlack", "塩ビ配水管.SNM", "key 11 5 HB Enter 0", 12, 6, "[ 310]0"},
    // A cell written without a colour keeps none of the row it showed
    // before: the 名称 of an opened row, emptied, is black, not the red of
    // the empty row.
    {"EmptiedNameIsBlack", "塩ビ配水管.SNM", "insert-row 19 key 37 5 '' Enter 0", 37, 5, "[  ]0"},
    // Cells of the edited row that its commit does not write: a kind typed
    // on row 1 of a new route gives its ＋測点 0.000; a 曲点 F on the S-bend
    // of route row 15 makes its 測点間 black; a 測点間 of 0 typed on route
    // row 19 turns its 管芯長 green; a second 長さ typed as 0 on the bend of
    // route row 9 empties that line.
    {"KindGivesPlusStation", "", "key 1 3 Z Enter 0", 1, 2, "[0.000]9"},
    {"BendPointOfSBend", "NS形配水本管.SNM", "key 29 8 F Enter 0", 29, 10, "[ ]0"},
    {"StationLengthColoursCentreLength", "塩ビ配水管.SNM", "key 37 10 0 Enter 0", 37, 9,
     "[ 10,370]2"},
    {"SecondLengthEmptied", "塩ビ配水管.SNM", "key 18 6 0.0 Enter 0", 18, 6, "[ ]9"},
    // Cells of the rows beside the edited one: an existing pipe (X) on row
    // 1 of a new route gives row 2 its 測点間 0.
    {"ExistingPipeBeforeRow2", "", "key 1 3 X Enter 0", 3, 10, "[ 0]9"},
    // 総延長 on the right row after Esc: 460 on route row 1, none on row 2.
    {"TotalOnRow1AfterEsc", "ポリエチレン配水管.SNM",
     "key 5 1 32 Enter 0 ip-division 1 key 1 3 HTV Enter 0 key 1 3 P2 Enter 0 key 1 1 '' Esc 0", 1,
     11, "[460]9"},
    // Esc leaves no 総延長 the route does not have: route row 17 as opened.
    {"NoTotalAfterEsc", "塩ビ配水管.SNM", "key 33 4 300 Enter 0 key 33 4 '' Esc 0", 33, 11, "[ ]9"},
    // A Shift commit draws the part picture: FT75 over W150 on route row 8.
    {"PictureFollowsShiftCommit", "ポリエチレン配水管.SNM",
     "key 15 5 W150 Enter 0 key 15 5 FT75 Enter 1", 15, 12, "[  ]0#1714"},
    // A calculation draws every cell it changes: the row it makes the end
    // row reads 終　了.
    {"CalculatedEndRowNamed", "ポリエチレン配水管.SNM",
     "insert-row 1 key 1 3 '' Enter 0 recalc-stations 1", 1, 5, "[ 終　了]12"},
    // An IP間計算 whose station calculation stops (a typed No.9997 on route
    // row 5 brings No.9998 on row 11) leaves the route as it was before the
    // division, and the grid draws it so: 33 rows, 終　了 on route row 33.
    {"IpCalculationStoppedAfterItsDivision", "ポリエチレン配水管.SNM",
     "key 9 1 9997 Enter 0 ip-division 1", 65, 5, "[ 終　了]12"},
    // An entry on the row after the last that empties the row's code draws
    // the row's part picture with it: a new V φ75 pipe whose end row is
    // typed ＋測点 0.001 leaves, after IP間計算 and １行削除 of row 1, a row
    // 甲切管 (code 2, 長さ 1) after the last; 口径 emptied there takes its
    // code and length, and a row without a code has no part: the picture
    // is blank (it kept the cut pipe's, #101).
    {"EmptiedSizeAfterTheLastRowClearsItsPicture", "",
     "key 1 3 V Enter 0 key 1 4 75 Enter 0 key 1 5 1 Enter 0 ip-division 2 key 3 2 0.001 Enter 0 "
     "ip-division 1 delete-row 1 key 1 4 '' Enter 0",
     1, 12, "[ ]0"},
};

INSTANTIATE_TEST_SUITE_P(Cases, DriverGridAfterEdit, ::testing::ValuesIn(kAfreshCases),
                         [](const ::testing::TestParamInfo<AfreshCase>& info) {
                           return std::string(info.param.name);
                         });

// The 総延長 text of a K row that starts a stretch reads the material row
// after its own number: a material build changes it, and the input view
// shows the table the build left. New route: K φ600 pipe × 1 (kind typed
// Z, then k on the row's second line), Z WT75N; 測点計算 from row 1. Before
// any build the text is the total 6,000 (one pipe of 6,000 mm); the build
// puts 普通押輪 DIP-K φ600 (joint K, ductile) on material row 2, and a row
// with joint K, item code 1 and 長さ 6,000 > 0 before a ductile material
// row shows a blank. Each output step is run from the input view.
TEST(DriverGridRedraw, OutputCommandsRedrawTheTotalsTheMaterialTableChanged) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const std::string route =
      "load-data " + Quoted(s.path()) +
      " new key 1 3 Z Enter 0 key 1 4 600 Enter 0 key 1 5 1 Enter 0 key 3 3 Z Enter 0"
      " key 3 4 600 Enter 0 key 3 5 WT75N Enter 0 key 2 3 k Enter 0 recalc-stations 1 ";
  const struct {
    const char* name;
    std::string steps;
  } cases[] = {
      {"material summary", "materials summary"},
      {"JWW変換",
       "save-as " + Quoted(out.path() / "k.SNM") + " convert " + Quoted(out.path().string() + "/")},
  };
  const CommandRun before = RunDriver(route + "print-grid");
  ASSERT_EQ(before.exitCode, 0) << before.out;
  const auto initial = RedrawPrintedGrids(before.out);
  ASSERT_EQ(initial.size(), 1u) << before.out;
  EXPECT_EQ(RedrawCell(initial[0], 1, 11), "[6,000]13");
  for (const auto& c : cases) {
    const CommandRun run = RunDriver(route + c.steps + " print-grid refresh print-grid");
    ASSERT_EQ(run.exitCode, 0) << c.name << '\n' << run.out;
    const auto grids = RedrawPrintedGrids(run.out);
    ASSERT_EQ(grids.size(), 2u) << c.name << '\n' << run.out;
    EXPECT_EQ(RedrawCell(grids[0], 1, 11), "[ ]9") << c.name;
    EXPECT_EQ(RedrawCell(grids[1], 1, 11), "[ ]9") << c.name;
    EXPECT_EQ(std::vector<std::string>(grids[0].begin() + 1, grids[0].end()),
              std::vector<std::string>(grids[1].begin() + 1, grids[1].end()))
        << c.name;
  }
}
