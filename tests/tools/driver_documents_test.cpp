// The driver's document steps run the program's commands: open, save as,
// merge and 新規入力 with scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "tools/command_runner.h"

namespace {

namespace fs = std::filesystem;
using sayanami::testing::CommandRun;
using sayanami::testing::RunDriver;
using sayanami::testing::Quoted;

// A copy of the bundled data set, with a folder for the saved documents.
struct ScratchDriverDocuments : sayanami::testing::DataSetCopy {
  ScratchDriverDocuments() : DataSetCopy(SAYANAMI_DATA_DIR) {}
  std::string Load() const { return "load-data " + Quoted(path()) + " "; }
};

const fs::path kSample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("NS形配水本管.SNM");

TEST(DriverDocuments, SaveAsThenOpenGivesTheSameRouteTable) {
  ScratchDriverDocuments s;
  const fs::path copy = s.out() / "copy.SNM";
  const CommandRun first = RunDriver(s.Load() + "open " + Quoted(kSample) + " save-as " +
                                     Quoted(copy) + " print-document print-route");
  ASSERT_EQ(first.exitCode, 0);
  const size_t table = first.out.find("Row\t");
  ASSERT_NE(table, std::string::npos);
  EXPECT_EQ(
      first.out.substr(0, table),
      "DocPath\t" + copy.string() +
          "\nDocTitle\tcopy\nDataModified\t0\nCadExported\t0\nInputFinished\t1\nSavedMark\tTrue\nRowCount\t45\n");

  const CommandRun second =
      RunDriver(s.Load() + "open " + Quoted(copy) + " print-route print-document");
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out.substr(0, second.out.find("DocPath\t")), first.out.substr(table));
  EXPECT_NE(second.out.find("SavedMark\tFalse\n"), std::string::npos);
}

std::string ReadWholeDriverDocuments(const fs::path& p) { return sayanami::testing::ReadBytes(p); }

// The lines of a file, each without its CR LF.
std::vector<std::string> LinesOfDriverDocuments(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = bytes.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(bytes.substr(start, at - start));
  return lines;
}

const std::string kPictureOfDriverDocuments =
    ReadWholeDriverDocuments(fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "picture.png");

// The error box of a file that cannot be read, as the driver keeps it.
std::string FileBoxOfDriverDocuments(const fs::path& file, const std::string& says) {
  return "[鞘並図の自動作図 エラー] ファイル( " + file.string() + " )" + says +
         "何も読込みませんでした。\n";
}

// 開く and ファイルの合成 of files that are no route document, or one cut
// short in its header or with a field that holds no number: one box names
// the file in full and says what is wrong with it, with the line, and the
// route that was open stays as it was, named and unmodified; the file is
// not written. (The sample has 15 header lines, then two lines a row: row 40
// on lines 94 and 95.)
TEST(DriverDocuments, AFileThatFailsToOpenOrMergeChangesNothing) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kSample);
  const std::vector<std::string> lines = LinesOfDriverDocuments(sample);
  ASSERT_EQ(lines.size(), 107u);
  auto firstLines = [&](size_t n) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += lines[i] + "\r\n";
    return text;
  };
  std::string broken = sample;
  const size_t row40 = broken.find("\r\n40,0,0,\"NS\",75,");
  ASSERT_NE(row40, std::string::npos);
  broken.replace(row40 + 14, 2, "7x");
  const std::string endsEarly = "行目で終わっていて、データが途中で切れています。";
  const struct {
    const char* what;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"an empty file", "", "は空です。"},
      {"a picture", kPictureOfDriverDocuments, "は鞘並図のファイルではありません。"},
      {"a text file", "route notes\r\nsecond line\r\n", "は鞘並図のファイルではありません。"},
      {"cut in its first line", sample.substr(0, 30), "は 1 " + endsEarly},
      {"cut in the header", firstLines(7) + lines[7].substr(0, 5), "は 8 " + endsEarly},
      {"cut in the header's last line", firstLines(14) + lines[14].substr(0, 3),
       "は 15 " + endsEarly},
      {"a diameter that is no number", broken, "の 94 行目の( 7x )は数値ではありません。"},
  };
  const fs::path bad = s.out() / "bad.SNM";
  const fs::path mine = s.out() / "mine.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  fs::copy_file(kSample, mine);
  const std::string open = s.Load() + "open " + Quoted(mine);
  const CommandRun opened = RunDriver(open + " print-document print-route");
  ASSERT_EQ(opened.exitCode, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sayanami::testing::WriteBytes(bad, c.bytes);
    for (const char* command : {" expect-error open ", " expect-error merge "}) {
      SCOPED_TRACE(command);
      const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
          open + command + Quoted(bad) + " print-document print-route", boxes);
      ASSERT_EQ(run.exitCode, 0);
      EXPECT_EQ(ReadWholeDriverDocuments(boxes), FileBoxOfDriverDocuments(bad, c.says));
      EXPECT_EQ(run.out, opened.out);
      EXPECT_EQ(ReadWholeDriverDocuments(bad), c.bytes);
    }
  }
  EXPECT_EQ(ReadWholeDriverDocuments(mine), sample);
}

// The first n lines of a file, as `head -n` gives them.
std::string HeadOfDriverDocuments(const std::string& bytes, size_t n) {
  size_t end = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t at = bytes.find("\r\n", end);
    if (at == std::string::npos) return bytes;
    end = at + 2;
  }
  return bytes.substr(0, end);
}

// What `open FILE print-route print-document` printed: the rows of the
// route table (its heading left out), one a line, and the document's part.
struct OpenedRoute {
  std::vector<std::string> rows;
  std::string document;
};

OpenedRoute SplitOpenedRoute(const std::string& out) {
  OpenedRoute opened;
  const size_t document = out.find("DocPath\t");
  opened.document = out.substr(std::min(document, out.size()));
  std::istringstream table(out.substr(0, document));
  std::string line;
  std::getline(table, line);  // the heading
  while (std::getline(table, line)) opened.rows.push_back(line);
  return opened;
}

