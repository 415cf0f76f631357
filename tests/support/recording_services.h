// Recording double of the window, grid and recalculation services that the
// data-file code and the station recalculation driver call. The totals and
// the station calculation answer Completed and leave the row alone unless a
// test scripts them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/app_services.h"
#include "model/app_state.h"

namespace sayanami::testing {

class RecordingServices : public AppServices {
 public:
  struct Call {
    // "RecalcRow", "SetUiState", "RecalcTotalLength", "RecalcRunningTotals",
    // "CalculateStationsAndCheckJoints"
    std::string service;
    int32_t mode;
    int32_t row;  // RecalcRow and the two calculations: the row passed
    bool operator==(const Call&) const = default;
  };

  void RecalcRow(AppState&, int32_t& row, int32_t mode) override {
    calls.push_back({"RecalcRow", mode, row});
  }
  void SetUiState(AppState&, int32_t mode, std::u16string_view) override {
    calls.push_back({"SetUiState", mode, 0});
  }
  void RecalcTotalLength(AppState&, int32_t mode) override {
    calls.push_back({"RecalcTotalLength", mode, 0});
  }
  CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) override {
    calls.push_back({"RecalcRunningTotals", 7, row});
    return runningTotals ? runningTotals(state, row) : CalcStatus::Completed;
  }
  CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) override {
    calls.push_back({"CalculateStationsAndCheckJoints", 0, row});
    return stationCalculation ? stationCalculation(state, row) : CalcStatus::Completed;
  }

  using Calculation = std::function<CalcStatus(AppState&, int32_t&)>;
  Calculation runningTotals;
  Calculation stationCalculation;

  std::vector<Call> calls;
};

}  // namespace sayanami::testing
