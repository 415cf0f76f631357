#include "compute/running_totals.h"

#include <cmath>
#include <limits>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "compute/running_totals_walk.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

namespace totals {

using code_match::Contains;
using code_match::IsOneOf;

std::u16string BendLetter(const std::u16string& bend) { return bend.substr(0, 1); }

std::u16string BendAngleText(const std::u16string& bend) {
  return bend.size() > 1 ? bend.substr(1) : u"";
}

bool BendsPair(const std::u16string& a, const std::u16string& b) {
  const std::u16string la = BendLetter(a), lb = BendLetter(b);
  return ((la == u"U" && lb == u"D") || (la == u"D" && lb == u"U")) &&
         BendAngleText(a) == BendAngleText(b);
}

RowContext ReadRowContext(const AppState& state, int32_t r) {
  const RouteTable& t = state.route;
  RowContext x;
  x.r = r;
  // Rows before row 1 exist only down to -1 in most columns: the context
  // leaves K and C of r-2 and r-3, and B of r-k, empty where r < k.
  for (int32_t i = -3; i <= 1; ++i) {
    if (r + i < -1 || (i < -1 && r < -i)) continue;
    x.kinds.at(static_cast<size_t>(i + 3)) = NormalizedPipeKind(state, r, i);
    x.categories.at(static_cast<size_t>(i + 3)) = RowElementCategory(state, r + i);
  }
  for (int32_t i = -5; i <= 3; ++i) {
    if (i < 0 && r < -i) continue;
    x.bends.at(static_cast<size_t>(i + 5)) = t.BendPoint[r + i];
  }
  x.jointPrev = ValveEndJointType(state, r, -1, JunctionJointType(state, r, -1));
  x.joint = ValveEndJointType(state, r, 0, JunctionJointType(state, r, 0));
  for (int32_t i = -1; i <= 1; ++i)
    x.codes.at(static_cast<size_t>(i + 1)) = RowItemCode(state, r + i);
  // The materials of r-1 and r from the joints just found there.
  x.materials.at(0) = RowMaterialOfJoint(state, r, -1, x.jointPrev);
  x.materials.at(1) = RowMaterialOfJoint(state, r, 0, x.joint);
  x.materials.at(2) = RowMaterial(state, r, 1);
  x.diaPrev = CompareNeighbourDiameter(state, r, -1);
  x.diaNext = CompareNeighbourDiameter(state, r, 1);
  x.L1 = t.Length1[r];
  x.L2 = t.Length2[r];
  x.SL1 = t.StationLen1[r];
  x.SL2 = t.StationLen2[r];
  x.CL1 = t.CentreLen1[r];
  return x;
}

namespace {

// The angle of a bend as a whole number (halves to even): its leading
// number, 0 when the angle text holds none ("UF", "DB") or when it is too
// large to be an angle.
int32_t WholeAngle(const std::u16string& bend) {
  if (bend.size() <= 1) return 0;
  const double v = RoundHalfEven(Val(BendAngleText(bend)));
  if (!(std::fabs(v) <= std::numeric_limits<int32_t>::max())) return 0;
  return ToInt32(v);
}

bool IsOppositeLetter(const std::u16string& a, const std::u16string& b) {
  return (a == u"U" && b == u"D") || (a == u"D" && b == u"U");
}

bool IsRunStart(const AppState& state, const RowContext& x) {
  return state.route.Diameter[x.r - 1] == 0 && x.K(-1).empty();
}

// C: a row that needs a length and has none.
bool LacksLength(const RowContext& x) {
  if (x.L1 != 0 || x.L2 != 0) return false;
  const std::u16string& I = x.I(0);
  const std::u16string& K = x.K(0);
  const std::u16string& C = x.C(0);
  const std::u16string& M = x.M(0);
  return IsOneOf(I, {u"2", u"3"}) || (I == u"4" && K != u"P") || IsOneOf(I, {u"4R", u"4N"}) ||
         (C == kCatBranch && M != u"VP") || (C == kCatFlangedBranch && M != u"VP") ||
         IsOneOf(I, {u"NF", u"UM", u"FM"}) || (K == u"Z" && I != u"H") ||
         (I == u"S" && K == u"PE") || I == u"DR" || IsOneOf(K, {u"FR", u"TO"}) ||
         (I == u"6" && K == u"GX") || (I == u"7" && IsOneOf(K, {u"GX", u"NE"}));
}

void ShowMissingLength(AppState& state, int32_t r) {
  MessageBoxRequest box;
  box.text = u"No" + SignedNumberText(r) + u"　の長さが入力されていません。";
  box.title = u"入力データ　エラー";
  box.icon = MsgIcon::Exclamation;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

// D: keeps the open vertical slope up to date for this row: the slope of
// the pair whose bends hold it, as the length pass reads it.
void TrackOpenSlope(AppState& state, const RowContext& x) {
  state.OpenSlopeBend = OpenSlopeAt(state, x.r);
}

bool KindChangeAt(const AppState& state, int32_t r) {
  return TestJunctionRule(state, r, kJunctionTotals) == 3;
}

// A straight pipe of either category holds its count of pipes in its first
// length.
bool CountedPipes(const RowContext& x) {
  return (x.C(0) == kCatStraight || x.C(0) == kCatStraight2) && x.L1 != 0;
}

void CentreIncrement(Walk& w, const RowContext& x) {
  if (CountedPipes(x))
    w.rowTotal = x.L1 * x.L2 + w.centreSum;
  else
    w.rowTotal = w.centreSum + x.L1 + x.L2 + SBendLengthDifference(w.state, x.r);
}

// E: the pipe-centre total, written in every mode.
void CentreTotal(Walk& w, const RowContext& x) {
  AppState& s = w.state;
  const int32_t r = x.r;
  if (!x.K(-1).empty() && r > 1) {
    if (KindChangeAt(s, r)) {
      KindChangeRestart(w, x, w.centreSum);
      CentreIncrement(w, x);
      KindChangeAdjust(w, x, w.centreSum);
    } else {
      CentreIncrement(w, x);
    }
    if (s.settings.SOUENTYOU == kTotalCentreByKind)
      JunctionAllowance(w, x, Variant::Centre, false, w.centreSum);
  } else {
    CentreIncrement(w, x);
    // A valve or flexible pipe that opens a run counts one leg only.
    if (x.K(-1).empty() && x.C(0) == kCatValve && x.B(0) == u"S")
      w.rowTotal = x.L1;
    else if (x.K(-1).empty() && IsOneOf(x.C(0), {kCatFlexible, kCatReducingValve}) &&
             x.B(0) == u"B")
      w.rowTotal = x.L2;
  }
  s.route.TotalCentre[r] = RoundHalfEven(w.rowTotal);
}

// The row's 曲点 makes it a bend point. A gate valve's front, side or back
// code names where the valve stands, no bend: the valve keeps its lengths.
bool BendsThere(const RowContext& x) {
  return !x.B(0).empty() && !(x.C(0) == kCatValve && IsOneOf(x.B(0), {u"F", u"S", u"B"}));
}

// The increment of the station and plan totals from prev.
void StationIncrement(Walk& w, const RowContext& x, double prev) {
  const RouteTable& t = w.state.route;
  if (CountedPipes(x))
    w.rowTotal = x.L1 * x.L2 + prev;
  else if (x.SL1 != x.CL1 && x.SL1 > 0 && t.StationLen1[x.r - 1] > 0 && !Contains(x.I(0), u"SB"))
    w.rowTotal = prev + x.SL1 + x.L2 - t.Length2[x.r - 1];
  else if ((BendsThere(x) || w.openBendAngle > 0) && x.L1 == 0 && x.SL1 == 0)
    w.rowTotal = prev;
  else if (!x.B(0).empty() && x.L1 > 0 && x.L2 > 0 && x.SL1 == ZeroMarker)
    w.rowTotal = prev + x.L2;
  else
    w.rowTotal = prev + x.L1 + x.L2;
}

// The cases of a slope row, shared by the station and the plan totals.
struct SlopeTrack {
  double& sum;
  int32_t& row;
  RouteColumn<double>& own;
  bool offsetsClose;  // the station total also closes "S" against "O"
  bool markerOpen;    // the station total's kind-change marker counts as nothing open
};

bool SlopeCloses(const std::u16string& opening, const std::u16string& closing, bool offsetsClose) {
  const std::u16string a = BendLetter(opening), b = BendLetter(closing);
  const bool letters = IsOppositeLetter(a, b) ||
                       (offsetsClose && ((a == u"S" && b == u"O") || (a == u"O" && b == u"S")));
  return letters && BendAngleText(opening) == BendAngleText(closing);
}

void SlopeRow(Walk& w, const RowContext& x, double prev, SlopeTrack track) {
  AppState& s = w.state;
  const RouteTable& t = s.route;
  const int32_t r = x.r;
  const std::u16string& bend = x.B(0);
  if (r == w.firstRow && x.SL1 != x.CL1 && x.SL1 != ZeroMarker) {
    w.rowTotal = track.own[r];
  } else if (r != w.firstRow && x.SL1 != x.CL1 && !bend.empty() && track.sum == 0 &&
             x.SL1 != ZeroMarker && w.openBendAngle > 0 && x.L1 > 0) {
    w.rowTotal = x.SL1 + x.L2;
  } else if (track.sum == 0 || (track.markerOpen && track.sum == KindChangeMarker)) {
    if (KindChangeAt(s, r)) {
      track.sum = x.L1;
      w.rowTotal = x.L1;
    } else {
      track.sum = prev + x.L1;
      w.rowTotal = prev + x.L1;
    }
    track.row = r;
  } else if (SlopeCloses(t.BendPoint[track.row], bend, track.offsetsClose) && x.SL1 != ZeroMarker) {
    // Otherwise the row keeps its centre total.
    if (x.L1 > 0 && w.openBendAngle > 0) w.rowTotal = Int(track.sum + x.SL1 + x.L2 + 0.5);
    track.sum = 0;
    track.row = 0;
  } else {
    if (w.openBendAngle == 0) {
      w.rowTotal = prev + x.L1;
    } else if (x.L1 > 0 && w.openBendAngle > 0) {
      w.rowTotal = prev + x.L2;
    } else {
      w.rowTotal = prev + x.L1 + x.L2 + SBendLengthDifference(s, r);
      track.row = 0;
    }
    track.sum = 0;
  }
  // The angle of the bend that opened the slope; the matching angle ends it.
  if (w.openBendAngle == 0) {
    w.openBendAngle = WholeAngle(bend);
    track.row = r;
  } else if (Val(BendAngleText(bend)) == w.openBendAngle) {
    w.openBendAngle = 0;
    track.row = 0;
  }
}

// Inside a closed slope the station and plan totals follow the stations:
// the total at the opening bend's point, then the plan distance from there
// to the row's end (on the closing row, to the closing bend's point and its
// second leg, rounded half up as a closing total is). Counted row by row
// from the shares, they fell back at the closing bend, and a station row
// between ended the slope of the plan total. The pipe-centre distance is
// carried from row to row. Where the total restarts inside the slope (a
// change of kind in the totals by kind), the row keeps its restarted total
// and the rows after it count their plan distances from there.
void SlopeFollowsStations(Walk& w, const RowContext& x, const RouteColumn<double>& own) {
  const int32_t r = x.r;
  const ClosedSlope s = ClosedSlopeAround(w.state, r);
  if (s.opening == 0 || s.opening >= r) return;
  const RouteTable& t = w.state.route;
  double centre = 0;
  if (w.slopeRow == r - 1 && r - 1 > s.opening) {
    centre = w.slopeCentre;
  } else {
    centre = t.Length2[s.opening];
    for (int32_t m = s.opening + 1; m < r; ++m) centre += SlopeRowLength(w.state, m);
    w.slopeBase = own[s.opening];
  }
  const double toEnd = centre + SlopeRowLength(w.state, r);
  w.slopeRow = r;
  w.slopeCentre = toEnd;
  if (r == s.closing) {
    w.rowTotal = Int(w.slopeBase + SlopePlanDistance(s, centre + x.L1) + x.L2 + 0.5);
  } else if (KindChangeAt(w.state, r)) {
    w.slopeBase = w.rowTotal - SlopePlanDistance(s, toEnd);
  } else {
    w.rowTotal = w.slopeBase + SlopePlanDistance(s, toEnd);
  }
}

// The collar rule: a collar right after a pipe row that ends a run takes
// the pipe row's total off.
void CollarRule(AppState& s, const RowContext& x, RouteColumn<double>& own) {
  const RouteTable& t = s.route;
  const int32_t r = x.r;
  if (x.K(0) == u"K" && x.I(0) == u"TU" && x.M(-1) == u"DIP" && own[r] == own[r - 1] &&
      (x.K(1).empty() || x.K(1) == u"X") && t.Category[r - 1] == 1)
    own[r - 1] = 0;
}

// A kind change inside the station or plan total.
void KindChangeInOtherTotal(Walk& w, const RowContext& x, double& prev) {
  KindChangeRestart(w, x, prev);
  StationIncrement(w, x, prev);
  KindChangeAdjust(w, x, prev);
  JunctionAllowance(w, x, Variant::Centre, true, prev);
}

bool ContainsS(const std::u16string& bend) { return Contains(bend, u"S"); }

// F: the station total.
void StationTotal(Walk& w, const RowContext& x) {
  AppState& s = w.state;
  RouteTable& t = s.route;
  const int32_t r = x.r;
  double prev = t.TotalStation[r - 1];
  const std::u16string& bend = x.B(0);
  const std::u16string letter = BendLetter(bend);
  const bool slopeRow = (IsOneOf(letter, {u"U", u"D", u"O"}) || (letter == u"S" && bend != u"S")) &&
                        !Contains(x.I(0), u"SB");
  double& sum = w.stationSlopeSum;
  const bool sumOpen = sum > 0 && sum != KindChangeMarker;

  if (slopeRow) {
    SlopeRow(w, x, prev, {sum, w.stationSlopeRow, t.TotalStation, true, true});
  } else if (r <= 1) {
    StationIncrement(w, x, prev);
  } else if (KindChangeAt(s, r)) {
    KindChangeInOtherTotal(w, x, prev);
    const std::u16string& K0 = x.K(0);
    const std::u16string& Kp = x.K(-1);
    if (K0 != Kp && !K0.empty() && K0 != u"Z" && t.Category[r - 1] != 4 &&
        ((K0 == u"P" && Val(Mid(Kp, 2)) > 0) || (Kp == u"P" && Val(Mid(K0, 2)) > 0)))
      sum = KindChangeMarker;
  } else {
    StationIncrement(w, x, prev);
    if (sum > 0 && w.stationSlopeRow == r - 1 && x.SL1 == x.CL1 && !bend.empty())
      w.rowTotal = w.rowTotal + t.Length2[r - 1];
    const bool plainZero = x.SL1 == 0 && sumOpen;
    if (x.K(1).empty() && !x.K(0).empty() && sumOpen && w.stationSlopeRow > 0 && !bend.empty() &&
        x.SL1 != ZeroMarker)
      w.rowTotal = sum + t.StationLen1[r + 1];  // a run that ends inside a slope
    else if (plainZero && (ContainsS(x.B(-1)) || ContainsS(x.B(-2))))
      w.rowTotal = sum;
    else if (plainZero && r > 3 && ContainsS(x.B(-3)))
      w.rowTotal = sum;
    else if (plainZero && r > 4 && ContainsS(x.B(-4)))
      w.rowTotal = sum;
    if (sum == KindChangeMarker) sum = 0;
    if (s.settings.SOUENTYOU == kTotalStationByKind)
      JunctionAllowance(w, x, Variant::Station, false, prev);
  }
  SlopeFollowsStations(w, x, t.TotalStation);

  t.TotalStation[r] = RoundHalfEven(w.rowTotal);
  // A typed station length counts its difference from the centre length
  // (inside a closed slope the total is the slope's).
  if (x.SL1 != x.CL1 && t.StationLenEntered[r] == 1 && x.SL1 > 0 && bend.empty() && w.slopeRow != r)
    t.TotalStation[r] = t.TotalStation[r] + (x.SL1 - x.CL1);
  else if (x.SL1 == 0 && t.StationLenEntered[r] == 1)
    t.StationLenEntered[r] = 0;
  CollarRule(s, x, t.TotalStation);
}

// G: the plan total.
void PlanTotal(Walk& w, const RowContext& x) {
  AppState& s = w.state;
  RouteTable& t = s.route;
  const int32_t r = x.r;
  double prev = t.TotalPlan[r - 1];
  const std::u16string& bend = x.B(0);
  const std::u16string letter = BendLetter(bend);
  const bool slopeRow = (letter == u"U" || letter == u"D") && !Contains(x.I(0), u"SB");
  const bool offsetRow = x.SL1 != 0 && x.C(0) == kCatBend &&
                         (letter == u"O" || (letter == u"S" && bend != u"S")) &&
                         x.SL1 != ZeroMarker;

  if (slopeRow) {
    SlopeRow(w, x, prev, {w.planSlopeSum, w.planSlopeRow, t.TotalPlan, false, false});
  } else if (offsetRow) {
    if (w.planSlopeSum == 0) {
      if (KindChangeAt(s, r)) {
        w.planSlopeSum = x.L1;
        w.rowTotal = x.L1 + x.L2;
      } else {
        w.planSlopeSum = prev + x.L1;
        w.rowTotal = prev + x.L1 + x.L2;
      }
      w.planSlopeRow = r;
    } else {
      w.rowTotal = Int(w.planSlopeSum + x.CL1 + x.L2 + 0.5);
      w.planSlopeSum = 0;
      w.planSlopeRow = 0;
    }
  } else if (r <= 1) {
    StationIncrement(w, x, prev);
    if (Contains(x.I(0), u"SB") && !Contains(bend, u"D") && !Contains(bend, u"U"))
      w.rowTotal = w.rowTotal + SBendLengthDifference(s, r);
  } else if (KindChangeAt(s, r)) {
    KindChangeInOtherTotal(w, x, prev);
  } else {
    StationIncrement(w, x, prev);
    PlanSlopeAllowance(w, x);
    // A row with a station number or plus distance ends an open plan slope.
    if ((t.StationNo[r] > 0 || t.PlusStation[r] > 0) && w.planSlopeRow > 0) {
      w.planSlopeSum = 0;
      w.planSlopeRow = 0;
    }
    if (s.settings.SOUENTYOU == kTotalPlanByKind)
      JunctionAllowance(w, x, Variant::Plan, false, prev);
  }
  SlopeFollowsStations(w, x, t.TotalPlan);

  t.TotalPlan[r] = RoundHalfEven(w.rowTotal);
  CollarRule(s, x, t.TotalPlan);
}

// One row of the walk; false when the walk stops at it.
bool WalkRow(Walk& w, int32_t r) {
  AppState& s = w.state;
  RouteTable& t = s.route;
  const RowContext x = ReadRowContext(s, r);

  if (IsRunStart(s, x)) {
    w.centreSum = 0;
    w.stationSlopeSum = 0;
    w.planSlopeSum = 0;
    t.TotalCentre[r - 1] = 0;
    t.TotalStation[r - 1] = 0;
    t.TotalPlan[r - 1] = 0;
  } else {
    w.centreSum = t.TotalCentre[r - 1];
  }

  if (LacksLength(x)) {
    ShowMissingLength(s, r);
    w.inputErrorShown = true;
  }

  TrackOpenSlope(s, x);
  CentreTotal(w, x);
  const int16_t mode = s.settings.SOUENTYOU;
  if (mode == kTotalStationByKind || mode == kTotalStationAll) StationTotal(w, x);
  if (mode == kTotalPlanByKind || mode == kTotalPlanAll) PlanTotal(w, x);

  return !t.PipeKind[r].empty();
}

}  // namespace

}  // namespace totals

CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) {
  const HeldSlopesScope held(state);
  totals::Walk w(state);
  w.firstRow = row;
  const int32_t last = state.route.RowCount + 1;
  int32_t stop = last + 1;
  // A run-time error part way leaves the totals as they were before the walk.
  RouteTable& t = state.route;
  const RouteColumn<double> centre = t.TotalCentre, station = t.TotalStation, plan = t.TotalPlan;
  const RouteColumn<int16_t> entered = t.StationLenEntered;
  const std::u16string openSlope = state.OpenSlopeBend;
  try {
    for (int32_t r = row; r <= last; ++r) {
      if (!totals::WalkRow(w, r)) {
        stop = r;
        break;
      }
    }
  } catch (...) {
    t.TotalCentre = centre;
    t.TotalStation = station;
    t.TotalPlan = plan;
    t.StationLenEntered = entered;
    state.OpenSlopeBend = openSlope;
    throw;
  }
  if (w.inputErrorShown) {
    row = CalcAbortCode;
    return CalcStatus::Aborted;
  }
  row = stop;
  return CalcStatus::Completed;
}

}  // namespace sayanami