std::string DocumentPartOfDriverDocuments(const fs::path& file, const std::string& title,
                                          int modified, int rowCount) {
  return "DocPath\t" + file.string() + "\nDocTitle\t" + title + "\nDataModified\t" +
         std::to_string(modified) +
         "\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t" +
         std::to_string(rowCount) + "\n";
}

// The warning of a document cut before its data rows end.
std::string CutWarningOfDriverDocuments(const fs::path& file, int counted, int read) {
  return "[鞘並図の自動作図] ファイル( " + file.string() + " )は " + std::to_string(counted) +
         " 行のデータがあるはずですが、No " + std::to_string(read) +
         " までしかありません。読込めた行を名前のないデータとして開きました。\n";
}

const fs::path kPvcSample = fs::path(SAYANAMI_DATA_DIR) / "samples" / fs::u8path("塩ビ配水管.SNM");

// The PVC sample (18 rows, row r on lines 14 + 2r and 15 + 2r, the end row on
// 52 and 53) without its last line, the end row's second record, or without
// its whole end row, loses nothing: it opens under its own name, unmodified,
// without a word, its 18 rows the sample's (with the end row's first record
// the route is the sample's own; without it a new end row follows). Cut
// after a row's first record it opens the rows before that one, read whole,
// and a new end row, without a name and modified, and says so.
TEST(DriverDocuments, TheSampleCutInOrAfterARowOpensEveryRowReadWhole) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kPvcSample);
  ASSERT_EQ(LinesOfDriverDocuments(sample).size(), 53u);
  const CommandRun whole =
      RunDriver(s.Load() + "open " + Quoted(kPvcSample) + " print-route print-document");
  ASSERT_EQ(whole.exitCode, 0);
  const OpenedRoute want = SplitOpenedRoute(whole.out);
  ASSERT_EQ(want.rows.size(), 19u);
  ASSERT_NE(want.rows[17].find("\tＲＲ帽\t"), std::string::npos);

  const fs::path cut = s.out() / "c.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  const struct {
    size_t lines;  // head -n
    int rows;      // read whole
    bool warned;
  } cases[] = {{52, 18, false}, {51, 18, false}, {50, 17, true}, {48, 16, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    const std::string bytes = HeadOfDriverDocuments(sample, c.lines);
    sayanami::testing::WriteBytes(cut, bytes);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(cut) + " print-route print-document", boxes);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              c.warned ? CutWarningOfDriverDocuments(cut, 18, c.rows) : "");
    const OpenedRoute got = SplitOpenedRoute(run.out);
    EXPECT_EQ(got.document, c.warned ? DocumentPartOfDriverDocuments(cut, "", 1, c.rows)
                                     : DocumentPartOfDriverDocuments(cut, "c", 0, 18));
    ASSERT_EQ(got.rows.size(), static_cast<size_t>(c.rows + 1));
    for (int r = 1; r <= c.rows; ++r) EXPECT_EQ(got.rows[r - 1], want.rows[r - 1]) << r;
    const std::string& end = got.rows[c.rows];
    EXPECT_EQ(end.substr(0, end.find('\t')), std::to_string(c.rows + 1));
    EXPECT_NE(end.find("\t終　了\t"), std::string::npos);
    if (c.lines == 52) {
      EXPECT_EQ(end, want.rows[18]);
    }
    EXPECT_EQ(ReadWholeDriverDocuments(cut), bytes);
  }
}

// The PVC sample cut after row 17 (`head -n 49`: row 18, the ＲＲ帽, and the
// end row are missing) opens its 17 rows and a new end row, without a name
// and modified, and says so. 上書き保存 does not write over the cut file: it
// asks for a name, and the file saved under it holds the 17 rows, and opens
// and saves again to the same bytes.
TEST(DriverDocuments, TheSampleCutAfterItsLastButOneRowOpensUnnamedAndSavesElsewhere) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kPvcSample);
  const CommandRun whole =
      RunDriver(s.Load() + "open " + Quoted(kPvcSample) + " print-route print-document");
  ASSERT_EQ(whole.exitCode, 0);
  const OpenedRoute want = SplitOpenedRoute(whole.out);
  const fs::path cut = s.out() / "c.SNM";
  const fs::path saved = s.out() / "saved.SNM";
  const fs::path again = s.out() / "again.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  const std::string bytes = HeadOfDriverDocuments(sample, 49);
  sayanami::testing::WriteBytes(cut, bytes);

  const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
      s.Load() + "open " + Quoted(cut) + " print-route print-document answers Y save " +
          Quoted(saved),
      boxes);
  ASSERT_EQ(run.exitCode, 0);
  const std::string boxesShown = ReadWholeDriverDocuments(boxes);
  EXPECT_EQ(boxesShown.substr(0, boxesShown.find('\n') + 1),
            CutWarningOfDriverDocuments(cut, 18, 17));
  const OpenedRoute got = SplitOpenedRoute(run.out);
  EXPECT_EQ(got.document, DocumentPartOfDriverDocuments(cut, "", 1, 17));
  ASSERT_EQ(got.rows.size(), 18u);
  for (int r = 1; r <= 17; ++r) EXPECT_EQ(got.rows[r - 1], want.rows[r - 1]) << r;
  EXPECT_EQ(got.rows[17].find("ＲＲ帽"), std::string::npos);
  EXPECT_NE(got.rows[17].find("\t終　了\t"), std::string::npos);
  EXPECT_EQ(ReadWholeDriverDocuments(cut), bytes);

  const std::string written = ReadWholeDriverDocuments(saved);
  ASSERT_EQ(LinesOfDriverDocuments(written).size(), 15u + 2 * 18);
  EXPECT_EQ(written.substr(0, 3), "17,");
  const CommandRun reopened = RunDriver(s.Load() + "open " + Quoted(saved) +
                                        " print-route print-document save-as " + Quoted(again));
  ASSERT_EQ(reopened.exitCode, 0);
  EXPECT_EQ(SplitOpenedRoute(reopened.out).rows, got.rows);
  EXPECT_EQ(ReadWholeDriverDocuments(again), written);
}

