// The standard fittings without length that the bundled catalogues carry,
// typed through the editor on every kind that holds them: the service saddle
// "U" and the end flanges of water-service steel pipe. Each is found in the
// catalogue under its kind, gets its category and part code, and the route
// goes through the material table and the CAD conversion without a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::Quoted;

// The driver with its message boxes on the output: each box is a line
// "[title] text".
CommandRun RunDriverWithBoxes(const std::string& args) {
  return sayanami::testing::RunCommand("sh -c \"" + std::string(SAYANAMI_DRIVER_PATH) + " " + args +
                                       " 2>&1\"");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> FieldsDriverStandardFittings(const std::string& line) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t tab = line.find('\t', from);
    fields.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
    if (tab == std::string::npos) return fields;
    from = tab + 1;
  }
}

// The rows of the printed route table whose code is `code`, each as a map
// from column name to text.
std::vector<std::map<std::string, std::string>> RouteRowsWithCode(const std::string& out,
                                                                  const std::string& code) {
  std::vector<std::map<std::string, std::string>> rows;
  std::vector<std::string> header;
  for (const std::string& line : Lines(out)) {
    if (line.starts_with("Row\tStationNo")) {
      header = FieldsDriverStandardFittings(line);
      continue;
    }
    const std::vector<std::string> f = FieldsDriverStandardFittings(line);
    if (header.empty() || f.size() != header.size()) continue;
    std::map<std::string, std::string> row;
    for (size_t i = 0; i < f.size(); ++i) row[header[i]] = f[i];
    if (row["ItemCode"] == code) rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> BoxLines(const std::string& out) {
  std::vector<std::string> boxes;
  for (const std::string& line : Lines(out))
    if (line.starts_with("[")) boxes.push_back(line);
  return boxes;
}

const fs::path kKeys = fs::path(SAYANAMI_FIXTURES_DIR) / "keys";

// A saddle between two pipes on V, HV, R, RG and RP 100. Its part code is the
// family base of the kind plus 18, the branch group: V and HV 600 (their
// groove class), R 1800, RG 2800, RP 2400; a restrained joint adds 10000.
TEST(DriverStandardFittings, ServiceSaddlesOnEveryKindThatCarriesOne) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const CommandRun run = RunDriverWithBoxes(
      "load-data " + Quoted(data.path()) + " new keys " + Quoted(kKeys / "saddles.keys") +
      " print-route save-as " + Quoted(data.out() / "saddles.SNM") +
      " materials list print-materials convert " + Quoted(data.out()));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(BoxLines(run.out), std::vector<std::string>{});
  EXPECT_NE(run.out.find(": 62 keys, boxes 0,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("convert: " + (data.out() / "ZTEMP.TXT").string() +
                         ", boxes 0, CadExported 1\n"),
            std::string::npos)
      << run.out;

  const auto rows = RouteRowsWithCode(run.out, "U");
  const std::vector<std::pair<std::string, int>> expected = {
      {"V", 618}, {"HV", 618}, {"R", 1818}, {"RG", 2818}, {"RP", 2418}};
  ASSERT_EQ(rows.size(), expected.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    auto row = rows[i];
    SCOPED_TRACE(row["PipeKind"]);
    EXPECT_EQ(row["PipeKind"], expected[i].first);
    EXPECT_EQ(row["ItemName"], "サドル付分水栓");
    EXPECT_NE(row["ItemIndex"], "0");
    EXPECT_EQ(row["Diameter"], "100");
    EXPECT_EQ(row["Category"], "1");
    EXPECT_EQ(row["Length1"], "0");
    EXPECT_EQ(row["Length2"], "0");
    EXPECT_EQ(std::stoi(row["PartCode"]) % 10000, expected[i].second);
  }
}

// An end flange closing a pipe of each size it is made in: the pipe's size
// and kind, category 4, no length, part code 3200 (water-service steel) + 19
// (flanged pieces of GP) + 53 (a GP flange) = 3272; the material table lists
// each flange at its size.
TEST(DriverStandardFittings, EndFlangesOfWaterServiceSteelPipe) {
  const sayanami::testing::DataSetCopy data(SAYANAMI_DATA_DIR);
  const CommandRun run = RunDriverWithBoxes(
      "load-data " + Quoted(data.path()) +
      " new settings-open settings-text DATAFILE 鞘並図給水.DAT settings-ok keys " +
      Quoted(kKeys / "end_flanges.keys") + " print-route save-as " +
      Quoted(data.out() / "flanges.SNM") + " materials list print-materials convert " +
      Quoted(data.out()));
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(BoxLines(run.out), std::vector<std::string>{});
  EXPECT_NE(run.out.find(": 34 keys, boxes 0,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("convert: " + (data.out() / "ZTEMP.TXT").string() +
                         ", boxes 0, CadExported 1\n"),
            std::string::npos)
      << run.out;

  for (const char* size : {"15", "20", "25", "40"}) {
    SCOPED_TRACE(size);
    const auto rows = RouteRowsWithCode(run.out, std::string("F") + size);
    ASSERT_EQ(rows.size(), 1u);
    auto row = rows[0];
    EXPECT_EQ(row["PipeKind"], "GP");
    EXPECT_EQ(row["Diameter"], size);
    EXPECT_TRUE(row["ItemName"].starts_with("フランジ")) << row["ItemName"];
    EXPECT_NE(row["ItemIndex"], "0");
    EXPECT_EQ(row["Category"], "4");
    EXPECT_EQ(row["Length1"], "0");
    EXPECT_EQ(row["Length2"], "0");
    EXPECT_EQ(row["PartCode"], "3272");
    // The material row: name, size text and code.
    EXPECT_NE(run.out.find(std::string("\tフランジ\tSGP-VB φ") + size + " (RF)\t"),
              std::string::npos);
  }
}

}  // namespace
