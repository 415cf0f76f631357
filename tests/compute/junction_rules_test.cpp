/*
 * Checks what TestJunctionRule answers for a row and a rule number: the rule number itself when
 * the rule applies there, 0 when it does not. Load writes a route into the table, and a test then
 * asks about its rows or the row just after them. Routes with many expected answers go through
 * CheckRoutes, which builds a fresh environment for each RouteCase, lets its prepare step change
 * settings or lengths, and compares the listed answers. The answers depend on neighbouring rows
 * and on the settings SOUENTYOU, KATAOTIKAN and VPTSKANSYUBETU, while the route table must come
 * out as it went in.
 */
#include "compute/junction_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/errors.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// Table rows count from 1, so rows[0] lands in row 1; with three rows given, row 4 is the first
// one past the data.
void Load(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

const std::vector<int32_t> kAskedRules = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// SOUENTYOU 2, 3 and 5 switch rule 3 off for the whole route, although this one holds an X row, a
// change of kind and changes of size.
TEST(TestJunctionRule, TotalsOverTheWholeRouteNeverRestart) {
  for (int16_t mode : {2, 3, 5}) {
    testing::TestEnvironment env;
    env.state.settings.SOUENTYOU = mode;
    Load(env.state, {{u"K", 100, u"1"}, {u"X", 0, u""}, {u"NS", 150, u"K1"}, {u"NS", 100, u"1"}});
    for (int32_t r = 1; r <= env.state.route.RowCount + 1; ++r)
      EXPECT_EQ(TestJunctionRule(env.state, r, 3), 0);
    // Nothing is read: a row far outside the table does not raise.
    EXPECT_EQ(TestJunctionRule(env.state, 100000, 3), 0);
    // Row 2 is the X row, so the 1 shows that the mode stops rule 3 without stopping rule 1.
    EXPECT_EQ(TestJunctionRule(env.state, 2, 1), 1);  // the other rules still answer
  }
  // In these modes rule 3 does read the table: the X row gives 3, and row 100000 raises instead of
  // answering 0.
  for (int16_t mode : {0, 1, 4}) {
    testing::TestEnvironment env;
    env.state.settings.SOUENTYOU = mode;
    Load(env.state, {{u"K", 100, u"1"}, {u"X", 0, u""}, {u"K", 100, u"1"}});
    EXPECT_EQ(TestJunctionRule(env.state, 2, 3), 3);
    EXPECT_THROW(TestJunctionRule(env.state, 100000, 3), RuntimeError);
  }
}

TEST(TestJunctionRule, RowAfterTheDataAndRowsWithoutAJoint) {
  testing::TestEnvironment env;
  Load(env.state, {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 100, u"1"}});
  const int32_t after = env.state.route.RowCount + 1;
  EXPECT_EQ(TestJunctionRule(env.state, after, 1), 1);
  EXPECT_EQ(TestJunctionRule(env.state, after, 2), 2);
  EXPECT_EQ(TestJunctionRule(env.state, after, 4), 0);  // other rules go on with the early tests
  // A data row whose kind is empty answers the same way.
  env.state.route.PipeKind[2] = u"";
  // Row 2 still has K rows on both sides, so these answers come from its empty kind and not from
  // its place in the table.
  EXPECT_EQ(TestJunctionRule(env.state, 2, 1), 1);
  EXPECT_EQ(TestJunctionRule(env.state, 2, 2), 2);
}

// Row 2 follows a K row and answers each asked rule with its own number. Row 3 follows another X
// row and gives 0, so a run of X rows counts once.
TEST(TestJunctionRule, SkippedRowsAnswerEveryRule) {
  for (int16_t mode : {0, 2}) {
    testing::TestEnvironment env;
    env.state.settings.SOUENTYOU = mode;
    Load(env.state,
         {{u"K", 100, u"1"}, {u"X", 0, u""}, {u"X", 0, u""}, {u"K", 100, u"1"}, {u"K", 100, u"1"}});
    for (int32_t rule : kAskedRules) {
      // The mode goes before the X row: in mode 2, rule 3 expects 0 while rule 4 still expects 4.
      const int32_t expected = (rule == 3 && mode == 2) ? 0 : rule;
      EXPECT_EQ(TestJunctionRule(env.state, 2, rule), expected)
          << "rule " << rule << " mode " << mode;
      EXPECT_EQ(TestJunctionRule(env.state, 3, rule), 0) << "after another X row, rule " << rule;
    }
  }
}

