// The driver's steps inside another program: a session is the state that
// one run of route_driver builds, and its steps are the command line's, so a
// list of steps that a session runs is also a command line that repeats it.
#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "model/app_state.h"
#include "platform/memory_grid.h"

namespace sayanami::driver {

struct Driver;

class DriverSession {
 public:
  // As route_driver starts: the default settings, no data loaded.
  DriverSession();
  ~DriverSession();
  DriverSession(const DriverSession&) = delete;
  DriverSession& operator=(const DriverSession&) = delete;

  // Runs the steps in order on the state as it stands and returns what the
  // program would exit with: 0 done, 1 a step failed, 2 an unknown step, 4
  // an error box that the steps did not announce. Why is written to `err`;
  // what the steps print goes to standard output, the boxes to standard
  // error.
  int Run(const std::vector<std::string>& steps, std::ostream& err);

  AppState& State();
  MemoryGrid& Grid();
  // Error boxes (critical icon) shown since the session began, answered
  // by a script or not.
  int32_t ErrorBoxes() const;
  // Drops the scripted answers that no box has taken yet.
  void DropAnswers();

 private:
  std::unique_ptr<Driver> driver_;
};

// route_driver's command line.
int RunCommandLine(int argc, char** argv);

}  // namespace sayanami::driver
