// The driver's symbol step on a small route of fittings: valve ends and body,
// a joint piece, an existing-pipe end and collars, each steered by its row,
// compared with the records kept for them.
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

std::string ReadWholeDriverFittings(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DriverSymbols, DrawsFittingFiguresSteeredByTheirRows) {
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const sayanami::testing::DataSetCopy data(fixtures / "dataset");
  // Rows: 2 a check valve, 3 a sluice valve, 5 an NS joint piece, 7 a collar
  // on a K pipe, 8 the existing pipe.
  const std::string steps = "load-data " + Quoted(data.path()) + " open " +
                            Quoted(fixtures / "documents" / "fittings.SNM") +
                            " draw-symbol 55 100 0 50 2 1 0 0 draw-symbol 55 100 0 50 2 -1 0 0"
                            " draw-symbol 60 120 0 50 3 1 0 0 draw-symbol 61 140 0 50 5 1 0 0"
                            " draw-symbol 64 200 0 50 8 1 0 0 draw-symbol 76 220 0 50 7 1 0 0"
                            " draw-symbol 76 240 0 50 2 -1 0 0";
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(steps);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWholeDriverFittings(fixtures / "expected" / "draw_fittings.txt"));
}

}  // namespace
