#include "support/recording_settings_dialog.h"

#include <algorithm>

namespace sayanami::testing {

void RecordingSettingsDialog::SelectOption(DialogOption group, int32_t choice) {
  const std::vector<int32_t>& all = choices[group];
  if (std::find(all.begin(), all.end(), choice) == all.end()) {
    selected[group] = -1;
    return;
  }
  if (Selected(group) == choice) return;
  selected[group] = choice;
  if (events) events->OptionClicked(group, choice);
}

void RecordingSettingsDialog::SetCheck(DialogCheck box, int32_t value) {
  if (checks[box] == value) return;
  checks[box] = value;
  if (events) events->CheckClicked(box, value);
}

void RecordingSettingsDialog::ShowDialog() {
  visible = true;
  if (active) return;
  active = true;
  Reactivate();
}

void RecordingSettingsDialog::Reactivate() {
  if (active) Deactivate();
  active = true;
  ++activations;
  if (events) events->Activated();
}

void RecordingSettingsDialog::Deactivate() {
  if (!active) return;
  active = false;
  if (events) events->Deactivated();
}

int32_t RecordingSettingsDialog::Selected(DialogOption group) const {
  auto it = selected.find(group);
  return it == selected.end() ? -1 : it->second;
}

bool RecordingSettingsDialog::OptionShown(DialogOption group, int32_t choice) const {
  auto it = optionVisible.find({group, choice});
  return it == optionVisible.end() || it->second;
}

bool RecordingSettingsDialog::TextShown(DialogText box, int32_t item) const {
  auto it = textVisible.find({box, item});
  return it == textVisible.end() || it->second;
}

bool RecordingSettingsDialog::CheckShown(DialogCheck box) const {
  auto it = checkVisible.find(box);
  return it == checkVisible.end() || it->second;
}

}  // namespace sayanami::testing
