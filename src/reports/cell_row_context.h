// The values of a route row and its neighbours that the cell texts look at:
// normalised pipe kinds, element categories, materials, diameter relations,
// bend points and junction joint types. Each is derived when first asked for
// (all are pure functions of the route table), so a field that needs few of
// them pays for few. Tests may set a value before it is asked for, to put a
// rule in a chosen situation without building every neighbour.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "model/app_state.h"

namespace sayanami {

class CellRowContext {
 public:
  CellRowContext(AppState& state, int32_t row);

  AppState& state;
  const RouteTable& t;
  const int32_t row;
  // RowCount: the rows 1..N+1 are the ones a user can type into.
  const int32_t N;

  // The stored pipe kind of the row, untrimmed (PK).
  const std::u16string& PK() const { return t.PipeKind[row]; }
  // NormalizedPipeKind(row, offset), offsets -2..2 (PK₋₂ .. PK₊₂).
  const std::u16string& Kind(int32_t offset);
  // RowElementCategory of rows row-1..row+1 (CAT₋₁, CAT, CAT₊₁).
  const std::u16string& Cat(int32_t offset);
  // RowMaterial(row, offset), offsets -1..1 (MAT₋₁, MAT, MAT₊₁).
  const std::u16string& Mat(int32_t offset);
  // BendPoint of rows row-1..row+1, as stored (BP₋₁, BP, BP₊₁).
  const std::u16string& Bend(int32_t offset) const { return t.BendPoint[row + offset]; }
  // RowItemCode(row) (IC).
  const std::u16string& Code();
  // JunctionJointType(row, 0) and (row, 1) (J0, J1).
  const std::u16string& Joint(int32_t offset);
  // ValveEndJointType(row, 0, J0) and (row, 1, J1) (V0, V1).
  const std::u16string& ValveEnd(int32_t offset);
  // CompareNeighbourDiameter(row, 1) (D₊), (row, -1) (D₋), (row+1, 1) (D₊₊).
  int32_t DNext();
  int32_t DPrev();
  int32_t DNextNext();
  // TestJunctionRule(row, 4) and (row, 11).
  int32_t Rule4();
  int32_t Rule11();

  // Values set in advance (tests) or cached after the first request.
  struct Values {
    std::optional<std::u16string> kind[5];  // offsets -2..2
    std::optional<std::u16string> cat[3];   // -1..1
    std::optional<std::u16string> mat[3];   // -1..1
    std::optional<std::u16string> code;
    std::optional<std::u16string> joint[2];  // 0, 1
    std::optional<std::u16string> valveEnd[2];
    std::optional<int32_t> dNext, dPrev, dNextNext;
    std::optional<int32_t> rule4, rule11;
  } values;
};

}  // namespace sayanami
