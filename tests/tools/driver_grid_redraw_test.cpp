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
