// Runs the headless driver as a user of it would and checks what it prints.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tools/command_runner.h"

namespace {

using DriverRun = sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;

// getline drops each newline, and a final newline adds no empty entry, so the size of the result
// is the number of printed lines.
std::vector<std::string> LinesDriver(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Driver, PrintsAnEmptyRoute) {
  DriverRun run = RunDriver("new print-route");
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = LinesDriver(run.out);
  // The first count is the header; the other 501 put RowCount at 500 for a new route.
  ASSERT_EQ(lines.size(), 1u + 501u);  // header, rows 1 .. RowCount+1
  EXPECT_EQ(lines[0].rfind("Row\tStationNo\tPlusStation\t", 0), 0u);
  // Tabs separate the columns, so 31 of them mean 32 columns, the same number as in the row
  // checked next.
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t'), 31);
  EXPECT_EQ(
      lines[1],
      "1\t0\t0\t0\t0\t0\t0\t0\t\t0\t\t\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t0\t0\t0\t0\t1\t0\t0");
}

// Returns the first line that starts with the prefix. Keys are passed with their tab so that a
// longer key with the same beginning can't match. When nothing matches, the returned marker makes
// the failed comparison name the prefix.
std::string Find(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) return l;
  return "<missing " + prefix + ">";
}

TEST(Driver, LoadsAndPrintsADataSet) {
  // A copy of the data set: a start may write into its folder.
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("sayanami-driver-" + std::to_string(::getpid()));
  // A process id can come round again, and fs::copy without options fails on files that already
  // exist, so a leftover folder has to go first.
  fs::remove_all(dir);
  fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  DriverRun run =
      RunDriver("load-data " + dir.string() + " print-settings print-catalog print-quantities");
  // Removed before the first ASSERT, which would leave the test early and keep the folder; the
  // checks below need only the captured output.
  fs::remove_all(dir);
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> lines = LinesDriver(run.out);
  EXPECT_EQ(Find(lines, "LEN\t"), "LEN\t20");
  EXPECT_EQ(Find(lines, "LINE2\t"), "LINE2\t6");
  EXPECT_EQ(Find(lines, "OriginX\t"), "OriginX\t420.5");
  EXPECT_EQ(Find(lines, "PressureText\t"), "PressureText\t1.00MPa");
  EXPECT_EQ(Find(lines, "SENIRO\t"), "SENIRO\t1,3,5,8,1,0,0");
  EXPECT_EQ(Find(lines, "KindCount\t"), "KindCount\t2");
  EXPECT_EQ(Find(lines, "Kind\t2\t"),
            "Kind\t2\tNS\tダクタイル鋳鉄管NS形\tDIP-NS\t3\t2\t名称を入力してください\t直:直管");
  EXPECT_EQ(Find(lines, "Item\t1\t3\t"), "Item\t1\t3\t3\t90\t90°曲管\t140/140\t170/170");
  EXPECT_EQ(Find(lines, "Records\t"), "Records\t2");
  EXPECT_EQ(Find(lines, "1\t直管"), "1\t直管\tφ\t本\t本\t一般,標準");
}

// A copy of the test data set in a folder of its own: a start may write there.
struct DataSetCopy {
  std::filesystem::path dir;
  // The folder name depends on the process alone, so a second object alive in the same process
  // would clear and share the first one's folder.
  DataSetCopy() {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("sayanami-driver-doc-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", dir);
  }
  // Runs on an early return from a failed ASSERT too, so the tests using this struct need no
  // cleanup of their own.
  ~DataSetCopy() { std::filesystem::remove_all(dir); }
};

std::string Document(const std::string& name) {
  return std::string(SAYANAMI_FIXTURES_DIR) + "/documents/" + name;
}

// Binary mode keeps line endings as stored, so the comparison is byte for byte. A file that can't
// be opened reads as an empty string.
std::string ReadWholeDriver(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Driver, OpensADocumentAndPrintsTheReDerivedRoute) {
  DataSetCopy data;
  DriverRun run = RunDriver("load-data " + data.dir.string() + " open " +
                            Document("version31.SNM") + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            ReadWholeDriver(std::string(SAYANAMI_FIXTURES_DIR) + "/expected/open_version31.tsv"));
}

TEST(Driver, OpensOlderVersionsAndMerges) {
  DataSetCopy data;
  const std::string load = "load-data " + data.dir.string();
  const struct {
    std::string steps;
    // Route rows without the header; the last one carries this number and 9999 as its station
    // number.
    size_t rows;
    std::string lastRowStart;
  } cases[] = {
      {"open " + Document("version23.SNM"), 4, "4\t9999\t"},
      {"open " + Document("version11.SNM"), 4, "4\t9999\t"},
      {"open " + Document("version10.SNM"), 2, "2\t9999\t"},
      {"open " + Document("oldest.SNM"), 2, "2\t9999\t"},
      {"open " + Document("version31.SNM") + " merge " + Document("version23.SNM"), 11,
       "11\t9999\t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    DriverRun run = RunDriver(load + " " + c.steps + " print-route");
    ASSERT_EQ(run.exitCode, 0);
    std::vector<std::string> lines = LinesDriver(run.out);
    ASSERT_EQ(lines.size(), 1 + c.rows);
    EXPECT_EQ(lines.back().rfind(c.lastRowStart, 0), 0u) << lines.back();
  }
}

TEST(Driver, RejectsAnUnknownStep) {
  // Unknown and empty steps exit with 2, unlike a known step with too few numbers, which exits
  // with 1.
  EXPECT_EQ(RunDriver("no-such-step").exitCode, 2);
  EXPECT_EQ(RunDriver("").exitCode, 2);
}

}  // namespace
