// The station-distance phase of the row length pass: the road choice, the
// first-row and ordinary roads, the finish, and the bend-point step that the
// first-row and rule-2 roads start with.
#include <algorithm>
#include <cmath>

#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "compute/station_length_rows.h"
#include "compute/station_length_steps.h"
#include "compute/station_rows.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using namespace station_rows;

namespace {

// The number after the first character of a joint code, read as the
// numeric conversion of a text reads it (0 when there is none).
double JointNumber(std::u16string_view joint) { return Val(Mid(joint, 2)); }

// Cut a length of 10 mm or more to whole tens; the margin takes up a value a
// hair below a multiple of ten.
void CutToTens(double& v) {
  if (v >= 10) v = Int(v / 10 + 0.0001) * 10;
}

// The length a row adds along the centre line after its own station: a
// pipe row its count of pipes, a fitting its second leg.
double StationPhaseLengthAfterRow(Rows& row, int32_t o) {
  if (row.Cat(o) == 1 && row.L1(o) >= 1) return row.L1(o) * row.L2(o);
  return row.L2(o);
}

// Whether this row's first leg went on to its second line, where the joint
// changes at the row: both its second lengths hold it.
bool LegWentToSecondLine(Rows& row) {
  return row.L1(0) > 0 && row.CL2(0) == row.L1(0) && row.SL2(0) == row.L1(0);
}

void RecountFromStationBeforeLeglessRows(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  if (p.r < 2 || t.StationLenEntered[p.r] != 0 || row.SL1(0) <= 0 || row.SL1(0) != row.CL1(0))
    return;
  // A row whose centre length holds its own first leg (a bend, a tee) holds
  // it on top of any run through the rows before: a sum equal to the run
  // alone is a chance (the centre length restarted after the legless rows,
  // a bend's first leg as long as the station distance before them); the
  // run with the leg on top is its distance from the rows' start.
  // (A leg that went on to the second line, where the joint changes at
  // this row, is no part of the run: the walk adds it after the run.)
  const bool legOnSecondLine = LegWentToSecondLine(row);
  const double ownLeg =
      p.LegState == 1 && !legOnSecondLine && row.L1(0) > 0 && row.Cat(0) != 1 ? row.L1(0) : 0;
  // Back over the rows with no first leg and no station of their own.
  double between = 0;
  int32_t o = -1;
  while (p.r + o >= 2 && row.Cat(o) != 0 && row.L1(o) == 0 && row.L2(o) > 0 && row.SL1(o) == 0 &&
         row.SL2(o) == 0 && t.StationLenEntered[p.r + o] == 0) {
    between += row.L2(o);
    --o;
  }
  // The station row: a fitting with no first leg right before this row
  // (a reducer too, though it is filed with the pipes), or a pipe with such
  // fittings between.
  const bool legless =
      o == -1 && (row.Cat(o) != 1 || p.E[o] == kCatReducer) && row.L1(o) == 0 && row.L2(o) > 0;
  const bool pipeBefore = o < -1 && row.Cat(o) == 1 && row.L1(o) >= 1;
  if (!legless && !pipeBefore) return;
  // (Right after an S-bend measured at its bend point the station row's
  // distance is its centre length less the S-bend's extra length along,
  // which its centre length still holds.)
  // So after pipes that followed the S-bend: the extra lengths along of
  // the S-bends since the last station.
  const double sBendExtra = p.r + o >= 2 ? SBendPendingAllowance(p.state, p.r + o - 1) : 0;
  const double sBendExtras = p.r + o >= 2 ? SBendAllowancesBefore(p.state, p.r + o) : 0;
  auto lessBy = [&](double extra) {
    return extra > 0 && std::abs(row.CL1(o) - row.SL1(o) - extra) <= 0.5;
  };
  const bool lessSBendExtra = lessBy(sBendExtra) || lessBy(sBendExtras);
  // (Right after a straight pipe with a station of its own, the station
  // row's distance counts from the pipe's station: its centre length still
  // holds the pipe's distance too.)
  const bool lessPipeStation = o == -1 && p.r >= 3 && p.E[o - 1] == kCatStraight &&
                               row.SL1(o - 1) > 0 && row.SL2(o - 1) == 0 &&
                               std::abs(row.CL1(o) - row.SL1(o) - row.SL1(o - 1)) <= 0.5;
  if (row.SL1(o) <= 0 || (row.SL1(o) != row.CL1(o) && !lessSBendExtra && !lessPipeStation) ||
      row.SL2(o) != 0)
    return;
  const double run = row.CL1(o) + StationPhaseLengthAfterRow(row, o) + between + ownLeg;
  if (std::abs(row.CL1(0) - run) > 0.5) return;
  row.SL1(0) = row.SL1(0) - row.CL1(o);
}

// The end of a stretch right after a fitting with a station distance of
// its own whose centre length runs on to the end from the fitting's start (a
// joint piece, no bend point, as the stretch's only row; a spigot ring with
// no second leg after a cap): the end's distance holds the fitting's again,
// which the walk has added already. It counts from the fitting instead.
void RecountEndAfterRunningStation(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  if (p.r < 2 || !p.J[0].empty() || p.J[-1].empty() || p.J[-1] == kKindX ||
      t.StationLenEntered[p.r] != 0 || t.StationLenEntered[p.r - 1] != 0)
    return;
  if (Contains(p.E[-1], kCatStraight) || row.L1(-1) <= 0 || row.L2(-1) < 0 || row.SL2(-1) != 0 ||
      row.SL2(0) != 0)
    return;
  if (row.SL1(-1) <= 0 || row.SL1(-1) != row.CL1(-1) || row.SL1(0) != row.CL1(0)) return;
  if (std::abs(row.CL1(0) - (row.CL1(-1) + row.L2(-1))) > 0.5) return;
  row.SL1(0) = row.SL1(0) - row.SL1(-1);
}

// The end of a stretch right after an S-bend where the joint changes to it:
// the S-bend's distance runs up to the change (or, welded, to its bend point
// and its welded allowance), and the end's centre length runs on from the
// stretch's start through it. The walk has added the S-bend's distance
// already: the end counts from it.
void RecountEndAfterSBendAtJointChange(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  if (p.r < 3 || !p.J[0].empty() || !Contains(p.C[-1], u"SB") || p.J[-1].empty() ||
      p.J[-2].empty() || p.J[-2] == p.J[-1] ||
      IsOneOf(p.J[-2], {kKindX, kKindZ, kKindFR, kKindTO}) || t.StationLenEntered[p.r] != 0 ||
      t.StationLenEntered[p.r - 1] != 0)
    return;
  if (row.SL1(-1) <= 0 || row.SL1(-1) - row.SL2(-1) > row.CL1(-1) + 0.5 || row.SL2(0) != 0 ||
      row.SL1(0) <= row.SL1(-1) || row.CL1(0) < row.CL1(-1) + row.L2(-1) - 0.5)
    return;
  row.SL1(0) = row.SL1(0) - row.SL1(-1);
  // Where the walk counts the S-bend's second distance (its first leg) at
  // it, the S-bend stands at its bend point: the end counts on from there
  // by the second leg in plan. Its length along the pipe beyond the plan,
  // where no allowance took it off, lies in the S-bend's own centre length.
  if (SBendSecondDistanceCountsAtIt(p.state, p.r - 1)) {
    const double after = row.SL1(0) - row.SL2(-1);
    const double extra = SBendLengthDifference(p.state, p.r - 1);
    row.SL1(0) = std::abs(after - extra - row.L2(-1)) < 0.5 ? after - extra : after;
  }
}

// A gate valve marked F right after a station row whose distance is its
// centre length, where this row's centre length started afresh at that row
// (that row's length after its station, no more): the valve counts from
// that station. A distance an earlier pass left it, when the row before
// carried no station yet and the valve kept the run from the station
// before, would count that run again (and stay stale once the pipes
// before change).
void CountValveFromStationRowBefore(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  if (p.r < 2 || p.E[0] != kCatValve || p.B[0] != u"F" || t.StationLenEntered[p.r] != 0 ||
      t.StationLenEntered[p.r - 1] != 0 || !p.state.OpenSlopeBend.empty() ||
      ClosedSlopeAround(p.state, p.r).opening != 0)
    return;
  if (row.SL1(-1) <= 0 || row.SL1(-1) != row.CL1(-1) || row.SL2(-1) != 0 || row.SL2(0) != 0 ||
      row.L1(0) != 0 || row.CL1(0) <= 0)
    return;
  if (std::abs(row.CL1(0) - StationPhaseLengthAfterRow(row, -1)) > 0.5) return;
  row.SL1(0) = row.CL1(0);
}

}  // namespace

