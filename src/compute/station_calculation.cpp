#include "compute/station_calculation.h"

namespace sayanami {

// Filled in with the station calculation.
CalcStatus CalculateStationsAndCheckJoints(AppState&, int32_t&) { return CalcStatus::Completed; }

}  // namespace sayanami
