// The CAD conversion through the driver: the bundled sample routes convert
// into well-formed CAD text files, the same route gives the same bytes twice,
// and a small route of counted runs (one across a wrap), single pipes, a
// branch and a section break is held byte for byte (its drawing was looked
// at through tests/tools/jwc_svg.py before it was kept).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime_text.h"
#include "support/jwc_records.h"
#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::Quoted;

std::string ReadWholeDriverCadConversion(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A copy of the bundled data set and an output folder.
struct Scratch : sayanami::testing::DataSetCopy {
  Scratch() : DataSetCopy(SAYANAMI_DATA_DIR) {}

  // Converts the route document into the output folder, after the driver
  // steps given (settings); the file's bytes.
  std::string Convert(const fs::path& route, const std::string& steps = "") {
    const auto run =
        sayanami::testing::RunDriver("load-data " + Quoted(path()) + " open " + Quoted(route) +
                                     " " + steps + " convert " + Quoted(out()));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "convert: " + (out() / "ZTEMP.TXT").string() + ", boxes 0, CadExported 1\n");
    return ReadWholeDriverCadConversion(out() / "ZTEMP.TXT");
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

// The flange sizes of each sample's material table, whose lengths have no
// decimals, stand on the drawing's sheet with their joint tail once.
TEST(DriverCadConversion, TheSampleSheetsWriteEachJointTailOnce) {
  Scratch s;
  const struct {
    const char* name;
    std::vector<std::u16string> sizes;
  } samples[] = {
      {"NS形配水本管.SNM", {u"DIP-NS φ150×φ75 (GF)", u"DIP-F φ75×300mm (RF-GF)"}},
      {"ポリエチレン配水管.SNM",
       {u"DIP-F φ75×300mm (RF-RF)", u"HPPE φ100×φ75 (RF)", u"HPPE φ75×φ75 (RF)"}},
      {"塩ビ配水管.SNM", {u"DIP-F φ75×300mm (RF-RF)", u"FCD φ100×φ75 (RF)"}},
  };
  for (const auto& sample : samples) {
    SCOPED_TRACE(sample.name);
    const auto records = sayanami::testing::ParseJwcRecords(
        s.Convert(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path(sample.name)));
    const auto sheet = std::find_if(records.begin(), records.end(),
                                    [](const auto& r) { return r.line == u"lg1"; });
    ASSERT_NE(sheet, records.end());
    std::vector<std::u16string> texts;
    for (auto r = sheet; r != records.end(); ++r)
      if (r->kind == sayanami::testing::JwcRecordKind::Text) texts.push_back(r->text);
    for (const std::u16string& size : sample.sizes)
      EXPECT_NE(std::find(texts.begin(), texts.end(), size), texts.end()) << sayanami::ToUtf8(size);
    for (const std::u16string& text : texts)
      EXPECT_EQ(text.find(u")("), std::u16string::npos) << sayanami::ToUtf8(text);
  }
}

// A conversion refused for a route without a file name (here the empty
// route of a start, which a file that failed to read leaves as it was)
// writes nothing, and the step says so even though the refusal hides the
// dialog; the file of an earlier conversion stays as it was. The boxes: the
// end-of-input question of the unfinished route, then the refusal.
TEST(DriverCadConversion, ARefusedConversionReportsNoFile) {
  Scratch s;
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM");
  const std::string earlier = s.Convert(sample);
  const std::string bytes = ReadWholeDriverCadConversion(sample);
  const fs::path cut = s.out() / "cut.SNM";
  // Cut in its header, which is refused whole.
  sayanami::testing::WriteBytes(cut, bytes.substr(0, bytes.find("\r\n") - 10));
  const auto run =
      sayanami::testing::RunDriver("load-data " + Quoted(s.path()) + " expect-error open " +
                                   Quoted(cut) + " expect-error convert " + Quoted(s.out()));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "convert: none, boxes 2, CadExported 0\n");
  EXPECT_EQ(ReadWholeDriverCadConversion(s.out() / "ZTEMP.TXT"), earlier);
  // Unannounced, the refusal ends the run.
  EXPECT_EQ(sayanami::testing::RunDriver("load-data " + Quoted(s.path()) + " expect-error open " +
                                         Quoted(cut) + " convert " + Quoted(s.out()))
                .exitCode,
            4);
}

// The conversion says where it writes: a folder that does not exist is
// named in its error box, and nothing is written; a file written into a
// folder given relative to the current one, or into the current one itself
// (an empty 変換先フォルダ名, as the bundled settings file has it), is named
// with its full path; a folder named in full needs no word.
TEST(DriverCadConversion, TheConversionSaysWhereItWrites) {
  Scratch s;
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM");
  const fs::path boxes = s.out() / "boxes.txt";
  const fs::path data = fs::canonical(s.path());
  fs::create_directory(data / "sub");
  const std::string open = "load-data " + Quoted(s.path()) + " open " + Quoted(sample) + " ";
  const fs::path missing = s.out() / "nowhere";
  const struct {
    const char* what;
    std::string steps;
    std::string out;
    std::string boxes;
  } cases[] = {
      {"a folder that does not exist", "expect-error convert " + Quoted(missing),
       "convert: none, boxes 1, CadExported 0\n",
       "[鞘並図の自動作図 エラー] JWW変換先フォルダ名エラーNo(76 ) = パスが見つかりません。\n"
       "変換先フォルダ( " +
           missing.string() +
           "/ )にファイルを書き込めませんでした、変換先フォルダ名を確認してください。\n"},
      {"an empty folder", "convert", "convert: ZTEMP.TXT, boxes 1, CadExported 1\n",
       "[鞘並図の自動作図] 変換したファイルは ( " + (data / "ZTEMP.TXT").string() +
           " ) に書き込みました。\n"},
      {"a folder relative to the current one",
       "settings-open settings-text JWCDIR sub settings-ok convert",
       "convert: sub/ZTEMP.TXT, boxes 1, CadExported 1\n",
       "[鞘並図の自動作図] 変換したファイルは ( " + (data / "sub" / "ZTEMP.TXT").string() +
           " ) に書き込みました。\n"},
      {"a folder named in full", "convert " + Quoted(s.out()),
       "convert: " + (s.out() / "ZTEMP.TXT").string() + ", boxes 0, CadExported 1\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = sayanami::testing::RunDriverKeepingBoxes(open + c.steps, boxes);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(ReadWholeDriverCadConversion(boxes), c.boxes);
  }
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_TRUE(fs::exists(data / "ZTEMP.TXT"));
  EXPECT_TRUE(fs::exists(data / "sub" / "ZTEMP.TXT"));
}

// A straight-pipe row of 10,000 pipes (one more than the 長さ column takes;
// a document can hold it, as an older IP間計算 wrote it) in the styles that
// draw a counted run pipe by pipe, 20 mm a pipe: the 農水 style, either
// way along the sheet, and 直管の本数 本数記入. The drawing would run 300
// lines down the sheet into a file of some 300,000 lines (2,125,000 pipes
// made one of 52 million lines, 763 MB): the conversion says which row and
// why, writes nothing and leaves the dialog open. The default style draws
// the run as one abbreviated symbol, inside the sheet.
TEST(DriverCadConversion, ARowOfMorePipesThanTheDrawingLaysOneByOneIsRefusedByName) {
  Scratch s;
  const fs::path sample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM");
  const std::string earlier = s.Convert(sample);
  const fs::path route = fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "ten_thousand_pipes.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  const std::string open = "load-data " + Quoted(s.path()) + " open " + Quoted(route) + " ";
  for (const char* settings :
       {"set SAKUZU 3", "set SAKUZU 3 set SAKUZUHOUKOU 3", "set TYOKUKAN 2"}) {
    SCOPED_TRACE(settings);
    const auto run = sayanami::testing::RunDriverKeepingBoxes(
        open + settings + " expect-error convert " + Quoted(s.out()), boxes);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "convert: none, boxes 1, CadExported 0\n");
    EXPECT_EQ(ReadWholeDriverCadConversion(boxes),
              "[JWC変換エラー] No 1 の直管の本数( 10,000 本 )が 1 本ずつ描ける本数( 9,999 本 )"
              "を越えるため、変換できません。作図様式が農水仕様のとき、または直管の本数が本数記入"
              "のときは、直管を 1 本ずつ描きます。直管の本数を確認してください。\n");
    // Compared whole, not printed: a drawing of every pipe is megabytes long.
    EXPECT_TRUE(ReadWholeDriverCadConversion(s.out() / "ZTEMP.TXT") == earlier)
        << "the file of the earlier conversion was replaced";
  }
  const std::string bytes = s.Convert(route);
  EXPECT_LT(sayanami::testing::JwcLines(bytes).size(), 1000u);
}

// Its two stretches, whose end rows carry No.1 while the walk left their
// station distances 0 (no span ends there), end on a 工事終点 flag showing
// No.1 (they had none).
TEST(DriverCadConversion, TheSmallRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(s.Convert(fixtures / "documents" / "cad_route.SNM"),
            ReadWholeDriverCadConversion(fixtures / "expected" / "cad_route.TXT"));
}

// An R line with a flange and a drain, an RP line with a TN piece and a
// hydrant, a GX line with liners and cut pipes "3" and "6", and X rows that
// start and end a stretch (its drawing was looked at once as SVG). The
// document's last three stretches were never calculated: their flags show
// the stations their lengths give, as after 測点計算 (the RP end 4,000 + 500
// + 4,000 + 0 + 4,000 = No.0＋12.50, the GX end 5,000 + 60 + 2,500 + 60 +
// 5,000 + 1,500 + 60 + 5,000 = No.0＋19.18, the existing pipes after the
// existing 12,000 No.0＋12.00 and after the K pipes 12,000 + 10,000 =
// No.1＋2.00; the flags showed no station). The K pipes after the existing
// pipe that begins the last stretch are where the works begin: their flag
// reads 工事始点 (it read 既設管), as after one that begins the route.
// The existing pipes of 8,000 and 6,000 that end it are where the works
// end: their first flag reads 工事終点 at No.1＋2.00 (it read 既設管, and the
// stretch had no 工事終点).
// The last stretch starts a new line: the span over its first existing pipe
// runs from the stretch's first station No.0 to 工事始点 No.0＋12.00,
// 12,000, the pipe's own length (it read 7,180 = 19,180 − 12,000, measured
// from the GX stretch's end No.0＋19.18 on the line before).
TEST(DriverCadConversion, TheRouteOfRLinesLinersCutPipesAndXRowsIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const fs::path route = fixtures / "documents" / "cad_route_r_gx_x.SNM";
  const std::string bytes = s.Convert(route);
  EXPECT_EQ(bytes, ReadWholeDriverCadConversion(fixtures / "expected" / "cad_route_r_gx_x.TXT"));
  EXPECT_EQ(s.Convert(route), bytes);
}

// Category and item index of the X rows of a print-route output, one
// "row:category:item" a row, read by the header's column names.
std::vector<std::string> XRowCategories(const std::string& printed) {
  std::vector<std::vector<std::string>> table;
  std::istringstream in(printed.substr(printed.find("Row\t")));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (!table.empty() && fields.size() != table[0].size()) break;
    table.push_back(fields);
  }
  const auto column = [&](const std::string& name) {
    return std::find(table[0].begin(), table[0].end(), name) - table[0].begin();
  };
  const auto kind = column("PipeKind"), category = column("Category"), item = column("ItemIndex");
  std::vector<std::string> rows;
  for (size_t r = 1; r < table.size(); ++r)
    if (table[r][kind] == "X")
      rows.push_back(table[r][0] + ":" + table[r][category] + ":" + table[r][item]);
  return rows;
}

