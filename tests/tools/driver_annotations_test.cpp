// The driver's dimension and flag steps on the NS sample: spans, bend legs,
// a run with its label and the flags of the queue they fill, compared with
// the records kept for them (checked by hand once).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::Quoted;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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

// A span closing at the hydrant and the run before the 22° bend, then the
// flags of the line: first with the words from the route rows, then with
// the material names.
const char* const kRunLabelSteps =
    " material-row 5 1 material-row 9 2 material-row 12 3 material-row 29 4"
    " set HATAZAIRYOU 0"
    " dimension 9 30 220 300 60 dimension 11 40 290 300 130 flags 300"
    " set HATAZAIRYOU 1"
    " dimension 9 30 220 300 60 dimension 11 40 290 300 130 flags 300";

// Runs the driver on the NS sample after its station calculation, with the
// material names of the fixture table, and the given steps.
sayanami::testing::CommandRun RunOnNsSample(const std::string& settings, const char* steps) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / "NS形配水本管.SNM";
  const std::string all = "load-data " + Quoted(data.path()) + " open " + Quoted(sample) +
                          " recalc-stations" + settings + " load-materials " +
                          Quoted(fixtures / "materials" / "ns_flags.tsv") + steps;
  return sayanami::testing::RunDriver(all);
}

TEST(DriverAnnotations, DrawsSpansLegsAndFlagsOfTheNsSample) {
  const sayanami::testing::CommandRun run = RunOnNsSample(" set HATAZAIRYOU 1", kAnnotationSteps);
  ASSERT_EQ(run.exitCode, 0);
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(run.out, ReadWhole(fixtures / "expected" / "draw_annotations.txt"));
}

TEST(DriverAnnotations, DrawsARunLabelAndTheFlagsInBothWordModes) {
  const sayanami::testing::CommandRun run = RunOnNsSample("", kRunLabelSteps);
  ASSERT_EQ(run.exitCode, 0);
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(run.out, ReadWhole(fixtures / "expected" / "draw_run_labels.txt"));
}

}  // namespace
