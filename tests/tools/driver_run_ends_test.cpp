// The driver's row-drawing step over a short NS route with the ends of its
// run, a gate valve, a split tee, an X row and a joint piece: each row drawn
// by its drawer from the state the previous row left, compared with the
// records kept for it (checked by hand once).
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

std::string ReadWholeDriverRunEnds(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A run start at row 1, the gate valve of row 2 and the split tee of row 4
// with their remaining pieces, the slot of the X row 6, the joint piece of
// row 8, and the end of the run at the closing row (drawn for row 9).
const char* const kRowStepsDriverRunEnds =
    " set HATAZAIRYOU 1"
    " draw-row run-start-1 1 100 50 0 0 0 0 0 0 1 0 0 0 ''"
    " draw-row segment 1 = = 0 0 50 = = 1 = 0 0 1 4.0"
    " draw-row fitting 2 = = 0.5 0 5 = = 0 = 0 0 0 ''"
    " draw-row segment 2 = = = = = = = = = 0 0 0 ''"
    " draw-row segment 3 = = 0 0 50 = = 1 = 0 0 1 4.0"
    " draw-row fitting 4 = = 0.5 0 5 = = 0 = 0 0 0 ''"
    " draw-row segment 4 = = = = = = = = = 0 0 0 ''"
    " draw-row segment 5 = = 0 0 50 = = 1 = 0 0 1 4.0"
    " draw-row run-start-3 6 = = = = = = = = = 0 0 0 ''"
    " draw-row segment 6 = = 0 0 30 = = 0 = 0 0 0 ''"
    " draw-row segment 7 = = 0 0 50 = = 1 = 0 0 1 4.0"
    " draw-row fitting 8 = = 0.5 0 5 = = 0 = 0 0 0 ''"
    " draw-row segment 8 = = = = = = = = = 0 0 0 ''"
    " draw-row segment 9 = = 0 0 50 = = 1 = 0 0 1 4.0"
    " draw-row run-start-2 10 = = = = = = = = = 0 0 0 ''";

TEST(DriverRunEnds, DrawsRunEndsAndFittingsRowByRow) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string steps = "load-data " + Quoted(data.path()) + " open " +
                            Quoted(fixtures / "documents" / "run_ends.SNM") +
                            kRowStepsDriverRunEnds;
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(steps);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWholeDriverRunEnds(fixtures / "expected" / "draw_run_ends.txt"));
}

TEST(DriverRunEnds, RefusesARunStartWithoutMode) {
  for (const char* drawer : {"run-start-", "run-start-x", "run-start"}) {
    const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
        std::string("new draw-row ") + drawer + " 1 0 0 0 0 0 0 0 0 1 0 0 0 ''");
    EXPECT_EQ(run.exitCode, 1) << drawer;
  }
}

}  // namespace
