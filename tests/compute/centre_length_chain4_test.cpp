// The fourth chain of the pipe-centre lengths: the first case (fittings at a
// joint or size change, branches A to D), cases 1 to 18 (valves, flexible
// pipes, reducers) and cases 19 to 30 (joint-type and diameter changes).
// Shared steps are recorded, not run.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "compute/centre_chain_fixture.h"
#include "compute/length_route_fixture.h"

namespace sayanami {
namespace {

using testing::CentreChainFixture;
using testing::ChainCase;
using FxCentreLengthChain4 = CentreChainFixture;

void RunTableCentreLengthChain4(const std::vector<ChainCase>& table) {
  for (const ChainCase& c : table) {
    SCOPED_TRACE(c.name);
    FxCentreLengthChain4 f;
    c.setup(f);
    EXPECT_EQ(f.Chain4(), c.fired);
    EXPECT_EQ(f.calls, c.calls);
  }
}

// A bend with a first leg meeting another joint type: the first case.
void BendAtChange(FxCentreLengthChain4& f) {
  f.Cat(0, 3).E(0, u"曲管").Len(0, 300, 0).J(-1, u"K").J(0, u"NS");
}

TEST(CentreChain4, FirstCaseBranches) {
  RunTableCentreLengthChain4({
      {"head: a skipped row before ends the chain",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(-1, u"X"); },
       "skipped",
       {}},
      {"row 1: no joint before, the first case does not hold",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(-1, u""); },
       "",
       {}},
      {"no first leg, the first case does not hold",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.Len(0, 0, 0); },
       "",
       {}},
      {"same joint and size, the first case does not hold",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(0, u"K"); },
       "",
       {}},
      {"gate valve before at the change, the first case does not hold",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.E(-1, u"仕切弁"); },
       "",
       {}},
      {"...but a size change still counts",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.E(-1, u"仕切弁").D(0, 5); },
       "first.C3a",
       {}},
      {"S-bend code with bend point S passes",
       [](FxCentreLengthChain4& f) {
         f.Cat(0, 4).C(0, u"SB45").B(0, u"S").Len(0, 300, 0).J(-1, u"K").J(0, u"NS");
       },
       "first.C3d",
       {}},
      {"S-bend code with bend point U fails",
       [](FxCentreLengthChain4& f) {
         f.Cat(0, 4).C(0, u"SB45").B(0, u"U").Len(0, 300, 0).J(-1, u"K").J(0, u"NS");
       },
       "",
       {}},
      {"a leading minus before SB fails",
       [](FxCentreLengthChain4& f) {
         f.Cat(0, 4).C(0, u"-SB45").B(0, u"S").Len(0, 300, 0).J(-1, u"K").J(0, u"NS");
       },
       "",
       {}},
      {"A: K fitting marked M between NS joints",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f), f.J(-1, u"NS").J(0, u"K").J(1, u"NS").C(0, u"45M");
       },
       "first.A",
       {}},
      {"B1: gate valve two rows back",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(-2, u"T").Cat(-1, 1).E(-2, u"仕切弁"); },
       "first.B1",
       {"move"}},
      {"B2: VP on both rows",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f), f.J(-2, u"T").Cat(-1, 1).M(0, u"VP").M(-1, u"VP");
       },
       "first.B2",
       {}},
      {"B4: flexible pipe between equal joints",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(-2, u"NS").Cat(-1, 5).E(-1, u"可撓管"); },
       "first.B4",
       {}},
      {"B5: FJ before an F joint restarts",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f), f.J(-2, u"T").J(0, u"F").Cat(-1, 5).C(-1, u"FJ");
       },
       "first.B5",
       {"restart"}},
      {"B5: FJ before a bend of another joint keeps the value",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(-2, u"T").Cat(-1, 5).C(-1, u"FJ"); },
       "first.B5",
       {}},
      {"B6: reducing valve with bend point F before an F joint",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f), f.J(-2, u"T").J(0, u"F").Cat(-1, 5).E(-1, u"減圧弁").B(-1, u"F");
       },
       "first.B6",
       {}},
      {"C: FR joints take branch D",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(0, u"FR"); },
       "first.D3",
       {}},
      {"C1: TV with VP both sides moves the leg",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f),
             f.J(-2, u"V").J(-1, u"V").J(0, u"TV").J(1, u"TV").M(0, u"VP").M(-1, u"VP");
       },
       "first.C1",
       {"move"}},
      {"C1: without the joints continuing nothing",
       [](FxCentreLengthChain4& f) {
         BendAtChange(f), f.J(-1, u"V").J(0, u"TV").M(0, u"VP").M(-1, u"VP");
       },
       "first.C1",
       {}},
      {"C3a: reducer before with KATAOTIKAN 0 and equal sizes restarts",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.E(-1, u"片落管"); },
       "first.C3a",
       {"restart"}},
      {"C3a: not for a code PL",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.C(0, u"PL"); },
       "first.C3d",
       {}},
      {"C3c: S-bend FW past the previous row moves the leg",
       [](FxCentreLengthChain4& f) {
         f.Cat(0, 4)
             .C(0, u"SB45")
             .B(0, u"FW")
             .Len(0, 300, 0)
             .J(-1, u"K")
             .J(0, u"NS")
             .Centre(0, 2000, 100);
       },
       "first.C3c",
       {"move"}},
      {"D3: same joint, other size, no reducer",
       [](FxCentreLengthChain4& f) { BendAtChange(f), f.J(0, u"K").D(0, 5); },
       "first.D3",
       {}},
  });
}

