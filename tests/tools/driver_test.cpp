// Runs the headless driver as a user of it would and checks what it prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct DriverRun {
  int exitCode;
  std::string out;
};

DriverRun RunDriver(const std::string& args) {
  std::string command = std::string(SAYANAMI_DRIVER_PATH) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, ""};
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  int status = pclose(pipe);
  return {WEXITSTATUS(status), out};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Driver, PrintsAnEmptyRoute) {
  DriverRun run = RunDriver("new print-route");
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u + 501u);  // header, rows 1 .. RowCount+1
  EXPECT_EQ(lines[0].rfind("Row\tStationNo\tPlusStation\t", 0), 0u);
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 31);
  EXPECT_EQ(lines[1], "1\t0\t0\t0\t0\t0\t0\t0\t\t0\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t1\t0\t0");
}

TEST(Driver, RejectsAnUnknownStep) {
  EXPECT_EQ(RunDriver("no-such-step").exitCode, 2);
  EXPECT_EQ(RunDriver("").exitCode, 2);
}

}  // namespace
