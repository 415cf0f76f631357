// The rule-2 road of the station-distance phase: rows at valves, reducers,
// flexible pipes, sockets and run starts. The bend-point step gives the row
// its centre length; a first chain corrects it, the bend geometry runs, and a
// second chain moves station distances across run starts and S-bends.
#include <algorithm>
#include <cmath>

#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "compute/ip_geometry.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/open_slopes.h"
#include "compute/station_length_rows.h"
#include "compute/station_length_steps.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using namespace station_rows;

namespace {

// The flanged Z items: flexible pipe, flange adaptor, pressure-reducing valve.
bool IsFlangedFitting(std::u16string_view code) { return IsOneOf(code, {u"FJ", u"FA", u"GV"}); }

// A gate valve with a front, side or back code before the run's end row that
// took no station distance of its own: no row before the end took the
// length up to it, and the end row's centre length runs on through the
// valve (the restart chain does not start it again there).
bool EndAfterValveWithoutStation(LengthPass& p, Rows& row) {
  return NoJoint(p.J[0]) && p.C[0].empty() && p.E[-1] == kCatValve &&
         IsOneOf(p.B[-1], {u"F", u"S", u"B"}) && row.SL1(-1) == 0;
}

// Inner list of first-chain case 6 (the row after a gate valve, flexible
// pipe or valve fitting), then its closing test.
int32_t FirstChainCaseSixInner(LengthPass& p, Rows& row) {
  const std::u16string &Jm1 = p.J[-1], &J0 = p.J[0];
  const std::u16string &E0 = p.E[0], &C0 = p.C[0], &B0 = p.B[0], &Bm1 = p.B[-1];
  const int32_t kata = p.state.settings.KATAOTIKAN;
  // A flexible joint or reducing valve marked F is a station row the walk
  // stops at, also where its joint is the valve's: its distance is its
  // centre length, the valve's length run up to it (dropped, that length
  // would count nowhere).
  const bool flexibleStop = IsOneOf(E0, {kCatFlexible, kCatReducingValve}) && B0 == u"F" &&
                            row.Entered() == 0 && row.CL1(0) > 0;
  int32_t item;
  if (p.DN >= 5 && kata == 1) {
    item = 1;
  } else if (E0 == kCatReducer && p.D[0] == 0 && kata == 0) {
    // A reducer carries no station of its own: the valve's length runs on
    // to the next station row with the reducer's, as after a pipe. One with
    // an S-bend's W allowance (a second distance) stays a station row.
    if (row.SL2(0) == 0) row.SL1(0) = 0;
    item = 2;
  } else if (!Contains(E0, kCatStraight) && row.L1(0) > 0) {
    item = 3;
  } else if (E0 == kCatValve && p.F[1] == u"F") {
    row.SL1(0) = row.CL1(0) + row.L2(0);
    item = 4;
  } else if ((J0 == u"Z" && (B0 == u"F" || Bm1 == u"B")) || (Contains(C0, u"SB") && B0 == u"SU") ||
             flexibleStop) {
    item = 5;
  } else if (J0 != u"Z" && Jm1 != u"Z" && J0 != Jm1) {
    item = 6;
  } else if (NoJoint(J0)) {
    item = 7;
  } else {
    row.SL1(0) = 0;
    item = 8;
  }
  // A row without a code after a gate valve takes the valve's second leg.
  if (EndAfterValveWithoutStation(p, row))
    row.SL1(0) = row.CL1(0);
  else if (C0.empty() && p.E[-1] == kCatValve && IsOneOf(Bm1, {u"S", u"F", u""}))
    row.SL1(0) = row.L2(-1);
  return item;
}

// Inner list of first-chain case 13 (the row after a socket).
int32_t FirstChainCaseThirteenInner(LengthPass& p, Rows& row) {
  const std::u16string &Jm2 = p.J[-2], &Jm1 = p.J[-1], &J0 = p.J[0];
  if (row.L2(-1) == 0 && Jm2 == J0) {
    row.SL1(0) = 0;
    row.SL1(-1) = 0;
    return 1;
  }
  if (row.L2(-1) == row.SL1(0)) return 2;
  if (row.L2(-1) == 0 && Jm2 != J0 && Jm2 == Jm1) return 3;
  row.SL1(0) = 0;
  return 4;
}

// A pressure-reducing valve between a plastic line and a ductile or steel one
// (or another such valve) keeps its station distance.
bool ReducingValveAtPlasticChange(std::u16string_view valveCategory, std::u16string_view jBefore,
                                  std::u16string_view jAfter, std::u16string_view mBefore,
                                  std::u16string_view mAfter, std::u16string_view eAfter) {
  return valveCategory == kCatReducingValve && jAfter != jBefore &&
         IsOneOf(mBefore, {u"HPPE", u"VP"}) &&
         (IsOneOf(mAfter, {u"DIP", u"SP"}) || eAfter == kCatReducingValve);
}

// Inner list of second-chain case 1 (a row without a joint type after a
// bend-text row or a row without lengths).
int32_t SecondChainCaseOneInner(LengthPass& p, Rows& row) {
  const std::u16string &Jm1 = p.J[-1], &Em1 = p.E[-1], &Bm1 = p.B[-1];
  // (Every valve fitting the walk stops at under F, not only FA and GV: the
  // walk takes its station from its centre length, and the end counts on
  // from there.)
  if ((IsOneOf(p.C[-1], {u"FA", u"GV"}) || Em1 == kCatFlexible || Em1 == kCatReducingValve) &&
      Bm1 == u"F")
    return 1;
  const bool pipeBefore = !Jm1.empty() && (row.L1(-1) == 0 || Em1 == kCatStraight);
  if (row.Entered() == 1) {
    if (pipeBefore) row.SL1(-1) = 0;
    return 2;
  }
  // A slope S-bend behind an existing pipe or a reducer stands where that
  // row ends (see the second chain): this row counts its own distance from
  // there.
  const bool slopeSBendBehindExisting = Contains(p.C[-1], u"SB") && IsOneOf(Bm1, {u"U", u"D"}) &&
                                        (p.J[-2] == u"X" || p.E[-2] == kCatReducer);
  if (pipeBefore && Em1 != kCatBend && Bm1 != u"SU" && !slopeSBendBehindExisting) {
    // The pipe's distance moves here. Where this row's centre length
    // started afresh at the pipe (after a reducer), the pipe's distance is
    // up to its start and this row adds the pipe, also a short or cut pipe
    // whose length stands on its second line; where it runs on through the
    // pipe from the same station, it holds both already.
    // (Not where this row's centre length started afresh at a valve and its
    // distance is that valve's second leg alone: that it equals the run up
    // to the valve is chance.)
    const bool fromValveStart = row.Cat(-1) == 5 && p.PrecedingDeducted == 1 &&
                                row.SL1(0) == row.L2(-1) &&
                                std::abs(row.CL1(0) - row.L2(-1)) <= 0.5;
    const bool runsOn = row.SL1(0) == row.SL1(-1) + row.L1(-1) * row.L2(-1) && !fromValveStart;
    // A valve without a first leg before it: this row's distance starts at
    // the valve's start, which stands the valve's distance (or, where the
    // valve carries none, the centre length run up to it) past the station
    // before; both go on here. (Not where a station typed on the valve
    // makes it a station row: this row counts from the valve itself.)
    const bool valveBefore = row.Cat(-1) == 5 && row.L1(-1) == 0 && row.L2(-1) > 0 &&
                             p.PrecedingDeducted == 1 && !runsOn && row.SL1(0) > 0 &&
                             !IsTypedStationAnchor(p.state, p.r - 1);
    // (So does any other row filed with the pipes whose length stands on
    // its second line, a flange or a hydrant with a bend text, where this
    // row's centre length restarted at it and holds that length alone, and
    // no station typed on it anchors the walk there: its station is its
    // start, where a size change put it. A cap or a socket with a bend text
    // where the kind changes to it stands the same way: its station is its
    // start.)
    const bool lengthOnSecondLine =
        row.L1(-1) == 0 &&
        (IsOneOf(Em1, {kCatShortPipe, kCatShortPipe1, kCatShortPipe2, kCatFirstCut, kCatSecondCut,
                       kCatReducer}) ||
         ((row.Cat(-1) == 1 || Em1 == kCatCap || Em1 == kCatSocket) && row.L2(-1) > 0 &&
          Jm1 != kKindX && std::abs(row.CL1(0) - row.L2(-1)) <= 0.5 &&
          !IsTypedStationAnchor(p.state, p.r - 1)));
    if (row.SL1(-1) > 0 && p.PrecedingDeducted == 1 &&
        ((Contains(Em1, kCatStraight) && row.L1(-1) > 0) || lengthOnSecondLine))
      row.SL1(0) = row.SL1(-1) + row.CL1(0);
    else if (valveBefore)
      row.SL1(0) += row.SL1(-1) > 0 ? row.SL1(-1) : std::max(0.0, RoundHalfEven(row.CL1(-1)));
    else if (row.SL1(-1) > 0 && !runsOn)
      row.SL1(0) = row.SL1(-1);
    row.SL1(-1) = 0;
    return 3;
  }
  return 4;
}

// Steps of second-chain case 2 (an S-bend row with a front or back mark).
void SecondChainSBendSteps(LengthPass& p, Rows& row) {
  const std::u16string& B0 = p.B[0];
  if (Contains(B0, u"BW")) {
    row.SL1(0) = row.CL1(0);
  } else if (!Contains(B0, u"W")) {
    row.SL2(0) = row.L1(0);
    // (A distance of the fitting's second leg alone counts from the fitting
    // before, at its point: that one keeps its own, whatever it equals.)
    const bool fromFittingPoint =
        row.L1(-1) > 0 && row.L2(-1) > 0 && p.E[-1] != kCatStraight && row.SL1(0) == row.L2(-1);
    if (row.SL1(0) == row.SL1(-1) && row.L1(0) > 0 && !fromFittingPoint) row.SL1(-1) = 0;
  }
  if (p.J[-1].empty() && Contains(B0, u"F")) {
    row.SL1(0) = row.CL1(0);
    if (!Contains(B0, u"W")) row.SL2(0) = 0;
  }
}

}  // namespace

