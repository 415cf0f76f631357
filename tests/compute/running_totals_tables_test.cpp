// The kind-change and junction tables of the running totals, asked row by
// row on small routes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/running_totals_walk.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using totals::Variant;

// One route row as a test writes it down. Columns without a field here, such as the station
// lengths and centre totals, are set on the route afterwards by the tests that need them.
struct RowRunningTotalsTables {
  std::u16string kind;
  double diameter = 0;
  std::u16string code;
  // On a pipe row (code "1") these are the number of pipes and the length of one, so 1 and 4000
  // mean 1 x 4000; on bends, valves and other fittings they are the two legs.
  double L1 = 0, L2 = 0;
  std::u16string bend = u"";
  int16_t category = 0;
};

// Shortens the case tables. The arguments are positional, so a row with a category but no bend
// text has to pass an empty text before it.
RowRunningTotalsTables R(std::u16string kind, double diameter, std::u16string code, double L1 = 0,
                         double L2 = 0, std::u16string bend = u"", int16_t category = 0) {
  return RowRunningTotalsTables{std::move(kind), diameter, std::move(code), L1, L2,
                                std::move(bend), category};
}

// Puts rows[0] into route row 1 and so on, and sets the row count to match, which makes the last
// listed row the last of the route. Nothing is cleared beyond the list, so the state should be a
// fresh one.
void LoadRunningTotalsTables(AppState& state, const std::vector<RowRunningTotalsTables>& rows) {
  RouteTable& t = state.route;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int32_t r = static_cast<int32_t>(i + 1);
    t.PipeKind[r] = rows[i].kind;
    t.Diameter[r] = rows[i].diameter;
    t.ItemCode[r] = rows[i].code;
    t.Length1[r] = rows[i].L1;
    t.Length2[r] = rows[i].L2;
    t.BendPoint[r] = rows[i].bend;
    t.Category[r] = rows[i].category;
  }
  t.RowCount = static_cast<int16_t>(rows.size());
}

// The two settings the tables depend on. In the cases below, kata 1 goes with a reducer counted on
// its smaller side and 0 with its larger side; vpts 0 lets TV and V pass as one kind, and 1 keeps
// them apart.
struct Setup {
  int16_t kata = 0;
  int32_t vpts = 0;
};

struct CaseRunningTotalsTables {
  // Shown when a check fails; a leading number is the row of the decision table that the case is
  // about.
  const char* what;
  std::vector<RowRunningTotalsTables> rows;
  int32_t row;
  Setup setup;
  double in;        // accumulator (restart) or row total (adjust, allowance)
  double expected;  // what comes out
};

// A fresh state with the case's settings and rows, and a walk on it. Members are initialised in
// order of declaration, so env has to stand before walk, which is built from its state. The
// settings and rows are filled in after the walk has been constructed.
struct Env {
  explicit Env(const CaseRunningTotalsTables& c) : walk(env.state) {
    env.state.settings.KATAOTIKAN = c.setup.kata;
    env.state.settings.VPTSKANSYUBETU = c.setup.vpts;
    LoadRunningTotalsTables(env.state, c.rows);
  }
  testing::TestEnvironment env;
  totals::Walk walk;
};

