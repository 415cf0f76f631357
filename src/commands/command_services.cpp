#include "commands/command_services.h"

#include "commands/input_grid.h"
#include "commands/ui_state.h"
#include "platform/window_ports.h"
#include "quantities/material_builder.h"
#include "reports/spreadsheet_export.h"

namespace sayanami {

void CommandServices::SetUiState(AppState& state, int32_t mode, std::u16string_view text) {
  ::sayanami::SetUiState(state, mode, text);
}

void CommandServices::RecalcTotalLength(AppState& state, int32_t mode) {
  ::sayanami::RecalcTotalLength(state, mode);
}

void CommandServices::BuildMaterialTable(AppState& state) { ::sayanami::BuildMaterialTable(state); }

namespace {

SpreadsheetOutput OutputFor(AppState& state, WorkbookWriter& writer) {
  return {writer, ExportFolder(state), FileTimeStamp(),
          [&state](std::u16string_view path) { return state.platform.shell.Open(path); }};
}

}  // namespace

void CommandServices::ExportInputDataToExcel(AppState& state) {
  SpreadsheetOutput output = OutputFor(state, workbookWriter_);
  ::sayanami::ExportInputDataToExcel(state, output, state.flags.ColourOutput == 1);
}

void CommandServices::ExportQuantitiesToExcel(AppState& state) {
  SpreadsheetOutput output = OutputFor(state, workbookWriter_);
  ::sayanami::ExportQuantitiesToExcel(state, output);
}

}  // namespace sayanami
