// The code under which a route row's pipe enters the material table and the
// cut-pipe schedule. Pure: reads the route table and the catalogue.
#pragma once

#include <cstdint>
#include <string>

#include "model/app_state.h"

namespace sayanami {

// The row's item code, except:
//  - a ductile straight, cut or short pipe whose end meets another joint type
//    gets the prefix "3" (the end towards the next row) or "-3" (towards the
//    previous row, or both), when end rule 10 confirms the change;
//  - a "TU" collar on a K row beside a T row takes the catalogue code of the
//    same item in the next pipe kind (a collar without a catalogue item, or
//    of the last kind, keeps its code).
// The row must lie between 0 and 505 (its neighbours are read).
std::u16string CutPipeCode(const AppState& state, int32_t row);

}  // namespace sayanami