// The bend K -> NS after a straight pipe, a single joint change: its first
// leg leaves CentreLen1 for CentreLen2.
TEST(CentreChain4, BendAtSingleJointChangeMovesItsLeg) {
  FxCentreLengthChain4 f;
  f.J(-2, u"K").J(-1, u"K").J(0, u"NS").M(-2, u"DIP").M(-1, u"DIP").M(0, u"DIP");
  f.Cat(-1, 1).E(-1, u"直管").Len(-1, 2, 5000).Centre(-1, 800);
  f.Cat(0, 3).E(0, u"曲管").C(0, u"45").Len(0, 300, 0).Centre(0, 11100);
  EXPECT_EQ(f.Chain4(), "first.C3a");
  EXPECT_EQ(f.CL1(0), 10800);
  EXPECT_EQ(f.CL2(0), 300);
  EXPECT_EQ(f.CL1(-1), 800);
  EXPECT_TRUE(f.calls.empty());
}

// The same bend after a second joint change (T -> K -> NS) splits the run
// between rows r-1 and r.
TEST(CentreChain4, BendAtSecondJointChangeSplitsTheRun) {
  struct Row {
    const char* name;
    double cl1Before;  // CentreLen1(r-1)
    const char* fired;
    double cl1, cl2, cl1Prev, cl2Prev;
  };
  const std::vector<Row> rows = {
      // CL2(r-1) := 12000; CL1(r) := 12000 - 2 x 5000 = 2000; CL2(r-1) := 12000 - 2000;
      // both lengths of r-1 positive: CL1(r) := Length1(r).
      {"row r-1 carries a length", 1000, "first.B7a", 300, 0, 1000, 10000},
      // CL1(r-1) 0 takes CL2(r-1) = 10000; then CL2(r) := 2000, CL1(r) := Length2(r-1).
      {"row r-1 without a length", 0, "first.B7d", 5000, 2000, 10000, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FxCentreLengthChain4 f;
    f.J(-2, u"T").J(-1, u"K").J(0, u"NS").M(-2, u"DIP").M(-1, u"DIP").M(0, u"DIP");
    f.Cat(-2, 1)
        .E(-2, u"直管")
        .Cat(-1, 1)
        .E(-1, u"直管")
        .Len(-1, 2, 5000)
        .Centre(-1, row.cl1Before);
    f.Cat(0, 3).E(0, u"曲管").Len(0, 300, 0).Centre(0, 12000);
    EXPECT_EQ(f.Chain4(), row.fired);
    EXPECT_EQ(f.CL1(0), row.cl1);
    EXPECT_EQ(f.CL2(0), row.cl2);
    EXPECT_EQ(f.CL1(-1), row.cl1Prev);
    EXPECT_EQ(f.CL2(-1), row.cl2Prev);
  }
}

// B7 after a reducer with KATAOTIKAN 1: a subtraction below 0 is undone and
// CentreLen2(r-1) still becomes 0; the reversed reducer keeps its leg on r-1.
TEST(CentreChain4, SecondJointChangeAfterReducer) {
  const auto setup = [](FxCentreLengthChain4& f, double dia, int32_t d0) {
    f.J(-2, u"T").J(-1, u"K").J(0, u"NS").Kata(1).D(0, d0);
    f.Cat(-1, 5).E(-1, u"片落管").Len(-1, 0, 250).Dia(-1, dia);
    f.Cat(0, 3).E(0, u"曲管").Len(0, 300, 0).Centre(0, 3000);
  };
  FxCentreLengthChain4 b;
  setup(b, 200, 6);
  b.Centre(-1, 100, 0);
  EXPECT_EQ(b.Chain4(), "first.B7b");
  EXPECT_EQ(b.CL1(-1), 100);
  EXPECT_EQ(b.CL2(-1), 0);
  EXPECT_EQ(b.CL2(0), 2750);
  EXPECT_EQ(b.CL1(0), 250);

  FxCentreLengthChain4 c;
  setup(c, -200, 0);
  c.Centre(-1, 400, 0);
  EXPECT_EQ(c.Chain4(), "first.B7c");
  EXPECT_EQ(c.CL1(-1), 150);
  EXPECT_EQ(c.CL2(-1), 250);
  EXPECT_EQ(c.CL1(0), 2750);
}

TEST(CentreChain4, FirstCaseAssignments) {
  // B3: ductile after PVC without a transition end: the own leg moves.
  FxCentreLengthChain4 b3;
  BendAtChange(b3),
      b3.J(-2, u"V").Cat(-1, 1).M(-1, u"DIP").M(-2, u"VP").Len(0, 300, 200).Centre(0, 2000);
  EXPECT_EQ(b3.Chain4(), "first.B3");
  EXPECT_EQ(b3.CL1(0), 1700);
  EXPECT_EQ(b3.CL2(0), 300);

  // B5 with bend point B on the FJ row: CentreLen2(r) := Length1(r), CentreLen1(r) := Length2(r-1).
  FxCentreLengthChain4 b5;
  BendAtChange(b5),
      b5.J(-2, u"T").Cat(-1, 5).C(-1, u"FJ").B(-1, u"B").Len(-1, 100, 450).Centre(0, 2000);
  EXPECT_EQ(b5.Chain4(), "first.B5");
  EXPECT_EQ(b5.CL2(0), 300);
  EXPECT_EQ(b5.CL1(0), 450);

  // C2: two leg fittings in a row.
  FxCentreLengthChain4 c2;
  BendAtChange(c2), c2.Cat(-1, 3).Len(-1, 200, 180).Centre(-1, 500, 200).Centre(0, 2000);
  EXPECT_EQ(c2.Chain4(), "first.C2");
  EXPECT_EQ(c2.CL1(0), 180);
  EXPECT_EQ(c2.CL2(0), 300);

  // C4: an S-bend of category 1 after a straight pipe of 3 x 4000.
  FxCentreLengthChain4 c4;
  c4.J(-1, u"K").J(0, u"NS").Cat(-1, 1).E(-1, u"直管").Len(-1, 3, 4000).Centre(-1, 500);
  c4.Cat(0, 1).C(0, u"SB45").B(0, u"S").Len(0, 300, 0).Centre(0, 12500);
  EXPECT_EQ(c4.Chain4(), "first.C4");
  EXPECT_EQ(c4.CL1(-1), 12500);  // 500 + 4000, then + 2 x 4000
  EXPECT_EQ(c4.CL1(0), -7700);   // 300 - 2 x 4000

  // D1: a bend after a reducer, same joint, larger row before: the own leg moves.
  FxCentreLengthChain4 d1;
  d1.J(-2, u"K")
      .J(-1, u"K")
      .J(0, u"K")
      .D(0, 6)
      .E(-1, u"片落管")
      .Cat(0, 3)
      .E(0, u"曲管")
      .Len(0, 300, 0);
  d1.Centre(0, 900);
  EXPECT_EQ(d1.Chain4(), "first.D1");
  EXPECT_EQ(d1.CL1(0), 600);
  EXPECT_EQ(d1.CL2(0), 300);

  // D1 with equal sizes (a split tee at the row): the reducer's leg is taken
  // off row r-1 and row r carries the previous value.
  FxCentreLengthChain4 d1s;
  d1s.J(-2, u"K").J(-1, u"K").J(0, u"NS").E(0, u"割Ｔ").E(-1, u"片落管").Cat(0, 3).Len(0, 300, 0);
  d1s.Len(-1, 0, 250).Centre(-1, 1000).Centre(0, 1500);
  EXPECT_EQ(d1s.Chain4(), "first.D1");
  EXPECT_EQ(d1s.CL1(0), 1000);
  EXPECT_EQ(d1s.CL1(-1), 750);
  EXPECT_EQ(d1s.CL2(0), 300);

  // D2: an FR reducer with KATAOTIKAN 1 before a bend of the same size.
  FxCentreLengthChain4 d2;
  BendAtChange(d2), d2.J(-1, u"FR").E(-1, u"片落管").Kata(1).Len(-1, 0, 250).Centre(0, 1500);
  EXPECT_EQ(d2.Chain4(), "first.D2");
  EXPECT_EQ(d2.CL1(0), 1250);
}

// C3b takes the next catalogue item's first value off; past the kind's
// items that value is 0, never a leftover of the table.
TEST(CentreChain4, SBendBackWideTakesNextItemValue) {
  const auto setup = [](FxCentreLengthChain4& f, int32_t itemCount) {
    MasterCatalog& c = f.s.catalog;
    c.Value(0, 0, 0, 0) = 1;
    c.Value(1, 0, 0, 0) = itemCount;
    c.Value(1, 7, 3, 0) = 60;  // the next item
    c.Value(1, 7, 3, 1) = 30;
    f.t.KindIndex[f.kRow] = 1;
    f.t.ItemIndex[f.kRow] = 6;
    f.t.SizeIndex[f.kRow] = 3;
    f.Cat(0, 4).C(0, u"SB45").B(0, u"BW").Dia(0, 150).Len(0, 300, 0).J(-1, u"K").J(0, u"NS");
    f.Centre(-1, 1000).Len(-1, 0, 200).Centre(0, 2000, 90);
  };
  FxCentreLengthChain4 listed;
  setup(listed, 7);
  EXPECT_EQ(listed.Chain4(), "first.C3b");
  EXPECT_EQ(listed.CL1(0), 1940);

  FxCentreLengthChain4 last;
  setup(last, 6);
  EXPECT_EQ(last.Chain4(), "first.C3b");
  EXPECT_EQ(last.CL1(0), 2000);

  // The run must pass the previous row strictly: equal values fail C3b and C3c.
  FxCentreLengthChain4 equal;
  setup(equal, 7);
  equal.Centre(-1, 1800);
  EXPECT_EQ(equal.Chain4(), "first.C3d");
  EXPECT_EQ(equal.CL1(0), 2000);
  EXPECT_TRUE(equal.calls.empty());
}

TEST(CentreChain4, ValveFlexibleAndReducerCases) {
  RunTableCentreLengthChain4({
      {"2: gate valve F with LegState 0 ends the chain",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(0, u"仕切弁").B(0, u"F"); },
       "2",
       {"move"}},
      {"2/3 fail with LegState 2 and no run past: on to 18",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(0, u"仕切弁").B(0, u"F").Leg(2); },
       "18",
       {}},
      {"4: gate valve B two rows back, the row after it a station row",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K")
             .J(0, u"K")
             .E(-2, u"仕切弁")
             .F(-2, u"B")
             .Centre(-1, 1000)
             .StationLen(-1, 1000)
             .Len(-1, 0, 500)
             .Centre(0, 1500);
       },
       "4",
       {"restart"}},
      // The length up to the row after the valve would count nowhere.
      {"4: not where the row after the valve took no station distance",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K")
             .J(0, u"K")
             .E(-2, u"仕切弁")
             .F(-2, u"B")
             .Centre(-1, 1000)
             .Len(-1, 0, 500)
             .Centre(0, 1500);
       },
       "",
       {}},
      {"4: not after a deduction",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K")
             .J(0, u"K")
             .E(-2, u"仕切弁")
             .F(-2, u"B")
             .Centre(-1, 1000)
             .StationLen(-1, 1000)
             .Len(-1, 0, 500)
             .Centre(0, 1500)
             .Deducted();
       },
       "",
       {}},
      {"5: gate valve B before, leg already moved",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K")
             .J(0, u"K")
             .E(-1, u"仕切弁")
             .B(-1, u"B")
             .Leg(2)
             .Centre(-1, 500)
             .Centre(0, 100);
       },
       "5",
       {"move"}},
      {"6: flexible FA with bend point F",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"K").E(-1, u"可撓管").C(-1, u"FA").B(-1, u"F");
       },
       "6",
       {"restart"}},
      {"7: flexible two rows back after a gate valve at a run start",
       [](FxCentreLengthChain4& f) {
         f.J(-3, u"K").J(-1, u"NS").J(0, u"NS").E(-2, u"可撓管").C(-2, u"FJ").E(-3, u"仕切弁");
       },
       "7",
       {}},
      {"7: flexible two rows back between joints",
       [](FxCentreLengthChain4& f) {
         f.J(-4, u"K")
             .J(-3, u"K")
             .J(-1, u"NS")
             .J(0, u"NS")
             .E(-2, u"可撓管")
             .C(-2, u"FJ")
             .E(-3, u"仕切弁");
       },
       "7",
       {"restart"}},
      {"7: same joint on both sides keeps the value",
       [](FxCentreLengthChain4& f) {
         f.J(-4, u"K").J(-3, u"K").J(-1, u"K").J(0, u"K").E(-2, u"可撓管").C(-2, u"FJ");
       },
       "7",
       {}},
      {"8: GV two rows back restarts",
       [](FxCentreLengthChain4& f) { f.J(-3, u"K").J(-1, u"NS").J(0, u"NS").C(-2, u"GV"); },
       "8",
       {"restart"}},
      {"8: a joint piece at row r keeps the value",
       [](FxCentreLengthChain4& f) {
         f.J(-3, u"K")
             .J(-1, u"NS")
             .J(0, u"NS")
             .C(-2, u"GV")
             .E(0, u"接合材")
             .Class(-1, 7)
             .Class(1, 6);
       },
       "8",
       {}},
      {"9: reducer with KATAOTIKAN 1 before an air valve of the same size",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").Kata(1).Cat(0, 2).Len(0, 200, 0);
       },
       "9",
       {"move"}},
      {"10: reducer two rows back, inner test fails: the chain ends",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(-2, u"片落管").Kata(1).D(-1, 5); },
       "10",
       {}},
      {"10: restarts",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(-2, u"片落管").Kata(1); },
       "10",
       {"restart"}},
      {"11: reducer with KATAOTIKAN 0, larger row before",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").D(0, 6).Len(0, 300, 200);
       },
       "11",
       {"move"}},
      {"12: reducer two rows back, larger",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(-2, u"片落管").D(-1, 6); },
       "12",
       {"restart"}},
      {"13: reducer before, smaller row r-2",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").D(-1, 5); },
       "13",
       {"restart"}},
      {"14: socket after a reducer",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"K").E(-2, u"ソケット").E(-3, u"片落管").D(-2, 6);
       },
       "14",
       {"restart"}},
      {"15: gate valve at a size change",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").Cat(0, 5).E(0, u"仕切弁").D(0, 5); },
       "15",
       {"move"}},
      {"15: not after a branch",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"K").Cat(0, 5).E(0, u"仕切弁").D(0, 5).D(-1, 5).E(-1, u"分岐");
       },
       "28",
       {"restart"}},
  });
}

