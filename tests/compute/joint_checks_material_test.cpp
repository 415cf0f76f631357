/*
 * Tests CheckMaterialsAndCaps, which runs two chains one after the other: one for the pair of
 * materials at the junction and one for caps. Because both can speak in a single run, the cap
 * cases look only at the last box, and one test fixes the order of the two messages. Where the
 * outcome depends on an end rule, the expected text is derived by asking that rule on the same
 * state. Further tests cover another data file setting and the way through the station walk.
 */
#include <gtest/gtest.h>

#include "codes/end_conditions.h"
#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

constexpr const char* kUnlikeJointChecksMaterial =
    "No 11 と　No 12　は、接続出来ません(異種管です)。";

struct CaseJointChecksMaterial {
  const char* what;
  CheckRow before, here;
  std::vector<std::string> expected;
};

// Rows 11 and 12; the group runs for row 12.
TEST(MaterialChecks, MaterialChainByPairOfMaterials) {
  // Steel beside PVC is reported in both orders when the ends are plain. The same pair passes once
  // the steel row has end number 7 or the PVC row has 6, the flanged cases. A text row X or an FR
  // row at the junction also silences the chain, although the kinds differ.
  const CaseJointChecksMaterial cases[] = {
      {"same ductile kind", {u"K", 150, u"1", 1}, {u"K", 150, u"45", 1}, Shows()},
      {"steel beside PVC",
       {u"SP", 150, u"1", 1},
       {u"V", 150, u"1", 1},
       Shows(kUnlikeJointChecksMaterial)},
      {"PVC beside steel",
       {u"V", 150, u"1", 1},
       {u"SP", 150, u"1", 1},
       Shows(kUnlikeJointChecksMaterial)},
      {"steel beside steel of another kind", {u"SP", 150, u"1", 1}, {u"SW", 150, u"1", 1}, Shows()},
      {"GX beside NE", {u"GX", 150, u"1", 1}, {u"NE", 150, u"1", 1}, Shows()},
      {"steel flange before PVC", {u"SP", 150, u"1", 7}, {u"V", 150, u"1", 1}, Shows()},
      {"steel before a PVC flange", {u"SP", 150, u"1", 1}, {u"V", 150, u"1", 6}, Shows()},
      {"text row before PVC", {u"X", 0, u""}, {u"V", 150, u"1", 1}, Shows()},
      {"FR marker before PVC", {u"FR", 150, u"1", 1}, {u"V", 150, u"1", 1}, Shows()},
      {"steel before a text row", {u"SP", 150, u"1", 1}, {u"X", 0, u""}, Shows()},
  };
  for (const CaseJointChecksMaterial& c : cases) {
    JunctionFixture f(11, {c.before, c.here});
    EXPECT_EQ(f.Run(CheckMaterialsAndCaps, 12), c.expected) << c.what;
  }
}

// Where a case asks an end rule, the message follows that rule's answer.
TEST(MaterialChecks, RuleDependentCases) {
  // These cases do not fix the answer of the rules, only that the message agrees with them. If an
  // end rule is changed on purpose, this test goes on passing as long as the chain still follows
  // it.
  struct RuleCase {
    const char* what;
    CheckRow before, here;
    std::initializer_list<int32_t> rules;  // all must hold for the message
  } cases[] = {
      {"PVC kinds V and HV", {u"V", 150, u"1", 1}, {u"HV", 150, u"1", 1}, {kEndPvc}},
      {"PVC kinds V and HV, sizes differ", {u"V", 150, u"1", 1}, {u"HV", 100, u"1", 1}, {kEndPvc}},
      {"K and T",
       {u"K", 150, u"1", 1},
       {u"T", 150, u"1", 1},
       {kEndJointChangeAcrossRow, kEndDuctile}},
      {"K and T bend",
       {u"K", 150, u"1", 1},
       {u"T", 150, u"45", 2},
       {kEndJointChangeAcrossRow, kEndDuctile}},
      {"PE and PE of another kind",
       {u"P", 100, u"1", 1},
       {u"PE", 100, u"1", 1},
       {kEndPolyethylene}},
      {"ductile before PE", {u"K", 150, u"1", 1}, {u"P", 150, u"1", 1}, {kEndDuctilePolyethylene}},
      {"PVC before PE", {u"V", 150, u"1", 1}, {u"P", 150, u"1", 1}, {kEndPvcPolyethylene}},
      {"ductile before PVC", {u"K", 150, u"1", 1}, {u"V", 150, u"1", 1}, {kEndPvc, kEndDuctilePvc}},
  };
  for (const RuleCase& c : cases) {
    JunctionFixture f(11, {c.before, c.here});
    bool all = true;
    // The rules are asked before the run, on the rows as loaded, and only the answer 1 counts as
    // holding. For K beside T both listed rules must give 1; if either does not, the expected list
    // is empty.
    for (int32_t rule : c.rules) all = all && TestEndCondition(f.state, rule, 12) == 1;
    EXPECT_EQ(f.Run(CheckMaterialsAndCaps, 12), all ? Shows(kUnlikeJointChecksMaterial) : Shows())
        << c.what;
  }
}