// X rows whose document holds no category (0, as the older layouts read)
// take the category of the catalogue item every X row finds, the size list:
// 1, so that they are drawn; the drawing is the one of the same document
// with the category stored.
TEST(DriverCadConversion, XRowsWithoutAStoredCategoryAreDrawnAsCategoryOne) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  std::string doc = ReadWholeDriverCadConversion(fixtures / "documents" / "cad_route_r_gx_x.SNM");
  int32_t cleared = 0;
  for (size_t at = doc.find(",\"X\","); at != std::string::npos; at = doc.find(",\"X\",", at + 1)) {
    // The 16th field of a row record (the 12th after the pipe kind) is its category.
    size_t field = at + 1;
    for (int32_t n = 0; n < 12; ++n) field = doc.find(',', field) + 1;
    ASSERT_EQ(doc.compare(field, 2, "1,"), 0);
    doc[field] = '0';
    ++cleared;
  }
  ASSERT_EQ(cleared, 3);
  const fs::path route = s.out() / "x_rows_without_category.SNM";
  std::ofstream(route, std::ios::binary) << doc;

  const auto run = sayanami::testing::RunDriver("load-data " + Quoted(s.path()) + " open " +
                                                Quoted(route) + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(XRowCategories(run.out), (std::vector<std::string>{"22:1:1", "25:1:1", "26:1:1"}));
  EXPECT_EQ(s.Convert(route),
            ReadWholeDriverCadConversion(fixtures / "expected" / "cad_route_r_gx_x.TXT"));
}

