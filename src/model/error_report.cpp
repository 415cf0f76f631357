/*
 * Turns file-read failures and other run-time errors into message boxes with a single OK button. A
 * fault raised by RaiseFileFault carries its line and field, and the kind and path must be added
 * through Name before FileReadMessage runs, because the message texts take the path as their first
 * argument. ReportError for a RuntimeError chooses the box by the error's dynamic type first, then
 * by its number, and falls back to prefix, number and description.
 */
#include "model/error_report.h"

#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/cp932.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

// The run-time error number a fault stands for, for callers that look at it.
int32_t FaultNumber(FileFault fault) {
  // Several faults share one number, so a caller that looks only at the number cannot tell Empty
  // from RowsMissing; fault() keeps the difference. NotOurs and NotANumber take the default.
  switch (fault) {
    case FileFault::Empty:
    case FileFault::EndsEarly:
    case FileFault::ValuesMissing:
    case FileFault::RowsMissing: return kErrInputPastEndOfFile;
    case FileFault::OutOfRange: return kErrOverflow;
    case FileFault::Unreadable: return kErrPathFileAccess;
    default: return kErrTypeMismatch;
  }
}

// The error box: the text with the critical icon and one OK button, under
// the program's error title.
void ShowErrorBox(AppState& state, std::u16string text) {
  MessageBoxRequest box;
  box.text = std::move(text);
  box.title = ErrorText(kErrorTitleId);
  box.icon = MsgIcon::Critical;
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
}

int32_t KindTextId(DataFileKind kind) {
  switch (kind) {
    case DataFileKind::SettingsFile: return kTextSettingsFileKind;
    case DataFileKind::MasterCatalog: return kTextMasterCatalogKind;
    case DataFileKind::QuantityTable: return kTextQuantityTableKind;
    // Also the result for an error never given a name, since kind_ starts as RouteDocument.
    default: return kTextRouteDocumentKind;
  }
}

}  // namespace

FileReadError::FileReadError(FileFault fault, int32_t line, std::u16string field)
    : RuntimeError(FaultNumber(fault)), fault_(fault), line_(line), field_(std::move(field)) {}

void FileReadError::Name(DataFileKind kind, std::u16string path) {
  kind_ = kind;
  path_ = std::move(path);
}

void RaiseFileFault(FileFault fault, int32_t line, std::u16string_view field) {
  // The exception owns a copy of the field, so the view may point into a buffer that unwinding
  // destroys.
  throw FileReadError(fault, line, std::u16string(field));
}

std::u16string FileReadMessage(const FileReadError& e) {
  const std::u16string line = NumberText(e.line());
  switch (e.fault()) {
    case FileFault::Empty: return FilledText(kTextFileEmpty, {e.path()});
    case FileFault::NotOurs:
      return FilledText(kTextFileNotOurs, {e.path(), ErrorText(KindTextId(e.kind()))});
    case FileFault::EndsEarly: return FilledText(kTextFileEndsEarly, {e.path(), line});
    case FileFault::NotANumber: return FilledText(kTextFileNotANumber, {e.path(), line, e.field()});
    case FileFault::OutOfRange: return FilledText(kTextFileOutOfRange, {e.path(), line, e.field()});
    case FileFault::ValuesMissing: return FilledText(kTextFileValuesMissing, {e.path(), line});
    case FileFault::Unreadable: return FilledText(kTextFileUnreadable, {e.path(), e.field()});
    case FileFault::RowsMissing:
      // Here field is the expected count and goes before the line: a document that counts 120 rows
      // but yields 80 passes 120 as %2 and 80 as %3.
      return FilledText(kTextDocumentRowsMissing, {e.path(), e.field(), line});
  }
  return {};
}

void ReportFileReadError(AppState& state, const FileReadError& error) {
  ShowErrorBox(state, FileReadMessage(error));
}

void ReportError(AppState& state, int32_t id, int32_t number, std::u16string_view description) {
  ShowErrorBox(state, ErrorText(id) + NumberText(number) + ErrorText(kErrorSeparatorId) +
                          std::u16string(description));
}

void ReportError(AppState& state, int32_t id, const RuntimeError& error) {
  // A write refused for characters no file of ours can hold names them.
  if (const auto* unmappable = dynamic_cast<const UnmappableTextError*>(&error)) {
    ReportError(state, id, error.number(),
                FilledText(kTextUnsavedCharacters, {ListedCharacters(unmappable->characters())}));
    return;
  }
  // This test must come before the general report below: a FileReadError carries an ordinary
  // number such as kErrOverflow, so only its type shows that it has a text of its own. The id's
  // prefix is not used for it.
  if (const auto* file = dynamic_cast<const FileReadError*>(&error)) {
    ReportFileReadError(state, *file);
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
