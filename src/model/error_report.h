// The common error reporter: one message box with the critical icon showing
// the handler's prefix, the error number, " ) = " and the description, under
// the program's error title.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace sayanami {

struct AppState;

// Ids of the error texts.
enum ErrorTextId : int32_t {
  kErrorTitleId = 99,
  kSettingsFileErrorId = 100,        // "環境ファイル　エラーNo( "
  kDocumentReadErrorId = 105,        // "File読込　エラーNo( "
  kFileInOutErrorId = 125,           // "ファイルinout　エラーNo("
  kQuantityConversionErrorId = 127,  // "数量変換　エラーNo("
  kErrorSeparatorId = 190,           // " ) = "
};

// The text of an error-text id ("" for an id without one).
std::u16string ErrorText(int32_t id);
// The same text with %1, %2, … replaced by args in one pass, so that an
// argument holding "%2" stays as it is; a mark without an argument stays.
std::u16string FilledText(int32_t id, std::initializer_list<std::u16string_view> args);

// Shows the box for the error and returns when the user closes it. A
// stopped calculation (kErrCalculationStopped) shows its description alone,
// as a warning under the program title.
void ReportError(AppState& state, int32_t id, int32_t number, std::u16string_view description);
void ReportError(AppState& state, int32_t id, const RuntimeError& error);

}  // namespace sayanami
