#include "compute/station_recalculation.h"

#include "compute/running_totals.h"
#include "compute/station_calculation.h"
#include "model/app_state.h"

namespace sayanami {

CalcStatus CoreServices::RecalcRunningTotals(AppState& state, int32_t& row) {
  return sayanami::RecalcRunningTotals(state, row);
}

CalcStatus CoreServices::CalculateStationsAndCheckJoints(AppState& state, int32_t& row) {
  return sayanami::CalculateStationsAndCheckJoints(state, row);
}

// Filled in with the driver.
void RecalculateStations(AppState&, int32_t&) {}

}  // namespace sayanami
