// Decision tables of the running totals at kind changes and junctions. Each
// table is tried top to bottom; the first row whose condition holds decides.

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/end_conditions.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "codes/size_angle_texts.h"
#include "compute/running_totals_walk.h"
#include "platform/runtime_numbers.h"

namespace sayanami::totals {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

// Only the bare letter counts: "S45" is neither empty nor "S", so an S bend with an angle fails
// this test.
bool SOrEmpty(const std::u16string& bend) { return bend.empty() || bend == u"S"; }
// No kind and "X" are taken alike, as CollarRule does when it looks for the end of a run.
bool EmptyOrX(const std::u16string& kind) { return kind.empty() || kind == u"X"; }
bool EmptyOrZ(const std::u16string& kind) { return kind.empty() || kind == u"Z"; }

// The restart decision at a reducer counted on its smaller side (steps 1..6).
void SmallerSideReducerRestart(const Walk& w, const RowContext& x, double& acc) {
  const RouteTable& t = w.state.route;
  const int32_t r = x.r;
  // The row after the reducer matters only together with a smaller previous neighbour of the same
  // kind; then the total runs on through the reducer.
  const int16_t nextCategory = t.Category[r + 1];
  if ((nextCategory == 2 || nextCategory == 3 || (nextCategory == 5 && t.Length1[r + 1] > 0) ||
       x.C(1) == kCatReducer) &&
      x.diaPrev == kNeighbourSmaller && x.K(0) == x.K(-1))
    return;
  if (x.C(-1) == kCatReducer && x.K(0) == x.K(-1)) return;
  if (x.C(-1) == kCatValve && x.diaPrev == kNeighbourSmaller) return;
  if (x.C(-1) == kCatBranch && x.diaPrev == kSameDiameter && !x.B(-1).empty()) return;
  // Only an equal previous diameter restarts the total. With a smaller or larger neighbour, acc
  // leaves here unchanged.
  if (x.diaPrev == kSameDiameter) acc = 0;
}

// Step 8 of the restart: after a same-size reducer, a slope running through
// it keeps the total.
bool SlopeThroughReducer(const RowContext& x) {
  // "After" includes the reducer's follower itself, B(0), and reaches three rows on; "before"
  // reaches three rows back. A slope can run through only if both sides hold a bend.
  const bool noneAfter = x.B(0).empty() && x.B(1).empty() && x.B(2).empty() && x.B(3).empty();
  const bool noneBefore = x.B(-1).empty() && x.B(-2).empty() && x.B(-3).empty();
  if (noneAfter || noneBefore) return false;
  const std::u16string* first = nullptr;
  // The nearest bend at or after the row is the one to match. The loop finds one, since noneAfter
  // has already been ruled out, so the pointer is set when it is used below.
  for (int32_t i = 0; i <= 3 && first == nullptr; ++i)
    if (!x.B(i).empty()) first = &x.B(i);
  // BendsPair wants opposite letters U and D with the same angle text: "D45" here pairs with a
  // "U45" up to three rows back, but not with "U30".
  return BendsPair(*first, x.B(-1)) || BendsPair(*first, x.B(-2)) || BendsPair(*first, x.B(-3));
}

bool IsVKind(const std::u16string& k) { return k == u"V" || k == u"HV"; }

}  // namespace

