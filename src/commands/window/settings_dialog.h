// The settings dialog's logic over its port (platform/settings_dialog_port.h):
// the load of every control from the committed settings, the commit back
// with the recalculations each change requires (settings_commit.h), the
// click handlers of the option groups and check boxes with their display
// rules, the buttons, the two opening states, the data-file lists and the
// CAD-output defaults. Modes 30 to 38 of SetUiState run the operations here.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/settings_dialog_port.h"

namespace sayanami {

struct AppState;

// Mode 30: every pending copy := its committed value and every control
// loaded. A value for which its option group has no choice selects none.
void LoadSettingsDialog(AppState& state);
// Mode 32 and 37: the names of "鞘並図*.DAT" (without those holding
// "鞘並数量") and of "鞘並数量*.DAT" in the current folder, in any case,
// alphabetically, appended to their combo; none gives one empty entry.
void ListMasterFiles(AppState& state);
void ListQuantityFiles(AppState& state);
// Mode 33 and 34: the opening states (load: "設定読込", OK and 保存 shown,
// tab 0; conversion: "変換開始", OK and 保存 hidden, tab 1), then shown.
void OpenSettingsForLoad(AppState& state);
void OpenSettingsForExport(AppState& state);
// Mode 35 and 36: the choices that follow the drawing style and the
// dimension-value choice.
void ApplyDrawingStyleOptions(AppState& state);
void ApplyDimensionValueOptions(AppState& state);
// Mode 38: the committed CAD-output settings back to their defaults.
void ResetCadOutputDefaults(AppState& state);

// --- Handlers: each traps its errors and reports them with its id. ---

// An option choice or check box changed (by the user or the program).
void SettingsOptionClick(AppState& state, DialogOption group, int32_t choice);
void SettingsCheckClick(AppState& state, DialogCheck box, int32_t value);
// The dialog became active: it reloads, unless one of its own handlers is
// running or the user is back from a box or file dialog that one of them
// showed (what the dialog shows, a refused entry with its correction
// included, stays for the next OK, 保存 or 変換開始).
void SettingsDialogActivate(AppState& state);
// The dialog lost the active window: to a window of one of its handlers, or
// to another window the user chose (the next activation then reloads).
void SettingsDialogDeactivate(AppState& state);
void SettingsOkClick(AppState& state);
void SettingsCancelClick(AppState& state);
// 保存: the settings-file name, the commit, the write; a failed write keeps
// the dialog open.
void SettingsSaveClick(AppState& state);
// 規定値: commit, the CAD-output defaults, reload, the same state on tab 2.
void SettingsDefaultsClick(AppState& state);
// cmd矢印: the pending arrow shape 0 → 1 → 2 → 0 with its caption.
void SettingsArrowClick(AppState& state);
// Cmd変換: the CAD conversion in the conversion state, else 設定読込: a
// settings file of the program folder read and the dialog reopened.
void SettingsConvertClick(AppState& state);
// The dialog's public operation: the pending arrow shape.
void SetPendingArrowShape(AppState& state, int16_t& shape);

// The menu 設定(&O).
void OptionsMenuCommand(AppState& state);

// The dialog's events, for the implementations of its port.
class SettingsDialogHandlers : public SettingsDialogEvents {
 public:
  explicit SettingsDialogHandlers(AppState& state) : state_(state) {}
  void OptionClicked(DialogOption group, int32_t choice) override;
  void CheckClicked(DialogCheck box, int32_t value) override;
  void Activated() override;
  void Deactivated() override;

 private:
  AppState& state_;
};

// The caption of the arrow-shape button for a shape (0 to 2; "" otherwise).
std::u16string_view ArrowShapeCaption(int32_t shape);

}  // namespace sayanami
