#include "compute/ip_geometry_sbend.h"

#include <cmath>
#include <optional>
#include <string>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/kind_names.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

// Bend codes whose S-bend leg counts in the sum.
bool IsDirectedSBendCode(const std::u16string& bend) {
  return IsOneOf(bend, {u"F", u"DF", u"UF", u"B", u"DB", u"UB"});
}

// Standard value v of the catalogue item after the row's own item, at the
// row's size. None when the row has no item or its kind lists no item after
// it: the leg then keeps its own length.
std::optional<double> NextItemStandard(const AppState& state, int32_t row, int32_t v) {
  const RouteTable& t = state.route;
  const MasterCatalog& cat = state.catalog;
  const int32_t k = t.KindIndex[row], j = t.ItemIndex[row];
  if (j <= 0 || j >= kMaxItems || j + 1 > cat.ItemCount(k)) return std::nullopt;
  return cat.NextItemValue(k, j, t.SizeIndex[row], v);
}

// The joint changes at the S-bend: its first leg is no part of the
// distance up to it (the row's second distance counts it). After a flange
// or TO joint the length pass gives the row no second distance, so the
// distance up to the bend point keeps the leg.
bool KindChangesAtSBend(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string prevKind = NormalizedPipeKind(state, row, -1);
  const std::u16string jointBefore = JunctionJointType(state, row, -1);
  return !t.PipeKind[row].empty() && jointBefore != t.PipeKind[row] && !prevKind.empty() &&
         prevKind != kKindX &&
         !IsOneOf(ValveEndJointType(state, row, -1, jointBefore), {kKindFR, kKindTO});
}

// Rule c: the S-bend row itself, its first leg; c1 to c3 correct it.
double AddOwnLeg(const AppState& state, int32_t row, double s) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[row];
  s += t.Length1[row];
  if (KindChangesAtSBend(state, row)) return s - t.Length1[row];
  if (Contains(bend, u"BW") && t.Diameter[row] > 0 && !Contains(t.BendPoint[row - 1], u"BW")) {
    if (const auto c0 = NextItemStandard(state, row, 0)) return s + *c0 - t.Length1[row];
  } else if ((Contains(bend, u"FW") || bend == u"SW") && t.Diameter[row] < 0) {
    if (const auto c1 = NextItemStandard(state, row, 1)) return s + *c1 - t.Length1[row];
  }
  return s;
}

// Rule d: an earlier S-bend row, its second leg; d1 or d2 correct it, d3
// always follows.
double AddEarlierSBendLeg(const AppState& state, int32_t m, double s) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[m];
  s += t.Length2[m];
  if (Contains(bend, u"BW") && t.Diameter[m] < 0 && !Contains(t.BendPoint[m - 1], u"BW")) {
    if (const auto c0 = NextItemStandard(state, m, 0)) s += *c0 - t.Length2[m];
  } else if ((Contains(bend, u"FW") || bend == u"SW") && t.Diameter[m] > 0) {
    if (const auto c1 = NextItemStandard(state, m, 1)) s += *c1 - t.Length2[m];
  }
  if (t.Length2[m] != t.CentreLen2[m] && bend == u"SW") s -= t.CentreLen2[m];
  return s;
}

// The second leg of an earlier row as the sum counts it. A forward S-bend
// welded at its bend (SW, FW) holds the part of its second leg beyond the
// standard value of the item after it as its own second distance: the sum
// counts the standard value only, or that part would count twice. Where
// its leg falls short of that value (a negative second distance, which the
// walk does not add) the leg stands to the standard value all the same.
double CountedSecondLeg(const AppState& state, int32_t m) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[m];
  if (Contains(t.ItemCode[m], u"SB") && (Contains(bend, u"FW") || bend == u"SW") &&
      t.Diameter[m] > 0 && t.StationLen2[m] != 0) {
    if (const auto c1 = NextItemStandard(state, m, 1)) return *c1;
  }
  return t.Length2[m];
}

// The joint changes from a pipe joint before a row to another at it (a
// flange row, a valve, an existing pipe or a cap before it does not count).
bool PipeJointChanges(const std::u16string& before, const std::u16string& here) {
  return before != here && here != kKindFR &&
         !IsOneOf(before, {u"", kKindFR, kKindZ, kKindX, kKindTO});
}