TEST(CentreChain4, ValveAndSBendAssignments) {
  // 1: a bend after a gate valve with bend point B moves its leg on row r-1.
  FxCentreLengthChain4 c1;
  c1.J(-1, u"K").J(0, u"K").E(-2, u"仕切弁").F(-2, u"B").Cat(-1, 3).Len(-1, 150, 0).Centre(-1, 900);
  EXPECT_EQ(c1.Chain4(), "1");
  EXPECT_EQ(c1.CL1(-1), 750);
  EXPECT_EQ(c1.CL2(-1), 150);

  // 3: the leg moves without LegState changing.
  FxCentreLengthChain4 c3;
  c3.J(-1, u"K")
      .J(0, u"K")
      .E(0, u"仕切弁")
      .B(0, u"F")
      .Leg(1)
      .Len(0, 250, 0)
      .Centre(-1, 900)
      .Centre(0, 900);
  EXPECT_EQ(c3.Chain4(), "3");
  EXPECT_EQ(c3.CL1(0), 650);
  EXPECT_EQ(c3.CL2(0), 250);
  EXPECT_EQ(c3.p.LegState, 1);

  // 11 with a smaller row before: row r-1 takes its second leg back, row r restarts at its first
  // leg.
  FxCentreLengthChain4 c11;
  c11.J(-1, u"K")
      .J(0, u"K")
      .E(-1, u"片落管")
      .D(0, 5)
      .Len(0, 300, 200)
      .Len(-1, 0, 250)
      .Centre(-1, 700);
  c11.Centre(0, 1800);
  EXPECT_EQ(c11.Chain4(), "11");
  EXPECT_EQ(c11.CL1(-1), 950);
  EXPECT_EQ(c11.CL1(0), 300);

  // 16: a valve row whose end joint (NS for "VN") differs from the joint before. The fitting's
  // second leg (80) moves on to the valve; a collar hands it over (900 - 80 = 820), a bend's
  // centre length runs only up to its centre and keeps its 900.
  for (const auto& [em1, before] : {std::pair{u"継ぎ輪", 820.0}, std::pair{u"曲管", 900.0}}) {
    FxCentreLengthChain4 c16;
    c16.J(-1, u"K").J(0, u"Z").Cat(0, 5).E(0, u"仕切弁").Leg(1).Len(0, 250, 0).Centre(0, 2000);
    c16.t.PipeKind[c16.kRow] = u"Z";
    c16.t.ItemCode[c16.kRow] = u"VN";
    c16.E(-1, em1).Len(-1, 100, 80).Centre(-1, 900);
    EXPECT_EQ(c16.Chain4(), "16");
    EXPECT_EQ(c16.CL1(-1), before);
    EXPECT_EQ(c16.CL2(0), 1750);
    EXPECT_EQ(c16.CL1(0), 80);
    EXPECT_EQ(c16.p.LegState, 1);
  }

  // 17: after an S-bend with CentreLen2, the run restarts at its second leg.
  for (const auto& [e0, expected] : {std::pair{u"曲管", 450.0}, std::pair{u"直管2", 150.0}}) {
    FxCentreLengthChain4 c17;
    c17.J(-1, u"K").J(0, u"K").C(-1, u"SB45").B(-1, u"S").Len(-1, 0, 150).Centre(-1, 900, 120);
    c17.E(0, e0).Len(0, 300, 0).Centre(0, 2000);
    EXPECT_EQ(c17.Chain4(), "17");
    EXPECT_EQ(c17.CL1(0), expected);
  }

  // 18: the row before a gate valve without a length takes its second leg.
  FxCentreLengthChain4 c18;
  c18.J(-1, u"K").J(0, u"K").E(0, u"仕切弁").B(0, u"F").Leg(2).Len(-1, 0, 350);
  EXPECT_EQ(c18.Chain4(), "18");
  EXPECT_EQ(c18.CL1(-1), 350);
}

