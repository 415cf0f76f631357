// The driver leaves typing in the editor without Enter (its type step), then
// runs a command: each command first commits the typing as Enter would, and
// typing the column refuses stops the command.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::PrintedRouteField;
using sayanami::testing::Quoted;
using sayanami::testing::RunDriver;

// A copy of the bundled data set holding a copy of the PVC sample, which the
// steps open (and may save over).
struct PendingTypingScratch : sayanami::testing::SampleCopy {
  PendingTypingScratch() : SampleCopy("塩ビ配水管.SNM") {}
};

constexpr int kPlusStation = 2;

// 2.5 typed over row 1's ＋測点 (grid line 1, column 2), then a command of
// each family; the plus distance of a row in the route printed after it.
// 測点計算 carries the 2.5 down: row 3 lies 15.05 m (3 × 4,000 + 2,870 + 180
// mm) further on. A command that finds the route modified by the typing asks
// to save it; キャンセル keeps the route.
TEST(DriverPendingTyping, EachCommandFamilyTakesTheTyping) {
  const struct {
    const char* before;
    const char* command;
    int row;
    const char* plus;
  } cases[] = {
      {"", "save open DOC", 1, "2.5"},
      {"", "recalc-stations 1", 3, "17.55"},
      {"", "answers C open DOC", 1, "2.5"},
      {"", "answers C new", 1, "2.5"},
      {"", "answers C merge DOC", 1, "2.5"},
      {"", "settings-open", 1, "2.5"},
      {"", "convert DIR", 1, "2.5"},
      {"", "insert-row 1", 2, "2.5"},
      {"", "delete-row 1 key 1 2 x Esc 0", 1, "2.5"},
      {"", "copy-row 1", 1, "2.5"},
      {"copy-row 3 ", "paste-row 1 key 1 2 x Esc 0", 1, "2.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    PendingTypingScratch s;
    std::string command = c.command;
    for (auto [name, value] : {std::pair{std::string("DOC"), Quoted(s.Document())},
                               std::pair{std::string("DIR"), Quoted(s.path())}})
      if (const size_t at = command.find(name); at != std::string::npos)
        command.replace(at, name.size(), value);
    const CommandRun run =
        RunDriver(s.Open() + c.before + "type 1 2 2.5 " + command + " print-document print-route");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(PrintedRouteField(run.out, c.row, kPlusStation), c.plus) << run.out;
  }
}

// 終了 finds the route modified by the typing and asks to save it: はい writes
// the 2.5 and the run ends; the document opens with it.
TEST(DriverPendingTyping, ExitSavesTheTyping) {
  PendingTypingScratch s;
  EXPECT_EQ(RunDriver(s.Open() + "type 1 2 2.5 answers Y exit print-route").exitCode, 3);
  const CommandRun reopened = RunDriver(s.Open() + "print-route");
  ASSERT_EQ(reopened.exitCode, 0);
  EXPECT_EQ(PrintedRouteField(reopened.out, 1, kPlusStation), "2.5");
}

// A pipe typed below a bend on an NS route, then a command: the commit puts
// a liner in before the pipe, as Enter does, and the cursor stays on the
// pipe's 名称, now on route row 4 (grid line 7).
TEST(DriverPendingTyping, ACommitThatOpensARowBeforeTheTypedOne) {
  PendingTypingScratch s;
  const fs::path keys = s.path() / "bend.keys";
  std::ofstream(keys, std::ios::binary) << "1\t1\t0\tEnter\n1\t2\t0\tEnter\n1\t3\tns\tEnter\n"
                                           "1\t4\t200\tEnter\n1\t5\t1\tEnter\n1\t6\t2\tEnter\n"
                                           "3\t3\t\tEnter\n3\t4\t\tEnter\n3\t5\t45\tEnter\n"
                                           "5\t3\t\tEnter\n5\t4\t\tEnter\n";
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) + " new keys " + Quoted(keys) +
                                   " type 5 5 1 copy-row 3 print-grid print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("\tcurrent 7 5\n"), std::string::npos) << run.out.substr(0, 200);
  EXPECT_EQ(PrintedRouteField(run.out, 3, 10), "R");
  EXPECT_EQ(PrintedRouteField(run.out, 4, 10), "1");
}

// Typing that ＋測点 refuses stops the command after its warning: 測点計算
// does not run, 終了 does not end the run, the save writes nothing.
TEST(DriverPendingTyping, RefusedTypingStopsTheCommand) {
  PendingTypingScratch s;
  const std::string before = sayanami::testing::ReadBytes(s.Document());
  const CommandRun run = RunDriver(s.Open() + "type 1 2 abc recalc-stations 1 exit print-document");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("recalc-stations 1: not run, boxes 1\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("DataModified\t0\n"), std::string::npos) << run.out;
  EXPECT_EQ(RunDriver(s.Open() + "type 1 2 abc save").exitCode, 1);
  EXPECT_EQ(sayanami::testing::ReadBytes(s.Document()), before);
}

}  // namespace
