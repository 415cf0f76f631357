#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "reports/cell_row_context.h"
#include "reports/cell_text.h"
#include "reports/total_length_rules.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

void LoadTotalLengthText(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

// Running totals of 1,000 mm a row in all three bases.
void RisingTotals(AppState& state) {
  for (int32_t r = 1; r <= state.route.RowCount; ++r) {
    state.route.TotalCentre[r] = 1000.0 * r;
    state.route.TotalStation[r] = 1000.0 * r;
    state.route.TotalPlan[r] = 1000.0 * r;
  }
}

std::string Describe(const TotalLengthText& t) {
  return "'" + ToUtf8(t.text) + "' colour " + std::to_string(t.colour.value_or(-1)) + " rule " +
         std::to_string(t.rule) + " case " + std::to_string(t.nearCase);
}

// Pipe 100, pipe 100, a reducer up to 150, pipe 150.
const std::vector<RowSpec> kLargerReducerAhead = {
    {u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 150, u"K"}, {u"K", 150, u"1"}};

TEST(TotalLengthText, LargerReducerAheadWithoutReducerCountingIsPink) {
  testing::TestEnvironment env;
  LoadTotalLengthText(env.state, kLargerReducerAhead);
  RisingTotals(env.state);
  env.state.settings.KATAOTIKAN = 0;
  const TotalLengthText t = FormatTotalLength(env.state, 2);
  EXPECT_EQ(t.rule, 7) << Describe(t);
  EXPECT_EQ(t.nearCase, 7) << Describe(t);
  EXPECT_EQ(ToUtf8(t.text), "2,000");
  EXPECT_EQ(t.colour, kColourPink);
}

TEST(TotalLengthText, TotalsOverAllKindsArePinkOnlyBeforeARowWithoutKind) {
  for (int16_t mode : {kTotalCentreByKind, kTotalCentreAll, kTotalStationAll, kTotalPlanAll}) {
    testing::TestEnvironment env;
    LoadTotalLengthText(env.state, kLargerReducerAhead);
    RisingTotals(env.state);
    env.state.settings.SOUENTYOU = mode;
    const TotalLengthText before = FormatTotalLength(env.state, 2);
    EXPECT_EQ(before.nearCase, 7) << "mode " << mode << " " << Describe(before);
    EXPECT_EQ(before.colour, mode == kTotalCentreByKind ? kColourPink : kColourBlue)
        << "mode " << mode;
    const TotalLengthText last = FormatTotalLength(env.state, 4);  // the next row has no kind
    EXPECT_EQ(ToUtf8(last.text), "4,000") << "mode " << mode;
    EXPECT_EQ(last.colour, kColourPink) << "mode " << mode << " " << Describe(last);
    // Before an existing-pipe row too.
    env.state.route.PipeKind[5] = u"X";
    env.state.route.RowCount = 5;
    EXPECT_EQ(FormatTotalLength(env.state, 4).colour, kColourPink) << "mode " << mode;
  }
}

// Reducer 150 to 100, a bend without length, a pipe.
const std::vector<RowSpec> kAfterReducer = {
    {u"K", 150, u"K"}, {u"K", 100, u"90"}, {u"K", 100, u"1"}};

TEST(TotalLengthText, RowAfterACountedReducerKeepsATotalThatLaterCasesWouldBlank) {
  testing::TestEnvironment env;
  LoadTotalLengthText(env.state, kAfterReducer);
  RisingTotals(env.state);
  env.state.settings.KATAOTIKAN = 1;
  const TotalLengthText kept = FormatTotalLength(env.state, 2);
  EXPECT_EQ(kept.nearCase, 16) << Describe(kept);
  EXPECT_EQ(ToUtf8(kept.text), "2,000");
  EXPECT_EQ(kept.colour, kColourBlue);

  // With a pipe kind two rows back case 16 no longer holds, and the last
  // case blanks the same row (no length, no station distance ahead).
  CellRowContext x(env.state, 2);
  x.values.kind[0] = u"K";
  const TotalLengthText blanked = FormatTotalLength(x);
  EXPECT_EQ(blanked.nearCase, 31) << Describe(blanked);
  EXPECT_EQ(ToUtf8(blanked.text), " ");
}

TEST(TotalLengthText, OpenSlopeBlanksUnlessItIsASideBend) {
  struct Slope {
    std::u16string open;
    std::string text;
  };
  for (const Slope& s :
       {Slope{u"U", " "}, Slope{u"D45", " "}, Slope{u"UF", "2,000"}, Slope{u"DB22", "2,000"}}) {
    testing::TestEnvironment env;
    LoadTotalLengthText(env.state, {{u"K", 100, u"1"}, {u"K", 100, u"90"}, {u"K", 100, u"1"}});
    RisingTotals(env.state);
    env.state.settings.KATAOTIKAN = 1;
    env.state.OpenSlopeBend = s.open;
    CellRowContext x(env.state, 2);
    x.values.rule4 = 4;  // a junction ahead
    const TotalLengthText t = FormatTotalLength(x);
    EXPECT_EQ(t.nearCase, 29) << ToUtf8(s.open) << " " << Describe(t);
    EXPECT_EQ(ToUtf8(t.text), s.text) << ToUtf8(s.open);
    EXPECT_EQ(env.state.OpenSlopeBend, s.open);  // the row itself neither opens nor closes it
  }
}

TEST(TotalLengthText, OpenSlopeFollowsTheRowsInOrder) {
  testing::TestEnvironment env;
  LoadTotalLengthText(env.state, {{u"K", 100, u"1"},
                                  {u"K", 100, u"45"},
                                  {u"K", 100, u"1"},
                                  {u"K", 100, u"45"},
                                  {u"K", 100, u"22"},
                                  {u"", 0, u""},
                                  {u"K", 100, u"1"},
                                  {u"K", 100, u"1"}});
  RisingTotals(env.state);
  env.state.route.BendPoint[2] = u"U45";
  env.state.route.BendPoint[4] = u"D45";
  env.state.route.BendPoint[5] = u"U22";
  std::vector<std::u16string> seen;
  for (int32_t r = 1; r <= 8; ++r) {
    FormatTotalLength(env.state, r);
    seen.push_back(env.state.OpenSlopeBend);
  }
  // Opened at the first vertical bend, closed at the next; a row without kind
  // leaves it alone, and the row after it drops what a bend opened before.
  const std::vector<std::u16string> expected = {u"", u"U45", u"U45", u"", u"U22", u"U22", u"", u""};
  EXPECT_EQ(seen, expected);
  // A bend point that names no slope drops the open one.
  env.state.OpenSlopeBend = u"U45";
  env.state.route.BendPoint[3] = u"F";
  FormatTotalLength(env.state, 3);
  EXPECT_EQ(env.state.OpenSlopeBend, u"");
}

TEST(TotalLengthText, EarlierRules) {
  struct RuleCase {
    const char* name;
    std::vector<RowSpec> rows;
    int32_t row;
    std::string text;
    int32_t colour;
    int32_t rule;
  };
  const std::vector<RuleCase> cases = {
      {"existing pipe",
       {{u"K", 100, u"1"}, {u"X", 0, u""}, {u"K", 100, u"1"}},
       2,
       "2,000",
       kColourPink,
       1},
      {"existing pipe before another",
       {{u"K", 100, u"1"}, {u"X", 0, u""}, {u"X", 0, u""}},
       2,
       " ",
       kColourPink,
       1},
      {"straight pipe before the end",
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}},
       2,
       "2,000",
       kColourPink,
       6},
      {"straight pipe inside a run",
       {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 100, u"1"}},
       2,
       " ",
       kColourBlue,
       6},
  };
  for (const RuleCase& c : cases) {
    testing::TestEnvironment env;
    LoadTotalLengthText(env.state, c.rows);
    RisingTotals(env.state);
    const TotalLengthText t = FormatTotalLength(env.state, c.row);
    EXPECT_EQ(ToUtf8(t.text), c.text) << c.name << " " << Describe(t);
    EXPECT_EQ(t.colour, c.colour) << c.name << " " << Describe(t);
    EXPECT_EQ(t.rule, c.rule) << c.name << " " << Describe(t);
  }
}