TEST(CentreChain4, JointAndSizeChangeCases) {
  // A joint change NS -> K after NS rows: the way into case 26.
  const auto change = [](FxCentreLengthChain4& f) {
    f.J(-2, u"K").J(-1, u"NS").J(0, u"NS").Centre(0, 3000).Centre(-1, 1000);
  };
  RunTableCentreLengthChain4({
      {"19: collar between DIP joints",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"K").J(-1, u"NS").J(0, u"K").Cat(-1, 4).M(0, u"DIP").M(-1, u"DIP");
       },
       "19",
       {}},
      {"20: collar after the same joint",
       [](FxCentreLengthChain4& f) { f.J(-2, u"NS").J(-1, u"NS").J(0, u"K").Cat(-1, 4); },
       "20",
       {}},
      {"21: S-bend with bend point S at a joint change",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"NS").C(-1, u"SB45").B(-1, u"S").Centre(-1, 500).Centre(0, 900);
       },
       "21",
       {"restart"}},
      {"21: bend point U keeps the value",
       [](FxCentreLengthChain4& f) {
         f.J(-1, u"K").J(0, u"NS").C(-1, u"SB45").B(-1, u"U").Centre(-1, 500).Centre(0, 900);
       },
       "21",
       {}},
      {"23: after a joint row",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"Z").J(-1, u"K").J(0, u"K").Len(-1, 0, 200).Centre(-1, 600).Centre(0, 1500);
       },
       "23.15",
       {"restart"}},
      {"23 step 12: TV with VP both sides",
       [](FxCentreLengthChain4& f) {
         f.J(-3, u"Z")
             .J(-2, u"Z")
             .J(-1, u"TV")
             .J(0, u"TV")
             .M(-1, u"VP")
             .M(-2, u"VP")
             .Len(-1, 0, 200)
             .Centre(-1, 600)
             .Centre(0, 1500);
       },
       "23.12",
       {"restart"}},
      {"23 step 13: a joint piece at row r",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"Z")
             .J(-1, u"K")
             .J(0, u"K")
             .Len(-1, 0, 200)
             .Centre(-1, 600)
             .Centre(0, 1500)
             .E(0, u"接合材")
             .Class(-1, 7)
             .Class(1, 8);
       },
       "23.13",
       {}},
      {"23 step 14: a joint piece at row r-2",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"Z")
             .J(-1, u"K")
             .J(0, u"K")
             .Len(-1, 0, 200)
             .Centre(-1, 600)
             .Centre(0, 1500)
             .E(-2, u"接合材")
             .Class(-3, 8)
             .Class(-1, 6);
       },
       "23.14",
       {}},
      {"23 step 4: reducer before without the ductile end rule",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"Z")
             .J(-1, u"K")
             .J(0, u"NS")
             .E(-1, u"片落管")
             .Len(-1, 0, 200)
             .Centre(-1, 600)
             .Centre(0, 1500);
       },
       "23.4",
       {}},
      // Case 24 spares a reducer two rows back with KATAOTIKAN 1, but case 10
      // has already ended the chain for every such row.
      {"24: its reducer exemption is shadowed by case 10",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"GX")
             .J(-1, u"P")
             .J(0, u"NS")
             .Cat(-1, 4)
             .E(-2, u"片落管")
             .Kata(1)
             .C(-2, u"PGX150")
             .End(10, -2);
       },
       "10",
       {"restart"}},
      {"25: a skipped row two back",
       [](FxCentreLengthChain4& f) { f.J(-2, u"X").J(-1, u"K").J(0, u"K"); },
       "25",
       {"restart"}},
      {"25: not after a deduction",
       [](FxCentreLengthChain4& f) { f.J(-2, u"X").J(-1, u"K").J(0, u"K").Deducted(); },
       "",
       {}},
      {"26: a joint change between r-2 and r-1 restarts", change, "26.23", {"restart"}},
      {"26 step 1: V against TV",
       [&](FxCentreLengthChain4& f) { change(f), f.J(-2, u"V").J(-1, u"TV").J(0, u"TV"); },
       "26.1",
       {}},
      {"26 step 1: passes with VPTSKANSYUBETU 1",
       [&](FxCentreLengthChain4& f) { change(f), f.J(-2, u"V").J(-1, u"TV").J(0, u"TV").Vpts(1); },
       "26.23",
       {"restart"}},
      {"26 step 3: run equal to the second leg",
       [&](FxCentreLengthChain4& f) { change(f), f.Len(-1, 0, 3000); },
       "26.3",
       {}},
      {"26 step 8: flexible between equal joints",
       [&](FxCentreLengthChain4& f) { change(f), f.J(0, u"K").E(-1, u"可撓管"); },
       "26.8",
       {}},
      {"26 step 9: two reducing valves",
       [&](FxCentreLengthChain4& f) { change(f), f.E(-1, u"減圧弁").E(0, u"減圧弁"); },
       "26.9",
       {"restart"}},
      {"26 step 9: one reducing valve",
       [&](FxCentreLengthChain4& f) { change(f), f.E(-1, u"減圧弁"); },
       "26.9",
       {}},
      {"26 step 21: open end",
       [&](FxCentreLengthChain4& f) { change(f), f.J(0, u""); },
       "26.21",
       {}},
      {"26 step 22: a joint piece at row r-1",
       [&](FxCentreLengthChain4& f) { change(f), f.E(-1, u"接合材").Class(-2, 7).Class(0, 6); },
       "26.22",
       {}},
      {"27: socket after a cut pipe",
       [](FxCentreLengthChain4& f) {
         f.J(-3, u"Z").J(-2, u"Z").J(-1, u"NS").J(0, u"NS").E(-1, u"ソケット").E(-2, u"乙切");
       },
       "27",
       {"restart"}},
      {"28: size changes at r-1 and r",
       [](FxCentreLengthChain4& f) { f.J(-2, u"K").J(-1, u"K").J(0, u"K").D(0, 5).D(-1, 6); },
       "28",
       {"restart"}},
      {"29: a branch two rows back",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"K").J(-1, u"K").J(0, u"K").D(-1, 6).D(-2, 6).E(-2, u"分岐");
       },
       "29",
       {}},
      {"29: otherwise restarts",
       [](FxCentreLengthChain4& f) { f.J(-2, u"K").J(-1, u"K").J(0, u"K").D(-1, 6).D(-2, 6); },
       "29",
       {"restart"}},
      {"30: reducing valve from polyethylene to ductile",
       [](FxCentreLengthChain4& f) {
         f.J(-2, u"P").J(-1, u"P").J(0, u"K").E(-1, u"減圧弁").M(-2, u"HPPE").M(0, u"DIP");
       },
       "30",
       {"restart"}},
      {"none: nothing changes",
       [](FxCentreLengthChain4& f) { f.J(-1, u"K").J(0, u"K").Centre(0, 1234, 56); },
       "",
       {}},
  });
}

