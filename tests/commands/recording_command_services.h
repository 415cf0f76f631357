// The program's services with the stand-ins of the later parts recorded:
// the editor's key handler, the total-length column, the material builder,
// its views, the printouts, the exports and the window-state modes. The row
// recomputation and the calculations stay real.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "commands/window/command_services.h"
#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami::testing {

class RecordingCommandServices : public CommandServices {
 public:
  void SetUiState(AppState& state, int32_t mode, std::u16string_view text) override {
    if (mode == kUiOpenSettingsForExport) Log("SetUiState 34");
    CommandServices::SetUiState(state, mode, text);
  }
  void RecalcTotalLength(AppState&, int32_t mode) override {
    Log("RecalcTotalLength " + std::to_string(mode));
  }
  void EditorKeyDown(AppState& state, int16_t& key, int16_t& shift) override {
    Log("EditorKeyDown " + std::to_string(key) + " " + std::to_string(shift) + " \"" +
        ToUtf8(state.platform.window.EditorText()) + "\"");
  }
  // The builder and its users log the modes they would read.
  void BuildMaterialTable(AppState& s) override {
    Log("BuildMaterialTable list/summary " + std::to_string(s.settings.ZAIRYOUITIRAN) + " cad " +
        std::to_string(s.flags.MaterialsForCad) + " cut " + std::to_string(s.settings.CutListMode));
    if (buildTable) buildTable(s);
  }
  // The views replace the input view on screen, as the real ones do.
  void ShowMaterialTableView(AppState& s) override {
    Log("ShowMaterialTableView " + std::to_string(s.settings.ZAIRYOUITIRAN));
    s.drawnView.shown = false;
  }
  void ShowCutScheduleView(AppState& s) override {
    Log("ShowCutScheduleView " + std::to_string(s.settings.CutListMode));
    s.drawnView.shown = false;
  }
  void PrintInputData(AppState& s) override {
    Log("PrintInputData colour " + std::to_string(s.flags.ColourOutput));
  }
  void PrintMaterialTable(AppState& s) override {
    Log("PrintMaterialTable " + std::to_string(s.settings.ZAIRYOUITIRAN));
  }
  void ExportInputDataToExcel(AppState& s) override {
    Log("ExportInputDataToExcel colour " + std::to_string(s.flags.ColourOutput));
    if (failExport) RaiseError(kErrInvalidArgument);
  }
  void ExportQuantitiesToExcel(AppState& s) override {
    Log("ExportQuantitiesToExcel " + std::to_string(s.settings.SUURYOUKEISAN) + " " +
        std::to_string(s.settings.ZAIRYOUITIRAN) + " " + std::to_string(s.settings.CutListMode));
  }

  // The calls so far, and forgets them.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  std::function<void(AppState&)> buildTable;
  bool failExport = false;

 private:
  void Log(std::string entry) { log.push_back(std::move(entry)); }
};

}  // namespace sayanami::testing
