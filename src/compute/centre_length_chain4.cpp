// Chain 4 of the pipe-centre phase: corrections of the centre lengths of row
// r (and in some cases of row r-1) where the route passes a fitting at a
// joint change, valves, flexible pipes, reducers, or a change of joint type
// or size. One list: the first case that holds runs and ends the chain, also
// when its effect is empty.
#include <string>

#include "codes/category_names.h"
#include "codes/pipe_kinds.h"
#include "compute/centre_length_cases.h"

namespace sayanami {

namespace centre_cases {

namespace {

class FittingChain {
 public:
  FittingChain(LengthPass& p, const CentreCaseSteps& steps) : x_(p, steps) {}

  ChainTrace Run() {
    ChainTrace trace;
    trace.fired = Cases();
    return trace;
  }

 private:
  std::string Cases() {
    CentreRows& x = x_;
    if (x.J(-1) == u"X") return "skipped";
    if (FittingAtJointChange()) return "first." + FittingCase();
    std::string fired = ValveAndReducerCases();
    if (!fired.empty()) return fired;
    return JointAndSizeChangeCases();
  }

  // The first case: a fitting with a leg meeting another joint type or size.
  bool FittingAtJointChange() {
    CentreRows& x = x_;
    const bool legFitting = In(x.Cat(0), {2, 3}) || (code_match::Head(x.C(0), 2) == u"SB" &&
                                                     !In(x.B(0), {u"", u"D", u"U"}));
    return legFitting && !x.J(-1).empty() &&
           ((x.J(-1) != x.J(0) && x.E(-1) != kCatValve && x.C(-1) != u"TU") || x.D(0) >= 5) &&
           x.L1(0) > 0 && x.E(0) != kCatStraight;
  }

  std::string FittingCase() {
    CentreRows& x = x_;
    const bool frTo = In(x.J(0), {u"FR", u"TO"}) || In(x.J(-1), {u"FR", u"TO"});
    // A: a K fitting marked "M" between two equal joints.
    if (x.J(-1) != x.J(0) && x.J(-1) == x.J(1) && x.J(0) == u"K" &&
        In(x.J(-1), {u"NS", u"GX", u"NE", u"S2"}) && !x.C(0).empty() && x.C(0).back() == u'M')
      return "A";
    if (x.J(-1) != x.J(0) && x.J(-2) != x.J(-1) && !x.J(-2).empty() && !frTo &&
        In(x.Cat(-1), {1, 5}))
      return SecondJointChange();
    if (x.J(-1) != x.J(0) && !frTo && x.E(-1) != kCatSplitTee && x.E(0) != kCatSplitTee)
      return SingleJointChange();
    // D: the same joint, FR or TO joints, or a split tee beside the row.
    // A welded S-bend keeps its first leg: its second line holds the welded
    // allowance, which the row after it takes off.
    if (x.E(-1) == kCatReducer && x.Kata() == 0 && !frTo && Has(x.C(0), u"SB") && WideBend(x.B(0)))
      return "D1w";
    if (x.E(-1) == kCatReducer && x.Kata() == 0 && !frTo) {
      if (x.J(-2) != x.J(-1)) {
        TakeOwnLeg();
      } else if (x.D(0) == 0) {
        x.CL1(0) = x.CL1(-1);
        x.CL1(-1) = x.CL1(-1) - x.L2(-1);
        x.CL2(0) = x.L1(0);
      } else {
        TakeOwnLeg();
      }
      return "D1";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Leg(0) && x.D(0) == 0) {
      x.CL1(0) = x.CL1(0) - x.L2(-1);
      return "D2";
    }
    return "D3";
  }

  // CentreLen1(r) gives up the row's first leg to CentreLen2(r).
  void TakeOwnLeg() {
    CentreRows& x = x_;
    x.CL1(0) = x.CL1(0) - x.L1(0);
    x.CL2(0) = x.L1(0);
  }

