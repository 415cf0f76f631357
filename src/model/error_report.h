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

// What keeps a data file from being read.
enum class FileFault {
  Empty,          // the file holds nothing
  NotOurs,        // not a file of the kind the command reads
  EndsEarly,      // the file ends inside its data (the line: its last line)
  NotANumber,     // a number field holds something else (the line, the field)
  OutOfRange,     // a number the program cannot hold there (the line, the field)
  ValuesMissing,  // a line holds fewer values than it must (the line)
  Unreadable,     // the system cannot read the file (the field: its reason)
  RowsMissing,    // a route document's records end before the data rows its
                  // first record counts (the line: the rows read whole; the
                  // field: the count)
};

// The files the program reads.
enum class DataFileKind { RouteDocument, SettingsFile, MasterCatalog, QuantityTable };

// A data file that could not be read: what is wrong, on which line (0 for
// the file as a whole) and with which field. The readers raise it; the file
// operation that ran the reader names the file (Name) before it is shown.
class FileReadError : public RuntimeError {
 public:
  FileReadError(FileFault fault, int32_t line, std::u16string field);

  FileFault fault() const { return fault_; }
  int32_t line() const { return line_; }
  const std::u16string& field() const { return field_; }
  DataFileKind kind() const { return kind_; }
  const std::u16string& path() const { return path_; }

  void SetLine(int32_t line) { line_ = line; }
  void Name(DataFileKind kind, std::u16string path);

 private:
  FileFault fault_;
  int32_t line_;
  std::u16string field_;
  DataFileKind kind_ = DataFileKind::RouteDocument;
  std::u16string path_;
};

[[noreturn]] void RaiseFileFault(FileFault fault, int32_t line = 0, std::u16string_view field = {});

// The box text of a file that could not be read: the file in full, what is
// wrong, and that nothing of it was read. No error number.
std::u16string FileReadMessage(const FileReadError& error);
// Shows it in the error box (critical icon, under the error title).
void ReportFileReadError(AppState& state, const FileReadError& error);

// Shows the box for the error and returns when the user closes it. A
// stopped calculation (kErrCalculationStopped) shows its description alone,
// as a warning under the program title; a file that could not be read shows
// FileReadMessage.
void ReportError(AppState& state, int32_t id, int32_t number, std::u16string_view description);
void ReportError(AppState& state, int32_t id, const RuntimeError& error);

}  // namespace sayanami