TEST(MaterialChecks, WaterServiceMaterials) {
  // V beside HV is expected to be reported outright here, while the table of rule cases makes that
  // pair depend on kEndPvc.
  const CaseJointChecksMaterial cases[] = {
      {"same PVC kind", {u"V", 100, u"1", 1}, {u"V", 100, u"1", 1}, Shows()},
      {"PVC beside polyethylene",
       {u"V", 100, u"1", 1},
       {u"P", 100, u"1", 1},
       Shows(kUnlikeJointChecksMaterial)},
      {"PVC kinds V and HV",
       {u"V", 100, u"1", 1},
       {u"HV", 100, u"1", 1},
       Shows(kUnlikeJointChecksMaterial)},
  };
  for (const CaseJointChecksMaterial& c : cases) {
    JunctionFixture f(11, {c.before, c.here});
    // The name has to be in place before the run. As the fixture is built anew for each case, the
    // setting does not leak into other cases.
    f.state.settings.DATAFILE = u"鞘並図給水.DAT";
    EXPECT_EQ(f.Run(CheckMaterialsAndCaps, 12), c.expected) << c.what;
  }
}

TEST(MaterialChecks, CapChain) {
  // The message names the row beside the cap, not the cap: with the cap on row 12 it says No 11,
  // and with the cap on row 11 it says No 12. For the letter M only the end of the code counts, so
  // T1M is reported and MT is not.
  const CaseJointChecksMaterial cases[] = {
      {"cap after a code ending in M",
       {u"K", 150, u"T1M", 1},
       {u"K", 150, u"S"},
       Shows("No 11 と栓は、接続出来ません。")},
      {"cap after a code with M inside", {u"K", 150, u"MT", 1}, {u"K", 150, u"S"}, Shows()},
      {"T cap after a K collar",
       {u"K", 150, u"TU", 3},
       {u"T", 150, u"S"},
       Shows("No 11 と栓は、接続出来ません。")},
      {"K collar after a T cap",
       {u"T", 150, u"S"},
       {u"K", 150, u"TU", 3},
       Shows("No 12 と栓は、接続出来ません。")},
  };
  for (const CaseJointChecksMaterial& c : cases) {
    JunctionFixture f(11, {c.before, c.here});
    const std::vector<std::string> shown = f.Run(CheckMaterialsAndCaps, 12);
    // The material chain may speak first at a change of kind; the cap box is last.
    if (c.expected.empty()) {
      // A case without an expected text demands silence from both chains, not just from the cap
      // chain.
      EXPECT_TRUE(shown.empty()) << c.what;
    } else {
      // Calling back() on an empty vector is undefined, so this has to be a fatal assertion; it
      // leaves the test at once and the remaining cases are not run.
      ASSERT_FALSE(shown.empty()) << c.what;
      EXPECT_EQ(shown.back(), c.expected[0]) << c.what;
    }
  }
}

TEST(MaterialChecks, BothChainsSpeakInOneStep) {
  // The change from SP to V triggers the material chain, and the final M of T1M before the cap
  // triggers the cap chain.
  JunctionFixture f(11, {{u"SP", 150, u"T1M", 1}, {u"V", 150, u"S"}});
  EXPECT_EQ(
      f.Run(CheckMaterialsAndCaps, 12),
      (std::vector<std::string>{kUnlikeJointChecksMaterial, "No 11 と栓は、接続出来ません。"}));
}

// Through the station walk: a PVC pipe laid on after a steel pipe.
TEST(MaterialChecks, StationWalkReportsSteelBesidePvc) {
  // Rows 1 and 2 are alike and pass, so the only message must come from rows 2 and 3, after the
  // walk has already gone through one good junction.
  JunctionFixture f(1, {{u"SP", 150, u"1", 1}, {u"SP", 150, u"1", 1}, {u"V", 150, u"1", 1}});
  EXPECT_EQ(f.Walk(), CalcAbortCode);
  EXPECT_EQ(f.Shown(),
            (std::vector<std::string>{"No 2 と　No 3　は、接続出来ません(異種管です)。"}));
}

}  // namespace
}  // namespace sayanami