  // Branch B: the joint also changes between rows r-2 and r-1.
  std::string SecondJointChange() {
    CentreRows& x = x_;
    if (x.E(-2) == kCatValve) {
      x.MoveLeg();
      return "B1";
    }
    if (x.M(0) == u"VP" && x.M(-1) == u"VP" && x.Vpts() == 0) return "B2";
    if (x.L2(0) > 0 && x.M(-1) == u"DIP" &&
        ((x.M(-2) == u"VP" && x.End(11, -1) == 0) || (x.M(-2) == u"HPPE" && x.End(12, -1) == 0))) {
      TakeOwnLeg();
      return "B3";
    }
    if (In(x.E(-1), {kCatValve, kCatFlexible, kCatSplitTee}) && x.J(-2) == x.J(0)) return "B4";
    if ((In(x.C(-1), {u"FJ", u"HV"}) || x.E(-1) == kCatReducingValve) && x.B(-1) != u"F") {
      if (x.B(-1) == u"B") {
        x.CL2(0) = x.L1(0);
        x.CL1(0) = x.L2(-1);
      } else if (x.J(-2) != x.J(0) && (In(x.E(0), {kCatValve, kCatReducingValve}) ||
                                       x.J(0) == u"F" || x.M(0) == u"SP")) {
        // Counted from the valve's station; where it carries none, the
        // length up to it is not lost.
        x.RestartAtPreviousStation();
      }
      return "B5";
    }
    if (x.E(-1) == kCatReducingValve && x.J(0) == u"F") return "B6";

    // A joint piece after a flange pipe carries no station of its own: the
    // run goes on through it, and row r takes the whole run as its one
    // distance (split, the walk would place row r-1 back on the station
    // before the pipe, or drop the run up to it).
    if (x.J(-2) == u"FR" && x.SL1(-1) == 0 && x.CL1(-1) > 0) return "B7e";

    // B7: split the run between rows r-1 and r.
    if (x.L1(-1) > 0) x.CL2(-1) = x.CL1(0);
    if (x.E(-1) == kCatStraight) {
      x.CL1(0) = x.CL1(0) - x.L1(-1) * x.L2(-1);
    } else {
      x.CL1(0) = x.CL1(0) - x.L2(-1);
      // Row r-1 a station row whose distance took the run up to it (a
      // joint piece between two joints of the run): row r counts on from
      // its station, not from the run's start. Where the row already
      // restarted at row r-1, that run is off once.
      const bool carriedPastStation =
          x.Deducted() == 0 && x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) && x.CL1(0) >= x.CL1(-1);
      if (x.J(-2) == u"Z" || carriedPastStation) x.CL1(0) = x.CL1(0) - x.CL1(-1);
    }
    if (x.CL2(-1) > 0) x.CL2(-1) = x.CL2(-1) - x.CL1(0);
    if (x.CL1(-1) == 0) {
      x.CL1(-1) = x.CL2(-1);
      x.CL2(-1) = 0;
    }
    if (x.Leg(0) && x.CL1(-1) > 0 && x.CL2(-1) > 0) {
      x.CL1(0) = x.L1(0);
      return "B7a";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Dia(-1) > 0 && x.D(0) == 6) {
      x.CL1(-1) = x.CL1(-1) - x.L2(-1);
      if (x.CL1(-1) < 0) x.CL1(-1) = x.CL1(-1) + x.L2(-1);
      x.CL2(-1) = 0;
      x.CL2(0) = x.CL1(0);
      x.CL1(0) = x.L2(-1);
      return "B7b";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Dia(-1) < 0 && x.D(0) == 0) {
      if (x.CL1(-1) - x.L2(-1) > 0) x.CL1(-1) = x.CL1(-1) - x.L2(-1);
      x.CL2(-1) = x.L2(-1);
      return "B7c";
    }
    x.CL2(0) = x.CL1(0);
    x.CL1(0) = x.L2(-1);
    return "B7d";
  }

