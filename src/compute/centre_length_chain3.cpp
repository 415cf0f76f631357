// Chain 3 of the pipe-centre phase: whether the running centre length of row
// r restarts, i.e. whether CentreLen1(r-1) is taken off CentreLen1(r) again.
// First match wins in every list, also when its effect is empty.
#include <algorithm>
#include <cmath>
#include <string>

#include "codes/category_names.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "compute/centre_length_cases.h"
#include "compute/ip_geometry_sbend.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace centre_cases {

namespace {

class RestartChain {
 public:
  RestartChain(LengthPass& p, const CentreCaseSteps& steps) : x_(p, steps) {}

  ChainTrace Run() {
    ChainTrace trace;
    trace.ownLegAdded = OwnLegOfPlainRow();
    trace.fired = Cases();
    return trace;
  }

 private:
  // Straight-pipe and valve rows, which the own-length chain before passes
  // over, add their own first leg here (without marking LegState).
  bool OwnLegOfPlainRow() {
    CentreRows& x = x_;
    const bool plainRow = x.E(0) == kCatStraight ||
                          In(x.C(0), {u"3P", u"4P", u"V", u"FJ", u"FA", u"GV"}) ||
                          (x.L1(0) == 0 && !Has(x.C(0), u"SB"));
    if (!plainRow || x.LegState() != 0) return false;
    if (x.E(0) == kCatValve ||
        (x.L1(0) > 0 && x.E(0) != kCatStraight && !In(x.C(0), {u"3P", u"4P"}))) {
      x.CL1(0) = x.CL1(0) + x.L1(0);
      return true;
    }
    return false;
  }

