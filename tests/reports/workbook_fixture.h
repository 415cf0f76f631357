// Reading the in-memory workbook in the export tests.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/workbook.h"

namespace sayanami::testing {

// A cell's value as text: texts as they are, numbers as digits, formulas
// as "formula = result"; "" for an empty or missing cell.
inline std::string ValueAt(const Worksheet& s, int32_t row, int32_t col) {
  const Cell* cell = s.Find(row, col);
  if (cell == nullptr) return "";
  if (const auto* text = std::get_if<std::u16string>(&cell->value)) return ToUtf8(*text);
  if (const auto* number = std::get_if<double>(&cell->value)) return ToUtf8(NumberText(*number));
  if (const auto* formula = std::get_if<Formula>(&cell->value))
    return ToUtf8(formula->text) + " = " + ToUtf8(NumberText(formula->result));
  return "";
}

inline int32_t ColourAt(const Worksheet& s, int32_t row, int32_t col) {
  const Cell* cell = s.Find(row, col);
  return cell == nullptr ? 0 : cell->style.colourIndex;
}

inline bool IsMerged(const Worksheet& s, CellRange range) {
  for (const CellRange& m : s.merged)
    if (m == range) return true;
  return false;
}

}  // namespace sayanami::testing
