// Recording double of the window, grid and recalculation services that the
// data-file code calls.
#pragma once

#include <string>
#include <vector>

#include "model/app_services.h"
#include "model/app_state.h"

namespace sayanami::testing {

class RecordingServices : public AppServices {
 public:
  struct Call {
    std::string service;  // "RecalcRow", "SetUiState", "RecalcTotalLength"
    int32_t mode;
    int32_t row;  // RecalcRow: the row passed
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

  std::vector<Call> calls;
};

}  // namespace sayanami::testing
