#include "compute/ip_geometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/ip_geometry_sbend.h"
#include "compute/junction_rules.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::IsOneOf;

namespace {

// How far back the opening bend of a pair may lie.
constexpr int32_t kPairReach = 7;

// The letter of a bend code and its angle text (the rest of the code).
std::u16string_view BendLetter(std::u16string_view code) { return code.substr(0, 1); }
std::u16string_view BendAngle(std::u16string_view code) {
  return code.empty() ? code : code.substr(1);
}

// One pair case: the opening letter, the stop letter of the search for a
// plane offset's opening bend, and where the search and the rows between
// lie.
struct PairCase {
  int32_t number;
  std::u16string_view opener;
  std::u16string_view stop;
  int32_t firstOffset;   // the search starts at row - firstOffset
  int32_t betweenLast;   // rows between run from k+1 to row - betweenLast
  std::u16string angle;  // the angle text the opening bend must carry
  ClosedSlope slope;     // a slope's pair, with the angle that projects it
};

// The values of one call.
struct IpCall {
  int32_t row = 0;
  int32_t runStart = 0;
  bool pairFound = false;
  double farLeg = 0, nearLeg = 0, baseLength = 0;
  double angleA = 0, angleB = 0;
  double sideA = 0, sideB = 0;
  int32_t k = 0;
  // Whether the length pass gave the closing row a second line (a change
  // of joint there that it measures from the joint) before the result took
  // its place.
  bool secondLine = false;
};

bool HasNoSBend(std::u16string_view code) { return !code_match::Contains(code, u"SB"); }

// A branch or flanged fitting, whose bend leg is its second length.
bool IsBranchOrFlanged(const AppState& state, int32_t r) {
  const std::u16string cat = RowElementCategory(state, r);
  return IsOneOf(cat, {kCatBranch, kCatFlangedBranch, kCatSplitTee}) ||
         IsOneOf(state.route.ItemCode[r], {u"F", u"-F", u"NF", u"FM"});
}

// The first pair case whose condition holds on the closing row, or none.
bool FindPairCase(const AppState& state, const IpCall& call, PairCase& found) {
  const RouteTable& t = state.route;
  const int32_t row = call.row;
  const std::u16string& bend = t.BendPoint[row];
  const std::u16string& prevBend = t.BendPoint[row - 1];
  const bool row4or5 =
      t.PipeKind[row].empty() && HasNoSBend(t.ItemCode[row - 1]) && t.Length1[row - 1] == 0;
  const std::u16string_view letter = BendLetter(bend);
  const std::u16string_view prevLetter = row4or5 ? BendLetter(prevBend) : std::u16string_view();
  const bool letterHolds[] = {
      letter == u"O",
      letter == u"D" && HasNoSBend(t.ItemCode[row]),
      letter == u"U" && HasNoSBend(t.ItemCode[row]),
      row4or5 && prevLetter == u"D",
      row4or5 && prevLetter == u"U",
  };
  // Most rows close no pair: the cases are not built for them.
  if (std::find(std::begin(letterHolds), std::end(letterHolds), true) == std::end(letterHolds))
    return false;
  const std::u16string a0(BendAngle(bend)), a1(BendAngle(prevBend));
  const PairCase cases[] = {
      {1, u"S", u"O", 1, 1, a0, {}}, {2, u"U", u"D", 1, 1, a0, {}}, {3, u"D", u"U", 1, 1, a0, {}},
      {4, u"U", u"D", 2, 2, a1, {}}, {5, u"D", u"U", 2, 0, a1, {}},
  };
  for (int32_t c = 0; c < 5; ++c) {
    if (!letterHolds[c]) continue;
    const PairCase& pc = cases[c];
    if (pc.number != 1) {
      // A slope: the pair the row (cases 2 and 3) or the row before it
      // (cases 4 and 5) closes, wherever its opening bend stands.
      const int32_t closing = row - (pc.firstOffset - 1);
      const ClosedSlope pair = ClosedSlopeAround(state, closing);
      if (pair.closing != closing) continue;
      found = pc;
      found.slope = pair;
      return true;
    }
    for (int32_t i = pc.firstOffset; i <= kPairReach && row - i >= call.runStart; ++i) {
      const std::u16string& code = t.BendPoint[row - i];
      if (BendLetter(code) == pc.opener && BendAngle(code) == pc.angle) {
        found = pc;
        return true;
      }
    }
  }
  return false;
}

// Whether the plane bend on route row `closer` closes an offset: an opening
// "S" bend of its angle lies before it, within the pair search's reach.
bool ClosesPlaneOffset(const RouteTable& t, const IpCall& call, int32_t closer) {
  const std::u16string_view angle = BendAngle(t.BendPoint[closer]);
  for (int32_t i = 1; i <= kPairReach && closer - i >= call.runStart; ++i) {
    const std::u16string& code = t.BendPoint[closer - i];
    if (BendLetter(code) == u"S" && BendAngle(code) == angle) return true;
  }
  return false;
}

// The legs of the two bend rows counted into the run and the bend angles.
void TakeLegs(const AppState& state, IpCall& call) {
  const RouteTable& t = state.route;
  const int32_t row = call.row, k = call.k;
  call.farLeg = t.Length2[k];
  call.nearLeg = t.Length1[row];
  const std::u16string nextKind = NormalizedPipeKind(state, row, 1);
  if (t.Length1[row] == 0 && (nextKind.empty() || nextKind == u"X") && !t.BendPoint[row].empty() &&
      t.PipeKind[row] != u"X") {
    call.nearLeg = t.Length2[row];
  } else if (!t.BendPoint[k].empty() && t.PipeKind[k] == u"X") {
    call.farLeg = 0;
  } else if (t.Length1[row] == 0 && t.PipeKind[row].empty() && !t.BendPoint[row - 1].empty() &&
             BendLetter(t.BendPoint[k]) != u"D") {
    call.nearLeg = t.Length2[row - 1];
  }
  if (IsBranchOrFlanged(state, row) && !t.PipeKind[row].empty() &&
      (NormalizedPipeKind(state, row, -1).empty() || NormalizedPipeKind(state, row, 1).empty()) &&
      !t.BendPoint[row].empty()) {
    call.nearLeg = t.Length2[row];
  }

  std::u16string codeA = RowItemCode(state, k);
  if (IsBranchOrFlanged(state, k) && !t.BendPoint[k].empty()) codeA = t.ItemCode[row];
  call.angleA = Val(BendAngleText(state, 2, codeA));
  call.angleB = Val(BendAngleText(state, 2, RowItemCode(state, row)));
  call.baseLength = call.farLeg + call.nearLeg;
  if ((call.angleA == 0 && call.angleB > 0) ||
      (call.angleA == 90 && call.angleB > 0 && call.angleB < 90)) {
    std::swap(call.angleA, call.angleB);
  }
}

// Adds the rows between the two bends to the run: a straight-pipe row its
// count times its unit length, any other row both legs. A slope counts its
// rows as every command reads them (a steel pipe of the second straight
// category by its count too).
void AddRowsBetween(const AppState& state, IpCall& call, int32_t last, bool slope) {
  const RouteTable& t = state.route;
  for (int32_t m = call.k + 1; m <= last; ++m) {
    if (slope)
      call.baseLength += SlopeRowLength(state, m);
    else if (RowElementCategory(state, m) == kCatStraight)
      call.baseLength += t.Length1[m] * t.Length2[m];
    else
      call.baseLength += t.Length1[m] + t.Length2[m];
  }
}

void Project(IpCall& call) {
  call.sideA = call.baseLength * std::cos(call.angleA * DegreeFactor);
  call.sideB = 0;
}

// The two other sides of the triangle on the run (plane pairs), or the
// run's projection where the pair is no true offset.
void ComputeSides(const AppState& state, IpCall& call, int32_t caseNumber) {
  if (caseNumber != 1) {
    call.angleB = 0;
    Project(call);
    return;
  }
  const RouteTable& t = state.route;
  const double d = 180 - call.angleA - call.angleB;
  if (d == 0) {
    call.sideA = call.sideB = 0;
  } else {
    call.sideA =
        call.baseLength * std::sin(call.angleB * DegreeFactor) / std::sin(d * DegreeFactor);
    call.sideB =
        call.baseLength * std::sin(call.angleA * DegreeFactor) / std::sin(d * DegreeFactor);
  }
  const bool rowReversed = code_match::StartsWith(t.ItemCode[call.row], u"-");
  const bool openReversed = code_match::StartsWith(t.ItemCode[call.k], u"-");
  if ((rowReversed && !openReversed) ||
      (!rowReversed && openReversed && call.angleA == call.angleB) ||
      t.PipeKind[call.k - 1].empty() || t.PipeKind[call.row + 1].empty()) {
    Project(call);
  }
}

// Finds the opening bend, runs the legs, the rows between and the sides: a
// slope's opening bend is its pair's; a plane offset's is looked for back
// from the closing row up to a stop row, where k is left.
void SearchPair(AppState& state, IpCall& call, const PairCase& pc) {
  const RouteTable& t = state.route;
  const int32_t row = call.row;
  call.pairFound = true;
  call.k = pc.slope.opening;
  for (int32_t k = row - pc.firstOffset; call.k == 0 && k > row - 8 && k > 0; --k) {
    const std::u16string& code = t.BendPoint[k];
    if (BendLetter(code) == pc.stop) {
      call.k = k;
      call.pairFound = false;
      return;
    }
    if (BendLetter(code) == pc.opener && BendAngle(code) == pc.angle) call.k = k;
  }
  TakeLegs(state, call);
  // A slope is projected by its pair's angle, the one every command reads.
  if (pc.number != 1) call.angleA = pc.slope.angle;
  AddRowsBetween(state, call, row - pc.betweenLast, pc.number != 1);
  ComputeSides(state, call, pc.number);
}

void WritePairResult(AppState& state, IpCall& call) {
  RouteTable& t = state.route;
  if (!call.pairFound) return;
  call.secondLine = t.StationLen2[call.row] > 0;
  const double v = Fix(call.sideA + call.sideB + 0.5);
  t.StationLen1[call.row] = v == 0 ? ZeroMarker : v;
  // A second line on the closing row measured the part after a change of
  // joint or size; inside a slope that change is one of the rows the slope
  // carries on, and the result measures the whole slope. Left beside it,
  // the second line would have the station walk count that part again, or
  // count it instead of the slope.
  t.StationLen2[call.row] = 0;
}

// A 測点間長 the user typed: no calculation writes over it.
bool TypedDistance(const RouteTable& t, int32_t m) {
  return t.StationLenEntered[m] == 1 && t.StationLen1[m] != 0;
}

// A slope S-bend (bend point U or D) that the station walk passes over: the
// rows after it count its distance themselves. The walk stands on one only
// where it ends its stretch behind an existing pipe or a reducer.
bool PassedSlopeSBend(const AppState& state, int32_t m) {
  const RouteTable& t = state.route;
  if (HasNoSBend(t.ItemCode[m]) || (t.BendPoint[m] != u"U" && t.BendPoint[m] != u"D")) return false;
  const std::u16string next = RowElementCategory(state, m + 1);
  const bool endsStretch = NormalizedPipeKind(state, m, 1).empty() || next == kCatValve ||
                           (next == kCatReducer && t.Length1[m] > 0);
  return !(endsStretch &&
           (t.PipeKind[m - 1] == kKindX || RowElementCategory(state, m - 1) == kCatReducer));
}

// A pipe with a typed 測点間長 that the station walk passes as a run row:
// the walk counts the typed distance to the pipe's start, and the next row
// counts on from there.
bool PipePassedWithTypedDistance(const AppState& state, int32_t m) {
  const RouteTable& t = state.route;
  const std::u16string cat = RowElementCategory(state, m);
  if (!(cat == kCatStraight || cat == kCatStraight2 || cat == kCatFirstCut ||
        cat == kCatSecondCut) ||
      t.PipeKind[m] == kKindX)
    return false;
  if (RowElementCategory(state, m + 1) == kCatValve && t.BendPoint[m + 1] == u"F") return false;
  if (TestJunctionRule(state, m, kJunctionStations) != 1) return true;
  // After a flexible pipe or reducing valve marked F the walk takes a pipe
  // as a run row all the same.
  const std::u16string before = RowElementCategory(state, m - 1);
  return (before == kCatFlexible || before == kCatReducingValve) && t.BendPoint[m - 1] == u"F";
}

// Shares a closed slope's plan length over the station rows between its
// bends. A row's point lies its first leg into it (a straight pipe's at its
// start), at a pipe-centre distance from the opening bend that the slope's
// lengths give; each share is the difference of the rounded projections of
// that distance and the one of the station row before, so that no rounding
// adds up along the slope. The station rows between are the fittings with
// a leg (whichever of the two is 0), an existing pipe and the row after it
// (which count on from it) where the length pass measured to them, a gate
// valve, the rows where the joint changes, and the row where the size
// changes, at the end of its reducer. A
// typed 測点間長 takes the place of its row's share: the next share is
// measured from the row's projected point, so the later stations move by
// the difference; on a pipe the walk passes, it takes the place of the
// plan distance to the pipe's start, and on another row that takes no
// share (a liner) it adds to the shares. A slope S-bend the walk passes
// breaks no share. Rows between that keep no station lose theirs
// (their pipe goes on to the next share); the closing row keeps what the rows between leave of the
// whole, or what was typed on it. Right after a reducer that changes the size, the closing row's
// second line is its first leg's share, after the size change's own station at the end of the
// reducer.
void DistributeOverSlope(AppState& state, const IpCall& call, const ClosedSlope& slope,
                         bool typedRow) {
  RouteTable& t = state.route;
  const int32_t row = call.row;
  double centre = call.farLeg, planBefore = 0;
  bool shared = false;
  // The row after a size change carries the change's station, at its start
  // (the end of the reducer).
  auto sizeChangeAt = [&](int32_t m) {
    return m - 1 > call.k && RowElementCategory(state, m - 1) == kCatReducer &&
           std::fabs(t.Diameter[m]) != std::fabs(t.Diameter[m - 1]);
  };
  auto kindChangeAt = [&](int32_t m) {
    const std::u16string kindBefore = NormalizedPipeKind(state, m, -1);
    const std::u16string kindHere = NormalizedPipeKind(state, m, 0);
    auto plainKind = [](std::u16string_view k) { return !k.empty() && k != kKindX && k != kKindZ; };
    return kindBefore != kindHere && plainKind(kindBefore) && plainKind(kindHere) &&
           plainKind(t.PipeKind[m - 1]) && plainKind(t.PipeKind[m]);
  };
  for (int32_t m = call.k + 1; m <= row - 1; ++m) {
    const double start = centre;
    centre += SlopeRowLength(state, m);
    const bool fitting = t.Category[m] == 2 || t.Category[m] == 3 || t.Category[m] == 5;
    const bool typed = TypedDistance(t, m);
    const bool valve = RowElementCategory(state, m) == kCatValve;
    const bool sizeChange = sizeChangeAt(m);
    const bool existing =
        t.StationLen1[m] > 0 && (t.PipeKind[m] == kKindX || t.PipeKind[m - 1] == kKindX);
    // A change of joint (not at a gate valve, whose ends take the joints
    // beside it): the stations stand at the joint, the fitting's point
    // after it and the start of the row after the fitting.
    const bool kindChange = kindChangeAt(m);
    // A fitting with a leg is one whatever the pass gave it: inside a slope
    // the pass carries the pipe-centre length on past a fitting without
    // its second leg, which ends it outside one. An S-bend or S-bend leg
    // item is one where the pass measured to it (a leg item between two
    // rows of its joint, an S-bend with its bend point), at the end of its
    // first leg.
    // A slope S-bend (its bend point U or D) the walk passes, as outside a
    // slope: the rows after it count their distance from the station row
    // before it. Its own distance only places a station typed on it.
    const bool passedSlopeSBend = PassedSlopeSBend(state, m);
    const bool sBend = (IsSBendLegCode(t.ItemCode[m]) || !HasNoSBend(t.ItemCode[m])) &&
                       t.StationLen1[m] > 0 && !passedSlopeSBend;
    // A pipe the pass gave a distance of its own (a cut pipe of another
    // end before a change of joint) stands at its start, as outside a
    // slope: the change after it then gets no station of its own.
    const bool pipeWithDistance = !typed && t.Category[m] == 1 && t.StationLen1[m] > 0;
    const bool stationRow =
        valve || sizeChange || existing || kindChange || sBend || pipeWithDistance ||
        (fitting && (t.StationLen1[m] > 0 || t.Length1[m] > 0 || t.Length2[m] > 0));
    // A typed distance on a row that takes no share stands, as outside a
    // slope, for the distance from the station row before to the row's
    // start where the walk passes the row as a pipe: the next share is
    // measured from that start, so the later stations move by the
    // difference. Anywhere else (a liner, or a pipe the walk takes as a
    // station row) the walk adds it whole, and the next row's pipe-centre
    // length still runs from the station row before: its share is measured
    // from there.
    // The station walk passes over an S-bend without a bend point inside
    // its stretch: a distance typed on it moves nothing, as outside a slope.
    const bool passedSBend = !HasNoSBend(t.ItemCode[m]) && t.BendPoint[m].empty() &&
                             !NormalizedPipeKind(state, m, 1).empty() &&
                             RowElementCategory(state, m + 1) != kCatValve &&
                             !(RowElementCategory(state, m + 1) == kCatReducer && t.Length1[m] > 0);
    if (typed && passedSBend) continue;
    if (typed && !stationRow) {
      if (PipePassedWithTypedDistance(state, m)) planBefore = SlopePlanDistance(slope, start);
      continue;
    }
    if (passedSlopeSBend && !valve && !sizeChange && !existing && !kindChange) {
      if (!typed) {
        const double own = SlopePlanDistance(slope, start + t.Length1[m]) - planBefore;
        t.StationLen1[m] = own > 0 ? own : 0;
      }
      continue;
    }
    if (stationRow) {
      // After an existing pipe, a gate valve or a change of joint or size a
      // row may show its first leg on its second line: its first line then
      // runs to its start (at a size change, the end of the reducer), the
      // second on to its point. A pipe of another joint shows itself there:
      // its point is its end, where the joint changes back.
      const bool afterValve = m - 1 > call.k && RowElementCategory(state, m - 1) == kCatValve &&
                              t.Length1[m] > 0 && t.StationLen2[m] == t.Length1[m];
      const bool legOnSecondLine =
          t.StationLen2[m] > 0 && (t.PipeKind[m - 1] == kKindX || kindChange || afterValve ||
                                   (sizeChange && t.Length1[m] > 0));
      const bool straight = IsOneOf(RowElementCategory(state, m), {kCatStraight, kCatStraight2});
      const bool atStart = (sizeChange && !legOnSecondLine) || straight;
      // A gate valve marked 「B」 that the length pass gave no distance of
      // its own stands at its end, as without the slope (the row after it
      // measures from there); one with a distance stands at its start.
      const bool atEnd =
          (straight && kindChange && legOnSecondLine) ||
          (valve && t.BendPoint[m] == u"B" && t.Diameter[m] > 0 && t.StationLen1[m] <= 0);
      const double point = atEnd ? centre : start + (atStart ? 0 : t.Length1[m]);
      const double plan = SlopePlanDistance(slope, point);
      double firstLine = plan;
      // (A typed first line stays, and the leg on the second is projected.)
      if (legOnSecondLine) {
        firstLine = SlopePlanDistance(slope, start);
        t.StationLen2[m] = plan - firstLine;
      }
      // A share of 0 (a slope at 90°) keeps the row a station row.
      if (!typed) t.StationLen1[m] = firstLine == planBefore ? ZeroMarker : firstLine - planBefore;
      planBefore = plan;
      shared = true;
    } else if (NormalizedPipeKind(state, m, -1) != kKindX) {
      t.StationLen1[m] = 0;
    }
  }
  if (typedRow) return;
  const double whole = std::max(t.StationLen1[row], 0.0);
  // A change of joint at the closing row that the length pass measures from
  // the joint (a second line there): the joint, its start, keeps its station
  // (on the row before), and the second line runs on to its point. Where
  // the pass gives the row one line (a pipe of another joint before it,
  // FR, 870 + 1,000 + 870 to a K bend), the row before keeps no station, as
  // outside a slope.
  // So does the end of an existing pipe with a length right before it, as
  // outside a slope: the first line runs to the pipe's end.
  const bool afterExisting = NormalizedPipeKind(state, row, -1) == kKindX && t.Length2[row - 1] > 0;
  if (sizeChangeAt(row) || (kindChangeAt(row) && call.secondLine) || afterExisting) {
    // centre: the closing row's start, the end of the reducer.
    const double sizeChangePlan = SlopePlanDistance(slope, centre);
    if (whole > sizeChangePlan && sizeChangePlan > planBefore) {
      t.StationLen1[row] = sizeChangePlan - planBefore;
      t.StationLen2[row] = whole - sizeChangePlan;
      return;
    }
  }
  if (!shared && t.StationLen1[row] <= t.CentreLen1[row]) return;
  const double rest = whole - planBefore;
  t.StationLen1[row] = rest == 0 ? ZeroMarker : rest;
}

// Shares the closing row's distance over the pipe rows between the bends in
// proportion to their centre lengths; other rows between lose theirs. A
// fitting between that loses its station for a leg of 0 (a tee without its
// second leg) still ends the centre length of the rows before it, and the
// next row counts its own from it: the next share takes that pipe on, so
// that it does not drop out of every station before the closing row. The
// closing row keeps what the rows between leave of it, also where its own
// centre length is longer than the whole distance (a station row between
// near the opening bend): keeping the whole would count the shares twice.
void DistributeBetween(AppState& state, const IpCall& call, const PairCase& pc, bool typedRow) {
  RouteTable& t = state.route;
  const int32_t row = call.row;
  if (call.k < 1 || call.k >= row) return;
  if (pc.number != 1) {
    DistributeOverSlope(state, call, pc.slope, typedRow);
    return;
  }
  double rest = t.StationLen1[row];
  bool shared = false;
  double carried = 0;
  for (int32_t m = call.k + 1; m <= row - 1; ++m) {
    const bool fitting = t.Category[m] == 2 || t.Category[m] == 3 || t.Category[m] == 5;
    const bool sharesRun = t.StationLen1[m] > 0 && t.Length1[m] > 0 && t.Length2[m] > 0 && fitting;
    if (sharesRun) {
      // A run of length 0 has no proportions: the row keeps its distance.
      if (call.baseLength == 0) continue;
      t.StationLen1[m] =
          RoundHalfEven((carried + t.CentreLen1[m]) * t.StationLen1[row] / call.baseLength);
      rest -= t.StationLen1[m];
      shared = true;
      carried = 0;
    } else if (NormalizedPipeKind(state, m, -1) != u"X") {
      if (fitting && t.StationLen1[m] > 0) carried += t.CentreLen1[m];
      t.StationLen1[m] = 0;
    }
  }
  if (shared || t.StationLen1[row] > t.CentreLen1[row]) t.StationLen1[row] = rest;
}

}  // namespace