// X rows typed through the editor get category 1 (and the kind's first item),
// keep it through saving and opening, and are drawn: their lengths stand in
// the dimension texts.
TEST(DriverCadConversion, TypedXRowsKeepCategoryOneAndAreDrawn) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const fs::path route = s.out() / "x_rows.SNM";
  const auto run = sayanami::testing::RunDriver(
      "load-data " + Quoted(s.path()) + " new keys " + Quoted(fixtures / "keys" / "x_rows.keys") +
      " print-route save-as " + Quoted(route) + " new open " + Quoted(route) + " print-route");
  ASSERT_EQ(run.exitCode, 0);
  const size_t reopened = run.out.rfind("\nRow\t") + 1;
  // Every X row's item is the kind's first, as opening finds it again.
  EXPECT_EQ(XRowCategories(run.out.substr(0, reopened)),
            (std::vector<std::string>{"1:1:1", "4:1:1", "5:1:1"}));
  EXPECT_EQ(XRowCategories(run.out.substr(reopened)),
            (std::vector<std::string>{"1:1:1", "4:1:1", "5:1:1"}));
  const auto lines = sayanami::testing::JwcLines(s.Convert(route));
  for (const char16_t* text : {u"\"12,000", u"\"14,000"}) {
    SCOPED_TRACE(sayanami::ToUtf8(text));
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [text](const std::u16string& l) {
                             return l.starts_with(u"cs ") && l.ends_with(text);
                           }),
              lines.end());
  }
}