TEST(KindChangeRestart, Rows) {
  const RowRunningTotalsTables pipeK = R(u"K", 100, u"1", 1, 4000);
  const RowRunningTotalsTables pipeNS = R(u"NS", 100, u"1", 1, 4000);
  // Each case starts with 5000 in the accumulator: 0 means a restart, 5000 that it was kept, and
  // 200 that it was replaced by the valve's first leg. Neighbouring cases often differ in one
  // input. With table row 10, a pipe going from 150 to 100 restarts while 100 to 100 keeps; with
  // table row 8, the slope U45 and D45 keeps while U45 and D30 restarts.
  const std::vector<CaseRunningTotalsTables> cases = {
      {"33 otherwise restart", {pipeK, pipeK, pipeNS}, 3, {}, 5000, 0},
      {"31 flanged bend after",
       {pipeK, pipeK, pipeNS, R(u"NS", 100, u"1", 1, 4000, u"F")},
       3,
       {},
       5000,
       5000},
      {"32 TV between V",
       {R(u"V", 75, u"1", 1, 4000), R(u"TV", 75, u"1", 1, 4000), R(u"V", 75, u"1", 1, 4000)},
       2,
       {0, 0},
       5000,
       5000},
      {"32 not with kinds apart",
       {R(u"V", 75, u"1", 1, 4000), R(u"TV", 75, u"1", 1, 4000), R(u"V", 75, u"1", 1, 4000)},
       2,
       {0, 1},
       5000,
       0},
      {"10 smaller pipe of the same kind restarts",
       {R(u"K", 150, u"1", 1, 4000), R(u"K", 100, u"1", 1, 4000, u"", 4), pipeNS},
       2,
       {},
       5000,
       0},
      {"10 same size keeps",
       {R(u"K", 100, u"1", 1, 4000), R(u"K", 100, u"1", 1, 4000, u"", 4), pipeNS},
       2,
       {},
       5000,
       5000},
      {"5 reducer on its smaller side, same size restarts",
       {R(u"K", 150, u"1", 1, 4000), R(u"K", 150, u"K1", 300, 200)},
       2,
       {1, 0},
       5000,
       0},
      {"6 reducer on its smaller side, otherwise keeps",
       {R(u"K", 200, u"1", 1, 4000), R(u"K", 150, u"K1", 300, 200)},
       2,
       {1, 0},
       5000,
       5000},
      {"reducer on its larger side goes through the long table",
       {R(u"K", 200, u"1", 1, 4000), R(u"K", 150, u"K1", 300, 200)},
       2,
       {0, 0},
       5000,
       0},
      {"12 last row without lengths keeps", {pipeK, R(u"NS", 100, u"45")}, 2, {}, 5000, 5000},
      {"8 same-size reducer, slope through it keeps",
       {R(u"NS", 150, u"1", 1, 4000, u"U45"), R(u"NS", 150, u"K1", 300, 200),
        R(u"K", 150, u"1", 1, 4000, u"D45")},
       3,
       {1, 0},
       5000,
       5000},
      {"8 same-size reducer, unpaired slope restarts",
       {R(u"NS", 150, u"1", 1, 4000, u"U45"), R(u"NS", 150, u"K1", 300, 200),
        R(u"K", 150, u"1", 1, 4000, u"D30")},
       3,
       {1, 0},
       5000,
       0},
      {"8 same-size reducer, no bend after restarts",
       {R(u"NS", 150, u"1", 1, 4000, u"U45"), R(u"NS", 150, u"K1", 300, 200),
        R(u"K", 150, u"1", 1, 4000)},
       3,
       {1, 0},
       5000,
       0},
      {"19 valve between kinds takes the valve's first leg",
       {pipeK, R(u"Z", 100, u"V", 200, 300, u"S"), pipeNS},
       3,
       {},
       5000,
       200},
      {"20 branch with a bend text keeps",
       {R(u"K", 100, u"U", 300, 300, u"U45"), pipeK, pipeNS},
       3,
       {},
       5000,
       5000},
  };
  for (const CaseRunningTotalsTables& c : cases) {
    Env e(c);
    const totals::RowContext x = totals::ReadRowContext(e.env.state, c.row);
    double acc = c.in;
    // The accumulator is changed in place. The row context is read from the state, so it has to be
    // taken after Env has loaded the route.
    totals::KindChangeRestart(e.walk, x, acc);
    EXPECT_EQ(acc, c.expected) << c.what;
  }
}

// The same route as case 19 above, but the valve row also carries station lengths, here equal to
// its legs 200 and 300. The accumulator then stays at 5000 instead of becoming 200.
TEST(KindChangeRestart, ValveWithStationLengthsKeeps) {
  CaseRunningTotalsTables c{"19",
                            {R(u"K", 100, u"1", 1, 4000), R(u"Z", 100, u"V", 200, 300, u"S"),
                             R(u"NS", 100, u"1", 1, 4000)},
                            3,
                            {},
                            5000,
                            5000};
  Env e(c);
  e.env.state.route.StationLen1[2] = 200;
  e.env.state.route.StationLen2[2] = 300;
  double acc = c.in;
  totals::KindChangeRestart(e.walk, totals::ReadRowContext(e.env.state, 3), acc);
  EXPECT_EQ(acc, 5000);
}

