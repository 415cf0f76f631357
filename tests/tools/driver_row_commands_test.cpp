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

// The columns a paste writes: kind, size, code, name, restraint, lengths and
// their typed marks (with the indices between them).
std::string PastedColumnsDriverRowCommands(const std::string& row) {
  size_t from = 0;
  for (int tab = 0; tab < 5; ++tab) from = row.find('\t', from + 1);
  size_t to = from;
  for (int tab = 0; tab < 12; ++tab) to = row.find('\t', to + 1);
  return row.substr(from, to - from);
}

// １行コピー keeps the row's values as they are when it is copied:
// １行貼り付け writes those, in the same route after the row was edited, in
// another document opened since, and in a new route. The pasted row has no
// station; the rows around it stay as they were.
TEST(DriverRowCommands, PasteWritesTheRowAsItWasCopied) {
  ScratchDriverRowCommands s;
  const std::string data = "load-data " + Quoted(s.path()) + " ";
  const std::string ns =
      "open " + Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")) +
      " ";
  const std::string pvc =
      "open " + Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) +
      " ";
  const struct {
    const char* what;
    std::string copied;  // steps up to the copy, which prints the route
    std::string pasted;  // steps after it, up to the paste, which prints the route
    int from, to;        // the copied row, the row pasted onto
    const char* code;    // the copied row's code
  } cases[] = {
      // Row 1 of the NS route is the valve VN; row 3 of the PVC route a pipe.
      {"another document opened", ns, pvc, 1, 3, "VN"},
      {"a new route", pvc, "new ", 1, 1, "1"},
      // 150 typed over row 1's 100, then 2 in its name: a cut pipe.
      {"the copied row edited", pvc, "key 1 4 150 Enter 0 key 1 5 2 Enter 0 ", 1, 3, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const CommandRun run =
        RunDriver(data + c.copied + "print-route copy-row " + std::to_string(c.from) + " " +
                  c.pasted + "print-route paste-row " + std::to_string(c.to) + " print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const size_t second = run.out.find("Row\tStationNo", run.out.find("copy-row"));
    const size_t third = run.out.find("Row\tStationNo", run.out.find("paste-row"));
    ASSERT_NE(third, std::string::npos) << run.out;
    const auto copied = RouteRowsDriverRowCommands(run.out.substr(0, second));
    const auto before = RouteRowsDriverRowCommands(run.out.substr(second, third - second));
    const auto after = RouteRowsDriverRowCommands(run.out.substr(third));
    const std::string row = PastedColumnsDriverRowCommands(copied.at(c.from));
    EXPECT_NE(row.find(std::string("\t") + c.code + "\t"), std::string::npos) << row;
    EXPECT_EQ(PastedColumnsDriverRowCommands(after.at(c.to)), row);
    // No station: 測点, ＋測点 and their flags are 0.
    EXPECT_TRUE(after.at(c.to).starts_with("\t0\t0\t0\t0\t")) << after.at(c.to);
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [r, values] : before) {
      if (r < c.to - 1 || r > c.to + 1) {
        EXPECT_EQ(after.at(r), values) << r;
      }
    }
  }
}

// A pasted row computes as the copied one: the 45° bend of the NS route
// (row 5, both legs computed) pasted over the pipe of row 7 (a typed count)
// brings its computed legs, so that 200 typed in 口径 gives both legs of a
// 200 bend (205 and 205), as it does on row 5 itself.
TEST(DriverRowCommands, APastedRowComputesAsTheCopiedRow) {
  ScratchDriverRowCommands s;
  const std::string ns =
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")) + " ";
  const CommandRun copied = RunDriver(ns + "key 9 4 200 Enter 0 print-route");
  const CommandRun pasted =
      RunDriver(ns + "copy-row 5 paste-row 7 key 13 4 200 Enter 0 print-route");
  ASSERT_EQ(copied.exitCode, 0);
  ASSERT_EQ(pasted.exitCode, 0);
  const std::string row5 =
      PastedColumnsDriverRowCommands(RouteRowsDriverRowCommands(copied.out).at(5));
  EXPECT_NE(row5.find("\t曲管45ﾟ\t"), std::string::npos) << row5;
  EXPECT_TRUE(row5.ends_with("\t205\t205\t0\t0")) << row5;
  EXPECT_EQ(PastedColumnsDriverRowCommands(RouteRowsDriverRowCommands(pasted.out).at(7)), row5);
}

