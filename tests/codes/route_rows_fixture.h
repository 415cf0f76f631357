// Small route fixtures for the code-vocabulary tests: rows given as
// (kind, diameter, code[, class code]) from row 1 on.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "model/app_state.h"

namespace sayanami::testing {

struct RowSpec {
  std::u16string kind;
  double diameter = 0;
  std::u16string code;
  int16_t classCode = 0;
};

inline void SetRow(AppState& state, int32_t row, const RowSpec& spec) {
  RouteTable& t = state.route;
  t.PipeKind[row] = spec.kind;
  t.Diameter[row] = spec.diameter;
  t.ItemCode[row] = spec.code;
  t.ClassCode[row] = spec.classCode;
}

// Rows 1..n from the specs; RowCount becomes n.
inline void SetRoute(AppState& state, std::initializer_list<RowSpec> rows) {
  int32_t r = 1;
  for (const RowSpec& spec : rows) SetRow(state, r++, spec);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

}  // namespace sayanami::testing
