// The restart chain of the pipe-centre lengths: the own-leg step of plain
// rows, the top-level cases with their three sub-lists, and the branch after
// a valve, bend or fitting row. Shared steps are recorded, not run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/centre_chain_fixture.h"
#include "compute/length_route_fixture.h"

namespace sayanami {
namespace {

using testing::CentreChainFixture;
using testing::ChainCase;
using Fx = CentreChainFixture;

// Checks the restart chain by building a few neighbouring rows, running it once and comparing the
// label of the case that fired with the shared steps it asked for. The table tests feed setup
// lambdas through this helper, which proves the choice of case but no arithmetic, since a recorded
// restart or move changes no length. The tests after the tables compare centre lengths as numbers,
// and the last group runs the real restart on a real context. Rows are counted from the current
// row r, so -1 is the row before it and 1 the row after.
void RunTable(const std::vector<ChainCase>& table) {
  for (const ChainCase& c : table) {
    SCOPED_TRACE(c.name);
    // A new fixture for each table row keeps lengths, marks and recorded calls of one case out of
    // the next, so rows can be added or reordered freely.
    Fx f;
    c.setup(f);
    // EXPECT rather than ASSERT, so a wrong label still lets the recorded steps be compared and
    // the remaining rows run.
    EXPECT_EQ(f.Chain3(), c.fired);
    // The order of the steps counts too. An empty list means the case was chosen but asked for no
    // shared step, which is how the tables express that a value is kept.
    EXPECT_EQ(f.calls, c.calls);
  }
}

// A joint change K -> NS from a pipe row into a bend row, with the end rule
// holding on both sides: the way into sub-list A.
void IntoBend(Fx& f) {
  // Cases call this first and then write over single values after a comma, which C++ evaluates
  // left to right, so the case's own values win. DIP on both rows stays clear of the all-VP guard,
  // and the lengths 1 and 4000 on row r-1 stay clear of the no-lengths guard; the guard cases undo
  // one such condition each.
  f.J(-1, u"K")
      .J(0, u"NS")
      .Cat(-1, 1)
      .Cat(0, 3)
      .End(1, -1)
      .End(1, 0)
      .Len(-1, 1, 4000)
      .M(-1, u"DIP")
      .M(0, u"DIP");
}

// A joint change between rows r-2 (K) and r-1 (NS) after a pipe row: the way
// into sub-list B.
void ChangeBefore(Fx& f) { f.J(-2, u"K").J(-1, u"NS").J(0, u"NS").Cat(-2, 1).Cat(-1, 1).Cat(0, 1); }

// The number at the start of a name is the case aimed at, the third field the label expected.
// Where the two differ, the row misses one condition and shows where control goes instead: a
// reducer with KATAOTIKAN 0 fails case 5 and falls through to 8, the end of the chain. Sub-list
// labels carry their path, so 6.B1.4 is step 4 of list B1 within case 6.
TEST(CentreChain3, TopLevelCases) {
  RunTable({
      {"1: row r-1 skipped", [](Fx& f) { f.J(-1, u"X").J(-2, u"X"); }, "1", {}},
      {"2: row r-2 skipped restarts whatever the rest",
       [](Fx& f) { f.J(-2, u"X").J(-1, u"K").Cat(-1, 3).E(-1, u"曲管"); },
       "2",
       {"restart"}},
      {"3: a bend row before enters the branch",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").Cat(-1, 3); },
       "3.33",
       {"restart"}},
      {"3: needs a joint type on row r-1", [](Fx& f) { f.Cat(-1, 3); }, "8", {}},
      {"4: guard, P against P1",
       [](Fx& f) { IntoBend(f), f.J(-1, u"P1").J(0, u"P"); },
       "4.guard",
       {}},
      {"4: guard, end rule 0 at row r", [](Fx& f) { IntoBend(f), f.End(1, 0, 0); }, "4.guard", {}},
      {"4: guard, all-VP stretch",
       [](Fx& f) { IntoBend(f), f.M(-1, u"VP").M(0, u"VP"); },
       "4.guard",
       {}},
      {"4: guard, no lengths on row r-1",
       [](Fx& f) { IntoBend(f), f.Len(-1, 0, 0); },
       "4.guard",
       {}},
      {"4 A1: restart at a run start",
       [](Fx& f) { IntoBend(f), f.Len(0, 300, 200); },
       "4.A1",
       {"restart"}},
      {"4 A1: NE against NS keeps the value",
       [](Fx& f) { IntoBend(f), f.J(-1, u"NE").Len(0, 300, 200); },
       "4.A1",
       {}},
      {"4 A2: same joint before, not a reducer",
       [](Fx& f) { IntoBend(f), f.J(-2, u"K").J(1, u"NS").Len(0, 300, 200); },
       "4.A2",
       {}},
      {"4 A2: reducer with KATAOTIKAN 1 and a larger row before",
       [](Fx& f) {
         // The label is the same as in the row above, but the reducer, KATAOTIKAN 1 and the size 6
         // on row r turn a kept value into a restart. The recorded step is what tells the two
         // apart.
         IntoBend(f),
             f.J(-2, u"K").J(1, u"NS").Len(0, 300, 200).Cat(-1, 4).E(-1, u"片落管").Kata(1).D(0, 6);
       },
       "4.A2",
       {"restart"}},
      {"4 A3: no second leg restarts",
       [](Fx& f) { IntoBend(f), f.Len(0, 300, 0); },
       "4.A3",
       {"restart"}},
      {"4 A3: narrowing reducer keeps the value",
       [](Fx& f) {
         // The narrowing is 200 on row r-1 against 150 on row r. With no first leg on row r, A3
         // would otherwise be expected to restart, as it does in the row above without a second
         // leg.
         IntoBend(f), f.Cat(-1, 4).E(-1, u"片落管").J(-2, u"K").Len(0, 0, 200).A(-1, 200).A(0, 150);
       },
       "4.A3",
       {}},
      {"4 A3: the same reducer under an open slope restarts",
       [](Fx& f) {
         // Same rows as the case before with Slope() added, so the open slope alone cancels the
         // exemption for the narrowing reducer.
         IntoBend(f),
             f.Cat(-1, 4).E(-1, u"片落管").J(-2, u"K").Len(0, 0, 200).A(-1, 200).A(0, 150).Slope();
       },
       "4.A3",
       {"restart"}},
      {"5: reducer before with KATAOTIKAN 1 and equal sizes",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").Kata(1).D(0, 6); },
       "5",
       {"restart"}},
      {"5: not with the same size after the reducer too",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").Kata(1); },
       "8",
       {}},
      {"5: not with a bend point on row r",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").E(-1, u"片落管").Kata(1).B(0, u"S"); },
       "8",
       {}},
      {"5: not with KATAOTIKAN 0",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").E(-1, u"片落管"); },
       "8",
       {}},
      {"6 B1: sides do not continue", [](Fx& f) { ChangeBefore(f), f.J(0, u"GX"); }, "6.B1", {}},
      {"6 B1.4: both sides continue",
       [](Fx& f) { ChangeBefore(f), f.J(-3, u"K"); },
       "6.B1.4",
       {"restart"}},
      {"6 B1.4: collar before a plug keeps the value",
       [](Fx& f) {
         // Written out instead of starting from ChangeBefore because the joint change runs the
         // other way here, from NS on row r-2 to K on row r-1. The collar on r-1 followed by the
         // plug on r suppresses the restart that B1.4 asks for in the row above.
         f.J(-3, u"NS").J(-2, u"NS").J(-1, u"K").J(0, u"K").Cat(-2, 1).E(-1, u"継ぎ輪").E(0, u"栓");
       },
       "6.B1.4",
       {}},
      {"6 B1.1: reducer with KATAOTIKAN 0 and a larger row before",
       [](Fx& f) { ChangeBefore(f), f.J(-3, u"K").E(-1, u"片落管").D(0, 6); },
       "6.B1.1",
       {}},
      {"6 B1.2: VP both sides continuing",
       [](Fx& f) { ChangeBefore(f), f.J(-3, u"K").M(-1, u"VP").M(-2, u"VP"); },
       "6.B1.2",
       {"restart"}},
      {"6 B1.3: VP joined at row r+1 only",
       [](Fx& f) {
         // Row r is GX, so the NS of row r-1 is not continued there but turns up again at row r+1.
         // That moves the VP rows from B1.2, which restarts, to B1.3, which keeps the value.
         ChangeBefore(f), f.J(-3, u"K").J(0, u"GX").J(1, u"NS").M(-1, u"VP").M(-2, u"VP");
       },
       "6.B1.3",
       {}},
      {"6 B2.4: end rule only at row r-1",
       [](Fx& f) { ChangeBefore(f), f.J(-4, u"K").End(1, -1); },
       "6.B2.4",
       {"restart"}},
      {"6 B2: under an open slope, reducer at r-2 of another material",
       [](Fx& f) {
         // VP on row r-2 against DIP on row r-1 is the difference in material. The end rule is set
         // for row r-1 and not for r-2, which keeps the case out of list B3.
         ChangeBefore(f), f.End(1, -1).Slope().E(-2, u"片落管").M(-2, u"VP").M(-1, u"DIP");
       },
       "6.B2.reducer",
       {"restart"}},
      {"6 B2: the same with KATAOTIKAN 1 and a larger row r-2",
       [](Fx& f) {
         // Repeats the previous setup with KATAOTIKAN 1 and size 6 on row r-1. The same label
         // fires, but the restart is dropped.
         ChangeBefore(f),
             f.End(1, -1).Slope().E(-2, u"片落管").M(-2, u"VP").M(-1, u"DIP").Kata(1).D(-1, 6);
       },
       "6.B2.reducer",
       {}},
      {"6 B2: nothing else", [](Fx& f) { ChangeBefore(f), f.End(1, -1).Slope(); }, "6.B2", {}},
      {"6: a Z row r-1 needs bend point F",
       [](Fx& f) { ChangeBefore(f), f.J(-1, u"Z").J(0, u"Z"); },
       "8",
       {}},
      {"6: a socket at r-1 stands for the categories",
       [](Fx& f) { ChangeBefore(f), f.Cat(-2, 2).E(-1, u"ソケット").J(-3, u"K"); },
       "6.B1.4",
       {"restart"}},
      {"7: S-bend before, run start", [](Fx& f) { f.C(-1, u"SB45").B(-1, u"SU"); }, "7.C5", {}},
      {"7: S-bend without bend point after a joint",
       [](Fx& f) { f.C(-1, u"SB45").J(-2, u"K"); },
       "8",
       {}},
      {"8: nothing", [](Fx& f) { f.J(-1, u"K").J(0, u"K"); }, "8", {}},
  });
}

// B3: the end rule holds at rows r-1 and r-2.
void BothEnds(Fx& f) { ChangeBefore(f), f.End(1, -1).End(1, -2); }

// Every row here ends in list B3 and has one of three outcomes: value kept, restart, or the
// transition step that cases 7, 9 and 10 record in place of a restart. Case 16 is what remains
// when none of the special shapes match. Case 8 shows all its variants under one label, so its
// recorded steps carry the check.
TEST(CentreChain3, BothEndsChangeCases) {
  RunTable({
      {"1: S after a TU",
       [](Fx& f) {
         BothEnds(f),
             f.J(0, u"").J(-2, u"K").J(-3, u"").C(-1, u"S").C(-2, u"TU").Class(-3, 6).Class(-1, 7);
       },
       "6.B3.1",
       {}},
      {"2: VP, VPTSKANSYUBETU 0 and another kind at r-3",
       [](Fx& f) { BothEnds(f), f.M(-1, u"VP").M(0, u"VP").M(-2, u"VP"); },
       "6.B3.2",
       {}},
      {"2: VPTSKANSYUBETU 1 restarts",
       [](Fx& f) { BothEnds(f), f.M(-1, u"VP").M(0, u"VP").M(-2, u"VP").Vpts(1); },
       "6.B3.2",
       {"restart"}},
      {"3: TU two rows back at a run start",
       [](Fx& f) { BothEnds(f), f.C(-2, u"TU"); },
       "6.B3.3",
       {}},
      {"4: TU on row r-1", [](Fx& f) { BothEnds(f), f.J(-2, u"GX").C(-1, u"TU"); }, "6.B3.4", {}},
      {"5: socket before an open end",
       [](Fx& f) { BothEnds(f), f.E(-1, u"ソケット").J(0, u""); },
       "6.B3.5",
       {}},
      {"6: collar between equal joints",
       [](Fx& f) { BothEnds(f), f.E(-1, u"継ぎ輪").J(0, u"K").J(1, u"K"); },
       "6.B3.6",
       {}},
      {"7: reducer on r-1",
       [](Fx& f) { BothEnds(f), f.E(-1, u"片落管"); },
       "6.B3.7",
       {"transition"}},
      {"8: reducer on r-2 narrowing",
       [](Fx& f) { BothEnds(f), f.E(-2, u"片落管").D(-2, 5); },
       "6.B3.8",
       {}},
      {"8: reducer on r-2 after the same joint",
       [](Fx& f) { BothEnds(f), f.E(-2, u"片落管").J(-3, u"K"); },
       "6.B3.8",
       {"restart"}},
      {"8: reducer on r-2 under an open slope",
       [](Fx& f) { BothEnds(f), f.E(-2, u"片落管").J(-3, u"K").Slope(); },
       "6.B3.8",
       {}},
      {"9: reducer on r-2, ductile end rule, equal sizes",
       [](Fx& f) { BothEnds(f), f.E(-2, u"片落管").End(10, -2); },
       "6.B3.9",
       {"transition"}},
      {"10: reducer on r-2 with KATAOTIKAN 1 and a larger r-2",
       [](Fx& f) { BothEnds(f), f.E(-2, u"片落管").Kata(1).D(-1, 6).M(-1, u"DIP").M(-2, u"DIP"); },
       "6.B3.10",
       {"transition"}},
      {"11: collar two rows back after an open end",
       [](Fx& f) { BothEnds(f), f.E(-2, u"継ぎ輪"); },
       "6.B3.11",
       {}},
      {"12: flexible pipe with bend point F",
       [](Fx& f) { BothEnds(f), f.J(-3, u"K").E(-1, u"可撓管").B(-1, u"F"); },
       "6.B3.12",
       {}},
      {"13: split tee", [](Fx& f) { BothEnds(f), f.J(-3, u"K").E(-2, u"割Ｔ"); }, "6.B3.13", {}},
      {"14: flange branch with a bend text three rows back",
       [](Fx& f) { BothEnds(f), f.J(-3, u"K").E(-3, u"F分岐").F(-3, u"S"); },
       "6.B3.14",
       {}},
      {"15: collar between K joints",
       [](Fx& f) {
         // Both case 6 and this one have a collar on row r-1. Case 6 has K on rows r and r+1,
         // whereas here row r stays NS and the K sits on row r-2 between NS rows.
         f.J(-3, u"NS").J(-2, u"K").J(-1, u"NS").J(0, u"NS").Cat(-2, 1).End(1, -1).End(1, -2).E(
             -1, u"継ぎ輪");
       },
       "6.B3.15",
       {}},
      {"16: otherwise restart", [](Fx& f) { BothEnds(f), f.J(-3, u"K"); }, "6.B3.16", {"restart"}},
  });
}

// All labels start with 3 because this is the branch that top-level case 3 enters. Row r has no
// joint until a case writes one, which is the open end of case 3.1; the cases meant to get past
// 3.1 therefore all set a joint on row r.
TEST(CentreChain3, AfterFittingRowCases) {
  // Row r-1 a bend (category 3) with a joint type: the way into the branch.
  const auto bend = [](Fx& f) { f.J(-1, u"K").Cat(-1, 3).E(-1, u"曲管"); };
  // Category 4 without lengths is enough to enter the branch. Other cases use category 5 together
  // with a first leg of 100 on row r-1.
  const auto valve = [](Fx& f) { f.J(-1, u"K").Cat(-1, 4).E(-1, u"仕切弁"); };
  // Three rows expect a label other than the number in their name: 6 under an open slope goes on
  // to 3.33, and 17 and 30 under an open slope end in 3.31. Some setups capture the two helpers
  // above by reference, which holds because the table is run before this test returns.
  RunTable({
      {"1: gate valve before an open end", [&](Fx& f) { valve(f); }, "3.1", {"restart"}},
      {"1: split tee before an open end keeps the value",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).E(-1, u"割Ｔ"); },
       "3.1",
       {}},
      {"1: R valve VB before an open end",
       [](Fx& f) {
         // The split tee and lengths match the previous row. The R joint with kind R and code VB
         // makes case 3.1 restart where it kept the value before.
         f.J(-1, u"R").Cat(-1, 5).Len(-1, 100, 0).E(-1, u"割Ｔ").Kind(-1, u"R").C(-1, u"VB");
       },
       "3.1",
       {"restart"}},
      {"2: FJ without bend point F",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").Cat(-1, 3).C(-1, u"FJ"); },
       "3.2",
       {}},
      {"3: HV with bend point F",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").Cat(-1, 3).C(-1, u"HV").B(-1, u"F"); },
       "3.3",
       {"restart"}},
      {"4: valve on a Z row with another end joint, no fitting on r",
       [](Fx& f) {
         // JJprev is written straight into the pass and must differ from the joint of row r-1,
         // here Z against K. Row r is no fitting, so the case restarts; with a fitting there it
         // moves the legs itself, as ValveRowBeforeMovesSecondLegOfFitting checks.
         f.p.JJprev = u"Z", f.J(-1, u"K").J(0, u"NS").Kind(-1, u"Z").Cat(-1, 4).E(-1, u"仕切弁");
       },
       "3.4",
       {"restart"}},
      {"5: reducer at r-2, KATAOTIKAN 0, larger r-2",
       [&](Fx& f) { bend(f), f.J(0, u"K").E(-2, u"片落管").D(-1, 6); },
       "3.5",
       {"restart"}},
      {"6: reducer at r-1, KATAOTIKAN 0, smaller r-2",
       [](Fx& f) {
         f.J(-1, u"K").J(0, u"K").Cat(-1, 5).Len(-1, 100, 50).E(-1, u"片落管").D(-1, 5);
       },
       "3.6",
       {"restart"}},
      {"6: not under an open slope",
       [](Fx& f) {
         // The open slope takes the row out of case 6, and it runs on to 33. Both cases restart,
         // so the label is the one thing that shows the difference.
         f.J(-1, u"K").J(0, u"K").Cat(-1, 5).Len(-1, 100, 50).E(-1, u"片落管").D(-1, 5).Slope();
       },
       "3.33",
       {"restart"}},
      {"7: reducer at r-1, KATAOTIKAN 1, bend on r of the same size",
       [](Fx& f) {
         f.J(-1, u"K").J(0, u"K").Cat(-1, 5).Len(-1, 100, 0).E(-1, u"片落管").Kata(1).Cat(0, 3);
       },
       "3.7",
       {}},
      {"8: reducer at r-2, KATAOTIKAN 1, smaller r-3",
       [&](Fx& f) { bend(f), f.J(0, u"K").E(-2, u"片落管").Kata(1).D(-2, 5); },
       "3.8",
       {"restart"}},
      {"10: a station distance on a fitting row before",
       [](Fx& f) {
         // Without the station distance of 500 on row r-1 these are exactly the rows of case 17
         // below, which also restarts. Case 10 has to be tried before 17 for this label to appear.
         f.J(-1, u"K").J(0, u"K").Cat(-1, 2).Len(-1, 100, 0), f.t.StationLen1[f.kRow - 1] = 500;
       },
       "3.10",
       {"restart"}},
      {"11: joint changes on both sides of a row with CentreLen2",
       [&](Fx& f) { bend(f), f.J(0, u"NS").J(1, u"GX").Centre(0, 900, 120); },
       "3.11",
       {}},
      {"12: the valve-joint combination V, TV, V",
       [](Fx& f) { f.J(-3, u"V").J(-2, u"TV").J(-1, u"V").Cat(-1, 4).E(-1, u"仕切弁").J(0, u"V"); },
       "3.12",
       {}},
      {"12: K after TU towards the same joint",
       [](Fx& f) {
         f.J(-2, u"NS").J(-1, u"K").C(-1, u"TU").J(0, u"NS").Cat(-1, 5).Len(-1, 100, 0);
       },
       "3.12",
       {}},
      {"12: otherwise restart",
       [](Fx& f) { f.J(-2, u"NS").J(-1, u"K").Cat(-1, 4).E(-1, u"仕切弁").J(0, u"K"); },
       "3.12",
       {"restart"}},
      {"13: gate valve two rows back with bend point S",
       [](Fx& f) {
         // This setup and the next differ in one value, S or B on the gate valve's row r-2: S
         // keeps the value in 3.13, B restarts in 3.14.
         f.J(-2, u"Z")
             .J(-1, u"K")
             .Cat(-1, 5)
             .Len(-1, 100, 0)
             .E(-2, u"仕切弁")
             .F(-2, u"S")
             .J(0, u"K");
       },
       "3.13",
       {}},
      {"14: gate valve two rows back with bend point B",
       [](Fx& f) {
         f.J(-2, u"Z")
             .J(-1, u"K")
             .Cat(-1, 5)
             .Len(-1, 100, 0)
             .E(-2, u"仕切弁")
             .F(-2, u"B")
             .J(0, u"K");
       },
       "3.14",
       {"restart"}},
      {"15: FR bend before another joint",
       [](Fx& f) { f.J(-1, u"FR").Cat(-1, 3).J(0, u"K"); },
       "3.15",
       {"restart"}},
      {"16: a bend restarts under an open slope",
       [&](Fx& f) { bend(f), f.J(0, u"K").Slope(); },
       "3.16",
       {"restart"}},
      {"17: a fitting with one leg only without slope",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").Cat(-1, 2).Len(-1, 100, 0); },
       "3.17",
       {"restart"}},
      {"17: not under an open slope",
       [](Fx& f) { f.J(-1, u"K").J(0, u"K").Cat(-1, 2).Len(-1, 100, 0).Len(0, 0, 4000).Slope(); },
       "3.31",
       {}},
      {"19: gate valve with bend point F on r between joint changes",
       [](Fx& f) {
         f.J(-1, u"K")
             .Cat(-1, 5)
             .Len(-1, 100, 0)
             .J(0, u"NS")
             .J(1, u"GX")
             .E(0, u"仕切弁")
             .B(0, u"F");
       },
       "3.19",
       {"restart"}},
      {"20: into an FR joint",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"FR"); },
       "3.20",
       {}},
      {"21: moves the own leg after the same joints",
       [](Fx& f) {
         // Both rows before are K and row r is NS, so this is a first joint change and the first
         // leg of 200 on row r is moved by the shared step.
         f.J(-2, u"K").J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"NS").Len(0, 200, 0).Cat(0, 5);
       },
       "3.21",
       {"move"}},
      {"21: not for VP",
       [](Fx& f) {
         // The same rows with VP on row r still end in 3.21, but the move is not asked for. VP is
         // tested inside the case and does not send the row on to a later one.
         f.J(-2, u"K")
             .J(-1, u"K")
             .Cat(-1, 5)
             .Len(-1, 100, 0)
             .J(0, u"NS")
             .Len(0, 200, 0)
             .Cat(0, 5)
             .M(0, u"VP");
       },
       "3.21",
       {}},
      {"22: FR joint ahead",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"K").J(1, u"FR"); },
       "3.22",
       {}},
      {"24: S-bend with bend point D reversed",
       [](Fx& f) {
         // The negative value given to Dia is the reversal named in the case. The bends of cases
         // 25 and 26 set no such value and end in a restart instead.
         f.J(-1, u"K")
             .Cat(-1, 5)
             .Len(-1, 100, 0)
             .J(0, u"NS")
             .B(0, u"S")
             .C(-1, u"SB45")
             .B(-1, u"D")
             .Dia(-1, -150);
       },
       "3.24",
       {}},
      {"25: S-bend with bend point F",
       [](Fx& f) {
         f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"K").C(-1, u"SB45").B(-1, u"F");
       },
       "3.25",
       {"restart"}},
      {"26: S-bend with bend point B",
       [](Fx& f) {
         f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"K").C(-1, u"SB45").B(-1, u"B");
       },
       "3.26",
       {"restart"}},
      {"27: VP stretch",
       [](Fx& f) { f.J(-1, u"V").Cat(-1, 5).Len(-1, 100, 0).J(0, u"V").M(0, u"VP"); },
       "3.27",
       {}},
      {"28: pipe row at a joint change",
       [](Fx& f) {
         f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"NS").B(0, u"S").Len(0, 0, 4000);
       },
       "3.28",
       {}},
      {"29: after an FJ joint row at a run start",
       [](Fx& f) { f.J(-2, u"Z").C(-2, u"FJ").J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"K"); },
       "3.29",
       {}},
      {"30: a fitting with both legs under an open slope",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 80).J(0, u"K").Len(0, 0, 4000).Slope(); },
       "3.31",
       {}},
      {"30: without slope",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 80).J(0, u"K"); },
       "3.30",
       {"restart"}},
      {"32: a fitting row at a joint change keeps the value",
       [](Fx& f) {
         // Differs from the first case 33 below in the category of row r alone: 5 keeps the value
         // here, 1 falls through to 33 and restarts.
         f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"NS").B(0, u"S").Len(0, 150, 0).Cat(0, 5);
       },
       "3.32",
       {}},
      {"33: the same row of category 1 restarts",
       [](Fx& f) {
         f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"NS").B(0, u"S").Len(0, 150, 0).Cat(0, 1);
       },
       "3.33",
       {"restart"}},
      {"33: no legs at all",
       [](Fx& f) { f.J(-1, u"K").Cat(-1, 5).Len(-1, 100, 0).J(0, u"NS").B(0, u"S"); },
       "3.33",
       {"restart"}},
  });
}

