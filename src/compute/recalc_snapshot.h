// The values of a row and its neighbours as they stand when a recomputation
// starts. The modes that rewrite the row they judge (item-code normalisation,
// junction checks, IP geometry) keep judging these entry values.
#pragma once

#include <cstdint>
#include <string>

namespace sayanami {

struct AppState;

struct RecalcSnapshot {
  std::u16string rowItemCode;               // RowItemCode of the row
  std::u16string code, prevCode, nextCode;  // stored ItemCode
  std::u16string kind;                      // stored PipeKind
  std::u16string nextKind, prevKind;        // NormalizedPipeKind (row, +1) and (row, -1)
  std::u16string material, nextMaterial, prevMaterial;  // RowMaterial (row, 0 / +1 / -1)
  std::u16string grooveClass;                           // RowMaterial (row, 10)
  double diameter = 0;                                  // signed
  std::u16string category, nextCategory, prevCategory;  // RowElementCategory
  int16_t classCode = 0;
  std::u16string bend, nextBend, prevBend;  // stored BendPoint
};

// Reads the snapshot of a row; changes nothing. A row whose neighbours lie
// outside the route table raises error 9.
RecalcSnapshot TakeRecalcSnapshot(const AppState& state, int32_t row);

}  // namespace sayanami