BendPointOutcome RunBendPointStep(LengthPass& p) {
  Rows row(p);
  AppState& s = p.state;
  const RouteTable& t = s.route;
  const std::u16string& B = p.B[0];
  const std::u16string& C = p.C[0];
  const std::u16string& E = p.E[0];
  double& pending = s.PendingBendAllowance;

  if (row.Entered() == 0) {
    row.SL1(0) = row.CL1(0);
    // An S-bend whose code no bend geometry measures (SF, SB, SW, SU) takes
    // its centre length, which holds the S-bend before it along its length:
    // that one's extra length comes off here, as on any other row.
    if (pending > 0 && Contains(C, u"SB") && IsOneOf(B, {u"SF", u"SB", u"SW", u"SU"})) {
      row.SL1(0) = row.SL1(0) - pending;
      pending = 0;
    }
    const bool front = Contains(B, u"FW") || B == u"SW";
    const bool back = Contains(B, u"BW");
    // The allowance waits for a row with nothing to take it, or passes an
    // S-bend row that carries a bend text.
    if ((pending <= 0 || (Contains(C, u"SB") && !B.empty())) && !front && !back) {
      if ((Contains(B, u"F") || Contains(B, u"B")) && E != kCatValve) {
        pending = 0;
        return BendPointOutcome::HoldDrop;
      }
      return BendPointOutcome::HoldKeep;
    }
    // The standard values of the catalogue item after the row's own one.
    auto next = [&](int32_t v) {
      return s.catalog.NextItemValue(t.KindIndex[p.r], t.ItemIndex[p.r], t.SizeIndex[p.r], v);
    };
    const double dia = row.Dia(0);
    BendPointOutcome outcome;
    if (front && dia > 0) {
      row.SL2(0) = row.L2(0) - next(1);
      outcome = BendPointOutcome::FrontPositive;
    } else if (back && dia > 0) {
      row.SL2(0) = row.L1(0) - next(0);
      outcome = BendPointOutcome::BackPositive;
    } else if (front && dia < 0) {
      row.SL2(0) = row.L1(0) - next(1);
      outcome = BendPointOutcome::FrontNegative;
    } else if (back && dia < 0) {
      row.SL2(0) = row.L2(0) - next(0);
      outcome = BendPointOutcome::BackNegative;
    } else {
      row.SL1(0) = row.SL1(0) - pending;
      outcome = BendPointOutcome::Subtracted;
    }
    // Inside a closed slope the slope's projection takes the S-bend's whole
    // length, both legs: no welded allowance after it, unprojected.
    if (outcome != BendPointOutcome::Subtracted && !s.OpenSlopeBend.empty()) row.SL2(0) = 0;
    pending = 0;
    return outcome;
  }

  // An entered station distance: a fitting at the start of a run still takes
  // its centre length (the walk starts from its leg there); elsewhere the
  // typed value stands, also on a fitting right after an existing pipe, which
  // the walk measures across.
  const bool afterExisting = p.J[-1] == kKindX && row.Entered() == 1;
  if (NoJoint(p.J[-1]) && !afterExisting && !Contains(E, kCatStraight) && row.L1(0) > 0 &&
      row.Cat(0) != 1) {
    row.SL1(0) = row.CL1(0);
    return BendPointOutcome::EnteredCopy;
  }
  if (row.Entered() > 0 && pending > 0) {
    pending = 0;
    return BendPointOutcome::EnteredDrop;
  }
  return BendPointOutcome::EnteredNothing;
}