// Straight-pipe and valve rows, which the own-length chain passes over, add
// their first leg before the cases; other rows do not.
TEST(CentreChain3, OwnLegOfPlainRows) {
  struct Row {
    const char* name;
    std::u16string e, c;
    double l1;
    int32_t legState;
    bool added;
  };
  // Two rows expect the leg to be added: the gate valve whose LegState is still 0, and the FJ. A
  // negative leg is added like any other, so 1000 and -40 give 960.
  const std::vector<Row> rows = {
      {"gate valve, negative leg added", u"仕切弁", u"V", -40, 0, true},
      {"gate valve already carrying its leg", u"仕切弁", u"V", 250, 1, false},
      {"FJ with a leg", u"可撓管", u"FJ", 300, 0, true},
      {"3P row", u"", u"3P", 2, 0, false},
      {"straight pipe", u"直管", u"", 3, 0, false},
      {"a fitting with no leg", u"曲管", u"11", 0, 0, false},
      {"a fitting with a leg belongs to the own-length chain", u"曲管", u"11", 150, 0, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fx f;
    // The X makes row r-1 a skipped row, which ends the chain in case 1 without a restart. Any
    // change of CentreLen1(r) therefore comes from the own-leg step that runs before the cases.
    f.E(0, row.e).C(0, row.c).Len(0, row.l1, 0).Leg(row.legState).Centre(0, 1000).J(-1, u"X");
    // The chain is called directly because ownLegAdded is part of the trace, while Chain3() gives
    // the tables just the label.
    const centre_cases::ChainTrace trace = centre_cases::RunRestartChain(f.p, f.Recording());
    EXPECT_EQ(trace.ownLegAdded, row.added);
    EXPECT_EQ(f.CL1(0), row.added ? 1000 + row.l1 : 1000);
    // Adding the leg must leave LegState as it was; the step reads the state but does not advance
    // it.
    EXPECT_EQ(f.p.LegState, row.legState);
  }
}

// Sub-list C subtracts directly: no shared restart, PrecedingDeducted unchanged.
TEST(CentreChain3, SBendSubListSubtractsPlainly) {
  struct Row {
    const char* name;
    std::u16string bend;
    double dia;
    std::u16string j0;
    const char* fired;
    double cl1;
    // Second leg of row r-1. Rows that leave it out get 0, so it matters to the two reversed SU
    // rows alone.
    double length2Before = 0;
  };
  // CentreLen1(r) 2000, CentreLen1(r-1) 700, CentreLen2(r-1) 150.
  const std::vector<Row> rows = {
      {"C1 FW", u"FW", 150, u"K", "7.C1", 1150},
      {"C1 BW reversed", u"UBW", -150, u"NS", "7.C1", 1150},
      {"C1 skipped for diameter 0: SW takes C3", u"SW", 0, u"K", "7.C3", 1300},
      {"C2 D reversed at a joint change", u"D", -150, u"NS", "7.C2", 2000},
      {"C3 F, same joint", u"DF", 150, u"K", "7.C3", 1300},
      {"C3 F needs the same joint or an open end", u"DF", 150, u"NS", "7.C", 2000},
      {"C4 B before an open end", u"B", 150, u"", "7.C4", 1300},
      {"C5 SU", u"SU", 150, u"NS", "7.C5", 1300},
      // Reversed, its centre length reaches its far end: its second leg,
      // in row r's run-up too, comes off again (2000 - 700 - 400), never
      // below 0.
      {"C5 SU reversed takes its second leg off too", u"SU", -150, u"NS", "7.C5", 900, 400},
      {"C5 SU reversed ends at 0 at the least", u"SU", -150, u"NS", "7.C5", 0, 1500},
  };
  // C1 takes off both centre lengths of row r-1, 2000 - 700 - 150 = 1150, for either sign of the
  // diameter. C3, C4 and C5 take off the first one, giving 1300. Reversed SU also loses the second
  // leg: 2000 - 700 - 400 = 900, while a leg of 1500 would give -200 and is held at 0. C2 and the
  // row that matches nothing leave 2000.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Fx f;
    f.J(-1, u"K")
        .J(0, row.j0)
        .C(-1, u"SB45")
        .B(-1, row.bend)
        .Dia(-1, row.dia)
        .Centre(-1, 700, 150)
        .Centre(0, 2000);
    if (row.length2Before != 0) f.Len(-1, 0, row.length2Before);
    EXPECT_EQ(f.Chain3(), row.fired);
    EXPECT_EQ(f.CL1(0), row.cl1);
    EXPECT_TRUE(f.calls.empty());
    // Unlike case 23 of the fitting branch, which sets this mark to 1, sub-list C leaves it at 0,
    // so later steps that look at the mark see no deduction.
    EXPECT_EQ(f.p.PrecedingDeducted, 0);
  }
}

