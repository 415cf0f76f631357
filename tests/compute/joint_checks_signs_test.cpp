/*
 * Tests CheckStationSignsAndDiameters, which compares the sizes on both sides of a junction and
 * also rejects a station whose typed parts have opposite signs. The diameter table loads rows 11
 * and 12 and reads the messages, covering branches, plates, reducers and steel rows without a
 * size. The sign test writes station values into the route, calls the check directly and reads its
 * result, which tells whether the checks may go on.
 */
#include <gtest/gtest.h>

#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

// The general text names both rows. The two branch texts name only the row that is too small: row
// 12 when the branch is on row 11, and row 11 when the branch is on row 12.
constexpr const char* kSizes = "No 11 と　No 12　は、接続出来ません(口径が違います)。";
constexpr const char* kSmallerHere = "No 12　は、口径が違います(分岐より小さいです)。";
constexpr const char* kSmallerBefore = "No 11　は、口径が違います(分岐より小さいです)。";

// Drops the bool that the check returns, since the diameter cases judge only by the messages; the
// sign test below covers the returned value.
void SignsAndDiameters(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  CheckStationSignsAndDiameters(state, run, ctx);
}

struct CaseJointChecksSigns {
  const char* what;
  CheckRow before, here;
  std::vector<std::string> expected;
};

// Rows 11 and 12; the chain runs for row 12.
TEST(DiameterChain, DecidesAtTheFirstMatchingAlternative) {
  // Sizes are compared without their sign and with some tolerance: 75 and 80 match, 100 and 106 do
  // not. After branch U100 the outlet 100 is the measure, so 100 passes, 75 is smaller than the
  // branch and 150 gets the general text. Direction still matters for plates and reducers: SU150
  // on a 200 row lets another 200 follow, but the same reducer at -200 does not, and K150 refuses
  // it even unreversed.
  const CaseJointChecksSigns cases[] = {
      {"equal sizes", {u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}, Shows()},
      {"75 and 80 count as one size", {u"K", 75, u"1", 1}, {u"K", 80, u"1", 1}, Shows()},
      {"sizes 6 mm apart", {u"K", 100, u"1", 1}, {u"K", 106, u"1", 1}, Shows(kSizes)},
      {"orientation sign ignored", {u"K", -100, u"1", 2}, {u"K", 100, u"1", 1}, Shows()},
      {"row before without a size", {u"K", 0, u"1", 1}, {u"K", 150, u"1", 1}, Shows()},
      {"row without a size after a sized row",
       {u"K", 150, u"1", 1},
       {u"K", 0, u"1", 1},
       Shows(kSizes)},
      // Branch at r-1, outlet 100 from its code.
      {"branch outlet equals the size", {u"K", 150, u"U100", 1}, {u"K", 100, u"1", 1}, Shows()},
      {"smaller than the branch outlet",
       {u"K", 150, u"U100", 1},
       {u"K", 75, u"1", 1},
       Shows(kSmallerHere)},
      {"larger than the branch outlet",
       {u"K", 150, u"U100", 1},
       {u"K", 150, u"1", 1},
       Shows(kSizes)},
      {"80 on a 75 outlet", {u"K", 150, u"U75", 1}, {u"K", 80, u"1", 1}, Shows()},
      // Branch at r.
      {"row before smaller than the branch",
       {u"K", 75, u"1", 1},
       {u"K", 150, u"U100", 1},
       Shows(kSmallerBefore)},
      {"row before fits the branch", {u"K", 100, u"1", 1}, {u"K", 150, u"U100", 1}, Shows()},
      // Split tee at r: its branch size is in its code.
      {"split tee after its branch size", {u"K", 100, u"1", 1}, {u"Z", 150, u"WT100", 1}, Shows()},
      {"split tee after an empty kind falls through",
       {u"", 100, u"", 0},
       {u"Z", 150, u"WT100", 1},
       Shows(kSizes)},
      // Flange plates.
      {"plate 500 then 100", {u"F", 500, u"B1", 8}, {u"K", 100, u"1", 1}, Shows()},
      {"plate 500 then 150", {u"F", 500, u"B1", 8}, {u"K", 150, u"1", 1}, Shows(kSizes)},
      {"reversed plate before", {u"F", -500, u"B1", 8}, {u"K", 100, u"1", 1}, Shows(kSizes)},
      {"plate 2400 then 450", {u"F", 2400, u"B1", 8}, {u"K", 450, u"1", 1}, Shows()},
      {"reversed plate here", {u"K", 200, u"1", 1}, {u"F", -1000, u"B1", 8}, Shows()},
      {"B11 is no plate", {u"F", 500, u"B11", 8}, {u"K", 100, u"1", 1}, Shows(kSizes)},
      // Reducers at r-1.
      {"list B reducer down to its outlet", {u"K", 200, u"K150", 1}, {u"K", 150, u"1", 1}, Shows()},
      {"list B reducer, same size after",
       {u"K", 200, u"K150", 1},
       {u"K", 200, u"1", 1},
       Shows(kSizes)},
      {"list A reducer, same size after", {u"K", 200, u"SU150", 1}, {u"K", 200, u"1", 1}, Shows()},
      {"reversed list A reducer, same size after",
       {u"K", -200, u"SU150", 2},
       {u"K", 200, u"1", 1},
       Shows(kSizes)},
      {"outlet 125 whatever the digits", {u"K", 150, u"VAK75", 1}, {u"K", 125, u"1", 1}, Shows()},
      {"VAK digits are no outlet", {u"K", 150, u"VAK75", 1}, {u"K", 75, u"1", 1}, Shows(kSizes)},
      {"two reducers back to back", {u"K", 150, u"K100", 1}, {u"K", 200, u"K150", 1}, Shows()},
      {"larger pipe after a reducer", {u"K", 150, u"K100", 1}, {u"K", 200, u"1", 1}, Shows(kSizes)},
      // Reducers at r.
      {"reducer up from its outlet", {u"K", 150, u"1", 1}, {u"K", 200, u"SU150", 1}, Shows()},
      {"list B reducer facing the other way",
       {u"K", 150, u"1", 1},
       {u"K", 200, u"K150", 1},
       Shows(kSizes)},
      {"list B reducer reversed needs B+",
       {u"K", 150, u"1", 1},
       {u"K", -200, u"US150", 2},
       Shows()},
      {"reducer smaller than the pipe before",
       {u"K", 200, u"1", 1},
       {u"K", 150, u"K100", 1},
       Shows(kSizes)},
      {"list A reducer, same size before",
       {u"K", 200, u"1", 1},
       {u"K", 200, u"SU150", 1},
       Shows(kSizes)},
      {"reversed PVK, same size before", {u"V", 200, u"1", 1}, {u"V", -200, u"PVK", 2}, Shows()},
      // Steel rows without a size of their own.
      {"steel after an L code", {u"GP", 100, u"L90", 1}, {u"GP", 0, u"1", 2}, Shows()},
      {"steel after an L code, wrong class",
       {u"GP", 100, u"L90", 1},
       {u"GP", 0, u"1", 1},
       Shows(kSizes)},
      {"steel after an SL code", {u"GP", 100, u"SL90", 1}, {u"GP", 0, u"1", 3}, Shows()},
      {"steel after a plain SL45", {u"GP", 100, u"SL45", 1}, {u"GP", 0, u"1", 3}, Shows(kSizes)},
  };
  for (const CaseJointChecksSigns& c : cases) {
    JunctionFixture f(11, {c.before, c.here});
    // A pair that falls through one alternative may still be caught by a later one, as with the
    // split tee after an empty kind, so the exact text matters and not merely that some box
    // appeared.
    EXPECT_EQ(f.Run(SignsAndDiameters, 12), c.expected) << c.what;
  }
}

