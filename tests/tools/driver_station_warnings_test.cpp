// The warnings of 測点計算 and IP間計算 on a route typed as a user types it
// (keys/typed_route.keys, at 測点間距離 50): an NS φ150 route from a gate valve
// at No.0 through a 45° bend typed at No.1＋5, a tee and a 90° bend typed at
// No.2＋10 to a reducer and NS φ100 pipes closed by a cap typed at No.3＋0 on
// row 22; row 23 ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::Quoted;

struct WarnedRun {
  CommandRun run;
  // The boxes shown, one "[title] text" a line.
  std::string boxes;
};

// The boxes the driver wrote to `path`, one "[title] text" a line.
std::string ReadBoxes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The driver on a copy of the bundled data, `steps` after loading it.
WarnedRun RunOnData(const std::string& steps) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const fs::path boxes = out.path() / "boxes.txt";
  WarnedRun w;
  w.run = sayanami::testing::RunDriverKeepingBoxes("load-data " + Quoted(data.path()) + " " + steps,
                                                   boxes);
  w.boxes = ReadBoxes(boxes);
  return w;
}

// The typed route, then `steps`.
WarnedRun RunOnTypedRoute(const std::string& steps) {
  return RunOnData("new settings-open settings-text LEN 50 settings-ok keys " +
                   Quoted(fs::path(SAYANAMI_FIXTURES_DIR) / "keys" / "typed_route.keys") + " " +
                   steps);
}

// The printed route line of a row (print-route), from its number on.
std::string RouteLineOf(const std::string& out, int row) {
  const std::string start = "\n" + std::to_string(row) + "\t";
  const size_t at = out.find(start);
  if (at == std::string::npos) return "";
  return out.substr(at + 1, out.find('\n', at + 1) - at - 1);
}

// The cap's typed No.3＋0 lies on a row the calculation does not stop at: it
// goes past it and computes the end of the work on row 23 as No.2＋24.77.
// One warning (not one per pass of the recalculation) sets the two stations
// side by side; the cap keeps its station as typed.
TEST(DriverStationWarnings, ATypedStationTheCalculationGoesPastIsNamedOnce) {
  const WarnedRun w = RunOnTypedRoute("recalc-stations 1 print-route");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.out;
  EXPECT_NE(w.run.out.find("recalc-stations 1: stop row 23, boxes 1\n"), std::string::npos)
      << w.run.out;
  EXPECT_EQ(w.boxes,
            "[入力データ　エラー] No 22 に入力された測点( No.3＋0.000 )は測点計算に使われません。"
            "次の測点は No 23 の No.2＋24.770 です、確認してください。\n");
  EXPECT_EQ(RouteLineOf(w.run.out, 22).rfind("22\t3\t0\t1\t1\t", 0), 0u)
      << RouteLineOf(w.run.out, 22);
  EXPECT_EQ(RouteLineOf(w.run.out, 23).rfind("23\t2\t24.77\t0\t0\t", 0), 0u)
      << RouteLineOf(w.run.out, 23);
}

// A row opened by １行挿入 takes NS φ150 from the row below and has no 名称:
// inserted between two pipes (row 9) or right after the bend's liner (row
// 8). Both calculations name it, put the cursor on its 名称 cell and leave the
// route as it was, where they used to blame its neighbours' joints (and call
// the liner before it superfluous). Once the row is named a pipe, neither
// speaks of a joint.
TEST(DriverStationWarnings, ARowWithoutNameIsNamedBeforeTheJointChecks) {
  for (const int row : {9, 8}) {
    for (const std::string calculation : {"recalc-stations 1", "ip-division 1"}) {
      SCOPED_TRACE(std::to_string(row) + " " + calculation);
      const std::string line = std::to_string(2 * row - 1);
      const WarnedRun w =
          RunOnTypedRoute("insert-row " + std::to_string(row) + " print-route " + calculation +
                          " print-route print-grid key " + line + " 5 1 Enter 0 " + calculation);
      ASSERT_EQ(w.run.exitCode, 0) << w.run.out;
      const std::string warning = "[入力データ　エラー] No " + std::to_string(row) +
                                  " の名称が入力されていません、名称を入力してください。\n";
      EXPECT_EQ(w.boxes.rfind(warning, 0), 0u) << w.boxes;
      EXPECT_EQ(w.boxes.find("接続"), std::string::npos) << w.boxes;
      EXPECT_EQ(w.boxes.find("ライナ"), std::string::npos) << w.boxes;
      EXPECT_NE(w.run.out.find(calculation + ": refused, a row without name"), std::string::npos)
          << w.run.out;
      EXPECT_NE(w.run.out.find("\tcurrent " + line + " 5\n"), std::string::npos) << w.run.out;
      // The route printed before and after the refused calculation.
      const std::string& out = w.run.out;
      const size_t before = out.find("\nRow\t");
      const size_t after = out.find("\nRow\t", before + 1);
      ASSERT_NE(after, std::string::npos) << out;
      EXPECT_TRUE(out.substr(before, out.find("\n" + calculation + ":", before) - before) ==
                  out.substr(after, out.find("\ngrid\t", after) - after))
          << "the route changed:\n"
          << out;
    }
  }
}