void AdjustStationLengthsForBendPoint(LengthPass& p) { RunBendPointStep(p); }

void RunBendGeometry(LengthPass& p) {
  int32_t row = p.r;  // the recomputation takes the row by reference
  p.state.services->RecalcRow(p.state, row, RecalcMode::IpGeometry);
}

void RunFirstRowRoad(LengthPass& p, StationPhaseTrace& trace) {
  if (NoJoint(p.J[-1]) && p.E[1] == kCatValve && p.F[1] == u"F") {
    Rows(p).SL1(0) = 0;
    trace.firstRowCase = 1;
    return;
  }
  trace.firstRowCase = 2;
  trace.bendPoint = RunBendPointStep(p);
  trace.bendPointRan = true;
}

namespace {

// Inner list of the ordinary road's case 1: a valve or collar row (category
// 4) before a change of joint type.
int32_t OrdinaryCaseOneInner(LengthPass& p, Rows& row) {
  const std::u16string &J0 = p.J[0], &J1 = p.J[1];
  if ((J0 == u"P" && JointNumber(J1) > 0) || (J1 == u"P" && JointNumber(J0) > 0)) return 1;
  if (row.L2(0) > 0) {
    row.SL1(0) = 0;
    return 2;
  }
  if (p.M[0] == u"DIP" && p.M[1] == u"DIP" && p.E[0] == kCatCollar) return 3;
  if (p.J[-1] == J0 && p.E[0] == kCatSocket && row.L2(0) == 0) return 4;
  row.SL1(0) = row.CL1(0);
  return 5;
}

int32_t OrdinaryRoadCase(LengthPass& p, Rows& row, StationPhaseTrace& trace) {
  const std::u16string &Jm1 = p.J[-1], &J0 = p.J[0], &J1 = p.J[1];
  const std::u16string &Em1 = p.E[-1], &E0 = p.E[0], &E1 = p.E[1];
  const int32_t kata = p.state.settings.KATAOTIKAN;
  const int32_t D0 = p.D[0];

  if (!(J1 == J0 || IsOneOf(J1, {u"X", u"", u"FR", u"Z"})) && row.Cat(0) == 4) {
    trace.ordinaryInner = OrdinaryCaseOneInner(p, row);
    return 1;
  }
  if (E1 == kCatValve && p.F[1] == u"F") {
    row.SL1(0) = row.CL1(0);
    return 2;
  }
  if (!(Jm1 == J0 || IsOneOf(Jm1, {u"", u"Z"})) && row.CL2(0) > 0) {
    row.SL1(0) = row.CL1(0);
    return 3;
  }
  // A flexible joint or valve fitting marked F is a station row the walk
  // stops at: its distance is its centre length, counted from the station
  // row before (the walk takes that length only for the first such row of
  // a stretch that starts on a whole interval).
  const bool stopAfterStationRow = IsOneOf(E0, {kCatFlexible, kCatReducingValve}) &&
                                   p.B[0] == u"F" && row.SL1(0) == 0 && row.Entered() == 0 &&
                                   row.CL1(0) > 0 && p.state.OpenSlopeBend.empty();
  if ((!(Jm1 == J0 || Jm1.empty()) && row.Kind(-1) != u"Z" && row.CL1(0) > 0 &&
       ((E0 == kCatFlexible && (p.B[0] == u"F" || p.B[-1] == u"B")) || Em1 == kCatFlexible)) ||
      stopAfterStationRow) {
    row.SL1(0) = row.CL1(0);
    return 4;
  }
  if (Em1 == kCatReducer && kata == 1 && D0 == 6) {
    row.SL1(0) = 0;
    return 5;
  }
  if (E0 == kCatReducer && kata == 1 && D0 == 5 && (row.L1(1) == 0 || row.Cat(1) == 1)) {
    row.SL1(0) = 0;
    return 6;
  }
  if (kata == 0 &&
      ((Em1 == kCatReducer && p.DN == 5) || (E1 == kCatReducer && D0 == 5 && p.D[-1] == 5) ||
       (E0 == kCatReducer && p.DN == 0))) {
    row.SL1(0) = 0;
    return 7;
  }
  // The row before carries its centre length on to this one; a distance
  // typed there stays, even where it equals that length. (Not behind an
  // existing pipe either: the row after one carries the existing pipe's
  // length as its distance, which may equal its own pipes less one by
  // chance, 5,000 of existing pipe before 2 × 5,000; it stays. Nor after
  // pipes of a count above one, which carry on count × length: a restart
  // at them, 2 × 6,000 after a station 6,000 on, meets it by chance too.)
  // (A row that added its own first length carries on the same way: two
  // joint part sets of 1 and 0 in a row.)
  const double ownFirst = p.LegState == 1 ? row.L1(0) : 0;
  if (row.SL1(0) == 0 && row.SL1(-1) != 0 && row.CL1(-1) == row.SL1(-1) &&
      row.CL1(0) - row.L2(-1) - ownFirst == row.SL1(-1) &&
      p.state.route.StationLenEntered[p.r - 1] != 1 && p.J[-2] != kKindX &&
      !(Em1 == kCatStraight && row.L1(-1) > 1)) {
    row.SL1(-1) = 0;
    return 8;
  }
  // A run end with a bend text hands the row to the bend geometry, and so
  // does an S-bend right before a gate valve or a reducer: it stands at its
  // bend point there too, and the row after it counts from it.
  const bool sBendBeforeValve =
      Contains(p.C[0], u"SB") && (E1 == kCatValve || (E1 == kCatReducer && row.L1(0) > 0));
  if ((Jm1.empty() || J1.empty() || sBendBeforeValve) && !J0.empty() && !p.B[0].empty()) {
    // (The S-bend's distances first as the bend-point step gives them: under
    // SF, SB, SW and SU the geometry measures nothing.)
    if (sBendBeforeValve) {
      trace.bendPoint = RunBendPointStep(p);
    } else if (Contains(p.C[0], u"SB") && !Contains(p.B[0], u"W") &&
               (Contains(p.B[0], u"F") || Contains(p.B[0], u"B")) &&
               !IsOneOf(p.B[0], {u"SF", u"SB"})) {
      // The extra length of an S-bend before it is passed as the bend-point
      // step passes it: the geometry measures this one from its bend point.
      // (Under SF and SB it measures nothing: the row's centre length is its
      // distance, and the extra length comes off there.)
      p.state.PendingBendAllowance = 0;
    }
    // A plane offset opened on the last row of its run: no row after it
    // closes it and no geometry measures it. Its distance is measured as
    // on a row without the code, not kept from an earlier pass (which
    // may have run before the rows before it changed). So is a closing
    // plane bend no opening one pairs with.
    const bool unpairedClosing = p.B[0].starts_with(u"O") && !PlaneBendHasPair(p.state, p.r);
    if (J1.empty() && !Contains(p.C[0], u"SB") && (p.B[0].starts_with(u"S") || unpairedClosing) &&
        p.state.route.StationLenEntered[p.r] == 0)
      row.SL1(0) = 0;
    RunBendGeometry(p);
    trace.geometryRun = true;
    // An S-bend that ends its stretch right after a gate valve with no
    // station distance of its own: the valve keeps the centre length up to
    // it, as where the S-bend ends no stretch, and the S-bend counts from it.
    // (SU and the slope codes, which have no first leg, count on from the
    // station before.)
    if (Contains(p.C[0], u"SB") && row.L1(0) > 0 && !Contains(p.B[0], u"BW") && Em1 == kCatValve &&
        row.SL1(-1) == 0 && RoundHalfEven(row.CL1(-1)) != 0) {
      row.SL1(-1) = row.CL1(-1);
      RemeasureSBendStationLength(p.state, p.r);
    }
  } else if (SBendCaseApplies(p.state, p.r)) {
    // An S-bend the walk passes, no station point between rows of its own
    // joint (before a socket): its centre length runs on through it, extra
    // length and all. That extra length waits for the next station row.
    p.state.PendingBendAllowance += SBendPendingAllowance(p.state, p.r);
  }
  return 9;
}

}  // namespace

