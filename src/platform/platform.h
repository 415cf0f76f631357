// What the core asks of the window system and the operating system. The Qt
// front end implements these; tests use recording doubles.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace sayanami {

// --- Message boxes -------------------------------------------------------

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgAnswer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
  std::u16string text;
  std::u16string title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  // 1-based number of the default button.
  int defaultButton = 1;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns when the user closes it.
  virtual MsgAnswer Show(const MessageBoxRequest& request) = 0;
};

// --- Per-user settings store (the program folder) ------------------------

inline constexpr std::u16string_view kRegistryApplication = u"movkesa";
inline constexpr std::u16string_view kRegistrySection = u"Startup";
inline constexpr std::u16string_view kRegistryProgramFolderKey = u"ディレクトリー";

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored value, or defaultValue when there is none.
  virtual std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                                    std::u16string_view key, std::u16string_view defaultValue) = 0;
  virtual void SaveSetting(std::u16string_view application, std::u16string_view section,
                           std::u16string_view key, std::u16string_view value) = 0;
};

// --- The route grid, as far as the calculations use it -------------------

class GridHooks {
 public:
  virtual ~GridHooks() = default;
  // The route row shown on the input grid's cursor line; 0 when none.
  virtual int32_t CursorRouteRow() = 0;
  // Redraws the input grid from its current top line, keeping the cursor.
  virtual void RedrawInputGrid() = 0;
  // Shows or hides the route grid (around some warning boxes).
  virtual void SetGridVisible(bool visible) = 0;
};

// --- The process ---------------------------------------------------------

class ProcessControl {
 public:
  virtual ~ProcessControl() = default;
  // Ends the program. A real implementation does not return; a test double
  // records the request and returns, and the caller then throws ProgramEnded.
  virtual void EndProgram(int exitCode) = 0;
};

// The window, dialog, printer and system ports of the commands
// (platform/window_ports.h).
class MainWindowPort;
class GridPort;
class FileDialogs;
class PrintDialog;
class PrinterSurface;
class PlatformInfo;
class Shell;
class SettingsDialogPort;

// The services the core reaches through, bundled.
struct Platform {
  MessageBoxes& messageBoxes;
  SettingsStore& settingsStore;
  GridHooks& grid;
  ProcessControl& process;
  MainWindowPort& window;
  // The same grid as `grid`, with what the window's commands need of it.
  GridPort& gridView;
  FileDialogs& fileDialogs;
  PrintDialog& printDialog;
  PrinterSurface& printer;
  PlatformInfo& info;
  Shell& shell;
  // The controls of the settings dialog (platform/settings_dialog_port.h).
  SettingsDialogPort& settingsDialog;
};

// Asks the platform to end the program and unwinds the caller (ProgramEnded).
[[noreturn]] void EndProgram(Platform& platform, int exitCode = 0);

}  // namespace sayanami
