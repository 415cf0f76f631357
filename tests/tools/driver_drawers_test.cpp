// The driver's row-drawing step: a short K route drawn row by row with the
// bend, collar and pipe segment drawers, compared with the records kept for
// it (checked by hand once).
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

std::string ReadWholeDriverDrawers(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The steps that draw the route: for each row its drawer from the state the
// previous row left ("="), with the spacing values a driver would pass.
const char* const kRowSteps =
    " set HATAZAIRYOU 1"
    " draw-row segment 1 100 50 0 0 50 0 0 1 1 0 0 1 15.0"
    " draw-row bend 2 = = 0 0 0 = = 3 = 0 0 0 ''"
    " draw-row segment 3 = = = = 25 = = = = 0 0 1 4.0"
    " draw-row collar 4 = = 0.5 0 = = = = = 0 0 0 ''"
    " draw-row segment 5 = = = = 50 = = 0 = 0 0 1 10.0"
    " draw-row bend 6 = = 0 0 0 = = 1 = 0 0 0 ''"
    " draw-row segment 7 = = = = 15 = = = = 0 0 1 3.0";

TEST(DriverDrawers, DrawsAShortKRouteRowByRow) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string steps = "load-data " + Quoted(data.path()) + " open " +
                            Quoted(fixtures / "documents" / "k_route.SNM") + kRowSteps;
  const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(steps);
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, ReadWholeDriverDrawers(fixtures / "expected" / "draw_rows.txt"));
}

TEST(DriverDrawers, RefusesAnUnknownDrawer) {
  const sayanami::testing::CommandRun run =
      sayanami::testing::RunDriver("new draw-row tee 1 0 0 0 0 0 0 0 0 1 0 0 0 ''");
  EXPECT_EQ(run.exitCode, 1);
}

}  // namespace
