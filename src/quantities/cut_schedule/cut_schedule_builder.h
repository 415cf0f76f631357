// The cut-pipe schedule builder: called by the material table builder once
// per material block, block 1 first, after the block's material rows are
// final. Block 1 resets the schedule tables; every later block appends its
// lines and rows after those of the block before it.
#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// Builds the schedule of material block `block` from the material table, the
// catalogue's standard lengths and the settings SUNNPOUHYOUZI, NAGASAHYOUZI,
// KIRIKATYOUSYO, ZAISITUNAME, VPTSKANSYUBETU and TSVPHITS. Writes only the
// schedule tables. Pieces past its 300 rows or 100 lines stop the build with
// a message (kErrCalculationStopped) that says so; a piece size without "φ"
// after its first character raises error 5, a piece length that is not a
// number error 13. The tables then hold what was built so far.
void BuildCutPipeSchedule(AppState& state, int32_t block);

}  // namespace sayanami