TEST(TotalLengthText, StationTotalEqualToTheRowAboveGetsALeadingBlank) {
  testing::TestEnvironment env;
  LoadTotalLengthText(env.state, kLargerReducerAhead);
  RisingTotals(env.state);
  env.state.settings.SOUENTYOU = kTotalStationByKind;
  env.state.route.Length1[3] = 1;
  env.state.route.Length2[3] = 300;
  env.state.route.TotalStation[3] = 2000;  // no station length added at the reducer
  const TotalLengthText t = FormatTotalLength(env.state, 3);
  EXPECT_EQ(ToUtf8(t.text), " 2,000") << Describe(t);
  env.state.route.TotalStation[1] = 2000;  // equal to two rows above as well: no blank
  EXPECT_EQ(ToUtf8(FormatTotalLength(env.state, 3).text), "2,000");
  env.state.route.TotalStation[1] = 1000;
  env.state.settings.SOUENTYOU = kTotalCentreByKind;  // only the station bases separate
  EXPECT_EQ(ToUtf8(FormatTotalLength(env.state, 3).text), "3,000");
}

// The cases for a valve or junction ahead, each put in its situation on row 3
// of five plain rows: the derived values of the row are set in advance, the
// table columns the cases read are set on the route.
struct NearCase {
  const char* name;
  std::function<void(AppState&)> route;
  std::function<void(CellRowContext::Values&)> values;
  int32_t nearCase;
  std::string text;
  int32_t colour;
  int32_t row = 3;
};

