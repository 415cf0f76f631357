#include "codes/pipe_kinds.h"

#include <cmath>

#include "codes/code_matching.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::Head;
using code_match::IsOneOf;
using code_match::StartsWith;

namespace {

// Row indices are formed in 64 bits so that row + offset never wraps.
// Trimmed of half-width blanks; the answer views the table's text or a
// literal, without a copy: this is asked many times per row by every
// calculation.
std::u16string_view KindAt(const AppState& state, int64_t i) {
  const RouteTable& t = state.route;
  if (i < 1 || i > 505 || i > t.RowCount) return u"";
  std::u16string_view k = t.PipeKind[i];
  while (!k.empty() && k.front() == u' ') k.remove_prefix(1);
  while (!k.empty() && k.back() == u' ') k.remove_suffix(1);
  // P3 and P4, and P1 and P2 below the ductile sizes, are "P".
  if (k.size() == 2 && k[0] == u'P') {
    const char16_t grade = k[1];
    if (grade == u'3' || grade == u'4') return u"P";
    if ((grade == u'1' || grade == u'2') && std::fabs(t.Diameter[i]) < PolyDuctileDiameter)
      return u"P";
  }
  return k;
}

// A valve as the junction rule of a joint piece sees its neighbour: kind "Z",
// a code beginning with "V" and no split-tee "WT".
bool IsPlainValve(const AppState& state, int64_t i, std::u16string_view kind) {
  if (kind != u"Z") return false;
  const std::u16string& c = state.route.ItemCode[i];
  return StartsWith(c, u"V") && !Contains(c, u"WT");
}

// A valve as the valve-end rule sees it: also the "FAU" and "FAS" pieces.
bool IsValve(const AppState& state, int64_t i, std::u16string_view kind) {
  if (kind != u"Z") return false;
  const std::u16string& c = state.route.ItemCode[i];
  return (StartsWith(c, u"V") && !Contains(c, u"WT")) || c == u"FAU" || c == u"FAS";
}

std::u16string JunctionAt(const AppState& state, int64_t row, int64_t offset) {
  const int64_t i = row + offset;
  if (i < 1) return u"";
  const std::u16string_view k = KindAt(state, i);
  if (k != u"Z") return std::u16string(k);  // a "Z" kind implies i lies within the data rows

  const std::u16string& c = state.route.ItemCode[i];
  const std::u16string_view c2 = Head(c, 2);
  if (Contains(c, u"J")) {
    if (StartsWith(c2, u"H") || StartsWith(c2, u"V")) return u"Z";
    if (c2 == u"KJ" || (c2 == u"FA" && c != u"FA")) return u"K";
    if (IsOneOf(c2, {u"NS", u"S2", u"KF", u"GX", u"NE"})) return std::u16string(c2);
    if (c2 == u"SJ") return u"S";
    if (c2 == u"PJ") return u"P";
    // Transition pieces to polyethylene: the polyethylene end faces the
    // socket side given by the sign of the diameter.
    const std::u16string_view toPoly = c2 == u"KP"   ? u"K"
                                       : c2 == u"NP" ? u"NS"
                                       : c2 == u"GP" ? u"GX"
                                                     : u"";
    if (!toPoly.empty()) {
      const double d = state.route.Diameter[i];
      if ((d > 0 && offset == -1) || (d < 0 && offset == 0)) return u"P";
      return std::u16string(toPoly);
    }
    if (Contains(c2, u"J")) {
      // Any other joint piece takes the kind of the pipe on its open side.
      const std::u16string_view p = KindAt(state, i - 1);
      const std::u16string_view n = KindAt(state, i + 1);
      if (p.empty()) {
        if (IsPlainValve(state, i + 1, n)) {
          const std::u16string_view beyond = KindAt(state, i + 2);
          if (!beyond.empty()) return std::u16string(beyond);
        }
        return std::u16string(n != u"X" ? n : u"Z");
      }
      if (n.empty()) {
        if (IsPlainValve(state, i - 1, p)) return std::u16string(KindAt(state, i - 2));
        return std::u16string(p != u"X" ? p : u"Z");
      }
      return u"Z";
    }
    return u"Z";
  }
  if (Contains(c, u"WT")) {
    // A split tee: the joint letter that follows its size digits.
    if (InStr(c, u"K") >= 5) return u"K";
    if (InStr(c, u"N") >= 5) return u"NS";
    return u"Z";
  }
  return std::u16string(k);
}

std::u16string ValveEndAt(const AppState& state, int64_t row, int64_t offset,
                          const std::u16string& fallback) {
  const int64_t i = row + offset;
  if (i < 1) return fallback;
  const std::u16string_view k = KindAt(state, i);
  if (!IsValve(state, i, k)) return fallback;
  const std::u16string& c = state.route.ItemCode[i];
  if (IsOneOf(c, {u"VK", u"FAS", u"FAU"})) return u"K";
  if (IsOneOf(c, {u"VNU", u"VN"})) return u"NS";
  if (IsOneOf(c, {u"VEU", u"VE"})) return u"NE";
  if (IsOneOf(c, {u"VGU", u"VG"})) return u"GX";
  if (c == u"VS") return u"S2";
  if (c == u"VS5") return u"S5";
  if (IsOneOf(c, {u"VPU", u"VP"})) return u"P";
  if (c == u"VV") {
    // A PVC valve takes the PVC grade of the pipe before it, or of the pipe
    // after it at the start of a run.
    const std::u16string_view before = KindAt(state, i - 1);
    const std::u16string_view side = (!before.empty() && i != 1) ? before : KindAt(state, i + 1);
    if (side == u"HV") return u"HV";
    if (side == u"TV") return u"TV";
    return u"V";
  }
  return fallback;
}

}  // namespace

