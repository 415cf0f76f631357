/*
 * Checks the numbered rules by which TestEndCondition judges the junction between a row and the
 * one before it, together with SizeClassTest and JointPairTable. Rows go through LoadEndConditions
 * into the route table of a new state, then a rule number and a row number select the question,
 * and the answers expected here are 0 or 1. Cases labelled "size and class" use class pairs such
 * as 7 and 6 or 8 and 8, which SizeClassTest accepts on its own, and so tie the rules to that
 * comparison. JointPairTable takes its two sides directly and needs no state.
 */
#include "codes/end_conditions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// The lists hold at most three rows. With only two, a rule that is asked at row 2 and looks ahead
// finds nothing loaded at row 3, so a case that depends on the next row has to list it.
void LoadEndConditions(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

// Every case asks at row 2, so a junction is judged from its later side: the first RowSpec is the
// row before, the second the row itself, and a third, if given, the row after. A negative size
// means that the row is reversed.
struct CaseEndConditions {
  const char* what;
  int32_t rule;
  std::vector<RowSpec> rows;
  int32_t row;
  int32_t expected;
};

void CheckEndConditions(const std::vector<CaseEndConditions>& cases) {
  for (const CaseEndConditions& c : cases) {
    testing::TestEnvironment env;
    LoadEndConditions(env.state, c.rows);
    EXPECT_EQ(TestEndCondition(env.state, c.rule, c.row), c.expected)
        << c.what << " (rule " << c.rule << ")";
  }
}

// An unknown rule number, even a negative or very large one, is not an error. It gives the same 0
// as a junction that a rule finds in order, so a caller with a wrong number gets no warning.
TEST(TestEndCondition, RulesWithoutAQuestionAnswerZero) {
  testing::TestEnvironment env;
  LoadEndConditions(env.state, {{u"K", 100, u"1"}, {u"NS", 100, u"2"}});
  // The same junction is unlike under rule 1 ...
  EXPECT_EQ(TestEndCondition(env.state, 1, 2), 1);
  // ... but every number without a rule answers 0.
  for (int32_t rule : {0, 6, 7, 8, 9, 13, 20, 22, 25, -1, 1000})
    EXPECT_EQ(TestEndCondition(env.state, rule, 2), 0) << rule;
}

TEST(TestEndCondition, ReadsItsInputsWhateverTheRule) {
  testing::TestEnvironment env;
  LoadEndConditions(env.state, {{u"K", 100, u"1"}});
  // Row 506 reads row 507 for its next row: a subscript error even for rule 0.
  try {
    // The bound that is hit here belongs to the table and not to RowCount: the two-row cases below
    // have no data at their next row either and still get an answer.
    TestEndCondition(env.state, 0, 506);
    // Needed so that a quiet return counts as a failure. If the reads of the neighbouring rows
    // moved behind the choice of rule, rule 0 would simply return 0 and the catch block would
    // never run.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), 9);
  }
}

// The answer is 0 when both size and class code fit and 1 otherwise. Equal class codes are not
// enough: 8 and 8 fit, 7 and 7 do not, while the unequal pairs 7 and 6, 11 and 12, and 23 and 22
// do. Class 0 beside 6 gives 1 even at equal size.
TEST(SizeClassTest, SizesAndClassCodes) {
  struct SizeCase {
    double before, here;
    int16_t classBefore, classHere;
    int32_t expected;
  } cases[] = {
      {75, 80, 7, 6, 1},  // no tolerance between 75 and 80 here
      {100, 100, 7, 6, 0},   {100, 100, 8, 8, 0},  {100, 100, 23, 22, 0},
      {100, 100, 11, 12, 0}, {100, -100, 8, 8, 0},  // the sign is the orientation, not the size
      {100, 100, 7, 7, 1},   {100, 100, 0, 6, 1},  {100, 150, 8, 8, 1},
  };
  for (const SizeCase& c : cases) {
    testing::TestEnvironment env;
    // Both rows are K with code 1, so size and class code are the only things that can tell the
    // cases apart.
    LoadEndConditions(env.state,
                      {{u"K", c.before, u"1", c.classBefore}, {u"K", c.here, u"1", c.classHere}});
    EXPECT_EQ(SizeClassTest(env.state, 2), c.expected)
        << c.before << "/" << c.here << " classes " << c.classBefore << "/" << c.classHere;
  }
}

// Equal joints on the three rows normally mean 0, as for K and GX, but earlier steps can answer
// first: three NE rows give 1 because the straight pipe before is looked at sooner. The order of
// the steps is therefore part of the result.
TEST(TestEndCondition, JointChangeAcrossTheRow) {
  CheckEndConditions({
      {"same valve-end joint on all three rows",
       1,
       {{u"GX", -100, u"1"}, {u"GX", 100, u"1"}, {u"GX", 100, u"1"}},
       2,
       0},
      {"K on all three rows", 1, {{u"K", 100, u"1"}, {u"K", 100, u"1"}, {u"K", 100, u"1"}}, 2, 0},
      {"a straight pipe on NE before answers first",
       1,
       {{u"NE", 100, u"1"}, {u"NE", 100, u"1"}, {u"NE", 100, u"1"}},
       2,
       1},
      {"a short pipe 6 on GX reversed",
       1,
       {{u"GX", -100, u"6"}, {u"GX", 100, u"1"}, {u"GX", 100, u"1"}},
       2,
       1},
      {"a collar before a GX row",
       1,
       {{u"K", 100, u"TU"}, {u"GX", 100, u"1"}, {u"K", 100, u"1"}},
       2,
       0},
      {"a joint change without a fitting",
       1,
       {{u"K", 100, u"1"}, {u"NS", 100, u"1"}, {u"NS", 100, u"1"}},
       2,
       1},
  });
}

// Code and class code work together here: two plain V rows give 1 at class 0 and 0 at classes 6
// and 1. The last case has no PVC on either side and gets its 0 from equal size with classes 7 and
// 6.
TEST(TestEndCondition, PvcJunction) {
  CheckEndConditions({
      {"KS before, plain code here", 2, {{u"V", 100, u"KS"}, {u"V", 100, u"1"}}, 2, 1},
      {"KS before, TV here, class 2 before", 2, {{u"V", 100, u"KS", 2}, {u"TV", 100, u"1"}}, 2, 0},
      {"socket adapter facing back", 2, {{u"V", 100, u"1"}, {u"V", -100, u"VC"}}, 2, 0},
      {"plain PVC, class 0 and 0", 2, {{u"V", 100, u"1"}, {u"V", 100, u"1"}}, 2, 1},
      {"plain PVC, classes 6 and 1", 2, {{u"V", 100, u"1", 6}, {u"V", 100, u"1", 1}}, 2, 0},
      // Branch C: its third step reads the previous row's code, as written.
      {"PVC into polyethylene after a PVM", 2, {{u"V", 100, u"PVM", 3}, {u"P", 100, u"Q"}}, 2, 0},
      {"PVC into polyethylene after a pipe", 2, {{u"V", 100, u"1", 3}, {u"P", 100, u"Q"}}, 2, 1},
      {"PV adapter on polyethylene", 2, {{u"V", 100, u"1", 0}, {u"P", 100, u"PV"}}, 2, 0},
      {"no PVC side: size and class", 2, {{u"K", 100, u"1", 7}, {u"K", 100, u"1", 6}}, 2, 0},
  });
}

// A change of size alone is no finding: 150 to 100 gives 0 with plain codes. With PK on the second
// row the direction decides, 1 at -100 and 0 at 100, and PK does not count when the row before is
// K.
TEST(TestEndCondition, PolyethyleneJunction) {
  CheckEndConditions({
      {"equal size, classes 8 and 8", 3, {{u"P", 100, u"1", 8}, {u"P", 100, u"1", 8}}, 2, 0},
      {"size change without fitting still 0", 3, {{u"P", 150, u"1"}, {u"P", 100, u"1"}}, 2, 0},
      {"PE fitting facing back", 3, {{u"P", 150, u"1"}, {u"P", -100, u"PK"}}, 2, 1},
      {"PE fitting facing forward", 3, {{u"P", 150, u"1"}, {u"P", 100, u"PK"}}, 2, 0},
      {"end cap forward on the row before", 3, {{u"P", 100, u"PEN"}, {u"P", 100, u"1"}}, 2, 1},
      {"not polyethylene on both sides", 3, {{u"K", 150, u"PK"}, {u"P", -100, u"PK"}}, 2, 0},
  });
}

// A plain change from NC to RG gives 1, and a suitable adapter on the second row brings it down to
// 0. For some adapters the class code of the row before decides as well, which is why the same NC
// and RG rows appear with class 0 and class 5.
TEST(TestEndCondition, SteelRJunction) {
  CheckEndConditions({
      {"no adapter", 4, {{u"NC", 100, u"1"}, {u"RG", 100, u"1"}}, 2, 1},
      {"D adapter from PVC", 4, {{u"V", 100, u"1"}, {u"RG", -100, u"D"}}, 2, 0},
      {"UR on RG after R, classes 1 and 2",
       4,
       {{u"R", 100, u"1", 1}, {u"RG", 100, u"UR", 2}},
       2,
       0},
      // The SR step after an NC row accepts class 0 where the UR step reads 5;
      // kept as it is.
      {"SR after NC, class 0 before", 4, {{u"NC", 100, u"XR", 0}, {u"RG", -100, u"SR"}}, 2, 0},
      {"SR after NC, class 5 before", 4, {{u"NC", 100, u"XR", 5}, {u"RG", -100, u"SR"}}, 2, 1},
      {"UR after NC, class 5 before", 4, {{u"NC", 100, u"XR", 5}, {u"RG", -100, u"UR"}}, 2, 0},
  });
}

// K into NS gives 1 with a plain pipe, but the same change gives 0 when the NS row carries V or
// FAS. On a Z row the joint comes from the code, so VK after a K row is no change.
TEST(TestEndCondition, FittingRowJointChange) {
  CheckEndConditions({
      {"K on both sides", 5, {{u"K", 100, u"1"}, {u"K", 100, u"1"}}, 2, 0},
      {"K into NS", 5, {{u"K", 100, u"1"}, {u"NS", 100, u"1"}}, 2, 1},
      {"K into NS through a valve", 5, {{u"K", 100, u"1"}, {u"NS", 100, u"V"}}, 2, 0},
      {"FAS after a K joint", 5, {{u"K", 100, u"1"}, {u"NS", 100, u"FAS"}}, 2, 0},
      {"valve whose end is K", 5, {{u"K", 100, u"1"}, {u"Z", 100, u"VK"}}, 2, 0},
  });
}

// The row after matters as well: K, K, K gives 0, but with NS as the third row the same first two
// rows give 1. With PVC before the cut pipe and NS behind it, classes 7 and 6 give 0 and classes 7
// and 0 give 1.
TEST(TestEndCondition, DuctileJunction) {
  CheckEndConditions({
      {"three PVC rows, classes 8: size and class",
       10,
       {{u"V", 100, u"1", 8}, {u"V", 100, u"1", 8}, {u"V", 100, u"1", 8}},
       2,
       0},
      {"three PVC rows, size change",
       10,
       {{u"V", 100, u"1", 8}, {u"V", 150, u"1", 8}, {u"V", 150, u"1", 8}},
       2,
       1},
      {"same joint on all three",
       10,
       {{u"K", 100, u"1"}, {u"K", 100, u"2"}, {u"K", 100, u"1"}},
       2,
       0},
      {"both ductile ends, K into NS ahead",
       10,
       {{u"K", 100, u"1"}, {u"K", 100, u"2"}, {u"NS", 100, u"1"}},
       2,
       1},
      {"pair table NS before K, reversed cut", 10, {{u"NS", 100, u"1"}, {u"K", -100, u"2"}}, 2, 1},
      {"PVC before a cut pipe, classes 7 and 6",
       10,
       {{u"V", 100, u"1", 7}, {u"K", 100, u"2", 6}, {u"NS", 100, u"1"}},
       2,
       0},
      {"PVC before a cut pipe, classes 7 and 0",
       10,
       {{u"V", 100, u"1", 7}, {u"K", 100, u"2", 0}, {u"NS", 100, u"1"}},
       2,
       1},
      // The reducer step compares the previous size with exactly 75.
      {"GX reducer 75 into S5", 10, {{u"GX", 75, u"K1"}, {u"S5", 100, u"1"}}, 2, 0},
      {"GX reducer 80 into S5", 10, {{u"GX", 80, u"K1"}, {u"S5", 100, u"1"}}, 2, 1},
      // The flange-adapter step on this row tests the signed size "up to 300".
      {"adapter UK on a large P1, reversed", 10, {{u"K", 350, u"1"}, {u"P1", -350, u"UK"}}, 2, 0},
      {"adapter UK on a large P1, forward", 10, {{u"K", 350, u"1"}, {u"P1", 350, u"UK"}}, 2, 1},
  });
}

// Which direction is right depends on the adapter: VCK1 and PVK1 give 0 when reversed at -100,
// while PNS gives 0 at 100 and 1 at -100. For two rows of the same plastic the class codes decide,
// so polyethylene at 8 and 8 gives 0 and at class 0 gives 1.
TEST(TestEndCondition, MixedJunctions) {
  CheckEndConditions({
      {"CVK adapter on PVC facing ductile", 11, {{u"K", 100, u"1"}, {u"V", -100, u"VCK1"}}, 2, 0},
      {"CVK adapter on PVC facing away", 11, {{u"K", 100, u"1"}, {u"V", 100, u"VCK1"}}, 2, 1},
      {"PVC pipe after PVC: size and class",
       11,
       {{u"V", 100, u"1", 7}, {u"V", 100, u"1", 6}},
       2,
       0},
      {"PNS on NS after polyethylene", 12, {{u"P", 100, u"1"}, {u"NS", 100, u"PNS"}}, 2, 0},
      {"PNS on NS reversed", 12, {{u"P", 100, u"1"}, {u"NS", -100, u"PNS"}}, 2, 1},
      {"no GX, S2, NE or NS and no ductile end: size and class",
       12,
       {{u"P", 100, u"1", 7}, {u"U", 100, u"1", 6}},
       2,
       0},
      {"the same with class 0", 12, {{u"P", 100, u"1"}, {u"U", 100, u"1"}}, 2, 1},
      {"PV adapter from PVC into polyethylene",
       21,
       {{u"V", 100, u"1"}, {u"P", -100, u"PVK1"}},
       2,
       0},
      {"PV adapter facing away", 21, {{u"V", 100, u"1"}, {u"P", 100, u"PVK1"}}, 2, 1},
      {"two polyethylene rows: size and class",
       21,
       {{u"P", 100, u"1", 8}, {u"P", 100, u"1", 8}},
       2,
       0},
      {"two polyethylene rows of class 0", 21, {{u"P", 100, u"1"}, {u"P", 100, u"1"}}, 2, 1},
  });
}

// The table answers whether two joints form a listed pair, not whether they are equal: P1 with P2
// is listed, but P1 with P1 and S with S are not. A Z side can be matched too, as GX against S2
// shows.
TEST(JointPairTable, Pairs) {
  struct PairCase {
    JointSide first;
    // The two flags say which row each side was taken from, and some entries hold only for one
    // position. Z with K against NS is true when both flags are set and false when both are
    // cleared, so a caller cannot pass them carelessly.
    bool firstIsPrevious;
    JointSide second;
    bool secondIsThisRow;
    bool expected;
  } cases[] = {
      {{u"NS", u"NS"}, true, {u"K", u"K"}, true, true},
      {{u"Z", u"GX"}, true, {u"Z", u"S2"}, true, true},
      {{u"NS", u"NS"}, true, {u"U", u"U"}, true, false},
      {{u"Z", u"K"}, true, {u"NS", u"NS"}, true, true},  // a K valve end counts on the previous row
      {{u"Z", u"K"}, false, {u"NS", u"NS"}, false, false},  // but not on this row
      {{u"K", u"K"}, true, {u"Z", u"A"}, true, true},       // an A valve end counts on this row
      {{u"K", u"K"}, false, {u"Z", u"A"}, false, false},
      {{u"KF", u"KF"}, true, {u"S2", u"S2"}, true, true},
      {{u"U", u"U"}, true, {u"S2", u"S2"}, true, false},
      {{u"Z", u"S2"}, false, {u"Z", u"NS"}, false, true},
      {{u"P1", u"P1"}, true, {u"P2", u"P2"}, true, true},
      {{u"P1", u"P1"}, true, {u"P1", u"P1"}, true, false},
      {{u"S", u"S"}, true, {u"S", u"S"}, true, false},
  };
  for (const PairCase& c : cases)
    EXPECT_EQ(JointPairTable(c.first, c.firstIsPrevious, c.second, c.secondIsThisRow), c.expected)
        << ToUtf8(c.first.J) << "/" << ToUtf8(c.first.V) << " -> " << ToUtf8(c.second.J) << "/"
        << ToUtf8(c.second.V);
}

}  // namespace
}  // namespace sayanami