// With nothing copied, １行貼り付け changes nothing and says so.
TEST(DriverRowCommands, PasteWithNothingCopiedSaysSo) {
  ScratchDriverRowCommands s;
  const fs::path boxes = s.out() / "boxes.txt";
  const CommandRun untouched = RunDriver(s.Open() + "print-route");
  const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
      s.Open() + "paste-row 1 paste-row 19 print-route", boxes);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "paste-row 1: rows 18\npaste-row 19: rows 18\n" + untouched.out);
  const std::string box =
      "[鞘並図の自動作図] 「１行コピー」で覚えた行がありません。写す行で先に「１行コピー」を"
      "してください。\n";
  EXPECT_EQ(ReadWholeDriverRowCommands(boxes), box + box);
}

// One Esc takes a paste back: the route is the one before the paste, on an
// ordinary row, on the end row and on a section break (a row went in before
// them), also after an edit whose entry stays for the next Esc.
TEST(DriverRowCommands, EscTakesAPasteBack) {
  ScratchDriverRowCommands s;
  const std::string ns =
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")) + " ";
  const struct {
    const char* what;
    std::string start, before;
    int from, to;
  } cases[] = {
      {"a pipe onto a bend", s.Open(), "", 1, 6},
      {"onto the end row", s.Open(), "", 6, 19},
      {"after an edit of the row", s.Open(), "key 11 4 150 Enter 0 ", 3, 6},
      {"onto a section break", ns, "", 3, 37},
      {"a valve onto a pipe", ns, "", 1, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string esc = "key " + std::to_string(2 * c.to - 1) + " 1 '' Esc 0 ";
    const CommandRun untouched = RunDriver(c.start + c.before + "print-route");
    const CommandRun run =
        RunDriver(c.start + c.before + "copy-row " + std::to_string(c.from) + " paste-row " +
                  std::to_string(c.to) + " print-route " + esc + "print-route");
    ASSERT_EQ(run.exitCode, 0);
    // The route as printed: from its head line on.
    const std::string route = untouched.out.substr(untouched.out.find("Row\tStationNo"));
    const size_t pasted = run.out.find("Row\tStationNo");
    const size_t undone = run.out.find("Row\tStationNo", pasted + 1);
    ASSERT_NE(undone, std::string::npos) << run.out;
    EXPECT_NE(run.out.substr(pasted, run.out.find("\nkey ", pasted) + 1 - pasted), route);
    EXPECT_EQ(run.out.substr(undone), route);
  }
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

// The NS sample holds two sections: rows 1 to 36 (終　了 on row 37) and rows
// 38 to 45, whose end row 46 ends the route at No.4＋9.93. Deleting row 27
// of the first section recomputes that section alone: every row of the
// second section, one higher, keeps the station it had (the end row, now
// row 45, No.4＋9.93; it lost it).
TEST(DriverRowCommands, ADeletionKeepsTheStationsOfTheNextSection) {
  ScratchDriverRowCommands s;
  const std::string open =
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")) + " ";
  const CommandRun run = RunDriver(open + "print-route delete-row 27 print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const size_t second = run.out.find("Row\tStationNo", run.out.find("delete-row"));
  ASSERT_NE(second, std::string::npos) << run.out;
  const auto before = RouteRowsDriverRowCommands(run.out.substr(0, second));
  const auto after = RouteRowsDriverRowCommands(run.out.substr(second));
  // 測点 and ＋測点 with their typed marks and the countdown mark.
  auto station = [](const std::string& row) {
    size_t to = 0;
    for (int tab = 0; tab < 5; ++tab) to = row.find('\t', to + 1);
    return row.substr(0, to);
  };
  ASSERT_TRUE(before.contains(46));
  EXPECT_EQ(station(before.at(46)), "\t4\t9.93\t0\t0\t0") << before.at(46);
  for (int r = 38; r <= 46; ++r) EXPECT_EQ(station(after.at(r - 1)), station(before.at(r))) << r;
}