std::u16string NormalizedPipeKind(const AppState& state, int32_t row, int32_t offset) {
  return std::u16string(KindAt(state, int64_t{row} + offset));
}

bool ExistingPipesBeginStretch(const AppState& state, int32_t row) {
  if (KindAt(state, row) == u"X") return false;
  int64_t k = int64_t{row} - 1;
  while (k >= 1 && KindAt(state, k) == u"X") --k;
  return k < row - 1 && KindAt(state, k).empty();
}

bool ExistingPipesEndStretch(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  auto lengthless = [&](int64_t k) { return KindAt(state, k) == u"X" && t.Length2[k] <= 0; };
  if (!lengthless(row) || lengthless(int64_t{row} - 1)) return false;
  int64_t k = int64_t{row} + 1;
  while (lengthless(k)) ++k;
  return KindAt(state, k).empty();
}

bool ClosesExistingPipesWithALength(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  return row >= 2 && KindAt(state, row) == u"X" && t.Length2[row] <= 0 &&
         KindAt(state, int64_t{row} - 1) == u"X" && t.Length2[row - 1] > 0;
}

bool ExistingPipesWithALengthEndStretch(const AppState& state, int32_t row) {
  if (KindAt(state, row) != u"X" || KindAt(state, int64_t{row} - 1) == u"X" ||
      ExistingPipesEndStretch(state, row))
    return false;
  int64_t k = int64_t{row} + 1;
  while (KindAt(state, k) == u"X") ++k;
  return KindAt(state, k).empty();
}

std::u16string PipeKindBesideValve(const AppState& state, int32_t row, int32_t offset) {
  const std::u16string_view k = KindAt(state, int64_t{row} + offset);
  if (k != u"Z") return std::u16string(k);
  const std::u16string& c = state.route.ItemCode[row];
  if (IsOneOf(c, {u"VGU", u"VG"}) || Contains(c, u"GXJ")) return u"GX";
  if (IsOneOf(c, {u"VEU", u"VE"}) || Contains(c, u"NEJ")) return u"NE";
  if (Contains(c, u"KJ") || c == u"VK" || Contains(c, u"TVKU") || Contains(c, u"TVKS")) return u"K";
  if (IsOneOf(c, {u"VN", u"VNU"}) || Contains(c, u"NSJ") || Contains(c, u"TVNU") ||
      Contains(c, u"TVNS"))
    return u"NS";
  if (Contains(c, u"S2J") || c == u"VS") return u"S2";
  if (c == u"VV") return u"V";
  if (IsOneOf(c, {u"VPU", u"VP"})) return u"P";
  if (Contains(c, u"KFJ")) return u"KF";
  return std::u16string(k);
}

bool JointMetReadsNeighbours(const AppState& state, int32_t row, int32_t offset) {
  // JunctionAt and ValveEndAt both answer a kind other than "Z" before
  // reading any code or any other row.
  return KindAt(state, int64_t{row} + offset) == u"Z";
}

std::u16string JunctionJointType(const AppState& state, int32_t row, int32_t offset) {
  return JunctionAt(state, row, offset);
}

std::u16string ValveEndJointType(const AppState& state, int32_t row, int32_t offset,
                                 const std::u16string& fallback) {
  return ValveEndAt(state, row, offset, fallback);
}

std::u16string DrawnJointType(const AppState& state, int32_t row, int32_t offset) {
  const int64_t i = int64_t{row} + offset;
  if (i < 1) return u"";
  const std::u16string_view k = KindAt(state, i);
  if (k.empty()) return std::u16string(k);  // outside the data rows: nothing to show
  const std::u16string& c = state.route.ItemCode[i];
  if (StartsWith(c, u"U") && IsOneOf(k, {u"P1", u"P2", u"PN"})) return std::u16string(k);
  if (k != u"P") {
    if (StartsWith(c, u"V") && k == u"Z") return ValveEndAt(state, row, offset, u"Z");
    return std::u16string(k);
  }
  // A polyethylene row: a transition piece shows the joint of its other pipe.
  if (IsOneOf(Head(c, 2), {u"PC", u"PD", u"CP"}) || c == u"PK") return u"K";
  if (StartsWith(c, u"PGX")) return u"GX";
  if (StartsWith(c, u"PNS")) return u"NS";
  if (StartsWith(c, u"PS2")) return u"S2";
  if (StartsWith(c, u"PV") || StartsWith(c, u"VPK") || c == u"PVPM" || c == u"PVM") return u"V";
  return u"P";
}

}  // namespace sayanami
