#include "compute/junction_checks.h"

#include <gtest/gtest.h>

#include "codes/route_rows_fixture.h"
#include "compute/recalc_row.h"
#include "compute/recalc_snapshot.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

struct JunctionRoute {
  testing::TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  // Rows from 1 on; restraint values typed per row.
  JunctionRoute(std::initializer_list<RowSpec> rows, std::initializer_list<int16_t> restraints) {
    testing::SetRoute(state, rows);
    int32_t r = 1;
    for (int16_t v : restraints) t.Restraint[r++] = v;
  }

  int16_t Check(int32_t row) {
    int32_t r = row;
    RecalcRow(state, r, RecalcMode::JunctionChecks);
    return t.Restraint[row];
  }
};

TEST(JunctionChecks, RestraintCodesByRuleSet) {
  struct Case {
    const char* what;
    RowSpec prev, row, next;
    int16_t typed, nextRestraint;
    int16_t expected;
    bool warns = false;
  } cases[] = {
      {"K pipe with G", {u"K", 150, u"1"}, {u"K", 150, u"1", 8}, {u"K", 150, u"1"}, 5, 0, 6},
      {"K pipe with -G", {u"K", 150, u"1"}, {u"K", 150, u"1", 8}, {u"K", 150, u"1"}, 7, 0, 7},
      {"K pipe with +G", {u"K", 150, u"1"}, {u"K", 150, u"1", 8}, {u"K", 150, u"1"}, 8, 0, 7},
      {"K fitting below 75", {u"K", 50, u"1"}, {u"K", 50, u"T", 7}, {u"K", 50, u"1"}, 5, 0, 0},
      {"K fitting GF towards next",
       {u"K", 100, u"1"},
       {u"K", 100, u"T", 7},
       {u"K", 100, u"1"},
       5,
       0,
       5},
      {"K fitting, next row claims it",
       {u"K", 100, u"1"},
       {u"K", 100, u"T", 7},
       {u"K", 100, u"1"},
       5,
       9,
       0},
      {"NS fitting keeps its claim",
       {u"NS", 100, u"1"},
       {u"NS", 100, u"T", 7},
       {u"NS", 100, u"1"},
       5,
       9,
       5,
       true},
      {"steel pipe with +G",
       {u"SP", 150, u"1"},
       {u"SP", 150, u"1", 8},
       {u"SP", 150, u"1"},
       8,
       0,
       8},
      {"PN flanged piece", {u"PN", 150, u"1"}, {u"PN", 150, u"2F", 3}, {u"PN", 150, u"1"}, 0, 0, 8},
      {"PN piece K", {u"PN", 150, u"1"}, {u"PN", 150, u"KX", 7}, {u"PN", 150, u"1"}, 2, 0, 8},
      {"PE row", {u"PE", 150, u"1"}, {u"PE", 150, u"T", 7}, {u"PE", 150, u"1"}, 5, 0, 0},
      {"P1 from 300", {u"P1", 350, u"1"}, {u"P1", 350, u"T", 3}, {u"P1", 350, u"1"}, 2, 0, 0},
      {"polyethylene tee with G",
       {u"P", 100, u"1"},
       {u"P", 100, u"T", 7},
       {u"P", 100, u"1"},
       5,
       0,
       4},
      {"PVC pipe restrained", {u"V", 100, u"1"}, {u"V", 100, u"1", 1}, {u"V", 100, u"1"}, 1, 0, 1},
      {"PVC pipe plain", {u"V", 100, u"1"}, {u"V", 100, u"1", 1}, {u"V", 100, u"1"}, 0, 0, 0},
      {"PVC cut pipe 3", {u"V", 100, u"1"}, {u"V", 100, u"3", 1}, {u"V", 100, u"1"}, 2, 0, 0},
      {"steel K piece with G",
       {u"SP", 150, u"1"},
       {u"SP", 150, u"KA", 8},
       {u"SP", 150, u"1"},
       5,
       0,
       7},
      {"steel K piece reversed",
       {u"SP", 150, u"1"},
       {u"SP", -150, u"KA", 8},
       {u"SP", 150, u"1"},
       5,
       0,
       6},
      {"RP tee T1", {u"RP", 100, u"1"}, {u"RP", 100, u"T1", 1}, {u"RP", 100, u"1"}, 0, 0, 1},
      {"R group VA", {u"R", 100, u"1"}, {u"R", 100, u"VA", 0}, {u"R", 100, u"1"}, 0, 0, 2},
      {"FR piece restrained",
       {u"FR", 100, u"1"},
       {u"FR", 100, u"UU", 3},
       {u"FR", 100, u"1"},
       1,
       0,
       2},
      {"FR piece +G", {u"FR", 100, u"1"}, {u"FR", 100, u"UU", 8}, {u"FR", 100, u"1"}, 8, 0, 8},
      {"fitting restrained", {u"FR", 100, u"1"}, {u"Z", 100, u"T", 3}, {u"FR", 100, u"1"}, 0, 0, 2},
      {"fitting socket joint",
       {u"FR", 100, u"1"},
       {u"Z", 100, u"NST", 3},
       {u"FR", 100, u"1"},
       1,
       0,
       0},
      {"fitting HV with +G",
       {u"FR", 100, u"1"},
       {u"Z", 100, u"HV", 8},
       {u"FR", 100, u"1"},
       8,
       0,
       7},
      {"GX fitting after a cut pipe",
       {u"GX", 150, u"4"},
       {u"GX", 150, u"T", 11},
       {u"GX", 150, u"1"},
       0,
       0,
       15},
  };
  for (const Case& c : cases) {
    JunctionRoute f({c.prev, c.row, c.next}, {0, c.typed, c.nextRestraint});
    EXPECT_EQ(f.Check(2), c.expected) << c.what;
    EXPECT_EQ(f.env.boxes.shown.size(), c.warns ? 1u : 0u) << c.what;
  }

  JunctionRoute ns({{u"NS", 100, u"1"}, {u"NS", 100, u"T", 7}, {u"NS", 100, u"1"}}, {0, 5, 9});
  ns.Check(2);
  ASSERT_EQ(ns.env.boxes.shown.size(), 1u);
  EXPECT_EQ(ToUtf8(ns.env.boxes.shown[0].text), "No ( 2 )の後ろが「ＧＦ」です。");

  // At the start of a stretch the GX fitting keeps a typed 0.
  JunctionRoute start({{u"GX", 150, u"T", 11}, {u"GX", 150, u"1"}}, {0});
  EXPECT_EQ(start.Check(1), 0);
}