int32_t RunRuleTwoFirstChain(LengthPass& p, int32_t ruleTwo, StationPhaseTrace& trace) {
  Rows row(p);
  const std::u16string &Jm2 = p.J[-2], &Jm1 = p.J[-1], &J0 = p.J[0], &J1 = p.J[1];
  const std::u16string &Em2 = p.E[-2], &Em1 = p.E[-1], &E0 = p.E[0], &E1 = p.E[1];
  const std::u16string &Mm2 = p.M[-2], &Mm1 = p.M[-1], &M0 = p.M[0], &M1 = p.M[1];
  const std::u16string &Cm1 = p.C[-1], &C0 = p.C[0];
  const std::u16string &Bm1 = p.B[-1], &B0 = p.B[0];
  const int32_t kata = p.state.settings.KATAOTIKAN;
  const int32_t D0 = p.D[0];
  const bool jointChangeBack = !(Jm1 == J0 || IsOneOf(Jm1, {u"", u"X", u"Z"}));

  // 1. A branch after a bend-text row takes the previous station distance,
  // where the bend geometry gave it one (a pair that closes there). A code
  // that closes no pair gives the branch none: the row counts on as without
  // the code.
  if ((E0 == kCatBranch || Em1 == kCatFlangedBranch || IsOneOf(Cm1, {u"F", u"-F", u"NF", u"FM"})) &&
      !Bm1.empty() && NoJoint(J0) && row.Entered() == 0 && row.SL1(-1) != 0) {
    row.SL1(0) = row.SL1(-1);
    return 1;
  }
  // 2. A gate valve, or a fitting at a change of joint type or size.
  {
    const bool change = (Jm1 != J0 && !Jm1.empty() && !J0.empty()) || D0 >= 5;
    const int32_t cat = row.Cat(0);
    const bool fitting = IsAmong(cat, {2, 3}) || (cat == 5 && row.L1(0) > 0) ||
                         ((C0 == u"FA" || Contains(C0, u"FJ") || Contains(C0, u"GV")) &&
                          (B0 == u"F" || Bm1 == u"B"));
    if (E0 == kCatValve || (change && fitting)) {
      trace.fitting = RunFittingJunctionSteps(p, ruleTwo);
      return 2;
    }
  }
  // 3. A reducer whose length counts on this side: nothing.
  if (E0 == kCatReducer && !(J1 == J0 || J1.empty()) &&
      ((kata == 0 && D0 == 5) || (kata == 1 && p.DN == 5)))
    return 3;
  // 4, 5. The row after a reducer.
  if (Em1 == kCatReducer && Jm1 == J0 && !J0.empty() &&
      ((kata == 0 && D0 == 6) || (kata == 1 && D0 == 0)) && row.CL2(0) > 0 && row.L1(0) > 0) {
    // An S-bend under F or B (also DF, UB ..), SF or SB stands at the end of
    // its first leg: its distance takes the leg (the bend geometry, where it
    // runs, measures the same), and no second distance counts it again.
    // A welded S-bend keeps its first leg on its first line: its distances
    // stand as the bend point gave them.
    if (Contains(C0, u"SB") && (Contains(B0, u"F") || Contains(B0, u"B")) && !Contains(B0, u"W"))
      row.SL1(0) = row.CL1(0) + row.CL2(0);
    else if (!(Contains(C0, u"SB") && Contains(B0, u"W")))
      row.SL2(0) = row.CL2(0);
    row.SL1(-1) = 0;
    return 4;
  }
  if (Em1 == kCatReducer && Jm2 == Jm1 && !Jm1.empty() && kata == 1 && D0 == 0) {
    row.SL1(-1) = 0;
    return 5;
  }
  // 6. The row after a gate valve, flexible pipe or valve fitting. A plane
  // code on the gate valve that no pair takes counts as none: the rows after
  // the valve count from it as without the code, where case 7 would drop the
  // valve's length from the row after it and no pair would give it back.
  const bool valveCodeAlone = Em1 == kCatValve && !Bm1.empty() &&
                              (Bm1[0] == u'S' || Bm1[0] == u'O') && Bm1.size() >= 2 &&
                              !PlaneBendHasPair(p.state, p.r - 1);
  // Any other code on a gate valve (an S-bend's W or side code, a slope
  // letter without its pair) names nothing of the valve: the row of a run
  // after it counts as after a valve without a code.
  const bool valveCodeNone = Em1 == kCatValve && !Bm1.empty() && !NoJoint(J0) &&
                             !IsOneOf(Bm1, {u"F", u"S", u"B"}) && Bm1[0] != u'S' &&
                             Bm1[0] != u'O' && ClosedSlopeAround(p.state, p.r - 1).opening == 0;
  if ((IsOneOf(Em1, {kCatValve, kCatFlexible}) || IsOneOf(Cm1, {u"FA", u"GV"})) &&
      (IsOneOf(Bm1, {u"F", u"S"}) ||
       (Em1 == kCatValve && (Bm1.empty() || valveCodeAlone || valveCodeNone)))) {
    trace.firstChainInner = FirstChainCaseSixInner(p, row);
    return 6;
  }
  // Such a code on a gate valve that ends its stretch names nothing either:
  // the end keeps the valve's length.
  const bool valveCodeNoneAtEnd =
      Em1 == kCatValve && !Bm1.empty() && NoJoint(J0) && !IsOneOf(Bm1, {u"F", u"S", u"B"}) &&
      Bm1[0] != u'S' && Bm1[0] != u'O' && ClosedSlopeAround(p.state, p.r - 1).opening == 0;
  if (row.SL1(0) > 0 && Em1 == kCatValve && Bm1 != u"B" && row.L1(0) == 0 && !valveCodeNoneAtEnd) {
    row.SL1(0) = 0;
    return 7;
  }
  if (row.SL1(-1) > 0 && row.Kind(-1) == u"Z" && IsFlangedFitting(Cm1) && Em1 != kCatSplitTee &&
      Bm1 != u"F") {
    if (ReducingValveAtPlasticChange(Em1, Jm2, J0, Mm2, M0, E0))
      row.SL1(0) = 0;
    else
      row.SL1(-1) = 0;
    return 8;
  }
  if (row.Kind(-1) == u"Z" && NoJoint(row.Kind(-2)) && Cm1 == u"FJ" && Bm1 != u"F" &&
      !NoJoint(J0)) {
    row.SL1(0) = 0;
    return 9;
  }
  // (A fitting marked B is a bend point: the centre length after it starts
  // afresh there, so it keeps the run up to it as its distance, as under F.)
  if (row.Kind(0) == u"Z" && IsFlangedFitting(C0) && !IsOneOf(B0, {u"F", u"B"}) &&
      row.Kind(-1) != u"X") {
    if (!ReducingValveAtPlasticChange(E0, Jm1, J1, Mm1, M1, E1)) row.SL1(0) = 0;
    return 10;
  }
  if (C0.empty() && Em1 == kCatValve) {
    row.SL1(0) = EndAfterValveWithoutStation(p, row) ? row.CL1(0) : row.L2(-1);
    return 11;
  }
  if (jointChangeBack && row.CL2(0) > 0) {
    row.SL1(0) = row.CL1(0);
    // An S-bend leg item stands at its point: its first leg is counted too.
    if (IsSBendLegCode(C0) && row.L1(0) > 0) row.SL1(0) = row.CL1(0) + row.CL2(0);
    return 12;
  }
  if (jointChangeBack && !NoJoint(J0) && Em1 == kCatSocket && !IsAmong(row.Cat(-1), {2, 3}) &&
      row.SL1(-1) > 0 && !Contains(Cm1, u"SB") && !Contains(Cm1, u"ﾃﾞｰﾀ")) {
    trace.firstChainInner = FirstChainCaseThirteenInner(p, row);
    return 13;
  }
  if (J1 == u"Z" && row.Code(1) == u"V" && J0 == u"Z" && NoJoint(Jm1) && C0 == u"FJ" &&
      row.SL1(0) == row.CL1(0)) {
    row.SL1(0) = 0;
    return 14;
  }
  if (Em2 == kCatReducingValve && (Em1 == kCatReducingValve || IsOneOf(Mm1, {u"DIP", u"SP"})) &&
      IsOneOf(M0, {u"HPPE", u"SP"}))
    return 15;
  if (Em1 == kCatReducingValve && !NoJoint(Jm2) && !NoJoint(J0) &&
      row.CL1(0) + row.L2(0) == row.CL1(1)) {
    row.SL1(0) = 0;
    return 16;
  }
  // (Not before a fitting whose centre length holds its own first leg: one
  // that ran on through this row would hold that leg on top, so the sum
  // matches only by chance, its centre length starting afresh here and its
  // leg as long as this row's run, two 90° bends around a flexible pipe.)
  // An S-bend with no first leg is no station row the walk advances at:
  // where the centre length runs on through it to such a fitting, leg and
  // all, it carries none either, and its extra length waits for that
  // fitting.
  const bool nextHoldsOwnLeg = row.L1(1) > 0 && row.Cat(1) != 1 && row.CL2(1) == 0;
  const bool runsOnThroughSBend =
      nextHoldsOwnLeg && Contains(C0, u"SB") && row.CL1(0) + row.L2(0) + row.L1(1) == row.CL1(1);
  if (row.L1(0) == 0 && !NoJoint(J0) && E0 != kCatReducingValve &&
      ((row.CL1(0) + row.L2(0) == row.CL1(1) && !nextHoldsOwnLeg) || runsOnThroughSBend)) {
    if (!(E0 == kCatReducer && kata == 0 && D0 == 5)) {
      // The S-bend's extra length this distance took off waits for the
      // next one.
      if (trace.bendPoint == BendPointOutcome::Subtracted)
        p.state.PendingBendAllowance += row.CL1(0) - row.SL1(0);
      row.SL1(0) = 0;
    }
    return 17;
  }
  if (Jm1 != Jm2 && E0 == kCatReducingValve && Em2 == kCatSocket && Em1 == kCatShortPipe2) {
    row.SL1(0) = 0;
    return 18;
  }
  if (Em1 == kCatReducingValve && E1 == kCatSocket && E0 == kCatShortPipe2) {
    row.SL1(0) = 0;
    return 19;
  }
  if (Em1 == kCatJointPiece && IsAmong(row.Class(-2), {7, 8}) && IsAmong(row.Class(0), {6, 8})) {
    row.SL1(0) = 0;
    return 20;
  }
  return 0;
}