// A Z valve row before whose end joint differs from its junction joint: a
// fitting on row r gives up Length1(r) and gets Length2(r) (not Length1) as
// its second centre length.
TEST(CentreChain3, ValveRowBeforeMovesSecondLegOfFitting) {
  // Categories 2, 3 and 5 must behave alike: 2500 - 300 = 2200 stays as the first centre length
  // and the second leg of 120 becomes the second one, with no shared step asked for.
  for (int16_t category : {2, 3, 5}) {
    SCOPED_TRACE(category);
    Fx f;
    f.J(-1, u"K").J(0, u"NS").Kind(-1, u"Z").Cat(-1, 4).E(-1, u"仕切弁");
    f.p.JJprev = u"Z";
    f.Cat(0, category).Len(0, 300, 120).Centre(0, 2500);
    EXPECT_EQ(f.Chain3(), "3.4");
    EXPECT_EQ(f.CL1(0), 2200);
    EXPECT_EQ(f.CL2(0), 120);
    EXPECT_TRUE(f.calls.empty());
  }
}

// The gate valve of case 19 with a "B" gate valve two rows back rewrites row
// r-1 after the restart.
TEST(CentreChain3, GateValveAfterGateValveRewritesPreviousRow) {
  Fx f;
  f.J(-2, u"K").J(-1, u"K").Cat(-1, 4).E(-1, u"仕切弁").Kind(-1, u"K").J(0, u"NS").J(1, u"GX");
  f.E(0, u"仕切弁").B(0, u"F").E(-2, u"仕切弁").F(-2, u"B").Len(-2, 230, 180).Centre(-1, 900, 0);
  // Case 12 comes first when the joint changes before row r-1.
  f.J(-2, u"NS");
  // The joint changes both before row r-1 (NS to K) and after it (K to NS), and case 12 claims
  // that shape before case 19 is tried.
  EXPECT_EQ(f.Chain3(), "3.12");

  Fx g;
  g.J(-2, u"K").J(-1, u"K").Cat(-1, 4).E(-1, u"仕切弁").Kind(-1, u"K").J(0, u"NS").J(1, u"GX");
  g.E(0, u"仕切弁").B(0, u"F").E(-2, u"仕切弁").F(-2, u"B").Len(-2, 230, 180).Centre(-1, 900, 0);
  // With K on both rows r-2 and r-1 case 12 no longer applies. Row r-1 is left without lengths of
  // its own.
  g.Len(-1, 0, 0);
  EXPECT_EQ(g.Chain3(), "3.19");
  EXPECT_EQ(g.calls, std::vector<std::string>{"restart"});
  // Row r-1 receives the second length of the valve row r-2, 180, as its first centre length, and
  // the rest of its old 900 as its second: 900 - 180 = 720. The two still add up to 900.
  EXPECT_EQ(g.CL1(-1), 180);
  EXPECT_EQ(g.CL2(-1), 720);
}