TEST(JunctionChecks, DoubleGfClaimShowsOneWarningWithTheGridVisible) {
  // "+G" on a steel row of two pipes claims the joint between them twice.
  JunctionRoute f({}, {});
  for (int32_t r = 1; r <= 13; ++r) testing::SetRow(f.state, r, {u"SP", 150, u"1", 8});
  f.t.RowCount = 13;
  f.t.Restraint[12] = 8;
  f.t.Length1[12] = 2;
  EXPECT_EQ(f.Check(12), 8);
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  const MessageBoxRequest& box = f.env.boxes.shown[0];
  EXPECT_EQ(ToUtf8(box.text), "No ( 12 )の前と後ろが「ＧＦ」です。");
  EXPECT_EQ(ToUtf8(box.title), "入力データ　エラー");
  EXPECT_EQ(box.icon, MsgIcon::Exclamation);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(f.env.grid.visibility, (std::vector<bool>{true, false}));

  // One pipe: no warning.
  f.t.Length1[12] = 1;
  f.Check(12);
  EXPECT_EQ(f.env.boxes.shown.size(), 1u);
}

TEST(JunctionChecks, NeighboursClaimingTheSameJunction) {
  // The first row claims the joint towards the next, the second towards the previous.
  JunctionRoute f({{u"K", 150, u"1", 8}, {u"K", 150, u"1", 8}, {u"K", 150, u"1", 8}}, {5, 5, 0});
  EXPECT_EQ(f.Check(1), 6);
  f.t.Restraint[1] = 5;
  EXPECT_EQ(f.Check(2), 6);
  ASSERT_EQ(f.env.boxes.shown.size(), 1u);
  EXPECT_EQ(ToUtf8(f.env.boxes.shown[0].text), "No ( 2 )の前が「ＧＦ」です。");
}

// Reading a document: a stored code the checks give the row for some code
// typed into 離脱 is the code the editor showed and stays; a code the checks
// drop gives the row the code it gets with nothing typed; any other stored
// code is derived again as by the mode.
TEST(JunctionChecks, StoredCodesOfADocument) {
  struct Case {
    const char* what;
    RowSpec row;
    int16_t stored, expected;
  } cases[] = {
      // G on a K pipe of class 8 gives 6; the mode turns a 6 into 0.
      {"GF before a flanged pipe stays", {u"K", 150, u"1", 8}, 6, 6},
      // G on a polyethylene tee gives 4; the mode turns a 4 into 0.
      {"flanged polyethylene tee stays", {u"P", 100, u"T", 7}, 4, 4},
      {"a code the checks keep", {u"V", 100, u"1", 1}, 1, 1},
      {"no code where none belongs", {u"V", 100, u"1", 1}, 0, 0},
      // A PVC cap takes no GF joint (the mode gives 0) and is restrained
      // with nothing typed.
      {"G on a PVC cap", {u"V", 100, u"B", 1}, 5, 1},
      // As before: a restrained bend stored without its code, and a code
      // the checks never give.
      {"K bend stored without its code", {u"K", -100, u"90", 2}, 0, 1},
      {"a code the checks never give", {u"K", 150, u"1", 1}, 3, 1},
  };
  for (const Case& c : cases) {
    JunctionRoute f(
        {{c.row.kind, c.row.diameter, u"1", 1}, c.row, {c.row.kind, c.row.diameter, u"1", 1}},
        {0, c.stored, 0});
    RecalcStoredJunctionChecks(f.state, 2, TakeRecalcSnapshot(f.state, 2));
    EXPECT_EQ(f.t.Restraint[2], c.expected) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