int32_t RunRuleTwoSecondChain(LengthPass& p, StationPhaseTrace& trace) {
  Rows row(p);
  const std::u16string &Jm2 = p.J[-2], &Jm1 = p.J[-1], &J0 = p.J[0];
  const std::u16string &C0 = p.C[0], &B0 = p.B[0];

  if (J0.empty() && (!p.B[-1].empty() || (row.L1(-1) == 0 && row.L2(-1) == 0))) {
    trace.secondChainInner = SecondChainCaseOneInner(p, row);
    return 1;
  }
  // Behind an existing pipe the S-bend's distance already holds its first
  // leg (the bend case counts it there): no second distance for it.
  if (Contains(C0, u"SB") && !(Jm1 == J0 || IsOneOf(Jm1, {u"FR", u"TO", u"X"})) &&
      (Contains(B0, u"F") || Contains(B0, u"B")) && row.L1(0) != 0) {
    SecondChainSBendSteps(p, row);
    return 2;
  }
  // A slope S-bend behind an existing pipe or a reducer: its station stands
  // where that row ends (the bend geometry measured it past the S-bend),
  // and the rows after it count its length themselves.
  if (Contains(C0, u"SB") && (Jm1 == u"X" || p.E[-1] == kCatReducer) && IsOneOf(B0, {u"U", u"D"})) {
    row.SL1(0) = row.CL1(0);
    return 3;
  }
  if (Jm1 == u"X" && Jm2 == u"X") {
    row.SL1(-1) = 0;
    return 4;
  }
  if (Jm2 == u"X" && row.SL1(-1) == 0 && RoundHalfEven(row.CL1(-1)) != 0) {
    row.SL1(-1) = row.CL1(-1);
    return 5;
  }
  if (p.E[0] == kCatValve && B0 == u"F" && row.SL2(0) > 0 && !NoJoint(Jm2)) {
    row.SL1(-1) = 0;
    return 6;
  }
  if (KeepCentreLengthOnValveBefore(p)) return 7;
  return 0;
}

