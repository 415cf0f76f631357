/*
 * Runs the six check groups on one junction; true means only that the signs passed, as other
 * faults show in run.InputErrorShown.
 */
#include "compute/joint_checks.h"

namespace sayanami {

bool RunJointChecks(AppState& state, JointCheckRun& run, const StationContext& ctx) {
  if (!CheckStationSignsAndDiameters(state, run, ctx)) return false;
  CheckPositionsEndTypesAndLiners(state, run, ctx);
  CheckGxJoints(state, run, ctx);
  CheckNeJoints(state, run, ctx);
  CheckS5Joints(state, run, ctx);
  CheckMaterialsAndCaps(state, run, ctx);
  return true;
}

}  // namespace sayanami