// Rule e: any other row, its second leg unless the joint changes there.
double AddOtherRow(const AppState& state, int32_t m, int32_t row, double s) {
  const RouteTable& t = state.route;
  const std::u16string before = PipeKindBesideValve(state, m, -1);
  const std::u16string here = PipeKindBesideValve(state, m, 0);
  // (An S-bend that starts its run meets no other joint: it counts.)
  if (Contains(t.ItemCode[m], u"SB") && before != here && !before.empty() && m < row) return 0;
  // A slope S-bend where the joint changes to it that ends its stretch:
  // its second leg is the rest of the distance up to the end, which counts
  // from this sum; no later row holds it.
  const bool slopeSBendEndsStretch =
      m == row && SlopeSBendAtJointChange(state, m) && NormalizedPipeKind(state, m, 1).empty();
  const bool slopeSBendStartsRun =
      m == row && !slopeSBendEndsStretch && SlopeSBendAtJointChange(state, m);
  if (!slopeSBendEndsStretch && (PipeJointChanges(before, here) || slopeSBendStartsRun)) {
    return (here == u"Z" && t.ItemCode[m] == u"V") ? s + t.Length2[m] : s;
  }
  return s + CountedSecondLeg(state, m);
}

double SumFromStartRow(const AppState& state, int32_t start, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& rowBend = t.BendPoint[row];
  double s = 0;
  for (int32_t m = start; m <= row; ++m) {
    const std::u16string& code = t.ItemCode[m];
    if (m < row && t.PipeKind[m] == u"Z" && PipeKindBesideValve(state, m, 0) != t.PipeKind[row] &&
        code != u"V" && !Contains(code, u"WT")) {
      // A valve whose joint differs from the row's kind: the run restarts.
      s = 0;
      if (PipeKindBesideValve(state, m, 0) == u"Z" && code == u"FJ" && t.ItemCode[m - 1].empty())
        s += t.Length2[m];
    } else if (RowElementCategory(state, m) == kCatStraight) {
      s += t.Length1[m] * t.Length2[m];
    } else if (m == row && (IsDirectedSBendCode(rowBend) || Contains(rowBend, u"FW") ||
                            Contains(rowBend, u"BW"))) {
      s = AddOwnLeg(state, row, s);
    } else if (m < row && Contains(code, u"SB") &&
               (IsDirectedSBendCode(t.BendPoint[m]) || Contains(rowBend, u"FW") ||
                Contains(rowBend, u"BW"))) {
      s = AddEarlierSBendLeg(state, m, s);
    } else {
      s = AddOtherRow(state, m, row, s);
    }
  }
  return s;
}

}  // namespace

bool SBendCaseApplies(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[row];
  return Contains(t.ItemCode[row], u"SB") && !bend.empty() &&
         !IsOneOf(bend, {u"SF", u"SB", u"SW", u"SU"});
}

bool SBendWeldedAlongItsWay(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[row];
  const double dia = t.Diameter[row];
  return Contains(t.ItemCode[row], u"SB") &&
         (((Contains(bend, u"FW") || bend == u"SW") && dia > 0) ||
          (Contains(bend, u"BW") && dia < 0));
}

bool SlopeSBendAtJointChange(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string before = PipeKindBesideValve(state, row, -1);
  const std::u16string here = PipeKindBesideValve(state, row, 0);
  // (After a pipe of another material, FR or TO, the centre length starts
  // again at the S-bend as well.)
  const bool afterOtherMaterial =
      IsOneOf(before, {kKindFR, kKindTO}) && here != before && !IsOneOf(here, {u"", kKindFR});
  return Contains(t.ItemCode[row], u"SB") && IsOneOf(t.BendPoint[row], {u"U", u"D"}) &&
         (PipeJointChanges(before, here) || afterOtherMaterial);
}

bool SBendEndsRunUnsummed(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  return Contains(t.ItemCode[row], u"SB") &&
         IsOneOf(t.BendPoint[row], {u"SF", u"SB", u"SW", u"SU"}) &&
         !NormalizedPipeKind(state, row, 0).empty() && NormalizedPipeKind(state, row, 1).empty();
}

int32_t SBendStartRow(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  int32_t m = row - 1;
  for (; m > 1; --m) {
    // A row without a kind ends the stretch before: the sum starts there.
    if (NormalizedPipeKind(state, m, 0).empty()) break;
    if (t.StationLen1[m] < 0) break;
    if (t.StationLen1[m] > 0 && !IsOneOf(t.BendPoint[m], {u"U", u"D"})) break;
  }
  return m;
}

