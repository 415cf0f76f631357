#include "compute/recalc_row.h"

#include "model/app_state.h"

namespace sayanami {

void RecalcRow(AppState& /*state*/, int32_t& /*row*/, int32_t /*mode*/) {}

void RecalcLoadedRows(AppState& state, int32_t first, int32_t last) {
  static constexpr int32_t kModes[] = {1, 2, 3, 6, 9, 4, 5, 9};
  for (int32_t r = first; r <= last; ++r) {
    for (int32_t mode : kModes) {
      int32_t row = r;
      RecalcRow(state, row, mode);
    }
  }
  for (int32_t r = first; r <= last; ++r) {
    int32_t row = r;
    RecalcRow(state, row, 4);
  }
}

void CoreServices::RecalcRow(AppState& state, int32_t& row, int32_t mode) {
  sayanami::RecalcRow(state, row, mode);
}

}  // namespace sayanami
