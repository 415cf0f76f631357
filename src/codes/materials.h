// The pipe material behind a joint, the material across a transition piece,
// and how a neighbour's size relates to a row's. Pure: they read the route
// table, the material table and the settings and write nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/app_state.h"

namespace sayanami {

// Values of CompareNeighbourDiameter.
enum DiameterRelation : int32_t {
  kSameDiameter = 0,
  kNoDiameter = 2,
  kNeighbourSmaller = 5,
  kNeighbourLarger = 6,
};

// offset <= 4: the material of the joint met at row + offset (DIP, VP, HPPE,
// SP, R, or the water-service WVP, WPP, WGP, WZ; empty for none).
// offset 5..14: the groove class (溝切, HVP, FSP or empty) of the stored kind of
// row + offset - 10. offset >= 15: empty.
std::u16string RowMaterial(const AppState& state, int32_t row, int32_t offset);

// RowMaterial for offset <= 4 when the caller already holds the joint met at
// row + offset (ValveEndJointType over JunctionJointType), so it is not
// derived again.
std::u16string RowMaterialOfJoint(const AppState& state, int32_t row, int32_t offset,
                                  std::u16string_view joint);

// The material on the other side of the transition piece at row + offset
// ("A" for an air-valve side).
std::u16string FarSideMaterial(const AppState& state, int32_t row, int32_t offset);

// "DIP" when material-table row entry + offset has a ductile-iron joint.
std::u16string TableRowIsDip(const AppState& state, int32_t entry, int32_t offset);

// How route row row + offset compares in size with route row row.
int32_t CompareNeighbourDiameter(const AppState& state, int32_t row, int32_t offset);

// True when the master data set is a water-service one (its file name
// contains "給水").
bool IsWaterServiceDataSet(const AppState& state);

}  // namespace sayanami
