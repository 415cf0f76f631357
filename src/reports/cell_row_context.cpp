#include "reports/cell_row_context.h"

#include "codes/catalogue_values.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "compute/junction_rules.h"

namespace sayanami {

namespace {

template <class T, class F>
const T& Cached(std::optional<T>& slot, F derive) {
  if (!slot) slot = derive();
  return *slot;
}

}  // namespace

CellRowContext::CellRowContext(AppState& s, int32_t r)
    : state(s), t(s.route), row(r), N(s.route.RowCount) {
  // A row outside the table is refused here, before any field reads it.
  (void)t.PipeKind[row];
}

const std::u16string& CellRowContext::Kind(int32_t offset) {
  return Cached(values.kind[offset + 2], [&] { return NormalizedPipeKind(state, row, offset); });
}

const std::u16string& CellRowContext::Cat(int32_t offset) {
  return Cached(values.cat[offset + 1], [&] { return RowElementCategory(state, row + offset); });
}

const std::u16string& CellRowContext::Mat(int32_t offset) {
  return Cached(values.mat[offset + 1], [&] { return RowMaterial(state, row, offset); });
}

const std::u16string& CellRowContext::Code() {
  return Cached(values.code, [&] { return RowItemCode(state, row); });
}

const std::u16string& CellRowContext::Joint(int32_t offset) {
  return Cached(values.joint[offset], [&] { return JunctionJointType(state, row, offset); });
}

const std::u16string& CellRowContext::ValveEnd(int32_t offset) {
  return Cached(values.valveEnd[offset], [&] {
    const std::u16string fallback = Joint(offset);
    return ValveEndJointType(state, row, offset, fallback);
  });
}

int32_t CellRowContext::DNext() {
  return Cached(values.dNext, [&] { return CompareNeighbourDiameter(state, row, 1); });
}

int32_t CellRowContext::DPrev() {
  return Cached(values.dPrev, [&] { return CompareNeighbourDiameter(state, row, -1); });
}

int32_t CellRowContext::DNextNext() {
  return Cached(values.dNextNext, [&] { return CompareNeighbourDiameter(state, row + 1, 1); });
}

int32_t CellRowContext::Rule4() {
  return Cached(values.rule4, [&] { return TestJunctionRule(state, row, kJunctionCellText); });
}

int32_t CellRowContext::Rule11() {
  return Cached(values.rule11, [&] { return TestJunctionRule(state, row, kJunctionCellText2); });
}

}  // namespace sayanami
