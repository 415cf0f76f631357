// Recording doubles of the platform services. Message boxes answer from a
// script (then with their default button) and every box is recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "compute/core_services.h"
#include "model/app_state.h"
#include "platform/memory_settings_store.h"
#include "platform/platform.h"
#include "support/recording_settings_dialog.h"
#include "support/recording_window.h"

namespace sayanami::testing {

class RecordingMessageBoxes : public MessageBoxes {
 public:
  MsgAnswer Show(const MessageBoxRequest& request) override;

  // Answers given to the next boxes, in order.
  void Script(std::initializer_list<MsgAnswer> answers) { script_.insert(script_.end(), answers); }

  std::vector<MessageBoxRequest> shown;
  // Runs while a box is shown (what the user does meanwhile).
  std::function<void(const MessageBoxRequest&)> whileShown;

 private:
  std::deque<MsgAnswer> script_;
};

using sayanami::MemorySettingsStore;

class RecordingProcess : public ProcessControl {
 public:
  void EndProgram(int exitCode) override { endRequests.push_back(exitCode); }
  std::vector<int> endRequests;
};

// A fresh state over recording doubles.
struct TestEnvironment {
  RecordingMessageBoxes boxes;
  MemorySettingsStore store;
  RecordingGrid grid;
  RecordingProcess process;
  RecordingWindow window;
  RecordingFileDialogs dialogs;
  RecordingPrintDialog printDialog;
  RecordingPrinter printer;
  FixedPlatformInfo info;
  RecordingShell shell;
  RecordingSettingsDialog settingsDialog;
  Platform platform{boxes,   store,       grid,    process, window, grid,
                    dialogs, printDialog, printer, info,    shell,  settingsDialog};
  CoreServices services;
  AppState state{platform, services};
};

}  // namespace sayanami::testing
