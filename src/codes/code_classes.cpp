/*
 * Answers two questions about route rows. TestCodeClass gathers a row's code, kind and material
 * with two settings into one ClassInputs, and the numbered class functions match it against exact
 * codes, substrings and exceptions by kind or material. NeighbourJointTest judges the row beside
 * the given one: it takes the joint met there first, and works out the joints on either side and
 * the material only when that joint has not settled the answer. Both take the state as const.
 */
#include "codes/code_classes.h"

#include <string>
#include <string_view>

#include "codes/code_matching.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// What the class tables look at: the code c, the normalised kind k, the
// material m, and the two settings that widen some classes.
struct ClassInputs {
  // These are views into strings held by TestCodeClass, so a ClassInputs must not outlive that
  // call.
  std::u16string_view c;
  std::u16string_view k;
  std::u16string_view m;
  // Widens classes 2, 4, 5, 11 and 14. Each tries its extra codes first, then falls through to the
  // list that holds under either setting.
  bool shallowTees;     // TZIKANN = 1
  // Widens class 12 only.
  bool hydrantOutlets;  // HYDRANTNAME = 2
};

// Rules that recur across the classes.
bool HydrantHUnlessZOrRp(const ClassInputs& in) {
  return in.c == u"H" && !IsOneOf(in.k, {u"Z", u"RP"});
}
// HS is excepted by the pipe kind but HM below by the material, so the two tests for R are not
// interchangeable.
bool HsUnlessR(const ClassInputs& in) { return in.c == u"HS" && in.k != u"R"; }
bool HmUnlessR(const ClassInputs& in) { return in.c == u"HM" && in.m != u"R"; }
bool HbOnVp(const ClassInputs& in) { return in.c == u"HB" && in.m == u"VP"; }
bool AhbOnVp(const ClassInputs& in) { return in.c == u"AHB" && in.m == u"VP"; }
// A substring test: NAD, AAD and ANAD pass here as well, while AdUnlessRp below takes AD alone.
bool ContainsAdUnlessRp(const ClassInputs& in) { return Contains(in.c, u"AD") && in.k != u"RP"; }
bool AdUnlessRp(const ClassInputs& in) { return in.c == u"AD" && in.k != u"RP"; }
bool ContainsHuOrHd(const ClassInputs& in) {
  return Contains(in.c, u"HU") || Contains(in.c, u"HD");
}

// Classes overlap: AA, for example, is in 1, 2, 3 and 4. HB and AHB count here on any material,
// where class 10 asks for VP.
bool Class1(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  return IsOneOf(c,
                 {u"A",    u"AA",   u"AH",    u"AHS",  u"HSU",   u"AHSU", u"NA",  u"NH",  u"NHS",
                  u"ANA",  u"ANH",  u"ANHS",  u"NHSD", u"ANHSD", u"HSD",  u"HB",  u"HBM", u"HBDM",
                  u"AHB",  u"AHBM", u"AHBDM", u"AHSD", u"AO",    u"HO",   u"HSO", u"AAO", u"AHO",
                  u"AHSO", u"AM",   u"HSM",   u"AAM",  u"AHM",   u"AHSM", u"UA",  u"UH",  u"UHS",
                  u"AUA",  u"AUH",  u"AUHS",  u"SLA",  u"SLH",   u"ASLA", u"ASLH"}) ||
         ContainsHuOrHd(in) || ContainsAdUnlessRp(in) || HsUnlessR(in) || HydrantHUnlessZOrRp(in) ||
         HmUnlessR(in);
}

// HDM is a member only with shallowTees on, through ContainsHuOrHd. AHDM is one either way,
// because it contains AHD.
bool Class2(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  if (in.shallowTees && (IsOneOf(c, {u"A",   u"HS",   u"NA",  u"NH",  u"NHS", u"NHSD", u"HSD",
                                     u"HBM", u"HBDM", u"AO",  u"HO",  u"HSO", u"UA",   u"UH",
                                     u"UHS", u"AM",   u"HSM", u"SLA", u"SLH", u"AHB",  u"AHBM"}) ||
                         ContainsHuOrHd(in) || ContainsAdUnlessRp(in) ||
                         (c == u"H" && in.k != u"Z") || HmUnlessR(in) || HbOnVp(in)))
    return true;
  return IsOneOf(c, {u"AH",   u"AA",   u"AHS",   u"AHSU", u"ANA", u"ANH",  u"ANHS", u"ANAD",
                     u"ANHD", u"AHSD", u"AHSDM", u"AAO",  u"AHO", u"AHSO", u"AAM",  u"AHM",
                     u"AHSM", u"AHBM", u"AHBDM", u"AUA",  u"AUH", u"AUHS", u"ASLA", u"ASLH"}) ||
         Contains(c, u"AHU") || Contains(c, u"AAD") || Contains(c, u"AHD") || AhbOnVp(in);
}

