/*
 * Decides whether one numbered end condition holds at the junction between a route row and the row
 * before it, answering 0 or 1. TestEndCondition first gathers joints, valve-end joints, item
 * codes, signed sizes, class codes, materials and categories around the junction into one
 * EndInputs, then hands it to the rule chosen by number. Each rule is a chain of early returns, so
 * the first matching step settles the answer and reordering steps changes results. A size's sign
 * tells which way a row faces and its magnitude gives the size. Where no step decides, several
 * rules fall back on a shared comparison of size and class.
 */
#include "codes/end_conditions.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "codes/category_names.h"
#include "codes/code_classes.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;
using code_match::ContainsAny;
using code_match::EndsWith;
using code_match::IsAmong;
using code_match::StartsWithAny;

namespace {

using Codes = std::initializer_list<std::u16string_view>;

bool IsKatf(std::u16string_view j) { return IsOneOf(j, {u"K", u"A", u"T", u"F"}); }
// Rules 1 and 10 use this to let a neighbour with a blank or "X" joint agree with whatever joint
// it is compared with.
bool NoneOrX(std::u16string_view j) { return j.empty() || j == u"X"; }
// Rules 4, 11 and 21 take SP and VP alike through this test, while rule 2 compares with VP alone.
bool IsPvcSide(std::u16string_view m) { return m == u"SP" || m == u"VP"; }

// Common core of the PV code lists in rules 2, 3 and 21. Each of them adds its own PVK, VPK or
// PVSK patterns, so a code added here changes all three rules.
bool InPvGroup(std::u16string_view c) {
  return IsOneOf(c, {u"PV", u"PVM", u"PVSM", u"PVPM", u"PV45M", u"PV90M", u"-PV45M", u"-PV90M"});
}

// The inputs of one call, evaluated once for the junction of row-1 and row.
// Index o + 2 holds offset o.
struct EndInputs {
  // Held by reference, so an EndInputs must not outlive the state it was built from. It stays here
  // because restraints and the neighbour joint test of rule 10 are read on demand.
  const AppState& state;
  int32_t row;
  std::u16string J[5];
  std::u16string V[5];
  std::u16string C[3];  // offsets -1..+1 at index o + 1
  // Signed sizes: the rules use the sign for direction and std::fabs for comparing magnitudes.
  // There is no entry for the next row, so d(1) would read past the array.
  double D[2];          // offsets -1, 0 at index o + 1
  int16_t K[3];         // offsets -1..+1
  std::u16string M[3];  // offsets -1..+1
  // Offsets -1 and 0 at index o + 1. The next row's category is not kept, so cat(1) is out of
  // bounds.
  std::u16string Cat[2];

  // RowElementCategory accepts rows -1..506 and is asked for both r - 1 and r, so r must lie in
  // 0..506. Item and class codes are also read at r + 1, which the table must be able to supply.
  EndInputs(const AppState& s, int32_t r) : state(s), row(r) {
    const RouteTable& t = s.route;
    for (int32_t o : {0, -1, -2, 1, 2}) J[o + 2] = JunctionJointType(s, r, o);
    for (int32_t o : {-1, 0, 1}) C[o + 1] = t.ItemCode[int64_t{r} + o];
    for (int32_t o : {0, -1}) D[o + 1] = t.Diameter[int64_t{r} + o];
    for (int32_t o : {0, -1, 1}) K[o + 1] = t.ClassCode[int64_t{r} + o];
    for (int32_t o : {0, -1, 1}) M[o + 1] = RowMaterial(s, r, o);
    for (int32_t o : {0, -1}) Cat[o + 1] = RowElementCategory(s, r + o);
    // Must come after the loop that fills J, because each valve-end joint is worked out from the
    // junction joint at the same offset. Filled earlier, it would be given empty strings.
    for (int32_t o : {0, 1, 2, -1, -2}) V[o + 2] = ValveEndJointType(s, r, o, J[o + 2]);
  }

  const std::u16string& j(int32_t o) const { return J[o + 2]; }
  const std::u16string& v(int32_t o) const { return V[o + 2]; }
  const std::u16string& c(int32_t o) const { return C[o + 1]; }
  double d(int32_t o) const { return D[o + 1]; }
  int32_t k(int32_t o) const { return K[o + 1]; }
  const std::u16string& m(int32_t o) const { return M[o + 1]; }
  const std::u16string& cat(int32_t o) const { return Cat[o + 1]; }
  // Read from the table at the moment of asking, not copied like the other inputs. Only rule 10
  // uses it.
  int16_t restraint(int32_t o) const { return state.route.Restraint[int64_t{row} + o]; }
};

// The fallback of rules 2, 10, 11, 12 and 21. It gives 0 only when both sizes have the same
// magnitude and the class codes match on both sides: 300 with class 8 before -300 with class 6
// gives 0, while 300 before 250 gives 1 whatever the classes.
int32_t SizeClass(const EndInputs& in) {
  if (std::fabs(in.d(0)) != std::fabs(in.d(-1))) return 1;
  if (!IsAmong(in.k(-1), {7, 8, 11, 23})) return 1;
  if (IsAmong(in.k(0), {6, 8, 12, 22})) return 0;
  return 1;
}

// Rule 1: the joint type changes across the row.
int32_t Rule1(const EndInputs& in) {
  auto sleeve = [](std::u16string_view c) {
    return StartsWith(c, u"SL") || EndsWith(c, u"M") || c == u"TUO" || c == u"TU";
  };
  const Codes faces = {u"FR", u"F", u"K", u"A", u"T", u"NE", u"GX"};
  const Codes valveFaces = {u"K", u"NE", u"GX"};
  const std::u16string &Jm1 = in.j(-1), &J0 = in.j(0), &J1 = in.j(1), &J2 = in.j(2);
  const std::u16string &Vm1 = in.v(-1), &V0 = in.v(0), &V1 = in.v(1);
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0), &C1 = in.c(1);