// Every column of every row compared, so that no call leaves a trace.
void ExpectSameTable(const RouteTable& a, const RouteTable& b) {
  EXPECT_EQ(a.RowCount, b.RowCount);
  // One combined condition, so a failure tells that some column differs but not which. A column
  // added to RouteTable needs a term here, or a change to it goes unnoticed.
  EXPECT_TRUE(
      a.StationNo == b.StationNo && a.PlusStation == b.PlusStation &&
      a.StationNoEntered == b.StationNoEntered && a.PlusEntered == b.PlusEntered &&
      a.Subtract == b.Subtract && a.Diameter == b.Diameter && a.SizeIndex == b.SizeIndex &&
      a.PipeKind == b.PipeKind && a.KindIndex == b.KindIndex && a.ItemCode == b.ItemCode &&
      a.ItemName == b.ItemName && a.ItemIndex == b.ItemIndex && a.Restraint == b.Restraint &&
      a.Length1 == b.Length1 && a.Length2 == b.Length2 && a.Length1Entered == b.Length1Entered &&
      a.Length2Entered == b.Length2Entered && a.StationLen1 == b.StationLen1 &&
      a.StationLen2 == b.StationLen2 && a.StationLenEntered == b.StationLenEntered &&
      a.TotalCentre == b.TotalCentre && a.TotalStation == b.TotalStation &&
      a.TotalPlan == b.TotalPlan && a.BendPoint == b.BendPoint && a.CentreLen1 == b.CentreLen1 &&
      a.CentreLen2 == b.CentreLen2 && a.Category == b.Category && a.MaterialRow == b.MaterialRow &&
      a.KindStatus == b.KindStatus && a.ClassCode == b.ClassCode && a.PartCode == b.PartCode);
}

TEST(TestJunctionRule, ChangesNothing) {
  testing::TestEnvironment env;
  Load(env.state, {{u"K", 100, u"1"},
                   {u"K", -100, u"VCK1", 2},
                   {u"Z", 100, u"VN"},
                   {u"NS", 150, u"K1", 1},
                   {u"NS", 150, u"2"},
                   {u"X", 0, u""},
                   {u"GX", 75, u"TU"},
                   {u"P", 75, u"PGX"},
                   {u"V", 75, u"1", 8},
                   {u"TV", 75, u"1"}});
  RouteTable& t = env.state.route;
  // Lengths, a bend and a total are filled in before the copy is taken, so that a call clearing
  // one of them shows up as a difference.
  t.Length1[5] = 2;
  t.Length2[5] = 4000;
  t.BendPoint[3] = u"B";
  t.TotalCentre[4] = 1500;
  const RouteTable before = t;
  // Three settings, eleven rows (ten and the one after them) and thirteen rule numbers make 429
  // calls. The table is compared once after them all, so a difference does not tell which call
  // made it.
  for (int16_t kata : {0, 1, 2})
    for (int32_t r = 1; r <= t.RowCount + 1; ++r)
      for (int32_t rule = 0; rule <= 12; ++rule) {
        env.state.settings.KATAOTIKAN = kata;
        const int32_t answer = TestJunctionRule(env.state, r, rule);
        EXPECT_TRUE(answer == 0 || answer == rule)
            << "row " << r << " rule " << rule << " gave " << answer;
      }
  ExpectSameTable(t, before);
}

struct RouteCase {
  const char* what;
  std::vector<RowSpec> rows;
  int32_t row;
  // A rule left out of the map is not asked, so a case states nothing about it.
  std::map<int32_t, int32_t> answers;  // rule -> answer
  // Runs after Load, so it can overwrite what the rows put into the table.
  std::function<void(AppState&)> prepare = nullptr;
};

void CheckRoutes(const std::vector<RouteCase>& cases) {
  for (const RouteCase& c : cases) {
    testing::TestEnvironment env;
    Load(env.state, c.rows);
    if (c.prepare) c.prepare(env.state);
    for (const auto& [rule, expected] : c.answers)
      EXPECT_EQ(TestJunctionRule(env.state, c.row, rule), expected) << c.what << ", rule " << rule;
  }
}

// v is captured by value because the returned step runs after Kata has ended.
auto Kata(int16_t v) {
  return [v](AppState& s) { s.settings.KATAOTIKAN = v; };
}

