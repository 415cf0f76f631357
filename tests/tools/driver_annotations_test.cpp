// The driver's dimension and flag steps on the NS sample: spans, bend legs
// and the flags of the queue they fill, compared with the records kept for
// them (checked by hand once).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

// Spans closing at the 45° bend, the hydrant and the 22° bend, the legs of
// the two bends, then the flags of the line; material names from the table.
const char* const kAnnotationSteps =
    " material-row 5 1 material-row 9 2 material-row 12 3 material-row 29 4"
    " dimension 5 30 150 300 50"
    " dimension 5 27 150 300 10"
    " dimension 9 30 220 300 60"
    " dimension 12 30 300 300 70"
    " dimension 12 26 300 300 15"
    " flags 300";

TEST(DriverAnnotations, DrawsSpansLegsAndFlagsOfTheNsSample) {
  // A copy of the bundled data set: a start may write its settings file.
  const fs::path data =
      fs::temp_directory_path() / ("sayanami-driver-annotations-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  for (const auto& entry : fs::directory_iterator(SAYANAMI_DATA_DIR))
    if (entry.is_regular_file()) fs::copy(entry.path(), data / entry.path().filename());
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / "NS形配水本管.SNM";
  const std::string steps = "load-data " + Quoted(data) + " open " + Quoted(sample) +
                            " recalc-stations set HATAZAIRYOU 1 load-materials " +
                            Quoted(fixtures / "materials" / "ns_flags.tsv") + kAnnotationSteps;
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(steps);
  fs::remove_all(data);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWhole(fixtures / "expected" / "draw_annotations.txt"));
}

}  // namespace