// R, RG and RP junction rows, FR and TO rows, transition pieces, T1K and
// T2K short pipes, PL beside a liner, UT, PE ends and a drain, with their
// item balloons (its drawing was looked at through tests/tools/jwc_svg.py).
// Each stretch ends on a 工事終点 flag with its end row's No.1, where no
// span ends (it had none).
TEST(DriverCadConversion, TheJunctionAndEndRowsRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string bytes =
      s.Convert(fixtures / "documents" / "junction_rows_route.SNM", "set JWCNO 1");
  EXPECT_EQ(bytes, ReadWholeDriverCadConversion(fixtures / "expected" / "junction_rows_route.TXT"));
  sayanami::testing::ParseJwcRecords(bytes);
}

// The route drawn right to left holds the same figures: as many lines,
// circles, arcs and texts as drawn left to right. Its reversed "PEU" end
// piece (row 48) is the figure that went missing right to left.
TEST(DriverCadConversion, TheJunctionRouteDrawsTheSameRecordsInBothDirections) {
  Scratch s;
  const fs::path route = fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "junction_rows_route.SNM";
  using sayanami::testing::JwcRecordKind;
  const auto counts = [&](const char* direction) {
    const auto records = sayanami::testing::ParseJwcRecords(
        s.Convert(route, std::string("set JWCNO 1 set SAKUZUHOUKOU ") + direction));
    std::vector<size_t> out;
    for (JwcRecordKind kind :
         {JwcRecordKind::Line, JwcRecordKind::Circle, JwcRecordKind::Arc, JwcRecordKind::Text})
      out.push_back(sayanami::testing::RecordsOfKind(records, kind).size());
    out.push_back(records.size());
    return out;
  };
  EXPECT_EQ(counts("1"), counts("0"));
}

