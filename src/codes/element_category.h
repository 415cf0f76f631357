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

// A 曲点 code that only an S-bend (乙字管) reads, for the shape it gives it: a
// slope letter alone or naming the side (U, D, UF, UB, DF, DB), a welded end
// (FW, BW, SW and their slope forms DFW, UFW, DBW, UBW) and SF, SB, SU; and
// W alone, a weld at no end, which no row reads. On a row that holds no
// S-bend it names nothing. (F and B alone are not among them: a valve's end
// marks, and a branch's side where a bend pair closes at it.)
bool IsSBendShapeCode(std::u16string_view bend);

// A 曲点 code that turns an S-bend at its back: B, DB or UB. Facing its way
// (a positive diameter) such an S-bend keeps its rise out of the plan.
bool IsSBendBackCode(std::u16string_view bend);

// A 曲点 code that welds an S-bend to its leg item (it holds W: FW, BW, SW
// and their slope forms). Such an S-bend's middle part is a length of its own.
bool IsSBendWeldedCode(std::u16string_view bend);

}  // namespace sayanami
