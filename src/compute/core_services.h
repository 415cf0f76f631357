// The services of the core alone: the row recomputation, the running totals
// and the station calculation run, the window calls do nothing. The state
// built without a window (tests, the headless driver) uses them; the window's
// services build on them.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/app_services.h"

namespace sayanami {

class CoreServices : public AppServices {
 public:
  void RecalcRow(AppState& state, int32_t& row, int32_t mode) override;
  void SetUiState(AppState&, int32_t, std::u16string_view) override {}
  void RecalcTotalLength(AppState&, int32_t) override {}
  CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) override;
  CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) override;
};

}  // namespace sayanami