// Quantity and item number of the material rows that the conversion left,
// keyed by "name size", read by the header's column names of print-materials.
struct ListedPiece {
  std::string name, size;
  double quantity = 0;
  std::string itemNo;
};

std::vector<ListedPiece> ListedPieces(const std::string& printed) {
  std::istringstream in(printed.substr(printed.find("Row\tName\t")));
  std::vector<std::string> head;
  std::vector<ListedPiece> out;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (head.empty()) {
      head = fields;
      continue;
    }
    const auto at = [&](const char* name) {
      const size_t i = std::find(head.begin(), head.end(), name) - head.begin();
      return i < fields.size() ? fields[i] : std::string();
    };
    out.push_back({at("Name"), at("Size"), std::atof(at("Quantity").c_str()), at("ItemNo")});
  }
  return out;
}

// The numbers written in the item balloons (a circle of radius 3.25 and the
// text that follows it).
std::vector<std::string> BalloonNumbers(const std::string& bytes) {
  const auto records = sayanami::testing::ParseJwcRecords(bytes);
  std::vector<std::string> out;
  for (size_t i = 0; i < records.size(); ++i) {
    if (records[i].kind != sayanami::testing::JwcRecordKind::Circle ||
        records[i].numbers.size() != 3 || records[i].numbers[2] != 3.25)
      continue;
    for (size_t j = i + 1; j < records.size(); ++j) {
      if (records[j].kind == sayanami::testing::JwcRecordKind::Text) {
        out.push_back(sayanami::ToUtf8(records[j].text));
        break;
      }
    }
  }
  return out;
}

// Hydrants and air valves on R and RG lines (their cheese, the hydrant and
// the air valve), a hydrant and an air valve on an S50 line, and a plain and a
// vortex ("HU") hydrant on an NS line, numbered: every tee, hydrant, air
// valve, repair valve and flanged short pipe of the material table carries as
// many balloons as the table counts pieces.
TEST(DriverCadConversion, EveryPieceOfTheHydrantAndAirValveStacksIsNumbered) {
  Scratch s;
  const fs::path route = fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "balloon_rows_route.SNM";
  const auto run =
      sayanami::testing::RunDriver("load-data " + Quoted(s.path()) + " open " + Quoted(route) +
                                   " set JWCNO 1 convert " + Quoted(s.out()) + " print-materials");
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<std::string> balloons =
      BalloonNumbers(ReadWholeDriverCadConversion(s.out() / "ZTEMP.TXT"));
  size_t pieces = 0;
  for (const ListedPiece& piece : ListedPieces(run.out)) {
    static const char* const kStackWords[] = {"Ｔ字管", "チーズ", "消火栓",
                                              "空気弁", "補修弁", "フランジ短管"};
    const bool stacked =
        std::any_of(std::begin(kStackWords), std::end(kStackWords),
                    [&](const char* word) { return piece.name.find(word) != std::string::npos; });
    if (!stacked || piece.quantity <= 0) continue;
    SCOPED_TRACE(piece.name + " " + piece.size);
    ++pieces;
    EXPECT_EQ(static_cast<double>(std::count(balloons.begin(), balloons.end(), piece.itemNo)),
              piece.quantity);
  }
  EXPECT_GE(pieces, 15u);
}

