/*
 * Runs CheckPositionsEndTypesAndLiners on small route tables and compares the message boxes it
 * shows with expected Japanese texts. A case loads its rows from row 11 on, and the group then
 * runs for row 12, so row 11 is the neighbour before and row 13 the neighbour after. The table
 * groups its cases by position, end type and liner. A separate test triggers two of these parts at
 * once to show that one message does not stop the next part.
 */
#include <gtest/gtest.h>

#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

// The row numbers are fixed in the texts because the rows are loaded from 11 and the run is for
// 12. Comparison is exact, so the full-width spaces and brackets matter: a half-width space in
// their place fails the case.
constexpr const char* kOnlyAtEnds = "No 12　は、起点・終点以外には使用出来ません。";
constexpr const char* kSpigots = "No 11 と　No 12　は、接続出来ません(挿し口同士です)。";
constexpr const char* kSockets = "No 11 と　No 12　は、接続出来ません(受口同士です)。";
constexpr const char* kNotFlanges =
    "No 11 と　No 12　は、接続出来ません(フランジ同士ではありません)。";
constexpr const char* kGf = "No 11 と　No 12 は「ＧＦ」同士です。";
constexpr const char* kRfBefore =
    "No 11 と　No 12　は、接続出来ません(前を「ＲＦ」にしてください)。";
constexpr const char* kRf = "No 11 と　No 12　は、接続出来ません(「ＲＦ」にしてください)。";
constexpr const char* kRing =
    "No 11 と　No 12　は、接続出来ません(リングジョイント同士ではありません)。";
constexpr const char* kLinerNeeded = "No 11 と　No 12　は、接続出来ません(ライナが必要です)。";
constexpr const char* kLinerNotNeeded = "No 12 のライナは、不要です。";

// An entry holds the junction's two rows, the row behind them and the full list of boxes, where an
// empty list means that the group must stay silent.
struct CaseJointChecksEnds {
  const char* what;
  CheckRow before, here, after;
  std::vector<std::string> expected;
};

// The empty kind is what marks a case without a row 13; the loop tests for it and shortens the
// route.
const CheckRow kNoneJointChecksEnds{};