// The PVC sample (18 rows and its end row 19) with its first record
// counting 20 or 19 rows: the file's own end row, read as row 19, is the end
// row, and no second end row follows. Counting 20, two rows more than the
// end row's place, the file might have been cut after a section break (a
// row just like an end row): it opens as a cut document, without a name,
// modified, with the warning, which names the 18 data rows. 測点計算 gives
// the end row the sample's station, and the route saved under a name is the
// sample's document, byte for byte. Counting 19, only the end row's place
// off by one, it opens as the sample does, under its name, without a word.
TEST(DriverDocuments, ADocumentEndingWithItsOwnEndRowEndsThere) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kPvcSample);
  ASSERT_EQ(sample.substr(0, 3), "18,");
  const CommandRun whole = RunDriver(s.Load() + "open " + Quoted(kPvcSample) +
                                     " print-route print-document recalc-stations 1 print-route");
  ASSERT_EQ(whole.exitCode, 0);
  const OpenedRoute want = SplitOpenedRoute(whole.out.substr(0, whole.out.find("recalc-")));
  ASSERT_EQ(want.rows.size(), 19u);
  const std::string calculated = whole.out.substr(whole.out.find("recalc-"));

  const fs::path boxes = s.out() / "boxes.txt";
  const fs::path saved = s.out() / "saved.SNM";
  for (const char* count : {"20", "19"}) {
    SCOPED_TRACE(count);
    const bool cut = std::string(count) == "20";
    const fs::path file = s.out() / (std::string("vp") + count + ".SNM");
    sayanami::testing::WriteBytes(file, count + sample.substr(2));
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(file) +
            " print-route print-document recalc-stations 1 print-route save-as " + Quoted(saved),
        boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              cut ? CutWarningOfDriverDocuments(file, 20, 18) : "");
    const OpenedRoute got = SplitOpenedRoute(run.out.substr(0, run.out.find("recalc-")));
    EXPECT_EQ(got.document, cut ? DocumentPartOfDriverDocuments(file, "", 1, 18)
                                : DocumentPartOfDriverDocuments(file, "vp19", 0, 18));
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(run.out.substr(run.out.find("recalc-")), calculated);
    EXPECT_EQ(ReadWholeDriverDocuments(saved), sample);
  }
}

// The warning of a document that holds more rows than it counts, opened or
// merged.
std::string PastCountWarningOfDriverDocuments(const fs::path& file, int counted, int last,
                                              bool merged) {
  return "[鞘並図の自動作図] ファイル( " + file.string() + " )は " + std::to_string(counted) +
         " 行のデータがあるはずですが、それより多くの行があります。No " + std::to_string(last) +
         (merged ? " までの行を付け足しました。\n"
                 : " までの行を名前のないデータとして開きました。\n");
}

// A sample whose first record counts fewer rows than it holds: the PVC
// sample (rows 1 to 18 and its end row 19) counting 16 or 17, where row 17
// (a 乙切管) or row 18 (the ＲＲ帽) stands at the end row's place the count
// gives, and the NS sample (45 rows, a section break on row 37, its end row
// 46) counting 36, where the section break stands there. Every row the file
// holds is read: the route is the sample's, row for row, with its own end
// row (the section break stays one, the rows after it route rows), without
// a name, modified, with a warning that names the file, the count and the
// last data row. 測点計算 gives the sample's stations. 上書き保存 asks for a
// name and leaves the file as it was; the route saved is the sample's
// document as the same steps save it, byte for byte (the PVC sample's own),
// and opens and saves again to the same bytes. ファイルの合成 appends every
// row and says so.
TEST(DriverDocuments, ADocumentHoldingMoreRowsThanItCountsOpensThemAll) {
  ScratchDriverDocuments s;
  const fs::path boxes = s.out() / "boxes.txt";
  const fs::path saved = s.out() / "saved.SNM";
  const fs::path again = s.out() / "again.SNM";
  const fs::path reference = s.out() / "reference.SNM";
  const struct {
    const fs::path& sample;
    const char* count;
    int rows;  // the sample's data rows
  } cases[] = {{kPvcSample, "16", 18}, {kPvcSample, "17", 18}, {kSample, "36", 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sample.filename().string() + " counting " + c.count);
    const std::string sample = ReadWholeDriverDocuments(c.sample);
    ASSERT_EQ(sample.substr(0, sample.find(',')), std::to_string(c.rows));
    const std::string steps = " print-route print-document recalc-stations 1 print-route";
    const CommandRun whole =
        RunDriver(s.Load() + "open " + Quoted(c.sample) + steps + " save-as " + Quoted(reference));
    ASSERT_EQ(whole.exitCode, 0);
    const OpenedRoute want = SplitOpenedRoute(whole.out.substr(0, whole.out.find("recalc-")));
    ASSERT_EQ(want.rows.size(), static_cast<size_t>(c.rows + 1));

    const fs::path file = s.out() / (std::string("more") + c.count + ".SNM");
    const std::string bytes = c.count + sample.substr(sample.find(','));
    sayanami::testing::WriteBytes(file, bytes);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(file) + steps + " answers Y save " + Quoted(saved), boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const std::string shown = ReadWholeDriverDocuments(boxes);
    EXPECT_EQ(shown.substr(0, shown.find('\n') + 1),
              PastCountWarningOfDriverDocuments(file, std::stoi(c.count), c.rows, false));
    const OpenedRoute got = SplitOpenedRoute(run.out.substr(0, run.out.find("recalc-")));
    EXPECT_EQ(got.document, DocumentPartOfDriverDocuments(file, "", 1, c.rows));
    EXPECT_EQ(got.rows, want.rows);
    EXPECT_EQ(run.out.substr(run.out.find("recalc-")), whole.out.substr(whole.out.find("recalc-")));
    EXPECT_EQ(ReadWholeDriverDocuments(file), bytes);
    const std::string written = ReadWholeDriverDocuments(saved);
    EXPECT_EQ(written, ReadWholeDriverDocuments(reference));
    if (c.sample == kPvcSample) {
      EXPECT_EQ(written, sample);
    }
    const CommandRun reopened =
        RunDriver(s.Load() + "open " + Quoted(saved) + " save-as " + Quoted(again));
    ASSERT_EQ(reopened.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(again), written);

    const CommandRun merged = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(c.sample) + " merge " + Quoted(file) + " print-document",
        boxes);
    ASSERT_EQ(merged.exitCode, 0) << merged.out;
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              PastCountWarningOfDriverDocuments(file, std::stoi(c.count), c.rows, true));
    EXPECT_NE(merged.out.find("\nRowCount\t" + std::to_string(2 * c.rows + 1) + "\n"),
              std::string::npos);
  }
}

