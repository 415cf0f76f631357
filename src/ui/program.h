// The running program: the Qt ports, the main window and the state the
// commands run on, put together. Tests may put their own message boxes, file
// dialogs, print dialog (with its preview) and settings store in place of Qt's.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "commands/window/command_services.h"
#include "model/app_state.h"
#include "ui/main_window.h"
#include "ui/qt_platform.h"
#include "ui/settings_dialog.h"
#include "ui/window_fit.h"

namespace sayanami::ui {

struct PortOverrides {
  MessageBoxes* messageBoxes = nullptr;
  FileDialogs* fileDialogs = nullptr;
  SettingsStore* settingsStore = nullptr;
  Shell* shell = nullptr;
  // The print dialog and the print preview.
  PrintDialog* printDialog = nullptr;
};

class Program {
 public:
  explicit Program(PortOverrides overrides = {});
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Start-up on the command-line arguments. False when the program ended
  // during it (exitCode() tells the status).
  bool Start(const std::vector<std::u16string>& arguments);
  int exitCode() const { return process_.exitCode; }
  bool ended() const { return process_.ended; }

  MainWindow& window() { return window_; }
  SettingsDialog& settingsDialog() { return settingsDialog_; }
  AppState& state() { return *state_; }
  QtPrinterSurface& printer() { return printer_; }

 private:
  // Every message box as wide as its whole title needs.
  WholeBoxTitles boxTitles_;
  QtMessageBoxes boxes_;
  QtSettingsStore store_;
  QtProcessControl process_;
  QtFileDialogs dialogs_;
  QtPrinterSurface printer_;
  QtPrintDialog printDialog_{printer_};
  LinuxPlatformInfo info_;
  QtShell shell_;
  MainWindow window_;
  // Created with the window and never closed: hidden and shown again.
  SettingsDialog settingsDialog_{&window_};
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<AppState> state_;
  CommandServices services_;
};

// The window font: a Japanese face of the Noto CJK family where installed.
void UseWindowFont();

// Qt's own texts (the print, page set-up and file dialogs, the standard
// buttons) in Japanese, whatever the process locale: installs the Japanese
// qtbase translation of folder (Qt's translations folder when empty) on the
// application. False, with nothing installed, when there is none: Qt's
// texts then stay English.
bool UseJapaneseQtTexts(const QString& folder = {});

}  // namespace sayanami::ui
