// What the two spreadsheet exports share.
#pragma once

#include <string>
#include <string_view>

#include "model/app_state.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/workbook.h"
#include "reports/spreadsheet_export.h"

namespace sayanami::excel_export {

// Writes the book as a new file, has it opened, shows the closing message
// (and where the file is when nothing could open it); answers the path.
std::u16string WriteAndOpen(AppState& state, SpreadsheetOutput& output, const Workbook& book,
                            std::u16string_view bookName, std::u16string_view closingMessage);

// Print area and page break of a sheet (the step both exports share): the
// print area ends at row areaEnd; from page 2 on, break p - 1 sits at the
// row the previous run saved (the first row of page p); then r is saved.
struct PageBreaks {
  std::u16string prefix;  // "$B$1:$M$"
  int32_t savedRow = 0;
  void Set(Workbook& book, int32_t areaEnd, int32_t p, int32_t r) {
    book.SetPrintArea(prefix + NumberText(areaEnd));
    if (p >= 2) book.SetPageBreak(p - 1, savedRow);
    savedRow = r;
  }
};

}  // namespace sayanami::excel_export
