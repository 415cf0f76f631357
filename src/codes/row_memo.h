// The entry of a route row in the state's memo of row answers (element
// categories, materials), checked against the table before use.
#pragma once

#include <cstdint>

#include "model/app_state.h"

namespace sayanami {

// The memo entry of `row` (-1..506) with the answers still valid for the
// table as it is now: when any value they were worked out from has changed,
// the entry comes back holding the current values and no answers.
RowCategoryMemo::Entry& RememberedRow(const AppState& state, int32_t row);

}  // namespace sayanami
