#include "codes/materials.h"

#include <cmath>

#include "codes/code_matching.h"
#include "codes/pipe_kinds.h"
#include "codes/row_memo.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

using code_match::Contains;
using code_match::Head;
using code_match::InList;
using code_match::IsOneOf;

namespace {

constexpr std::u16string_view kDuctileJoints[] = {u"K",  u"A",  u"T",  u"U",  u"KF",
                                                  u"UF", u"NS", u"S2", u"S",  u"US",
                                                  u"PN", u"F",  u"GX", u"NE", u"S5"};

bool IsDuctileJoint(std::u16string_view j) { return InList(j, kDuctileJoints); }
bool IsPvcJoint(std::u16string_view j) { return IsOneOf(j, {u"HV", u"V", u"TV", u"HTV"}); }
bool IsPolyJoint(std::u16string_view j) { return IsOneOf(j, {u"P", u"P3", u"P4", u"PE"}); }
bool IsSteelJoint(std::u16string_view j) { return IsOneOf(j, {u"G", u"SW", u"SP", u"NC", u"SS"}); }
bool IsP1P2(std::u16string_view j) { return j == u"P1" || j == u"P2"; }

// The joint met at row + offset, as every material question asks it.
std::u16string JointMet(const AppState& state, int32_t row, int32_t offset) {
  return ValveEndJointType(state, row, offset, JunctionJointType(state, row, offset));
}

// P1 and P2 are ductile iron from PolyDuctileDiameter up. Only read when the
// joint is P1 or P2, which places row + offset within the data rows.
double DiameterAt(const AppState& state, int32_t row, int32_t offset) {
  return state.route.Diameter[int64_t{row} + offset];
}

// The answers shared by RowMaterial and FarSideMaterial past the plastic and
// iron joints.
std::u16string OtherMaterial(const AppState& state, std::u16string_view j) {
  const bool water = IsWaterServiceDataSet(state);
  if (j == u"PP") return u"WPP";
  if (IsSteelJoint(j)) return water ? u"WGP" : u"SP";
  if (j == u"GP") return u"WGP";
  if (IsOneOf(j, {u"RP", u"RG", u"R"})) return u"R";
  if (j == u"Z" && water) return u"WZ";
  return u"";
}

std::u16string GrooveClass(std::u16string_view kind) {
  if (IsOneOf(kind, {u"GX", u"K", u"A", u"T", u"U", u"KF", u"UF", u"NS", u"S2", u"S", u"US"}))
    return u"溝切";
  if (IsOneOf(kind, {u"V", u"HV"})) return u"HVP";
  if (IsOneOf(kind, {u"SS", u"SP", u"F", u"SW", u"NC"})) return u"FSP";
  return u"";
}

}  // namespace

bool IsWaterServiceDataSet(const AppState& state) {
  return Contains(state.settings.DATAFILE, u"給水");
}

std::u16string RowMaterial(const AppState& state, int32_t row, int32_t offset) {
  if (offset >= 15) return u"";
  if (offset >= 5) return GrooveClass(state.route.PipeKind[int64_t{row} + offset - 10]);

  const int64_t i = int64_t{row} + offset;
  if (i < 1 || i > 505) return RowMaterialOfJoint(state, row, offset, JointMet(state, row, offset));
  // The answer depends on the row asked about and, for a transition piece,
  // on whether it is asked from the row after it (-1), from itself (0) or
  // from elsewhere; it is remembered for each of the three.
  RowCategoryMemo::Entry& e = RememberedRow(state, static_cast<int32_t>(i));
  std::optional<std::u16string>& m = e.material[offset == -1 ? 0 : offset == 0 ? 1 : 2];
  if (!m) m = RowMaterialOfJoint(state, row, offset, JointMet(state, row, offset));
  return *m;
}