void Neutral(CellRowContext::Values& v) {
  for (auto& k : v.kind) k = u"K";
  for (auto& c : v.cat) c = u"";
  for (auto& m : v.mat) m = u"DIP";
  v.code = u"1";
  v.joint[0] = v.joint[1] = u"K";
  v.valveEnd[0] = v.valveEnd[1] = u"K";
  v.dNext = v.dPrev = v.dNextNext = 0;
  v.rule4 = 4;
  v.rule11 = 0;
}

void CheckNear(const std::vector<NearCase>& cases) {
  for (const NearCase& c : cases) {
    testing::TestEnvironment env;
    LoadTotalLengthText(env.state, std::vector<RowSpec>(5, RowSpec{u"K", 100, u"1"}));
    RisingTotals(env.state);
    env.state.settings.KATAOTIKAN = 1;
    env.state.route.StationLen1[c.row + 1] = 1000;
    if (c.route) c.route(env.state);
    CellRowContext x(env.state, c.row);
    Neutral(x.values);
    if (c.values) c.values(x.values);
    const TotalLengthText t = FormatTotalLength(x);
    EXPECT_EQ(t.rule, 7) << c.name << " " << Describe(t);
    EXPECT_EQ(t.nearCase, c.nearCase) << c.name << " " << Describe(t);
    EXPECT_EQ(ToUtf8(t.text), c.text) << c.name << " " << Describe(t);
    EXPECT_EQ(t.colour, c.colour) << c.name << " " << Describe(t);
  }
}

TEST(TotalLengthTextNearValves, NoCaseLeavesTheTotalBlue) {
  CheckNear({{"plain", nullptr, nullptr, 0, "3,000", kColourBlue}});
}

TEST(TotalLengthTextNearValves, ReducerCases) {
  auto kata0 = [](AppState& s) { s.settings.KATAOTIKAN = 0; };
  CheckNear({
      {"KATAOTIKAN 0, smaller next, same totals, next row without lengths",
       [&](AppState& s) {
         kata0(s);
         s.route.TotalCentre[4] = 3000;
       },
       [](auto& v) { v.dNext = 5; }, 1, " ", kColourBlue},
      {"KATAOTIKAN 0, joint change with a station distance ahead", kata0,
       [](auto& v) { v.joint[1] = u"NS"; }, 1, "3,000", kColourPink},
      {"KATAOTIKAN 0, the FR marker keeps the total", kata0,
       [](auto& v) {
         v.joint[1] = u"FR";
         v.dNext = 6;
       },
       1, "3,000", kColourBlue},
      // Case 2 looks at the size before only from row 2 on.
      {"reducer on row 1", nullptr,
       [](auto& v) {
         v.cat[1] = u"片落管";
         v.dNext = 5;
         v.dPrev = 2;
       },
       2, "1,000", kColourPink, 1},
      {"reducer on row 3 with no size before", nullptr,
       [](auto& v) {
         v.cat[1] = u"片落管";
         v.dNext = 5;
         v.dPrev = 2;
       },
       8, "3,000", kColourPink},
      {"reducer ahead, the total carries on, a kind before",
       [](AppState& s) { s.route.TotalCentre[4] = 3000; },
       [](auto& v) {
         v.cat[2] = u"片落管";
         v.kind[4] = u"";
       },
       5, " ", kColourPink},
      {"reducer ahead, the total carries on, no kind before",
       [](AppState& s) { s.route.TotalCentre[4] = 3000; },
       [](auto& v) {
         v.cat[2] = u"片落管";
         v.kind[4] = u"";
         v.kind[1] = u"";
       },
       5, "  ", kColourPink},
      {"larger reducer ahead, two sizes up", nullptr,
       [](auto& v) {
         v.cat[2] = u"片落管";
         v.dNext = 6;
         v.dNextNext = 6;
       },
       6, "3,000", kColourPink},
  });
}