// Decides what the total starts from at a change of kind. acc comes in as the total so far and
// goes out unchanged (the total runs on), as 0 (restart), or in step 19 as the previous row's
// first length. A plain return means "keep", and a row that no step catches restarts at the end.
// The callers then add the row's lengths to acc and pass it to KindChangeAdjust, so this must run
// first. Call it only for r of 2 or more: step 18 reads row r-3, and the columns reach down to -1.
void KindChangeRestart(Walk& w, const RowContext& x, double& acc) {
  const AppState& s = w.state;
  const RouteTable& t = s.route;
  const int32_t r = x.r;
  const int16_t kata = s.settings.KATAOTIKAN;
  // With 0, V and TV count as one kind for step 32: a TV row between two V rows, or the reverse,
  // keeps the total.
  const int32_t vpts = s.settings.VPTSKANSYUBETU;
  const std::u16string& K0 = x.K(0);
  const std::u16string& Kp = x.K(-1);
  const std::u16string& Kn = x.K(1);
  const std::u16string& C0 = x.C(0);
  const std::u16string& Cp = x.C(-1);
  const std::u16string& I0 = x.I(0);

  // The reducer steps settle the matter either way, so with this setting a reducer row does not
  // reach step 7 or the final restart.
  if (C0 == kCatReducer && kata == 1) {
    SmallerSideReducerRestart(w, x, acc);
    return;
  }
  // 7
  if (C0 == kCatReducer && Cp == kCatReducer && K0 == Kp) return;
  // 8
  if (Cp == kCatReducer && kata == 1 && x.diaPrev == kSameDiameter && x.L2 != 0) {
    if (!SlopeThroughReducer(x)) acc = 0;
    return;
  }
  // 9
  if (EmptyOrX(Kn) && (IsOneOf(C0, {kCatSplitTee, kCatValve, kCatSocket, kCatCollar}) ||
                       I0 == u"FA" || (Contains(I0, u"J") && I0 != u"TJ")))
    return;
  // 10
  if (Kp != Kn && (t.Category[r] == 4 || I0 == u"HV") && K0 == Kp) {
    // This compares by order, not equality, so it relies on how the neighbour constants are
    // numbered: kNeighbourSmaller and any result above it restart.
    if (x.diaPrev >= kNeighbourSmaller) acc = 0;
    return;
  }
  // 11
  if (K0 == u"K" && C0 == kCatCollar && x.M(-1) == u"DIP") {
    // A K collar between two rows of one other kind, such as NE, K, NE, keeps the total; NE, K, K
    // restarts it. The reducer case below is the exception that restarts even without such a
    // change.
    if (K0 != Kp && (K0 == Kn || Kn != Kp))
      acc = 0;
    else if (Cp == kCatReducer && kata == 0 && x.diaPrev == kNeighbourLarger)
      acc = 0;
    return;
  }
  // 12
  if (Kn.empty() && x.L1 == 0 && x.L2 == 0) return;
  // 13
  if (C0 == kCatValve && IsOneOf(K0, {u"RP", u"R", u"RG"})) return;
  // 14
  if (x.K(-2).empty() && Cp == kCatFlexible && K0 != u"Z") return;
  // 15
  if (x.K(-3).empty() && x.C(-2) == kCatSplitTee && Kp == u"Z" && K0 != u"Z") return;
  // 16
  if (I0 == u"FA" && Kp == u"Z" && Kn == u"Z" && x.I(-1) == u"V" && x.I(1) == u"V") return;
  // 17
  {
    // This is the plain junction joint, without the valve-end step that x.joint has gone through,
    // so the two may not be swapped.
    const std::u16string junction = JunctionJointType(s, r, 0);
    if ((C0 == kCatFlexible || IsOneOf(I0, {u"GV", u"FA"})) && x.B(0) != u"F" && K0 == u"Z" &&
        !EmptyOrX(Kp) && junction != Kp) {
      if (C0 == kCatReducingValve && Kp != Kn && IsOneOf(x.M(-1), {u"HPPE", u"VP"}) &&
          (IsOneOf(x.M(1), {u"DIP", u"SP"}) || x.C(1) == kCatReducingValve))
        acc = 0;
      else if (Kp == u"GX" && C0 == kCatFlexible && junction != u"GX")
        acc = 0;
      else if (C0 == kCatFlexible && Kp != Kn && (junction == Kn || x.B(-1) == u"B"))
        acc = 0;
      // Returns even when none of the three cases restarted the total; without this the row would
      // fall through to the restart at the end.
      return;
    }
  }
  // 18
  {
    // Read from the table because the row context holds item codes only for r-1 to r+1.
    const std::u16string& code2 = t.ItemCode[r - 2];
    if (Cp == kCatValve && K0 == t.PipeKind[r - 3] &&
        (IsOneOf(code2, {u"FA", u"FAU", u"FAS", u"GV"}) || Contains(code2, u"J")))
      return;
  }
  // 19
  if (Cp == kCatValve && K0 != x.K(-2) && !EmptyOrX(x.K(-2)) &&
      (x.B(-1) == u"S" || (x.B(-1).empty() && (x.jointPrev == u"Z" || x.jointPrev == K0)))) {
    // The exceptions come first: each of them keeps the whole total although the valve stands
    // between two kinds.
    if ((x.K(-2) == u"Z" && x.C(-2) == kCatReducingValve) ||
        (t.PipeKind[r] == u"Z" && C0 == kCatReducingValve))
      return;
    if (x.C(-2) == kCatReducer && kata == 1 && CompareNeighbourDiameter(s, r, -2) == kSameDiameter)
      return;
    if (t.StationLen1[r - 1] > 0 && t.StationLen2[r - 1] > 0) return;
    // The new kind's total begins with the valve's first leg instead of 0. With a leg of 200
    // followed by 3 pipes of 5000, the centre increment gives 3 × 5000 + 200 = 15200.
    acc = t.Length1[r - 1];
    return;
  }
  // 20
  for (int32_t i = 0; i >= -3; --i)
    if (IsOneOf(x.C(i), {kCatBranch, kCatFlangedBranch}) && !x.B(i).empty()) return;
  // 21
  if (Cp == kCatValve && C0 == kCatFlexible && x.B(0) != u"F") return;
  // 22
  if (Cp == kCatReducer && x.M(-1) == u"DIP" && TestEndCondition(s, kEndDuctile, r - 1) == 0 &&
      Kp != x.K(-2) && !EmptyOrX(x.K(-2)) && kata == 0 && x.diaPrev == kSameDiameter)
    return;
  // 23
  if (Cp == kCatReducer && kata == 1 &&
      ((Kp == K0 && x.K(-2).empty()) || (x.M(-1) == u"VP" && x.M(0) == u"VP")))
    return;
  // 24
  if (C0 == kCatValve && x.joint != Kp && SOrEmpty(x.B(-1)) && Cp != kCatReducer) return;
  // 25
  if (C0 == kCatValve && Kn != Kp && Cp != kCatReducer) return;
  // 26
  if (Cp == kCatReducingValve && x.C(-2) == kCatReducingValve && K0 != Kp &&
      IsOneOf(x.M(0), {u"HPPE", u"VP"})) {
    acc = 0;
    return;
  }
  // 27
  if (x.jointPrev == u"Z" && Cp == kCatReducingValve) {
    // A different kind two rows back restarts the total only if neither kind is Z, or if a
    // reducing valve stands there. Otherwise the total is kept.
    if (x.B(-1) == u"B" || (K0 != x.K(-2) && K0 != u"Z" && x.K(-2) != u"Z"))
      acc = 0;
    else if (K0 != x.K(-2) && K0 != u"Z" && x.C(-2) == kCatReducingValve)
      acc = 0;
    return;
  }
  // 28
  if (x.joint == u"Z" && IsOneOf(C0, {kCatReducingValve, kCatJointPiece}) &&
      IsOneOf(x.C(-2), {kCatSocket, kCatCollar}) && Cp == kCatShortPipe2) {
    acc = 0;
    return;
  }
  // 29
  {
    // The class codes on both sides of the joint piece in row r-1. Code 8 is accepted on either
    // side, 7 only before it and 6 only after it.
    const int16_t cc2 = t.ClassCode[r - 2], cc0 = t.ClassCode[r];
    if (Cp == kCatJointPiece && (cc2 == 7 || cc2 == 8) && (cc0 == 6 || cc0 == 8)) return;
    // 30
    if (Cp == kCatCollar && (cc0 == 7 || cc0 == 2) &&
        IsOneOf(C0, {kCatReducingValve, kCatShortPipe2}))
      return;
  }
  // 31
  if (x.B(1) == u"F") return;
  // 32
  if (vpts == 0 &&
      ((K0 == u"TV" && Kp == u"V" && Kn == u"V") || (K0 == u"V" && Kp == u"TV" && Kn == u"TV")))
    return;
  // 33
  acc = 0;
}