// The PVC sample made longer than the table takes: rows 1 to 3 its own, its
// rows 4 and 5 (a 直管 and a 乙切管) repeated as rows 4 to 599, its ＲＲ帽 as
// row 600 and its end row as row 601, each numbered as it stands; its first
// record counting `count`. Written in the current layout (version 31), in
// version 11's (the first header record, then each row's first 14 fields)
// or in the oldest (the count alone, each row's first 12 fields, then a
// trailing record that gives LEN 25).
std::string LongPvcDocument(const std::string& count, int version) {
  const std::vector<std::string> lines =
      LinesOfDriverDocuments(ReadWholeDriverDocuments(kPvcSample));
  std::string text;
  if (version == 31) {
    text = count + lines[0].substr(lines[0].find(',')) + "\r\n";
    for (size_t i = 1; i < 15; ++i) text += lines[i] + "\r\n";
  } else if (version == 11) {
    std::string first = count + lines[0].substr(lines[0].find(','));
    first.replace(first.find("\"31\""), 4, "\"11\"");
    text = first + "\r\n";
  } else {
    text = count + "\r\n";
  }
  for (int r = 1; r <= 601; ++r) {
    const int from = r <= 3 ? r : r <= 599 ? 4 + r % 2 : r == 600 ? 18 : 19;
    // Row s of the sample on lines 14 + 2s and 15 + 2s.
    std::string row =
        std::to_string(r) + lines[13 + 2 * from].substr(lines[13 + 2 * from].find(','));
    if (version != 31) {
      size_t at = 0;
      for (int field = 0; field < (version == 11 ? 14 : 12); ++field) at = row.find(',', at) + 1;
      row.resize(at - 1);
    }
    text += row + "\r\n";
    if (version == 31) text += lines[14 + 2 * from] + "\r\n";
  }
  return version < 10 ? text + "\"\",1,1,25,1,1\r\n" : text;
}

// A document of 600 route rows and its end row, more than the table takes
// (501 rows and the end row, the most a saved route holds), counting 600,
// or 501 with the rows after the count: it opens rows 1 to 501 (row 501,
// odd, the 乙切管) and a new end row 502, without a name and modified, with
// one warning that names the file, the 600 rows it holds and No 501. The
// same in the layouts of version 11 and the oldest, whose trailing record,
// after its 601 rows, gives the station interval. 上書き保存 then asks for a
// name, under its own title, and leaves the file as it was; the route saved
// under the name holds the 501 rows (15 header lines and two lines for each
// of 502 rows).
TEST(DriverDocuments, ADocumentLongerThanTheTableOpensTheRowsThatFitWithoutItsName) {
  ScratchDriverDocuments s;
  const fs::path boxes = s.out() / "boxes.txt";
  const fs::path saved = s.out() / "saved.SNM";
  const struct {
    const char* count;
    int version;
  } cases[] = {{"600", 31}, {"501", 31}, {"600", 11}, {"501", 11}, {"600", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("counting ") + c.count + ", version " + std::to_string(c.version));
    const fs::path file = s.out() / "long.SNM";
    const std::string bytes = LongPvcDocument(c.count, c.version);
    sayanami::testing::WriteBytes(file, bytes);
    fs::remove(saved);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(file) +
            " print-route print-document print-settings answers Y save " + Quoted(saved),
        boxes);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              "[鞘並図の自動作図] ファイル( " + file.string() +
                  " )は 600 行のデータがあり、開ける行数より多いため、No 501 "
                  "までの行を名前のないデータとして開きました。\n"
                  "[鞘並図 上書き保存] ファイル名が設定されていません ( はい = "
                  "ファイル名変更保存 )\n");
    const OpenedRoute got = SplitOpenedRoute(run.out.substr(0, run.out.find("Key\tValue")));
    EXPECT_EQ(got.document, DocumentPartOfDriverDocuments(file, "", 1, 501));
    ASSERT_EQ(got.rows.size(), 502u);
    EXPECT_NE(got.rows[499].find("\t直管\t"), std::string::npos);
    EXPECT_NE(got.rows[500].find("\t乙切管\t"), std::string::npos);
    EXPECT_EQ(got.rows[501].substr(0, 4), "502\t");
    EXPECT_NE(got.rows[501].find("\t終　了\t"), std::string::npos);
    EXPECT_NE(run.out.find(c.version < 10 ? "\nLEN\t25\n" : "\nLEN\t20\n"), std::string::npos);
    EXPECT_EQ(ReadWholeDriverDocuments(file), bytes);
    const std::string written = ReadWholeDriverDocuments(saved);
    EXPECT_EQ(written.substr(0, 4), "501,");
    EXPECT_EQ(LinesOfDriverDocuments(written).size(), 15u + 2 * 502);
  }
}