  // Stands ahead of the equality test below, so a previous row with code 1 to 3 and a positive
  // size, or code 6 and a negative one, gives 1 on an NE or GX joint even when all the valve-end
  // joints agree.
  if (((IsOneOf(Cm1, {u"1", u"2", u"3"}) && in.d(-1) > 0) || (Cm1 == u"6" && in.d(-1) < 0)) &&
      (IsOneOf(Jm1, {u"NE", u"GX"}) || IsOneOf(Vm1, {u"NE", u"GX"})))
    return 1;
  // Three blank valve-end joints also count as equal and give 0.
  if (V0 == V1 && V0 == Vm1) return 0;
  // The sleeve is on this row: the junction joint here is K, the next one is not, and the joints
  // on its two sides agree or one of them is blank or X. The class codes of the rows on both sides
  // must fit as well.
  if (sleeve(C0) && (IsOneOf(Jm1, faces) || IsOneOf(Vm1, valveFaces)) &&
      (J1 == Jm1 || NoneOrX(Jm1) || NoneOrX(J1)) && (J0 == u"K" || V0 == u"K") && J1 != u"K" &&
      IsAmong(in.k(1), {0, 2, 7}) && IsAmong(in.k(-1), {0, 1, 6}))
    return 0;
  // The same sleeve seen one row earlier, when it is the next row and this junction lies before
  // it. All offsets move up by one, and the sleeve's own class must be exactly 3.
  if (sleeve(C1) && J2 != u"K" && (IsOneOf(J0, faces) || IsOneOf(V0, valveFaces)) &&
      (Jm1 == J0 || NoneOrX(J0) || NoneOrX(Jm1)) && J1 == u"K" && IsAmong(in.k(0), {0, 1, 6}) &&
      in.k(1) == 3)
    return 0;
  const Codes pipes = {u"1", u"2", u"3", u"T2"};
  // With a collar on the previous row, a GX or NE valve-end joint here is enough. A K, A, T or F
  // one also needs class 0, 2 or 7 here and a fitting partner on the collar's side. The next step
  // is the mirror image, with classes 0, 1 and 6.
  if (in.cat(-1) == kCatCollar &&
      (IsOneOf(V0, {u"GX", u"NE"}) ||
       (IsKatf(V0) && IsAmong(in.k(0), {0, 2, 7}) &&
        (IsOneOf(Vm1, {u"K", u"A"}) || (IsOneOf(Vm1, {u"GX", u"NE"}) && IsOneOf(C0, pipes))))))
    return 0;
  if (in.cat(0) == kCatCollar &&
      (IsOneOf(Vm1, {u"GX", u"NE"}) ||
       (IsKatf(Vm1) && IsAmong(in.k(-1), {0, 1, 6}) &&
        (IsOneOf(V0, {u"K", u"A"}) || (IsOneOf(V0, {u"GX", u"NE"}) && IsOneOf(Cm1, pipes))))))
    return 0;
  return 1;
}

// Rule 2: a PVC junction.
int32_t Rule2(const EndInputs& in) {
  auto vcCode = [](std::u16string_view c) {
    return StartsWithAny(c, {u"CVK", u"VCK"}) ||
           IsOneOf(
               c, {u"T2K50", u"VC50M", u"CV90M", u"CV45M", u"VCLM", u"CVLM", u"CVM", u"VCT", u"VCS",
                   u"VCM", u"VC2KLM", u"VC2KM", u"CV2KM", u"VC2LM", u"VC2M", u"CV2M", u"VC"});
  };
  auto pvCode = [](std::u16string_view c) {
    return StartsWithAny(c, {u"VPK", u"PVK"}) || InPvGroup(c);
  };
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  const int32_t Km1 = in.k(-1), K0 = in.k(0), K1 = in.k(1);
  const bool vp0 = in.m(0) == u"VP", vpm1 = in.m(-1) == u"VP";

  // Between two VP rows the sign decides for the fitting codes. VC-type codes count when negative
  // on this row or positive on the previous one, and PV-type codes the other way round: "VCT" at
  // -100 on this row gives 0, while at +100 it goes on to the tests below.
  if (vp0 && vpm1) {
    if (vcCode(C0) && D0 < 0) return 0;
    if (vcCode(Cm1) && Dm1 > 0) return 0;
    if (pvCode(C0) && D0 > 0) return 0;
    if (pvCode(Cm1) && Dm1 < 0) return 0;
    // Together with the pvCode steps above, this makes a VPK code give 0 at either sign, since
    // those steps have already taken the opposite one.
    if (StartsWithAny(C0, {u"PVSK", u"VPK"}) && D0 < 0) return 0;
    if (StartsWithAny(Cm1, {u"PVSK", u"VPK"}) && Dm1 > 0) return 0;
    // Must precede the class tests, which could otherwise turn a KS fitting's answer into 0. A TV
    // valve-end joint across the junction lifts this and leaves the classes to decide.
    if ((Cm1 == u"KS" && in.v(0) != u"TV" && Dm1 > 0) ||
        (C0 == u"KS" && in.v(-1) != u"TV" && D0 < 0))
      return 1;
    // Only matched class pairs give 0: 1, 3 or 11 here with 0, 1 or 6 before, or 0, 2 or 7 here
    // with 2, 3 or 12 before. For example, class 3 after class 0 gives 0, but class 3 after class
    // 2 gives 1.
    if (IsAmong(K0, {1, 3, 11}) && IsAmong(Km1, {0, 1, 6})) return 0;
    if (!IsAmong(K0, {0, 2, 7})) return 1;
    if (IsAmong(Km1, {2, 3, 12})) return 0;
    return 1;
  }
  if (vp0) {
    // With VP here and on the next row but not on the previous one, a valve-end joint on the
    // previous row gives 1 at once. Otherwise the classes decide, first against the next row (2
    // then 0 gives 0), then against the previous one (1 then 0 gives 0).
    if (in.m(1) == u"VP") {
      if (!in.v(-1).empty()) return 1;
      if (IsAmong(K0, {2, 3, 12}) && IsAmong(K1, {0, 2, 7})) return 0;
      if (!IsAmong(K0, {0, 1, 6})) return 1;
      if (IsAmong(Km1, {1, 3, 11})) return 0;
      return 1;
    }
    // Where only this row is VP and the joint before is P, a previous PV must be negative and a
    // previous PVM positive, each with class 0, 2 or 7 here.
    if (in.j(-1) == u"P" && Cm1 == u"PV" && Dm1 < 0 && IsAmong(K0, {0, 2, 7})) return 0;
    if (in.j(-1) != u"P" || Cm1 != u"PVM" || Dm1 <= 0) return 1;
    if (IsAmong(K0, {0, 2, 7})) return 0;
    return 1;
  }
  if (vpm1) {
    const std::u16string& J0 = in.j(0);
    if (J0 == u"P" && C0 == u"PV" && D0 > 0 && IsAmong(Km1, {0, 1, 6})) return 0;
    if (J0 == u"P" && C0 == u"PVM" && D0 < 0 && IsAmong(Km1, {0, 1, 6})) return 0;
    // This step tests the previous row's code, unlike the two before it.
    if (J0 != u"P" || Cm1 != u"PVM" || D0 <= 0) return 1;
    if (Km1 == 3) return 0;
    return 1;
  }
  // Reached when neither row is VP. An SP row is not singled out, so two SP rows are judged by
  // size and class only.
  return SizeClass(in);
}

// Rule 3: a polyethylene junction.
int32_t Rule3(const EndInputs& in) {
  auto peFitting = [](std::u16string_view c) {
    return StartsWithAny(c, {u"CPK", u"PCK", u"PKK", u"PCSK"}) ||
           IsOneOf(c, {u"PNSK", u"PNS", u"PS2", u"PGXK", u"PGX", u"PCPM", u"PCSM", u"PC90M",
                       u"PC45M", u"PDM", u"PCM", u"PK"});
  };
  auto pvCode = [](std::u16string_view c) { return StartsWith(c, u"PVK") || InPvGroup(c); };
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);

  // The default of this rule is 0, and the steps below look for reasons to give 1. A junction with
  // any other material on either side therefore never reaches them.
  if (in.m(-1) != u"HPPE" || in.m(0) != u"HPPE") return 0;
  // Has to stay above the fitting steps: equal sizes with matching classes give 0 even if one of
  // the rows carries a fitting code that would give 1.
  if (std::fabs(D0) == std::fabs(Dm1) && IsAmong(in.k(-1), {7, 8, 11, 23}) &&
      IsAmong(in.k(0), {6, 8, 12, 22}))
    return 0;
  if (peFitting(C0) && D0 < 0) return 1;
  if (peFitting(Cm1) && Dm1 > 0) return 1;
  if (pvCode(C0) && D0 < 0) return 1;
  // VPK is kept out of pvCode here because its sign runs the other way: on this row PVK gives 1
  // when negative and VPK when positive.
  if (StartsWith(C0, u"VPK") && D0 > 0) return 1;
  if (pvCode(Cm1) && Dm1 > 0) return 1;
  if (StartsWith(Cm1, u"VPK") && Dm1 < 0) return 1;
  if (IsOneOf(C0, {u"PEN", u"PEU"}) && D0 < 0) return 1;
  if (IsOneOf(Cm1, {u"PEN", u"PEU"}) && Dm1 > 0) return 1;
  return 0;
}

