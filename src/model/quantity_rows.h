// The lines of the quantity workbook: per group of material rows, one line
// per item under its formal name, with size, grade text (Spec), unit, quantity
// and the key that orders the group. Rebuilt by every quantity build.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bounded_array.h"

namespace sayanami {

inline constexpr IndexRange kQuantityRowRange{0, 506};
inline constexpr IndexRange kQuantityGroupRange{0, 30};

template <class T>
using QuantityRowColumn = BoundedArray<T, kQuantityRowRange, kQuantityGroupRange>;

// Indexed (row, group). Row 0 holds no line: Quantity(0, g) is the number of
// rows of group g and Quantity(0, 0) the number of groups, both whole
// numbers in the fixed-point field.
struct QuantityRows {
  QuantityRowColumn<std::u16string> Name;  // formal item name
  QuantityRowColumn<std::u16string> Size;  // shape and size text
  QuantityRowColumn<std::u16string> Spec;  // pressure class, coating, joint words, remarks
  QuantityRowColumn<std::u16string> Unit;  // always 4 characters (see FitQuantityUnit)
  // Fixed point: ten-thousandths, as the code vocabulary's FixedPoint.
  QuantityRowColumn<int64_t> Quantity;
  QuantityRowColumn<int32_t> SortKey;  // order within the group; 0 never moves
};

// A unit word fitted to the field: padded with blanks or cut to 4 characters.
inline std::u16string FitQuantityUnit(std::u16string_view unit) {
  std::u16string u(unit.substr(0, 4));
  u.resize(4, u' ');
  return u;
}

}  // namespace sayanami
