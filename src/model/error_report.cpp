#include "model/error_report.h"

#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

void ReportError(AppState& state, int32_t id, int32_t number, std::u16string_view description) {
  MessageBoxRequest box;
  box.text = ErrorText(id) + NumberText(number) + ErrorText(kErrorSeparatorId) +
             std::u16string(description);
  box.title = ErrorText(kErrorTitleId);
  box.icon = MsgIcon::Critical;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

void ReportError(AppState& state, int32_t id, const RuntimeError& error) {
  // A write refused for characters no file of ours can hold names them.
  if (const auto* unmappable = dynamic_cast<const UnmappableTextError*>(&error)) {
    ReportError(state, id, error.number(),
                FilledText(kTextUnsavedCharacters, {ListedCharacters(unmappable->characters())}));
    return;
  }
  if (error.number() == kErrCalculationStopped) {
    // Not a fault of the program: the calculation says itself why it stopped.
    MessageBoxRequest box;
    box.text = error.description();
    box.title = ErrorText(kTextProgramTitle);
    box.icon = MsgIcon::Exclamation;
    box.buttons = MsgButtons::Ok;
    state.platform.messageBoxes.Show(box);
    return;
  }
  ReportError(state, id, error.number(), error.description());
}

}  // namespace sayanami
