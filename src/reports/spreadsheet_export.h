// The two spreadsheet exports: the input data, and the quantities with the
// cut-pipe schedule. Each fills its workbook in memory on the page forms of
// workbook_forms.h, writes it as a new file and has it opened.
//
// A failure anywhere stops the export with one error box (text 128): no file
// is written, nothing is opened and no closing message follows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "model/app_state.h"
#include "platform/workbook.h"
#include "platform/xlsx_writer.h"

namespace sayanami {

inline constexpr int32_t kExcelExportErrorId = 128;  // "Excel変換　エラーNo("

// Where and how a filled workbook goes.
struct SpreadsheetOutput {
  WorkbookWriter& writer;
  // A writable folder for the new file.
  std::u16string folder;
  // The time part of the file name ("20261212-142000").
  std::u16string stamp;
  // Opens the written file with the program that shows it; false when
  // nothing could open it.
  std::function<bool(std::u16string_view path)> open;
};

// The folder the exports write into: the CAD output folder (JWCDIR) when it
// is a folder, else the default output folder in the user's home, made when
// missing.
std::u16string ExportFolder(const AppState& state);

// The time stamp of a file name for the local time now.
std::u16string FileTimeStamp();

// A path in folder named after the workbook and the stamp, with ".xlsx",
// that names no existing file (a counter follows the stamp when needed).
std::u16string NewWorkbookPath(std::u16string_view folder, std::u16string_view bookName,
                               std::u16string_view stamp);

// --- The input data --------------------------------------------------------

// The route rows 1 to RowCount + 1 on pages of 20 rows of the sheet データ of
// a workbook that holds the forms (BuildInputDataForms); font colours when
// colour is set.
void FillInputDataWorkbook(AppState& state, Workbook& book, bool colour);

// The whole export; answers the path written, or "" after a failure.
std::u16string ExportInputDataToExcel(AppState& state, SpreadsheetOutput& output, bool colour);

// --- The quantities and the cut-pipe schedule ------------------------------

// The build the quantity workbook shows: with SAKUZU 0, CUTPIPE 0, NAMEFORM 0,
// AIRBOXENTRY 1 and VALVECOVERENTRY 2 in place of 0 it builds the material
// table and the quantity rows; all five settings are put back on every exit.
// False when a build failed: the quantity rows have shown their own box, a
// failed material table shows the export's box.
bool BuildQuantitiesForExport(AppState& state);

// The sheets 資材数量 and 切管調書 of a workbook that holds the forms
// (BuildQuantityForms), from the quantity rows and the cut-pipe schedule.
void FillQuantityWorkbook(AppState& state, Workbook& book);

// The whole export: the build, the fill, the file, the opening.
std::u16string ExportQuantitiesToExcel(AppState& state, SpreadsheetOutput& output);

}  // namespace sayanami