std::u16string RowMaterialOfJoint(const AppState& state, int32_t row, int32_t offset,
                                  std::u16string_view j) {
  if (IsDuctileJoint(j) || (IsP1P2(j) && std::fabs(DiameterAt(state, row, offset)) >= 300))
    return u"DIP";
  const bool water = IsWaterServiceDataSet(state);
  if (IsPvcJoint(j)) return water ? u"WVP" : u"VP";
  if (IsPolyJoint(j) || (IsP1P2(j) && DiameterAt(state, row, offset) < 300))
    return water ? u"WPP" : u"HPPE";
  return OtherMaterial(state, j);
}

std::u16string FarSideMaterial(const AppState& state, int32_t row, int32_t offset) {
  const std::u16string j = JointMet(state, row, offset);
  // The code is read only for the plastic and iron joints, which place
  // row + offset within the data rows.
  auto code = [&]() -> const std::u16string& {
    return state.route.ItemCode[int64_t{row} + offset];
  };

  if (IsDuctileJoint(j) || (IsP1P2(j) && std::fabs(DiameterAt(state, row, offset)) >= 300)) {
    const std::u16string& c = code();
    const std::u16string_view c2 = Head(c, 2);
    if (IsOneOf(c2, {u"CV", u"VC"}) || c == u"T2K50") return u"VP";
    if (Head(c, 3) == u"PS2" || IsOneOf(c2, {u"PK", u"PG", u"PN", u"PC"})) return u"HPPE";
    if (c2 == u"CA") return u"A";
    return u"DIP";
  }
  if (IsPvcJoint(j)) {
    const std::u16string& c = code();
    const std::u16string_view c2 = Head(c, 2);
    if (IsOneOf(c2, {u"CV", u"VC"}) || c == u"T2K50") return u"DIP";
    if (c2 == u"PV") return u"HPPE";
    if (c2 == u"VA") return u"A";
    return u"VP";
  }
  if (IsPolyJoint(j) || (IsP1P2(j) && DiameterAt(state, row, offset) < 300)) {
    const std::u16string& c = code();
    const std::u16string_view c2 = Head(c, 2);
    if (Head(c, 3) == u"PS2" || IsOneOf(c2, {u"PG", u"PK", u"PN", u"PC"})) return u"DIP";
    if (c2 == u"PV") return u"VP";
    if (c2 == u"PA") return u"A";
    return u"HPPE";
  }
  return OtherMaterial(state, j);
}

std::u16string TableRowIsDip(const AppState& state, int32_t entry, int32_t offset) {
  const int64_t r = int64_t{entry} + offset;
  const std::u16string& j = state.materials.JointCode[r];
  const double d = std::fabs(state.materials.Diameter[r]);
  // The material table's list of ductile joints has no S5.
  if (IsOneOf(j, {u"K", u"A", u"T", u"U", u"KF", u"UF", u"NS", u"S2", u"S", u"US", u"PN", u"F",
                  u"GX", u"NE"}) ||
      (IsP1P2(j) && d >= 300))
    return u"DIP";
  return u"";
}

int32_t CompareNeighbourDiameter(const AppState& state, int32_t row, int32_t offset) {
  const double rawA = std::fabs(state.route.Diameter[row]);
  const double rawB = std::fabs(state.route.Diameter[int64_t{row} + offset]);
  // Most neighbours share one diameter: equal values round alike, and to 0
  // exactly when at most a half.
  if (rawA == rawB) return rawA <= 0.5 ? kNoDiameter : kSameDiameter;
  // Whole millimetres, halves to even: 74.5 is 74 and so not 75.
  const double a = RoundHalfEven(rawA);
  const double b = RoundHalfEven(rawB);
  if (a == b) return a == 0 ? kNoDiameter : kSameDiameter;
  if (a == 0 || b == 0) return kNoDiameter;
  if ((a == 75 && b == 80) || (a == 80 && b == 75)) return kSameDiameter;
  return b < a ? kNeighbourSmaller : kNeighbourLarger;
}

}  // namespace sayanami
