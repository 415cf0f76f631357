// The views built on what reading derives again — the material list, the
// 総延長 column of the input view and of the input-data printout — show the
// same after an edit as after saving and opening the route.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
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

struct Key {
  int line, col;
  std::string text;
};

void WriteKeys(const fs::path& file, const std::vector<Key>& keys) {
  std::ofstream k(file, std::ios::binary);
  for (const Key& key : keys)
    k << key.line << '\t' << key.col << '\t' << key.text << "\tEnter\t0\n";
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

// The material lists the run printed, each as its lines from the head on.
std::vector<std::vector<std::string>> MaterialLists(const std::string& out) {
  std::vector<std::vector<std::string>> lists;
  bool in = false;
  std::istringstream s(out);
  for (std::string line; std::getline(s, line);) {
    if (line.starts_with("Row\tName\t")) {
      lists.emplace_back();
      in = true;
    } else if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) {
      in = false;
    }
    if (in) lists.back().push_back(line);
  }
  return lists;
}

// The 総延長 cell of each route row (the first of its two lines) of every
// grid the run printed, its text trimmed of blanks and brackets.
std::vector<std::map<int, std::string>> TotalLengthColumns(const std::string& out) {
  std::vector<std::map<int, std::string>> grids;
  std::istringstream s(out);
  for (std::string line; std::getline(s, line);) {
    if (line.starts_with("grid\t")) {
      grids.emplace_back();
      continue;
    }
    const std::vector<std::string> f = Split(line);
    if (grids.empty() || f.size() < 13 || f[0].empty() || !std::isdigit(f[0][0])) continue;
    const int gridLine = std::stoi(f[0]);
    if (gridLine == 0 || gridLine % 2 == 0) continue;
    std::string cell = f[12].substr(1, f[12].rfind(']') - 1);
    cell.erase(0, cell.find_first_not_of(' '));
    cell.erase(cell.find_last_not_of(' ') + 1);
    grids.back()[(gridLine + 1) / 2] = cell;
  }
  return grids;
}

// The 総延長 texts of the input-data printout, by route row: the column's
// position is followed by the one text of the row.
std::map<int, std::string> PrintedTotals(const std::string& out) {
  std::map<int, std::string> totals;
  std::istringstream s(out);
  bool atColumn = false;
  for (std::string line; std::getline(s, line);) {
    if (line == "CurrentX 10000") {
      atColumn = true;
    } else if (atColumn && line.starts_with("Print \"")) {
      std::string text = line.substr(7, line.rfind('"') - 7);
      text.erase(0, text.find_first_not_of(' '));
      text.erase(text.find_last_not_of(' ') + 1);
      totals[static_cast<int>(totals.size()) + 1] = text;
      atColumn = false;
    }
  }
  return totals;
}

const fs::path kSamples = fs::path(SAYANAMI_DATA_DIR) / "samples";

// 管種 x and then gx on the second row of a new GX route: the row keeps no
// item of the existing-pipe kind, and the material list sorts it as the
// opened route does.
TEST(DriverViewsReopen, TheMaterialListKeepsItsOrderThroughSaveAndOpen) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const fs::path keys = s.out() / "edit.keys";
  WriteKeys(keys,
            {{1, 3, "GX"}, {1, 4, "150"}, {1, 5, "1"}, {3, 3, "x"}, {3, 3, "gx"}, {5, 1, "9999"}});
  const fs::path saved = s.out() / "a.SNM";
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) + " new keys " + Quoted(keys) +
                                   " materials list print-materials save-as " + Quoted(saved) +
                                   " open " + Quoted(saved) + " materials list print-materials");
  ASSERT_EQ(run.exitCode, 0);
  const auto lists = MaterialLists(run.out);
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[0], lists[1]);
  ASSERT_EQ(lists[0].size(), 3u);
  // The row without an item (index 0) sorts before the straight pipe.
  EXPECT_EQ(Split(lists[0][1])[1], "既設管 φ0");
  EXPECT_EQ(Split(lists[0][1])[8], "0");
  EXPECT_EQ(Split(lists[0][2])[1], "直管");
}

// 名称 22 on row 1 of the PVC sample and 曲点 U90 on its second line: the
// vertical slope opened on row 1 is open down to row 16. The column shows
// the same in the grid after the edit, in the printout, after saving and
// opening and after 再表示; the totals are those stored (12,000 on row 1)
// until 総延長 recomputes them: the bend's two legs of 160 give 320.
TEST(DriverViewsReopen, TheTotalLengthColumnIsTheSameInEveryView) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const fs::path keys = s.out() / "edit.keys";
  WriteKeys(keys, {{1, 5, "22"}, {2, 8, "u90"}});
  const fs::path saved = s.out() / "b.SNM";
  const CommandRun run = RunDriver(
      "load-data " + Quoted(s.path()) + " open " + Quoted(kSamples / fs::u8path("塩ビ配水管.SNM")) +
      " keys " + Quoted(keys) + " print-grid print-input 1 last save-as " + Quoted(saved) +
      " open " + Quoted(saved) + " print-grid refresh print-grid total-length 0 print-grid");
  ASSERT_EQ(run.exitCode, 0);
  const auto grids = TotalLengthColumns(run.out);
  ASSERT_EQ(grids.size(), 4u);
  EXPECT_EQ(grids[0].at(1), "12,000");
  EXPECT_EQ(grids[0].at(16), "");
  EXPECT_EQ(grids[1], grids[0]) << "after opening";
  EXPECT_EQ(grids[2], grids[0]) << "after 再表示";
  EXPECT_EQ(grids[3].at(1), "320");
  // The recomputed totals show on the same rows.
  for (const auto& [row, text] : grids[0])
    EXPECT_EQ(grids[3].at(row).empty(), text.empty()) << "row " << row;
  // The printout prints each row's total where the grid shows it.
  const std::map<int, std::string> printed = PrintedTotals(run.out);
  ASSERT_GE(printed.size(), 16u);
  for (const auto& [row, text] : printed) EXPECT_EQ(text, grids[0].at(row)) << "row " << row;
}

}  // namespace