// Corrects w.rowTotal after the caller has added the row's lengths to acc, the value
// KindChangeRestart left. A plain return keeps that sum. A row that no step catches falls to step
// 20, which drops whatever was carried and leaves the row's own two lengths.
void KindChangeAdjust(Walk& w, const RowContext& x, double acc) {
  const AppState& s = w.state;
  const RouteTable& t = s.route;
  const int32_t r = x.r;
  const int16_t kata = s.settings.KATAOTIKAN;
  const int32_t vpts = s.settings.VPTSKANSYUBETU;
  const std::u16string& K0 = x.K(0);
  const std::u16string& Kp = x.K(-1);
  const std::u16string& Kn = x.K(1);
  const std::u16string& K2 = x.K(-2);
  const std::u16string& C0 = x.C(0);
  const std::u16string& Cp = x.C(-1);
  const std::u16string& I0 = x.I(0);
  const std::u16string& B0 = x.B(0);
  const std::u16string& Bp = x.B(-1);
  double& total = w.rowTotal;

  // 1
  if (Bp == u"F" &&
      ((Kp == u"Z" && Cp == kCatValve) || IsOneOf(Cp, {kCatFlexible, kCatReducingValve}) ||
       x.I(-1) == u"GV") &&
      Int(t.Length1[r - 1] + t.Length2[r - 1]) != Int(acc)) {
    // Adds both legs of the previous row unless acc already consists of just them, which would
    // count them twice. With legs 150 and 250, acc = 400 adds nothing here and the later steps are
    // tried; acc = 0 adds 400.
    total = total + t.Length1[r - 1] + t.Length2[r - 1];
    return;
  }
  // 2
  if (Kp == u"Z" && Cp == kCatValve && SOrEmpty(Bp) && K0 != K2 && !EmptyOrX(K0) && !EmptyOrZ(K2) &&
      C0 != kCatReducer && !(K0 == u"Z" && (C0 != kCatFlexible || (B0 != u"F" && Bp != u"B"))) &&
      x.diaPrev == kSameDiameter)
    return;
  // 3
  if (C0 == kCatValve && SOrEmpty(B0) && Kn != Kp && !Kn.empty() &&
      (x.joint == u"Z" || x.joint == Kn) && x.C(1) != kCatReducingValve) {
    // Leaves only what this row added: with acc 1200 and legs 100 and 150, the total goes from
    // 1450 to 250.
    if (x.SL2 > 0) total = total - acc;
    return;
  }
  // 4
  if (C0 == kCatValve && (B0 == u"B" || x.joint == Kp) && Kn != Kp && !Kn.empty()) return;
  // 5 (Pipes of the second straight kind count their pipes as straight
  // pipes do: count × length, also where the kind changes.)
  if (K0 == Kp || K0 == Kn || Kp == u"Z" || C0 == kCatStraight ||
      (C0 == kCatStraight2 && x.L1 != 0))
    return;
  // 6
  if (x.M(-1) == u"DIP" && IsOneOf(C0, {kCatSocket, kCatCollar})) return;
  // 7
  if (K0 == u"Z" && (C0 == kCatFlexible || IsOneOf(I0, {u"GV", u"FA"})) && B0 != u"F") return;
  // 8
  if (x.M(0) == x.M(-1) && x.L1 == 0 && x.L2 == 0 && Kn.empty()) return;
  // 9
  if (Cp == kCatReducer && TestEndCondition(s, kEndDuctile, r - 1) == 0 && kata == 0 &&
      x.diaPrev == kSameDiameter)
    return;
  // 10
  if (Cp == kCatReducer && kata == 1 && x.diaPrev == kNeighbourLarger) return;
  // 11
  if (C0 == kCatValve && I0 == u"V" && Kn != Kp && !EmptyOrX(Kp) && !EmptyOrX(Kn) && SOrEmpty(B0)) {
    if (x.C(1) == kCatReducer) return;
    if (Cp == kCatReducer && kata == 1 && x.diaPrev == kSameDiameter) return;
    // Here HV counts with V, unlike step 32 of the restart, which accepts V alone.
    if (vpts == 0 && ((IsVKind(Kp) && Kn == u"TV") || (Kp == u"TV" && IsVKind(Kn)))) return;
    // Takes the valve's first leg off. Step 2 of JunctionAllowance excludes this same Z condition
    // before it takes off the second leg, so the two conditions must change together or a valve
    // could lose both legs.
    if ((Kn == u"Z" || Kp == u"Z") && (Kn == K2 || EmptyOrX(K2))) total = total - x.L1;
    return;
  }
  // 12
  if (C0 == kCatValve && I0 == u"V" && Kn == Kp) return;
  // 13
  if (Kn.empty() && !B0.empty()) return;
  // 14
  if (Kp != K0 && Kn.empty() && x.L1 == 0 && x.L2 == 0) return;
  // 15
  if (x.joint == u"Z" && C0 == kCatReducingValve && IsOneOf(x.C(-2), {kCatSocket, kCatCollar}) &&
      Cp == kCatShortPipe2)
    return;
  // 16
  if (K0 == u"Z" && Kn.empty() && C0 == kCatSplitTee) return;
  // 17
  {
    // Narrower than step 30 of the restart: a kCatShortPipe2 row keeps its total there but goes on
    // to the later steps here.
    const int16_t cc0 = t.ClassCode[r];
    if (Cp == kCatCollar && (cc0 == 7 || cc0 == 2) && C0 == kCatReducingValve) return;
  }
  // 18
  if (C0 == kCatReducer && kata == 1 && x.diaPrev == kNeighbourSmaller &&
      x.diaNext == kSameDiameter)
    return;
  // 19
  if (vpts == 0 && ((K0 == u"TV" && IsVKind(Kp) && (IsVKind(Kn) || Kn.empty())) ||
                    (IsVKind(K0) && Kp == u"TV" && (Kn == u"TV" || Kn.empty()))))
    return;
  // 20
  total = x.L1 + x.L2;
}

