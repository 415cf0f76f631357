// The services of the running program: the core's row recomputation and
// calculations, with the window-state dispatcher of the main window. The
// window and the headless driver install it on their state.
#pragma once

#include "compute/core_services.h"

namespace sayanami {

class CommandServices : public CoreServices {
 public:
  void SetUiState(AppState& state, int32_t mode, std::u16string_view text) override;
  // The total-length column and the redraw of the input view.
  void RecalcTotalLength(AppState& state, int32_t mode) override;
  // The material table and the cut-pipe schedule from the route.
  void BuildMaterialTable(AppState& state) override;
};

}  // namespace sayanami
