// The driver prints the NS sample route: the input data in colour and the
// material list, each as the calls the printout made on the printer.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps every byte, line ends included, so the comparison is exact. A path that cannot
// be opened yields an empty string, so a missing expected file shows up as a text mismatch.
std::string ReadFileDriverPrintouts(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The process id in the folder name keeps test processes running side by side apart. A leftover
// folder of that name is removed first, because the recursive copy fails on files that already
// exist.
struct DataCopyDriverPrintouts {
  fs::path dir =
      fs::temp_directory_path() / ("sayanami-driver-print-" + std::to_string(::getpid()));
  DataCopyDriverPrintouts() {
    fs::remove_all(dir);
    fs::copy(fs::path(SAYANAMI_DATA_DIR), dir, fs::copy_options::recursive);
  }
  ~DataCopyDriverPrintouts() { fs::remove_all(dir); }
};

TEST(DriverPrintouts, TheNsSampleRoutesPrintouts) {
  const struct {
    const char* steps;
    const char* expected;
  } cases[] = {
      {"print-input 1 last colour", "print_input_ns.txt"},
      {"materials list print-material 1 last", "print_material_ns.txt"},
  };
  DataCopyDriverPrintouts data;
  const fs::path sample = data.dir / "samples" / fs::u8path("NS形配水本管.SNM");
  for (const auto& c : cases) {
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        "load-data " + data.dir.string() + " open '" + sample.string() + "' " + c.steps);
    // A failed exit code ends the whole test here, so a failure in the print-input case leaves
    // print-material unrun.
    ASSERT_EQ(run.exitCode, 0) << c.steps;
    EXPECT_EQ(run.out,
              ReadFileDriverPrintouts(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" / c.expected))
        << c.steps;
  }
}

}  // namespace
