// Writing a workbook to a file. The exports write through the WorkbookWriter
// port; the program and the driver use XlsxWorkbookWriter, tests a double.
#pragma once

#include <string_view>

#include "platform/workbook.h"

namespace sayanami {

class WorkbookWriter {
 public:
  virtual ~WorkbookWriter() = default;
  // Writes the output sheets of book to path, replacing a file there only
  // when the whole workbook is written. Raises the run-time error of a
  // failure; the file at path is then as it was.
  virtual void Write(const Workbook& book, std::u16string_view path) = 0;
};

// An .xlsx file written with libxlsxwriter through the safe-save routine.
class XlsxWorkbookWriter : public WorkbookWriter {
 public:
  void Write(const Workbook& book, std::u16string_view path) override;
};

}  // namespace sayanami