bool Class3(const ClassInputs& in) {
  return IsOneOf(in.c, {u"ASLA", u"AA", u"A", u"NA", u"ANA", u"AM", u"AAM", u"AO", u"AAO", u"UA",
                        u"AUA", u"SLA"}) ||
         ContainsAdUnlessRp(in);
}

// The AAD substring is accepted whatever the kind, so an AAD row of kind RP is in classes 2, 4 and
// 5 but not in 1 or 3.
bool Class4(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  if (in.shallowTees && (IsOneOf(c, {u"UA", u"NA", u"A", u"SLA", u"AO", u"AM"}) || AdUnlessRp(in)))
    return true;
  return IsOneOf(c, {u"ANA", u"AA", u"ANAD", u"AAM", u"AAO", u"AUA", u"ASLA"}) ||
         Contains(c, u"AAD");
}

bool Class5(const ClassInputs& in) {
  if (in.shallowTees && (in.c == u"NAD" || AdUnlessRp(in))) return true;
  return in.c == u"ANAD" || Contains(in.c, u"AAD");
}

// HM counts on any material here, and an H of kind RP still counts when its material is R.
bool Class10(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  return IsOneOf(c, {u"AH",    u"AHS",  u"HSU",   u"AHSU", u"NH",  u"NHS",  u"ANH",
                     u"ANHS",  u"NHSD", u"ANHSD", u"HSD",  u"HBM", u"HBDM", u"AHBM",
                     u"AHBDM", u"AHSD", u"HO",    u"HSO",  u"AHO", u"AHSO", u"HSM",
                     u"AHM",   u"AHSM", u"UH",    u"UHS",  u"SLH", u"ASLH", u"HM"}) ||
         ContainsHuOrHd(in) || (IsOneOf(c, {u"HL", u"HG", u"HA"}) && in.m == u"R") ||
         (c == u"H" && (in.m == u"R" || !IsOneOf(in.k, {u"Z", u"RP"}))) || HsUnlessR(in) ||
         (IsOneOf(c, {u"AHB", u"HB"}) && in.m == u"VP");
}

// HS joins only with shallowTees on and a kind other than R, while AHS is a member under either
// setting.
bool Class11(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  if (in.shallowTees && (IsOneOf(c, {u"HSU", u"NH", u"NHS", u"NHSD", u"HSD", u"HO", u"HSO", u"UH",
                                     u"UHS", u"SLH", u"HML", u"HSM", u"HBM", u"HBDM"}) ||
                         ContainsHuOrHd(in) || HydrantHUnlessZOrRp(in) || HsUnlessR(in) ||
                         HmUnlessR(in) || HbOnVp(in)))
    return true;
  return IsOneOf(c, {u"AHS", u"AH", u"AHSU", u"ANH", u"ANHS", u"ANHD", u"ANHSD", u"AHSD", u"AHM",
                     u"AHBM", u"AHBDM", u"AHO", u"AHSO", u"AHSM", u"AUH", u"AUHS", u"ASLH"}) ||
         Contains(c, u"AHU") || Contains(c, u"AHD") || AhbOnVp(in);
}

// AHU is a member only with hydrantOutlets on; HSU is one under either setting, and HU under
// neither.
bool Class12(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  if (in.hydrantOutlets &&
      (IsOneOf(c, {u"AHM", u"AH", u"AHU", u"NH", u"ANH", u"HO", u"AHO", u"UHS", u"AUHS"}) ||
       Contains(c, u"HD") || HydrantHUnlessZOrRp(in) || HmUnlessR(in)))
    return true;
  return IsOneOf(c, {u"AHS", u"HSU", u"AHSU", u"NHS", u"ANHS", u"NHSD", u"ANHSD", u"HSD", u"AHSD",
                     u"HSO", u"AHSO", u"HSM", u"AHSM", u"UHS", u"AUHS"}) ||
         HsUnlessR(in);
}

// HSU and AHSU are named because H and U are not adjacent in them; AHU and HUM are found by the
// substring.
bool Class13(const ClassInputs& in) {
  return IsOneOf(in.c, {u"AHSU", u"HSU"}) || Contains(in.c, u"HU");
}

