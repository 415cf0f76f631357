// The CAD conversion through the driver: the bundled sample routes convert
// into well-formed CAD text files, the same route gives the same bytes twice,
// and a small route of counted runs (one across a wrap), single pipes, a
// branch and a section break is held byte for byte (its drawing was looked
// at through tests/tools/jwc_svg.py before it was kept).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime_text.h"
#include "support/jwc_records.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the bundled data set and an output folder.
struct Scratch {
  fs::path dir = fs::temp_directory_path() / ("sayanami-cad-" + std::to_string(::getpid()));
  fs::path data = dir / "data";
  fs::path out = dir / "out";
  Scratch() {
    fs::remove_all(dir);
    fs::create_directories(out);
    fs::create_directories(data);
    for (const auto& entry : fs::directory_iterator(SAYANAMI_DATA_DIR))
      if (entry.is_regular_file()) fs::copy(entry.path(), data / entry.path().filename());
  }
  ~Scratch() { fs::remove_all(dir); }

  // Converts the route document into the output folder, after the driver
  // steps given (settings); the file's bytes.
  std::string Convert(const fs::path& route, const std::string& steps = "") {
    const auto run =
        sayanami::testing::RunDriver("load-data " + Quoted(data) + " open " + Quoted(route) + " " +
                                     steps + " convert " + Quoted(out));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "convert: " + (out / "ZTEMP.TXT").string() + ", boxes 0, CadExported 1\n");
    return ReadWhole(out / "ZTEMP.TXT");
  }
};

TEST(DriverCadConversion, EverySampleRouteConvertsIntoAWellFormedFile) {
  Scratch s;
  for (const char* name : {"NS形配水本管.SNM", "ポリエチレン配水管.SNM", "塩ビ配水管.SNM"}) {
    SCOPED_TRACE(name);
    const fs::path route = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(name);
    const std::string bytes = s.Convert(route);
    // Every line parses (the parser fails the test on a malformed line).
    const auto records = sayanami::testing::ParseJwcRecords(bytes);
    const auto lines = sayanami::testing::JwcLines(bytes);
    ASSERT_GT(lines.size(), 100u);
    // The drawing lies between the header's layer names and the sheet's
    // "lg1", which the table title follows.
    const auto names = std::find(lines.begin(), lines.end(), u"lgn 材料表");
    ASSERT_NE(names, lines.end());
    const auto sheet = std::find(names, lines.end(), u"lg1");
    ASSERT_NE(sheet, lines.end());
    EXPECT_GT(sheet - names, 50);
    EXPECT_NE(std::find_if(sheet, lines.end(),
                           [](const std::u16string& l) {
                             return l.find(u"材   料   表") != std::u16string::npos;
                           }),
              lines.end());
    EXPECT_EQ(std::vector<std::u16string>(lines.end() - 5, lines.end()),
              (std::vector<std::u16string>{u"lg0", u"ly0", u"lc1", u"lt1", u"cn3"}));
    EXPECT_EQ(s.Convert(route), bytes);
  }
}

TEST(DriverCadConversion, TheSmallRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(s.Convert(fixtures / "documents" / "cad_route.SNM"),
            ReadWhole(fixtures / "expected" / "cad_route.TXT"));
}

// An R line with a flange and a drain, an RP line with a TN piece and a
// hydrant, a GX line with liners and cut pipes "3" and "6", and X rows that
// start and end a stretch (its drawing was looked at once as SVG).
TEST(DriverCadConversion, TheRouteOfRLinesLinersCutPipesAndXRowsIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const fs::path route = fixtures / "documents" / "cad_route_r_gx_x.SNM";
  const std::string bytes = s.Convert(route);
  EXPECT_EQ(bytes, ReadWhole(fixtures / "expected" / "cad_route_r_gx_x.TXT"));
  EXPECT_EQ(s.Convert(route), bytes);
}

// R, RG and RP junction rows, FR and TO rows, transition pieces, T1K and
// T2K short pipes, PL beside a liner, UT, PE ends and a drain, with their
// item balloons (its drawing was looked at through tests/tools/jwc_svg.py).
TEST(DriverCadConversion, TheJunctionAndEndRowsRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string bytes =
      s.Convert(fixtures / "documents" / "junction_rows_route.SNM", "set JWCNO 1");
  EXPECT_EQ(bytes, ReadWhole(fixtures / "expected" / "junction_rows_route.TXT"));
  sayanami::testing::ParseJwcRecords(bytes);
}

// A polyethylene run with a reducer and two transition joints, and an NS
// line with a counted run that wraps inside (pipes drawn one by one with the
// count written), socket-spigot and spigot-socket reducers and a K reducer.
TEST(DriverCadConversion, TheReducerRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(s.Convert(fixtures / "documents" / "cad_reducers_route.SNM"),
            ReadWhole(fixtures / "expected" / "cad_reducers_route.TXT"));
}

// Tees (plain, flanged, with a hydrant and with an air valve), bends with
// their "UP" and "DN" marks, a valve, a collar, a sleeve at a bend point and
// a cap, with the balloons on (looked at through jwc_svg.py before it was
// kept).
TEST(DriverCadConversion, TheFittingRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string bytes = s.Convert(fixtures / "documents" / "cad_fittings.SNM");
  EXPECT_EQ(bytes, ReadWhole(fixtures / "expected" / "cad_fittings.TXT"));
  const auto lines = sayanami::testing::JwcLines(bytes);
  for (const char16_t* mark : {u"\"UP", u"\"DN", u"\"Ｈ", u"\"Ａ"})
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [mark](const std::u16string& l) { return l.find(mark) != std::u16string::npos; }),
              lines.end());
}

}  // namespace