  // Branch C: a single joint change at the row.
  std::string SingleJointChange() {
    CentreRows& x = x_;
    if (x.M(0) == u"VP" && x.M(-1) == u"VP" && x.Vpts() == 0 &&
        (x.J(0) == u"TV" || x.J(-1) == u"TV")) {
      if (x.J(-1) == x.J(-2) && x.J(0) == x.J(1)) x.MoveLeg();
      return "C1";
    }
    if (x.CL2(-1) > 0 && x.Leg(-1) && x.Leg(0)) {
      x.CL1(0) = x.L2(-1);
      x.CL2(0) = x.L1(0);
      return "C2";
    }
    if (x.Cat(0) != 1) {
      const bool sBend = Has(x.C(0), u"SB");
      if (x.CL2(0) == 0 && !sBend &&
          !In(x.C(0), {u"PL", u"A1", u"A2", u"B1", u"B1S2", u"3P", u"4P"})) {
        if (x.E(-1) == kCatReducer && x.Kata() == 0 && x.D(0) == 0) {
          x.Restart();
        } else {
          // After a flexible joint or reducing valve marked F, counted from
          // its station, as the walk stops there.
          if (In(x.E(-1), {kCatFlexible, kCatReducingValve}) && x.B(-1) == u"F" &&
              x.CL1(0) >= x.CL1(-1) && x.NoSlope())
            x.Restart();
          TakeOwnLeg();
        }
        return "C3a";
      }
      const bool runsPast = x.CL1(-1) + x.L2(-1) < x.CL1(0);
      if (x.CL2(0) != 0 && sBend && Has(x.B(0), u"BW") && x.Dia(0) > 0 && runsPast) {
        x.CL1(0) = x.CL1(0) - x.NextItemOfRow(0);
        return "C3b";
      }
      if (x.CL2(0) != 0 && sBend && WideBend(x.B(0)) && runsPast) {
        x.MoveLeg();
        return "C3c";
      }
      return "C3d";
    }
    // C4: a pipe or tee row.
    x.CL1(-1) = x.CL1(-1) + x.L2(-1);
    if (x.C(0) == u"1")
      x.CL1(0) = x.CL1(0) - x.L2(-1);
    else
      x.CL1(0) = x.L1(0);
    if (x.E(-1) == kCatStraight && x.L1(-1) > 1) {
      x.CL1(-1) = (x.L1(-1) - 1) * x.L2(-1) + x.CL1(-1);
      x.CL1(0) = x.CL1(0) - (x.L1(-1) - 1) * x.L2(-1);
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Dia(-1) > 0 && x.D(0) == 6) {
      x.CL1(-1) = x.CL1(-1) - x.L2(-1);
      x.CL2(0) = x.CL1(0);
      x.CL1(0) = x.L2(-1);
    }
    return "C4";
  }