TEST(CentreChain4, DirectAssignmentsOfTheLastCases) {
  // 22: a plain subtraction of what lies before the Z fitting (its station
  // distance taken): 1,500 - 600 + its length 300 = 1,200; no restart, no
  // deduction mark. A fitting without a station distance of its own is no
  // station the end counts from: nothing changes.
  FxCentreLengthChain4 c22;
  c22.J(-2, u"Z").J(-1, u"K").M(-1, u"DIP").Len(-2, 0, 300).StationLen(-2, 300);
  c22.Len(-1, 0, 200).Centre(-1, 600).Centre(0, 1500);
  EXPECT_EQ(c22.Chain4(), "22");
  EXPECT_EQ(c22.CL1(0), 1200);
  EXPECT_EQ(c22.p.PrecedingDeducted, 0);
  EXPECT_TRUE(c22.calls.empty());
  FxCentreLengthChain4 noStation;
  noStation.J(-2, u"Z").J(-1, u"K").M(-1, u"DIP").Len(-2, 0, 300);
  noStation.Len(-1, 0, 200).Centre(-1, 600).Centre(0, 1500);
  EXPECT_NE(noStation.Chain4(), "22");

  // 24: a collar at a joint change with the ductile end rule: CentreLen1(r) := 0.
  FxCentreLengthChain4 c24;
  c24.J(-2, u"GX").J(-1, u"P").J(0, u"NS").Cat(-1, 4).End(10, -2).Centre(0, 1500);
  EXPECT_EQ(c24.Chain4(), "24");
  EXPECT_EQ(c24.CL1(0), 0);
  FxCentreLengthChain4 c24off;
  c24off.J(-2, u"GX").J(-1, u"P").J(0, u"NS").Cat(-1, 4).Centre(0, 1500);
  EXPECT_EQ(c24off.Chain4(), "24");
  EXPECT_EQ(c24off.CL1(0), 1500);
}

// With the real context: the bend K -> NS after two K straight pipes.
TEST(CentreChain4Real, BendKToNsAfterStraightPipe) {
  testing::LengthRoute f;
  f.Row(1, {u"K", u"1", 150, 2, 5000, u"", 1});
  f.Row(2, {u"K", u"1", 150, 2, 5000, u"", 1});
  f.Row(3, {u"NS", u"45", 150, 300, 0, u"", 3});
  f.t.CentreLen1[2] = 10000;
  f.t.CentreLen1[3] = 20300;
  LengthPass p = f.Pass(3);
  ASSERT_EQ(p.E[-1], u"直管");
  ASSERT_EQ(p.E[0], u"曲管");
  EXPECT_EQ(centre_cases::RunFittingChain(p, {}).fired, "first.C3a");
  EXPECT_EQ(f.t.CentreLen1[3], 20000);
  EXPECT_EQ(f.t.CentreLen2[3], 300);
}

}  // namespace
}  // namespace sayanami
