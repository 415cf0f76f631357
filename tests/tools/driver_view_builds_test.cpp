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

// The PVC sample with a blank row (copied from a new route) pasted over row
// 18 and over row 1, a row of SS pipe and, on the blank first row, the text
// 45: a route whose list has a section heading above its cut pieces. Saved
// as b.SNM in `out`.
fs::path SaveHeadedPvcRoute(const fs::path& data, const fs::path& out) {
  const fs::path saved = out / "b.SNM";
  const CommandRun run =
      RunDriver("load-data " + Quoted(data) + " new copy-row 1 open " +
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

// After a 測点計算 refused on row 16, the ＋測点 typed on row 15 is stored
// and runs nothing (a refused 測点計算 asks for no IP間計算): no box, the
// cursor goes on to 管種. The rows stay as they were but for the typed plus:
// the pipe with it, the EF socket and the cut pipe of no length before the
// end row. Every view builds on it.
TEST(DriverViewBuilds, EveryViewBuildsAfterARefusedStationCalculation) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const sayanami::testing::TempFolder out;
  const CommandRun run = RunDriver(
      "load-data " + Quoted(s.path()) + " open " +
      Quoted(kFixtures / "documents" / "saved_mid_session.SNM") + " recalc-stations 16" +
      Keys("station_5_row18.keys") + Keys("plus_18_90_row15.keys") +
      " print-route materials list materials summary print-schedule print-input 1 last"
      " print-material 1 last export-quantities " +
      Quoted(out.path() / "q.xlsx") + " list export-input " + Quoted(out.path() / "i.xlsx") +
      " convert " + Quoted(out.path()) + " materials list cad");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("recalc-stations 16: refused, boxes 1\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("plus_18_90_row15.keys: 1 keys, boxes 0, cursor 29 3\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n15\t0\t18.9\t0\t1\t0\t75\t2\tP\t18\t1\t直管\t2\t0\t1\t5000\t"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n16\t0\t0\t0\t0\t0\t75\t2\tP\t18\tPS\tEFソケット\t"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("\n17\t0\t0\t0\t0\t0\t75\t2\tP\t18\t2\t甲切管\t"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("export-quantities: written\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("export-input: written\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("convert: " + (out.path() / "ZTEMP.TXT").string() + ", boxes 0"),
            std::string::npos)
      << run.out;
}

// A route saved with a cut row that has no pipe kind (a text row named
// 甲切管, as an earlier division left it) builds its list: the heading is no
// cut piece, so neither the schedule nor a stock pipe is made from it.
TEST(DriverViewBuilds, AHeadingNamedLikeACutPieceIsNoPiece) {
  const sayanami::testing::DataSetCopy s(SAYANAMI_DATA_DIR);
  const CommandRun run = RunDriver("load-data " + Quoted(s.path()) + " open " +
                                   Quoted(kFixtures / "documents" / "cut_row_without_kind.SNM") +
                                   " materials list print-materials print-schedule");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("error"), std::string::npos) << run.out;
  // The heading row stays a heading; no stock pipe without a size is listed.
  EXPECT_NE(run.out.find("\t甲切管\t\t0\t0\t0\t0\t0\t0\t\t0\t"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("\t直管\t\t"), std::string::npos) << run.out;
}

}  // namespace