  // Cases 1 to 18: gate valves, flexible pipes, pressure-reducing valves,
  // reducers, sockets and collars after reducers, S-bends. "" when none held.
  std::string ValveAndReducerCases() {
    CentreRows& x = x_;
    // A valve or fitting of kind Z with B before the row: its leg counts
    // after the valve's station. A pipe or fitting of a run with B before it
    // is no valve: the row counts its leg up to its own station, as without
    // the code (moved past the station, the leg counted nowhere).
    const bool valveAhead = (x.E(0) == kCatValve && x.B(0) == u"F") ||
                            (x.B(-1) == u"B" && !Has(x.C(-1), u"SB") &&
                             (x.E(-1) == kCatValve || x.Kind(-1) == u"Z" || x.Cat(-1) == 5));
    const bool notPast = x.CL1(0) >= x.CL1(-1);

    if (((x.E(-2) == kCatValve && x.F(-2) == u"B") ||
         ((x.C(-2) == u"FJ" || x.E(-2) == kCatReducingValve) &&
          (x.B(-1) == u"B" || x.B(-1).empty()))) &&
        In(x.Cat(-1), {2, 3}) && !In(x.J(-1), {u"F", u"SP", u"NC", u"SS"})) {
      // Where row r-1 already gave its first leg to its second line (a
      // fitting of another kind right after the valve fitting), it is not
      // taken off its first line a second time.
      if (x.L1(-1) > 0 && x.CL2(-1) == x.L1(-1)) return "1";
      x.CL1(-1) = x.CL1(-1) - x.L1(-1);
      x.CL2(-1) = x.L1(-1);
      return "1";
    }
    if (valveAhead && (x.CL1(0) > x.CL1(-1) || x.LegState() == 0)) {
      x.MoveLeg();
      return "2";
    }
    if (valveAhead && x.LegState() == 1) {
      TakeOwnLeg();
      return "3";
    }
    // Only where the row after the valve took the length up to it as its
    // station distance: otherwise that length would count nowhere.
    if (x.r() >= 2 && x.E(-2) == kCatValve && x.F(-2) == u"B" && notPast &&
        x.CL1(0) - x.CL1(-1) >= x.L2(-1) && x.Deducted() == 0 && x.NoSlope() && x.SL1(-1) > 0) {
      x.Restart();
      return "4";
    }
    if (x.E(-1) == kCatValve && x.B(-1) == u"B") {
      x.MoveLeg();
      return "5";
    }
    // Every flexible joint marked F, as the walk stops at every one of them.
    // (Not a second time where an earlier case counted the row from it
    // already: after a fitting at a change of kind, an air valve.)
    if (x.E(-1) == kCatFlexible && x.B(-1) == u"F" && notPast && x.NoSlope()) {
      if (x.Deducted() == 0) x.Restart();
      return "6";
    }
    if (x.E(-2) == kCatFlexible && In(x.C(-2), {u"FA", u"FJ"}) && x.F(-2) != u"F" && notPast &&
        !NoneOrX(x.J(-3)) && x.NoSlope()) {
      if (NoneOrX(x.J(-4)) && x.E(-3) == kCatValve) return "7";
      // An earlier case already counted the row from row r-1's station (the
      // pipes after the flexible pipe carry one): not a second time.
      if (x.Deducted() != 0) return "7";
      // Counted from the station of the row after the flexible pipe; where
      // it carries none, nothing is taken off.
      if (x.J(-3) != x.J(-1) && (x.J(-1) == x.J(0) || NoneOrX(x.J(0))))
        x.RestartAtPreviousStation();
      else if (!NoneOrX(x.J(1)) && (x.J(-1) != x.J(0) || x.J(-3) != x.J(0)))
        x.RestartAtPreviousStation();
      // The row after the flexible pipe is a station row of its own: its
      // station distance took the whole length up to it. (Pipes there whose
      // run this row's centre length no longer holds: it restarted at their
      // station already.)
      else if (x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1) &&
               !(x.Cat(-1) == 1 && x.CL1(0) < x.CL1(-1) + x.L1(-1) * x.L2(-1)))
        x.Restart();
      return "7";
    }
    if (x.r() >= 2 && In(x.C(-2), {u"FA", u"FJ", u"GV"}) && x.F(-2) != u"F" && notPast &&
        x.E(-3) != kCatValve && !NoneOrX(x.J(-3)) && x.J(-3) != x.J(-1) && x.J(-1) != u"X" &&
        x.Deducted() == 0) {
      const bool kept =
          (x.E(-2) == kCatReducingValve && x.J(0) != x.J(-1) &&
           (In(x.M(-1), {u"DIP", u"SP"}) || x.E(-1) == kCatReducingValve)) ||
          (x.E(-1) == kCatReducingValve && SocketOrCollar(x.E(1)) && x.E(0) == kCatShortPipe2) ||
          (x.E(0) == kCatJointPiece && In(x.Class(-1), {7, 8}) && In(x.Class(1), {6, 8})) ||
          (x.E(-1) == kCatJointPiece && In(x.Class(-2), {7, 8}) && In(x.Class(0), {6, 8}));
      // Counted from the station of the row after the valve or adapter;
      // where that row carries none, nothing is taken off.
      if (!kept) x.RestartAtPreviousStation();
      return "8";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 1 && x.Leg(0) && x.D(0) == 0 &&
        x.CL1(0) + x.L1(0) > 0 && x.NoSlope()) {
      x.MoveLeg();
      return "9";
    }
    if (x.E(-2) == kCatReducer && x.Kata() == 1) {
      if (notPast && x.D(-1) == 0 && In(x.B(-1), {u"", u"B"}) && x.Deducted() == 0 &&
          (!NoneOrX(x.J(0)) || x.L2(-1) != 0))
        x.Restart();
      return "10";
    }
    if (x.E(-1) == kCatReducer && x.Kata() == 0 && !In(x.J(0), {u"FR", u"TO"}) &&
        !In(x.J(-1), {u"FR", u"TO"}) && x.D(0) >= 5 && x.L1(0) > 0 && x.L2(0) > 0 &&
        x.E(0) != kCatStraight && x.Deducted() == 0 && x.NoSlope()) {
      if (x.D(0) == 6) {
        x.MoveLeg();
      } else {
        x.CL1(-1) = x.CL1(-1) + x.L2(-1);
        x.CL1(0) = x.L1(0);
      }
      return "11";
    }
    // (After an S-bend the restart chain took its start off already.)
    if (x.E(-2) == kCatReducer && x.E(-1) != kCatReducer && x.Kata() == 0 && x.D(-1) == 6 &&
        notPast && x.CL2(-1) == 0 && x.NoSlope() && x.Deducted() == 0 &&
        !(Has(x.C(-1), u"SB") && x.B(-1) == u"SU")) {
      x.Restart();
      return "12";
    }
    if (x.E(-1) == kCatReducer && x.E(-2) != kCatReducer && x.Kata() == 0 && x.D(-1) >= 5 &&
        !NoneOrX(x.J(-1)) && notPast && x.NoSlope()) {
      x.Restart();
      return "13";
    }
    if (SocketOrCollar(x.E(-2)) && x.E(-3) == kCatReducer && x.Kata() == 0 && x.L2(-2) == 0 &&
        x.L1(-1) == 0 && x.D(-2) >= 5 && !NoneOrX(x.J(-1)) && notPast && x.Deducted() == 0 &&
        x.NoSlope()) {
      x.Restart();
      return "14";
    }
    if (x.Cat(0) == 5 && x.E(0) == kCatValve && x.D(0) >= 5 &&
        !In(x.E(-1), {kCatSplitTee, kCatBranch, kCatFlangedBranch}) && x.Kata() == 0) {
      x.MoveLeg();
      return "15";
    }
    if (x.Cat(0) == 5 && x.E(0) == kCatValve &&
        ValveEndJointType(x.state(), x.r(), 0, x.J(-1)) != x.J(-1) && x.LegState() != 2 &&
        !x.J(-1).empty()) {
      TakeOwnLeg();
      // The fitting's second leg moves on to the valve. A tee's, bend's,
      // hydrant's or air valve's centre length runs only up to its centre
      // (it holds no second leg): it keeps it, and the valve counts on from
      // there. So does an S-bend's, which runs up to its bend point.
      // A pipe has no legs (its first value is a count): the valve counts
      // on over its whole length.
      if (x.L1(-1) > 0 && x.L2(-1) > 0 && !In(x.E(-1), {kCatStraight, kCatStraight2})) {
        if (!In(x.E(-1), {kCatTee, kCatBend}) && x.Cat(-1) != 2 && !Has(x.C(-1), u"SB"))
          x.CL1(-1) = x.CL1(-1) - x.L2(-1);
        x.CL2(0) = x.CL1(0);
        x.CL1(0) = x.L2(-1);
      }
      return "16";
    }
    if (Has(x.C(-1), u"SB") && x.CL2(-1) > 0 && !Has(x.B(-1), u"W") && !Has(x.B(-1), u"F")) {
      x.CL1(0) = x.L2(-1);
      if (!Has(x.E(0), kCatStraight) && x.L1(0) > 0) x.CL1(0) = x.CL1(0) + x.L1(0);
      return "17";
    }
    if (x.CL1(-1) == 0 && !x.J(-1).empty() && x.E(0) == kCatValve && valveAhead) {
      x.CL1(-1) = x.L2(-1);
      return "18";
    }
    return "";
  }

