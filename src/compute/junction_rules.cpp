/*
 * Decides whether a numbered rule holds at the junction of a route row, answering the rule number
 * if it does and 0 if not. TestJunctionRule builds one JunctionJudge for a row and a rule; Run
 * sends it to the first row tests, the early tests, the plain junction tests or one of three size
 * change procedures, depending on where the diameter comparison reaches 5 and where reducers
 * stand. The procedures are ordered lists in which the first matching step answers, so a step may
 * rely on the earlier ones having failed. Joint types, materials and categories are derived on
 * demand and kept for the life of the judge.
 */
#include "compute/junction_rules.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/end_conditions.h"
#include "codes/kind_names.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::IsAmong;

namespace {

using Codes = std::initializer_list<std::u16string_view>;

// "X" and an empty type both count as no joint here, but several steps compare with one of them
// alone, so the two are not interchangeable.
bool NoJoint(std::u16string_view j) { return j.empty() || j == u"X"; }
bool IsReducer(std::u16string_view e) { return e == kCatReducer; }
bool InBranchGroup(std::u16string_view e) {
  return IsOneOf(e, {kCatSplitTee, kCatBranch, kCatFlangedBranch});
}
bool IsSocketOrCollar(std::u16string_view e) { return e == kCatSocket || e == kCatCollar; }

// The unordered material pair {x, y} is {a, b}.
bool PairIs(std::u16string_view x, std::u16string_view y, std::u16string_view a,
            std::u16string_view b) {
  return (x == a && y == b) || (x == b && y == a);
}

// The number after the first character of a joint code (0 when none).
double JointNumber(std::u16string_view joint) { return Val(Mid(joint, 2)); }

// One call: the context of row r and the procedures over it. Offsets are
// relative to r.
class JunctionJudge {
 public:
  // The object holds references and pointers into the state, so it must not outlive it, and the
  // table must stay unchanged while the judge is in use. Rows from row - 1 to row + 2 have to be
  // readable.
  JunctionJudge(const AppState& state, int32_t row, int32_t rule)
      : s_(state),
        t_(state.route),
        r_(row),
        R_(rule),
        kata_(state.settings.KATAOTIKAN),
        vpts_(state.settings.VPTSKANSYUBETU) {
    // The joint types, materials and element categories of the context are
    // derived when a step first asks for them (they are pure functions of the
    // table, which the rules never change), since most junctions are settled
    // by a few of them.
    for (int32_t o = -1; o <= 1; ++o) {
      c_[o + 1] = &t_.ItemCode[row + o];
      b_[o + 1] = &t_.BendPoint[row + o];
    }
    // The steps treat a comparison of 5 or more as a size change and tell 5 from 6, and 0 from 2,
    // below that.
    dr_ = CompareNeighbourDiameter(s_, r_, -1);
    // Row 1 has no pair of rows before it to compare, so the value is fixed at 0, which counts as
    // no change.
    drm1_ = r_ >= 2 ? CompareNeighbourDiameter(s_, r_ - 1, -1) : 0;
    dn_ = CompareNeighbourDiameter(s_, r_, 1);
    dn2_ = CompareNeighbourDiameter(s_, r_ + 1, 1);
  }

  // Each row takes a single path. With dr_ 5 and dn_ 6 the change behind wins and FrontChange is
  // not asked.
  int32_t Run() {
    if (r_ <= 1) return FirstRow();
    int32_t answer = 0;
    // The bool tells whether the question is settled; the answer itself may be 0, so it cannot
    // serve as the test.
    if (EarlyTests(answer)) return answer;
    // For the stations and the length pass an S-bend with a bend text whose
    // only size change stands a row further back meets its own joint on both
    // sides: it is a plain junction, and stands at its bend point as it
    // would without the change.
    const bool sBendPastChange = (R_ == kJunctionStations || R_ == kJunctionLengthPass) &&
                                 Contains(C(0), u"SB") && !B(0).empty();
    // Rule 11 is judged as a plain junction even beside a reducer or a size change.
    if (R_ == 11 || (!IsReducer(E(-1)) && !IsReducer(E(0)) && !IsReducer(E(1)) && dr_ < 5 &&
                     dn_ < 5 && (drm1_ < 5 || sBendPastChange)))
      return PlainJunction();
    if (dr_ >= 5 ||
        ((IsReducer(E(-1)) || IsReducer(E(0)) || IsReducer(E(1))) && dn_ < 5 && drm1_ < 5))
      return BackChange();
    if (dn_ >= 5) return FrontChange();
    // What is left has no change next to the row on either side, so the change lies between the
    // two rows before: for example dr_ 0, dn_ 0 and drm1_ 5.
    return FarBackChange();
  }

 private:
  // Context accessors.
  const std::u16string& JJ(int32_t o) const {
    std::optional<std::u16string>& v = jj_[o + 4];
    if (!v) {
      // The rows four to two before are looked at only when they exist.
      v = (o <= -2 && r_ < -o) ? std::u16string() : JunctionJointType(s_, r_, o);
    }
    return *v;
  }
  // Joint type that the end of a valve presents, asked with JJ(o) as the starting type. Comparing
  // J where JJ differs lets a valve match its neighbour. Offsets are -1 to 1.
  const std::u16string& J(int32_t o) const {
    std::optional<std::u16string>& v = j_[o + 1];
    if (!v) v = ValveEndJointType(s_, r_, o, JJ(o));
    return *v;
  }
  // Asks the same question with no starting type, so callers test for an empty result before
  // comparing it.
  std::u16string VE(int32_t o) const { return ValveEndJointType(s_, r_, o, u""); }
  const std::u16string& M(int32_t o) const {
    std::optional<std::u16string>& v = m_[o + 1];
    if (!v) v = RowMaterial(s_, r_, o);
    return *v;
  }
  // Offsets are -2 to 1; the row two before is empty when r is below 2.
  const std::u16string& E(int32_t o) const {
    std::optional<std::u16string>& v = e_[o + 2];
    if (!v) v = (o == -2 && r_ < 2) ? std::u16string() : RowElementCategory(s_, r_ + o);
    return *v;
  }
  // Offsets outside -1 to 1 read the table directly without a check, so C(-2) needs r to be at
  // least 2, which Run ensures by sending the first rows to FirstRow.
  const std::u16string& C(int32_t o) const {
    return (o >= -1 && o <= 1) ? *c_[o + 1] : t_.ItemCode[int64_t{r_} + o];
  }
  const std::u16string& B(int32_t o) const { return *b_[o + 1]; }
  double Length1(int32_t o) const { return t_.Length1[int64_t{r_} + o]; }
  double Length2(int32_t o) const { return t_.Length2[int64_t{r_} + o]; }
  int16_t Category(int32_t o) const { return t_.Category[int64_t{r_} + o]; }
  int16_t ClassCode(int32_t o) const { return t_.ClassCode[int64_t{r_} + o]; }
  double Diameter(int32_t o) const { return t_.Diameter[int64_t{r_} + o]; }
  double TotalCentre(int32_t o) const { return t_.TotalCentre[int64_t{r_} + o]; }
  double StationLen1(int32_t o) const { return t_.StationLen1[int64_t{r_} + o]; }
  const std::u16string& PipeKind(int32_t o) const { return t_.PipeKind[int64_t{r_} + o]; }
  // An answer of 0 means that the end condition holds; the steps compare with 0 for that reason.
  int32_t End(int32_t rule, int32_t o) const { return TestEndCondition(s_, rule, r_ + o); }

