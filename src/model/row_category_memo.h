// Remembered element categories of route rows. Every calculation asks a
// row's category many times per pass (the length pass, the running totals,
// the station turn, the grid's cell text all look at rows -3..+1 of each row),
// and the category is a pure function of a few values of the row and its
// neighbours. An entry keeps those values beside its answer and is used only
// while every one of them is still the same, so no write to the route can
// leave a stale answer behind.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/route_table.h"

namespace sayanami {

struct RowCategoryMemo {
  // How far from its row a category looks: the material of a valve or joint
  // piece reads the kinds and codes of two rows either side.
  static constexpr int32_t kReach = 2;

  // The values of one row the category reads.
  struct RowInputs {
    std::u16string kind;
    std::u16string code;
    double diameter = 0;
  };
  struct Entry {
    bool valid = false;
    // Whether the answer read the rows beside its own (a valve or joint
    // piece); when not, only the row's own values are kept and compared.
    bool wide = false;
    int16_t classCode = 0;
    // rows[k] holds row + k - kReach; rows outside the data range stay empty.
    std::array<RowInputs, 2 * kReach + 1> rows;
    std::u16string category;
  };

  // What holds for every entry: the route's row count and the data set's
  // name (the material of a row depends on both). A change empties the memo.
  int16_t rowCount = -1;
  std::u16string dataFile;
  std::array<Entry, kRouteRows.hi - kRouteRows.lo + 1> entries;
};

}  // namespace sayanami
