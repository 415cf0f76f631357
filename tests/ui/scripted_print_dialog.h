// The print dialog of the window tests: it chooses a PDF file in place of
// the system's dialog, and the real preview's 印刷 or 閉じる button is
// pressed by a timer. Also a command's standard output, for poppler's tools.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>

#include "ui/qt_platform.h"

namespace sayanami::ui {

// Chooses a PDF file in place of the print dialog; the preview is the real
// one, whose 印刷 or 閉じる button a timer presses.
class ScriptedPrintDialog : public PrintDialog {
 public:
  PrintDialogResult Show(const PrintDialogRequest& r) override {
    QPrinter& printer = surface->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return {0, r.fromPage, r.toPage, r.copies, r.orientation};
  }
  void ShowPreview(const PrintJob& job, const std::function<void()>& print) override {
    ++previews;
    const QString button = QString::fromUtf8(printFromPreview ? "print" : "close");
    QTimer::singleShot(0, [button] {
      if (QWidget* dialog = QApplication::activeModalWidget())
        if (auto* b = dialog->findChild<QPushButton*>(button)) b->click();
    });
    QtPrintDialog(*surface).ShowPreview(job, print);
  }
  int32_t ShowSetup(int32_t orientation) override { return orientation; }

  QtPrinterSurface* surface = nullptr;
  QString pdf;
  bool printFromPreview = true;
  int previews = 0;
};

inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

}  // namespace sayanami::ui