TEST(StationSignCheck, RejectsTypedValuesOfOppositeSigns) {
  struct SignCase {
    int16_t no;
    double plus;
    // Nonzero says that the user typed the station number or the plus distance.
    int16_t noTyped, plusTyped;
    bool rejected;
  };
  // Rejection needs both values typed, both nonzero and of opposite sign. So -1 with 20 and 2 with
  // -5 are refused, while 3 with -2 passes because the plus distance was not typed. A zero on
  // either side has no sign to clash with, and -1 with -20 agree.
  const SignCase cases[] = {
      {-1, 20, 1, 1, true}, {2, -5, 1, 1, true},  {3, -2, 1, 0, false},
      {0, -5, 1, 1, false}, {-1, 0, 1, 1, false}, {-1, -20, 1, 1, false},
  };
  for (const SignCase& c : cases) {
    // Two identical rows keep the diameter part silent, so a box can come only from the sign
    // check.
    JunctionFixture f(11, {{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
    RouteTable& t = f.state.route;
    t.StationNo[12] = c.no;
    t.PlusStation[12] = c.plus;
    t.StationNoEntered[12] = c.noTyped;
    t.PlusEntered[12] = c.plusTyped;
    // The check is called here without the fixture's Run, so the run record has to be filled by
    // hand with the start row and the row under test.
    JointCheckRun run;
    run.startRow = 1;
    run.r = 12;
    // The context is built only now, after the station values were written to row 12, so that it
    // is made from the changed route and not from the rows as loaded.
    const bool goesOn =
        CheckStationSignsAndDiameters(f.state, run, BuildStationContext(f.state, 12));
    EXPECT_EQ(goesOn, !c.rejected) << c.no << " " << c.plus;
    // A refusal must come with exactly one box and a pass with none, so the result and what the
    // user sees cannot drift apart.
    EXPECT_EQ(f.env.boxes.shown.size(), c.rejected ? 1u : 0u);
  }
}

}  // namespace
}  // namespace sayanami