bool KeepCentreLengthOnValveBefore(LengthPass& p) {
  Rows row(p);
  // A gate valve that is no station point of its own (its ends join the
  // joint before it) passes its running centre length on; when this row
  // starts the centre length again after it, that length would count
  // nowhere. The valve keeps it as its station distance, as a row before a
  // skipped row does.
  if (p.E[-1] != kCatValve || p.PrecedingDeducted != 1 || row.SL1(-1) != 0 ||
      RoundHalfEven(row.CL1(-1)) == 0)
    return false;
  // Right after an S-bend, less its extra length along the pipe, which no
  // later station distance takes off now.
  row.SL1(-1) = row.CL1(-1) - (p.r >= 3 ? SBendPendingAllowance(p.state, p.r - 2) : 0);
  // An S-bend measured its distance back past the valve; it counts from
  // the valve now.
  RemeasureSBendStationLength(p.state, p.r);
  return true;
}

void RunRuleTwoRoad(LengthPass& p, int32_t ruleTwo, StationPhaseTrace& trace) {
  trace.bendPoint = RunBendPointStep(p);
  trace.bendPointRan = true;
  trace.firstChainCase = RunRuleTwoFirstChain(p, ruleTwo, trace);
  RunBendGeometry(p);
  trace.geometryRun = true;
  trace.secondChainCase = RunRuleTwoSecondChain(p, trace);
  // A fitting right after a gate valve marked B keeps its first leg on its
  // second line (the leg counts after the valve): the walk adds it as the
  // row's second distance, which no case above gave it.
  Rows row(p);
  if (p.E[-1] == kCatValve && p.B[-1] == u"B" && row.L1(0) > 0 && row.CL2(0) == row.L1(0) &&
      row.SL1(0) > 0 && row.SL2(0) == 0 && !Contains(p.C[0], u"SB") && row.Entered() == 0 &&
      p.state.OpenSlopeBend.empty())
    row.SL2(0) = row.CL2(0);
}

}  // namespace sayanami
