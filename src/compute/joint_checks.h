// The joint checks that every turn of the station walk runs on the junction
// of row r-1 with row r (a few also look at row r+1). Each group is made of
// chains of alternatives; a chain shows at most one message per turn and the
// next chain still runs. The checks only read the route table.
#pragma once

#include "compute/joint_check_messages.h"
#include "compute/station_context.h"

namespace sayanami {

struct AppState;

// Station signs of the start row and of row r, then the diameter chain.
// Returns false when the sign check failed: the calculation then ends at once.
bool CheckStationSignsAndDiameters(AppState& state, JointCheckRun& run, const StationContext& ctx);

// The position check, the end-type chain and the liner chain.
void CheckPositionsEndTypesAndLiners(AppState& state, JointCheckRun& run,
                                     const StationContext& ctx);

// The GX chain.
void CheckGxJoints(AppState& state, JointCheckRun& run, const StationContext& ctx);

// The NE group.
void CheckNeJoints(AppState& state, JointCheckRun& run, const StationContext& ctx);

// The S5 group.
void CheckS5Joints(AppState& state, JointCheckRun& run, const StationContext& ctx);

// The material and cap group.
void CheckMaterialsAndCaps(AppState& state, JointCheckRun& run, const StationContext& ctx);

// All groups in their order. Returns false when the sign check ended the
// calculation (no later group runs then).
bool RunJointChecks(AppState& state, JointCheckRun& run, const StationContext& ctx);

}  // namespace sayanami