// Here the result is the walk's row total, not the accumulator. The marker 9999 survives where the
// total is left alone; otherwise it is replaced, not increased, by the row's own legs: 300 + 300 =
// 600.
TEST(KindChangeAdjust, Rows) {
  const std::vector<CaseRunningTotalsTables> cases = {
      {"20 otherwise the row's own legs",
       {R(u"K", 100, u"1", 1, 4000), R(u"NS", 100, u"45", 300, 300), R(u"GX", 100, u"1", 1, 4000)},
       2,
       {},
       9999,
       600},
      {"5 same kind after",
       {R(u"K", 100, u"1", 1, 4000), R(u"NS", 100, u"45", 300, 300), R(u"NS", 100, u"1", 1, 4000)},
       2,
       {},
       9999,
       9999},
      {"19 TV between V, one kind",
       {R(u"V", 75, u"1", 1, 4000), R(u"TV", 75, u"45", 300, 300), R(u"V", 75, u"1", 1, 4000)},
       2,
       {0, 0},
       9999,
       9999},
      {"19 not with kinds apart",
       {R(u"V", 75, u"1", 1, 4000), R(u"TV", 75, u"45", 300, 300), R(u"V", 75, u"1", 1, 4000)},
       2,
       {0, 1},
       9999,
       600},
  };
  for (const CaseRunningTotalsTables& c : cases) {
    Env e(c);
    // The total is input and output at once, so it must be set before the call.
    e.walk.rowTotal = c.in;
    totals::KindChangeAdjust(e.walk, totals::ReadRowContext(e.env.state, c.row), 0);
    EXPECT_EQ(e.walk.rowTotal, c.expected) << c.what;
  }
}

// Row 3 follows a "KJ" row bent F with legs 200 and 300. With accumulator 0 both legs are added:
// 1000 + 200 + 300 = 1500. The value 500.9 shows that the fraction is dropped before the
// comparison, since 500 equals the legs' sum and nothing is added.
TEST(KindChangeAdjust, FlangedFlexiblePipeAddsItsLegsOnce) {
  CaseRunningTotalsTables c{"1",
                            {R(u"K", 100, u"1", 1, 4000), R(u"Z", 100, u"KJ", 200, 300, u"F"),
                             R(u"NS", 100, u"1", 1, 4000)},
                            3,
                            {},
                            1000,
                            0};
  for (double acc : {0.0, 500.9}) {
    Env e(c);
    e.walk.rowTotal = 1000;
    totals::KindChangeAdjust(e.walk, totals::ReadRowContext(e.env.state, 3), acc);
    // With an accumulator whose whole part is the legs' sum the step goes on
    // (row 5: the previous kind is "Z") and leaves the total.
    EXPECT_EQ(e.walk.rowTotal, acc == 0 ? 1500 : 1000) << acc;
  }
}

// The valve at row 2 stands between K and NS. With a second station length of 300 the accumulator
// comes off the total, 9000 - 4000 = 5000; with 0 the total stays at 9000.
TEST(KindChangeAdjust, ValveBetweenKindsTakesTheAccumulatorOffWithAStationLength) {
  CaseRunningTotalsTables c{
      "3",
      {R(u"K", 100, u"1", 1, 4000), R(u"Z", 100, u"V", 200, 300), R(u"NS", 100, u"1", 1, 4000)},
      2,
      {},
      9000,
      0};
  for (double sl2 : {0.0, 300.0}) {
    Env e(c);
    e.env.state.route.StationLen2[2] = sl2;
    e.walk.rowTotal = 9000;
    totals::KindChangeAdjust(e.walk, totals::ReadRowContext(e.env.state, 2), 4000);
    EXPECT_EQ(e.walk.rowTotal, sl2 > 0 ? 5000 : 9000) << sl2;
  }
}

// Like the case type above, but with one expected total per variant and no settings, since these
// cases run with the defaults. The plan variant is checked against the station value.
struct AllowanceCase {
  const char* what;
  std::vector<RowRunningTotalsTables> rows;
  int32_t row;
  double in;
  double centre, station;  // the row total after the centre and the station variant
};

