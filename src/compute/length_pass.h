// The row length pass: the pipe-centre lengths (CentreLen1/2) and station
// distances (StationLen1/2) of one route row, from its neighbours r-5..r+1.
// The pass derives its context once per call; the case chains of its two
// phases read it (never recompute it) and the pass's local state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/bounded_array.h"

namespace sayanami {

struct AppState;

// Offsets k - r of the rows around the pass's row r.
template <class T>
using ByOffset = BoundedArray<T, IndexRange{-5, 1}>;

struct LengthPass {
  LengthPass(AppState& state, int32_t row) : state(state), r(row) {}

  AppState& state;
  const int32_t r;

  // Context, indexed by offset k - r. Entries outside the rows the pass
  // derives (or for r too small) are empty / 0.
  ByOffset<std::u16string>
      J;  // joint type: ValveEndJointType(r, k-r, JunctionJointType(r, k-r)); -4..+1
  std::u16string JJprev;       // JunctionJointType(r, -1) alone
  ByOffset<std::u16string> E;  // RowElementCategory(k); -3..+1
  ByOffset<std::u16string> M;  // RowMaterial(r, k-r); -2..+1
  ByOffset<std::u16string> C;  // ItemCode(k) as stored; -2..0
  ByOffset<std::u16string> B;  // BendPoint(k) as stored; -1..0
  ByOffset<std::u16string> F;  // filtered bend text; +1, -2..-5
  ByOffset<double> A;          // |Diameter(k)|; -1..0
  ByOffset<int32_t> D;         // CompareNeighbourDiameter(k, -1); -2..0
  int32_t DN = 0;              // CompareNeighbourDiameter(r, +1)

  // Local state of one call.
  int32_t LegState = 0;           // 1: own leg loaded into CentreLen1; 2: moved to CentreLen2
  int32_t PrecedingDeducted = 0;  // 1 once DeductPrecedingCentre has run
  // What a case took off CentreLen1(r) for a station that it expects row
  // r-1 to carry; handed back when row r-1 ends the pass without one.
  double CountedFromPrevious = 0;
  // A fitting of kind Z after an S-bend that took its station: the S-bend
  // cases already count it from the S-bend's point.
  bool CountedFromSBendPoint = false;
};

// The pass for one row (rows 1 .. RowCount+1). `quiet` is not read.
void ComputeRowLengths(AppState& state, int32_t row, int32_t quiet = 0);

// Step 1 of the pass: fills the context of p from the table as it stands
// (tests use it to run a chain on its own).
void DeriveLengthContext(LengthPass& p);

// BendPoint(row), or empty when it is a slope text without an angle, a lone
// "U"/"D" on a row that is no S-bend, or a slope text naming a side.
std::u16string FilteredBendText(const AppState& state, int32_t row);

// Shared steps of the pipe-centre phase.
void DeductPrecedingCentre(LengthPass& p);
void MoveLegToCentreLen2(LengthPass& p);
void DeductAtTransition(LengthPass& p);

// Phase A: the four case chains of the pipe-centre lengths, run in order.
void CentreLengthChain1(LengthPass& p);  // carried from the previous row
void CentreLengthChain2(LengthPass& p);  // own length and S-bend corrections
void CentreLengthChain3(LengthPass& p);  // restart at junctions; after valve, bend or fitting rows
void CentreLengthChain4(LengthPass& p);  // fittings at a joint change; valves, flexible pipes,
                                         // reducers; joint-type and diameter changes

// Phase B: the station distances, with the road choice and the finish.
void StationLengthPhase(LengthPass& p);
// Shared step of phase B at a bend point.
void AdjustStationLengthsForBendPoint(LengthPass& p);

}  // namespace sayanami
