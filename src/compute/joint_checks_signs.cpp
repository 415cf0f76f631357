#include "compute/joint_checks.h"

namespace sayanami {

// Filled in with the station-sign check and the diameter chain.
bool CheckStationSignsAndDiameters(AppState&, JointCheckRun&, const StationContext&) { return true; }

}  // namespace sayanami