// HSD and AHSD are named for the same reason: the S keeps the substrings HD and AHD from matching.
bool Class14(const ClassInputs& in) {
  const std::u16string_view c = in.c;
  if (in.shallowTees && (IsOneOf(c, {u"NHSD", u"HSD"}) || Contains(c, u"HD"))) return true;
  return IsOneOf(c, {u"AHSD", u"ANHD", u"ANHSD", u"AMDHD", u"AHBDM"}) || Contains(c, u"AHD");
}

// The matches are exact, so AHU stays out although HU is in. HS counts here whatever its kind.
bool Class15(const ClassInputs& in) {
  return IsOneOf(in.c,
                 {u"HU", u"HSU", u"HUM", u"NH", u"NHS", u"NHD", u"NHSD", u"HD", u"HSD", u"HDM",
                  u"HO", u"HSO", u"HS", u"UHS", u"HSM", u"UH", u"SLH", u"HBM", u"HBDM"}) ||
         HydrantHUnlessZOrRp(in) || HmUnlessR(in) || HbOnVp(in);
}

bool IsClassMember(const ClassInputs& in, int32_t cls) {
  switch (cls) {
    case 1: return Class1(in);
    case 2: return Class2(in);
    case 3: return Class3(in);
    case 4: return Class4(in);
    case 5: return Class5(in);
    case 10: return Class10(in);
    case 11: return Class11(in);
    case 12: return Class12(in);
    case 13: return Class13(in);
    case 14: return Class14(in);
    case 15: return Class15(in);
    default: return false;  // 6 to 9 and anything outside 1..15 have no members
  }
}

// S5 is left out: it settles the answer when met at the neighbour itself, but does not count as a
// joint beside it.
bool IsGxOrNe(std::u16string_view j) { return j == u"GX" || j == u"NE"; }

// The joint met at row r.
std::u16string JointAt(const AppState& state, int32_t r) {
  return ValveEndJointType(state, r, 0, JunctionJointType(state, r, 0));
}

// Pieces that always need a restrained joint beside GX or NE joints.
int32_t SpecialPiece(std::u16string_view c) {
  if (c == u"7") return 1;
  // PK must match whole, while PKK is a prefix that admits longer codes.
  if (c == u"PK" || StartsWith(c, u"PKK") ||
      IsOneOf(
          c, {u"VCS", u"VCT", u"T2K50", u"CV2M", u"VC2M", u"VC2LM", u"CV2KM", u"VC2KM", u"VC2KLM"}))
    return 1;
  return 0;
}

}  // namespace

// Zero means a match, so the result reads as false for a member when used as a condition.
int32_t TestCodeClass(const AppState& state, int32_t row, int32_t cls) {
  // Row 0 returns here, before the borrowing below could read index -1.
  if (row == 0) return cls == 0 ? 100 : cls;
  if (cls == 0) return 100;
  if (cls == 16) return 16;

  const RouteTable& t = state.route;
  std::u16string c = t.ItemCode[row];
  std::u16string k = NormalizedPipeKind(state, row, 0);
  const std::u16string m = RowMaterial(state, row, 0);
  // A row with neither a code nor a pipe kind after a pipe row is judged by
  // the code and kind of that row (its material stays its own).
  if ((k.empty() || k == u"X") && c.empty()) {
    // Only the row directly before is tried; if its kind is blank or X too, the code stays empty.
    const std::u16string before = NormalizedPipeKind(state, row, -1);
    if (!before.empty() && before != u"X") {
      c = t.ItemCode[int64_t{row} - 1];
      k = before;
    }
  }
  // Built after the borrowing, because assigning to c or k could leave earlier views dangling.
  const ClassInputs in{c, k, m, state.settings.TZIKANN == 1, state.settings.HYDRANTNAME == 2};
  return IsClassMember(in, cls) ? 0 : cls;
}

