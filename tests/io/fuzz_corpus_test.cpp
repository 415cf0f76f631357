// Every seed of the fuzz targets and every input a fuzzer once found a fault
// with (tests/fixtures/fuzz/<target>/) goes through the same reader and the
// same judgement as under the fuzzer, in the ordinary build too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"

namespace sayanami::fuzzing {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(SAYANAMI_FIXTURES_DIR).parent_path();

std::vector<fs::path> Inputs(const std::string& target) {
  std::vector<fs::path> files;
  for (const fs::path& dir :
       {kTests / "fuzz" / "corpus" / target, kTests / "fixtures" / "fuzz" / target}) {
    if (!fs::is_directory(dir)) continue;
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FuzzCorpusTest : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpusTest, EveryInputReadsSoundly) {
  FuzzSession session(*FuzzTargetNamed(GetParam()), SAYANAMI_DATA_DIR, SAYANAMI_FIXTURES_DIR);
  const std::vector<fs::path> inputs = Inputs(GetParam());
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs)
    EXPECT_EQ(session.Run(Contents(input)), "") << input.filename();
}

INSTANTIATE_TEST_SUITE_P(Readers, FuzzCorpusTest,
                         ::testing::Values("open_document", "merge_document", "settings_file",
                                           "master_catalog", "quantity_table"));

}  // namespace
}  // namespace sayanami::fuzzing
