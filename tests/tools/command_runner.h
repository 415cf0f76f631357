// Runs a command (the headless driver, a tool) as a user would and collects
// its standard output; standard error is discarded.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace sayanami::testing {

struct CommandRun {
  int exitCode;
  std::string out;
};

inline CommandRun RunCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  return {WEXITSTATUS(pclose(pipe)), out};
}

// A path as one word of a shell command line.
inline std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// The headless driver with the given steps.
inline CommandRun RunDriver(const std::string& args) {
  return RunCommand(std::string(SAYANAMI_DRIVER_PATH) + " " + args);
}

// The same, with the message boxes (the driver's standard error) kept in the
// file boxes, one "[title] text" each.
inline CommandRun RunDriverKeepingBoxes(const std::string& args,
                                        const std::filesystem::path& boxes) {
  return RunCommand("(" + std::string(SAYANAMI_DRIVER_PATH) + " " + args + " 2>" + Quoted(boxes) +
                    ")");
}

}  // namespace sayanami::testing