TEST(TestJunctionRule, SizeChanges) {
  // Both routes go from 100 to 150 at row 3 and differ only in that row's code, the pipe 1 or the
  // reducer K1.
  const std::vector<RowSpec> plainPipes = {
      {u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}};
  const std::vector<RowSpec> withReducer = {
      {u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 150, u"K1"}, {u"K", 150, u"1"}};
  // KATAOTIKAN decides which row takes the change. At the reducer itself, 0 gives rules 1, 2, 3
  // and 5 but not 4, and 1 gives only 4 of these. On the row after the reducer, 1 gives rules 1,
  // 3, 4 and 7, and 0 gives none of them.
  CheckRoutes({
      // A back change without a joint before a third KATAOTIKAN value.
      {"pipes 100,100,150,150, first 150 row, KATAOTIKAN 2",
       plainPipes,
       3,
       {{6, 6}, {4, 4}, {1, 0}, {7, 7}, {3, 0}},
       Kata(2)},
      {"reducer at the change, KATAOTIKAN 0",
       withReducer,
       3,
       {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 5}, {6, 6}, {10, 10}, {11, 0}},
       Kata(0)},
      {"reducer at the change, KATAOTIKAN 1",
       withReducer,
       3,
       {{1, 0}, {2, 0}, {3, 0}, {4, 4}, {5, 0}, {6, 0}, {11, 0}},
       Kata(1)},
      {"size change ahead",
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 150, u"1"}},
       2,
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 6}, {7, 7}, {10, 10}, {12, 12}, {11, 0}}},
      {"reducer two rows back, KATAOTIKAN 1",
       {{u"K", 100, u"1"}, {u"K", 150, u"K1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       3,
       {{1, 1}, {3, 3}, {4, 4}, {7, 7}},
       Kata(1)},
      {"reducer two rows back, KATAOTIKAN 0",
       {{u"K", 100, u"1"}, {u"K", 150, u"K1"}, {u"K", 150, u"1"}, {u"K", 150, u"1"}},
       3,
       {{1, 0}, {3, 0}, {4, 0}, {7, 0}},
       Kata(0)},
  });
}

TEST(TestJunctionRule, JointChangesAtEqualSize) {
  // The joint changes between rows 2 and 3. Rules 6, 7, 10 and 11 answer on the row before the
  // change, rules 1, 2, 3 and 5 on the row after it, and rule 4 on both.
  const std::vector<RowSpec> kToNs = {
      {u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"NS", 100, u"1"}, {u"NS", 100, u"1"}};
  // V and TV count as one kind until VPTSKANSYUBETU is 1; only then does rule 6 answer 6 at row 2.
  const std::vector<RowSpec> vvtv = {
      {u"V", 100, u"1"}, {u"V", 100, u"1"}, {u"TV", 100, u"1"}, {u"TV", 100, u"1"}};
  const std::vector<RowSpec> tvBetween = {{u"V", 100, u"1"}, {u"TV", 100, u"1"}, {u"V", 100, u"1"}};
  CheckRoutes({
      {"change ahead",
       kToNs,
       2,
       {{1, 0}, {2, 0}, {3, 0}, {4, 4}, {5, 0}, {6, 6}, {7, 7}, {10, 10}, {11, 11}}},
      {"change behind",
       kToNs,
       3,
       {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}, {7, 0}, {10, 0}, {11, 0}}},
      {"VP into TV ahead, one kind", vvtv, 2, {{6, 0}}},
      {"VP into TV ahead, two kinds",
       vvtv,
       2,
       {{6, 6}},
       [](AppState& s) { s.settings.VPTSKANSYUBETU = 1; }},
      {"TV between V rows, one kind", tvBetween, 2, {{3, 0}, {1, 0}}},
      {"TV between V rows, two kinds",
       tvBetween,
       2,
       {{3, 3}, {1, 1}},
       [](AppState& s) { s.settings.VPTSKANSYUBETU = 1; }},
      {"valve changing K to NS",
       {{u"K", 100, u"1"}, {u"Z", 100, u"VN"}, {u"NS", 100, u"1"}},
       2,
       {{1, 1}, {2, 2}, {3, 3}, {4, 0}, {5, 0}, {6, 6}, {11, 0}}},
      {"first row before a joint change",
       {{u"K", 100, u"1"}, {u"NS", 100, u"1"}},
       1,
       {{1, 1}, {3, 3}, {4, 4}, {7, 7}}},
      {"first row of a plain run",
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}},
       1,
       {{1, 0}, {3, 0}, {4, 0}, {7, 0}}},
      {"fitting with both lengths",
       {{u"K", 100, u"1"}, {u"K", 100, u"90"}, {u"K", 100, u"1"}},
       2,
       {{1, 1}, {2, 2}, {3, 0}, {4, 4}},
       [](AppState& s) {
         // No size or joint changes around this row, so the two lengths are what the case adds.
         // Rules 1, 2 and 4 answer here, but rule 3 does not.
         s.route.Length1[2] = 500;
         s.route.Length2[2] = 500;
       }},
  });
}

}  // namespace
}  // namespace sayanami