// The NS sample cut after route row 20, a ライナ (`head -n 55`; its first
// record counts 45 rows): the 20 rows read, the liner a route row among
// them, and a new end row 21 after them, without a name, modified, with a
// warning. 測点計算 walks to the end row, the material table counts the six
// liners of rows 1 to 20, and the grid shows rows 1 to 21. Cut after row 1
// (`head -n 17`) it opens that row and an end row. ファイルの合成 of the cut
// document appends nothing and says so.
TEST(DriverDocuments, ADocumentCutBetweenRowsOpensUnnamedAndMergesNothing) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kSample);
  ASSERT_EQ(LinesOfDriverDocuments(sample).size(), 107u);
  const std::string cut = HeadOfDriverDocuments(sample, 55);
  const fs::path bad = s.out() / "cut.SNM";
  const fs::path mine = s.out() / "mine.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  sayanami::testing::WriteBytes(bad, cut);
  fs::copy_file(kSample, mine);
  const std::string says = "[鞘並図の自動作図] ファイル( " + bad.string() +
                           " )は 45 行のデータがあるはずですが、No 20 までしかありません。";

  const CommandRun opened = sayanami::testing::RunDriverKeepingBoxes(
      s.Load() + "open " + Quoted(mine) + " open " + Quoted(bad) + " print-route print-document",
      boxes);
  ASSERT_EQ(opened.exitCode, 0);
  EXPECT_EQ(ReadWholeDriverDocuments(boxes),
            says + "読込めた行を名前のないデータとして開きました。\n");
  const OpenedRoute got = SplitOpenedRoute(opened.out);
  EXPECT_EQ(got.document, DocumentPartOfDriverDocuments(bad, "", 1, 20));
  // Rows 1 to 20, the last the liner of row 20, then the end row.
  ASSERT_EQ(got.rows.size(), 21u);
  EXPECT_EQ(got.rows[19].substr(0, 3), "20\t");
  EXPECT_NE(got.rows[19].find("\tライナ\t"), std::string::npos);
  EXPECT_EQ(got.rows[20].substr(0, 3), "21\t");
  EXPECT_NE(got.rows[20].find("\t終　了\t"), std::string::npos);
  EXPECT_EQ(ReadWholeDriverDocuments(bad), cut);

  const CommandRun used = RunDriver(s.Load() + "open " + Quoted(bad) +
                                    " recalc-stations materials list print-materials print-grid");
  ASSERT_EQ(used.exitCode, 0);
  EXPECT_EQ(used.out.substr(0, used.out.find('\n')), "recalc-stations 1: stop row 21, boxes 0");
  const size_t liners = used.out.find("\tライナ\t");
  ASSERT_NE(liners, std::string::npos);
  const std::string linerRow = used.out.substr(liners, used.out.find('\n', liners) - liners);
  EXPECT_NE(linerRow.find("\t組\t6\t"), std::string::npos) << linerRow;
  // Two grid lines a row, after the heading line.
  EXPECT_NE(used.out.find("grid\trows 43\t"), std::string::npos);
  EXPECT_NE(used.out.find("\n41\t[21]"), std::string::npos);

  sayanami::testing::WriteBytes(bad, HeadOfDriverDocuments(sample, 17));
  const CommandRun first =
      RunDriver(s.Load() + "open " + Quoted(bad) + " print-route print-document");
  ASSERT_EQ(first.exitCode, 0);
  const OpenedRoute one = SplitOpenedRoute(first.out);
  EXPECT_EQ(one.document, DocumentPartOfDriverDocuments(bad, "", 1, 1));
  ASSERT_EQ(one.rows.size(), 2u);
  EXPECT_NE(one.rows[0].find("\tＮＳ形ソフトシール仕切弁\t"), std::string::npos);
  EXPECT_NE(one.rows[1].find("\t終　了\t"), std::string::npos);
  sayanami::testing::WriteBytes(bad, cut);

  const std::string open = s.Load() + "open " + Quoted(mine);
  const CommandRun before = RunDriver(open + " print-document print-route");
  ASSERT_EQ(before.exitCode, 0);
  const CommandRun merged = sayanami::testing::RunDriverKeepingBoxes(
      open + " expect-error merge " + Quoted(bad) + " print-document print-route", boxes);
  ASSERT_EQ(merged.exitCode, 0);
  EXPECT_EQ(
      ReadWholeDriverDocuments(boxes),
      "[鞘並図の自動作図 エラー]" + says.substr(says.find(' ')) + "何も読込みませんでした。\n");
  EXPECT_EQ(merged.out, before.out);
}

