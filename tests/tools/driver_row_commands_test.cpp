// The driver runs the window's row commands, 測点計算 and the column
// guidance on a sample route.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

// A copy of the bundled data set with the PVC sample opened on it.
struct ScratchDriverRowCommands : sayanami::testing::DataSetCopy {
  ScratchDriverRowCommands() : DataSetCopy(SAYANAMI_DATA_DIR) {}
  std::string Open() const {
    return "load-data " + Quoted(path()) + " open " +
           Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) + " ";
  }
};

std::string ReadWholeDriverRowCommands(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The straight-pipe row 10 (2 pipes of 4000) moved before row 7: the bend
// after it moves 8.000 m down the route (2 + 7.530 becomes 2 + 15.530, its
// station distance 14905 becomes 22905), the tee keeps 2 + 17.815 with a
// station distance 8000 shorter, and the end station stays 4 + 3.975.
TEST(DriverRowCommands, MovedRowThenStationCalculation) {
  ScratchDriverRowCommands s;
  const CommandRun run =
      RunDriver(s.Open() + "delete-row 10 insert-row 7 recalc-stations 1 print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWholeDriverRowCommands(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                                "row_commands_route.tsv"));

  // Deleting and inserting at the same place, then 測点計算, gives the route
  // of 測点計算 alone.
  const CommandRun back =
      RunDriver(s.Open() + "delete-row 4 insert-row 4 recalc-stations 1 print-route");
  const CommandRun untouched = RunDriver(s.Open() + "recalc-stations 1 print-route");
  ASSERT_EQ(back.exitCode, 0);
  EXPECT_EQ(back.out, "delete-row 4: rows 17\ninsert-row 4: rows 18\n" + untouched.out);
}

// The route rows that print-route printed, by row number, without it.
std::map<int, std::string> RouteRowsDriverRowCommands(const std::string& out) {
  std::map<int, std::string> rows;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.compare(0, tab, "Row") == 0) continue;
    if (line.find_first_not_of("0123456789") != tab) continue;
    rows[std::stoi(line.substr(0, tab))] = line.substr(tab);
  }
  return rows;
}

// The NS sample's first section ends in the 終　了 row 37 (No.6 ＋13.655). A
// pipe pasted onto it goes in before it: after 測点計算 of both sections the
// first section is as before, the break follows the pasted pipe, and the
// second section is the same rows one lower, with the same stations.
TEST(DriverRowCommands, PasteOntoASectionBreak) {
  ScratchDriverRowCommands s;
  const std::string open =
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")) + " ";
  const CommandRun pasted =
      RunDriver(open + "copy-row 3 paste-row 37 recalc-stations 1 recalc-stations 39 print-route");
  const CommandRun untouched = RunDriver(open + "recalc-stations 1 recalc-stations 38 print-route");
  ASSERT_EQ(pasted.exitCode, 0);
  ASSERT_EQ(untouched.exitCode, 0);
  EXPECT_NE(pasted.out.find("paste-row 37: rows 46\n"), std::string::npos) << pasted.out;
  const std::map<int, std::string> after = RouteRowsDriverRowCommands(pasted.out);
  const std::map<int, std::string> before = RouteRowsDriverRowCommands(untouched.out);
  ASSERT_EQ(before.size(), 46u);
  ASSERT_EQ(after.size(), 47u);
  for (int r = 1; r <= 36; ++r) EXPECT_EQ(after.at(r), before.at(r)) << r;
  // The pasted row holds row 3's kind, size, code, name and lengths.
  auto codesAndLengths = [](const std::string& row) {
    size_t from = 0;
    for (int tab = 0; tab < 5; ++tab) from = row.find('\t', from + 1);
    size_t to = from;
    for (int tab = 0; tab < 10; ++tab) to = row.find('\t', to + 1);
    return row.substr(from, to - from);
  };
  EXPECT_EQ(codesAndLengths(after.at(37)), codesAndLengths(before.at(3)));
  EXPECT_NE(codesAndLengths(before.at(3)).find("\t直管\t"), std::string::npos);
  EXPECT_NE(after.at(38).find("\t終　了\t"), std::string::npos) << after.at(38);
  EXPECT_NE(before.at(37).find("\t終　了\t"), std::string::npos) << before.at(37);
  for (int r = 38; r <= 46; ++r) EXPECT_EQ(after.at(r + 1), before.at(r)) << r;
}

TEST(DriverRowCommands, GuidanceOfAColumn) {
  ScratchDriverRowCommands s;
  const CommandRun run = RunDriver(s.Open() + "guidance 2 11 guidance 6 2");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "guidance 2 11\n"
            "legend\t0\t文字色\u3000\n"
            "item\t9\t  青色 = 計算値 \n"
            "item\t13\t  桃色 = 減算値 \n"
            "item\t12\t  赤色 = 修正値\n"
            "hint\t0\t測点間距離=20.000 ｍ以下\n"
            "guidance 6 2\n"
            "legend\t0\t文字色\u3000\n"
            "item\t9\t  青色 = データ値 \n"
            "item\t0\t  黒色 = 入力値 \n"
            "item\t12\t  赤色 = データ値修正\n"
            "hint\t0\t長さ = [  ]\n");
}

}  // namespace
