/*
 * Forwards each core service to the free function of the same name. The sayanami:: qualifier
 * matters: without it the name would resolve to the member, which would call itself.
 */
#include "compute/core_services.h"

#include "compute/recalc_row.h"
#include "compute/running_totals.h"
#include "compute/station_calculation.h"
#include "model/app_state.h"

namespace sayanami {

void CoreServices::RecalcRow(AppState& state, int32_t& row, int32_t mode) {
  sayanami::RecalcRow(state, row, mode);
}

CalcStatus CoreServices::RecalcRunningTotals(AppState& state, int32_t& row) {
  return sayanami::RecalcRunningTotals(state, row);
}

CalcStatus CoreServices::CalculateStationsAndCheckJoints(AppState& state, int32_t& row) {
  return sayanami::CalculateStationsAndCheckJoints(state, row);
}

}  // namespace sayanami