// Rule 4: a junction with an R-type steel row.
int32_t Rule4(const EndInputs& in) {
  auto vs = [](std::u16string_view c) { return StartsWith(c, u"VS") || c == u"VSM"; };
  auto cv = [](std::u16string_view c) { return StartsWithAny(c, {u"CV", u"VC"}) || c == u"VCM"; };
  auto va = [](std::u16string_view c) { return StartsWith(c, u"VA") || c == u"VAM"; };
  const Codes pipeSides = {u"VP", u"DIP", u"HPPE"};
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const std::u16string &Mm1 = in.m(-1), &M0 = in.m(0);
  const std::u16string &Jm1 = in.j(-1), &J0 = in.j(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  const int32_t Km1 = in.k(-1), K0 = in.k(0);

  // Most steps of this rule come as mirrored pairs, the R row on this side or on the previous one,
  // with the sign test reversed between them. A change to one half usually needs the same change
  // in the other.
  if ((IsOneOf(Mm1, pipeSides) && C0 == u"D" && M0 == u"R" && D0 < 0) ||
      (IsOneOf(M0, pipeSides) && Mm1 == u"R" && Cm1 == u"D" && Dm1 > 0))
    return 0;
  if ((cv(Cm1) && ((C0 == u"TE" && M0 == u"R" && Mm1 == u"DIP" && Dm1 < 0) ||
                   (Mm1 == u"R" && M0 == u"DIP" && Dm1 > 0))) ||
      (cv(C0) && ((Mm1 == u"R" && Cm1 == u"TE" && M0 == u"DIP" && D0 > 0) ||
                  (M0 == u"R" && Mm1 == u"DIP" && D0 < 0))))
    return 0;
  if ((vs(Cm1) && IsPvcSide(Mm1) && C0 == u"TE" && M0 == u"R" && Dm1 > 0) ||
      (vs(C0) && IsPvcSide(M0) && Mm1 == u"R" && Cm1 == u"TE"))
    return 0;
  // Takes a VS code sitting on the R row itself, at either sign, whereas the step above takes it
  // on the PVC row facing a TE.
  if ((vs(C0) && IsPvcSide(Mm1) && M0 == u"R") || (vs(Cm1) && IsPvcSide(M0) && Mm1 == u"R"))
    return 0;
  if (((M0 == u"R" && Mm1 == u"VP") || (Mm1 == u"R" && M0 == u"VP")) &&
      ((va(Cm1) && Dm1 < 0) || (va(C0) && D0 > 0)))
    return 0;
  const Codes tees = {u"T1", u"T2", u"T3"};
  if ((IsOneOf(C0, tees) && IsOneOf(Mm1, pipeSides) && M0 == u"R" && D0 < 0) ||
      (IsOneOf(Cm1, tees) && Mm1 == u"R" && IsOneOf(M0, pipeSides) && Dm1 > 0))
    return 0;
  // TM on the R row counts at either sign, but only while the DIP row's own code does not begin
  // with CV or VC.
  if ((!StartsWithAny(C0, {u"CV", u"VC"}) && Mm1 == u"R" && Cm1 == u"TM" && M0 == u"DIP") ||
      (!StartsWithAny(Cm1, {u"CV", u"VC"}) && C0 == u"TM" && M0 == u"R" && Mm1 == u"DIP"))
    return 0;
  const Codes adapters = {u"TB", u"TN", u"AD"};
  if ((IsOneOf(C0, adapters) && IsOneOf(Mm1, {u"WGP", u"SP"}) && M0 == u"R" && D0 < 0) ||
      (IsOneOf(Cm1, adapters) && Mm1 == u"R" && IsOneOf(M0, {u"WGP", u"SP"}) && Dm1 > 0))
    return 0;
  // The UR and UG steps demand an exact class on the fitting's row, 2 here or 1 on the previous
  // row. The SR and SG steps further down use the sign of the size instead.
  if (IsOneOf(C0, {u"UR", u"UG"}) && J0 == u"RG" && Jm1 == u"R" && IsAmong(Km1, {0, 1, 6}) &&
      K0 == 2)
    return 0;
  if (J0 == u"R" && Jm1 == u"RG" && IsOneOf(Cm1, {u"UR", u"UG"}) && IsAmong(K0, {0, 2, 7}) &&
      Km1 == 1)
    return 0;
  if (IsOneOf(C0, {u"SR", u"SG"}) && J0 == u"RG" && Jm1 == u"R" && IsAmong(Km1, {0, 1, 6}) &&
      D0 < 0)
    return 0;
  if (IsOneOf(Cm1, {u"SR", u"SG"}) && J0 == u"R" && Jm1 == u"RG" && IsAmong(K0, {0, 2, 7}) &&
      Dm1 > 0)
    return 0;
  // On the NC side the code only has to end in R, and the classes depend on the side: 16, 18, 20
  // and 22 on the previous row, 17, 19, 21 and 23 on this one, with 5 accepted on both.
  if (EndsWith(Cm1, u"R") && C0 == u"UR" && J0 == u"RG" && Jm1 == u"NC" &&
      IsAmong(Km1, {5, 16, 18, 20, 22}) && D0 < 0)
    return 0;
  if (EndsWith(C0, u"R") && Cm1 == u"UR" && J0 == u"NC" && Jm1 == u"RG" &&
      IsAmong(K0, {5, 17, 19, 21, 23}) && Dm1 > 0)
    return 0;
  // Class 0 here, where the "UR" step before it reads 5, is kept as it is.
  if (EndsWith(Cm1, u"R") && C0 == u"SR" && J0 == u"RG" && Jm1 == u"NC" &&
      IsAmong(Km1, {0, 16, 18, 20, 22}) && D0 < 0)
    return 0;
  if (EndsWith(C0, u"R") && Cm1 == u"SR" && J0 == u"NC" && Jm1 == u"RG" &&
      IsAmong(K0, {5, 17, 19, 21, 23}) && Dm1 > 0)
    return 0;
  return 1;
}

// Rule 5: a fitting or valve row changes the joint type. It compares the
// junction joint of one row with the valve-end joint of the other.
int32_t Rule5(const EndInputs& in) {
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const std::u16string &Catm1 = in.cat(-1), &Cat0 = in.cat(0);
  const std::u16string &Jm1 = in.j(-1), &J0 = in.j(0);

  // The comparison is crosswise, so two rows whose junction joints differ still give 0 when one of
  // them equals the other's valve-end joint. Two blanks match as well.
  if (J0 == in.v(-1) || Jm1 == in.v(0)) return 0;
  if (IsOneOf(C0, {u"RF", u"V", u"FJ"}) || IsOneOf(Cm1, {u"V", u"FJ", u"RF"}) ||
      Cat0 == kCatSplitTee || Catm1 == kCatSplitTee)
    return 0;
  const Codes pieces = {u"FA", u"ST", u"M", u"HV", u"H"};
  if (IsOneOf(C0, pieces) || IsOneOf(Cm1, pieces) || Cat0 == kCatReducingValve ||
      Catm1 == kCatReducingValve)
    return 0;
  const Codes sleeves = {kCatSocket, kCatCollar};
  // FAS accepts a socket or collar category or a K, A, T or F joint across the junction, while FAU
  // accepts only the joint.
  if ((IsKatf(J0) && Cm1 == u"FAU") || ((IsOneOf(Cat0, sleeves) || IsKatf(J0)) && Cm1 == u"FAS") ||
      ((IsOneOf(Catm1, sleeves) || IsKatf(Jm1)) && C0 == u"FAS") || (IsKatf(Jm1) && C0 == u"FAU"))
    return 0;
  return 1;
}

// The two sides of the ductile rules: s = -1 the previous row (its right
// end), s = 0 this row (its left end).
struct Side {
  // J, V and C refer to strings inside the EndInputs, so a Side may be used only while that object
  // lives.
  const std::u16string& J;
  const std::u16string& V;
  const std::u16string& C;
  int32_t K;
  bool sigma;  // the side's sign test
  bool tau;    // the opposite sign test
  // The class codes that belong to this side's end: a is tested together with the sign in some
  // predicates, b mostly stands alone.
  int32_t a;
  int32_t b;
};

// Mirrors the two rows so that one predicate serves both. A previous row at +300 and this row at
// -300 both get sigma true, since each faces the junction. A size of zero leaves sigma and tau
// both false.
Side SideOf(const EndInputs& in, int32_t s) {
  const double d = in.d(s);
  if (s == -1) return {in.j(-1), in.v(-1), in.c(-1), in.k(-1), d > 0, d < 0, 1, 6};
  return {in.j(0), in.v(0), in.c(0), in.k(0), d<0, d> 0, 2, 7};
}

bool OnJoint(const Side& x, std::u16string_view joint) { return x.J == joint || x.V == joint; }

// Looks at joint, code and sign but not at the class. Codes whose answer depends on direction, 6
// on GX and 3 on NE, need sigma, while 4 and 7 on GX and 2 and 7 on NE pass at any sign.
bool PredE(const Side& x) {
  return ((IsKatf(x.J) || x.V == u"K") && IsOneOf(x.C, {u"2", u"3"})) ||
         IsOneOf(x.V, {u"K", u"A"}) ||
         (((x.C == u"6" && x.sigma) || IsOneOf(x.C, {u"4", u"7"})) && OnJoint(x, u"GX")) ||
         (((x.C == u"3" && x.sigma) || IsOneOf(x.C, {u"2", u"7"})) && OnJoint(x, u"NE"));
}

// Adds the class to the test. On the previous row, a K valve-end joint with class 1 passes at +200
// but not at -200, while classes 0 and 6 pass at either sign.
bool PredF(const Side& x) {
  return (IsOneOf(x.V, {u"K", u"A", u"T"}) &&
          ((x.K == x.a && x.sigma) || x.K == 0 || x.K == x.b)) ||
         (x.V == u"F" && x.K == x.b && x.sigma) ||
         (x.V == u"GX" && ((x.C == u"4" && x.K == x.a && x.sigma) ||
                           (x.C == u"6" && x.K == 0 && x.sigma) || (x.C == u"7" && x.K == 0))) ||
         (x.V == u"NE" && ((x.C == u"2" && x.K == x.a && x.sigma) ||
                           (x.C == u"3" && x.K == 0 && x.sigma) || (x.C == u"7" && x.K == 0)));
}

// The last two terms do not ask for a joint: code 7 with class 0 passes on any joint, and so does
// code 3 with class 0 when the row faces the junction.
bool PredN(const Side& x) {
  return (x.V == u"NE" && x.C == u"2" && x.K == x.a && x.sigma) ||
         (IsOneOf(x.V, {u"T", u"K", u"A"}) && (x.K == x.a || x.K == 0 || x.K == x.b)) ||
         (x.V == u"F" && x.K == x.b && x.sigma) || (x.C == u"3" && x.K == 0 && x.sigma) ||
         (x.C == u"7" && x.K == 0);
}

// PredN with GX and code 4 in place of NE and code 2, and code 6 in place of code 3.
bool PredG(const Side& x) {
  return (x.V == u"GX" && x.C == u"4" && x.K == x.a && x.sigma) ||
         (IsOneOf(x.V, {u"T", u"K", u"A"}) && (x.K == x.a || x.K == 0 || x.K == x.b)) ||
         (x.V == u"F" && x.K == x.b && x.sigma) || (x.C == u"6" && x.K == 0 && x.sigma) ||
         (x.C == u"7" && x.K == 0);
}

bool PredH(const Side& x) {
  const Codes iron = {u"K", u"A", u"T", u"NE"};
  return (((IsOneOf(x.V, iron) && x.C == u"2") || (x.C == u"4" && x.V == u"GX")) && x.sigma) ||
         (IsOneOf(x.V, iron) && x.C == u"3") || (x.C == u"6" && x.V == u"GX" && x.sigma) ||
         (x.C == u"7" && x.V == u"GX");
}

// The counterpart of PredE for the far-facing direction. With a GX valve-end joint, code 6 on the
// previous row satisfies PredE at +300 and PredX at -300.
bool PredX(const Side& x) {
  return (((x.C == u"6" && x.tau) || IsOneOf(x.C, {u"1", u"2", u"3"})) && OnJoint(x, u"GX")) ||
         (((x.C == u"3" && x.tau) || x.C == u"1") && OnJoint(x, u"NE"));
}

// The flange-adapter pairs (joint, code) of rule 10.
bool FlangeAdapterPair(std::u16string_view joint, std::u16string_view code) {
  // The adapter's code is the joint's name with a U before it. Rule 10 asks with the joint of one
  // row and the code of the other, in both directions.
  static constexpr std::u16string_view kPairs[][2] = {{u"KF", u"UKF"}, {u"K", u"UK"},
                                                      {u"NS", u"UNS"}, {u"S2", u"US2"},
                                                      {u"UF", u"UUF"}, {u"S", u"US"}};
  for (const auto& p : kPairs)
    if (joint == p[0] && code == p[1]) return true;
  return false;
}

// Works through numbered steps, many of them mirrored pairs, in which P is the previous row and T
// this one. Later steps rely on earlier ones having taken their cases away, so a step cannot be
// moved without checking those around it.
int32_t Rule10(const EndInputs& in) {
  const std::u16string &Jm1 = in.j(-1), &J0 = in.j(0), &J1 = in.j(1);
  const std::u16string &Vm2 = in.v(-2), &Vm1 = in.v(-1), &V0 = in.v(0), &V1 = in.v(1),
                       &V2 = in.v(2);
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const std::u16string &Mm1 = in.m(-1), &M0 = in.m(0), &M1 = in.m(1);
  const std::u16string &Catm1 = in.cat(-1), &Cat0 = in.cat(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  const int32_t Km1 = in.k(-1), K0 = in.k(0);
  const Side P = SideOf(in, -1), T = SideOf(in, 0);

  // DIP material or a Z joint on the next row satisfies both halves alone. Without it, this row
  // and the previous one must each have one of the two. Otherwise only size and class count.
  const bool gate = (J0 == u"Z" || M0 == u"DIP" || M1 == u"DIP" || J1 == u"Z") &&
                    (M1 == u"DIP" || J1 == u"Z" || Mm1 == u"DIP" || Jm1 == u"Z");
  if (!gate) return SizeClass(in);

  const Codes iron = {u"K", u"A", u"T"};
  const Codes ironNg = {u"K", u"A", u"T", u"GX", u"NE"};
  const Codes straightCuts = {kCatStraight, kCatFirstCut, kCatSecondCut};

  // 1
  if ((NoneOrX(V1) || V1 == V0) && (NoneOrX(Vm1) || Vm1 == V0)) return 0;
  // 2
  if (Mm1 == u"DIP" && M0 == u"DIP" && PredE(T) && PredE(P))
    return ((V0 == V1 || Vm1 != V0) && (V0 == Jm1 || V1 != V0)) ? 0 : 1;
  // 3, 4
  if (PredF(P) && IsOneOf(V0, iron) && ((K0 == 1 && D0 > 0) || K0 == 3)) return 0;
  // Mirror of the step above: class 1 with a positive size here becomes class 2 with a negative
  // size on the previous row, and class 3 passes at either sign.
  if (PredF(T) && IsOneOf(Vm1, iron) && ((Km1 == 2 && Dm1 < 0) || Km1 == 3)) return 0;
  // 5, 6
  if (PredN(T) && IsOneOf(Cm1, {u"1", u"2", u"4"}) && Vm1 == u"GX" && Km1 == 2 && Dm1 < 0) return 1;
  if (PredN(P) && IsOneOf(C0, {u"1", u"2", u"4"}) && V0 == u"GX" && K0 == 1 && D0 > 0) return 1;
  // 7, 8
  if (in.restraint(-1) >= 1 && PredH(T) && IsOneOf(Vm1, ironNg) &&
      !IsOneOf(Catm1, {kCatFirstCut, kCatStraight}) && IsAmong(Km1, {2, 3, 12}))
    return (C0 == u"6" && V0 == u"GX" && V1 != u"GX" && D0 < 0) ? 1 : 0;
  // Unlike its counterpart above, this side has no exception for code 6 on GX and gives 0 in every
  // case it takes.
  if (in.restraint(0) >= 1 && PredH(P) && IsOneOf(V0, ironNg) &&
      !IsOneOf(Cat0, {kCatFirstCut, kCatStraight}) && IsAmong(K0, {1, 3, 11}))
    return 0;
  // 9, 10
  if (PredG(T) && IsOneOf(Cm1, {u"1", u"2"}) && Vm1 == u"NE" && Km1 == 2 && Dm1 < 0) return 1;
  // The pattern of steps 5 and 6 with NE in place of GX and PredG in place of PredN. Code 4 is not
  // accepted here.
  if (PredG(P) && IsOneOf(C0, {u"1", u"2"}) && V0 == u"NE" && K0 == 1 && D0 > 0) return 1;
  // 11
  {
    const Codes ngJoints = {u"NE", u"GX"};
    const Codes ngValves = {u"K", u"NE", u"GX"};
    // PredX(P) is required in every branch. With it, either this row's joint is iron, or a fitting
    // code here meets an NE or GX joint, or PredX(T) holds too and the previous row's joint
    // qualifies.
    const bool hold =
        PredX(P) &&
        (IsOneOf(J0, iron) ||
         (StartsWithAny(C0, {u"CA", u"CV", u"VC", u"PD", u"PC"}) &&
          (IsOneOf(J0, ngJoints) || IsOneOf(V0, ngValves))) ||
         (PredX(T) &&
          (IsOneOf(Jm1, iron) ||
           ((StartsWith(C0, u"PD") || StartsWithAny(Cm1, {u"CA", u"CV", u"VC", u"PC"})) &&
            (IsOneOf(Jm1, ngJoints) || IsOneOf(Vm1, ngValves))))));
    if (hold) {
      const bool through =
          IsOneOf(V0, iron) && IsOneOf(Cm1, {u"1", u"2", u"4"}) && IsOneOf(Vm1, ngJoints) &&
          Km1 == 2 && Dm1 < 0 &&
          ((IsOneOf(C0, {u"1", u"2"}) && K0 == 2 && D0 < 0) || (C0 == u"3" && K0 == 0));
      return through ? 0 : 1;
    }
  }
  // 12
  if ((V0 == u"NS" && Vm1 == u"NE") || (Vm1 == u"NS" && V0 == u"NE")) {
    // Only the NE row is examined. This step gives 1 for code 2 or 7, and for code 3 unless it
    // faces away from the junction: on this row code 3 at +200 gives 0 and at -200 gives 1. Any
    // other code gives 0.
    const Codes cuts = {u"2", u"3", u"7"};
    if (V0 == u"NE" && (!IsOneOf(C0, cuts) || (C0 == u"3" && D0 > 0))) return 0;
    if (Vm1 == u"NE" && (!IsOneOf(Cm1, cuts) || (Cm1 == u"3" && Dm1 < 0))) return 0;
    return 1;
  }
  // 13
  const JointSide prevSide{Jm1, Vm1}, thisSide{J0, V0};
  // The flags widen the pair table for this order of sides, so a K valve-end joint before and an A
  // one here count too. Step 14 asks the table with the sides swapped and both flags false.
  if (IsOneOf(Catm1, straightCuts) && Dm1 > 0 && JointPairTable(prevSide, true, thisSide, true)) {
    const bool a =
        IsOneOf(C0, {u"1", u"2"}) && D0 > 0 && K0 == 1 &&
        ((Vm1 == u"GX" &&
          ((Cm1 == u"4" && Km1 == 1) || (IsOneOf(Cm1, {u"6", u"7"}) && Km1 == 0))) ||
         (IsOneOf(Cm1, {u"1", u"2", u"3"}) && IsOneOf(Vm1, iron) && IsAmong(Km1, {0, 1})) ||
         IsOneOf(V0, {u"K", u"T", u"GX", u"NE"}));
    if (a)
      return (IsOneOf(V0, ironNg) && Cat0 == kCatFirstCut && V1 != V0 && !IsOneOf(V1, ironNg)) ? 1
                                                                                               : 0;
    // A clean change at this junction: the two valve-end joints before agree, and the next one
    // agrees with this row or is blank. K, K, GX, GX over offsets -2 to 1 gives 1.
    if (Vm1 != V0 && Vm2 == Vm1 && (V1 == V0 || V1.empty())) return 1;
    // The sign picks which neighbour is compared: a negative size looks at the previous valve-end
    // joint, a positive one at the next.
    if ((Vm1 != V0 && D0 < 0) || (V1 != V0 && D0 > 0)) return 1;
    return 0;
  }
  // 14
  if (JointPairTable(thisSide, false, prevSide, false) &&
      ((IsOneOf(Cat0, straightCuts) && D0 < 0) || (Cat0 == kCatSecondCut && D0 > 0))) {
    if (((IsOneOf(C0, {u"1", u"2"}) && D0 < 0) || C0 == u"3") && OnJoint(T, u"GX") &&
        !OnJoint(P, u"GX") && IsAmong(Km1, {2, 3}))
      return 1;
    // Differs from step 13 in that a blank joint two rows back also counts as agreeing with the
    // previous one.
    if ((Vm2 == Vm1 || Vm2.empty()) && Vm1 != V0 && (V1 == V0 || V1.empty())) return 1;
    if ((Vm1 != V0 && D0 < 0) || (V1 != V0 && D0 > 0)) return 1;
    return 0;
  }
  // 15, 16
  if ((IsOneOf(Catm1, {kCatFlexible, kCatValve}) && J0 == Vm1 && Cat0 != kCatReducer) ||
      (IsOneOf(Cat0, {kCatFlexible, kCatValve}) && Jm1 == V0 && Catm1 != kCatReducer))
    return 0;
  // Code V on a valve row passes on an F joint or on class 6 or 8 here, even when the joints
  // compared in the step above differ.
  if (Catm1 == kCatValve && Cm1 == u"V" && (J0 == u"F" || IsAmong(K0, {6, 8})) &&
      Cat0 != kCatReducer)
    return 0;
  // 17
  {
    // True when row o has an NE or GX joint by either reading, or when its code is exactly x.
    auto w = [&](int32_t o, std::u16string_view x) {
      return IsOneOf(in.v(o), {u"NE", u"GX"}) || in.c(o) == x || IsOneOf(in.j(o), {u"GX", u"NE"});
    };
    const Codes plain = {kCatStraight, kCatFirstCut};
    // Class 3 passes for any category, while class 1 here, or 2 on the previous row, is refused
    // for straight and first-cut rows.
    if ((IsKatf(Jm1) && IsAmong(Km1, {0, 1, 6}) &&
         ((!IsOneOf(Cat0, plain) && K0 == 1 && w(0, u"VG")) || (K0 == 3 && w(0, u"VGU")))) ||
        (IsKatf(J0) && IsAmong(K0, {0, 2, 7}) &&
         ((!IsOneOf(Catm1, plain) && Km1 == 2 && w(-1, u"VG")) || (Km1 == 3 && w(-1, u"VGU"))))) {
      if (IsOneOf(Vm1, {u"K", u"T", u"F"}) && IsOneOf(V0, {u"K", u"GX", u"NE"}) && C0 == u"TU" &&
          IsAmong(Km1, {0, 1, 6}))
        return 0;
      if (IsOneOf(J0, {u"K", u"A", u"T", u"F", u"NE"}) && in.restraint(-1) > 0 &&
          IsAmong(K0, {0, 2, 7}))
        return 0;
      if (IsKatf(Vm1) && in.restraint(0) >= 1 && IsOneOf(V0, {u"GX", u"NE"}) &&
          IsAmong(K0, {1, 3}) && IsAmong(Km1, {0, 1, 6}))
        return 0;
      // After the exceptions above, 1 is left only for a change exactly at this junction with both
      // sides steady: K, K, GX, GX gives 1, while K, GX, GX, GX gives 0 because the change lies
      // one row back.
      return ((V2 == V0 || V1 == V0) && Vm1 != V0 && Vm2 == Vm1) ? 1 : 0;
    }
  }
  // 18
  {
    const Codes faces = {u"K", u"A", u"T", u"F", u"GX", u"NE"};
    const Codes socketJoints = {u"NS", u"GX", u"NE", u"S2", u"KF", u"UF", u"U"};
    const Codes socketValves = {u"GX", u"NS", u"NE", u"S2"};
    // Blank joints pass the negative tests here, so it is the class pair that narrows this step: 6
    // before with 1 or 3 here, or 7 here with 2, 3 or 12 before.
    if (((IsOneOf(J0, faces) || IsOneOf(V0, {u"GX", u"NE"})) && !IsOneOf(Jm1, socketJoints) &&
         !IsOneOf(Vm1, socketValves) && Km1 == 6 && IsAmong(K0, {1, 3})) ||
        ((IsOneOf(Jm1, faces) || IsOneOf(Vm1, {u"K", u"GX", u"NE"})) &&
         !IsOneOf(J0, socketJoints) && !IsOneOf(V0, socketValves) && K0 == 7 &&
         IsAmong(Km1, {2, 3, 12})))
      return 0;
  }
  // 19: the previous size is compared with exactly 75.
  if (OnJoint(P, u"GX") && Dm1 == 75 && Catm1 == kCatReducer && J0 == u"S5") return 0;
  // 20, 21
  if (FlangeAdapterPair(J0, Cm1) &&
      ((IsOneOf(Jm1, {u"P1", u"P2"}) && Dm1 >= 300) || (Jm1 == u"PN" && Dm1 > 0)))
    return 0;
  // The "up to 300" test on this row's signed size is kept as it is.
  if (FlangeAdapterPair(Jm1, C0) &&
      ((IsOneOf(J0, {u"P1", u"P2"}) && D0 <= 300) || (J0 == u"PN" && D0 < 0)))
    return 0;
  // 22
  {
    // P1 and P2 count from a magnitude of 300 upwards, PN at any size.
    auto bigPoly = [](std::u16string_view j, double d) {
      return (IsOneOf(j, {u"P1", u"P2"}) && std::fabs(d) >= 300) || j == u"PN";
    };
    if ((bigPoly(Jm1, Dm1) && Catm1 == kCatBranch && Dm1 > 0) ||
        (bigPoly(J0, D0) && Cat0 == kCatBranch && D0 < 0)) {
      // Strips the leading letter, so "UK" yields "K" to compare with a joint. The length check
      // matters because substr(1) throws on an empty string.
      auto fromSecond = [](const std::u16string& c) {
        return c.size() > 1 ? c.substr(1) : std::u16string();
      };
      // A negative previous size gives 0 here whatever the joints are.
      if ((J0 == fromSecond(Cm1) && D0 > 0) || Jm1 == fromSecond(C0) || Dm1 < 0) return 0;
      return 1;
    }
  }
  // 23, 24, 25
  if (IsOneOf(C0, {u"VC2M", u"CV2M", u"VC2LM"}) && Mm1 == u"DIP" && D0 < 0) return 0;
  // The material before sets the direction: the step above wants DIP and a negative size, while
  // this one wants VP and the next one HPPE, both with a positive size.
  if ((StartsWithAny(C0, {u"VCK", u"CVK"}) || IsOneOf(C0, {u"VC2KLM", u"VC2KM", u"CV2KM"})) &&
      Mm1 == u"VP" && D0 > 0)
    return 0;
  if ((StartsWith(C0, u"PCSK") || C0 == u"PNSM") && Mm1 == u"HPPE" && D0 > 0) return 0;
  // 26: the restrained-joint test is asked only here.
  if ((V0 == u"GX" && IsAmong(in.restraint(0), {1, 2, 15}) &&
       NeighbourJointTest(in.state, in.row, -1) == 1) ||
      (Vm1 == u"GX" && IsAmong(in.restraint(-1), {1, 2, 19}) &&
       NeighbourJointTest(in.state, in.row, 0) == 1))
    return 0;
  // 27
  if (IsKatf(V0) && IsKatf(Vm1) && M0 == u"DIP" && Mm1 == u"DIP" && IsAmong(Km1, {2, 3, 12, 19}) &&
      IsAmong(K0, {0, 2, 7}))
    return 0;
  // Reached when no numbered step has decided, and then treated like a junction that failed the
  // gate.
  return SizeClass(in);
}

// The ductile end test shared by rules 11 and 12.
bool DuctileEndTest(const EndInputs& in) {
  const std::u16string &Jm1 = in.j(-1), &J0 = in.j(0), &Vm1 = in.v(-1), &V0 = in.v(0);
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  auto on = [](const std::u16string& j, const std::u16string& v, std::u16string_view x) {
    return j == x || v == x;
  };
  // Either row can satisfy the test, but only with its own DIP material. Directional codes need
  // the row to face the junction, so code 6 on GX counts when negative here and when positive on
  // the previous row.
  if (in.m(0) == u"DIP" &&
      (IsKatf(J0) || (((C0 == u"6" && D0 < 0) || IsOneOf(C0, {u"4", u"7"})) && on(J0, V0, u"GX")) ||
       (((C0 == u"3" && D0 < 0) || IsOneOf(C0, {u"2", u"7"})) && on(J0, V0, u"NE"))))
    return true;
  // The previous row also passes on a K valve-end joint alone, which this row's half does not
  // accept.
  return in.m(-1) == u"DIP" &&
         (IsKatf(Jm1) || Vm1 == u"K" ||
          (((Cm1 == u"6" && Dm1 > 0) || IsOneOf(Cm1, {u"4", u"7"})) && on(Jm1, Vm1, u"GX")) ||
          (((Cm1 == u"3" && Dm1 > 0) || IsOneOf(Cm1, {u"2", u"7"})) && on(Jm1, Vm1, u"NE")));
}

int32_t Rule11(const EndInputs& in) {
  auto listA = [](std::u16string_view c) {
    return IsOneOf(c, {u"CVLM", u"CV1", u"CV2", u"CVM", u"VCL", u"VCT", u"VC2", u"VCS", u"VCM",
                       u"VC2LM", u"VC2M", u"CV2M", u"CV", u"VC"});
  };
  auto listB = [](std::u16string_view c) {
    return StartsWithAny(c, {u"CV2K", u"VC2K", u"DVK", u"CVK", u"VCK"}) ||
           IsOneOf(c, {u"CV90M", u"CV45M", u"VCLM", u"CVLM", u"CVM", u"VCM", u"VC2LM", u"VC2M",
                       u"CV2M"});
  };
  const Codes bends = {u"-CV90", u"-CV45", u"CV90", u"CV45"};
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0), &Mm1 = in.m(-1), &M0 = in.m(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  // The PVC side before and ductile iron here, with sign test s, or the reverse with r.
  auto across = [&](bool pvcBeforeSign, bool pvcHereSign) {
    return (IsPvcSide(Mm1) && M0 == u"DIP" && pvcBeforeSign) ||
           (IsPvcSide(M0) && Mm1 == u"DIP" && pvcHereSign);
  };

  // A ductile end makes 1 the default, and only a matching adapter between PVC and DIP turns it
  // into 0. Without such an end, the shorter lists below are tried and size and class decide the
  // rest.
  if (DuctileEndTest(in)) {
    if ((StartsWith(C0, u"T2K") || ContainsAny(C0, {u"CV2K", u"DVK", u"VC2K", u"VCK", u"CVK"}) ||
         in.cat(0) == kCatSocketSpigot || listA(C0)) &&
        across(D0 > 0, D0 < 0))
      return 0;
    // The bend codes run against the sign of the lists above. CV45M is also in listB, so between
    // VP before and DIP here it gives 0 at either sign: here when negative, through listB when
    // positive.
    if (StartsWithAny(C0, bends) && across(D0<0, D0> 0)) return 0;
    if ((StartsWith(Cm1, u"T2K") || ContainsAny(Cm1, {u"DVK", u"VC2K", u"VCK", u"CVK"}) ||
         in.cat(-1) == kCatSocketSpigot || listA(Cm1) || Cm1 == u"CV2KM") &&
        across(Dm1 > 0, Dm1 < 0))
      return 0;
    if (StartsWithAny(Cm1, bends) && across(Dm1<0, Dm1> 0)) return 0;
    // Only the material across the junction is checked, not that of the fitting's own row, which
    // makes these two steps wider than those using across.
    if (listB(C0) && ((IsPvcSide(Mm1) && D0 > 0) || (Mm1 == u"DIP" && D0 < 0))) return 0;
    if (listB(Cm1) && ((IsPvcSide(M0) && Dm1 < 0) || (M0 == u"DIP" && Dm1 > 0))) return 0;
    return 1;
  }
  const Codes extra = {u"-CV90M", u"-CV45M", u"VCS"};
  if ((listB(C0) || IsOneOf(C0, extra)) &&
      ((IsPvcSide(Mm1) && D0 > 0) || (Mm1 == u"DIP" && D0 < 0)))
    return 0;
  if ((listB(Cm1) || IsOneOf(Cm1, extra)) &&
      ((IsPvcSide(M0) && Dm1 < 0) || (M0 == u"DIP" && Dm1 > 0)))
    return 0;
  return SizeClass(in);
}

int32_t Rule12(const EndInputs& in) {
  auto pcList = [](std::u16string_view c) {
    return StartsWithAny(c, {u"CPK", u"PCK", u"PKK", u"PCSK"}) ||
           IsOneOf(c, {u"PCSM", u"-PC90M", u"-PC45M", u"PC90M", u"PC45M", u"PDM", u"PCM", u"PK"});
  };
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0), &Mm1 = in.m(-1), &M0 = in.m(0);
  const double Dm1 = in.d(-1), D0 = in.d(0);
  // Needs both materials and the sign: DIP before and HPPE here want a negative size, the reverse
  // order a positive one. The two tests below ask only for the material across from the fitting.
  auto dipHppe = [&](double d) {
    return (M0 == u"HPPE" && Mm1 == u"DIP" && d < 0) || (Mm1 == u"HPPE" && M0 == u"DIP" && d > 0);
  };
  // A fitting on this row facing the previous row's material, and the reverse.
  auto facesHere = [&] { return (Mm1 == u"DIP" && D0 < 0) || (Mm1 == u"HPPE" && D0 > 0); };
  auto facesBefore = [&] { return (M0 == u"HPPE" && Dm1 < 0) || (M0 == u"DIP" && Dm1 > 0); };

  if (DuctileEndTest(in)) {
    const Codes more = {u"PCPM", u"PNSM", u"PC"};
    if ((pcList(C0) || IsOneOf(C0, more) || in.cat(0) == kCatSocketSpigot) && dipHppe(D0)) return 0;
    if ((pcList(Cm1) || IsOneOf(Cm1, more) || in.cat(-1) == kCatSocketSpigot) && dipHppe(Dm1))
      return 0;
    if ((pcList(C0) || C0 == u"PNSM") && ((Mm1 == u"HPPE" && D0 > 0) || (Mm1 == u"DIP" && D0 < 0)))
      return 0;
    if ((pcList(Cm1) || Cm1 == u"PNSM") && facesBefore()) return 0;
    return 1;
  }
  auto on = [&](std::u16string_view x) {
    return in.j(0) == x || in.v(0) == x || in.j(-1) == x || in.v(-1) == x;
  };
  // The joint groups are tried in the order GX, S2, then NE or NS, and each ends the rule with 0
  // or 1. A junction with GX on one side and S2 on the other is thus judged by the GX codes alone.
  if (on(u"GX")) {
    if ((StartsWith(C0, u"PGXK") || C0 == u"PGX") && dipHppe(D0)) return 0;
    if ((StartsWith(Cm1, u"PGXK") || Cm1 == u"PGX") && dipHppe(Dm1)) return 0;
    if ((pcList(C0) || C0 == u"PGXK") && facesHere()) return 0;
    if ((pcList(Cm1) || Cm1 == u"PGXK") && facesBefore()) return 0;
    // GPJ codes take the opposite sign to the PGX codes above: on this row after DIP, PGX needs a
    // negative size and GPJ a positive one.
    if ((StartsWith(Cm1, u"GPJ") && ((M0 == u"HPPE" && Dm1 > 0) || (M0 == u"DIP" && Dm1 < 0))) ||
        (StartsWith(C0, u"GPJ") && ((Mm1 == u"HPPE" && D0 < 0) || (Mm1 == u"DIP" && D0 > 0))))
      return 0;
    return 1;
  }
  if (on(u"S2")) {
    const bool across =
        (Mm1 == u"DIP" && M0 == u"HPPE" && Dm1 < 0) || (Mm1 == u"HPPE" && M0 == u"DIP" && D0 > 0);
    if (C0 == u"PS2" && across) return 0;
    if (Cm1 == u"PS2" && across) return 0;
    return 1;
  }
  if (on(u"NE") || on(u"NS")) {
    if ((StartsWith(C0, u"PNSK") || C0 == u"PNS") &&
        ((M0 == u"HPPE" && Mm1 == u"DIP" && Dm1 < 0) || (Mm1 == u"HPPE" && M0 == u"DIP" && D0 > 0)))
      return 0;
    if ((StartsWith(Cm1, u"PNSK") || Cm1 == u"PNS") &&
        ((M0 == u"HPPE" && Mm1 == u"DIP" && D0 < 0) || (Mm1 == u"HPPE" && M0 == u"DIP" && Dm1 > 0)))
      return 0;
    if ((pcList(C0) || StartsWith(C0, u"PNSK") || C0 == u"PNSM") && facesHere()) return 0;
    if ((pcList(Cm1) || StartsWith(Cm1, u"PNSK") || Cm1 == u"PNSM") && facesBefore()) return 0;
    return 1;
  }
  return SizeClass(in);
}

int32_t Rule21(const EndInputs& in) {
  auto pvAdapter = [](std::u16string_view c) {
    return InPvGroup(c) || ContainsAny(c, {u"PVK", u"PVSK", u"VPK"});
  };
  const std::u16string &Cm1 = in.c(-1), &C0 = in.c(0), &Mm1 = in.m(-1), &M0 = in.m(0);
  // This test and pvcPe cover the same two material orders with opposite signs. With VP before and
  // HPPE here, -100 satisfies this one and +100 the other.
  auto pePvc = [&](double d) {
    return (IsPvcSide(Mm1) && M0 == u"HPPE" && d < 0) || (IsPvcSide(M0) && Mm1 == u"HPPE" && d > 0);
  };
  auto pvcPe = [&](double d) {
    return (IsPvcSide(Mm1) && M0 == u"HPPE" && d > 0) || (IsPvcSide(M0) && Mm1 == u"HPPE" && d < 0);
  };
  if (pvAdapter(C0) && pePvc(in.d(0))) return 0;
  // A code containing VPK is also a pvAdapter, so between PVC and HPPE it gives 0 at either sign.
  // A socket-spigot category without such a code passes only in this direction.
  if ((Contains(C0, u"VPK") || in.cat(0) == kCatSocketSpigot) && pvcPe(in.d(0))) return 0;
  if (pvAdapter(Cm1) && pePvc(in.d(-1))) return 0;
  if ((Contains(Cm1, u"VPK") || in.cat(-1) == kCatSocketSpigot) && pvcPe(in.d(-1))) return 0;
  return SizeClass(in);
}

}  // namespace

