// The driver's length steps on a re-derived route document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tools/command_runner.h"

namespace {

// The exit code comes back through the reference, so a later call overwrites it; check it before
// the next run.
std::string RunDriver(const std::string& args, int& exitCode) {
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(args);
  exitCode = run.exitCode;
  return run.out;
}

// Empty fields between tabs are kept, but getline yields nothing after a final tab: "a\t\tb" gives
// 3 fields, "a\t" gives 1.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
  return fields;
}

TEST(DriverLengths, ComputesAndPrintsTheLengthsOfALoadedRoute) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-len-" + std::to_string(::getpid()));
  // A leftover folder with the same process id would make the copy fail on files that already
  // exist. Without the recursive option, only files directly in dataset are copied.
  fs::remove_all(dir);
  fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  const std::string doc = std::string(SAYANAMI_FIXTURES_DIR) + "/documents/version31.SNM";
  int code = 0;
  const std::string before =
      RunDriver("load-data " + dir.string() + " open " + doc + " print-lengths", code);
  ASSERT_EQ(code, 0);
  const std::string after =
      RunDriver("load-data " + dir.string() + " open " + doc + " lengths print-lengths", code);
  // Comes before the ASSERT, which leaves the test at once on failure.
  fs::remove_all(dir);
  ASSERT_EQ(code, 0);

  std::vector<std::string> lines;
  std::istringstream in(after);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 8u);  // header, six data rows, the row after them
  EXPECT_EQ(lines[0],
            "Row\tPipeKind\tDiameter\tItemCode\tBendPoint\tLength1\tLength2\tCentreLen1\tCentreLen2"
            "\tStationLen1\tStationLen2");
  for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(Fields(lines[i]).size(), 11u) << lines[i];
  // The first row's codes as typed; a later row has a centre length now.
  EXPECT_EQ(lines[1].rfind("1\tK\t100\t1\t\t2\t4000\t", 0), 0u) << lines[1];
  // Both runs differ only in the lengths step, so a difference comes from it.
  EXPECT_NE(before, after);
  // Field 7, counted from 0, is CentreLen1.
  EXPECT_NE(Fields(lines[4])[7], "0") << lines[4];
}

}  // namespace
