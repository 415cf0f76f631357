// Station distances around a joint or size change at a gate valve or a
// fitting: the previous row takes its own centre length as its station
// distance unless the junction rules it out, and then its second centre
// length is placed on row r-1 or handed on to row r.
#include <cmath>

#include "codes/end_conditions.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "compute/station_length_rows.h"
#include "compute/station_length_steps.h"

namespace sayanami {

using namespace station_rows;

namespace {

// Step 1: the test that keeps StationLen1(r-1) from taking CentreLen1(r-1),
// 1..13 in their order, or 0 when none holds.
int32_t PreviousRowVeto(LengthPass& p, Rows& row, int32_t ruleTwo) {
  const AppState& s = p.state;
  const int32_t r = p.r;
  const std::u16string &Jm2 = p.J[-2], &Jm1 = p.J[-1], &J0 = p.J[0];
  const std::u16string &Em1 = p.E[-1], &E0 = p.E[0];
  const std::u16string &Mm1 = p.M[-1], &M0 = p.M[0], &M1 = p.M[1];
  const std::u16string &Cm1 = p.C[-1], &C0 = p.C[0], &Bm1 = p.B[-1], &B0 = p.B[0];

  if (TestEndCondition(s, kEndJointChangeAcrossRow, r - 1) == 0) return 1;
  if (TestEndCondition(s, kEndJointChangeAcrossRow, r) == 0) return 2;
  if ((J0 == u"FR" && Jm1 != u"X") || Jm1 == u"FR" || Jm2 == u"FR" ||
      (J0 == u"TO" && Jm1 != u"X") || Jm1 == u"TO" || Jm2 == u"TO")
    return 3;
  if (M0 == u"VP" && IsOneOf(M1, {u"VP", u""}) && IsOneOf(Mm1, {u"VP", u""})) return 4;
  if (Em1 == kCatFlexible && J0 != p.JJprev && B0 != u"F") return 5;
  if (E0 == kCatFlexible && Jm1 != JunctionJointType(s, r, 0) && (B0 == u"F" || Bm1 == u"B"))
    return 6;
  if (E0 == kCatValve && ValveEndJointType(s, r, 0, row.Kind(-1)) == Jm1 &&
      !IsOneOf(Em1, {kCatSplitTee, kCatReducer}) && B0 != u"F")
    return 7;
  if (E0 == kCatValve && C0 == u"V" && B0 == u"F") return 8;
  if (J0 != Jm1 && ruleTwo == kJunctionLengthPass && row.L1(0) > 0 && row.L2(0) > 0 &&
      E0 != kCatStraight)
    return 9;
  if (Em1 == kCatReducer) return 10;
  if (IsOneOf(Cm1, {u"FJ", u"FA", u"GV"}) && Bm1 != u"F" && row.L1(0) > 0) return 11;
  if (Em1 == kCatBend && !Bm1.empty()) return 12;
  if (Jm1.empty()) return 13;
  return 0;
}

// The previous row's station distances become its two centre lengths.
void TakeBothCentreLengths(Rows& row) {
  row.SL1(-1) = row.CL1(-1);
  row.SL2(-1) = row.CL2(-1);
}

// List 2a: row r-1 carries a second centre length.
int32_t ListTwoA(LengthPass& p, Rows& row) {
  const std::u16string &Jm2 = p.J[-2], &Jm1 = p.J[-1], &J0 = p.J[0];
  const std::u16string &Cm2 = p.C[-2], &Cm1 = p.C[-1], &C0 = p.C[0];
  const bool change = !(Jm1 == J0 || Jm1.empty());
  const bool bothCentres = row.CL1(-1) > 0 && row.CL2(-1) > 0;

  if (change && (J0 == u"Z" || Jm1 == u"Z") && (C0 == u"V" || Cm1 == u"V")) {
    if (IsAmong(row.Cat(-1), {2, 3}) && ((p.E[-2] == kCatValve && p.F[-2] == u"B") ||
                                         (IsOneOf(Cm2, {u"FJ", u"FA", u"GV"}) && p.B[-1] != u"F")))
      TakeBothCentreLengths(row);
    return 1;
  }
  if (Jm1 == u"X" && bothCentres) {
    TakeBothCentreLengths(row);
    return 2;
  }
  if (change && bothCentres && p.E[-1] == kCatReducer && row.Dia(-1) < 0 && p.D[0] == 0) {
    TakeBothCentreLengths(row);
    if (Jm2 != Jm1 && row.SL2(-2) == 0) row.SL1(-2) = 0;
    return 3;
  }
  if (change && bothCentres && p.D[0] == 0) {
    // A row with no first leg (a gate valve after a bend) holds the run up
    // to it in both centre lengths, and its distance has taken it already:
    // no second distance after it.
    if (row.L1(-1) > 0)
      TakeBothCentreLengths(row);
    else
      row.SL1(-1) = row.CL1(-1);
    // The row's own first leg, moved to its second centre length at the
    // change, follows its station as after a row without one (list 2b).
    // A row without a first leg (a gate valve) has none to follow: its
    // second centre length is the previous row's second leg, which its
    // distance holds already.
    if (row.L1(0) > 0 && row.CL2(0) > 0 && row.SL2(0) == 0) row.SL2(0) = row.CL2(0);
    return 4;
  }
  if (change && Jm1 != u"Z" &&
      (IsAmong(row.Cat(-1), {2, 3}) || (row.Cat(-1) == 5 && row.L1(-1) > 0)) && row.CL2(-1) > 0) {
    row.SL1(0) = row.CL2(-1);
    row.SL2(0) = row.L1(0);
    return 5;
  }
  if (change && Jm2 == Jm1 && bothCentres) {
    row.SL1(-1) = row.CL1(-1) + row.CL2(-1);
    return 6;
  }
  if (Jm2 == u"Z" && p.F[-2] == u"B" && bothCentres) {
    row.SL2(-1) = row.CL2(-1);
    return 7;
  }
  if (Jm1 == J0) return 8;
  row.SL1(-1) = row.CL2(-1);
  return 9;
}

// Inner list 1 of list 2b: the row after a valve fitting or flexible pipe.
int32_t ListTwoBInnerOne(LengthPass& p, Rows& row) {
  if (row.L1(0) > 0 && row.Cat(0) != 1 && p.J[-2] != p.J[0] && row.CL2(0) > 0) {
    // The previous row's distance drops where this row's centre length
    // runs on through it from the station before; where it starts again at
    // the previous row, its own length and no more, the run up to it stays
    // there.
    const bool restartedThere = row.SL1(-1) > 0 && row.L2(-1) > 0 &&
                                std::abs(row.CL1(0) - row.L2(-1)) <= 0.5 &&
                                row.CL1(0) < row.CL1(-1) + row.L2(-1) - 0.5;
    row.SL1(0) = row.CL1(0);
    row.SL2(0) = row.L1(0);
    if (p.B[-1].empty() && !restartedThere) row.SL1(-1) = 0;
    return 1;
  }
  if (row.SL1(0) >= row.SL1(-1) &&
      (row.L1(0) <= 0 || p.E[0] == kCatStraight || IsOneOf(p.C[0], {u"3P", u"4P"}))) {
    row.SL1(0) = row.SL1(0) - row.SL1(-1);
    return 2;
  }
  return 3;
}

// Inner list 3 of list 2b: a joint change with a second centre length on row r.
int32_t ListTwoBInnerThree(LengthPass& p, Rows& row) {
  const int32_t kata = p.state.settings.KATAOTIKAN;
  const bool reducerBefore = p.E[-1] == kCatReducer;
  if (kata == 1 && reducerBefore && row.Dia(-1) > 0 && p.D[0] == 6) {
    row.SL2(0) = row.CL2(0);
    return 1;
  }
  if (kata == 1 && reducerBefore && p.D[0] == 0) {
    row.SL2(0) = row.CL2(0);
    if (row.L1(-1) == 0) row.SL1(-1) = 0;
    return 2;
  }
  if (row.L1(0) > 0 && row.Cat(0) != 1) {
    row.SL2(0) = row.CL2(0);
    return 3;
  }
  row.SL1(0) = row.CL2(0);
  return 4;
}

// List 2b: row r-1 is an S-bend or carries no second centre length.
int32_t ListTwoB(LengthPass& p, Rows& row, int32_t& inner) {
  const std::u16string &Jm1 = p.J[-1], &J0 = p.J[0];
  const std::u16string &Cm1 = p.C[-1], &C0 = p.C[0], &Bm1 = p.B[-1], &B0 = p.B[0];
  const bool change = J0 != Jm1 && !Jm1.empty();

  if ((IsOneOf(Cm1, {u"FA", u"GV"}) || p.E[-1] == kCatFlexible ||
       (Jm1 == u"V" && Contains(Cm1, u"J"))) &&
      IsOneOf(Bm1, {u"B", u""})) {
    inner = ListTwoBInnerOne(p, row);
    return 1;
  }
  if ((IsOneOf(C0, {u"FA", u"GV"}) || (J0 == u"V" && Contains(C0, u"J"))) &&
      (B0 == u"F" || Bm1 == u"B") && row.L1(-1) == 0 && p.E[-1] != kCatStraight) {
    if (!NoJoint(p.J[1])) row.SL1(0) = row.SL1(-1) + row.L2(-1);
    row.SL1(-1) = 0;
    return 2;
  }
  if (change && row.CL2(0) > 0) {
    inner = ListTwoBInnerThree(p, row);
    return 3;
  }
  if (change && row.CL1(-1) > 0 && p.state.settings.KATAOTIKAN == 0 && p.E[-1] != kCatReducer &&
      row.Dia(-1) > 0 && p.D[0] == 6) {
    row.SL2(0) = row.SL1(0);
    row.SL1(0) = row.CL1(-1);
    row.SL1(-1) = 0;
    return 4;
  }
  if (row.CL2(0) > 0 && row.SL2(0) == 0) {
    row.SL2(0) = row.CL2(0);
    return 5;
  }
  // The previous station distance is already inside this row's: exact test.
  // A straight-pipe row adds all its pipes (count × length), as the centre
  // length carried over it does; another row, or one without a count, its
  // second length.
  const double before =
      p.E[-1] == kCatStraight && row.L1(-1) != 0 ? row.L1(-1) * row.L2(-1) : row.L2(-1);
  const double sum = row.SL1(-1) + before + row.L1(0);
  if (sum == row.SL1(0)) row.SL1(-1) = 0;
  // The same, where the previous distance is shorter than its centre length
  // (an S-bend's allowance came off there): this row's distance runs on from
  // where that centre length starts, so it counts from the station before
  // and takes the allowance off too.
  const double shortBy = row.CL1(-1) - row.SL1(-1);
  if (row.SL1(-1) > 0 && shortBy > 0 && row.CL1(-1) + before + row.L1(0) == row.SL1(0)) {
    row.SL1(0) = row.SL1(0) - shortBy;
    row.SL1(-1) = 0;
  }
  return 6;
}

}  // namespace

FittingJunctionTrace RunFittingJunctionSteps(LengthPass& p, int32_t ruleTwo) {
  Rows row(p);
  FittingJunctionTrace trace;
  // The bend that closes a closed slope keeps the distances its own pass
  // gave it, the slope's projection: taken back to its centre lengths here
  // (a change of joint right after it), it would stand unprojected.
  const bool closesSlope = p.r >= 2 && ClosedSlopeAround(p.state, p.r - 1).closing == p.r - 1;
  const double slopeFirst = row.SL1(-1), slopeSecond = row.SL2(-1);
  // Row r-1 right after an S-bend took the S-bend's extra length along the
  // pipe off its distance (its centre length runs from the bend point, the
  // extra length and all): given its centre length again here, it keeps
  // that off, or the walk would count the extra length.
  const double extraBefore = p.r >= 3 ? SBendPendingAllowance(p.state, p.r - 2) : 0;
  const bool extraTakenOff = extraBefore > 0 && row.SL1(-1) > 0 &&
                             std::fabs(row.SL1(-1) + extraBefore - row.CL1(-1)) < 0.5;
  // Row r-1 with no distance of its own yet, whose centre length holds the
  // S-bend's extra length still waiting: given its centre length here, it
  // leaves that off too (it stands the S-bend's plan length on).
  const bool extraWaiting =
      extraBefore > 0 && row.SL1(-1) == 0 && row.SL2(-1) == 0 && row.CL1(-1) > extraBefore;
  // Row r right after such an S-bend (a gate valve where the joint
  // changes): a distance given here from its centre length, the S-bend's
  // second leg and its extra length, keeps the extra length off too.
  const double extraJustBefore =
      p.r >= 2 && Contains(p.C[-1], u"SB") ? SBendPendingAllowance(p.state, p.r - 1) : 0;
  const double distanceBefore = row.SL1(0);
  // Row r-1 an S-bend whose centre length holds its extra length along the
  // pipe on its first side (under B with the fitting facing forward), which
  // its own distance, its first leg in plan, leaves out: it keeps that
  // distance, and a centre length of row r that runs on through it from the
  // station before takes all of the S-bend's off.
  const bool sBendExtraInCentre =
      p.r >= 2 && SBendCaseApplies(p.state, p.r - 1) && row.SL1(-1) > 0 &&
      SBendPendingAllowance(p.state, p.r - 1) == 0 &&
      std::fabs(row.CL1(-1) - row.SL1(-1) - SBendLengthDifference(p.state, p.r - 1)) < 0.5 &&
      row.CL1(-1) > row.SL1(-1);
  trace.veto = PreviousRowVeto(p, row, ruleTwo);
  if (trace.veto == 0 && !sBendExtraInCentre) row.SL1(-1) = row.CL1(-1);

  if (!Contains(p.C[-1], u"SB") && row.CL2(-1) > 0) {
    trace.list = 'a';
    trace.listCase = ListTwoA(p, row);
  } else {
    trace.list = 'b';
    trace.listCase = ListTwoB(p, row, trace.inner);
  }
  // After a gate valve whose length runs on into row r-1 (a pipe or reducer
  // of another kind): this row's centre length starts again at row r-1, the
  // run up to it taken off. Where no step above gave row r-1 a distance,
  // the valve's length would count nowhere: row r-1 keeps it.
  // So does a row right after a flange pipe (FR), which the junction keeps
  // from its centre length, where this row starts its own again.
  const bool afterMarkerPipe = trace.veto == 3 && IsOneOf(p.J[-2], {kKindFR, kKindTO});
  if (trace.veto != 0 && p.PrecedingDeducted == 1 && (p.E[-2] == kCatValve || afterMarkerPipe) &&
      row.SL1(-1) == 0 && row.SL2(-1) == 0 && row.CL1(-1) > 0)
    row.SL1(-1) = row.CL1(-1);
  if ((extraTakenOff || extraWaiting) && row.SL1(-1) == row.CL1(-1))
    row.SL1(-1) = row.CL1(-1) - extraBefore;
  if (extraJustBefore > 0 && row.SL1(0) != distanceBefore &&
      std::fabs(row.SL1(0) - row.L2(-1) - extraJustBefore) < 0.5)
    row.SL1(0) = row.SL1(0) - extraJustBefore;
  if (sBendExtraInCentre && std::fabs(row.SL1(0) - row.CL1(-1) - row.L2(-1)) < 0.5)
    row.SL1(0) = row.SL1(0) - row.CL1(-1);
  if (closesSlope && row.SL1(-1) != 0) {
    row.SL1(-1) = slopeFirst;
    row.SL2(-1) = slopeSecond;
  }
  return trace;
}

}  // namespace sayanami