  // Cases 19 to 30: joint-type and diameter changes. "" when none held.
  std::string JointAndSizeChangeCases() {
    CentreRows& x = x_;
    const bool jointChange = x.J(-1) != x.J(0);
    const bool notPast = x.CL1(0) >= x.CL1(-1);

    if (jointChange && !In(x.J(-1), {u"", u"X", u"Z"}) && !NoneOrX(x.J(0)) && x.Cat(-1) == 4 &&
        x.L2(-1) == 0 && x.M(0) == u"DIP" && x.M(-1) == u"DIP" && x.J(-2) == x.J(0))
      return "19";
    if (jointChange && !In(x.J(-1), {u"", u"X", u"Z", u"K"}) && !NoneOrX(x.J(0)) &&
        x.Cat(-1) == 4 && x.L2(-1) == 0 && x.J(-2) == x.J(-1) && x.Deducted() == 0)
      return "20";
    if (jointChange && !NoneOrX(x.J(-1)) && !NoneOrX(x.J(0)) && Has(x.C(-1), u"SB") &&
        !x.B(-1).empty()) {
      // (Not where the S-bend cases counted a fitting of kind Z from the
      // S-bend's point already: its length would come off twice.)
      // Where the S-bend carries no station after all (a collar of the other
      // joint after it), what came off goes back at the end of the pass.
      if (x.CL1(0) > x.CL1(-1) && !In(x.B(-1), {u"U", u"D"}) && !x.CountedFromSBendPoint())
        x.RestartAtPreviousStation();
      return "21";
    }
    // The end after a Z fitting where the joint changes: the run counts from
    // the fitting's station (at its start): its length and the pipe after it. A Z fitting
    // between two rows of one joint changes nothing and takes no station of
    // its own: the end counts on through it; so does one that took no
    // station distance (behind a gate valve that starts the stretch).
    if (NoneOrX(x.J(0)) && x.J(-2) == u"Z" && x.J(-1) != u"Z" && x.L2(-1) > 0 &&
        x.M(-2) != x.M(-1) && x.C(-1) != u"V" && x.C(0) != u"V" && x.CL1(0) != x.L2(-1) &&
        notPast && !In(x.E(-2), {kCatFlexible, kCatValve}) && x.J(-3) != x.J(-1) && x.SL1(-2) > 0) {
      if (!(x.E(-2) == kCatReducer && x.Kata() == 0 && x.D(-1) == 0))
        x.CL1(0) = x.CL1(0) - x.CL1(-1) + x.L2(-2);
      return "22";
    }
    if (x.J(-2) == u"Z" && !In(x.J(-1), {u"", u"FR", u"TO", u"Z"}) && x.L2(-1) > 0 &&
        x.C(-1) != u"V" && x.C(0) != u"V" && x.CL1(0) != x.L2(-1) && notPast && x.Deducted() == 0 &&
        !In(x.E(-2), {kCatFlexible, kCatValve, kCatSplitTee}))
      return "23." + AfterJointValve();
    if (!In(x.J(-2), {u"", u"X", u"Z"}) && !NoneOrX(x.J(0)) && x.J(-2) != x.J(0) &&
        x.J(-2) != x.J(-1) && x.Cat(-1) == 4 && x.L2(-1) == 0 && x.L1(0) == 0) {
      const bool reducerToPolyethylene =
          x.J(-1) == u"P" && In(x.J(-2), {u"GX", u"NS", u"V"}) && x.E(-2) == kCatReducer &&
          x.Kata() == 1 &&
          (code_match::StartsWith(x.C(-2), u"PGX") || code_match::StartsWith(x.C(-2), u"PNS") ||
           code_match::StartsWith(x.C(-2), u"PVSK"));
      if (!reducerToPolyethylene && x.End(10, -2) != 0) x.CL1(0) = 0;
      return "24";
    }
    // As in the restart chain: not at a run's first row.
    if (x.J(-2) == u"X" && !x.J(-1).empty() && x.Deducted() == 0) {
      x.Restart();
      return "25";
    }
    if (x.J(-1) != x.J(-2) && !In(x.J(-2), {u"", u"X", u"Z"}) && !NoneOrX(x.J(-1)) &&
        x.Deducted() == 0)
      return "26." + JointChangeBehind();
    if (x.J(-1) != x.J(-2) && x.J(-2) == x.J(-3) && x.E(-1) == kCatSocket &&
        x.E(-2) == kCatSecondCut && x.Deducted() == 0) {
      x.Restart();
      return "27";
    }
    if (x.D(0) >= 5 && x.D(-1) >= 5 && x.E(-1) != kCatReducer && x.E(0) != kCatReducer &&
        !In(x.J(-1), {u"", u"X", u"TO"}) && !In(x.J(0), {u"", u"X", u"TO"})) {
      // A row of another size between two rows: once restarted at this row
      // (after the station of the odd-sized row), a second restart would take
      // that row's length off twice and leave a negative length. Where the
      // odd-sized row carries no station (a socket), its length comes back.
      if (x.Deducted() == 0) x.RestartAtPreviousStation();
      return "28";
    }
    if (x.D(-1) >= 5 && x.D(-2) >= 5 && !In(x.E(-2), {kCatSplitTee, kCatReducer}) &&
        x.E(-1) != kCatReducer && !In(x.J(-1), {u"", u"X", u"TO"}) &&
        !In(x.J(-2), {u"", u"X", u"TO"})) {
      // Counted from the station of the row after the odd-sized one; where
      // that row carries none (a service saddle, which has no length), the
      // odd-sized row's length is not lost.
      if (x.E(-2) != kCatBranch && !NoneOrX(x.J(0))) x.RestartAtPreviousStation();
      return "29";
    }
    if (x.E(-1) == kCatReducingValve && x.J(0) != x.J(-2) && In(x.M(-2), {u"HPPE", u"VP"}) &&
        (In(x.M(0), {u"DIP", u"SP"}) || x.E(0) == kCatReducingValve)) {
      x.Restart();
      return "30";
    }
    return "";
  }

