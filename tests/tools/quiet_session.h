// Driver steps run in the test's own process with their printing out of
// the way.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/driver/driver_session.h"

namespace sayanami::testing {

// Runs the steps and returns the session's status; `said` gets what the
// steps wrote to the error stream, the boxes among it.
inline int RunQuietly(driver::DriverSession& session, const std::vector<std::string>& steps,
                      std::string& said) {
  std::ostringstream sink, errors;
  std::streambuf* out = std::cout.rdbuf(sink.rdbuf());
  std::streambuf* log = std::cerr.rdbuf(errors.rdbuf());
  const int status = session.Run(steps, errors);
  std::cout.rdbuf(out);
  std::cerr.rdbuf(log);
  said = errors.str();
  return status;
}

}  // namespace sayanami::testing