// Case 23: a W bend on row r-1 takes both centre lengths of r-1 off, the
// same for either orientation, and marks the deduction.
TEST(CentreChain3, WideSBendBeforeTakesBothCentreLengths) {
  // 2000 - 700 - 150 = 1150 for both signs. The chain does this subtraction itself, since the
  // fixture merely records shared steps.
  for (double dia : {150.0, -150.0}) {
    Fx f;
    f.J(-1, u"K").J(0, u"K").Cat(-1, 5).Len(-1, 100, 0).C(-1, u"SB45").B(-1, u"FW").Dia(-1, dia);
    f.Centre(-1, 700, 150).Centre(0, 2000);
    EXPECT_EQ(f.Chain3(), "3.23");
    EXPECT_EQ(f.CL1(0), 1150);
    EXPECT_EQ(f.p.PrecedingDeducted, 1);
  }
  Fx zero;
  zero.J(-1, u"K")
      .J(0, u"K")
      .Cat(-1, 5)
      .Len(-1, 100, 0)
      .C(-1, u"SB45")
      .B(-1, u"FW")
      .Centre(0, 2000);
  // The same FW bend without a Dia value does not qualify for case 23 and is taken by case 25, the
  // one that handles bend point F.
  EXPECT_EQ(zero.Chain3(), "3.25");
}