TEST(TotalLengthTextNearValves, JointChangeUnderJunctionRule11) {
  auto pvc = [](CellRowContext::Values& v) {
    v.rule11 = 11;
    v.joint[0] = u"TV";
    v.joint[1] = u"V";
    v.mat[1] = v.mat[2] = u"VP";
  };
  CheckNear({
      {"PVC joint change on a row without length", nullptr, pvc, 10, " ", kColourBlue},
      {"PVC joint change on a TV run",
       [](AppState& s) {
         s.route.PipeKind[3] = u"TV";
         s.route.Length1[3] = 1;
         s.route.Length2[3] = 500;
       },
       [&](auto& v) {
         pvc(v);
         v.kind[1] = u"TV";
       },
       10, "3,000", kColourPink},
      {"ductile joint change, the total goes on", [](AppState& s) { s.route.StationLen1[4] = 0; },
       [](auto& v) {
         v.rule11 = 11;
         v.joint[1] = u"NS";
       },
       10, "3,000", kColourBlue},
      {"ductile joint change with a station distance ahead", nullptr,
       [](auto& v) {
         v.rule11 = 11;
         v.joint[1] = u"NS";
       },
       10, "3,000", kColourPink},
  });
}

TEST(TotalLengthTextNearValves, FallingTotalCountsOnlyInTheSelectedBasis) {
  CheckNear({
      {"centre total falls", [](AppState& s) { s.route.TotalCentre[4] = 2000; }, nullptr, 15,
       "3,000", kColourPink},
      {"only the station total falls", [](AppState& s) { s.route.TotalStation[4] = 2000; }, nullptr,
       0, "3,000", kColourBlue},
      {"station total falls in the station basis",
       [](AppState& s) {
         s.settings.SOUENTYOU = kTotalStationByKind;
         s.route.TotalStation[4] = 2000;
       },
       nullptr, 15, "3,000", kColourPink},
  });
}

TEST(TotalLengthTextNearValves, GateValveBetweenTwoKinds) {
  auto valve = [](CellRowContext::Values& v) {
    v.cat[1] = u"仕切弁";
    v.joint[1] = u"NS";
    v.kind[3] = u"NS";
  };
  CheckNear({
      {"the total steps by the next row's length", [](AppState& s) { s.route.Length2[4] = 1000; },
       valve, 18, "3,000", kColourBlue},
      {"otherwise pink", nullptr, valve, 18, "3,000", kColourPink},
  });
}

TEST(TotalLengthTextNearValves, StationAndTotalAreComparedExactly) {
  auto station = [](double plus, double length1) {
    return [=](AppState& s) {
      s.settings.LEN = 50;
      s.route.PlusStation[3] = plus;
      s.route.Length1[3] = length1;
      s.route.Length2[3] = 300;
    };
  };
  const double justAbove = 3.0000000000000004;  // one step above 3.0
  CheckNear({
      {"fitting with two legs, station agrees", station(3.0, 1), nullptr, 21, "3,000",
       kColourGreen},
      {"fitting with two legs, last bit differs", station(justAbove, 1), nullptr, 21, "3,000",
       kColourBlue},
      {"station agrees", station(3.0, 0), nullptr, 30, "3,000", kColourGreen},
      {"last bit differs", station(justAbove, 0), nullptr, 0, "3,000", kColourBlue},
  });
}

TEST(TotalLengthTextNearValves, LaterCases) {
  CheckNear({
      {"next row without kind", nullptr, [](auto& v) { v.kind[3] = u""; }, 9, "3,000", kColourPink},
      {"flanged valve ahead",
       [](AppState& s) {
         s.route.ItemCode[4] = u"VF";
         s.route.BendPoint[4] = u"F";
       },
       nullptr, 13, "3,000", kColourPink},
      {"flexible pipe at a flange", [](AppState& s) { s.route.BendPoint[3] = u"F"; },
       [](auto& v) { v.cat[1] = u"可撓管"; }, 22, " ", kColourBlue},
      {"jointing material between oriented pieces",
       [](AppState& s) {
         s.route.ClassCode[2] = 7;
         s.route.ClassCode[4] = 6;
       },
       [](auto& v) { v.cat[1] = u"接合材"; }, 27, " ", kColourBlue},
      {"no length and no distance ahead", [](AppState& s) { s.route.StationLen1[4] = 0; }, nullptr,
       31, " ", kColourBlue},
  });
}

}  // namespace
}  // namespace sayanami
