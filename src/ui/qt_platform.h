// The platform ports implemented with Qt: message boxes, the per-user
// settings store, the end of the program, the file and print dialogs, the
// printer and the operating-system query.
#pragma once

#include <QPrinter>
#include <memory>

#include "platform/page_recording.h"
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
// overwrites and adds the pattern's extension to a name without one. A
// proposed name that starts with a dot (a hidden file) is not proposed.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  FileDialogResult Show(const FileDialogRequest& request) override;

 private:
  QWidget* parent_;
};

// The printer that the print dialog sets up and the printouts draw on. The
// printouts draw onto the page recording; EndDoc shows the pages in the
// preview of the print-dialog port and, when the user prints them, paints
// them onto the QPrinter: a CUPS printer, or a PDF file written through the
// safe save (an abandoned or failed job leaves an older file as it was).
class QtPrinterSurface : public PageRecording {
 public:
  QtPrinterSurface();
  // The port whose preview EndDoc shows; without one the pages go straight
  // to the printer.
  void SetPreview(PrintDialog* preview) { preview_ = preview; }
  std::u16string DeviceName() override;

  QPrinter& printer() { return *printer_; }

 protected:
  void FinishJob(const PrintJob& job) override;

 private:
  void Output(const PrintJob& job);

  std::unique_ptr<QPrinter> printer_;
  PrintDialog* preview_ = nullptr;
};

class QtPrintDialog : public PrintDialog {
 public:
  QtPrintDialog(QtPrinterSurface& printer, QWidget* parent = nullptr)
      : printer_(printer), parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  PrintDialogResult Show(const PrintDialogRequest& request) override;
  // A preview of our own with 印刷 and 閉じる (a QPrintPreviewDialog would
  // ask for the printer again).
  void ShowPreview(const PrintJob& job, const std::function<void()>& print) override;
  int32_t ShowSetup(int32_t orientation) override;

 private:
  QtPrinterSurface& printer_;
  QWidget* parent_;
};

// Opens a file with its associated program; a missing file, or one of a
// type for which the desktop knows no program, is not handed to the opener
// and answers false.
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
