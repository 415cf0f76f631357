// The driver builds the material table and the cut-pipe schedule of each
// bundled sample route and prints them as the expected files hold them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

// Reads in binary, so line ends are compared byte for byte. A file that cannot be opened gives an
// empty string, which fails the comparison with any printed output.
std::string ReadFileDriverSampleMaterials(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DriverSampleMaterials, TablesAndSchedulesOfTheSamples) {
  struct Case {
    const char* sample;
    const char* mode;
    const char* expected;
  };
  const Case cases[] = {
      {"NS形配水本管.SNM", "list", "sample_materials_ns_list.tsv"},
      {"NS形配水本管.SNM", "summary", "sample_materials_ns_summary.tsv"},
      {"ポリエチレン配水管.SNM", "list", "sample_materials_pe_list.tsv"},
      {"塩ビ配水管.SNM", "list", "sample_materials_vp_list.tsv"},
  };
  // One copy serves all cases, so whatever a run changes in it is there for the next.
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.mode);
    // The names are UTF-8; u8path keeps the Japanese ones intact where the native narrow encoding
    // differs.
    const fs::path doc = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(c.sample);
    const CommandRun run = RunDriver("load-data " + Quoted(data.path()) + " open " + Quoted(doc) +
                                     " materials " + c.mode + " print-materials print-schedule");
    // A failed run ends the whole test here, leaving later samples unchecked, while a differing
    // table below lets the loop go on.
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadFileDriverSampleMaterials(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" /
                                                     c.expected));
  }
}

}  // namespace