namespace {

// Steps 1 to 3 and the write: the station distance alone, no allowance.
double MeasureSBend(AppState& state, int32_t row) {
  RouteTable& t = state.route;
  const std::u16string bend = t.BendPoint[row];
  const int32_t start = SBendStartRow(state, row);
  double s = SumFromStartRow(state, start, row);

  // The sum never falls short of the bend's own centre length. Right after
  // a fitting that carries a distance of its own (a gate valve whose first
  // leg is 0 among them) the centre length before it was counted there: the
  // fitting's second leg and the bend's first one are the distance (a
  // slope S-bend, which has no first leg, keeps its sum).
  if (!Contains(bend, u"W")) {
    const bool slope = IsOneOf(bend, {u"U", u"D"});
    const bool afterFitting =
        start == row - 1 && t.Length2[row - 1] > 0 &&
        (t.Length1[row - 1] > 0 ||
         (t.StationLen1[row - 1] != 0 && RowElementCategory(state, row - 1) != kCatStraight));
    const bool fromFitting = afterFitting && !slope;
    // Behind an existing pipe the centre length before it was counted at
    // the pipe's station: the pipe's length, if any, and the bend's first
    // leg are the distance.
    const bool behindExisting =
        start == row - 1 && t.PipeKind[row - 1] == u"X" && !IsOneOf(bend, {u"U", u"D"});
    // (The centre length before a fitting with a station of its own ends at
    // that station, behind the sum's start: a slope S-bend after it keeps
    // its sum.)
    // (An S-bend that starts its stretch after a section break: the
    // centre length of the row before belongs to the stretch before.)
    const bool startsStretch = row > 1 && NormalizedPipeKind(state, row - 1, 0).empty();
    // Where the joint met changes at a directed S-bend (not at a valve's
    // end of its joint) the sum left its first leg out, and the row's
    // second distance counts it: the floor leaves it out too.
    auto jointMet = [&](int32_t o) {
      return ValveEndJointType(state, row, o, JunctionJointType(state, row, o));
    };
    const std::u16string jointBefore = jointMet(-1);
    const bool legAfter = IsDirectedSBendCode(bend) && KindChangesAtSBend(state, row) &&
                          jointBefore != jointMet(0) && !IsOneOf(jointBefore, {kKindFR, kKindTO});
    const double leg = legAfter ? 0 : t.Length1[row];
    // A fitting with no first leg and no station of its own right before
    // the bend (a reducer after an S-bend that began the sum afresh): its
    // centre length ends at its start, and the run goes on over its second
    // leg to this row's centre length.
    const bool overLeglessFitting =
        start < row - 1 && t.StationLen1[row - 1] == 0 && t.StationLenEntered[row - 1] == 0 &&
        t.Length1[row - 1] == 0 && t.Length2[row - 1] > 0 &&
        std::abs(t.CentreLen1[row] - t.CentreLen1[row - 1] - t.Length2[row - 1]) < 0.5;
    const double before = t.CentreLen1[row - 1] + (overLeglessFitting ? t.Length2[row - 1] : 0);
    if (before + leg > s && !(afterFitting && slope) && !startsStretch) {
      s = fromFitting || behindExisting ? CountedSecondLeg(state, row - 1) + leg : before + leg;
    }
  } else {
    // The centre length holds the extra length along of the S-bends the sum
    // runs over; the plan distance does not.
    double floor = t.CentreLen1[row];
    for (int32_t m = start; m < row; ++m) floor -= SBendPendingAllowance(state, m);
    if (s < floor) s = floor;
  }

  if (s > 0) t.StationLen1[row] = RoundHalfEven(s);
  return s;
}

}  // namespace

double SBendPendingAllowance(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  const std::u16string& bend = t.BendPoint[row];
  if (!Contains(t.ItemCode[row], u"SB") || Contains(bend, u"W")) return 0;
  if (IsOneOf(bend, {u"U", u"D"}) || (Contains(bend, u"F") && t.Diameter[row] > 0) ||
      (Contains(bend, u"B") && t.Diameter[row] < 0))
    return SBendLengthDifference(state, row);
  return 0;
}

double SBendAllowancesBefore(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  double sum = 0;
  for (int32_t m = row - 1; m >= 1 && !NormalizedPipeKind(state, m, 0).empty(); --m) {
    sum += SBendPendingAllowance(state, m);
    // A slope S-bend's own distance is passed: the rows after it count on
    // from the station before it.
    if (t.StationLen1[m] != 0 && !IsOneOf(t.BendPoint[m], {u"U", u"D"})) break;
  }
  return sum;
}

double RecalcSBendStationLength(AppState& state, int32_t row) {
  const double s = MeasureSBend(state, row);
  // The bend's extra length, taken off by the length pass.
  state.PendingBendAllowance += SBendPendingAllowance(state, row);
  return s;
}

void RemeasureSBendStationLength(AppState& state, int32_t row) {
  if (SBendCaseApplies(state, row)) MeasureSBend(state, row);
}

}  // namespace sayanami
