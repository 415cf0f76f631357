// The platform ports implemented with Qt: message boxes, the per-user
// settings store, the end of the program, the file and print dialogs, the
// printer and the operating-system query.
#pragma once

#include <QPen>
#include <QPrinter>
#include <memory>

#include "platform/platform.h"
#include "platform/window_ports.h"

class QWidget;

namespace sayanami::ui {

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer Show(const MessageBoxRequest& request) override;

 private:
  QWidget* parent_;
};

// QSettings under the organisation and application names of the request.
class QtSettingsStore : public SettingsStore {
 public:
  std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                            std::u16string_view key, std::u16string_view defaultValue) override;
  void SaveSetting(std::u16string_view application, std::u16string_view section,
                   std::u16string_view key, std::u16string_view value) override;
};

// Ends the event loop (or, before it runs, marks the start-up as ended).
class QtProcessControl : public ProcessControl {
 public:
  void EndProgram(int exitCode) override;
  bool ended = false;
  int exitCode = 0;
};

// QFileDialog with the pattern of the filter; a save dialog asks before it
// overwrites and adds the pattern's extension to a name without one.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  FileDialogResult Show(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

// The printer that the print dialog sets up and the printouts draw on.
class QtPrinterSurface : public PrinterSurface {
 public:
  QtPrinterSurface();
  void SetPaperSize(std::u16string_view name) override;
  void SetOrientation(int32_t orientation) override;
  void SetPen(int32_t colour, int32_t lineStyle, int32_t width) override;
  int32_t PaperBin() override { return 0; }
  void AbandonDocument() override {}

  QPrinter& printer() { return *printer_; }
  const QPen& pen() const { return pen_; }

 private:
  std::unique_ptr<QPrinter> printer_;
  QPen pen_;
};

class QtPrintDialog : public PrintDialog {
 public:
  QtPrintDialog(QtPrinterSurface& printer, QWidget* parent = nullptr)
      : printer_(printer), parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  PrintDialogResult Show(const PrintDialogRequest& request) override;
  int32_t ShowSetup(int32_t orientation) override;

 private:
  QtPrinterSurface& printer_;
  QWidget* parent_;
};

// Opens a file with its associated program; a missing file is passed over.
class QtShell : public Shell {
 public:
  bool Open(std::u16string_view path) override;
};

// Neither of the two desktop families the print dialog knows.
class LinuxPlatformInfo : public PlatformInfo {
 public:
  int32_t PlatformId() override { return 0; }
};

}  // namespace sayanami::ui
