#include "compute/length_pass.h"

namespace sayanami {

// Filled in with the station-distance phase.
void StationLengthPhase(LengthPass&) {}
void AdjustStationLengthsForBendPoint(LengthPass&) {}

}  // namespace sayanami
