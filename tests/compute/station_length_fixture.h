// Route rows for the station-distance tests: rows are given with their codes
// and the lengths that the centre-length phase would have left; the pass's
// context is then derived from them as the pass derives it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "compute/length_pass.h"
#include "model/app_state.h"

namespace sayanami::testing {

struct LenRow {
  std::u16string kind = {};
  double dia = 0;
  std::u16string code = {};
  std::u16string bend = {};
  double l1 = 0, l2 = 0;    // Length1, Length2
  double cl1 = 0, cl2 = 0;  // CentreLen1, CentreLen2
  double sl1 = 0, sl2 = 0;  // StationLen1, StationLen2
  int16_t category = 0;
  int16_t entered = 0;  // StationLenEntered
  int16_t classCode = 0;
};

inline void SetLenRow(AppState& state, int32_t r, const LenRow& s) {
  RouteTable& t = state.route;
  t.PipeKind[r] = s.kind;
  t.Diameter[r] = s.dia;
  t.ItemCode[r] = s.code;
  t.BendPoint[r] = s.bend;
  t.Length1[r] = s.l1;
  t.Length2[r] = s.l2;
  t.CentreLen1[r] = s.cl1;
  t.CentreLen2[r] = s.cl2;
  t.StationLen1[r] = s.sl1;
  t.StationLen2[r] = s.sl2;
  t.Category[r] = s.category;
  t.StationLenEntered[r] = s.entered;
  t.ClassCode[r] = s.classCode;
  t.KindStatus[r] = s.kind.empty() ? 1 : 0;
}

// Rows 1..n; RowCount becomes n.
inline void SetLenRoute(AppState& state, std::initializer_list<LenRow> rows) {
  int32_t r = 1;
  for (const LenRow& row : rows) SetLenRow(state, r++, row);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

// The pass for row r with its context derived from the table as it stands.
inline LengthPass PassFor(AppState& state, int32_t r) {
  LengthPass p(state, r);
  DeriveLengthContext(p);
  return p;
}

}  // namespace sayanami::testing
