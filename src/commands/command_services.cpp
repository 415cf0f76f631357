#include "commands/command_services.h"

#include "commands/input_grid.h"
#include "commands/ui_state.h"
#include "quantities/material_builder.h"

namespace sayanami {

void CommandServices::SetUiState(AppState& state, int32_t mode, std::u16string_view text) {
  ::sayanami::SetUiState(state, mode, text);
}

void CommandServices::RecalcTotalLength(AppState& state, int32_t mode) {
  ::sayanami::RecalcTotalLength(state, mode);
}

void CommandServices::BuildMaterialTable(AppState& state) { ::sayanami::BuildMaterialTable(state); }

}  // namespace sayanami
