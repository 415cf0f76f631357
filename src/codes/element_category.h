// What kind of element a route row is (直管, 甲切, 片落管, Ｔ字管, 曲管, 仕切弁 ...),
// from its typed code, its normalised pipe kind, its material and its class
// code. Pure: reads the route table, writes nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/app_state.h"

namespace sayanami {

// The element category of the row (empty for an empty code or when no rule
// matches). The row must lie within the table's rows (-1..506). Answers are
// remembered in state.categoryMemo with the values they were worked out from.
std::u16string RowElementCategory(const AppState& state, int32_t row);

// An S-bend leg item: "W", or "W" and the S-bend's height (W150 .. W600).
// It has no element category of its own.
bool IsSBendLegCode(std::u16string_view code);

}  // namespace sayanami