// Each joint-check box shows once for each calculation:
// - a GX pipe (No.0) typed onto a HV route before an HV reducer: the joint
//   is between two kinds, and both the GX joint check and the material
//   check find it;
// - a new route of blank rows, 「T2」 typed in 名称 on row 8 without a kind,
//   and an NE φ100 pipe typed No.7 on row 9: IP間計算 from row 8
//   recalculates the stretches of its span, which both meet the NE pipe's
//   joint with the row after it, and shows its box (受挿短管が必要) once.
TEST(DriverStationWarnings, AJointFaultIsShownOnceForEachCalculation) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const std::string kinds =
      " new key 1 3 HV Enter 0 key 1 4 200 Enter 0 key 1 5 1 Enter 0 key 3 3 HV Enter 0"
      " key 3 4 200 Enter 0 key 3 5 K100 Enter 0 key 7 3 HV Enter 0 key 1 3 GX Enter 0 ";
  const std::string stretches =
      " new key 15 5 T2 Enter 0 key 17 1 7 Enter 0 key 17 3 NE Enter 0 key 17 4 100 Enter 0"
      " key 17 5 1 Enter 0 recalc-stations 9 ip-division 9 recalc-stations 9 ";
  struct BoxCase {
    std::string steps, box;
    size_t times;
  };
  const BoxCase cases[] = {
      {kinds + "recalc-stations 1", "No 1 と　No 2　は、接続出来ません(異種管です)。", 1},
      {kinds + "recalc-stations 1 ip-division 2", "No 1 と　No 2　は、接続出来ません(異種管です)。",
       2},
      {stretches + "ip-division 8", "No 10 と　No 11　には、受挿短管が必要です。", 1},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.steps);
    const fs::path boxes = out.path() / "boxes.txt";
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        "load-data " + Quoted(data.path()) + c.steps, boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string shown = ReadBoxes(boxes);
    const std::string box = "[入力データ　エラー] " + c.box + "\n";
    size_t count = 0;
    for (size_t at = shown.find(box); at != std::string::npos; at = shown.find(box, at + 1))
      ++count;
    EXPECT_EQ(count, c.times) << shown;
  }
}

// A φ800 hydrant typed into an NS φ150 route: pipe 1 × 5,000 (No.0), H φ800
// (legs 350 / 350), liner R 60, pipe 1 × 5,000. Both size steps are named,
// and the walk still gives every row its station (the messages do not stop
// it), so those stations must be sums of lengths, never a length taken off
// twice. By hand: hydrant 5,000 + 350 = 0＋5.350; the liner starts the φ150
// run at the hydrant's end, 5.350 + 0.350 = 0＋5.700, with a distance of 350;
// the end 5,700 + 60 + 5,000 = 0＋10.760. (The liner used to get -5,000 =
// 350 - 5,350, and the end 0＋10.410.)
TEST(DriverStationWarnings, ARowOfAnotherSizeLeavesNoNegativeDistanceBehindIt) {
  const WarnedRun w = RunOnData(
      "new key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 1 6 1 Enter 0"
      " key 1 1 0 Enter 0 key 1 2 0 Enter 0 key 3 3 NS Enter 0 key 3 4 800 Enter 0"
      " key 3 5 H Enter 0 key 5 3 NS Enter 0 key 5 4 150 Enter 0 key 5 5 1 Enter 0"
      " recalc-stations 1 print-route");
  ASSERT_EQ(w.run.exitCode, 0) << w.run.out;
  EXPECT_NE(w.boxes.find("No 2 と　No 3　は、接続出来ません(口径が違います)。"), std::string::npos)
      << w.boxes;
  // Row, StationNo, PlusStation and, for the liner, its StationLen1 (column 19).
  struct StationCase {
    int row;
    std::string start;
  };
  const StationCase cases[] = {{2, "2\t0\t5.35\t"}, {3, "3\t0\t5.7\t"}, {5, "5\t0\t10.76\t"}};
  for (const StationCase& c : cases)
    EXPECT_EQ(RouteLineOf(w.run.out, c.row).rfind(c.start, 0), 0u) << RouteLineOf(w.run.out, c.row);
  std::istringstream liner(RouteLineOf(w.run.out, 3));
  std::string cell;
  for (int column = 1; column <= 19; ++column) std::getline(liner, cell, '\t');
  EXPECT_EQ(cell, "350");
}

}  // namespace