  bool RuleIs(std::initializer_list<int32_t> set) const { return IsAmong(R_, set); }
  // R is 5 to 10.
  bool RuleFiveToTen() const { return R_ >= 5 && R_ <= 10; }

  // An end rule of a mixed junction lets the change pass: the materials of
  // rows r+a and r+b against rules 11, 12 and 21 asked at row r+at.
  bool MixedJunctionPasses(std::u16string_view ma, std::u16string_view mb, int32_t at) const {
    return (PairIs(ma, mb, u"DIP", u"VP") && End(11, at) == 0) ||
           (PairIs(ma, mb, u"DIP", u"HPPE") && End(12, at) == 0) ||
           (PairIs(ma, mb, u"VP", u"HPPE") && End(21, at) == 0);
  }

  int32_t FirstRow() const;
  bool EarlyTests(int32_t& answer) const;
  int32_t PlainJunction() const;
  // An S-bend (code with SB) with a bend text F or B that is neither welded
  // (W) nor one of the unmeasured SF and SB, and legs on both sides.
  bool SBendAtBendPoint() const {
    const std::u16string& b = B(0);
    return Contains(C(0), u"SB") && Length1(0) > 0 && Length2(0) > 0 && !Contains(b, u"W") &&
           (Contains(b, u"F") || Contains(b, u"B")) && !IsOneOf(b, {u"SF", u"SB"});
  }
  int32_t SameJointAhead() const;
  int32_t BackChange() const;
  int32_t FrontChange() const;
  int32_t FarBackChange() const;
  int32_t TailReducer(int32_t provisional) const;
  int32_t TailMaterial() const;
  bool BranchAt(int32_t k) const;

