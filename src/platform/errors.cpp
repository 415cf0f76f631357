/*
 * Builds run-time errors from a number, with the standard Japanese description or one the caller
 * supplies. StandardErrorDescription fills in the text when only the number is given. Both ways
 * end in the two-argument constructor, which keeps number and description and makes the text for
 * what().
 */
#include "platform/errors.h"

#include "platform/runtime_text.h"

namespace sayanami {

std::u16string StandardErrorDescription(int32_t number) {
  switch (number) {
    case kErrInvalidArgument: return u"プロシージャの呼び出しまたは引数が不正です。";
    case kErrOverflow: return u"オーバーフローしました。";
    case kErrSubscriptOutOfRange: return u"インデックスが有効範囲にありません。";
    case kErrDivisionByZero: return u"0 で除算しました。";
    case kErrTypeMismatch: return u"型が一致しません。";
    case kErrBadFileNameOrNumber: return u"ファイル名または番号が不正です。";
    case kErrFileNotFound: return u"ファイルが見つかりません。";
    case kErrFileAlreadyOpen: return u"ファイルは既に開かれています。";
    case kErrDeviceIo: return u"デバイス I/O エラーです。";
    case kErrDiskFull: return u"ディスクの空き容量が不足しています。";
    case kErrInputPastEndOfFile: return u"ファイルの終わりを越えて読み込もうとしました。";
    case kErrPermissionDenied: return u"書き込みできません。";
    case kErrPathFileAccess: return u"パス名が無効です。";
    case kErrPathNotFound: return u"パスが見つかりません。";
    case kErrInvalidPicture: return u"ピクチャが不正です。";
    case kErrPrinter: return u"プリンタ エラーです。";
    case kErrCancelled: return u"キャンセルされました。";
    // kErrCalculationStopped has no case and lands here too, so its own message has to come
    // through the two-argument form.
    default: return u"アプリケーション定義またはオブジェクト定義のエラーです。";
  }
}

namespace {
// what() returns bytes, so the description goes in as UTF-8 after a prefix such as "error 11: ".
std::string WhatText(int32_t number, const std::u16string& description) {
  return "error " + std::to_string(number) + ": " + ToUtf8(description);
}
}  // namespace

RuntimeError::RuntimeError(int32_t number)
    : RuntimeError(number, StandardErrorDescription(number)) {}

// The base class is initialised first, so WhatText reads the description before it is moved into
// the member.
RuntimeError::RuntimeError(int32_t number, std::u16string description)
    : std::runtime_error(WhatText(number, description)),
      number_(number),
      description_(std::move(description)) {}

void RaiseError(int32_t number) { throw RuntimeError(number); }

void RaiseError(int32_t number, std::u16string description) {
  throw RuntimeError(number, std::move(description));
}

}  // namespace sayanami