// 設定読込 and the start-up reads of the settings file, the catalogue and
// the quantity file name the file they cannot read and what is wrong with
// it, and take nothing of it: 設定読込 keeps the settings; a start keeps the
// default settings, and goes on without the catalogue or the quantity table
// it cannot read, as it does when the file is missing. No file is written.
// (The bundled settings file holds LEN on line 8 and SENIRO on line 73; the
// catalogue holds the values of its first pipe on line 10.)
TEST(DriverDocuments, ADataFileThatFailsToReadIsNamedAndTakesNothing) {
  const std::string cfg = ReadWholeDriverDocuments(fs::path(SAYANAMI_DATA_DIR) / "鞘並図.CFG");
  const std::string catalogue =
      ReadWholeDriverDocuments(fs::path(SAYANAMI_DATA_DIR) / fs::u8path("鞘並図1.DAT"));
  const std::string quantities =
      ReadWholeDriverDocuments(fs::path(SAYANAMI_DATA_DIR) / fs::u8path("鞘並数量.DAT"));
  auto firstLines = [](const std::string& bytes, size_t n, size_t more) {
    const std::vector<std::string> lines = LinesOfDriverDocuments(bytes);
    std::string text;
    for (size_t i = 0; i < n; ++i) text += lines[i] + "\r\n";
    return text + lines[n].substr(0, more);
  };
  auto replaced = [](std::string bytes, const std::string& from, const std::string& to) {
    bytes.replace(bytes.find(from), from.size(), to);
    return bytes;
  };
  const std::string text = "notes\r\nline 2\r\n";
  const std::string notOurs = "ではありません。";
  const std::string endsEarly = "行目で終わっていて、データが途中で切れています。";
  const struct {
    const char* file;
    const char* what;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"鞘並図.CFG", "an empty file", "", "は空です。"},
      {"鞘並図.CFG", "a picture", kPictureOfDriverDocuments, "は鞘並図の設定ファイル" + notOurs},
      {"鞘並図.CFG", "a text file", text, "は鞘並図の設定ファイル" + notOurs},
      {"鞘並図.CFG", "cut in the SENIRO line", firstLines(cfg, 72, 30),
       "の 73 行目は値が足りません。"},
      {"鞘並図.CFG", "LEN no number", replaced(cfg, "LEN= 50", "LEN= abc"),
       "の 8 行目の( abc )は数値ではありません。"},
      {"鞘並図1.DAT", "an empty file", "", "は空です。"},
      {"鞘並図1.DAT", "a picture", kPictureOfDriverDocuments,
       "は鞘並図の変換データファイル" + notOurs},
      {"鞘並図1.DAT", "a text file", text, "は鞘並図の変換データファイル" + notOurs},
      {"鞘並図1.DAT", "cut in line 3", firstLines(catalogue, 2, 20), "は 3 " + endsEarly},
      {"鞘並図1.DAT", "cut after line 2000", firstLines(catalogue, 2000, 0),
       "は 2000 " + endsEarly},
      {"鞘並図1.DAT", "cut in its last line", catalogue.substr(0, catalogue.size() - 10),
       "は 3540 " + endsEarly},
      {"鞘並図1.DAT", "a value that is no number",
       replaced(catalogue, "1,4000,1,4000", "1,4x00,1,4000"),
       "の 10 行目の( 4x00 )は数値ではありません。"},
      {"鞘並数量.DAT", "an empty file", "", "は空です。"},
      {"鞘並数量.DAT", "a picture", kPictureOfDriverDocuments,
       "は数量計算の変換データファイル" + notOurs},
      {"鞘並数量.DAT", "a text file", text, "は数量計算の変換データファイル" + notOurs},
      {"鞘並数量.DAT", "cut in record 100", firstLines(quantities, 100, 15), "は 101 " + endsEarly},
  };
  const std::string prints = " print-settings print-catalog print-quantities";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.what);
    ScratchDriverDocuments s;
    const fs::path file = fs::canonical(s.path()) / fs::u8path(c.file);
    const fs::path boxes = s.out() / "boxes.txt";
    const bool settings = std::string(c.file) == "鞘並図.CFG";
    // What the start gives without the file: the default settings (a
    // settings file that sets nothing else), no catalogue, no quantities.
    if (settings)
      sayanami::testing::WriteBytes(file, "FILEDIR= \r\n");
    else
      fs::remove(file);
    const CommandRun without = RunDriver(s.Load() + prints);
    ASSERT_EQ(without.exitCode, 0);
    sayanami::testing::WriteBytes(file, c.bytes);
    const CommandRun started =
        sayanami::testing::RunDriverKeepingBoxes("expect-error " + s.Load() + prints, boxes);
    ASSERT_EQ(started.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(boxes), FileBoxOfDriverDocuments(file, c.says));
    EXPECT_EQ(started.out, without.out);
    EXPECT_EQ(ReadWholeDriverDocuments(file), c.bytes);
    if (!settings) continue;

    // 設定読込 of the same file as 鞘並図2.CFG keeps the settings read at the start.
    fs::remove(file);
    fs::copy_file(fs::path(SAYANAMI_DATA_DIR) / "鞘並図.CFG", file);
    const fs::path other = fs::canonical(s.path()) / fs::u8path("鞘並図2.CFG");
    sayanami::testing::WriteBytes(other, c.bytes);
    const CommandRun before = RunDriver(s.Load() + prints);
    const CommandRun loaded = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "answers N expect-error settings-load " + Quoted(other) + prints, boxes);
    ASSERT_EQ(loaded.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              "[新規ファイル読込み] ファイルを保存しますか？ ( はい = ファイル保存 )\n" +
                  FileBoxOfDriverDocuments(other, c.says));
    EXPECT_EQ(loaded.out, before.out);
    EXPECT_EQ(ReadWholeDriverDocuments(other), c.bytes);
  }
}

// A mistyped path opens nothing: its box is an error the command line must
// announce, and the route that was open stays, with its name, so that a
// later save writes that route's own file and no file under the typo.
TEST(DriverDocuments, OpeningAPathThatDoesNotExistChangesNothing) {
  ScratchDriverDocuments s;
  const fs::path mine = s.out() / "mine.SNM";
  const fs::path typo = s.out() / "mien.SNM";
  fs::copy_file(kSample, mine);
  EXPECT_EQ(RunDriver(s.Load() + "open " + Quoted(mine) + " open " + Quoted(typo)).exitCode, 4);
  const CommandRun run = RunDriver(s.Load() + "open " + Quoted(mine) + " expect-error open " +
                                   Quoted(typo) + " print-document save");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "DocPath\t" + mine.string() +
                         "\nDocTitle\tmine\nDataModified\t0\nCadExported\t0\nInputFinished\t1\n"
                         "SavedMark\tFalse\nRowCount\t45\n");
  EXPECT_FALSE(fs::exists(typo));
  EXPECT_TRUE(fs::exists(mine));
}

// An error of a document or settings step that the command line did not
// announce ends the run after its box, before the next step; expect-error
// (or an answer taken by the box) announces it, and an announced error that
// does not come ends the run too.
TEST(DriverDocuments, OnlyAnnouncedErrorsLetTheRunGoOn) {
  ScratchDriverDocuments s;
  const fs::path bad = s.out() / "bad.SNM";
  sayanami::testing::WriteBytes(bad, "");
  const fs::path cfg = s.path() / fs::u8path("鞘並図2.CFG");
  sayanami::testing::WriteBytes(cfg, "");
  const struct {
    std::string steps;
    int exitCode;
    bool printed;
  } cases[] = {
      {"open " + Quoted(bad), 4, false},
      {"expect-error open " + Quoted(bad), 0, true},
      {"answers O open " + Quoted(bad), 0, true},
      {"expect-error open " + Quoted(kSample), 4, false},
      {"open " + Quoted(kSample) + " merge " + Quoted(bad), 4, false},
      {"open " + Quoted(kSample) + " expect-error merge " + Quoted(bad), 0, true},
      {"answers N settings-load " + Quoted(cfg), 4, false},
      {"answers N expect-error settings-load " + Quoted(cfg), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    const CommandRun run = RunDriver(s.Load() + c.steps + " print-document");
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out.find("DocPath\t") != std::string::npos, c.printed);
  }
  EXPECT_EQ(RunDriver(s.Load() + "open " + Quoted(kSample) + " expect-error").exitCode, 4);
}

