// The driver's material steps end to end: a route document of two stretches
// (polyethylene pipes joined by EF sockets with a reducer, then a K stretch
// with a text row, pipes with their glands and a reducer) is written with the
// document writer, opened by the driver, built in both modes and printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compute/recalc_row.h"
#include "files/file_operations.h"
#include "files/route_document_writer.h"
#include "model/settings.h"
#include "platform/cp932.h"
#include "platform/paths.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "tools/command_runner.h"
#include "tools/sample_run.h"

namespace sayanami::testing {
namespace {

namespace fs = std::filesystem;

struct Typed {
  std::u16string kind;
  double dia = 0;
  std::u16string code;
  double l1 = 0;
  double l2 = 0;
  std::u16string name{};
};

// Writes the route as a document of the bundled data set.
void WriteRoute(const fs::path& file, const std::vector<Typed>& rows) {
  TestEnvironment env;
  AppState& state = env.state;
  ApplySettingDefaults(state.settings, DefaultFolders{u"/d/", u"/c/"});
  state.settings.FILEDIR = WithTrailingSeparator(fs::path(SAYANAMI_DATA_DIR).u16string());
  ASSERT_EQ(LoadMasterCatalog(state, u"鞘並図1.DAT"), FileOpResult::Done);
  RouteTable& t = state.route;
  int32_t r = 1;
  for (const Typed& row : rows) {
    t.PipeKind[r] = row.kind;
    t.Diameter[r] = row.dia;
    t.ItemCode[r] = row.code;
    t.ItemName[r] = row.name;
    ++r;
  }
  t.RowCount = static_cast<int16_t>(rows.size());
  t.StationNo[r] = EndRowStation;
  t.ItemName[r] = kEndRowName;
  RecalcLoadedRows(state, 1, t.RowCount);
  r = 1;
  for (const Typed& row : rows) {
    t.Length1[r] = row.l1;
    t.Length2[r] = row.l2;
    t.Length1Entered[r] = row.l1 > 0 ? 1 : 0;
    ++r;
  }
  std::ofstream out(file, std::ios::binary);
  out << EncodeCp932(RouteDocumentText(state));
}

TEST(DriverMaterials, BuildsAndPrintsATwoStretchRouteInBothModes) {
  const DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path doc = data.path() / "two_stretches.SNM";
  WriteRoute(doc, {{u"P", 100, u"1", 3, 5000},
                   {u"P", 100, u"1", 2, 5000},
                   {u"P", 100, u"K75"},
                   {u"P", 75, u"1", 1, 5000},
                   {u"", 0, u"", 0, 0, kEndRowName},  // the break between the stretches
                   {u"", 0, u"", 0, 0, u"K形区間"},
                   {u"K", 150, u"1", 1, 5000},
                   {u"K", 150, u"K100"},
                   {u"K", 100, u"1", 2, 4000}});
  const CommandRun run = RunDriver("load-data " + data.path().string() + " open " + doc.string() +
                                   " materials list print-materials materials summary cad"
                                   " print-materials");
  ASSERT_EQ(run.exitCode, 0);
  const std::string head =
      "Row\tName\tSize\tKindIndex\tJointCode\tDiameter\tSizeIndex\tPartText\tItemIndex\tUnit"
      "\tQuantity\tRemark\tItemNo\n";
  // Polyethylene: the first row of 3 pipes lists 3 and writes 2 sockets
  // (they keep the pipe's unit and item index); the row of 2 counts 2 pipes
  // and 1 socket on them; the reducer takes its small end from its code.
  const std::string poly =
      "1\t直管\tHPPE φ100×5,000\t18\tP\t100\t3\t1\t2\t本\t5\t\t0\n"
      "2\tＥＦソケット\tHPPE φ100\t18\tP\t100\t3\tPS\t2\t本\t3\t\t0\n"
      "3\t直管\tHPPE φ75×5,000\t18\tP\t75\t2\t1\t2\t本\t1\t\t0\n"
      "4\tｽﾋﾟｺﾞｯﾄレデューサ\tHPPE φ100×φ75\t18\tP\t100\t3\tK75\t16\t個\t1\t\t0\n";
  // K: each pipe row brings its glands (the row of 2 pipes two of them); the
  // reducer between the pipes has no class of its own and no gland. Pipe
  // sizes carry the unit length; the row of 2 pipes lists both.
  const std::string k150 =
      "\t直管\tDIP-K-3 φ150×5,000\t1\tK\t150\t3\t1\t2\t本\t1\t\t0\n"
      "\t普通押輪\tDIP-K φ150\t1\tK\t150\t3\tFO\t2\t組\t1\t\t0\n";
  const std::string k100 =
      "\t直管\tDIP-K-3 φ100×4,000\t1\tK\t100\t2\t1\t2\t本\t2\t\t0\n"
      "\t普通押輪\tDIP-K φ100\t1\tK\t100\t2\tFO\t2\t組\t2\t\t0\n"
      "\t片落管\tDIP-K φ150×φ100\t1\tK\t150\t3\tK100\t34\t個\t1\t\t0\n";
  auto numbered = [](int32_t first, const std::string& rows) {
    std::string out;
    size_t from = 0;
    for (int32_t r = first; from < rows.size(); ++r) {
      const size_t end = rows.find('\n', from) + 1;
      out += std::to_string(r) + rows.substr(from, end - from);
      from = end;
    }
    return out;
  };
  // List: the text row heads the second block, whose empty first row is
  // cleaned away.
  const std::string list = "blocks\t2\nblock\t1\t1\t4\nblock\t2\t6\t11\n" + head + poly +
                           "6\tK形区間\t\t0\t0\t0\t0\t0\t0\t\t0\t\t0\n" + numbered(7, k150 + k100);
  // Summary: one block, no heading; K rows come first (kind 1 before 18).
  std::string polyAfterK;
  {
    std::string p = poly;
    size_t from = 0;
    while (from < p.size()) {
      const size_t tab = p.find('\t', from);
      const size_t end = p.find('\n', from) + 1;
      polyAfterK += p.substr(tab, end - tab);
      from = end;
    }
  }
  const std::string summary =
      "blocks\t1\nblock\t1\t1\t9\n" + head + numbered(1, k150 + k100 + polyAfterK);
  EXPECT_EQ(run.out, list + summary);
}

// The same route numbered for the drawing: the links of its route rows and
// of row 504 (the EF socket of the last polyethylene row of several pipes),
// and the table in the association form (list) and the bracketed size form
// (summary).
TEST(DriverMaterials, LinksAndNamesTheTwoStretchRoute) {
  const DataSetCopy data(SAYANAMI_DATA_DIR);
  const fs::path doc = data.path() / "two_stretches.SNM";
  WriteRoute(doc, {{u"P", 100, u"1", 3, 5000},
                   {u"P", 100, u"1", 2, 5000},
                   {u"P", 100, u"K75"},
                   {u"P", 75, u"1", 1, 5000},
                   {u"", 0, u"", 0, 0, kEndRowName},
                   {u"", 0, u"", 0, 0, u"K形区間"},
                   {u"K", 150, u"1", 1, 5000},
                   {u"K", 150, u"K100"},
                   {u"K", 100, u"1", 2, 4000}});
  const CommandRun run = RunDriver(
      "load-data " + data.path().string() + " open " + doc.string() +
      " set JWCNO 1 set TYOKUKAN 2 set NAMEFORM 2 materials list print-links print-materials"
      " set NAMEFORM 1 materials summary print-materials");
  ASSERT_EQ(run.exitCode, 0);
  std::ifstream expected(fs::path(SAYANAMI_FIXTURES_DIR) / "expected" / "links_two_stretches.tsv",
                         std::ios::binary);
  const std::string want{std::istreambuf_iterator<char>(expected),
                         std::istreambuf_iterator<char>()};
  EXPECT_EQ(run.out, want);
  // A changed table leaves the new output in the build folder for review.
  if (run.out != want)
    std::ofstream(fs::path(SAYANAMI_BINARY_DIR) / "links_two_stretches.tsv") << run.out;
}

// A cut pipe shorter than half a millimetre shows no digit in millimetres:
// its size text names the length 0 (followed by the joint pair of its ends
// where it has one, as any length), so that the material list, the summary
// with its cut-pipe schedule and the quantity export read it back. The NS
// sample's 甲切管 on row 18 meets the tee of row 19, which kind z leaves
// without a code (no pair) and kind K leaves a tee of another joint (pair
// NS-K, ".41").
TEST(DriverMaterials, ACutPipeBelowHalfAMillimetreIsListedAsZero) {
  const struct {
    const char* teeKind;
    const char* length;
    const char* settings;
    const char* size;
  } cases[] = {
      {"z", "0.4", "", "DIP-NS-1 φ150×0"},
      {"z", "0.0005", "", "DIP-NS-1 φ150×0"},
      {"z", "0.6", "", "DIP-NS-1 φ150×1"},
      {"z", "0.4", "set SUNNPOUHYOUZI 1 ", "DIP-NS-1 φ150×0.000"},
      {"K", "0.4", "", "DIP-NS-1 φ150×0.41"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.teeKind) + " " + c.length + " " + c.settings);
    const SampleRun s = RunOnSample("NS形配水本管.SNM",
                                    std::string(c.settings) + "key 38 3 " + c.teeKind +
                                        " Enter 0 key 35 6 " + c.length +
                                        " Enter 0 materials list print-materials materials summary "
                                        "print-materials quantity-rows summary export-quantities "
                                        "OUT/quantities.xlsx list");
    ASSERT_EQ(s.run.exitCode, 0) << s.run.out;
    EXPECT_EQ(s.boxes, "");
    const std::string piece = std::string("\t甲切管\t") + c.size + "\t";
    const size_t inList = s.run.out.find(piece);
    ASSERT_NE(inList, std::string::npos) << s.run.out;
    EXPECT_NE(s.run.out.find(piece, inList + 1), std::string::npos) << "in the summary";
    EXPECT_NE(s.run.out.find("quantity-rows summary: built, boxes 0\n"), std::string::npos);
    EXPECT_NE(s.run.out.find("export-quantities: written\n"), std::string::npos);
  }
}

// A straight pipe of n pipes whose code is made a cut pipe by a Shift+Enter
// (not recorded) and whose diameter is then undone keeps its count: the row
// reads 甲切管 with n over 6,000, as the grid shows and the file keeps. The
// cut-pipe schedule holds 300 pieces: 300 build; 301 are refused with a
// warning that names the row, by 材料集計, the quantity export and the CAD
// conversion alike, and nothing is written.
TEST(DriverMaterials, MoreCutPiecesThanTheScheduleHoldsAreRefusedByName) {
  for (const char* count : {"300", "301"}) {
    SCOPED_TRACE(count);
    const DataSetCopy data(SAYANAMI_DATA_DIR);
    const TempFolder out;
    const fs::path boxes = out.path() / "boxes.txt";
    const CommandRun run = RunDriverKeepingBoxes(
        "load-data " + Quoted(data.path()) +
            " new key 1 3 S2 Enter 0 key 1 4 350 Enter 0 key 1 5 1 Enter 0 key 1 6 " + count +
            " Enter 0 key 3 1 2 Enter 0 key 5 1 9999 Enter 0 key 3 3 SW Enter 0 insert-row 1 "
            "key 3 4 150 Enter 0 key 3 5 2 Enter 4 key 3 5 '' Esc 0 key 3 4 '' Esc 0 "
            "save-as " +
            Quoted(out.path() / "route.SNM") +
            " materials list materials summary export-quantities " + Quoted(out.path() / "q.xlsx") +
            " list convert " + Quoted(out.path()),
        boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string shown = fs::exists(boxes) ? ReadBytes(boxes) : "";
    if (std::string(count) == "300") {
      EXPECT_EQ(shown.find("切管"), std::string::npos) << shown;
      EXPECT_EQ(run.out.find("refused"), std::string::npos) << run.out;
      EXPECT_NE(run.out.find("export-quantities: written\n"), std::string::npos) << run.out;
      continue;
    }
    const std::string box =
        "[鞘並図の自動作図] 切管が切管調書に入る本数( 300 本 )より多いため、材料表を作れません。"
        "No 1 の甲切管は 301 本です。切管の本数を確認してください。\n";
    size_t at = 0;
    int seen = 0;
    for (; (at = shown.find(box, at)) != std::string::npos; at += box.size()) ++seen;
    EXPECT_EQ(seen, 4) << shown;  // list, summary, export, conversion
    EXPECT_EQ(shown.find("error"), std::string::npos) << shown;
    EXPECT_NE(run.out.find("materials list: refused\nmaterials summary: refused\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("export-quantities: the build failed\n"), std::string::npos);
    EXPECT_NE(run.out.find("convert: none"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(out.path() / "ZTEMP.TXT"));
    EXPECT_FALSE(fs::exists(out.path() / "q.xlsx"));
  }
}

}  // namespace
}  // namespace sayanami::testing
