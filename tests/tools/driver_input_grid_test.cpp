// The driver shows the NS sample route in the input view and prints the grid.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFileDriverInputGrid(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct DataCopy {
  fs::path dir = fs::temp_directory_path() / ("sayanami-driver-grid-" + std::to_string(::getpid()));
  DataCopy() {
    fs::remove_all(dir);
    fs::copy(fs::path(SAYANAMI_DATA_DIR), dir, fs::copy_options::recursive);
  }
  ~DataCopy() { fs::remove_all(dir); }
};

TEST(DriverInputGrid, PrintsTheNsSampleRoute) {
  DataCopy data;
  const fs::path sample = data.dir / "samples" / fs::u8path("NS形配水本管.SNM");
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
      "load-data " + data.dir.string() + " open '" + sample.string() + "' refresh print-grid");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadFileDriverInputGrid(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                             "input_grid_ns.tsv"));
}

TEST(DriverInputGrid, TotalLengthModesRedrawAtTheTopLineAsked) {
  DataCopy data;
  const fs::path sample = data.dir / "samples" / fs::u8path("NS形配水本管.SNM");
  const sayanami::testing::CommandRun run =
      sayanami::testing::RunDriver("load-data " + data.dir.string() + " open '" + sample.string() +
                                   "' refresh 20 set SOUENTYOU 1 total-length 0 print-grid");
  ASSERT_EQ(run.exitCode, 0);
  // 45 rows: 93 lines; the top line 20 becomes 19; the cursor comes back
  // where the refresh left it, on the last shape cell.
  EXPECT_EQ(run.out.substr(0, run.out.find('\n')), "grid\trows 93\tcols 13\ttop 19\tcurrent 91 12");
}

}  // namespace
