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

// The document's first span runs from row 1 (0 + 0) to the pipe row 3,
// which the old document saved at 1 + 0 (LEN 20): 20000 less the 90° bend's
// legs (280) would be 4 pipes of 4000 and a cut pipe of 3720 before it, and
// the stations after the division give a plain pipe row no station, so
// the end station would be lost. The division is refused (with a warning
// that says so) and the rows stay as they were.
TEST(DriverIpDivision, RefusesADivisionThatWouldLoseItsEndStation) {
  namespace fs = std::filesystem;
  const fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-ip-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  const std::string doc = std::string(SAYANAMI_FIXTURES_DIR) + "/documents/version31.SNM";
  int code = 0;
  const std::string out = RunIpDriver(
      "load-data " + dir.string() + " open " + doc + " print-lengths ip-division 1 print-lengths",
      code);
  fs::remove_all(dir);
  ASSERT_EQ(code, 0);

  const size_t step = out.find("ip-division 1: ");
  ASSERT_NE(step, std::string::npos) << out;
  const std::string before = out.substr(0, step);
  const size_t refused = out.find("refused, not divided\n", step);
  ASSERT_NE(refused, std::string::npos) << out;
  EXPECT_EQ(out.substr(refused + std::string("refused, not divided\n").size()), before);
}

}  // namespace