// A document made at another station interval is merged only after a
// question that names both intervals: いいえ leaves the route as it was,
// はい appends the rows as any merge does. (A merge at the same interval,
// as in the test below, asks nothing.)
TEST(DriverDocuments, AMergeAtAnotherStationIntervalAsksFirst) {
  ScratchDriverDocuments s;
  const fs::path mine = s.out() / "mine.SNM";
  // One NS pipe typed at 50 m and saved.
  const CommandRun typed = RunDriver(
      s.Load() +
      "new settings-open settings-text LEN 50 settings-ok key 1 1 0 Enter 0 key 1 2 0 Enter 0 "
      "key 1 3 NS Enter 0 key 1 4 150 Enter 0 key 1 5 1 Enter 0 key 1 6 4 Enter 0 save-as " +
      Quoted(mine));
  ASSERT_EQ(typed.exitCode, 0);
  ASSERT_TRUE(ReadWholeDriverDocuments(mine).starts_with("1,\"31\","));
  ASSERT_NE(ReadWholeDriverDocuments(mine).find(",1,1,1,50,1,"), std::string::npos);

  const fs::path boxes = s.out() / "boxes.txt";
  const std::string question = "[鞘並図の自動作図] ファイル( " + kSample.string() +
                               " )は測点間距離 20 ｍ で作られています。現在の測点間距離は 50 "
                               "ｍ です、このまま合成しますか？ ( はい = 合成 )\n";
  const struct {
    const char* answer;
    const char* document;
  } cases[] = {
      {"N", "DataModified\t0\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t1\n"},
      {"Y", "DataModified\t1\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t47\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "open " + Quoted(mine) + " answers " + c.answer + " merge " + Quoted(kSample) +
            " print-document",
        boxes);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find(c.document), std::string::npos) << run.out;
    EXPECT_EQ(ReadWholeDriverDocuments(boxes), question);
  }
}

// A document whose station interval no station can be counted in (0, or
// past 99,999.999 m): 開く takes the route and keeps the current interval,
// with a warning that names the file and the value, so that 測点計算 then
// counts at that interval; ファイルの合成 asks first whether to merge at the
// current one (いいえ, the default, merges nothing).
TEST(DriverDocuments, AStationIntervalNoStationCountsInIsNeverTaken) {
  ScratchDriverDocuments s;
  const std::string sample = ReadWholeDriverDocuments(kSample);
  const fs::path boxes = s.out() / "boxes.txt";
  const fs::path odd = s.out() / "odd.SNM";
  for (const char* interval : {"0", "100000"}) {
    SCOPED_TRACE(interval);
    std::string bytes = sample;
    bytes.replace(bytes.find(",1,1,1,20,1,"), 12, std::string(",1,1,1,") + interval + ",1,");
    sayanami::testing::WriteBytes(odd, bytes);
    const std::string says = std::string("[鞘並図の自動作図] ファイル( ") + odd.string() +
                             " )の測点間距離( " + interval + " ｍ )は範囲外のため使えません。";
    const std::string range = "\u3000測点間距離 = [ 0.001 ～ 99,999.999 ｍ ]\n";

    const CommandRun opened = sayanami::testing::RunDriverKeepingBoxes(
        s.Load() + "set LEN 30 open " + Quoted(odd) + " recalc-stations print-document", boxes);
    ASSERT_EQ(opened.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              says + "測点間距離は 30 ｍ のまま読込みました。" + range);
    EXPECT_TRUE(opened.out.starts_with("recalc-stations 1: stop row 37, boxes 0\n")) << opened.out;
    EXPECT_NE(opened.out.find("DocTitle\todd\n"), std::string::npos);
    EXPECT_NE(opened.out.find("RowCount\t45\n"), std::string::npos);
    const CommandRun settings =
        RunDriver(s.Load() + "set LEN 30 open " + Quoted(odd) + " print-settings");
    EXPECT_NE(settings.out.find("\nLEN\t30\n"), std::string::npos) << settings.out;

    for (const char* answer : {"N", "Y"}) {
      SCOPED_TRACE(answer);
      const CommandRun merged = sayanami::testing::RunDriverKeepingBoxes(
          s.Load() + "open " + Quoted(kSample) + " answers " + answer + " merge " + Quoted(odd) +
              " print-document",
          boxes);
      ASSERT_EQ(merged.exitCode, 0);
      EXPECT_EQ(ReadWholeDriverDocuments(boxes),
                says + "現在の測点間距離 20 ｍ で合成しますか？ ( はい = 合成 )" + range);
      EXPECT_NE(merged.out.find(std::string(answer) == "N" ? "RowCount\t45\n" : "RowCount\t91\n"),
                std::string::npos);
    }
  }
}

// The field of route row `row` under the column `name` in print-route's
// output.
std::string RouteFieldOfDriverDocuments(const std::string& printed, const std::string& name,
                                        int row) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(printed.substr(printed.find("Row\t")));
  for (std::string line; std::getline(in, line);) {
    lines.emplace_back();
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) lines.back().push_back(field);
  }
  const auto& head = lines.at(0);
  const size_t col = static_cast<size_t>(std::find(head.begin(), head.end(), name) - head.begin());
  return lines.at(static_cast<size_t>(row)).at(col);
}