  // Case 23: a joint or valve row ("Z") two rows back. Each numbered test
  // that fails ends the case without a change; the label names the step.
  std::string AfterJointValve() {
    CentreRows& x = x_;
    if (!(!NoneOrX(x.J(0)) || x.Cat(-1) != 4 || x.E(-1) != kCatSocket)) return "1";
    if (!(x.J(-2) != x.J(0) || !SocketOrCollar(x.E(-1)))) return "2";
    if (!(x.J(-1) != x.J(0) || !SocketOrCollar(x.E(-2)))) return "3";
    if (!(x.J(-2) == x.J(0) || x.E(-1) != kCatReducer || x.Kata() != 0 || x.End(10, -1) != 0))
      return "4";
    if (!(x.E(-2) != kCatReducer || x.Kata() != 0 || x.End(10, -2) != 0)) return "5";
    if (!(x.J(-1) != x.J(0) || x.C(-1) != u"TU" || x.L2(0) != 0 || !NoneOrX(x.J(1)))) return "6";
    if (!(x.J(-3) != x.J(-1) || !SocketOrCollar(x.E(-2)))) return "7";
    if (!((x.J(-3) == x.J(-1) || x.E(-3) != kCatValve || x.E(-2) != kCatReducingValve) &&
          (x.E(-1) != kCatReducingValve || x.E(-2) != kCatReducingValve)))
      return "8";
    if (x.J(-3) == x.J(-1) && x.E(-2) == kCatReducingValve) {
      // Also where the row after the valve carries the station right after
      // it (its distance is its centre length): this row counts from there.
      if ((x.J(-1) == x.J(0) && x.E(-3) == kCatReducingValve) ||
          (x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1)))
        x.Restart();
      return "9";
    }
    if (!(x.J(0) != x.J(-2) || x.E(-2) != kCatReducingValve || x.E(0) != kCatReducingValve))
      return "10";
    if (!(x.J(0) == x.J(-1) || !In(x.E(-2), {kCatReducingValve, kCatJointPiece}) ||
          x.E(0) != kCatSocket || x.E(-1) != kCatShortPipe2))
      return "11";
    if (x.M(-1) == u"VP" && x.M(-2) == u"VP" && x.Vpts() == 0 &&
        (x.J(-1) == u"TV" || x.J(-2) == u"TV")) {
      if (x.J(-2) == x.J(-3) && x.J(0) == x.J(-1)) x.Restart();
      return "12";
    }
    if (!(x.E(0) != kCatJointPiece || !In(x.Class(-1), {7, 8}) || !In(x.Class(1), {6, 8})))
      return "13";
    if (!(x.E(-2) != kCatJointPiece || !In(x.Class(-3), {7, 8}) || !In(x.Class(-1), {6, 8})))
      return "14";
    // Counted from the station the joint puts on row r-1; where row r-1
    // takes none, nothing is taken off.
    x.RestartAtPreviousStation();
    return "15";
  }

