// A small master catalogue built in code for the row recomputation tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "model/app_state.h"

namespace sayanami::testing {

// Adds a kind with its size list (item 1); returns its index.
inline int32_t AddKind(AppState& state, std::u16string code, std::initializer_list<double> sizes,
                       std::u16string label = u"") {
  MasterCatalog& c = state.catalog;
  const int32_t k = c.KindCount() + 1;
  c.Value(0, 0, 0, 0) = k;
  c.ItemCode(k, 0) = std::move(code);
  c.KindLabel[k] = std::move(label);
  c.Value(k, 0, 0, 0) = 1;
  c.Value(k, 1, 0, 0) = static_cast<double>(sizes.size());
  int32_t m = 1;
  for (double d : sizes) c.Value(k, 1, m++, 0) = d;
  return k;
}

// Adds an item to kind k with standard values (v0, v1) at every size listed
// in `atSizes` (size indices); returns its index.
inline int32_t AddItem(AppState& state, int32_t k, std::u16string code, int16_t category,
                       std::initializer_list<int32_t> atSizes = {}, std::u16string name = u"") {
  MasterCatalog& c = state.catalog;
  const int32_t j = c.ItemCount(k) + 1;
  c.Value(k, 0, 0, 0) = j;
  c.ItemCode(k, j) = std::move(code);
  c.ItemName(k, j) = std::move(name);
  c.ItemCategory(k, j) = category;
  for (int32_t m : atSizes) {
    c.Value(k, j, m, 0) = 100;
    c.Value(k, j, m, 1) = 50;
  }
  return j;
}

}  // namespace sayanami::testing