TEST(JunctionAllowance, Rows) {
  const RowRunningTotalsTables pipeK = R(u"K", 100, u"1", 1, 4000);
  // In the two cases of table row 1 the total of 9000 is replaced by the valve's legs, 200 + 300 =
  // 500. The split tee instead adds 300 to it, and a plain run of pipes leaves it alone.
  const std::vector<AllowanceCase> cases = {
      {"1 flanged valve", {pipeK, R(u"Z", 100, u"V", 200, 300, u"F"), pipeK}, 2, 9000, 500, 500},
      {"1 after a B bend",
       {R(u"K", 100, u"1", 1, 4000, u"B"), R(u"Z", 100, u"GV", 200, 300), pipeK},
       2,
       9000,
       500,
       500},
      {"4 split tee after a valve",
       {pipeK, R(u"Z", 100, u"V", 200, 300), R(u"Z", 100, u"WT", 100, 100)},
       3,
       9000,
       9300,
       9300},
      {"none", {pipeK, pipeK, pipeK}, 2, 9000, 9000, 9000},
      // The valve's own joint is neither kind: the centre keeps its second
      // leg off, the station and plan totals add it back.
      {"2 valve between two kinds",
       {pipeK, R(u"Z", 100, u"V", 200, 300), R(u"NS", 100, u"1", 1, 4000)},
       2,
       9000,
       8700,
       9000},
  };
  for (const AllowanceCase& c : cases) {
    for (Variant v : {Variant::Centre, Variant::Station, Variant::Plan}) {
      // The case is a temporary, which is fine because Env copies its rows and settings into the
      // state and keeps no reference to it.
      Env e(CaseRunningTotalsTables{c.what, c.rows, c.row, {}, 0, 0});
      e.walk.rowTotal = c.in;
      totals::JunctionAllowance(e.walk, totals::ReadRowContext(e.env.state, c.row), v, false, 0);
      EXPECT_EQ(e.walk.rowTotal, v == Variant::Centre ? c.centre : c.station) << c.what;
    }
  }
}

// The accumulator 1234 differs from all the totals set here, so finding it in the row total proves
// where the centre variant took its value from. The station variant keeps 4000.
TEST(JunctionAllowance, CollarAfterAPipeRowTakesTheAccumulator) {
  CaseRunningTotalsTables c{
      "6", {R(u"K", 100, u"1", 1, 4000, u"", 1), R(u"K", 100, u"TU")}, 2, {}, 0, 0};
  for (Variant v : {Variant::Centre, Variant::Station}) {
    Env e(c);
    e.env.state.route.TotalCentre[1] = 4000;
    e.env.state.route.TotalCentre[2] = 4000;
    e.walk.rowTotal = 4000;
    totals::JunctionAllowance(e.walk, totals::ReadRowContext(e.env.state, 2), v, false, 1234);
    EXPECT_EQ(e.walk.rowTotal, v == Variant::Centre ? 1234 : 4000);
  }
}

// The result goes straight into the route's centre total, not into the walk's row total, which
// stays at 9000 both times. With the flag set, row 3 loses the centre total of the collar row:
// 9000 - 4000 = 5000.
TEST(JunctionAllowance, CollarBeforeAKindChangeShortensTheCentreTotalInsideOtherTotals) {
  CaseRunningTotalsTables c{
      "7",
      {R(u"K", 100, u"1", 1, 4000), R(u"K", 100, u"TU", 0, 0, u"", 4), R(u"NS", 100, u"1", 1, 4000)},
      3,
      {},
      0,
      0};
  for (bool inside : {false, true}) {
    Env e(c);
    RouteTable& t = e.env.state.route;
    t.TotalCentre[2] = 4000;
    t.TotalCentre[3] = 9000;
    e.walk.rowTotal = 9000;
    totals::JunctionAllowance(e.walk, totals::ReadRowContext(e.env.state, 3), Variant::Centre,
                              inside, 0);
    EXPECT_EQ(t.TotalCentre[3], inside ? 5000 : 9000);
    EXPECT_EQ(e.walk.rowTotal, 9000);
  }
}

// Row 3 gains the second leg of row 2, 1000 + 250 = 1250, provided no bend angle is open. With an
// open angle of 45 nothing is added.
TEST(PlanSlopeAllowance, AddsThePreviousLegAfterASlopeClosedAtThatRow) {
  for (int32_t angle : {0, 45}) {
    CaseRunningTotalsTables c{"4",
                              {R(u"K", 100, u"1", 1, 4000), R(u"K", 100, u"45", 300, 250, u"D45"),
                               R(u"K", 100, u"1", 1, 4000)},
                              3,
                              {},
                              0,
                              0};
    Env e(c);
    // The slope state is set by hand because no earlier row is walked here. The closing row 2 is
    // the one just before the computed row, and the sum of 100 does not itself enter the total.
    e.walk.planSlopeSum = 100;
    e.walk.planSlopeRow = 2;
    e.walk.openBendAngle = angle;
    e.walk.rowTotal = 1000;
    totals::PlanSlopeAllowance(e.walk, totals::ReadRowContext(e.env.state, 3));
    EXPECT_EQ(e.walk.rowTotal, angle == 0 ? 1250 : 1000);
  }
}

}  // namespace
}  // namespace sayanami
