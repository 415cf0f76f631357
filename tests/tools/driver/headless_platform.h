// Platform services for the headless driver: message boxes are written to
// standard error and answered with their default button; the program folder
// is kept in memory.
#pragma once

#include <map>
#include <string>

#include "platform/platform.h"

namespace sayanami::driver {

class ConsoleMessageBoxes : public MessageBoxes {
 public:
  MsgAnswer Show(const MessageBoxRequest& request) override;
};

class MemoryStore : public SettingsStore {
 public:
  std::u16string GetSetting(std::u16string_view application, std::u16string_view section,
                            std::u16string_view key, std::u16string_view defaultValue) override;
  void SaveSetting(std::u16string_view application, std::u16string_view section,
                   std::u16string_view key, std::u16string_view value) override;

 private:
  std::map<std::u16string, std::u16string> values_;
};

class NoGrid : public GridHooks {
 public:
  int32_t CursorRouteRow() override { return 0; }
  void RedrawInputGrid() override {}
  void SetGridVisible(bool) override {}
};

class ExitProcess : public ProcessControl {
 public:
  void EndProgram(int exitCode) override;
};

}  // namespace sayanami::driver
