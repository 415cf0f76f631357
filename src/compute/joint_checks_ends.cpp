#include "compute/joint_checks.h"

namespace sayanami {

// Filled in with the position check, the end-type chain and the liner chain.
void CheckPositionsEndTypesAndLiners(AppState&, JointCheckRun&, const StationContext&) {}

}  // namespace sayanami
