/*
 * Chooses the folder and name of an exported workbook, writes it and has it opened. ExportFolder
 * and FileTimeStamp give values suited to the folder and stamp of a SpreadsheetOutput;
 * WriteAndOpen turns these into a free path through NewWorkbookPath, writes the book there and
 * only then calls the opener. The closing message follows whether or not the file opened, and a
 * second box gives the path when it did not.
 */
#include "reports/spreadsheet_export.h"

#include <ctime>
#include <filesystem>

#include "model/error_report.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_numbers.h"
#include "reports/spreadsheet_export_internal.h"

namespace sayanami {

std::u16string ExportFolder(const AppState& state) {
  std::error_code ec;
  const std::u16string configured = NativePath(state.settings.JWCDIR);
  // With ec a missing folder gives false instead of an exception, and the fallback is used.
  if (!configured.empty() && std::filesystem::is_directory(ToFsPath(configured), ec))
    return WithTrailingSeparator(configured);
  const std::u16string fallback = DefaultFoldersFromEnvironment().cadDir;
  // A folder that cannot be made shows as the write's own error.
  std::filesystem::create_directories(ToFsPath(fallback), ec);
  return fallback;
}

std::u16string FileTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  std::u16string stamp;
  for (const char* c = text; *c != '\0'; ++c) stamp += static_cast<char16_t>(*c);
  return stamp;
}

std::u16string NewWorkbookPath(std::u16string_view folder, std::u16string_view bookName,
                               std::u16string_view stamp) {
  const std::u16string base = WithTrailingSeparator(NativePath(folder)) + std::u16string(bookName) +
                              u"_" + std::u16string(stamp);
  std::u16string path = base + u".xlsx";
  // The first name has no counter; later ones on the same stamp end in _2, _3 and so on.
  for (int32_t n = 2; std::filesystem::exists(ToFsPath(path)); ++n)
    path = base + u"_" + NumberText(n) + u".xlsx";
  return path;
}

namespace excel_export {

std::u16string WriteAndOpen(AppState& state, SpreadsheetOutput& output, const Workbook& book,
                            std::u16string_view bookName, std::u16string_view closingMessage) {
  const std::u16string path = NewWorkbookPath(output.folder, bookName, output.stamp);
  output.writer.Write(book, path);
  // Calling an empty std::function would throw, so having no opener counts as not opened.
  const bool opened = output.open ? output.open(path) : false;
  MessageBoxRequest box;
  box.text = std::u16string(closingMessage);
  box.buttons = MsgButtons::Ok;
  state.platform.messageBoxes.Show(box);
  if (!opened) {
    MessageBoxRequest where;
    where.text = u"ブックを開くプログラムが見つかりません。ブックは次の場所にあります。\n" + path;
    where.icon = MsgIcon::Information;
    where.buttons = MsgButtons::Ok;
    state.platform.messageBoxes.Show(where);
  }
  return path;
}

}  // namespace excel_export

}  // namespace sayanami
