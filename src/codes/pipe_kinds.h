// Which joint meets at a route row. The 管種 column holds a joint-type code,
// not a material; these functions turn it into the joint that the
// computations and the drawing compare. Each examines row + offset, never
// writes and never shows a message; a row outside 1..RowCount reads as an
// empty kind, so the first and last rows of a stretch see nothing beside them.
#pragma once

#include <cstdint>
#include <string>

#include "model/app_state.h"

namespace sayanami {

// P1 and P2 are ductile-iron joints from this absolute diameter up,
// polyethylene below it.
inline constexpr double PolyDuctileDiameter = 300;

// The trimmed kind of row + offset, with P3/P4 and the small P1/P2 folded to
// "P"; empty outside 1..RowCount.
std::u16string NormalizedPipeKind(const AppState& state, int32_t row, int32_t offset);

// Whether the rows before `row` back to the first row of its stretch are all
// existing pipes (kind X), at least one, and `row` is none: the works begin
// at `row`.
bool ExistingPipesBeginStretch(const AppState& state, int32_t row);

// Whether `row` is the first of the existing pipes without a length (kind X,
// no Length2) that run to the end of its stretch: the works end at its
// start. The row before it is no such pipe.
bool ExistingPipesEndStretch(const AppState& state, int32_t row);

// Whether `row` is an existing pipe after a row that is none, followed by
// existing pipes alone to the end of its stretch, with a length or without
// (not those ExistingPipesEndStretch names): the works end at its start, as
// at a lone existing pipe with a length that ends the stretch.
bool ExistingPipesWithALengthEndStretch(const AppState& state, int32_t row);

// Whether `row` is an existing pipe without a length right after an existing
// pipe with one: it closes their series, which the drawing shows with the
// series' running total, as the last of existing pipes that all have one.
bool ClosesExistingPipesWithALength(const AppState& state, int32_t row);

// NormalizedPipeKind, but a "Z" is replaced by the joint of the valve or
// joint-piece code of `row` itself (not of row + offset).
std::u16string PipeKindBesideValve(const AppState& state, int32_t row, int32_t offset);

// The joint met at row + offset: a "Z" row answers the joint its joint-piece
// code implies, or the kind of the pipe beside it.
std::u16string JunctionJointType(const AppState& state, int32_t row, int32_t offset);

// The joint that the drawing shows at row + offset.
std::u16string DrawnJointType(const AppState& state, int32_t row, int32_t offset);

// The end joint of the valve at row + offset, or fallback when that row is
// no valve.
std::u16string ValveEndJointType(const AppState& state, int32_t row, int32_t offset,
                                 const std::u16string& fallback);

// Whether the joint met at row + offset (JunctionJointType, and
// ValveEndJointType over it) may read rows other than row + offset: only a
// "Z" row, a valve or joint piece, looks at the rows beside it (at most two
// away). Every other row answers from its own kind alone.
bool JointMetReadsNeighbours(const AppState& state, int32_t row, int32_t offset);

}  // namespace sayanami
