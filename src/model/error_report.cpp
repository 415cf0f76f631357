#include "model/error_report.h"

#include "model/app_state.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

std::u16string ErrorText(int32_t id) {
  switch (id) {
    case kErrorTitleId: return u"鞘並図の自動作図 エラー";
    case kSettingsFileErrorId: return u"環境ファイル　エラーNo( ";
    case kDocumentReadErrorId: return u"File読込　エラーNo( ";
    case kFileInOutErrorId: return u"ファイルinout　エラーNo(";
    case kQuantityConversionErrorId: return u"数量変換　エラーNo(";
    case kErrorSeparatorId: return u" ) = ";
    default: return u"";
  }
}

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
