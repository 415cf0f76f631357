// Recording double of the settings dialog's controls. Like the real dialog
// it runs the click handler of a choice or check box that really changes,
// and the activation handler when it is shown while not active; the test
// (or the driver) connects the handlers through `events`.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/settings_dialog_port.h"

namespace sayanami::testing {

class RecordingSettingsDialog : public SettingsDialogPort {
 public:
  void SelectOption(DialogOption group, int32_t choice) override;
  void SetOptionVisible(DialogOption group, int32_t choice, bool visible) override {
    optionVisible[{group, choice}] = visible;
  }
  void SetOptionCaption(DialogOption group, int32_t choice, std::u16string_view text) override {
    optionCaption[{group, choice}] = text;
  }
  void SetCheck(DialogCheck box, int32_t value) override;
  int32_t CheckValue(DialogCheck box) override { return checks[box]; }
  void SetCheckVisible(DialogCheck box, bool visible) override { checkVisible[box] = visible; }
  void SetCheckCaption(DialogCheck box, std::u16string_view text) override {
    checkCaption[box] = text;
  }
  std::u16string Text(DialogText box, int32_t item) override { return texts[{box, item}]; }
  void SetText(DialogText box, int32_t item, std::u16string_view text) override {
    texts[{box, item}] = text;
  }
  void SetTextVisible(DialogText box, int32_t item, bool visible) override {
    textVisible[{box, item}] = visible;
  }
  void SelectText(DialogText box, int32_t item) override {
    selectedText = {box, item};
    selectedCombo.reset();
  }
  std::u16string ComboText(DialogCombo combo) override { return comboText[combo]; }
  void SetComboText(DialogCombo combo, std::u16string_view text) override {
    comboText[combo] = text;
  }
  void AddComboItem(DialogCombo combo, std::u16string_view text) override {
    comboItems[combo].emplace_back(text);
  }
  void SelectComboText(DialogCombo combo) override {
    selectedCombo = combo;
    selectedText.reset();
  }
  void SetArrowCaption(std::u16string_view text) override { arrowCaption = text; }
  void SetConvertCaption(std::u16string_view text) override { convertCaption = text; }
  void SetCommitButtonsVisible(bool visible) override { commitButtonsVisible = visible; }
  void SelectTab(int32_t t) override { tab = t; }
  void ShowDialog() override;
  void HideDialog() override {
    visible = false;
    active = false;
  }

  // The user switches to another window and back: the dialog is
  // deactivated (when it was active) and activated.
  void Reactivate();
  // Another window becomes the active one (a box shown over the dialog).
  void Deactivate();
  // The user picks a choice or ticks a box (a click on the selected choice
  // changes nothing).
  void Click(DialogOption group, int32_t choice) { SelectOption(group, choice); }
  void Tick(DialogCheck box, int32_t value) { SetCheck(box, value); }

  // The selected choice of a group, -1 for none.
  int32_t Selected(DialogOption group) const;
  bool OptionShown(DialogOption group, int32_t choice) const;
  bool TextShown(DialogText box, int32_t item) const;
  bool CheckShown(DialogCheck box) const;

  SettingsDialogEvents* events = nullptr;
  // The choices each group has (the connecting code fills it from the
  // dialog's layout); a group not listed has none.
  std::map<DialogOption, std::vector<int32_t>> choices;
  std::map<DialogOption, int32_t> selected;
  std::map<std::pair<DialogOption, int32_t>, bool> optionVisible;
  std::map<std::pair<DialogOption, int32_t>, std::u16string> optionCaption;
  std::map<DialogCheck, int32_t> checks;
  std::map<DialogCheck, bool> checkVisible;
  std::map<DialogCheck, std::u16string> checkCaption;
  std::map<std::pair<DialogText, int32_t>, std::u16string> texts;
  std::map<std::pair<DialogText, int32_t>, bool> textVisible;
  std::map<DialogCombo, std::u16string> comboText;
  std::map<DialogCombo, std::vector<std::u16string>> comboItems;
  // The box or combo whose text was last selected for correction.
  std::optional<std::pair<DialogText, int32_t>> selectedText;
  std::optional<DialogCombo> selectedCombo;
  std::u16string arrowCaption;
  std::u16string convertCaption;
  bool commitButtonsVisible = true;
  int32_t tab = 0;
  bool visible = false;
  bool active = false;
  // Times the activation handler ran.
  int32_t activations = 0;
};

}  // namespace sayanami::testing
