// The driver's symbol step: figures of the symbol library steered by the rows
// of the bundled sample routes, compared with the records kept for them.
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

std::string ReadWholeDriverSymbols(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DriverSymbols, DrawsFiguresSteeredByTheSampleRoutes) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path samples = fs::path(SAYANAMI_DATA_DIR) / "samples";
  const std::string steps = "load-data " + Quoted(data.path()) + " open " +
                            Quoted(samples / fs::u8path("NS形配水本管.SNM")) +
                            // the valve's socket, a spigot flagged towards the bend before it, an
                            // NS spigot beside a liner, the cap, the S-bend, a branch end drawn
                            // right to left
                            " draw-symbol 17 100 180 50 1 1 0 0 draw-symbol 28 120 0 50 10005 1 0 0"
                            " draw-symbol 26 140 0 50 3 1 1 0 draw-symbol 53 200 1 50 36 1 0 0"
                            " draw-symbol 54 300 1.5 50 15 1 0 0 draw-symbol 30 400 90 60 0 -1 0 0"
                            // the EF cap and an EF socket of the polyethylene main
                            " open " +
                            Quoted(samples / fs::u8path("ポリエチレン配水管.SNM")) +
                            " draw-symbol 53 500 1 50 32 1 0 0 draw-symbol 39 520 180 50 2 1 0 0";
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(steps);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWholeDriverSymbols(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                            "draw_symbols.txt"));
}

TEST(DriverSymbols, RefusesAStepWithTooFewNumbers) {
  const sayanami::testing::CommandRun run =
      sayanami::testing::RunDriver("new draw-symbol 17 100 0 50");
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