// A valve fitting with no first leg (a flange adapter or flexible joint
// whose joint its code gives, or one of another joint than the row before)
// that carries no station of its own, before a row (a gate valve, a pipe,
// the stretch's end) whose centre length starts afresh at the fitting (its
// own length and no more): the run up to the fitting (a reducer, a bend's
// second leg) would count nowhere. The fitting keeps it as its station
// distance.
void KeepCentreLengthOnLeglessFittingBefore(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  const bool fitting = IsOneOf(p.E[-1], {kCatReducingValve, kCatFlexible}) &&
                       (t.PipeKind[p.r - 1] == kKindZ || p.J[-2] != p.J[-1]);
  if (p.r < 3 || !fitting || p.J[-2].empty() || row.L1(-1) != 0 || row.L2(-1) <= 0 ||
      row.SL1(-1) != 0 || row.SL2(-1) != 0 || t.StationLenEntered[p.r - 1] != 0 ||
      RoundHalfEven(row.CL1(-1)) == 0)
    return;
  const double ownFirst = p.LegState == 1 ? row.L1(0) : 0;
  if (std::abs(row.CL1(0) - ownFirst - row.L2(-1)) > 0.5 ||
      row.CL1(0) >= row.CL1(-1) + row.L2(-1) - 0.5)
    return;
  // Before a row other than a gate valve, only right after a reducer (whose
  // length lies after its station) and where this row's distance is its
  // own centre length: one that runs on through the fitting from the
  // station before counts the run there already.
  const bool valveAfter = p.E[-1] == kCatReducingValve && p.E[0] == kCatValve && p.J[-2] != p.J[-1];
  if (!valveAfter &&
      (p.E[-2] != kCatReducer || row.SL1(0) <= 0 || std::abs(row.SL1(0) - row.CL1(0)) > 0.5))
    return;
  row.SL1(-1) = row.CL1(-1);
}

