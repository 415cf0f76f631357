#include "commands/window/cad_conversion_command.h"

#include "cad/driver/cad_conversion.h"
#include "commands/grid/input_grid.h"
#include "commands/window/column_guidance.h"
#include "commands/window/ui_state.h"
#include "model/app_state.h"
#include "platform/settings_dialog_port.h"

namespace sayanami {

namespace {

class SettingsDialogConversion : public CadConversionUi {
 public:
  explicit SettingsDialogConversion(AppState& state) : state_(state) {}
  // The commit leaves out the whole-route recalculation: the conversion
  // recomputes what it needs itself.
  void CommitDialogSettings() override { SetUiState(state_, kUiCommitSettingsDialog, u"JW"); }
  void ShowColumnGuidance(int32_t kind, int32_t gridLine) override {
    sayanami::ShowColumnGuidance(state_, kind, gridLine);
  }
  void HideDialog() override { state_.platform.settingsDialog.HideDialog(); }

 private:
  AppState& state_;
};

}  // namespace

void CadConversionCommand(AppState& state) {
  SettingsDialogConversion ui(state);
  RunCadConversion(state, ui);
  // The conversion builds the material table, which the input view's 総延長
  // texts read.
  RedrawInputView(state);
}

}  // namespace sayanami
