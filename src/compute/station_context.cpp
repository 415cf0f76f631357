/*
 * Gathers what a station turn needs to know about a row and its neighbours, reading the const
 * AppState and writing into a StationContext the caller owns. The work falls into two groups, and
 * a field that a group does not set keeps what an earlier call left in it.
 */
#include "compute/station_context.h"

#include "codes/code_classes.h"
#include "codes/element_category.h"
#include "codes/materials.h"
#include "codes/pipe_kinds.h"
#include "model/app_state.h"

namespace sayanami {

namespace {

std::u16string JointAt(const AppState& state, int32_t r, int32_t offset) {
  return ValveEndJointType(state, r, offset, JunctionJointType(state, r, offset));
}

void ComputeCategories(const AppState& state, int32_t r, StationContext& ctx) {
  ctx.CatHere = RowElementCategory(state, r);
  ctx.CatBefore = RowElementCategory(state, r - 1);
  ctx.CatAfter = RowElementCategory(state, r + 1);
}

}  // namespace

void ComputeTurnStartContext(const AppState& state, int32_t r, StationContext& ctx) {
  ComputeCategories(state, r, ctx);
  // For r = 1 the index r - 2 would be -1, so the field keeps its old value.
  if (r > 1) ctx.CatBefore2 = RowElementCategory(state, r - 2);
  ctx.DiaRelNext = CompareNeighbourDiameter(state, r, 1);
  ctx.DiaRelPrev = CompareNeighbourDiameter(state, r, -1);
}

void ComputeCheckContext(const AppState& state, int32_t r, StationContext& ctx) {
  const RouteTable& t = state.route;
  // CatBefore2 and the two diameter relations are not refreshed here; they stay as the turn start
  // left them.
  ComputeCategories(state, r, ctx);
  ctx.KindHere = NormalizedPipeKind(state, r, 0);
  ctx.KindBefore = NormalizedPipeKind(state, r, -1);
  ctx.KindAfter = NormalizedPipeKind(state, r, 1);
  // The table is indexed directly, so r must be at least 1 and an entry r + 1 must exist, even for
  // the last row.
  ctx.ClassHere = t.ClassCode[r];
  ctx.ClassBefore = t.ClassCode[r - 1];
  ctx.ClassAfter = t.ClassCode[r + 1];
  ctx.JointTestHere = NeighbourJointTest(state, r, 0);
  ctx.JointTestBefore = NeighbourJointTest(state, r, -1);
  ctx.JointTestAfter = NeighbourJointTest(state, r, 1);
  ctx.CodeHere = t.ItemCode[r];
  ctx.CodeBefore = t.ItemCode[r - 1];
  ctx.CodeAfter = t.ItemCode[r + 1];
  ctx.DiaHere = t.Diameter[r];
  ctx.DiaBefore = t.Diameter[r - 1];
  ctx.DiaAfter = t.Diameter[r + 1];
  // The joints must be set before the materials below, which would otherwise be looked up with the
  // previous turn's joints.
  ctx.JointHere = JointAt(state, r, 0);
  ctx.JointBefore = JointAt(state, r, -1);
  ctx.JointAfter = JointAt(state, r, 1);
  // The materials of the joints just found.
  ctx.MatHere = RowMaterialOfJoint(state, r, 0, ctx.JointHere);
  ctx.MatBefore = RowMaterialOfJoint(state, r, -1, ctx.JointBefore);
  ctx.MatAfter = RowMaterialOfJoint(state, r, 1, ctx.JointAfter);
  ctx.FarMatHere = FarSideMaterial(state, r, 0);
  ctx.FarMatBefore = FarSideMaterial(state, r, -1);
  ctx.FarMatAfter = FarSideMaterial(state, r, 1);
}

StationContext BuildStationContext(const AppState& state, int32_t r) {
  // Starting from a new context leaves CatBefore2 empty for r = 1, with nothing carried over from
  // another row.
  StationContext ctx;
  ComputeTurnStartContext(state, r, ctx);
  ComputeCheckContext(state, r, ctx);
  return ctx;
}

}  // namespace sayanami