// Moves valve legs between the totals on either side of a junction. It runs after the row's
// increment, and at a kind change after KindChangeAdjust. The first step that matches ends the
// search, even if it changes nothing. With insideOtherTotal set, w.rowTotal is a station or plan
// total although variant is Centre. acc is used only by step 6.
void JunctionAllowance(Walk& w, const RowContext& x, Variant variant, bool insideOtherTotal,
                       double acc) {
  AppState& s = w.state;
  RouteTable& t = s.route;
  const int32_t r = x.r;
  const int16_t kata = s.settings.KATAOTIKAN;
  const bool centre = variant == Variant::Centre;
  const std::u16string& K0 = x.K(0);
  const std::u16string& Kp = x.K(-1);
  const std::u16string& Kn = x.K(1);
  const std::u16string& K2 = x.K(-2);
  const std::u16string& C0 = x.C(0);
  const std::u16string& Cp = x.C(-1);
  const std::u16string& Bp = x.B(-1);
  double& total = w.rowTotal;
  const double prevLength2 = t.Length2[r - 1];

  // 1
  if (K0 == u"Z" && IsOneOf(C0, {kCatValve, kCatFlexible, kCatReducingValve}) &&
      (x.B(0) == u"F" || Bp == u"B")) {
    total = x.L1 + x.L2;
    return;
  }
  // 2
  if (C0 == kCatValve && SOrEmpty(x.B(0)) && Kn != Kp && !EmptyOrX(Kn) && !EmptyOrX(Kp) &&
      !((Kn == u"Z" || Kp == u"Z") && (Kn == K2 || EmptyOrX(K2)))) {
    // The second leg is taken off first and given back if any case below holds. With 1000 carried
    // and legs 100 and 150, the total is 1100 without the add-back and 1250 with it.
    total = total - x.L2;
    const std::u16string& J = x.joint;
    // The centre total looks at which neighbour's kind the joint matches; the station and plan
    // totals give the leg back whenever the joint differs from the next kind.
    const bool addBack = (Cp == kCatReducer && kata == 1) ||
                         (x.C(1) == kCatReducer && ((kata == 0 && x.diaNext == kNeighbourLarger) ||
                                                    (kata == 1 && x.diaNext == kSameDiameter))) ||
                         (x.C(1) == kCatFlexible && x.B(1) != u"F") ||
                         (centre && Kp == J && Kn != J) ||
                         (centre && Kp != J && Kn == J && x.C(1) != kCatSplitTee && Kp == K2) ||
                         (centre && x.SL2 > 0) || (!centre && J != Kn);
    if (addBack) total = total + x.L2;
    return;
  }
  // 3
  if (Cp == kCatValve && SOrEmpty(Bp) && K0 != K2 && !EmptyOrZ(K0) && K0 != u"X" && !EmptyOrZ(K2) &&
      K2 != u"X") {
    // For the centre variant the leg comes off only if something positive remains.
    if (C0 == kCatReducer && kata == 1 && (!centre || total > prevLength2))
      total = total - prevLength2;
    return;
  }
  // 4
  if (Cp == kCatValve && C0 == kCatSplitTee && SOrEmpty(Bp)) {
    // The tee's total takes in the second leg of the valve before it.
    total = total + prevLength2;
    return;
  }
  // 5
  if (Cp == kCatValve && SOrEmpty(Bp) && K0 == u"Z" && K0 != K2 && !EmptyOrX(K2) &&
      C0 != kCatReducingValve && x.I(0) != u"HV") {
    const double own = variant == Variant::Centre    ? t.TotalCentre[r - 1]
                       : variant == Variant::Station ? t.TotalStation[r - 1]
                                                     : t.TotalPlan[r - 1];
    // Replaces the carried total by the valve's second leg. With own 5000, a row length of 200 and
    // a valve leg of 150, 5200 becomes 5200 + 150 - 5000 = 350. A total below own has already
    // restarted, and one equal to the two second legs already has this form, so both are left
    // alone.
    if (x.L2 + prevLength2 != total && total >= own &&
        !(centre && C0 == kCatFlexible && Kn.empty()))
      total = total + prevLength2 - own;
    return;
  }
  // The remaining steps also run for a station or plan total at a kind change. Step 7 then changes
  // the stored centre total, not w.rowTotal, so CentreTotal must have written this row before. The
  // next row carries on from the changed value.
  if (!centre) return;
  // 6
  if (IsOneOf(x.I(0), {u"TU", u"B"}) && x.M(-1) == u"DIP" &&
      t.TotalCentre[r] == t.TotalCentre[r - 1] && EmptyOrX(Kn) && t.Category[r - 1] == 1 &&
      x.L2 == 0) {
    total = acc;
    return;
  }
  // 7
  if (insideOtherTotal && Kp == u"K" && t.ItemCode[r - 1] == u"TU" && x.M(0) == u"DIP" &&
      Kp != K0 && K2 == Kp && t.TotalCentre[r] > t.TotalCentre[r - 1] && C0 != kCatValve &&
      t.Category[r - 1] == 4)
    t.TotalCentre[r] = t.TotalCentre[r] - t.TotalCentre[r - 1];
}

// Completes the plan total of an ordinary row; it expects StationIncrement to have set w.rowTotal.
void PlanSlopeAllowance(Walk& w, const RowContext& x) {
  const RouteTable& t = w.state.route;
  const int32_t r = x.r;
  const std::u16string prevLetter = BendLetter(x.B(-1));
  // A row that opens a slope counts only its first leg, so the next row adds the second. This
  // holds for bends without an angle, such as "UF": 1000 carried plus legs 300 and 200 gives 1300,
  // and a following row of 400 gives 1700 + 200 = 1900. PlanTotal may clear planSlopeRow only
  // after this test.
  if (w.planSlopeSum > 0 && w.planSlopeRow == r - 1 && (prevLetter == u"U" || prevLetter == u"D") &&
      w.openBendAngle == 0)
    w.rowTotal = w.rowTotal + t.Length2[r - 1];
  // CentreIncrement adds this difference itself, but StationIncrement does not, so it is added
  // here. An SB row whose bend begins with U or D goes without it.
  const std::u16string letter = BendLetter(x.B(0));
  if (Contains(x.I(0), u"SB") && letter != u"U" && letter != u"D")
    w.rowTotal = w.rowTotal + SBendLengthDifference(w.state, r);
}

}  // namespace sayanami::totals
