// The driver builds the cut-pipe schedule of material blocks read from a
// fixture and prints it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the bundled data set: a start may write into its folder.
struct DataCopy {
  fs::path dir = fs::temp_directory_path() / ("sayanami-driver-schedule-" + std::to_string(::getpid()));
  DataCopy() {
    fs::remove_all(dir);
    fs::copy(fs::path(SAYANAMI_DATA_DIR), dir, fs::copy_options::recursive);
  }
  ~DataCopy() { fs::remove_all(dir); }
};

// Standard pipes of 5 m (K and NS φ150) and 4 m (NS φ100), input order.
// Block 1, line 1 (K φ150): the first piece 1800.1 and the two 1200 pieces.
//   The first 1200 becomes the last piece of the 1800.1 pipe (room 3200);
//   the second finds the last-piece place taken and stays alone, then joins
//   the same pipe in slot 5 (room 2000): 5000 - 1800 - 1200 - 1200 = 800.
//   The two emptied rows are removed.
// Block 1, line 2 (NS φ100): 900.4 becomes the last piece of the 2100.4
//   pipe: 4000 - 2100 - 900 = 1000.
// Block 2, line 3 (K φ150): the 700 piece comes first, so the first packing
//   (earlier pipes only) leaves it alone; the packing pass pulls it onto
//   the 2000.1 pipe: 5000 - 2000 - 700 = 2300. Its emptied row stays until
//   the removal of emptied pipes; the 2000.1 pipe has no cut count yet.
TEST(DriverSchedule, BuildsAndPrintsTwoBlocks) {
  DataCopy data;
  const std::string fixture = std::string(SAYANAMI_FIXTURES_DIR) + "/schedule/two_blocks.tsv";
  const sayanami::testing::CommandRun run =
      sayanami::testing::RunDriver("load-data " + data.dir.string() + " schedule-from " + fixture + " print-schedule");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadFile(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" / "schedule_two_blocks.tsv"));
}

TEST(DriverSchedule, AMalformedFixtureIsAnError) {
  const fs::path bad = fs::temp_directory_path() / ("sayanami-bad-schedule-" + std::to_string(::getpid()) + ".tsv");
  std::ofstream(bad) << "row\t甲切管\tDIP-K-1 φ150×100\t1\t150\t3\t1\n";
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver("schedule-from " + bad.string());
  fs::remove(bad);
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
