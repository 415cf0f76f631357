// The values of rows r-1, r and r+1 that one turn of the station walk
// computes once and that the walk and every joint check read.
#pragma once

#include <cstdint>
#include <string>

namespace sayanami {

struct AppState;

struct StationContext {
  // Computed at the start of every turn (and the categories again before the
  // checks).
  std::u16string CatHere;     // RowElementCategory of row r
  std::u16string CatBefore;   // ... of row r-1
  std::u16string CatAfter;    // ... of row r+1
  std::u16string CatBefore2;  // ... of row r-2; only recomputed when r > 1
  int32_t DiaRelNext = 0;     // CompareNeighbourDiameter(r, 1)
  int32_t DiaRelPrev = 0;     // CompareNeighbourDiameter(r, -1)

  // Computed after the station work of the turn, just before the checks. The
  // walk's rules of the next turn read some of them as the previous turn left
  // them (all empty or 0 in the first turn).
  std::u16string KindHere, KindBefore, KindAfter;          // NormalizedPipeKind(r, 0 / -1 / 1)
  int16_t ClassHere = 0, ClassBefore = 0, ClassAfter = 0;  // ClassCode of r, r-1, r+1
  int32_t JointTestHere = 0, JointTestBefore = 0,
          JointTestAfter = 0;                       // NeighbourJointTest(r, 0 / -1 / 1)
  std::u16string CodeHere, CodeBefore, CodeAfter;   // ItemCode as stored
  double DiaHere = 0, DiaBefore = 0, DiaAfter = 0;  // Diameter, signed
  // ValveEndJointType(r, o, JunctionJointType(r, o)) for o = 0, -1, 1.
  std::u16string JointHere, JointBefore, JointAfter;
  std::u16string MatHere, MatBefore, MatAfter;           // RowMaterial(r, 0 / -1 / 1)
  std::u16string FarMatHere, FarMatBefore, FarMatAfter;  // FarSideMaterial(r, 0 / -1 / 1)
};

// The turn-start group for row r: the four categories (CatBefore2 only when
// r > 1, otherwise it keeps its value) and the two diameter relations.
void ComputeTurnStartContext(const AppState& state, int32_t r, StationContext& ctx);

// The group computed just before the checks of row r: the categories again,
// and the kinds, class codes, joint tests, codes, diameters, joint types and
// materials of rows r-1, r and r+1.
void ComputeCheckContext(const AppState& state, int32_t r, StationContext& ctx);

// Both groups at once, for a check run on its own (tests, tools).
StationContext BuildStationContext(const AppState& state, int32_t r);

}  // namespace sayanami
