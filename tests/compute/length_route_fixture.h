// Routes for the length-pass tests: rows given by kind, code, diameter, the
// two lengths, bend text and category, on a fresh state.
#pragma once

#include <cstdint>
#include <string>

#include "compute/length_pass.h"
#include "model/app_state.h"
#include "support/recording_platform.h"

namespace sayanami::testing {

struct LengthRow {
  std::u16string kind{};
  std::u16string code{};
  double diameter = 150;
  double length1 = 0;
  double length2 = 0;
  std::u16string bend{};
  int16_t category = 1;
};

struct LengthRoute {
  TestEnvironment env;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  explicit LengthRoute(int16_t rowCount = 6) { t.RowCount = rowCount; }

  void Row(int32_t r, const LengthRow& row) {
    t.PipeKind[r] = row.kind;
    t.ItemCode[r] = row.code;
    t.Diameter[r] = row.diameter;
    t.Length1[r] = row.length1;
    t.Length2[r] = row.length2;
    t.BendPoint[r] = row.bend;
    t.Category[r] = row.category;
    t.KindStatus[r] = row.kind.empty() ? 1 : 0;
  }

  // A catalogue kind "K" (item 1 its size list, size 1 = 150) with an item
  // at position `item` holding (v0, v1) and the item after it (n0, n1), the
  // kind listing both; row r points at the first.
  void CatalogueItem(int32_t r, double v0, double v1, double n0 = 0, double n1 = 0,
                     int32_t item = 2) {
    MasterCatalog& c = state.catalog;
    c.Value(0, 0, 0, 0) = 1;
    c.ItemCode(1, 0) = std::u16string(u"K");
    c.Value(1, 1, 0, 0) = 1;
    c.Value(1, 1, 1, 0) = 150;
    c.Value(1, item, 1, 0) = v0;
    c.Value(1, item, 1, 1) = v1;
    c.Value(1, 0, 0, 0) = item;
    if (item < kMaxItems) {
      c.Value(1, 0, 0, 0) = item + 1;
      c.Value(1, item + 1, 1, 0) = n0;
      c.Value(1, item + 1, 1, 1) = n1;
    }
    t.KindIndex[r] = 1;
    t.ItemIndex[r] = static_cast<int16_t>(item);
    t.SizeIndex[r] = 1;
  }

  // A pass object for row r with its context derived from the table.
  LengthPass Pass(int32_t r) {
    LengthPass p(state, r);
    DeriveLengthContext(p);
    return p;
  }
};

}  // namespace sayanami::testing