  std::string Cases() {
    CentreRows& x = x_;
    if (x.J(-1) == u"X") return "1";
    // Not at a run's first row: row r-1 is then the end row of the stretch
    // before, whose centre length belongs to that stretch; taken off, it
    // left the run's first row a negative length and put its stations back.
    if (x.J(-2) == u"X" && !x.J(-1).empty()) {
      x.Restart();
      return "2";
    }
    if (!x.J(-1).empty() && (x.E(-1) == kCatValve || x.Leg(-1))) return "3." + AfterFittingRow();
    if (x.J(-1) != x.J(0) && !x.J(0).empty() && !In(x.J(0), {u"Z", u"FR", u"TO"}) &&
        !x.J(-1).empty() && !In(x.J(-1), {u"FR", u"TO"}) && In(x.Cat(-1), {1, 4}) &&
        In(x.Cat(0), {2, 3}))
      return "4." + JointChangeIntoFitting();
    // A reducer of the size before it, counted with the size after it: this
    // row counts from the reducer's start. (With the same size after it too
    // it has no other side: the run goes on through it, as after a reducer
    // from a smaller size, and the reducer stands at its far end.)
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.D(-1) == 0 && x.D(0) != 0 && x.L2(-1) >= 0 &&
        x.NoSlope() && x.B(0).empty()) {
      x.Restart();
      return "5";
    }
    // A welded S-bend facing on (FW, SW) that starts another joint: its first
    // leg left its centre length for the second one, which held the welded
    // allowance; the row after it counts from its bend point, its second
    // leg on, less that allowance (the carried length holds it), as where
    // the joint does not change. (Taking the moved leg off as well lost it.)
    if (Has(x.C(-1), u"SB") && (Has(x.B(-1), u"FW") || x.B(-1) == u"SW") && x.Dia(-1) > 0 &&
        x.L1(-1) > 0 && x.CL2(-1) == x.L1(-1) && x.J(-2) != x.J(-1) && !x.J(-2).empty() &&
        !In(x.J(-2), {u"X", u"Z", u"FR", u"TO"}) && !In(x.J(-1), {u"FR", u"TO"}) && x.NoSlope()) {
      x.CL1(0) = x.CL1(0) - x.CL1(-1) - x.WeldedAllowance(-1);
      x.Deducted() = 1;
      return "6w";
    }
    if (x.J(-2) != x.J(-1) && !x.J(-1).empty() && !x.J(-2).empty() &&
        !In(x.J(-1), {u"FR", u"TO"}) && !In(x.J(-2), {u"Z", u"FR", u"TO"}) &&
        (x.J(-1) != u"Z" || x.B(-1) == u"F") &&
        (In(x.Cat(-2), {1, 3, 4, 5}) || SocketOrCollar(x.E(-1))))
      return "6." + JointChangeBefore();
    if (Has(x.C(-1), u"SB") && (x.J(-2).empty() || !x.B(-1).empty())) return "7." + AfterSBend();
    // An S-bend leg item that carries a station distance of its own (as its
    // stretch's first row): the row after it counts from it, as after a bend.
    if (IsSBendLegCode(x.C(-1)) && x.SL1(-1) > 0 && x.L1(-1) > 0) {
      x.Restart();
      return "7w";
    }
    // The row after a valve fitting of kind Z (a check valve, a strainer, a
    // meter) that took the length up to it as a station distance of its
    // own: it counts from the valve, as after a gate valve.
    if (x.J(-1) == u"Z" && x.E(-1) == kCatReducingValve && x.SL1(-1) > 0 &&
        x.SL1(-1) == x.CL1(-1) && x.CL1(0) == x.CL1(-1) + x.L2(-1) && x.Deducted() == 0 &&
        x.NoSlope()) {
      x.Restart();
      return "10";
    }
    // The first row of another pipe kind right after a tee took the tee's
    // second leg as a station distance of its own: this row counts from it.
    if (x.Cat(-2) == 2 && x.J(-2) != x.J(-1) && !In(x.J(-2), {u"", u"X", u"Z", u"FR", u"TO"}) &&
        !In(x.J(-1), {u"", u"X", u"Z", u"FR", u"TO"}) && x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) &&
        x.CL1(0) > x.CL1(-1) && x.Deducted() == 0 && x.NoSlope()) {
      x.Restart();
      return "9";
    }
    // The row after pipes that carry a station of their own (the length up
    // to them handed back there, after two valve fittings of kind Z): it
    // counts from that station, not from it once more; so does the end row
    // that closes them.
    if (x.Cat(-1) == 1 && (x.J(-1) == x.J(0) || x.J(0).empty()) && x.J(-2) == kKindZ &&
        x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) && x.CL1(0) >= x.CL1(-1) + x.L1(-1) * x.L2(-1) &&
        x.Deducted() == 0 && x.NoSlope()) {
      x.Restart();
      return "8p";
    }
    // The first row of another joint right after a bend-class fitting (a
    // hydrant bend; S-bends have cases of their own) that took the length
    // up to it as a station distance of its own: it counts from that
    // station, not from the stretch's start once more.
    if (x.Cat(-1) == 4 && !Has(x.C(-1), u"SB") && x.J(-1) != x.J(0) &&
        !In(x.J(0), {u"", u"X", u"Z", u"FR", u"TO"}) &&
        !In(x.J(-1), {u"", u"X", u"Z", u"FR", u"TO"}) && x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) &&
        x.CL1(0) > x.CL1(-1) && x.Deducted() == 0 && x.NoSlope()) {
      x.Restart();
      return "8h";
    }
    return "8";
  }

  // The numeric value of a joint code after its first character.
  static double JointNumber(const std::u16string& j) { return Val(Mid(j, 2)); }

  // Sub-list A: a joint change into a valve or bend row.
  std::string JointChangeIntoFitting() {
    CentreRows& x = x_;
    if ((x.J(0) == u"P" && JointNumber(x.J(-1)) > 0) ||
        (x.J(-1) == u"P" && JointNumber(x.J(0)) > 0))
      return "guard";
    if (x.End(1, -1) == 0 || x.End(1, 0) == 0) return "guard";
    if (x.M(0) == u"VP" && (x.M(1) == u"VP" || x.M(1).empty()) &&
        (x.M(-1) == u"VP" || x.M(-1).empty()))
      return "guard";
    if (x.L1(-1) == 0 && x.L2(-1) == 0) return "guard";
    // An S-bend that carries the station distance up to it: the row counts
    // from its station, as where the joint does not change. (Its distance
    // is its centre length less the extra lengths along the pipe of the
    // slope S-bends before it, which the length pass took off.)
    const double allowances =
        x.SL1(-1) > 0 && x.SL1(-1) < x.CL1(-1) ? SBendAllowancesBefore(x.state(), x.r() - 1) : 0;
    const bool sBendCarriesDistance =
        x.SL1(-1) > 0 && (x.SL1(-1) == x.CL1(-1) ||
                          (allowances > 0 && std::fabs(x.CL1(-1) - allowances - x.SL1(-1)) < 0.5));
    if (Has(x.C(-1), u"SB") && sBendCarriesDistance) {
      x.RestartAtPreviousStation();
      return "A0";
    }

    const bool bothLegs = x.L1(0) > 0 && x.L2(0) > 0;
    if (bothLegs && (x.J(-2).empty() || x.J(1).empty())) {
      const bool neNs =
          (x.J(0) == u"NE" && x.J(-1) == u"NS") || (x.J(0) == u"NS" && x.J(-1) == u"NE");
      if (x.E(-1) != kCatReducer && x.J(-2) != x.J(0) && x.J(-2) != x.J(-1) && !neNs) x.Restart();
      return "A1";
    }
    if (bothLegs &&
        (x.J(-2) == x.J(-1) || (x.M(-1) == u"DIP" && x.M(-2) == u"VP" && x.End(11, -1) == 0) ||
         (x.M(-1) == u"DIP" && x.M(-2) == u"HPPE" && x.End(12, -1) == 0))) {
      if (x.E(-1) != kCatReducer && x.J(-2) != x.J(0) && x.J(-2) != x.J(-1))
        x.Restart();
      else if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.D(0) == 6)
        x.Restart();
      return "A2";
    }
    const bool narrowingReducerKept = x.E(-1) == kCatReducer && x.Kata() == 0 && x.L2(0) > 0 &&
                                      x.J(-2) == x.J(-1) && x.A(0) < x.A(-1) && x.NoSlope();
    if (!narrowingReducerKept) x.Restart();
    return "A3";
  }

  // The inner list shared by B1 (both sides continue) and B2.
  std::string ContinuingChange(bool collarPlugExempt) {
    CentreRows& x = x_;
    if (x.E(-1) == kCatReducer && x.Kata() == 0 && x.D(0) == 6) return "1";
    const bool vp = x.M(-1) == u"VP" && x.M(-2) == u"VP";
    if (vp && x.J(-1) == x.J(0) && x.J(-3) == x.J(-2)) {
      x.Restart();
      return "2";
    }
    if (vp) return "3";
    const bool collarBeforePlug = x.J(0) == u"K" && x.J(-1) == u"K" && x.J(1).empty() &&
                                  x.E(-1) == kCatCollar && x.E(0) == kCatPlug;
    if (!(collarPlugExempt && collarBeforePlug)) x.Restart();
    return "4";
  }

  // Sub-list B: a joint change between rows r-2 and r-1.
  std::string JointChangeBefore() {
    CentreRows& x = x_;
    const bool bothSidesContinue =
        (x.J(-1) == x.J(0) || x.J(-1) == x.J(1)) && (x.J(-3) == x.J(-2) || x.J(-4) == x.J(-2));
    if (x.End(1, -1) == 0) {
      if (!bothSidesContinue) return "B1";
      return "B1." + ContinuingChange(true);
    }
    if (x.End(1, -2) == 0) {
      if (x.NoSlope() &&
          (bothSidesContinue || (x.J(0).empty() && !SocketOrCollar(x.E(-1)) && x.L2(-1) > 0)))
        return "B2." + ContinuingChange(false);
      if (x.M(-2) != x.M(-1) && x.E(-2) == kCatReducer) {
        if (!(x.Kata() == 1 && x.D(-1) == 6)) x.Restart();
        return "B2.reducer";
      }
      return "B2";
    }
    return "B3." + BothEndsChange();
  }

  // B3: the end rule holds at both rows r-1 and r-2.
  std::string BothEndsChange() {
    CentreRows& x = x_;
    if (x.J(-3) != x.J(-1) && NoneOrX(x.J(0)) && x.C(-1) == u"S" && In(x.J(-2), {u"K", u"T"}) &&
        x.C(-2) == u"TU" && In(x.Class(-3), {0, 1, 6}) && In(x.Class(-1), {0, 2, 7}))
      return "1";
    if (x.M(-1) == u"VP" && (x.M(0) == u"VP" || NoneOrX(x.J(0))) &&
        (x.M(-2) == u"VP" || x.J(-2).empty() || x.J(-2) == u"Z")) {
      // Counted from the station at the change of kind; where the row
      // before carries none (a socket marked F), the length up to it is
      // not lost.
      if (x.Vpts() == 1 || x.J(-3) == x.J(-2)) x.RestartAtPreviousStation();
      return "2";
    }
    if (x.J(-1) == x.J(0) && x.J(-2) == u"K" && x.C(-2) == u"TU" &&
        (x.J(-3).empty() || (x.L2(-2) == 0 && x.J(-3) != u"K")))
      return "3";
    if (x.J(-1) == x.J(0) && x.J(-2) != u"K" && x.C(-1) == u"TU" && x.L2(0) == 0 && NoneOrX(x.J(1)))
      return "4";
    if (SocketOrCollar(x.E(-1)) && NoneOrX(x.J(0))) return "5";
    if (SocketOrCollar(x.E(-1)) && x.J(-2) == x.J(0) && x.J(1) != x.J(-1)) return "6";
    if (x.E(-1) == kCatReducer) {
      x.AtTransition();
      return "7";
    }
    if (x.E(-2) == kCatReducer && x.Kata() == 0 && x.End(10, -2) == 0) {
      if (x.D(-1) == 0 && x.D(-2) == 5) return "8";
      if (x.NoSlope() && (x.J(-3) == x.J(-2) || x.J(-3) == u"Z" || x.E(-3) == kCatValve))
        x.Restart();
      return "8";
    }
    if (x.E(-2) == kCatReducer && x.Kata() == 0 && x.D(-1) == 0) {
      x.AtTransition();
      return "9";
    }
    if (x.E(-2) == kCatReducer && x.Kata() == 1 && x.D(-1) == 6) {
      x.AtTransition();
      return "10";
    }
    if (SocketOrCollar(x.E(-2)) && (NoneOrX(x.J(-3)) || x.J(-3) == x.J(-1))) return "11";
    if (x.E(-1) == kCatFlexible && x.B(-1) == u"F") return "12";
    if (x.E(-1) == kCatSplitTee || x.E(-2) == kCatSplitTee) return "13";
    if ((x.E(-1) == kCatFlangedBranch && !x.B(-1).empty()) ||
        (x.E(-2) == kCatFlangedBranch && !x.F(-2).empty()) ||
        (x.E(-3) == kCatFlangedBranch && !x.F(-3).empty()))
      return "14";
    if (x.J(-1) == x.J(0) && x.J(-3) == x.J(-1) &&
        (x.E(-1) == kCatCollar || x.E(-3) == kCatCollar) && In(x.J(-2), {u"A", u"K", u"T", u"F"}))
      return "15";
    // After a row of kind Z marked F, a straight pipe or the liner of a
    // flange valve without a bend code, counted from its station; where it
    // carries none (a joint the walk does not stop at, a pipe right after
    // one, the liner after the valve), nothing is taken off.
    if (x.J(-1) == u"Z" || x.E(-1) == kCatStraight ||
        (x.E(-1) == kCatLiner && x.Kind(-2) == u"Z" && x.F(-2).empty()))
      x.RestartAtPreviousStation();
    else
      x.Restart();
    return "16";
  }

  // Sub-list C: S-bend rows. Plain subtractions, not the shared restart.
  std::string AfterSBend() {
    CentreRows& x = x_;
    // A fitting of kind Z after an S-bend that took its station counts on
    // from it, as a row of the S-bend's own joint does.
    const bool zAfterStation =
        x.Kind(0) == kKindZ && x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) && x.CL1(0) >= x.CL1(-1);
    const bool sameOrOpen = x.J(-1) == x.J(0) || NoneOrX(x.J(0)) || zAfterStation;
    if (WideBend(x.B(-1)) && x.Dia(-1) != 0) {
      x.CL1(0) = x.CL1(0) - x.CL1(-1) - x.CL2(-1);
      return "C1";
    }
    if (x.B(-1) == u"D" && x.J(-1) != x.J(0) && x.Dia(-1) < 0) return "C2";
    // Where the joint changes at the S-bend, this row now counts from its
    // bend point: no later case takes the length before it off again.
    const bool changeAtSBend = x.J(-2) != x.J(-1) && !In(x.J(-2), {u"", kKindX, kKindZ});
    if ((Has(x.B(-1), u"F") || x.B(-1) == u"SW") && sameOrOpen) {
      x.CL1(0) = x.CL1(0) - x.CL1(-1);
      if (changeAtSBend) x.Deducted() = 1;
      x.CountedFromSBendPoint() = zAfterStation;
      return "C3";
    }
    if (Has(x.B(-1), u"B") && sameOrOpen) {
      x.CL1(0) = x.CL1(0) - x.CL1(-1);
      if (changeAtSBend) x.Deducted() = 1;
      x.CountedFromSBendPoint() = zAfterStation;
      return "C4";
    }
    if (x.B(-1) == u"SU") {
      const double before = x.CL1(0);
      x.CL1(0) = x.CL1(0) - x.CL1(-1);
      // Facing back, the S-bend's centre length reaches its far end, where
      // its station stands: its second leg, counted twice in this row's
      // run-up, comes off too, and the row keeps only its own first leg
      // (a pipe none).
      if (x.Dia(-1) < 0) x.CL1(0) = std::max(0.0, x.CL1(0) - x.L2(-1));
      // Counted from the S-bend's station; where it carries none (a collar
      // of another joint after it), what came off goes back at the end of
      // the pass.
      x.CountedFromPrevious() += before - x.CL1(0);
      return "C5";
    }
    return "C";
  }

  // The branch after a valve, bend or fitting row (row r-1).
  std::string AfterFittingRow() {
    CentreRows& x = x_;
    const bool flexOrValveCode = In(x.C(-1), {u"FA", u"FJ", u"GV"});
    const bool fitting0 = x.Leg(0) || (x.L1(0) > 0 && x.L2(0) > 0 && x.E(0) != kCatStraight);
    const bool straightPair0 =
        (x.L1(0) == 0 && x.L2(0) > 0) || (x.L1(0) > 0 && x.L2(0) > 0 && x.E(0) == kCatStraight);
    const bool notLeg1 = !In(x.Cat(-1), {2, 3});

    // 1
    if (NoneOrX(x.J(0)) && (In(x.E(-1), {kCatSplitTee, kCatValve}) || flexOrValveCode)) {
      // A gate valve with a front, side or back code that took no station
      // distance of its own is no station row: the run's end counts on
      // through it.
      const bool valveWithoutStation =
          x.E(-1) == kCatValve && In(x.B(-1), {u"F", u"S", u"B"}) && x.SL1(-1) == 0;
      if ((flexOrValveCode && x.B(-1) == u"F") || (x.E(-1) == kCatValve && !valveWithoutStation) ||
          (x.Kind(-1) == u"RP" && x.C(-1) == u"VP") ||
          (In(x.Kind(-1), {u"R", u"RG"}) && In(x.C(-1), {u"VB", u"VF"}) && x.NoSlope()))
        x.Restart();
      return "1";
    }
    // 2
    if (flexOrValveCode && x.B(-1) != u"F") return "2";
    // 3
    if (In(x.C(-1), {u"FA", u"FJ", u"GV", u"CV", u"ST", u"M", u"HV"}) && x.B(-1) == u"F" &&
        x.NoSlope()) {
      x.Restart();
      return "3";
    }
    // 4: a valve row whose end joint differs from its junction joint.
    if (x.J(-1) != x.J(0) && x.Kind(-1) == u"Z" && x.JJprev() != x.J(-1)) {
      if (IsSBendLegCode(x.C(0)) && !x.Leg(0)) {
        // An S-bend leg item keeps its first leg: it stands at its point,
        // as behind an existing pipe; no station step takes a moved leg.
      } else if (fitting0) {
        x.CL1(0) = x.CL1(0) - x.L1(0);
        x.CL2(0) = x.L2(0);
      } else if (x.J(-2) != x.J(0) && x.NoSlope()) {
        x.Restart();
      }
      return "4";
    }
    // 5 .. 9: reducers before the row.
    if (x.E(-2) == kCatReducer && x.Kata() == 0 && x.D(-1) == 6 && x.NoSlope()) {
      x.Restart();
      return "5";
    }
    if (x.E(-1) == kCatReducer &&
        ((x.Kata() == 0 && x.D(-1) == 5) || (x.Kata() == 1 && x.D(0) == 6)) && x.NoSlope()) {
      x.Restart();
      return "6";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Leg(0) && x.D(0) == 0) return "7";
    if (x.E(-2) == kCatReducer && x.Kata() == 1 && x.D(-2) == 5 && x.NoSlope()) {
      x.Restart();
      return "8";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && NoneOrX(x.J(0)) && x.D(-1) == 0 && x.NoSlope()) {
      x.Restart();
      return "9";
    }
    // 10
    if (x.SL1(-1) > 0 && (x.L1(-1) > 0 || x.L1Entered(-1) == 1) && x.Cat(-1) != 1 &&
        !Has(x.C(-1), u"SB") && x.NoSlope()) {
      const bool kept =
          NoneOrX(x.J(0)) && x.L1(-1) == 0 && x.L2(-1) == 0 && !In(x.E(-1), {kCatBend, kCatTee});
      if (!kept) x.Restart();
      return "10";
    }
    // 11
    if (x.J(-1) != x.J(1) && x.J(1) != x.J(0) && !In(x.J(-1), {u"Z", u"FR", u"TO"}) &&
        !x.J(1).empty() && !In(x.J(1), {u"X", u"Z", u"FR", u"TO"}) && !Has(x.C(0), u"SB") &&
        x.CL2(0) > 0)
      return "11";
    // 12: the restart's bend corrections are applied once more after it.
    if (x.J(-2) != x.J(-1) && !In(x.J(-1), {u"Z", u"FR", u"TO"}) && !x.J(-2).empty() &&
        !In(x.J(-2), {u"Z", u"FR", u"TO"}) && notLeg1) {
      if (ValveJointCombination()) return "12";
      if (x.J(-1) == u"K" && x.C(-1) == u"TU" && x.J(-2) == x.J(0)) return "12";
      x.Restart();
      if (WideBend(x.B(-1))) {
        x.CL1(0) = x.CL1(0) - x.CL2(-1);
        x.Deducted() = 1;
      } else if (Has(x.B(0), u"BW")) {
        x.CL1(0) = x.CL1(0) - x.NextItemOfRow(0);
      }
      return "12";
    }
    // 13, 14: a gate valve two rows back.
    if (x.J(-2) != x.J(-1) && !x.J(-2).empty() && x.Kind(-1) != u"Z" && x.E(-2) == kCatValve &&
        notLeg1) {
      if (In(x.F(-2), {u"F", u"S", u""})) return "13";
      if (x.F(-2) == u"B" && x.NoSlope()) {
        x.Restart();
        return "14";
      }
    }
    // 15
    if (x.J(-1) != x.J(0) && In(x.J(-1), {u"FR", u"TO"}) && x.Cat(-1) == 3 && x.NoSlope()) {
      x.Restart();
      return "15";
    }
    // 16, 17
    if (In(x.Cat(-1), {2, 3, 4}) && !Has(x.C(-1), u"SB")) {
      // Counted from the fitting's station; where it carries none (right
      // after a joint that starts the stretch), nothing is taken off.
      if (In(x.E(-1), {kCatBend, kCatTee}) || (x.L1(-1) > 0 && x.L2(-1) > 0)) {
        x.RestartAtPreviousStation();
        return "16";
      }
      // A fitting with a first leg alone (its second typed 0) is no station
      // row: where it takes no station distance, the length goes back.
      if ((x.E(-1) == kCatBend || x.L1(-1) > 0) && x.NoSlope()) {
        x.RestartAtPreviousStation();
        return "17";
      }
    }
    // 18
    if (x.J(-2) != x.J(-1) && x.J(-1) != u"Z" && !x.J(-2).empty() && x.J(-2) != u"Z" &&
        (In(x.J(-1), {u"FR", u"TO"}) || In(x.J(-2), {u"FR", u"TO"})) && x.Cat(-1) != 3)
      return "18";
    // 19: a gate valve on row r between joint changes.
    if (x.J(-1) != x.J(0) && x.J(1) != x.J(0) && x.J(-1) != u"Z" && !x.J(1).empty() &&
        !In(x.J(1), {u"Z", u"X"}) && x.E(0) == kCatValve && (x.B(0) == u"F" || x.B(-1) == u"B") &&
        notLeg1 && x.NoSlope()) {
      x.Restart();
      if (x.E(-2) == kCatValve && x.F(-2) == u"B") {
        x.CL2(-1) = x.CL1(-1) - x.L2(-2);
        x.CL1(-1) = x.L2(-2);
      }
      return "19";
    }
    // 20
    if (x.J(-1) != x.J(0) && x.J(-1) != u"Z" &&
        (In(x.J(0), {u"FR", u"TO"}) || (In(x.J(-1), {u"FR", u"TO"}) && notLeg1) ||
         (x.J(0) == u"X" && notLeg1) || (x.L1(0) > 0 && x.L2(0) > 0 && x.E(0) == kCatStraight)))
      return "20";
    // 21
    if (x.J(-1) != x.J(0) && x.J(-1) != u"Z" && x.B(0).empty() && notLeg1) {
      const auto softMaterial = [](const std::u16string& m) { return m == u"VP" || m == u"HPPE"; };
      if (x.J(-2) == x.J(-1) && x.L1(0) > 0 && x.Cat(0) != 1 && !softMaterial(x.M(0)) &&
          !softMaterial(x.M(-1))) {
        x.MoveLeg();
      } else if (x.J(-2) == u"Z" && x.NoSlope() &&
                 ((x.E(-2) == kCatValve && x.F(-2) == u"B") ||
                  (x.E(-2) == kCatReducingValve && x.F(-2) != u"F"))) {
        x.Restart();
      }
      return "21";
    }
    // 22
    if (x.J(1) != x.J(0) && !x.J(1).empty() && x.J(1) != u"Z" &&
        (In(x.J(0), {u"FR", u"TO"}) || (x.J(0) != u"X" && In(x.J(1), {u"FR", u"TO"})) ||
         x.J(1) == u"X"))
      return "22";
    // 23 .. 26: S-bends before the row.
    if (WideBend(x.B(-1)) && x.Dia(-1) != 0) {
      x.CL1(0) = x.CL1(0) - x.CL1(-1) - x.CL2(-1);
      x.Deducted() = 1;
      return "23";
    }
    const bool sBendBefore = Has(x.C(-1), u"SB");
    if (sBendBefore && x.B(-1) == u"D" && x.J(-1) != x.J(0) && x.Dia(-1) < 0) return "24";
    if (sBendBefore && Has(x.B(-1), u"F") && x.J(-1) == x.J(0) && x.NoSlope()) {
      x.Restart();
      return "25";
    }
    if (sBendBefore && Has(x.B(-1), u"B") && x.J(-1) == x.J(0) && x.NoSlope()) {
      x.Restart();
      return "26";
    }
    // 27 .. 33
    if (x.M(0) == u"VP" && (x.M(1) == u"VP" || x.M(1).empty()) &&
        (x.M(-1) == u"VP" || x.M(-1).empty()))
      return "27";
    if (x.J(-1) != x.J(0) && x.J(-1) != u"Z" && straightPair0) return "28";
    if (x.J(-1) == x.J(0) && x.J(-2) == u"Z" && x.C(-2) == u"FJ" && NoneOrX(x.J(-3))) return "29";
    if (x.L1(-1) > 0 && x.L2(-1) > 0 && x.E(-1) != kCatStraight && !In(x.C(-1), {u"3P", u"4P"}) &&
        x.NoSlope()) {
      x.Restart();
      return "30";
    }
    if (x.J(-1) == x.J(0) && straightPair0) {
      // A gate valve with a front code that carries a station distance of
      // its own is a station row: a valve right after it counts from there.
      if (x.E(-1) == kCatValve && x.E(0) == kCatValve && x.B(-1) == u"F" && x.SL1(-1) > 0 &&
          x.NoSlope())
        x.Restart();
      // A socket or collar right after a gate valve that stands at its start
      // (no code) counts from the valve, whatever the socket's own length:
      // carried on through it, the valve would lose its station.
      if (x.E(-1) == kCatValve && x.B(-1).empty() && SocketOrCollar(x.E(0))) x.Restart();
      return "31";
    }
    if (x.J(-1) != x.J(0) && x.L1(0) > 0 && x.Cat(0) != 1) return "32";
    x.Restart();
    return "33";
  }

  // Rows r-1, r-2, r-3 form one of the PVC valve-joint combinations.
  bool ValveJointCombination() const {
    const CentreRows& x = x_;
    const std::u16string& j1 = x.J(-1);
    const std::u16string& j2 = x.J(-2);
    const std::u16string& j3 = x.J(-3);
    if (j1 == u"V" && j2 == u"TV") return In(j3, {u"", u"X", u"V"});
    if (j1 == u"HV" && j2 == u"TV") return In(j3, {u"", u"X", u"HV"});
    if (j1 == u"TV" && j2 == u"V") return In(j3, {u"", u"X", u"TV"});
    if (j1 == u"TV" && j2 == u"HV") return In(j3, {u"", u"X", u"TV", u"Z"});
    return false;
  }

  CentreRows x_;
};

}  // namespace

ChainTrace RunRestartChain(LengthPass& p, const CentreCaseSteps& steps) {
  return RestartChain(p, steps).Run();
}

}  // namespace centre_cases

void CentreLengthChain3(LengthPass& p) {
  const centre_cases::CentreCaseSteps steps;
  centre_cases::RunRestartChain(p, steps);
}

}  // namespace sayanami
