// Remembered answers about route rows. Every calculation asks a row's element
// category and material many times per pass (the length pass, the running
// totals, the station turn, the cell texts, the material table and the drawing
// all look at the rows around each row), and both are pure functions of a few
// values of the row and its neighbours. An entry keeps those values beside its
// answers and is used only while every one of them is still the same, so no
// write to the route can leave a stale answer behind.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/route_table.h"

namespace sayanami {

struct RowCategoryMemo {
  // How far from its row an answer looks: the joint of a valve or joint
  // piece reads the kinds and codes of two rows either side.
  static constexpr int32_t kReach = 2;

  // The values of one row the answers read.
  struct RowInputs {
    std::u16string kind;
    std::u16string code;
    double diameter = 0;
  };
  struct Entry {
    bool valid = false;
    // Whether the answers may read the rows beside their own (a valve or
    // joint piece); when not, only the row's own values are kept and compared.
    bool wide = false;
    int16_t classCode = 0;
    // rows[k] holds row + k - kReach; rows outside the data range stay empty.
    std::array<RowInputs, 2 * kReach + 1> rows;
    // The answers worked out so far from these values.
    std::optional<std::u16string> category;
    // The material of the row as seen from the row after it, from itself,
    // and from any other row (the joint of a transition piece depends on
    // which side asks).
    std::array<std::optional<std::u16string>, 3> material;
  };

  // What holds for every entry: the route's row count and the data set's
  // name (the material of a row depends on both). A change empties the memo.
  int16_t rowCount = -1;
  std::u16string dataFile;
  std::array<Entry, kRouteRows.hi - kRouteRows.lo + 1> entries;
};

}  // namespace sayanami