// The pair is ordered and swapping the sides can change the answer: P1 first with K second is
// listed, but K first with a P1 joint second is not. Callers must therefore keep track of which
// row they pass first.
bool JointPairTable(const JointSide& first, bool firstIsPrevious, const JointSide& second,
                    bool secondIsThisRow) {
  const std::u16string &fj = first.J, &fv = first.V, &sj = second.J, &sv = second.V;
  if ((IsOneOf(fj, {u"NS", u"NE", u"GX"}) || IsOneOf(fv, {u"NS", u"NE", u"GX"})) &&
      (IsOneOf(sj, {u"K", u"A", u"T", u"S2"}) || sv == u"S2"))
    return true;
  // Each flag admits one more valve-end joint: K on the first side when it is the previous row,
  // and A on the second side when it is this row.
  if ((IsOneOf(fj, {u"K", u"A", u"T"}) || (firstIsPrevious && fv == u"K")) &&
      (IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"NS", u"S2", u"S", u"US"}) ||
       IsOneOf(sv, {u"NS", u"S2"}) || (secondIsThisRow && sv == u"A")))
    return true;
  if (fj == u"U" && IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"S", u"US"})) return true;
  if (fj == u"KF" &&
      (IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"S2", u"S", u"US"}) || sv == u"S2"))
    return true;
  if (fj == u"UF" && IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"S", u"US"})) return true;
  if ((fj == u"S2" || fv == u"S2") &&
      (IsOneOf(sj, {u"K", u"A", u"T", u"KF", u"NS"}) || sv == u"NS"))
    return true;
  if (fj == u"S" && IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"US"})) return true;
  if (fj == u"US" && IsOneOf(sj, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"S"})) return true;
  if (fj == u"P1" && IsOneOf(sj, {u"K", u"A", u"T", u"UF", u"S", u"P2"})) return true;
  if (fj == u"P2" && IsOneOf(sj, {u"K", u"A", u"T", u"UF", u"S", u"P1"})) return true;
  return false;
}

