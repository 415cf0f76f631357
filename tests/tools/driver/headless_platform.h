// Platform services for the headless driver: message boxes are written to
// standard error and answered with their default button; the program folder
// is kept in memory.
#pragma once

#include <string>

#include "platform/platform.h"

namespace sayanami::driver {

class ConsoleMessageBoxes : public MessageBoxes {
 public:
  MsgAnswer Show(const MessageBoxRequest& request) override;
  // Boxes shown since the start.
  int32_t shown = 0;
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
