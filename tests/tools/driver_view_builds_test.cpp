// A view depends on the route and the settings alone: building the views in
// another order, or one of them twice, gives the same tables; and a route the
// program made builds every view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::Quoted;
using sayanami::testing::RunDriver;

const fs::path kFixtures{SAYANAMI_FIXTURES_DIR};

std::string Keys(const char* name) { return " keys " + Quoted(kFixtures / "keys" / name); }

// The PVC sample with a copied row of SS pipe and, on its first row, the
// text 45: a route whose list has a section heading above its cut pieces.
// Saved as b.SNM in `out`.
fs::path SaveHeadedPvcRoute(const fs::path& data, const fs::path& out) {
  const fs::path saved = out / "b.SNM";
  const CommandRun run = RunDriver(
      "load-data " + Quoted(data) + " open " +
      Quoted(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM")) +
      " insert-row 15 paste-row 18" + Keys("pvc_kind_ss_row19.keys") + " paste-row 1" +
      Keys("pvc_name_45_row1.keys") + " save-as " + Quoted(saved));
  EXPECT_EQ(run.exitCode, 0) << run.out;
  return saved;
}

// Each view built after other builds (of the other mode, for the CAD
// conversion, with item numbers and links, or of itself) shows what it shows
// when it is the first build after opening: the material table, the cut-pipe
// schedule and the links.
TEST(DriverViewBuilds, AViewIsTheSameWhateverWasBuiltBeforeIt) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const std::string open =
      "load-data " + Quoted(s.path()) + " open " + Quoted(SaveHeadedPvcRoute(s.path(), out.path()));
  const char* before[] = {"materials list", "materials summary", "materials list cad",
                          "set JWCNO 1 materials list set JWCNO 0"};
  for (const std::string mode : {"list", "summary"}) {
    const std::string view = " materials " + mode + " print-materials print-schedule print-links";
    const CommandRun first = RunDriver(open + view);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    for (const char* b : before) {
      const CommandRun later = RunDriver(open + " " + b + view);
      ASSERT_EQ(later.exitCode, 0) << later.out;
      EXPECT_EQ(later.out, first.out) << mode << " after " << b;
    }
    EXPECT_EQ(RunDriver(open + view + view).out, first.out + first.out) << mode << " twice";
  }
  // In the list the first schedule line, the RRVP φ100 pieces of the first
  // section, carries that section's heading, the text 45 of route row 1.
  const CommandRun list = RunDriver(open + " materials list print-schedule");
  EXPECT_NE(list.out.find("\n1\t1\tRRVP\tφ100×4,000\t22\t3\t1\t1\t45\n"), std::string::npos)
      << list.out;
}

}  // namespace