// The same run-up further on: a flange adapter or joint of kind Z with no
// first leg right after a reducer, and rows with no station of their own
// after it (another such fitting, a pipe), up to this station row, whose
// distance is its centre length counted afresh at the fitting's start:
// the reducer's length up to the fitting would count nowhere. The fitting
// keeps it as its station distance, as right before a station row.
void KeepCentreLengthOnLeglessFittingAfterReducer(LengthPass& p) {
  Rows row(p);
  const RouteTable& t = p.state.route;
  // (A first leg that went on to the second line, where the joint changes
  // at this row, is no part of the run.)
  const bool legOnSecondLine = LegWentToSecondLine(row);
  if (p.r < 4 || t.StationLenEntered[p.r] != 0 || row.SL1(0) <= 0 ||
      (row.SL2(0) != 0 && !legOnSecondLine) || std::abs(row.SL1(0) - row.CL1(0)) > 0.5)
    return;
  const double run = row.CL1(0) - (p.LegState == 1 && !legOnSecondLine ? row.L1(0) : 0);
  double after = 0;
  for (int32_t k = p.r - 1; k >= 2; --k) {
    // (A station typed on such a row is none the walk counts from.)
    if (t.PipeKind[k].empty() || t.PipeKind[k] == kKindX || t.StationLenEntered[k] != 0 ||
        t.StationLen1[k] != 0 || t.StationLen2[k] != 0)
      return;
    const int32_t o = k - p.r;
    after += StationPhaseLengthAfterRow(row, o);
    const std::u16string category = RowElementCategory(p.state, k);
    // (Only past another row: the row right after the fitting has its own
    // rule above.)
    const bool fitting = k < p.r - 1 && IsOneOf(category, {kCatReducingValve, kCatFlexible}) &&
                         t.PipeKind[k] == kKindZ && row.L1(o) == 0 && row.L2(o) > 0 &&
                         !t.PipeKind[k - 1].empty() &&
                         RowElementCategory(p.state, k - 1) == kCatReducer;
    if (!fitting) continue;
    if (RoundHalfEven(row.CL1(o)) != 0 && std::abs(run - after) <= 0.5 &&
        row.CL1(0) < row.CL1(o) + after - 0.5)
      row.SL1(o) = row.CL1(o);
    return;
  }
}

