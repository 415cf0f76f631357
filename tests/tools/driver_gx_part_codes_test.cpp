// A GX route through the driver: opening it refreshes the input view, which
// stores each row's part code; the station calculation's G-Link check then
// reads those stored codes. Two documents differ only in the bend's name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

struct ScratchDriverGxPartCodes {
  fs::path dir = fs::temp_directory_path() / ("sayanami-driver-gx-" + std::to_string(::getpid()));
  fs::path data = dir / "data";
  fs::path boxes = dir / "boxes.txt";
  ScratchDriverGxPartCodes() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(fs::path(SAYANAMI_FIXTURES_DIR) / "dataset", data);
  }
  ~ScratchDriverGxPartCodes() { fs::remove_all(dir); }
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One route row of print-route: the columns asked for, by their heads.
using RouteRow = std::map<std::string, std::string>;

struct GxRun {
  int exitCode = 0;
  std::vector<RouteRow> rowsAfterOpen;  // rows 1 to 3
  std::string stationLine;              // the recalc-stations line
  std::vector<RouteRow> rowsAfterCalc;
  std::string boxes;  // the message boxes' texts, one a line
};

// Reads the three route rows of a print-route table starting at lines[at].
std::vector<RouteRow> RouteRows(const std::vector<std::string>& lines, size_t at) {
  std::vector<RouteRow> rows;
  if (at + 3 >= lines.size()) return rows;
  const std::vector<std::string> head = Split(lines[at], '\t');
  for (size_t i = at + 1; i <= at + 3; ++i) {
    const std::vector<std::string> fields = Split(lines[i], '\t');
    RouteRow row;
    for (size_t c = 0; c < head.size() && c < fields.size(); ++c) row[head[c]] = fields[c];
    rows.push_back(row);
  }
  return rows;
}

GxRun RunGx(const char* document) {
  ScratchDriverGxPartCodes s;
  const std::string doc = std::string(SAYANAMI_FIXTURES_DIR) + "/documents/" + document;
  // The boxes go to standard error: kept in a file of their own.
  const sayanami::testing::CommandRun run = sayanami::testing::RunCommand(
      "sh -c \"'" + std::string(SAYANAMI_DRIVER_PATH) + "' load-data '" + s.data.string() +
      "' open '" + doc + "' print-route recalc-stations print-route 2>'" + s.boxes.string() +
      "'\"");
  GxRun out;
  out.exitCode = run.exitCode;
  const std::vector<std::string> lines = Split(run.out, '\n');
  // Each table: its head, rows 1 to 3 and the end row.
  out.rowsAfterOpen = RouteRows(lines, 0);
  if (lines.size() > 5) out.stationLine = lines[5];
  out.rowsAfterCalc = RouteRows(lines, 6);
  for (const std::string& line : Split(ReadFile(s.boxes), '\n'))
    out.boxes += line.substr(line.find("] ") + 2) + "\n";
  return out;
}

// The route: a P-Link cut pipe "7", a restrained G-Link 45° bend "-U45" and a
// pipe with its socket on the right. Part codes (GX base 2700):
//   row 1, cut pipe "7": + 2 (cut pipes) + 25 (GX code "7")          = 2727
//   row 2, "-U45" named "-曲管": + 50 (reversed name; the code loses its
//          "-") + 9 (socket bends) + 1 (restrained GX bend joined on its
//          left, free on its right) + 10000 (restraint 1)           = 12760
//   row 3, pipe "1", diameter -150: + 25 (socket on the right) + 1     = 2726
// 12760 is one of the G-Link pieces the check knows: no G-Link box between
// the cut pipe and the bend, none after it.
TEST(DriverGxPartCodes, TheGLinkCheckReadsTheStoredCodes) {
  const GxRun run = RunGx("gx_glink.SNM");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.rowsAfterOpen.size(), 3u);
  ASSERT_EQ(run.rowsAfterCalc.size(), 3u);
  const char* const expected[] = {"2727", "12760", "2726"};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(run.rowsAfterOpen[i].at("PartCode"), expected[i]) << "row " << i + 1;
    EXPECT_EQ(run.rowsAfterCalc[i].at("PartCode"), expected[i]) << "row " << i + 1;
  }
  EXPECT_EQ(run.rowsAfterOpen[1].at("Restraint"), "1");
  EXPECT_EQ(run.stationLine, "recalc-stations 1: stop row 4, boxes 0");
  EXPECT_EQ(run.boxes, "");
}

// The same route with the bend named without "-": its code keeps the "-",
// no rule group holds, and the part code is the blank picture's with the
// restraint: 100 + 10000 = 10100. Not a G-Link piece, so the check asks for
// one before the bend (the cut pipe's side) and finds the one after it
// superfluous (the reversed pipe's side).
TEST(DriverGxPartCodes, AnotherStoredCodeChangesTheCheck) {
  const GxRun run = RunGx("gx_glink_unreversed.SNM");
  ASSERT_EQ(run.exitCode, 0);
  ASSERT_EQ(run.rowsAfterCalc.size(), 3u);
  EXPECT_EQ(run.rowsAfterCalc[1].at("PartCode"), "10100");
  EXPECT_EQ(run.rowsAfterCalc[1].at("Restraint"), "1");
  EXPECT_EQ(run.stationLine, "recalc-stations 1: stop row 4, boxes 2");
  EXPECT_EQ(run.boxes,
            "No 1 と　No 2　には、G-Linkが必要です。\n"
            "No 2 と　No 3　には、G-Linkが不要です。\n");
}

}  // namespace