void RecalcIpGeometry(AppState& state, int32_t row, int32_t mode) {
  RouteTable& t = state.route;
  IpCall call;
  call.row = row;

  // Where a plane offset's opening bend may lie: the run that holds the
  // row, but never before the cursor row in mode 8 (the row a station
  // recalculation runs from, while one runs). The search looks no further
  // back than kPairReach rows, so the walk stops there: an earlier start
  // would answer every question the same. A slope's pair is its own,
  // wherever the calculation starts.
  const int32_t earliest = mode != RecalcMode::IpGeometry ? 1
                           : state.RecalculationStartRow != 0
                               ? state.RecalculationStartRow
                               : state.platform.grid.CursorRouteRow();
  call.runStart = row;
  while (call.runStart > 1 && call.runStart > earliest && call.runStart > row - kPairReach) {
    --call.runStart;
    if (NormalizedPipeKind(state, call.runStart, 0).empty()) {
      ++call.runStart;
      break;
    }
  }

  // A distance the user typed on the row stays; on a row that closes a
  // slope, the rows between still take their shares.
  PairCase pc;
  if (TypedDistance(t, row)) {
    if (FindPairCase(state, call, pc) && pc.number != 1) {
      SearchPair(state, call, pc);
      DistributeBetween(state, call, pc, true);
    }
    return;
  }
  t.StationLenEntered[row] = 0;

  if (FindPairCase(state, call, pc)) {
    SearchPair(state, call, pc);
    WritePairResult(state, call);
    DistributeBetween(state, call, pc, false);
    return;
  }

  double sBendSum = 0;
  if (SBendCaseApplies(state, row)) {
    sBendSum = RecalcSBendStationLength(state, row);
  } else if (SBendEndsRunUnsummed(state, row)) {
    // The last row of its run: its centre lengths run up to it, less the
    // extra length of an S-bend before it that they hold along its length.
    // (A welded one facing on that starts another joint holds its first
    // leg on its second line: the walk adds that leg past its distance.)
    const bool legMovedAtChange = t.BendPoint[row] == u"SW" && t.Diameter[row] > 0 &&
                                  t.Length1[row] > 0 && t.CentreLen2[row] == t.Length1[row] &&
                                  JunctionJointType(state, row, -1) != t.PipeKind[row];
    // (A side-welded one in its own joint whose welded allowance the bend
    // point already put on its second distance, after its station, holds it
    // there only.)
    const double allowance =
        t.Length2[row] -
        state.catalog.NextItemValue(t.KindIndex[row], t.ItemIndex[row], t.SizeIndex[row], 1);
    const bool allowanceAfter =
        t.BendPoint[row] == u"SW" && JunctionJointType(state, row, -1) == t.PipeKind[row] &&
        t.CentreLen2[row] > 0 && t.CentreLen2[row] == allowance && t.StationLen2[row] == allowance;
    t.StationLen1[row] = t.CentreLen1[row] +
                         (legMovedAtChange || allowanceAfter ? 0 : t.CentreLen2[row]) -
                         state.PendingBendAllowance;
    state.PendingBendAllowance = 0;
  }

  // The row after a closing plane bend without a leg of its own. An "O"
  // that closes no offset (no "S" before it) leaves the row its distance:
  // taken to 0, the row would repeat the station before it.
  if (t.Length1[row - 1] == 0 && t.PipeKind[row].empty() &&
      BendLetter(t.BendPoint[row - 1]) == u"O" && ClosesPlaneOffset(t, call, row - 1))
    t.StationLen1[row] = sBendSum;
}

bool PlaneBendHasPair(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string_view code = t.BendPoint[row];
  const std::u16string_view letter = BendLetter(code);
  if (code.size() < 2 || (letter != u"S" && letter != u"O")) return false;
  const bool opens = letter == u"S";
  const std::u16string_view other = opens ? u"O" : u"S";
  // The pair search looks back from the closing bend over rows with a
  // kind (the closing row's own kind it does not ask).
  for (int32_t i = 1; i <= kPairReach; ++i) {
    const int32_t k = opens ? row + i : row - i;
    if (k < 1 || k > t.RowCount + 1) break;
    if (opens ? k - 1 > row && NormalizedPipeKind(state, k - 1, 0).empty()
              : NormalizedPipeKind(state, k, 0).empty())
      break;
    const std::u16string& near = t.BendPoint[k];
    if (BendLetter(near) == other && BendAngle(near) == BendAngle(code)) return true;
  }
  return false;
}

}  // namespace sayanami