  const AppState& s_;
  const RouteTable& t_;
  const int32_t r_;
  const int32_t R_;
  const int16_t kata_;
  const int32_t vpts_;
  mutable std::optional<std::u16string> jj_[7];  // offsets -4..2
  mutable std::optional<std::u16string> j_[3];   // -1..1
  mutable std::optional<std::u16string> m_[4];   // -1..2
  mutable std::optional<std::u16string> e_[4];   // -2..1
  // The table's codes and bend points (the rules never write the table).
  const std::u16string* c_[3];  // -1..1
  const std::u16string* b_[3];  // -1..1
  int32_t dr_ = 0, drm1_ = 0, dn_ = 0, dn2_ = 0;
};

// Judges the first row, where nothing before it can be compared in the usual way. Either the joint
// goes on unchanged and only the last two steps can give the rule, or F2 to F7 decide between the
// change ahead and the end of the route.
int32_t JunctionJudge::FirstRow() const {
  const int32_t R = R_;
  // The joint counts as going on when both types agree, or when a valve follows and the bend texts
  // do not fix a side. A size change ahead cancels this for KATAOTIKAN 0 unless the row is a split
  // tee.
  bool toF8 = (JJ(0) == JJ(1) || (E(1) == kCatValve && B(0) != u"F" && B(-1) != u"B")) &&
              (E(0) == kCatSplitTee || dn_ < 5 || kata_ != 0);
  if (!toF8) {
    // F2
    if (M(0) == u"DIP" && (End(1, 1) == 0 || (End(10, 1) == 0 && !IsReducer(E(1)) && kata_ != 1)))
      return (IsReducer(E(0)) && R == 4 && kata_ == 0 && dn_ == 5) ? R : 0;
    // F3
    if (IsReducer(E(0)) && kata_ == 1 && NoJoint(JJ(-1)) && dn_ == 5) return 0;
    // F4
    if (JJ(-1).empty() && InBranchGroup(E(0)))
      return (IsReducer(E(1)) && kata_ == 0 && dn_ == 6) ? R : 0;
    // F5
    if (J(0) != J(1) && !((IsOneOf(M(1), {u"DIP", u"VP"}) && End(11, 1) == 0) ||
                          (IsOneOf(M(1), {u"DIP", u"HPPE"}) && End(12, 1) == 0) ||
                          (IsOneOf(M(1), {u"VP", u"HPPE"}) && End(21, 1) == 0)))
      return R;
    // F6
    if (R != 4) return R;
    // F7: with a reducer next and KATAOTIKAN neither 0 nor 1 nothing is
    // decided here.
    if (IsReducer(E(1)) && dr_ == 2 && dn_ == 0) {
      if (kata_ == 1) return R;
      if (kata_ == 0) return 0;
    } else {
      // A socket ahead with the same material on both sides of it only connects like pipes; with
      // KATAOTIKAN 2 and a reducer ahead this is skipped, and as F8 and F9 both need 1 the answer
      // is then 0.
      const bool socketAhead = E(1) == kCatSocket && M(1) == M(2);
      return (JJ(-1).empty() || socketAhead) ? R : 0;
    }
  }
  // F8
  if (R == 4 && !JJ(2).empty() && dn2_ >= 5 && dn_ == 0 && E(0) != kCatSplitTee && kata_ == 1)
    return R;
  // F9
  if (IsReducer(E(0)) && kata_ == 1 && NoJoint(JJ(-1)) && dn_ == 0) return R;
  return 0;
}

// Settles the ends of the route and pieces with legs on both sides before the size comparison is
// looked at. It writes `answer` only when it returns true.
bool JunctionJudge::EarlyTests(int32_t& answer) const {
  const int32_t R = R_;
  auto decide = [&](int32_t a) {
    answer = a;
    return true;
  };
  // E1
  if ((r_ == t_.RowCount + 1 || JJ(0).empty()) && (R == 1 || R == 2)) return decide(R);
  // E2
  if (Length1(0) > 0 && Length2(0) > 0 && RuleIs({1, 2, 4}) && E(0) != kCatStraight &&
      !Contains(C(0), u"SB") && !IsOneOf(C(0), {u"PL", u"3P", u"4P"}))
    return decide(R);
  // E3
  if (R == 4 && E(0) != kCatStraight && Length1(0) > 0 && Length2(0) > 0 && Length1(1) > 0 &&
      Length2(1) > 0)
    return decide(R);
  // E4
  if (JJ(0) == u"X" || (R == 4 && JJ(1) == u"X") ||
      (JJ(-1) == u"X" && (RuleIs({2, 3}) || RuleFiveToTen())))
    return decide((JJ(0) == u"X" && JJ(-1) == u"X") ? 0 : R);
  // E5
  if (JJ(1).empty() && R < 10 && R != 2 &&
      (E(0) == kCatSplitTee ||
       (IsOneOf(E(0), {kCatBranch, kCatFlangedBranch}) && JJ(0) == JJ(-1)) ||
       (Length1(0) == 0 && !IsReducer(E(0)) && !IsReducer(E(-1)) && J(0) == J(-1))))
    return decide((IsReducer(E(-1)) && kata_ == 0 && dr_ == 6) ? R : 0);
  return false;
}

// Judges a junction with no size change to consider. It first asks whether the joint type goes on
// ahead, then looks at a change ahead (P3 to P5), behind (P6), and last at the ends of category 4
// pieces.
int32_t JunctionJudge::PlainJunction() const {
  const int32_t R = R_;
  // P1
  if (R == 4 && !JJ(2).empty() && dn2_ >= 5 && dn_ == 0 && E(0) != kCatSplitTee && kata_ == 1)
    return R;
  // P2
  if (JJ(0) == JJ(1) && JJ(0) == J(1)) return SameJointAhead();
  // An S-bend with a bend text before a valve or fitting row whose end meets
  // its own joint (a flange adapter's socket) meets no other joint there:
  // for the stations and the length pass it stands at its bend point as it
  // does before a row of its own kind.
  if ((R == kJunctionStations || R == kJunctionLengthPass) && Contains(C(0), u"SB") &&
      !B(0).empty() && JJ(1) == kKindZ && JJ(0) == J(1))
    return SameJointAhead();
  // P3
  if (JJ(0) != JJ(1) && RuleIs({4, 11}) && !JJ(0).empty() && !JJ(1).empty() &&
      Left(C(1), 1) != u"H" && (C(0) != u"TU" || JJ(1) != JJ(-1))) {
    // FR and TO rows join other kinds without making a junction, except that FR against "X" is
    // still an end.
    if ((JJ(0) == u"FR" && JJ(1) != u"X") || (JJ(1) == u"FR" && JJ(0) != u"X") || JJ(0) == u"TO" ||
        JJ(1) == u"TO")
      return 0;
    if (E(1) == kCatValve && (JJ(0) == VE(1) || JJ(0) == JJ(2) || InBranchGroup(E(0)))) return 0;
    if (C(1) == u"FJ" && B(1) != u"F") return 0;
    if (IsOneOf(JJ(0), {u"NS", u"GX", u"NE", u"S2"}) && JJ(1) == u"K" && Right(C(1), 1) == u"M")
      return 0;
    if (M(0) == u"DIP" && (End(1, 1) == 0 || End(10, 1) == 0)) {
      // The iron end condition would cancel the junction, but a running centre total that falls,
      // say from 12.5 to 3.0, has started again, and then the rule stands.
      if ((R == 4 || R >= 6) && JJ(0) != JJ(-1) && TotalCentre(-1) > TotalCentre(0)) return R;
      if (R == 4 && TotalCentre(0) > TotalCentre(1) && StationLen1(1) > 0) return R;
      return 0;
    }
    if ((JJ(2).empty() && IsSocketOrCollar(E(1))) ||
        (E(1) == kCatCollar && R == 4 && JJ(0) == JJ(2)))
      return 0;
    return R;
  }
  // P4
  if (JJ(0) != JJ(1) && R >= 6 && !JJ(1).empty() && E(0) != kCatValve && E(1) != kCatValve) {
    if (JJ(0) == u"TO" || JJ(1) == u"TO") return 0;
    if (M(0) == u"VP" && M(1) == u"VP" && vpts_ == 0) return 0;
    // A socket or collar between two stretches of one kind does not end the stretch.
    if (JJ(0) == JJ(2) && IsSocketOrCollar(E(1))) return 0;
    return R;
  }
  // P5
  if (R == 1 && JJ(0) != JJ(1) && !JJ(0).empty() && JJ(0) != u"FR" && !JJ(1).empty() &&
      JJ(1) != u"FR" && IsAmong(Category(1), {2, 3})) {
    const bool pvcOn = M(0) == u"VP" && IsOneOf(M(1), {u"VP", u""}) && IsOneOf(M(2), {u"VP", u""});
    return pvcOn ? 0 : R;
  }
  // P6
  if (JJ(0) != JJ(-1) && (RuleIs({1, 2, 3}) || R >= 5) && !JJ(0).empty() && !NoJoint(JJ(-1))) {
    // With this setting at 0, V and TV count as one pipe, and the change between them is a
    // junction only in the cases below.
    if (M(0) == u"VP" && M(-1) == u"VP" && vpts_ == 0 && IsOneOf(M(1), {u"VP", u""}) &&
        IsOneOf(M(2), {u"VP", u""})) {
      if ((JJ(0) == u"TV" && JJ(-1) == u"V" && JJ(1) == u"V") ||
          (JJ(0) == u"V" && JJ(-1) == u"TV" && JJ(1) == u"TV"))
        return 0;
      // The change stands when the rows before form a run of their own kind. TV, TV, V, V gives
      // the rule on the third row; TV, TV, V, TV has already given 0 as a single V piece within
      // TV.
      if (JJ(-1) == JJ(-2) && JJ(0) != JJ(-2) && JJ(-2) != J(0) && !NoJoint(JJ(-2))) return R;
      // An S-bend measured at its bend point with a row after it stands
      // there whatever kinds join it: the centre length starts again after
      // it, so for the stations and the length pass it is a station row, as
      // it is between rows of its own kind. (As the last row it stands at
      // the change at its start.)
      if ((R == kJunctionStations || R == kJunctionLengthPass) && !JJ(1).empty() &&
          SBendAtBendPoint())
        return R;
      return 0;
    }
    if (B(0) == u"B" && R == 3) return 0;
    // The end of a valve that already presents the neighbour's joint leaves no change of type at
    // this junction.
    if ((E(0) == kCatValve && JJ(-1) == J(0)) || (E(-1) == kCatValve && JJ(0) == J(-1))) return 0;
    if (E(0) == kCatValve && R == 3 &&
        (InBranchGroup(E(-1)) || (C(0) == u"V" && (JJ(1).empty() || JJ(1) == JJ(-1)))))
      return (JJ(1) != JJ(-1) && (B(0).empty() || B(0) == u"S")) ? R : 0;
    if (E(-1) == kCatValve && R == 3 && (InBranchGroup(E(0)) || JJ(0) == JJ(-2) || JJ(-2).empty()))
      return 0;
    if (E(0) == kCatValve && RuleIs({5, 7}) && JJ(1) == JJ(-1)) return 0;
    if (IsOneOf(JJ(0), {u"TO", u"FR"}) || IsOneOf(JJ(-1), {u"TO", u"FR"})) return 0;
    // Between a reducing valve and these kinds rule behaviour depends on the bend text "B", which
    // places the junction on that side and so keeps the later steps open.
    const Codes steel = {u"F", u"SP", u"NC", u"SS", u"GP"};
    if (E(-1) == kCatReducingValve && B(-1) != u"B" &&
        (IsOneOf(JJ(0), steel) || E(0) == kCatReducingValve))
      return 0;
    if (E(0) == kCatReducingValve && R == 3 && B(0) != u"B" &&
        (IsOneOf(JJ(-1), steel) || E(-1) == kCatReducingValve))
      return 0;
    // The type changes into the collar and back again, so only rule 2 counts it, and only when the
    // collar has a second leg.
    if (E(0) == kCatCollar && JJ(1) == JJ(-1)) return (R == 2 && Length2(0) > 0) ? R : 0;
    if (R == 5 && StationLen1(0) == 0) return 0;
    return R;
  }
  // P7
  if (JJ(0) != J(1) && R == 1 && !JJ(1).empty() && Category(0) == 4) {
    // A plain "P" beside a numbered joint such as "P2" is taken as the same pipe here, so no
    // junction is made.
    if ((JJ(0) == u"P" && JointNumber(JJ(1)) > 0) || (JJ(1) == u"P" && JointNumber(JJ(0)) > 0))
      return 0;
    if (Contains(C(0), u"SB") || JJ(1) == u"FR") return 0;
    if ((Length1(1) == 0 && Length2(1) > 0) || E(1) == kCatStraight) return 0;
    return R;
  }
  // P8
  if (JJ(0) != J(1) && RuleIs({2, 3}) && !NoJoint(JJ(1)) && Category(0) == 4) {
    if (JJ(1) == JJ(-1) || C(0) == u"PVPM") return 0;
    if (JJ(0) == JJ(-1) && IsSocketOrCollar(E(0)) && JJ(0) != u"K") return 0;
    if (JJ(0) == JJ(-1) && JJ(0) == u"K" && IsSocketOrCollar(E(0)) && JJ(0) != JJ(1)) return 0;
    if (JJ(0) != JJ(1) && IsSocketOrCollar(E(1)) && Length2(1) > 0) return 0;
    return R;
  }
  return 0;
}

// Judges a row whose joint type continues into the next row, so the rule can come only from the
// piece itself or from a change behind it. S-bends, valve or Z rows, and rows after a Z row within
// the rules Q6 takes, are each answered completely in their own block.
int32_t JunctionJudge::SameJointAhead() const {
  const int32_t R = R_;
  // Q1
  if (R == 4 && r_ == t_.RowCount && JJ(1).empty() &&
      (t_.StationNo[r_] != 0 || t_.PlusStation[r_] != 0))
    return R;
  // Q2
  if ((IsAmong(Category(0), {2, 3}) ||
       (IsOneOf(JJ(0), {u"R", u"RG"}) && IsOneOf(C(0), {u"VB", u"VF"}))) &&
      R <= 4 && R != 3)
    return R;
  // Q3
  if (Contains(C(0), u"SB")) {
    if (R <= 4 && R != 3 &&
        (Contains(B(0), u"F") || Contains(B(0), u"B") || IsOneOf(B(0), {u"SW", u"SU"})))
      return R;
    if (RuleIs({2, 4}) && IsOneOf(B(0), {u"U", u"D"})) return R;
    if (J(0) != J(-1) && J(0) == J(1)) return R;
    return 0;
  }
  // Q4
  if ((IsOneOf(C(0), {u"F", u"-F", u"NF", u"FM"}) ||
       IsOneOf(E(0), {kCatBranch, kCatFlangedBranch})) &&
      R <= 10 && !B(0).empty())
    return R;
  // Q5
  if (E(0) == kCatValve || JJ(0) == u"Z") {
    const bool valve = E(0) == kCatValve;
    if (valve) {
      const std::u16string ve = VE(0);
      // The valve's own end differs from the joint before it, so the change lies at its near side
      // and the rule holds at once.
      if (!ve.empty() && !JJ(-1).empty() && JJ(-1) != ve) return R;
    }
    // A valve between two equal joints, or at the end of a stretch, does not break the length for
    // rules 3 and 5. These tests come before the next line, which would otherwise accept rule 3.
    if (valve && RuleIs({3, 5}) && !NoJoint(JJ(-1)) && J(1) == J(-1)) return 0;
    if (valve && RuleIs({3, 5}) && (NoJoint(JJ(-1)) || NoJoint(JJ(1)))) return 0;
    if (valve && R <= 4) return R;
    if (valve && R >= 6 && (JJ(1) == JJ(-1) || JJ(-1).empty())) return 0;
    if (E(0) == kCatFlexible && RuleIs({1, 3}) && B(0) != u"F" &&
        ((JJ(1) == JJ(-2) && !NoJoint(JJ(-2))) || NoJoint(JJ(1))))
      return 0;
    if (E(0) == kCatFlexible && R == 4 && B(0) != u"F" && JJ(1) == JJ(-1)) return 0;
    // A neighbouring Z row says nothing about the pipe kind, so it does not count as evidence of a
    // change.
    auto realJoint = [](const std::u16string& j) { return !j.empty() && j != u"Z"; };
    // Two real joints that differ on either side of the fitting mean that the change happens
    // across it. The steps inside decide whether this row or a neighbour takes the junction; if
    // none refuses, it is this row.
    if ((J(1) != J(-1) && realJoint(JJ(1)) && realJoint(JJ(-1))) ||
        (JJ(-2) != J(1) && realJoint(JJ(-2)) && !JJ(1).empty())) {
      const bool reducingOrFlexible = IsOneOf(E(0), {kCatReducingValve, kCatFlexible});
      if (E(0) == kCatReducingValve &&
          (IsOneOf(E(1), {kCatValve, kCatReducingValve}) || C(1) == u"GV") &&
          (JJ(2).empty() || JJ(2) == JJ(-1)))
        return 0;
      // Text "F" here or "B" on the row before places the junction at the front of this piece; "B"
      // here moves it to the back, so it is refused one line later.
      if (reducingOrFlexible && (B(0) == u"F" || B(-1) == u"B")) return R;
      if (reducingOrFlexible && R != 2 && B(0) == u"B") return 0;
      if (E(0) == kCatFlexible && E(1) == kCatValve) return 0;
      if (JJ(0) == u"Z" && JJ(-1) == u"Z" && C(-1) == u"3") return 0;
      if (IsAmong(ClassCode(-1), {7, 8, 23}) && C(0) == u"RF" && IsAmong(ClassCode(1), {6, 8, 22}))
        return 0;
      if (E(0) == kCatFlexible &&
          (IsOneOf(JJ(-1), {u"F", u"K"}) || IsOneOf(E(-1), {kCatValve, kCatReducingValve})))
        return 0;
      return R;
    }
    if (JJ(0) == u"Z" && C(0) == u"3" && JJ(0) != JJ(-1) && IsSocketOrCollar(E(-1)) && J(0) == J(1))
      return R;
    if (JJ(0) == u"Z" && C(0) == u"3" && J(0) != J(1) && IsSocketOrCollar(E(1)) && J(0) == J(-1))
      return R;
    if (E(0) == kCatReducingValve && R == 4 && J(1) != J(-1) && IsOneOf(M(1), {u"HPPE", u"VP"}) &&
        !IsOneOf(M(-1), {u"HPPE", u"VP"}))
      return R;
    return 0;
  }
  // Q6: the row after a valve or fitting row.
  if (JJ(-1) == u"Z" && (R <= 5 || R == 11)) {
    if (J(0) != J(1) && RuleIs({4, 11}) && !JJ(1).empty() && E(1) != kCatValve && C(0) != u"TU")
      return R;
    if ((E(-1) == kCatSplitTee || C(-1) == u"H") && JJ(-2).empty()) return 0;
    // K, valve, K is one stretch: the joint after the valve equals the one before it and also goes
    // on ahead.
    if (E(-1) == kCatValve && JJ(0) == JJ(-2) && J(0) == J(1)) return 0;
    const std::u16string veBefore = VE(-1);
    if (E(-1) == kCatValve && !veBefore.empty() && JJ(0) == veBefore && J(0) == J(1)) return 0;
    if (E(-1) == kCatFlexible && JJ(-2) == u"Z" && JJ(-3) == u"Z" && JJ(-4) == J(0)) return 0;
    if (E(-1) == kCatValve && !veBefore.empty() && J(0) != veBefore && J(0) == J(1)) return R;
    if (E(-1) == kCatValve && JJ(-2).empty()) return (R <= 5 && B(-1) == u"B") ? R : 0;
    if (E(-1) == kCatFlexible && B(-1) != u"F" && JJ(-2) != J(0) && !NoJoint(JJ(-2)))
      return (E(-2) == kCatValve && NoJoint(JJ(-3))) ? 0 : R;
    if (E(-1) == kCatValve && R <= 5 && JJ(-2) != J(0) && B(-1) == u"B") return R;
    // The kinds before and after the valve differ, so this row takes the change unless one of the
    // two cases below has placed it elsewhere.
    if (E(-1) == kCatValve && R <= 5 && JJ(-2) != J(0) && !JJ(0).empty() && !NoJoint(JJ(-2))) {
      if (R == 3 && JJ(-2) == u"Z" && C(-2) == u"FJ" && JJ(-3) == J(0)) return 0;
      if (R == 2 && C(-1) == u"V" && PipeKind(0) == u"Z" && IsAmong(ClassCode(0), {6, 8, 12}))
        return 0;
      return R;
    }
    if (E(-1) != kCatValve && R <= 5 && JJ(-2) != J(0) && !JJ(0).empty() && !NoJoint(JJ(-2)) &&
        B(-1) != u"F")
      return R;
    if (R == 4 && J(0) != J(1)) return (JJ(2).empty() && IsSocketOrCollar(E(1))) ? 0 : R;
    if (NoJoint(JJ(-2)) && (E(-1).empty() || E(-1) == kCatReducingValve)) return R;
    return 0;
  }
  // Q7
  if (PipeKind(0) == u"Z" && (R <= 5 || R == 11) && JJ(1).empty() &&
      (E(0) == kCatFlexible || E(-1) == kCatReducingValve) && (B(0) == u"F" || B(-1) == u"B"))
    return R;
  // A "TU" piece next to T and F rows, or beside an "S", connects them without counting as a
  // change; these tests have to come before the general comparison with the row before.
  const Codes tf = {u"T", u"F"};
  if (IsOneOf(JJ(0), tf) && C(1) == u"TU" &&
      (IsOneOf(NormalizedPipeKind(s_, r_, 2), {u"", u"T", u"F"}) || C(2) == u"S") &&
      JJ(0) == JJ(-1))
    return 0;
  if (IsOneOf(JJ(-1), tf) && C(0) == u"TU" && (IsOneOf(JJ(1), {u"", u"T", u"F"}) || C(1) == u"S"))
    return 0;
  if (JJ(0) == u"K" && C(0) == u"S" && JJ(-1) == u"T" && C(-1) == u"TU") return 0;
  if (IsOneOf(JJ(0), tf) && R <= 5 && C(-1) == u"TU" &&
      (IsOneOf(JJ(-2), {u"", u"T", u"F"}) || C(-2) == u"S"))
    return 0;
  // From here on the joint before is known to be different and present, and the rule is 5 or less,
  // so the steps below look only for reasons to refuse.
  if (!(JJ(0) != JJ(-1) && R <= 5 && !JJ(0).empty() && !JJ(-1).empty())) return 0;
  // Q8
  if ((JJ(-1) == u"FR" && JJ(0) != u"X") || (JJ(0) == u"FR" && JJ(-1) != u"X")) return 0;
  if (JJ(0) == u"TO" || JJ(-1) == u"TO") return 0;
  if (IsSocketOrCollar(E(-1)) && JJ(-2).empty()) return 0;
  if (Category(-1) == 4 && RuleIs({1, 4})) {
    // After a category 4 piece rules 1 and 4 need further evidence of a real change: a numbered
    // joint against "P", iron on one side, a run of the kind before, or a second leg.
    const bool holds = (JJ(0) == u"P" && JointNumber(JJ(-1)) > 0) ||
                       (JJ(-1) == u"P" && JointNumber(JJ(0)) > 0) || IsOneOf(JJ(-1), tf) ||
                       M(-1) == u"DIP" || M(1) == u"DIP" ||
                       (IsOneOf(M(0), {u"DIP", u"VP", u"HPPE", u"SP", u"SS", u"NC"}) &&
                        (JJ(-1) == JJ(-2) || JJ(-2) == u"Z")) ||
                       Length2(-1) > 0;
    return holds ? R : 0;
  }
  if (JJ(-1) == u"K" && RuleIs({3, 5}) && C(-1) == u"TU" && JJ(0) == JJ(-2)) return 0;
  // Between V and TV the change counts only when the two rows before share a type, so a single
  // piece in between does not split the stretch.
  if (M(0) == u"VP" && M(-1) == u"VP" && vpts_ == 0 && (JJ(0) == u"TV" || JJ(-1) == u"TV"))
    return JJ(-1) == JJ(-2) ? R : 0;
  if ((JJ(1).empty() && E(0) == kCatSplitTee) || (JJ(-2).empty() && E(-1) == kCatSplitTee))
    return 0;
  return R;
}

// A branch at row r+k (k = -1 or 0), with the other of the two rows beside it.
bool JunctionJudge::BranchAt(int32_t k) const {
  const int32_t other = k == 0 ? -1 : 0;
  return E(k) == kCatSplitTee ||
         (IsOneOf(E(k), {kCatBranch, kCatFlangedBranch}) && J(0) == J(-1)) ||
         (E(k) == kCatFlangedBranch && E(other) == kCatValve);
}

// Judges a row with a size change behind it or a reducer nearby. KATAOTIKAN 0 and 1 have separate
// step lists because they place the junction at different ends of a reducer; the remaining steps
// serve rows with no joint before them or another setting.
int32_t JunctionJudge::BackChange() const {
  const int32_t R = R_;
  const bool redPrev = IsReducer(E(-1)), redHere = IsReducer(E(0)), redNext = IsReducer(E(1));
  if (!JJ(-1).empty() && kata_ == 0) {
    // A1..A13: the answer stays R unless a step sets 0, and the reducer tail
    // has the last word.
    int32_t a = R;
    // TailReducer can clear an answer but not raise one, so passing 0 settles the step as a
    // refusal.
    if (BranchAt(-1) && dr_ == 6) return TailReducer(0);
    if (BranchAt(0) && dr_ == 5) return TailReducer(0);
    if (redHere && RuleIs({1, 2, 5}) && dr_ == 6 && dn_ == 5) return TailReducer(0);
    if (redHere && redPrev && redNext && RuleIs({1, 2, 5}) && dr_ == 5 && dn_ == 6)
      return TailReducer(0);
    if (redHere && redPrev && RuleIs({1, 2, 5}) && dr_ == 5 && dn_ == 0 && J(0) == J(-1))
      return TailReducer(0);
    if (redNext && R >= 2 && dr_ == 0 && dn_ == 0) {
      // Without a size change the reducer ahead takes the junction when the kind behind is the
      // same, directly or across a "V".
      if (J(0) == J(-1) || (C(-1) == u"V" && JJ(-2) == J(0))) a = 0;
      return TailReducer(a);
    }
    if (redHere && (RuleIs({1, 3}) || RuleFiveToTen()) && dr_ == 5) return TailReducer(a);
    if (redHere && (RuleIs({1, 3}) || RuleFiveToTen()) && (redNext || (dn_ == 2 && dr_ == 0)))
      return TailReducer(0);
    if (redPrev && (RuleIs({2, 3}) || RuleFiveToTen()) && dn_ == 0 && dr_ == 0)
      return TailReducer(0);
    if (redHere && R >= 4) {
      // The reducer's far side has no size change and its joint or material carries on, so the
      // junction belongs to the near side and rules 4 and up are refused here.
      if (dr_ == 5 && dn_ == 0 &&
          (J(0) == J(1) || (M(0) == u"VP" && M(1) == u"DIP" && End(11, 1) == 0) ||
           (M(0) == u"HPPE" && M(1) == u"DIP" && End(12, 1) == 0) ||
           (M(0) == u"HPPE" && M(1) == u"VP" && End(21, 1) == 0) ||
           (M(0) == u"DIP" && M(1) == u"DIP")))
        a = 0;
      return TailReducer(a);
    }
    if (IsOneOf(E(0), {kCatCollar, kCatSocket, kCatValve}) && R == 4 && J(1) == J(-1)) a = 0;
    return TailReducer(a);
  }
  if (!JJ(-1).empty() && kata_ == 1) {
    // A14..A26
    if (BranchAt(0) && dr_ == 5) return 0;
    if (BranchAt(-1) && (RuleIs({2, 3}) || R >= 5) && (dr_ == 6 || dr_ == 0))
      return (J(1) != J(-1) && E(-1) != kCatSplitTee) ? R : 0;
    if (!IsOneOf(E(-1), {kCatSplitTee, kCatBranch, kCatFlangedBranch, kCatReducer}) && R == 4 &&
        dr_ == 6)
      return TailReducer(R);
    // Rule 4 leaves here for dr_ 5, so the reducer steps below see the other rules for that value.
    if (R == 4 && dr_ == 5) return R;
    if (redHere && (dr_ == 6 || (dn_ == 2 && dr_ == 0))) return R;
    if (redHere && dn_ == 0 && dr_ == 5 && J(0) != J(-1) &&
        (J(0) == J(1) || (J(0) == u"K" && IsOneOf(J(1), {u"GX", u"NE", u"A", u"T", u"F"})) ||
         (J(0) == u"NS" && J(1) == u"NE"))) {
      const Codes iron = {u"A", u"K", u"T", u"GX", u"NE", u"F"};
      // For rule 1 a change between these iron kinds at a reducer is not a junction: T before K
      // gives 0, while rule 2 goes on to the material test, finds no mixed pair and holds.
      if (R < 5 && R != 2 && R != 3 && IsOneOf(J(-1), iron) && IsOneOf(J(0), iron)) return 0;
      if (R != 6 && R != 7 && MixedJunctionPasses(M(0), M(-1), 0)) return 0;
      return R;
    }
    if (redPrev && (dr_ == 0 || drm1_ == 2)) return R;
    if (redPrev && J(0) != J(-1) && JJ(-2) == J(-1) && dr_ != 6) return R;
    if (R == 3 && dr_ == 6 && J(0) == u"Z" && J(0) != J(-1) && J(1) == J(-1)) return 0;
    if (R == 1 && dr_ == 5 && J(0) != J(-1) && (redHere || (J(-1) == u"Z" && JJ(-2) == J(0))))
      return 0;
    if (E(-1) == kCatValve && R == 3 && B(-1).empty() && JJ(0) == JJ(-2)) return 0;
    if (redPrev && dr_ == 6 && J(0) != J(-1)) return TailMaterial();
    return J(0) != J(-1) ? R : 0;
  }
  // A27..A30: no joint before, or KATAOTIKAN neither 0 nor 1.
  if (R >= 6) return (redHere && redNext) ? 0 : R;
  if (R == 4 && !redHere && !redNext) return R;
  if (redNext && R == 4 && kata_ == 1 && dn_ == 0) return R;
  return 0;
}

// Judges a row whose size change lies ahead. Reducers under KATAOTIKAN 1 are taken first, split by
// the sign of the diameter, because their direction decides which end meets the next size; the
// later steps look at a change of kind or material behind.
int32_t JunctionJudge::FrontChange() const {
  const int32_t R = R_;
  const bool redPrev = IsReducer(E(-1)), redHere = IsReducer(E(0)), redNext = IsReducer(E(1));
  // B1
  if (!JJ(1).empty() && redHere && kata_ == 1 && Diameter(0) > 0) {
    if (RuleIs({1, 2}) && redNext && dn_ == 6) return 0;
    if (R == 4 && J(1) == J(-1) && dr_ == 0 && dn_ == 5) return 0;
    // Rule 4 is refused for a change of type at the reducer, while the next line accepts the other
    // rules for the same change.
    if (R == 4 && JJ(0) != JJ(1)) return 0;
    if (JJ(0) != JJ(1)) return R;
    return TailReducer(R);
  }
  // B2
  if (!JJ(1).empty() && redHere && kata_ == 1 && Diameter(0) < 0) {
    int32_t a = R;
    if (RuleIs({1, 2}) && redPrev) {
      a = 0;
    } else if (R == 2 && redNext && std::fabs(Diameter(1)) > std::fabs(Diameter(0))) {
      a = 0;
    } else if (dr_ == 0 && s_.OpenSlopeBend.empty()) {
      if (RuleIs({6, 7}) && M(0) == u"DIP" &&
          ((M(1) == u"VP" && End(11, 0) == 0) || (M(1) == u"HPPE" && End(12, 0) == 0)))
        a = 0;
    } else if (R == 3 && StationLen1(1) == 0) {
      a = 0;
    }
    return TailReducer(a);
  }
  // B3, B4
  if ((R == 4 || R >= 6) && !redHere && redNext && kata_ == 0) return R;
  // Past this line the rule is 5 or less, which the steps below rely on.
  if (R >= 6) return (redHere && redNext) ? 0 : R;
  // B5
  if (J(0) != J(-1) && !NoJoint(JJ(-1)) && !NoJoint(JJ(0)) && M(0) != M(-1) && !M(0).empty() &&
      !M(-1).empty()) {
    if (redHere && kata_ == 0 && dn_ == 5) return TailMaterial();
    if (redPrev && kata_ == 0 && dr_ == 0) return TailMaterial();
    if (redNext && R == 4 && kata_ == 1 && dn_ == 6 && StationLen1(1) == 0 && J(0) == J(1))
      return 0;
    return R;
  }
  // B6
  if (J(0) != J(-1) && !NoJoint(JJ(-1)) && !NoJoint(JJ(0)) && J(0) == J(1)) {
    if (redNext && kata_ == 1 && dn_ == 6) return 0;
    if (redNext && kata_ == 0 && dn_ == 6 && E(-1) == kCatValve && End(10, 0) == 0) return 0;
    if (IsOneOf(E(-1), {kCatValve, kCatCollar, kCatSocket}) && RuleIs({3, 5}) && JJ(0) == JJ(-2))
      return (redHere && kata_ == 1 && dr_ == 0) ? R : 0;
    if (redHere && R >= 1 && R <= 5 && kata_ == 0 && dr_ == 0)
      return ((R == 3 && J(-1) == u"Z" && JJ(-2) != J(0)) || (R == 4 && !redNext)) ? R : 0;
    return R;
  }
  // B7
  return (redHere && R == 4 && kata_ == 0 && dn_ == 5) ? R : 0;
}

// Judges a row whose only size change lies between the two rows before it, so the piece before
// this row decides most cases. Its code and the sign of its diameter say which way it faces.
int32_t JunctionJudge::FarBackChange() const {
  const int32_t R = R_;
  const bool redPrev = IsReducer(E(-1)), redHere = IsReducer(E(0));
  // K1
  if (!JJ(-2).empty() && (Contains(C(-1), u"SU") || (Contains(C(-1), u"N") && JJ(-1) == u"PE")) &&
      E(0) != kCatSplitTee && E(-2) != kCatSplitTee && kata_ == 1 && Diameter(-1) > 0)
    return TailReducer((RuleIs({1, 2}) && redHere && redPrev) ? 0 : R);
  // K2
  if (!JJ(-2).empty() &&
      (Contains(C(-1), u"US") || Contains(C(-1), u"K") ||
       (Contains(C(-1), u"N") && JJ(-1) == u"PE")) &&
      E(-1) != kCatSplitTee && E(-2) != kCatSplitTee && kata_ == 1 && Diameter(-1) < 0) {
    int32_t a = R;
    if (RuleIs({1, 2}) && redHere && redPrev)
      a = 0;
    else if (RuleIs({2, 3, 5}) && r_ >= 3 && E(-2) == kCatBranch && !redPrev)
      a = 0;
    return TailReducer(a);
  }
  // K3
  if (J(0) != J(-1) && !NoJoint(JJ(-1)) && !NoJoint(JJ(0)) &&
      (M(0) == M(-1) || (!M(0).empty() && !M(-1).empty()))) {
    if (redPrev && kata_ == 0 && dr_ == 0 && drm1_ == 5) return TailMaterial();
    return R;
  }
  // The remaining steps are single exceptions tried in turn; a row that meets none of them has no
  // junction of its own and gets 0.
  if (redPrev && kata_ == 1) return R;                           // K4
  if (redHere && kata_ == 1 && dr_ == 0) return R;               // K5
  if (E(-1) == kCatValve && R == 3 && JJ(-2) != J(0)) return R;  // K6
  if (RuleIs({4, 6, 7}) && JJ(1) != J(0) && !NoJoint(JJ(1)) && !NoJoint(JJ(0)) &&
      E(0) != kCatCollar && E(1) != kCatCollar)
    return R;                                                                     // K7
  if (E(-1) == kCatValve && R <= 5 && JJ(-2) != J(0) && B(-1) == u"B") return R;  // K8
  return 0;
}

// The reducer tail: may set 0, and only for rule 4.
int32_t JunctionJudge::TailReducer(int32_t provisional) const {
  if (R_ != 4) return provisional;
  const bool redPrev = IsReducer(E(-1)), redHere = IsReducer(E(0)), redNext = IsReducer(E(1));
  // Most refusals need the joint type to go on to one side at least, since a row that differs from
  // both neighbours is a junction in its own right.
  const bool sameAround = JJ(0) == JJ(-1) || JJ(0) == JJ(1);
  const std::u16string headPrev = Left(C(-1), 3);
  const bool pvcAdapterBefore = IsOneOf(headPrev, {u"PVK", u"VPK"}) && redPrev;
  if (kata_ == 0) {
    if (sameAround) {
      const std::u16string head = Left(C(0), 3);
      if (redHere && redNext) return 0;
      if (redHere && dr_ == 5 && dn_ == 0 && JJ(0) == JJ(1)) return 0;
      if (redHere && dr_ == 5 && dn_ == 0 &&
          ((IsOneOf(head, {u"CVK", u"VCK"}) && PairIs(M(0), M(1), u"VP", u"DIP")) ||
           (IsOneOf(head, {u"PVK", u"VPK"}) && PairIs(M(0), M(1), u"VP", u"HPPE"))))
        return 0;
      if (redHere && dr_ == 5 && dn_ == 6) return 0;
      if (redNext && dr_ == 6 && dn_ == 5) return 0;
      if (redPrev && dr_ == 6 && dn_ == 0 && Length1(0) == 0) return 0;
      // V and P meeting at one of these adapters count as one joint, and the branch below repeats
      // this for rows whose type matches neither neighbour.
      if (pvcAdapterBefore && IsOneOf(JJ(-1), {u"V", u"P"}) && IsOneOf(JJ(0), {u"V", u"P"}))
        return 0;
    } else if (pvcAdapterBefore &&
               ((JJ(-1) == u"V" && JJ(0) == u"P") || (JJ(-1) == u"P" && JJ(0) == u"V"))) {
      return 0;
    }
    return provisional;
  }
  if (kata_ == 1 && sameAround) {
    if (redHere && redNext && dn_ == 6) return 0;
    if (redHere && dr_ == 6 && dn_ == 5) return 0;
    if (redHere && dr_ == 0 && dn_ == 5 && JJ(0) == JJ(1)) return 0;
    if (redHere && dr_ == 0 && dn_ == 5 && JJ(0) != JJ(1)) {
      if ((PairIs(M(0), M(1), u"DIP", u"VP") && End(11, 0) == 0) ||
          (PairIs(M(0), M(1), u"DIP", u"HPPE") && End(12, 0) == 0))
        return 0;
      return provisional;
    }
    if (redPrev && dr_ == 0 && Diameter(-1) > 0 && Length1(0) == 0) return 0;
  }
  return provisional;
}

// The material tail, entered with the provisional answer 0.
int32_t JunctionJudge::TailMaterial() const {
  if (M(0) == M(-1)) return (JJ(0) != JJ(-1) && End(1, 0) != 0) ? R_ : 0;
  return MixedJunctionPasses(M(0), M(-1), 0) ? 0 : R_;
}

}  // namespace

// The row must have one row before it and two after it in the table. Each call builds a new judge,
// so answers stay right when the table is changed between calls.
int32_t TestJunctionRule(const AppState& state, int32_t row, int32_t rule) {
  // Over the whole route the totals do not restart, so rule 3 never holds;
  // nothing is read.
  const int16_t totalMode = state.settings.SOUENTYOU;
  // Tested before the judge is built, because its constructor already compares the diameters
  // around the row.
  if (rule == 3 &&
      (totalMode == kTotalCentreAll || totalMode == kTotalStationAll || totalMode == kTotalPlanAll))
    return 0;
  JunctionJudge judge(state, row, rule);
  return judge.Run();
}

}  // namespace sayanami
