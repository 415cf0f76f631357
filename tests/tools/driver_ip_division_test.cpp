// The driver's IP-division step on a re-derived route document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/command_runner.h"

namespace {

std::string RunIpDriver(const std::string& args, int& exitCode) {
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(args);
  exitCode = run.exitCode;
  return run.out;
}

// The document's first span runs from row 1 (0 + 0) to the pipe at 1 + 0
// (LEN 20): 20000 less the 90° bend's legs (280) is 4 pipes of 4000 on the
// first row and a cut pipe of 3720, which opens before the station row.
TEST(DriverIpDivision, DividesTheFirstSpanOfADocument) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-ip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  const std::string doc = std::string(SAYANAMI_FIXTURES_DIR) + "/documents/version31.SNM";
  int code = 0;
  const std::string out = RunIpDriver(
      "load-data " + dir.string() + " open " + doc + " ip-division 1 print-lengths", code);
  fs::remove_all(dir);
  ASSERT_EQ(code, 0);

  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u);  // the step's line, the header, seven data rows, the row after them
  EXPECT_EQ(lines[0], "ip-division 1: rows 7");
  EXPECT_EQ(lines[2].rfind("1\tK\t100\t1\t\t4\t4000\t", 0), 0u) << lines[2];
  EXPECT_EQ(lines[4].rfind("3\tK\t100\t3\t\t0\t3720\t", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("4\tK\t100\t1\t", 0), 0u) << lines[5];
}

}  // namespace
