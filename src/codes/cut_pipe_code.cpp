#include "codes/cut_pipe_code.h"

#include <initializer_list>
#include <string_view>

#include "codes/catalogue_values.h"
#include "codes/category_names.h"
#include "codes/code_matching.h"
#include "codes/element_category.h"
#include "codes/end_conditions.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "platform/runtime_text.h"

namespace sayanami {

using code_match::Contains;
using code_match::IsOneOf;

namespace {

bool NoneOrX(std::u16string_view j) { return j.empty() || j == u"X"; }

std::u16string JointMetAt(const AppState& state, int32_t row, int32_t offset) {
  return ValveEndJointType(state, row, offset, JunctionJointType(state, row, offset));
}

// A sleeve, socket or reducer with a "C" code beside the row: the pipe's end
// goes into that fitting, so it keeps its plain code.
bool CouplingWithC(const AppState& state, int32_t neighbour) {
  const std::u16string category = RowElementCategory(state, neighbour);
  return IsOneOf(category, {kCatCollar, kCatSocket, kCatReducer}) &&
         Contains(state.route.ItemCode[neighbour], u"C");
}

// Whether the prefix marking the changed end applies, judged against the
// given neighbour rows.
bool PrefixHolds(const AppState& state, int32_t row, std::u16string_view code,
                 std::u16string_view kind, std::initializer_list<int32_t> neighbours) {
  if (IsOneOf(code, {u"4", u"1"}) && kind == u"F") return false;
  if (TestEndCondition(state, kEndDuctile, row) == 0) return false;
  if (IsOneOf(kind, {u"K", u"A", u"T", u"GX", u"NE", u"S5"}))
    for (int32_t n : neighbours)
      if (CouplingWithC(state, n)) return false;
  return true;
}

}  // namespace

std::u16string CutPipeCode(const AppState& state, int32_t row) {
  const RouteTable& t = state.route;
  std::u16string X = RowItemCode(state, row);
  if (X.empty() && !t.ItemCode[row].empty() && t.ItemIndex[row] == 0) X = t.ItemCode[row];

  const std::u16string K = NormalizedPipeKind(state, row, 0);
  const std::u16string Jn = JointMetAt(state, row, 1);
  const std::u16string Jp = JointMetAt(state, row, -1);
  const double D = t.Diameter[row];
  const std::u16string Mn = RowMaterial(state, row, 1);
  const std::u16string Mp = RowMaterial(state, row, -1);

  // 1. Fittings and other codes: only the K-to-T collar is renamed.
  if (!IsOneOf(X, {u"1", u"2", u"3", u"4", u"6", u"7"})) {
    if (t.ItemCode[row] == u"TU" && K == u"K" &&
        (NormalizedPipeKind(state, row, 1) == u"T" || NormalizedPipeKind(state, row, -1) == u"T")) {
      // Only a collar found in the catalogue, with a kind after its own, has
      // a counterpart there; otherwise it keeps its code.
      const int32_t kind = t.KindIndex[row];
      const int32_t item = t.ItemIndex[row];
      if (kind != 0 && item != 0 && kind < state.catalog.KindCount())
        return Trim(state.catalog.ItemCode(kind + 1, item));
    }
    return X;
  }
  // 2. Only ductile pipes are marked.
  if (RowMaterial(state, row, 0) != u"DIP") return X;

  // 3. A far end differs when it meets another joint, unless that neighbour
  //    is a fitting or valve row ("Z") of another material.
  auto differs = [&](const std::u16string& joint, int32_t offset, const std::u16string& material) {
    return !NoneOrX(joint) && joint != K &&
           !(NormalizedPipeKind(state, row, offset) == u"Z" && material != u"DIP");
  };
  const bool nextDiffers = differs(Jn, 1, Mn);
  const bool prevDiffers = differs(Jp, -1, Mp);
  const bool plainPipe = IsOneOf(X, {u"2", u"1", u"4"});

  // 4. The end towards the next row.
  if (plainPipe && D > 0 && nextDiffers)
    return PrefixHolds(state, row, X, K, {row + 1}) ? u"3" + X : X;
  // 5. The end towards the previous row.
  if (plainPipe && D < 0 && prevDiffers)
    return PrefixHolds(state, row, X, K, {row - 1}) ? u"-3" + X : X;
  // 6. Either end.
  const bool either =
      (D > 0 && !NoneOrX(Jn) && Jn != u"Z" && Jn != K && Jp != K && !NoneOrX(Jp) && Mp == u"DIP") ||
      (IsOneOf(X, {u"6", u"3", u"7"}) && Jn != K && !NoneOrX(Jn) && Mn == u"DIP") ||
      (!NoneOrX(Jp) && Jp != u"Z" && Jp != K && (D < 0 || X == u"3"));
  if (either && PrefixHolds(state, row, X, K, {row - 1, row + 1}) &&
      !(IsOneOf(K, {u"NE", u"GX"}) && X == u"7"))
    return u"-3" + X;
  // 7.
  return X;
}

}  // namespace sayanami