  // Case 26: the joint changes between rows r-2 and r-1. Each numbered test
  // that fails ends the case without a change; the label names the step.
  std::string JointChangeBehind() {
    CentreRows& x = x_;
    const auto pair = [&](std::u16string_view a, std::u16string_view b) {
      return (x.J(-2) == a && x.J(-1) == b) || (x.J(-2) == b && x.J(-1) == a);
    };
    if (pair(u"V", u"TV") && x.Vpts() == 0) return "1";
    if (pair(u"HV", u"TV") && x.Vpts() == 0) return "2";
    // (Already counted from row r-1: its length alone, or with this row's
    // own first leg, as after an S-bend with no first leg; after a welded
    // S-bend, less the allowance its second line holds.)
    // (Not where the row's first leg went to its second centre length: its
    // length then holds no leg of its own, and one that matches only by
    // chance, a leg before row r-1 as long as this one, would stay.)
    const double weld = Has(x.C(-1), u"SB") && WideBend(x.B(-1)) ? x.CL2(-1) : 0;
    const bool ownLegHeld = x.L1(0) > 0 && x.CL2(0) == 0;
    if (!(x.CL1(0) != x.L2(-1) && x.CL1(0) != x.L1(-1) + x.L2(-1) &&
          !(ownLegHeld && x.CL1(0) == x.L2(-1) + x.L1(0)) &&
          !(weld > 0 && (x.CL1(0) == x.L2(-1) - weld ||
                         (x.L1(0) > 0 && x.CL1(0) == x.L2(-1) + x.L1(0) - weld)))))
      return "3";
    const auto kAtDuctileSocket = [&](int32_t kRow, int32_t other) {
      return x.J(kRow) == u"K" && SocketOrCollar(x.E(kRow)) &&
             (In(x.J(other), {u"A", u"T"}) || x.M(other) == u"DIP");
    };
    if (kAtDuctileSocket(-1, -2) || kAtDuctileSocket(-2, -1)) return "4";
    if (!(x.J(-1) != x.J(0) || !SocketOrCollar(x.E(-2)) || !x.J(-3).empty())) return "5";
    if (!(!NoneOrX(x.J(0)) || x.E(-1) != kCatSplitTee)) return "6";
    if ((x.E(-1) == kCatFlangedBranch && !x.B(-1).empty()) ||
        (x.E(-2) == kCatFlangedBranch && !x.F(-2).empty()) ||
        (x.E(-3) == kCatFlangedBranch && !x.F(-3).empty()))
      return "7";
    const bool flexOrReducing1 = In(x.E(-1), {kCatFlexible, kCatReducingValve});
    if (!(!flexOrReducing1 || (x.J(-2) != x.J(0) && x.J(-3) != x.J(0)))) return "8";
    if (flexOrReducing1 &&
        (In(x.J(-2), {u"F", u"K"}) ||
         In(x.E(-2), {kCatValve, kCatReducingValve, kCatShortPipe1, kCatShortPipe2}) ||
         (x.Class(-1) == 8 && In(x.Class(-2), {7, 8, 11})))) {
      // Two valves in a row: counted from the first one's station, where it
      // carries one.
      if (x.E(0) == kCatReducingValve && x.E(-1) == kCatReducingValve) x.RestartAtPreviousStation();
      return "9";
    }
    if (!(!In(x.E(-2), {kCatReducingValve, kCatFlexible, kCatValve}) || x.J(-1) != x.J(-3))) {
      // The row after a flexible pipe is a station row of its own: its
      // station distance took the whole length up to it.
      if (x.E(-2) == kCatFlexible && x.SL1(-1) > 0 && x.SL1(-1) == x.CL1(-1)) x.Restart();
      return "10";
    }
    if (!(!SocketOrCollar(x.E(-1)) || !NoneOrX(x.J(0)) || x.CL1(0) != x.CL1(-1))) return "11";
    if (!(x.J(-3) != x.J(-1) || !In(x.J(-2), {u"TO", u"FR"}))) return "12";
    if (!(x.J(-2) != x.J(0) || !In(x.J(-1), {u"TO", u"FR"}))) return "13";
    if (x.E(-1) == kCatReducer) return "14";
    const bool reducer2 = x.E(-2) == kCatReducer;
    if (x.M(-1) == u"DIP" && x.M(-2) == u"DIP" && reducer2 && x.End(10, -2) == 0) return "15";
    if (x.M(-1) == u"VP" && x.M(-2) == u"DIP" && reducer2 && x.End(11, -2) == 0) return "16";
    if (x.M(-1) == u"HPPE" && x.M(-2) == u"DIP" && reducer2 && x.End(12, -2) == 0) return "17";
    if (x.M(-1) == u"VP" && x.M(-2) == u"HPPE" && x.Kata() == 1 && reducer2 && x.End(21, -1) == 0)
      return "18";
    if (x.M(-1) == u"HPPE" && x.M(-2) == u"VP" && x.Kata() == 1 && reducer2 && x.End(21, -1) == 0)
      return "19";
    if (reducer2 && x.Kata() == 0 && x.D(-1) == 0 && x.D(-2) == 5) return "20";
    if (NoneOrX(x.J(0))) return "21";
    if (!(x.E(-1) != kCatJointPiece || !In(x.Class(-2), {7, 8}) || !In(x.Class(0), {6, 8})))
      return "22";
    // The row after the change counts from the station the change puts on
    // row r-1; where row r-1 takes none, nothing is taken off.
    x.RestartAtPreviousStation();
    return "23";
  }

  CentreRows x_;
};

}  // namespace

ChainTrace RunFittingChain(LengthPass& p, const CentreCaseSteps& steps) {
  return FittingChain(p, steps).Run();
}

}  // namespace centre_cases

void CentreLengthChain4(LengthPass& p) {
  const centre_cases::CentreCaseSteps steps;
  centre_cases::RunFittingChain(p, steps);
}

}  // namespace sayanami
