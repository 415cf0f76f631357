// Services of the main window, the grid views and the row recomputation that
// the data-file code calls, and the totals and station calculation that the
// station recalculation driver calls. Layers below the ones that implement
// them reach them through this interface on the state object instead of
// calling them directly: whoever builds the state hands it CoreServices
// (compute/core_services.h: the real row recomputation, window calls that do
// nothing) or, in the program, the window's services; tests install a
// recording double (tests/support).
#pragma once

#include <cstdint>
#include <string_view>

#include "model/calc_status.h"

namespace sayanami {

struct AppState;

class AppServices {
 public:
  virtual ~AppServices() = default;

  // Re-derives one route row; row is the caller's variable (mode 10, the kind
  // labels, runs once over the catalogue and may change it).
  virtual void RecalcRow(AppState& state, int32_t& row, int32_t mode) = 0;
  // The window-state dispatcher (mode 7: show the total-length basis).
  virtual void SetUiState(AppState& state, int32_t mode, std::u16string_view text) = 0;
  // Recomputes the total-length column (mode 0: the whole route) and redraws.
  virtual void RecalcTotalLength(AppState& state, int32_t mode) = 0;
  // The running totals from `row` on (mode 7 of the row recomputation).
  virtual CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) = 0;
  // The station calculation with its joint checks from `row` on.
  virtual CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) = 0;
};

}  // namespace sayanami
