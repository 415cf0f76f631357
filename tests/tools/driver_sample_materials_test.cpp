// The driver builds the material table and the cut-pipe schedule of each
// bundled sample route and prints them as the expected files hold them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of the bundled data set: a start may write its settings file.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("sayanami-sample-mat-" + std::to_string(::getpid()));
  Scratch() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(SAYANAMI_DATA_DIR))
      if (e.is_regular_file()) fs::copy(e.path(), dir / e.path().filename());
  }
  ~Scratch() { fs::remove_all(dir); }
};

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
  Scratch data;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " " + c.mode);
    const fs::path doc = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(c.sample);
    const CommandRun run = RunDriver("load-data " + Quoted(data.dir) + " open " + Quoted(doc) +
                                     " materials " + c.mode + " print-materials print-schedule");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, ReadFile(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" / c.expected));
  }
}

}  // namespace
