// Services of the main window, the grid views and the row recomputation that
// the data-file code calls, and the totals and station calculation that the
// station recalculation driver calls. Those subsystems are built on top of this one, so
// the file code reaches them through this interface on the state object
// instead of calling them directly: AppState starts with CoreServices (the
// real row recomputation, window calls that do nothing), the program installs
// its window implementation, and tests install a recording double
// (tests/support).
#pragma once

#include <cstdint>
#include <string_view>

#include "compute/calc_status.h"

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

// The services of the core alone: the row recomputation runs (defined with
// it, in compute/), the window calls do nothing.
class CoreServices : public AppServices {
 public:
  void RecalcRow(AppState& state, int32_t& row, int32_t mode) override;
  void SetUiState(AppState&, int32_t, std::u16string_view) override {}
  void RecalcTotalLength(AppState&, int32_t) override {}
  CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) override;
  CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) override;
};

}  // namespace sayanami
