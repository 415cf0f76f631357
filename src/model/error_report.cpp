#include "model/error_report.h"

#include "model/app_state.h"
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
  ReportError(state, id, error.number(), error.description());
}

}  // namespace sayanami