// With the real context and the real restart.
namespace real {

using testing::LengthRoute;

// Rows: NS pipe, K fitting (category 5, first leg 100) with bend point
// `bendBefore`, K pipe row r = 3 with bend point `bend`.
void JointChangeBeforeFitting(LengthRoute& f, const std::u16string& bendBefore,
                              const std::u16string& bend) {
  // The joints run NS, K, K, so the change lies before the fitting in row 2 and leads to case 12.
  // The 4000 and 150 on row 2 and the 9000 on row 3 are the starting values of the sums below;
  // they must be written before Pass(3) is used.
  f.Row(1, {u"NS", u"1", 150, 2, 4000, u"", 1});
  f.Row(2, {u"K", u"Q", 150, 100, 0, bendBefore, 5});
  f.Row(3, {u"K", u"1", 150, 0, 0, bend, 1});
  f.t.CentreLen1[2] = 4000;
  f.t.CentreLen2[2] = 150;
  f.t.CentreLen1[3] = 9000;
}

// After a restart at a joint change before a fitting row, the restart's own
// bend-point correction is applied a second time: a W bend on row r-1 takes
// CentreLen2(r-1) off twice, a BW bend on row r the next item's value twice.
TEST(CentreChain3Real, JointChangeCorrectionAppliedTwice) {
  LengthRoute w;
  JointChangeBeforeFitting(w, u"FW", u"");
  LengthPass pw = w.Pass(3);
  // The empty second argument passes no recorders, so the real restart runs and changes the table.
  EXPECT_EQ(centre_cases::RunRestartChain(pw, {}).fired, "3.12");
  // The first centre length of row 2 comes off once and the second twice: 9000 - 4000 - 150 - 150
  // = 4700. A change that applies the correction once would give 4850 and fail here.
  EXPECT_EQ(w.t.CentreLen1[3], 9000 - 4000 - 150 - 150);
  EXPECT_EQ(pw.PrecedingDeducted, 1);

  LengthRoute b;
  JointChangeBeforeFitting(b, u"", u"BW");
  b.CatalogueItem(3, 500, 300, 40, 20);
  LengthPass pb = b.Pass(3);
  CentreLengthChain3(pb);
  // The 40 is the first value of the catalogue item that follows row 3's own, taken off twice:
  // 9000 - 4000 - 40 - 40 = 4920. The 20 beside it plays no part for this diameter.
  EXPECT_EQ(b.t.CentreLen1[3], 9000 - 4000 - 40 - 40);
}

// The next item of the last catalogue slot is no item: both lookups give 0
// and the pass goes on without an error.
TEST(CentreChain3Real, NextItemPastTheCatalogueIsZero) {
  LengthRoute f;
  JointChangeBeforeFitting(f, u"", u"BW");
  // Row 3's item sits in the last slot, so the index of the next item would lie outside the table.
  // The lookup has to give 0 there instead of reading on.
  f.CatalogueItem(3, 500, 300, 0, 0, kMaxItems);
  LengthPass p = f.Pass(3);
  EXPECT_NO_THROW(CentreLengthChain3(p));
  // 9000 - 4000 = 5000: the restart still happens and both corrections are 0.
  EXPECT_EQ(f.t.CentreLen1[3], 5000);
}

// A "Z" valve VN (end joint NS) before a K bend with legs 300 and 120.
TEST(CentreChain3Real, ValveRowBeforeBendMovesSecondLeg) {
  LengthRoute f;
  f.Row(1, {u"K", u"1", 150, 1, 4000, u"", 1});
  f.Row(2, {u"Z", u"VN", 150, 230, 0, u"", 4});
  f.Row(3, {u"K", u"45", 150, 300, 120, u"", 3});
  f.t.CentreLen1[3] = 2500;
  LengthPass p = f.Pass(3);
  // These two asserts check what case 3.4 depends on: the valve row counts as NS at its end while
  // JJprev holds something else. If the context stopped deriving that, the test ends here instead
  // of failing later with a misleading label.
  ASSERT_EQ(p.J[-1], u"NS");
  ASSERT_NE(p.JJprev, p.J[-1]);
  EXPECT_EQ(centre_cases::RunRestartChain(p, {}).fired, "3.4");
  // The same result as with the recording fixture: 2500 - 300 = 2200, and the second leg of 120
  // becomes CentreLen2.
  EXPECT_EQ(f.t.CentreLen1[3], 2200);
  EXPECT_EQ(f.t.CentreLen2[3], 120);
}

}  // namespace real

}  // namespace
}  // namespace sayanami