// The polyethylene sample with pipe counts and item numbers: the last socket
// of a counted run is numbered with the socket of the run's own size. Each
// socket item is written once for every socket row of its size and once for
// every counted run of that size: the sample has four φ75 socket rows and
// one counted φ75 run, so the φ75 socket's number stands five times (the
// φ100 runs must not borrow it).
TEST(DriverCadConversion, ACountedRunIsNumberedWithTheSocketOfItsSize) {
  Scratch s;
  const fs::path sample =
      fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("ポリエチレン配水管.SNM");
  const auto run = sayanami::testing::RunDriver(
      "load-data " + Quoted(s.path()) + " open " + Quoted(sample) +
      " set JWCNO 1 set TYOKUKAN 2 convert " + Quoted(s.out()) + " print-materials");
  ASSERT_EQ(run.exitCode, 0);
  const std::vector<std::string> balloons =
      BalloonNumbers(ReadWholeDriverCadConversion(s.out() / "ZTEMP.TXT"));
  const std::vector<ListedPiece> pieces = ListedPieces(run.out);
  const auto socket = std::find_if(pieces.begin(), pieces.end(), [](const ListedPiece& p) {
    return p.name == "EFソケット" && p.size == "HPPE φ75";
  });
  ASSERT_NE(socket, pieces.end());
  EXPECT_EQ(std::count(balloons.begin(), balloons.end(), socket->itemNo), 5);
}

// A polyethylene run with a reducer and two transition joints, and an NS
// line with a counted run that wraps inside (pipes drawn one by one with the
// count written), socket-spigot and spigot-socket reducers and a K reducer.
// Both stretches end on a 工事終点 flag with their end rows' No.1 (they had
// none).
TEST(DriverCadConversion, TheReducerRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  EXPECT_EQ(s.Convert(fixtures / "documents" / "cad_reducers_route.SNM"),
            ReadWholeDriverCadConversion(fixtures / "expected" / "cad_reducers_route.TXT"));
}

// Tees (plain, flanged, with a hydrant and with an air valve), bends with
// their "UP" and "DN" marks, a valve, a collar, a sleeve at a bend point and
// a cap, with the balloons on (looked at through jwc_svg.py before it was
// kept). The stretch ends past the cap on a 工事終点 flag with its end
// row's No.1 (it had none).
TEST(DriverCadConversion, TheFittingRouteIsHeldByteForByte) {
  Scratch s;
  const fs::path fixtures(SAYANAMI_FIXTURES_DIR);
  const std::string bytes = s.Convert(fixtures / "documents" / "cad_fittings.SNM");
  EXPECT_EQ(bytes, ReadWholeDriverCadConversion(fixtures / "expected" / "cad_fittings.TXT"));
  const auto lines = sayanami::testing::JwcLines(bytes);
  for (const char16_t* mark : {u"\"UP", u"\"DN", u"\"Ｈ", u"\"Ａ"})
    EXPECT_NE(std::find_if(
                  lines.begin(), lines.end(),
                  [mark](const std::u16string& l) { return l.find(mark) != std::u16string::npos; }),
              lines.end());
}

// The gate valve of row 29 of the NS sample (測点間距離 20) has no station of
// its own: it stands 12,810 mm on from the 90° bend of row 25 at No.5＋1.235
// (the bend's leg 270, a liner 60, two pipes of 5,000 and the cut pipe
// 2,480), at 101.235 + 12.810 = 114.045 m; its flag names No.5＋14.045. Only
// the two flags of row 1 (its valve and the start of the works) name No.0,
// the station typed there.
TEST(DriverCadConversion, TheNsSampleLabelsTheValveWithoutAStationWhereItStands) {
  Scratch s;
  const auto lines = sayanami::testing::JwcLines(
      s.Convert(fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM")));
  // The text of a text record, after its opening quote.
  const auto text = [](const std::u16string& line) { return line.substr(line.find(u'"') + 1); };
  std::vector<std::u16string> valveStations;
  std::vector<std::u16string> noZero;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].starts_with(u"ch ")) continue;
    if (text(lines[i]) == u"φ150 仕切弁") valveStations.push_back(text(lines[i + 1]));
    if (text(lines[i]).starts_with(u"No.0") && !text(lines[i]).starts_with(u"No.0＋"))
      noZero.push_back(text(lines[i]));
  }
  EXPECT_EQ(valveStations, (std::vector<std::u16string>{u"No.0*", u"No.5＋14.045"}));
  EXPECT_EQ(noZero, (std::vector<std::u16string>{u"No.0*", u"No.0*"}));
}

}  // namespace
