// The cut-pipe schedule from a small material fixture, and the schedule as
// tab-separated text.
//
// A fixture is UTF-8 text, one record a line, fields separated by tabs;
// blank lines and lines starting with "#" are skipped:
//   setting KEY VALUE     a whole-number setting the schedule reads
//                         (SUNNPOUHYOUZI, NAGASAHYOUZI, KIRIKATYOUSYO, ...)
//   block                 starts the next material block
//   heading NAME          a section heading row of the current block (a
//                         name without a unit)
//   row NAME SIZE KIND DIAMETER SIZEINDEX QUANTITY
//                         a material row of the current block
#pragma once

#include <ostream>
#include <string>

#include "model/app_state.h"

namespace sayanami::driver {

// Fills the material table (rows and block starts) from the fixture, then
// builds the schedule of blocks 1, 2, ... in order. The catalogue is the
// one loaded before. A malformed fixture raises error 5.
void BuildScheduleFromFixture(AppState& state, const std::string& path);

// The block table, then every line and row up to the last block's last
// line and row; each piece beside its joint label, then the work columns.
void PrintSchedule(const AppState& state, std::ostream& out);

}  // namespace sayanami::driver
