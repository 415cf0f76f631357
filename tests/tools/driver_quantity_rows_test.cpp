// The driver's quantity-row step on a small material table and the bundled
// quantity-conversion file, in list and summary mode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

// Returns the file's bytes unchanged, or an empty string when it cannot be opened.
std::string ReadWholeDriverQuantityRows(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DriverQuantityRows, BuildsTheRowsOfAMaterialTableInListAndSummaryMode) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const std::string materials = std::string(SAYANAMI_FIXTURES_DIR) + "/materials/two_blocks.tsv";
  // The mode is both the step's argument and part of the expected file's name: "list" runs
  // quantity-rows list and compares with quantity_rows_list.tsv. A further mode therefore needs
  // its own fixture.
  for (const std::string mode : {"list", "summary"}) {
    SCOPED_TRACE(mode);
    const sayanami::testing::CommandRun run =
        sayanami::testing::RunDriver("load-data " + data.path().string() + " load-materials " +
                                     materials + " quantity-rows " + mode);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadWholeDriverQuantityRows(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                                   ("quantity_rows_" + mode + ".tsv")));
  }
}

// The bundled sample routes end to end: material table, then quantity rows,
// in both modes, without an error box.
TEST(DriverQuantityRows, TheSampleRoutesInListAndSummaryMode) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const struct {
    const char* document;
    const char* name;
  } samples[] = {
      {"NS形配水本管.SNM", "ns"}, {"ポリエチレン配水管.SNM", "pe"}, {"塩ビ配水管.SNM", "pvc"}};
  for (const auto& sample : samples) {
    for (const std::string mode : {"list", "summary"}) {
      SCOPED_TRACE(std::string(sample.name) + " " + mode);
      // The route is opened from the bundled folder itself, not from the copy that load-data
      // reads, so the steps here must not save it.
      const fs::path document =
          fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(sample.document);
      // Both steps get the same mode, so the material table and its quantity rows match. For "pe"
      // and "summary" the output is compared with quantity_rows_pe_summary.tsv.
      const sayanami::testing::CommandRun run = sayanami::testing::RunDriver(
          "load-data " + data.path().string() + " open '" + document.string() + "' materials " +
          mode + " quantity-rows " + mode);
      ASSERT_EQ(run.exitCode, 0);
      // The first line is checked apart from the whole text: an expected file regenerated from a
      // run that raised a box would still fail here.
      EXPECT_TRUE(run.out.starts_with("quantity-rows " + mode + ": built, boxes 0\n"));
      EXPECT_EQ(run.out, ReadWholeDriverQuantityRows(
                             fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                             ("quantity_rows_" + std::string(sample.name) + "_" + mode + ".tsv")));
    }
  }
}

}  // namespace
