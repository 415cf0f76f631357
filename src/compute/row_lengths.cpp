#include "compute/length_pass.h"

namespace sayanami {

// Filled in with the frame of the pass and its shared steps.
void ComputeRowLengths(AppState&, int32_t, int32_t) {}
void DeductPrecedingCentre(LengthPass&) {}
void MoveLegToCentreLen2(LengthPass&) {}
void DeductAtTransition(LengthPass&) {}

}  // namespace sayanami