void RunOrdinaryRoad(LengthPass& p, StationPhaseTrace& trace) {
  Rows row(p);
  trace.ordinaryCase = OrdinaryRoadCase(p, row, trace);
  // (A row of another kind after the valve, a socket of its own joint,
  // takes this road: the valve's run-up counts there too.)
  if (trace.ordinaryCase == 9) KeepCentreLengthOnValveBefore(p);
  if (trace.ordinaryCase == 9) KeepCentreLengthOnLeglessFittingBefore(p);
}

void FinishStationPhase(LengthPass& p) {
  Rows row(p);
  if (p.state.settings.NAGASAHYOUZI == 1) {
    CutToTens(row.SL1(0));
    CutToTens(row.SL2(0));
  }
  row.CL1(0) = RoundHalfEven(row.CL1(0));
  // A length that rounds to -0 is 0: the columns hold no sign of a zero.
  if (row.CL1(0) == 0) row.CL1(0) = 0;
}

StationPhaseTrace RunStationLengthPhase(LengthPass& p) {
  StationPhaseTrace trace;
  if (p.r <= 1 && !Contains(p.C[0], u"SB")) {
    trace.road = StationRoad::FirstRow;
    RunFirstRowRoad(p, trace);
  } else {
    trace.ruleAsked = true;
    trace.ruleTwo = TestJunctionRule(p.state, p.r, kJunctionLengthPass);
    // An S-bend that begins a stretch further down the route (after a row
    // without a pipe kind) counts its legs as at the first row.
    const bool sBendStartsStretch =
        p.r > 1 && p.state.route.PipeKind[p.r - 1].empty() && Contains(p.C[0], u"SB");
    if (p.r == 1 || sBendStartsStretch || trace.ruleTwo == kJunctionLengthPass) {
      trace.road = StationRoad::RuleTwo;
      RunRuleTwoRoad(p, trace.ruleTwo, trace);
    } else {
      trace.road = StationRoad::Ordinary;
      RunOrdinaryRoad(p, trace);
    }
  }
  Rows row(p);
  // An S-bend leg item is no station row between two pipes, nor as the
  // last row of its stretch: the end counts on through it, from the station
  // before. (Behind an existing pipe it stands where the pipe ends, and
  // after a change of joint its run starts there. After a reducer its
  // distance holds the reducer, not its first leg: it keeps that distance,
  // and the walk adds the leg there, as before a pipe.)
  if (p.r > 1 && IsSBendLegCode(p.C[0]) && NoJoint(p.J[1]) && p.J[-1] == p.J[0] &&
      p.state.route.StationLenEntered[p.r] == 0 && p.E[-1] != kCatReducer) {
    // The S-bend's extra length the distance took off waits for the end.
    if (trace.bendPointRan && trace.bendPoint == BendPointOutcome::Subtracted)
      p.state.PendingBendAllowance += row.CL1(0) - row.SL1(0);
    row.SL1(0) = 0;
    row.SL2(0) = 0;
  }
  // A pipe of the second straight kind (one pipe of its own length) whose
  // distance this row's runs on through from the same station: the walk
  // would count it twice. Before a row of its joint or the end the pipe
  // carries no station of its own (neither distance); before a change of
  // kind it marks the change, and this row counts from it. (A row that
  // added its own first leg holds it on top of that run: a centre length
  // that restarted at the pipe, its length and the leg, may reach the run
  // by chance, behind a short reducer. A leg that went on to the second
  // line, where the joint changes at this row, is no part of the run.)
  const bool legOnSecondLine = LegWentToSecondLine(row);
  const double ownLeg = p.LegState == 1 && !legOnSecondLine ? row.L1(0) : 0;
  // (The pipe's length is its count times its unit length: reversed, its
  // two lengths are exchanged, and its second holds the count. Without a
  // count it is its second length.)
  const double pipeBefore = row.L1(-1) != 0 ? row.L1(-1) * row.L2(-1) : row.L2(-1);
  if (p.r >= 2 && p.E[-1] == kCatStraight2 && row.SL1(-1) > 0 && row.CL1(-1) == row.SL1(-1) &&
      row.CL1(0) - ownLeg >= row.CL1(-1) + pipeBefore &&
      row.SL1(0) - ownLeg >= row.SL1(-1) + pipeBefore) {
    if (p.J[0].empty() || p.J[0] == p.J[-1]) {
      row.SL1(-1) = 0;
      row.SL2(-1) = 0;
    } else {
      row.SL1(0) = row.SL1(0) - row.SL1(-1);
    }
  }
  // A straight pipe that carries a station of its own (where the kind
  // changes to it after a valve, or the size after a reducer) whose centre
  // length this row's distance runs on through from the same start (that
  // run, the pipes and this row's own first leg, unless the leg went on to
  // the second line where the kind changes at this row): the walk would
  // count the run up to the pipe twice. This row counts from the pipe's
  // station, typed or not.
  // (A first cut pipe, one piece of its second length, does the same. Right
  // after an S-bend whose extra length along the pipe came off both
  // distances, each distance is its centre length less that extra length.)
  const double legInRun = legOnSecondLine ? 0 : row.L1(0);
  const bool cutPipeBefore = p.E[-1] == kCatFirstCut && row.L1(-1) == 0 && row.L2(-1) > 0;
  const double runPipe = cutPipeBefore ? row.L2(-1) : row.L1(-1) * row.L2(-1);
  const double sBendExtraBefore =
      p.r >= 3 && Contains(p.C[-2], u"SB") ? SBendPendingAllowance(p.state, p.r - 2) : 0;
  const auto lessBy = [&](int32_t o, double extra) {
    return std::abs(row.CL1(o) - row.SL1(o) - extra) <= 0.5;
  };
  const bool sameLess =
      (row.SL1(-1) == row.CL1(-1) && row.SL1(0) == row.CL1(0)) ||
      (sBendExtraBefore > 0 && lessBy(-1, sBendExtraBefore) && lessBy(0, sBendExtraBefore));
  if (p.r >= 2 && ((p.E[-1] == kCatStraight && row.L1(-1) >= 1) || cutPipeBefore) &&
      row.SL1(-1) > 0 && sameLess && row.SL2(-1) == 0 &&
      p.state.route.StationLenEntered[p.r] == 0 && p.state.route.StationLenEntered[p.r - 1] == 0 &&
      std::abs(row.CL1(0) - (row.CL1(-1) + runPipe + legInRun)) <= 0.5) {
    row.SL1(0) = row.SL1(0) - row.SL1(-1);
    // The end of the stretch right after a reducer's pipe: its pipe-centre
    // length counts from the pipe's station too, or the span over the pipe
    // would carry the reducer's length back off.
    if (p.J[0].empty() && p.r >= 3 && p.E[-2] == kCatReducer) row.CL1(0) = row.CL1(0) - row.CL1(-1);
  }
  // A stretch's first row that runs like a pipe but has two legs (a GX
  // P-Link) and took its first leg as its distance, whose whole length this
  // row's centre length runs on through from its start: the walk would
  // count that leg twice. It carries no station of its own, as before a pipe.
  if (p.r >= 2 && (p.r == 2 || p.J[-2].empty()) && row.Cat(-1) == 1 && p.E[-1] != kCatStraight &&
      p.E[-1] != kCatStraight2 && row.L1(-1) > 0 && row.L2(-1) > 0 && row.SL1(-1) > 0 &&
      row.SL1(-1) == row.CL1(-1) && row.SL2(-1) == 0 && row.SL1(0) == row.CL1(0) &&
      p.state.route.StationLenEntered[p.r] == 0 && p.state.route.StationLenEntered[p.r - 1] == 0 &&
      std::abs(row.CL1(0) - (row.CL1(-1) + row.L2(-1) + row.L1(0))) <= 0.5)
    row.SL1(-1) = 0;
  // On every road: a valve fitting right before this row keeps the run up
  // to it where this row's centre length starts afresh there.
  KeepCentreLengthOnLeglessFittingBefore(p);
  // A station row whose centre length runs on to this row through fittings
  // with no first leg (a flange adapter or a reducer: their whole length
  // lies after their station): this row's distance holds that station's
  // distance again. It counts from that station instead.
  RecountFromStationBeforeLeglessRows(p);
  RecountEndAfterRunningStation(p);
  RecountEndAfterSBendAtJointChange(p);
  CountValveFromStationRowBefore(p);
  // A gate valve, tee or branch with a typed station that no road
  // measured to: the station distance runs up to it, and the next station
  // row counts from it. An S-bend's extra length along the pipe that still
  // waits lies in that run: it comes off here, as on any station row.
  if (row.SL1(0) == 0 && row.SL2(0) == 0 && p.state.route.StationLenEntered[p.r] == 0 &&
      row.CL1(0) > 0 && IsTypedStationAnchor(p.state, p.r)) {
    double& pending = p.state.PendingBendAllowance;
    row.SL1(0) = row.CL1(0) - std::max(pending, 0.0);
    pending = 0;
  }
  // A fitting right after an existing pipe with a length took the pipe's
  // length as its distance and moved its own first leg to its second line
  // (a hydrant bend, which no fitting case of the roads measures): the leg
  // lies after the pipe's end, up to the fitting's point, and counts as its
  // second distance, as a bend's or a tee's does there.
  if (p.r >= 2 && p.J[-1] == kKindX && p.J[0] != kKindX && row.Cat(0) != 1 && row.L2(-1) > 0 &&
      p.LegState == 2 && row.L1(0) > 0 && row.CL2(0) == row.L1(0) && row.SL1(0) > 0 &&
      row.SL2(0) == 0 && row.Entered() == 0 && !Contains(p.C[0], u"SB") &&
      p.state.OpenSlopeBend.empty())
    row.SL2(0) = row.CL2(0);
  FinishStationPhase(p);
  return trace;
}

void StationLengthPhase(LengthPass& p) { RunStationLengthPhase(p); }

}  // namespace sayanami