// The code, class code and diameter all come from the neighbour, not from row. The tests run in
// order and the first that applies decides.
int32_t NeighbourJointTest(const AppState& state, int32_t row, int32_t side) {
  const RouteTable& t = state.route;
  const int64_t n64 = int64_t{row} + side;
  // The neighbour must be a row of the table; its own neighbours are asked
  // through the joint functions, which read nothing outside the data rows.
  const int32_t n = static_cast<int32_t>(n64);
  // Only the sign of d is used: positive stands for the end towards the next row, negative for the
  // end towards the previous one. A diameter that rounds to 0 passes neither test.
  const double d = RoundHalfEven(t.Diameter[n64]);
  const std::u16string& C = t.ItemCode[n64];
  const int16_t cc = t.ClassCode[n64];
  const std::u16string J0 = JointAt(state, n);
  const bool before = side < 0;
  // A GX, NE or S5 joint settles the answer by the row's own code; the joints
  // beside it and its material are worked out only past those (all are pure
  // functions of the table, so the order of asking changes nothing).
  if (J0 == u"GX")
    return (IsOneOf(C, {u"4", u"6"}) && (before ? d > 0 : d < 0)) ? 1 : SpecialPiece(C);
  // The sign must point at the junction with row. On side -1 a code 2 with diameter 100 gives 1;
  // with -100 it goes to SpecialPiece, which gives 0.
  if (IsOneOf(J0, {u"NE", u"S5"}))
    return (IsOneOf(C, {u"2", u"3"}) && (before ? d > 0 : d < 0)) ? 1 : SpecialPiece(C);
  // One of these is the joint at row itself: Jn when side is -1, Jp when side is 1.
  const std::u16string Jp = JointAt(state, n - 1);
  const std::u16string Jn = JointAt(state, n + 1);
  const bool G = IsGxOrNe(Jp) || IsGxOrNe(Jn);
  // The material is asked only beside a GX or NE joint; J0 is the joint met
  // at row + side.
  const std::u16string M = G ? RowMaterialOfJoint(state, row, side, J0) : std::u16string();

  // The restrained-joint chain for ductile iron and "Z" rows beside GX/NE.
  auto chain = [&]() -> int32_t {
    // Class code 0 needs only a GX or NE joint on one side, whatever the diameter; 1 also needs d
    // above 0, and 2 needs d below 0. With J0 K, code 5, class code 1 and Jn GX, d 150 gives 1 and
    // d -150 fails this test.
    if (IsOneOf(J0, {u"A", u"K", u"T"}) &&
        ((IsGxOrNe(Jn) && (cc == 0 || ((C == u"T2" || cc == 1) && d > 0))) ||
         (IsGxOrNe(Jp) && (cc == 0 || ((C == u"T2" || cc == 2) && d < 0)))))
      return 1;
    if (IsOneOf(J0, {u"F", u"Z"}) &&
        ((IsGxOrNe(Jn) && cc == 6 && d > 0) || (IsGxOrNe(Jp) && cc == 7 && d < 0)))
      return 1;
    if (C == u"2" && (before ? (IsGxOrNe(Jn) && d > 0) : (IsGxOrNe(Jp) && d < 0))) return 1;
    // For code 3 the sign asked for depends on whether J0 is F, and side plays no part.
    if (J0 != u"F" && C == u"3" && d > 0) return 1;
    if (J0 == u"F" && C == u"3" && d < 0) return 1;
    if (C == u"KJSS") return 1;
    if (IsOneOf(C, {u"KJFS", u"FAS"}) && (before ? d > 0 : d < 0)) return 1;
    // The signs are the reverse of the line above: on side -1 KJFS needs d above 0, KPJSS d below
    // 0.
    if (C == u"KPJSS" && (before ? d < 0 : d > 0)) return 1;
    return 0;
  };
  const bool pk = C == u"PK" || StartsWith(C, u"PKK");

  if (before) {
    // G is tested as well because a Z joint qualifies without the material. A 0 from the chain is
    // final.
    if ((M == u"DIP" || J0 == u"Z") && G) return chain();
    if (pk && IsGxOrNe(Jn) && d > 0) return 1;
    return (J0.empty() || J0 == u"X") ? 1 : 0;
  }
  if ((M == u"DIP" || J0 == u"Z") && G) return chain();
  const bool facesGx = (IsGxOrNe(Jn) && d > 0) || (IsGxOrNe(Jp) && d < 0);
  // Beside GX or NE, VP and HPPE rows are settled by these returns, so a blank joint on them never
  // reaches the last line, where it would give 1.
  if (M == u"VP" && G)
    return (IsOneOf(C, {u"VCS", u"VCT", u"T2K50", u"CV2M", u"CV2KM", u"VC2KM", u"VC2KLM"}) &&
            facesGx)
               ? 1
               : 0;
  if (M == u"HPPE" && G) return (pk && facesGx) ? 1 : 0;
  return (J0.empty() || J0 == u"X") ? 1 : 0;
}

}  // namespace sayanami
