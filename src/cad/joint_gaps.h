// The room a joint takes on the sheet: where the near joint mark of a row
// stands and how much the joints take off the row's drawn length.
#pragma once

#include <cstdint>

#include "cad/drawing_state.h"

namespace sayanami {

// Sets gap (the distance from the drawing point to the row's near joint
// mark) and shortens length by the room of the joints, by the rules on the
// joint pair at the row's socket side. A row of stored kind "X" becomes the
// end row when none is marked yet.
void ApplyJointGap(DrawingState& ds, int32_t row, double& gap, double& length);

}  // namespace sayanami