// A control character typed or pasted into a cell (U+0001 into row 1's
// 曲点; a word processor's line break U+000B into the name of an X row) is
// refused with a warning that names it by its code, and the route stays as
// it was: it saves as the route without the typing does, and opens again.
TEST(DriverDocuments, AControlCharacterIsRefusedAndTheSavedRouteOpensAgain) {
  ScratchDriverDocuments s;
  const fs::path copy = s.out() / "copy.SNM";
  fs::copy_file(kPvcSample, copy);
  const fs::path typed = s.out() / "x.SNM";
  const fs::path untyped = s.out() / "y.SNM";
  const fs::path boxes = s.out() / "boxes.txt";
  const struct {
    const char* before;
    const char* line;
    const char* col;
    std::string text;
    const char* code;
  } cases[] = {
      {"", "1", "8", "\x01", "U+0001"},
      {"key 1 3 X Enter 0 ", "1", "5",
       "U\x0b"
       "45",
       "U+000B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const std::string open = s.Load() + "open " + Quoted(copy) + " " + c.before;
    auto saveAndOpen = [](const fs::path& file) {
      return " print-route save-as " + Quoted(file) + " open " + Quoted(file) + " print-route";
    };
    const CommandRun run = sayanami::testing::RunDriverKeepingBoxes(
        // The refused text stays in the editor, where a save would commit it
        // first: the user leaves it (Up) before saving.
        open + "key " + c.line + " " + c.col + " '" + c.text + "' Enter 0 key " + c.line + " " +
            c.col + " '" + c.text + "' Up 0" + saveAndOpen(typed),
        boxes);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(ReadWholeDriverDocuments(boxes),
              "[鞘並図の自動作図] ( " + c.text + " )の ( " + c.code +
                  " ) はファイルに保存できない文字です、別の文字で入力してください。\n");
    const CommandRun without = RunDriver(open + saveAndOpen(untyped));
    ASSERT_EQ(without.exitCode, 0);
    EXPECT_EQ(run.out, without.out);
    EXPECT_EQ(ReadWholeDriverDocuments(typed), ReadWholeDriverDocuments(untyped));
  }
}

// A document that the program saved while cells could still take control
// characters (the 曲点 of row 1 holds U+0001 U+001F U+007F, that of the 45°
// bend on row 3 "U", U+000B and "45") opens with those texts as they are
// and saves to the same bytes again; ファイルの合成 takes it too.
TEST(DriverDocuments, ADocumentWithControlCharactersInItsTextsOpens) {
  ScratchDriverDocuments s;
  const fs::path fixture = fs::path(SAYANAMI_FIXTURES_DIR) / "documents" / "control_characters.SNM";
  const fs::path resaved = s.out() / "resaved.SNM";
  const CommandRun run =
      RunDriver(s.Load() + "open " + Quoted(fixture) + " print-route save-as " + Quoted(resaved));
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_EQ(RouteFieldOfDriverDocuments(run.out, "BendPoint", 1), "\x01\x1f\x7f");
  EXPECT_EQ(RouteFieldOfDriverDocuments(run.out, "BendPoint", 3),
            "U\x0b"
            "45");
  EXPECT_EQ(RouteFieldOfDriverDocuments(run.out, "ItemCode", 3), "45");
  EXPECT_EQ(ReadWholeDriverDocuments(resaved), ReadWholeDriverDocuments(fixture));

  const CommandRun merged = RunDriver(s.Load() + "open " + Quoted(fixture) + " merge " +
                                      Quoted(fixture) + " print-document print-route");
  ASSERT_EQ(merged.exitCode, 0);
  EXPECT_NE(merged.out.find("RowCount\t37\n"), std::string::npos) << merged.out;
  EXPECT_EQ(RouteFieldOfDriverDocuments(merged.out, "BendPoint", 22),
            "U\x0b"
            "45");
}

// The editor takes no negative 測点間長, but a document may hold one: the
// NS sample with the typed 15,400 of row 12 (its 22° bend) made -100 opens,
// calculates, converts and saves without a fault, and the typed distance
// stays as read, since the calculations keep a typed distance.
TEST(DriverDocuments, ANegativeStationDistanceReadFromADocumentStaysAsRead) {
  ScratchDriverDocuments s;
  std::string bytes = ReadWholeDriverDocuments(kSample);
  const size_t at = bytes.find(",15400,47060,");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 13, ",-100,47060,");
  const fs::path file = s.out() / "negative.SNM";
  const fs::path resaved = s.out() / "resaved.SNM";
  sayanami::testing::WriteBytes(file, bytes);
  const CommandRun run =
      RunDriver(s.Load() + "open " + Quoted(file) + " print-route recalc-stations 1 materials " +
                "summary convert " + Quoted(s.out()) + " save-as " + Quoted(resaved) + " open " +
                Quoted(resaved) + " print-route");
  ASSERT_EQ(run.exitCode, 0) << run.out;
  // The second table's head line (MaterialRow in a head line is no head).
  const size_t second = run.out.rfind("\nRow\t");
  ASSERT_NE(second, std::string::npos);
  for (const std::string& printed : {run.out.substr(0, second), run.out.substr(second)}) {
    EXPECT_EQ(RouteFieldOfDriverDocuments(printed, "StationLen1", 12), "-100");
    EXPECT_EQ(RouteFieldOfDriverDocuments(printed, "StationLenEntered", 12), "1");
  }
}

TEST(DriverDocuments, MergeThenNewAsksToSave) {
  ScratchDriverDocuments s;
  const std::string steps = s.Load() + "open " + Quoted(kSample) + " merge " + Quoted(kSample);
  // Cancel: nothing changes; the merged route is still modified.
  const CommandRun cancelled = RunDriver(steps + " answers C new print-document");
  ASSERT_EQ(cancelled.exitCode, 0);
  EXPECT_NE(
      cancelled.out.find(
          "DataModified\t1\nCadExported\t0\nInputFinished\t1\nSavedMark\tFalse\nRowCount\t91\n"),
      std::string::npos)
      << cancelled.out;
  // No: the route is emptied and the document loses its name.
  const CommandRun dropped = RunDriver(steps + " answers N new print-document");
  ASSERT_EQ(dropped.exitCode, 0);
  EXPECT_NE(
      dropped.out.find(
          "DocTitle\t\nDataModified\t0\nCadExported\t0\nInputFinished\t0\nSavedMark\tFalse\nRowCount\t500\n"),
      std::string::npos)
      << dropped.out;
  // A save of the unnamed route that is not given a name fails the run.
  EXPECT_EQ(RunDriver(steps + " answers N new answers Y save").exitCode, 1);
}

}  // namespace