// Gives the same answer as SizeClass straight from the table, without the joint, material and
// category lookups of an EndInputs. It reads row - 1, so that row must exist in the table.
int32_t SizeClassTest(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  if (std::fabs(t.Diameter[row]) != std::fabs(t.Diameter[int64_t{row} - 1])) return 1;
  if (!IsAmong(t.ClassCode[int64_t{row} - 1], {7, 8, 11, 23})) return 1;
  if (IsAmong(t.ClassCode[row], {6, 8, 12, 22})) return 0;
  return 1;
}

int32_t TestEndCondition(const AppState& state, int32_t rule, int32_t row) {
  // The whole input set is read before the rule number is looked at.
  const EndInputs in(state, row);
  switch (rule) {
    case kEndJointChangeAcrossRow: return Rule1(in);
    case kEndPvc: return Rule2(in);
    case kEndPolyethylene: return Rule3(in);
    case kEndSteelR: return Rule4(in);
    case kEndFittingJointChange: return Rule5(in);
    case kEndDuctile: return Rule10(in);
    case kEndDuctilePvc: return Rule11(in);
    case kEndDuctilePolyethylene: return Rule12(in);
    case kEndPvcPolyethylene: return Rule21(in);
    // An unknown rule number gives 0, but the inputs have already been read by then, so the row
    // has to be valid even in that case.
    default: return 0;
  }
}

}  // namespace sayanami