// Rows 11, 12 and 13 (when given); the group runs for row 12.
TEST(PositionsEndTypesAndLiners, ShowTheirMessagesFromTablesOfCases) {
  // The sign of the size and the end number turn a piece round together. Two rows of K, 100, end 1
  // join silently; changing the second to -100 with end 2 makes spigot meet spigot, and changing
  // the first instead makes socket meet socket. Position cases depend on row 13 as well: U100
  // between two pipes is reported, but the same branch on the last data row is not. For the liner
  // cases, code R on row 12 is reported before a bend but accepted before an X row or a pipe.
  const CaseJointChecksEnds cases[] = {
      // Position check.
      {"branch between two rows",
       {u"K", 150, u"1", 1},
       {u"K", 150, u"U100", 1},
       {u"K", 150, u"1", 1},
       Shows(kOnlyAtEnds)},
      {"branch on the last data row",
       {u"K", 150, u"1", 1},
       {u"K", 150, u"U100", 1},
       kNoneJointChecksEnds,
       Shows()},
      {"cap between two rows",
       {u"K", 150, u"1", 1},
       {u"K", 150, u"BM", 1},
       {u"K", 150, u"1", 1},
       Shows(kOnlyAtEnds)},
      {"air-valve tee between ordinary rows",
       {u"V", 100, u"1", 1},
       {u"V", 100, u"VA", 1},
       {u"V", 100, u"1", 1},
       Shows(kOnlyAtEnds)},
      {"air-valve tee beside an X row",
       {u"V", 100, u"1", 1},
       {u"V", 100, u"VA", 1},
       {u"X", 100, u"", 0},
       Shows()},
      // End types.
      {"two pipes the same way round",
       {u"K", 100, u"1", 1},
       {u"K", 100, u"1", 1},
       kNoneJointChecksEnds,
       Shows()},
      {"spigot meets spigot",
       {u"K", 100, u"1", 1},
       {u"K", -100, u"1", 2},
       kNoneJointChecksEnds,
       Shows(kSpigots)},
      {"socket meets socket",
       {u"K", -100, u"1", 2},
       {u"K", 100, u"1", 1},
       kNoneJointChecksEnds,
       Shows(kSockets)},
      {"steel spigots",
       {u"SP", 100, u"1", 1},
       {u"SP", 100, u"1", 0},
       kNoneJointChecksEnds,
       Shows()},
      {"spigot into an X row",
       {u"K", 100, u"1", 1},
       {u"X", 100, u"", 0},
       kNoneJointChecksEnds,
       Shows()},
      {"R spigot pair", {u"R", 100, u"1", 1}, {u"R", 100, u"1", 2}, kNoneJointChecksEnds, Shows()},
      {"spigot meets flange",
       {u"K", 100, u"1", 1},
       {u"K", 100, u"F1", 6},
       kNoneJointChecksEnds,
       Shows(kNotFlanges)},
      {"socket meets flange",
       {u"K", -100, u"1", 2},
       {u"K", 100, u"F1", 8},
       kNoneJointChecksEnds,
       Shows(kNotFlanges)},
      {"flange meets socket",
       {u"K", 100, u"F1", 8},
       {u"K", 100, u"1", 1},
       kNoneJointChecksEnds,
       Shows(kNotFlanges)},
      {"flanges without GF",
       {u"K", 100, u"F1", 8},
       {u"K", 100, u"F1", 8},
       kNoneJointChecksEnds,
       Shows()},
      {"GF flanges",
       {u"K", 100, u"F1", 8, 5},
       {u"K", 100, u"F1", 8, 6},
       kNoneJointChecksEnds,
       Shows(kGf)},
      {"GF flange before an S5 short pipe",
       {u"K", 100, u"F1", 8, 7},
       {u"S5", 100, u"T1", 8},
       kNoneJointChecksEnds,
       Shows(kGf)},
      {"GF flange before RF",
       {u"K", 100, u"F1", 8, 5},
       {u"Z", 100, u"RF", 8},
       kNoneJointChecksEnds,
       Shows(kRfBefore)},
      {"RF before a GF flange",
       {u"Z", 100, u"RF", 8},
       {u"K", 100, u"F1", 8, 6},
       kNoneJointChecksEnds,
       Shows(kRf)},
      {"ring joint meets a spigot",
       {u"K", 100, u"1", 5},
       {u"K", 100, u"1", 0},
       kNoneJointChecksEnds,
       Shows(kRing)},
      {"ring joint meets an X row",
       {u"K", 100, u"1", 5},
       {u"X", 100, u"", 0},
       kNoneJointChecksEnds,
       Shows(kRing)},
      {"ring joints", {u"K", 100, u"1", 5}, {u"K", 100, u"1", 5}, kNoneJointChecksEnds, Shows()},
      {"class outside every set",
       {u"K", 100, u"1", 9},
       {u"K", 100, u"1", 9},
       kNoneJointChecksEnds,
       Shows()},
      // Liners.
      {"cut pipe after a bend needs a liner",
       {u"NS", 150, u"45", 1},
       {u"NS", 150, u"2", 1},
       kNoneJointChecksEnds,
       Shows(kLinerNeeded)},
      {"cut pipe after a liner",
       {u"NS", 150, u"R", 1},
       {u"NS", 150, u"2", 1},
       kNoneJointChecksEnds,
       Shows()},
      {"reversed cut pipe before a bend",
       {u"NS", -150, u"2", 2},
       {u"NS", -150, u"45", 2},
       kNoneJointChecksEnds,
       Shows(kLinerNeeded)},
      {"pipe after a double-spigot piece",
       {u"P", 150, u"PNS", 0},
       {u"NS", 150, u"1", 1},
       kNoneJointChecksEnds,
       Shows(kLinerNeeded)},
      {"liner before a bend",
       {u"NS", 150, u"1", 1},
       {u"NS", 150, u"R", 1},
       {u"NS", 150, u"45", 1},
       Shows(kLinerNotNeeded)},
      {"liner before an X row",
       {u"NS", 150, u"1", 1},
       {u"NS", 150, u"R", 1},
       {u"X", 150, u"", 0},
       Shows()},
      {"liner before a pipe",
       {u"NS", 150, u"45", 1},
       {u"NS", 150, u"R", 1},
       {u"NS", 150, u"2", 1},
       Shows()},
      {"liner without a size",
       {u"NS", 150, u"1", 1},
       {u"NS", 0, u"R", 1},
       {u"NS", 150, u"45", 1},
       Shows()},
  };
  for (const CaseJointChecksEnds& c : cases) {
    JunctionFixture f(11, {c.before, c.here, c.after});
    // Three rows are loaded even when the third is the empty placeholder. Lowering RowCount to 12
    // makes row 12 the last data row, which the case with the branch on the last row relies on.
    if (c.after.kind.empty()) f.state.route.RowCount = 12;
    // The whole list is compared, so a missing box, an extra box or a different order fails the
    // case, and the case's text tells which entry it was.
    EXPECT_EQ(f.Run(CheckPositionsEndTypesAndLiners, 12), c.expected) << c.what;
  }
}

// The rows match the first position case except for the end number of the branch, which is 0 here
// instead of 1. With 1 only the position message appears; with 0 the spigot message follows it.
// The order of the expected list therefore also fixes that the position part runs before the end
// type part.
TEST(PositionsEndTypesAndLiners, EachPartShowsItsOwnBox) {
  // A branch between two rows whose spigot meets the spigot before it.
  JunctionFixture f(11, {{u"K", 150, u"1", 1}, {u"K", 150, u"U100", 0}, {u"K", 150, u"1", 1}});
  EXPECT_EQ(f.Run(CheckPositionsEndTypesAndLiners, 12),
            (std::vector<std::string>{kOnlyAtEnds, kSpigots}));
  // Besides the boxes, the run has to leave its flag set, so code that calls the group can learn
  // of the error without reading the messages.
  EXPECT_TRUE(f.lastRunFlagged);
}

}  // namespace
}  // namespace sayanami
