/*
 * Checks saving a route document end to end against a real temporary folder. The fixture tests
 * fill the settings and the row table inside one environment, run the write operation through
 * RunFileOperation, then look at the result, the bytes on disk, the recorded message boxes and the
 * rows left in memory. A good save replaces the file and clears the rows past the data, while a
 * failed one must leave the file as it was. The text form test needs no environment and calls the
 * conversion directly.
 */
#include "files/route_document_writer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <vector>

#include "files/field_reader.h"
#include "files/file_operations.h"
#include "files/text_file.h"
#include "platform/runtime_text.h"
#include "platform/safe_save.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

using testing::TempFolder;
using testing::TestEnvironment;

std::vector<std::u16string> SplitCrLf(const std::u16string& text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u"\r\n", start)) != std::u16string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  // A record counts only when CR LF closes it. Text after the last CR LF is not returned, but it
  // leaves start short of the size and fails here; "a\r\nb\r\n" gives two records with start at 6.
  EXPECT_EQ(start, text.size());
  return lines;
}

// Fields of one record as the reader sees them.
std::vector<std::u16string> Fields(const std::u16string& line) {
  FieldReader in(line);
  std::vector<std::u16string> fields;
  while (!in.AtEnd()) fields.push_back(in.ReadText());
  // The loop stops at the end of the line, so the empty field behind a closing comma is added by
  // hand: "1," counts as two fields.
  if (!line.empty() && line.back() == u',') fields.push_back(u"");
  return fields;
}

struct DocumentWriterTest : ::testing::Test {
  TestEnvironment env;
  TempFolder dir;
  // Both references point into env.state, so a change through them is what the save sees. They
  // must stay declared after env, because members are initialised in declaration order.
  Settings& s = env.state.settings;
  RouteTable& t = env.state.route;
  void SetUp() override {
    ApplySettingDefaults(s, DefaultFolders{u"/d/", u"/c/"});
    // Set after the defaults, so that the save goes to the temporary folder whatever path they
    // leave.
    s.DocPath = dir.folder() + u"route.SNM";
  }
};

TEST_F(DocumentWriterTest, AnEmptyRouteWithTheDefaults) {
  t.RowCount = 0;
  ASSERT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Done);
  std::vector<std::u16string> lines = SplitCrLf(testing::ReadCp932(dir / u"route.SNM"));
  // Fifteen records come before the rows, and each row takes two. With no data rows the end row is
  // still written, which gives 15 + 2 = 17.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], u"0,\"31\",\"鞘並図1.DAT\",1,1,1,50,1,791,554,30,20,1");
  EXPECT_EQ(lines[1], u"1,1,0,1,0,0,0");
  EXPECT_EQ(lines[8], u"2,15,0,0,0.5,0,10");
  EXPECT_EQ(lines[11], u"\"\",\"\",\"\",\"\",\"\",\"\",\"\"");
  EXPECT_TRUE(lines[13].starts_with(u"\"DIP\",\"NCP\",\"SUS\",\"SP\","));
  // The last two counts, 23 and 9, are the pair of records for the end row.
  const size_t expected[] = {13, 7, 17, 7, 7, 7, 7, 7, 7, 7, 21, 7, 18, 20, 7, 23, 9};
  for (size_t i = 0; i < lines.size(); ++i)
    EXPECT_EQ(Fields(lines[i]).size(), expected[i]) << "record " << i + 1;
}

TEST_F(DocumentWriterTest, RowsAreWrittenWithSignsAndQuotesAndClearedAfter) {
  t.RowCount = 2;
  t.StationNo[1] = 3;
  t.PipeKind[1] = u"NS";
  t.Diameter[1] = -150;
  t.ItemCode[1] = u"say \"hi\"";
  t.StationLen1[1] = ZeroMarker;
  t.Length1[1] = 1200.13;
  // The sum is 0.30000000000000004 as a double, so a writer that rounded to fewer digits would
  // give back 0.3 and fail the exact comparison below.
  t.PlusStation[2] = 0.1 + 0.2;
  t.StationNo[3] = EndRowStation;
  t.ItemName[3] = kEndRowName;
  t.PipeKind[4] = u"K";  // past the data: cleared after the write
  // A far index as well as the next one, to show that clearing does not stop just behind the end
  // row.
  t.PipeKind[506] = u"K";
  ASSERT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Done);
  std::vector<std::u16string> lines = SplitCrLf(testing::ReadCp932(dir / u"route.SNM"));
  // Rows 1 and 2 and the end row at RowCount + 1 take two records each. Row n therefore starts at
  // index 15 + 2 * (n - 1): row 2 at 17, the end row at 19.
  ASSERT_EQ(lines.size(), 15u + 2u * 3u);
  EXPECT_EQ(lines[15],
            u"1,3,0,\"NS\",-150,\"\",\"say ＂hi＂\",0,1200.13,0,-0.1,0,\"\",0,0,0,0,0,0,1,0,0,0");
  EXPECT_EQ(lines[16], u"0,0,0,\"\",\"\",\"\",\"\",\"\",\"\"");
  std::vector<std::u16string> row2 = Fields(lines[17]);
  EXPECT_EQ(TextToNumber(row2[2]), 0.1 + 0.2);  // reads back to the same double
  EXPECT_EQ(Fields(lines[19])[5], u"終　了");
  EXPECT_EQ(t.PipeKind[4], u"");
  EXPECT_EQ(t.PipeKind[506], u"");
  EXPECT_EQ(t.StationNo[3], EndRowStation);  // the data stays
}

TEST_F(DocumentWriterTest, AFailedWriteKeepsTheOldFileAndTheRows) {
  testing::WriteBytes(dir / u"route.SNM", "old contents");
  t.RowCount = 0;
  t.PipeKind[3] = u"K";
  // Must still be 1 after the failure, or the unsaved changes would pass for saved.
  env.state.flags.DataModified = 1;
  // The temporary file cannot be created: a folder stands in its place.
  std::filesystem::create_directory(std::filesystem::path(ToUtf8(TemporaryPathFor(s.DocPath))));
  EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Failed);
  EXPECT_EQ(testing::ReadBytes(dir / u"route.SNM"), "old contents");
  EXPECT_EQ(t.PipeKind[3], u"K");
  EXPECT_EQ(env.state.flags.DataModified, 1);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"ファイルinout　エラーNo("));
  EXPECT_TRUE(env.process.endRequests.empty());
}

// A text no file can hold (no typed entry lets one in, so it comes from
// elsewhere) is never written as "?": the save fails with a box naming the
// characters, and the old file, the rows and the state stay as they were.
TEST_F(DocumentWriterTest, ATextTheFileCannotHoldFailsTheSaveAndKeepsTheOldFile) {
  testing::WriteBytes(dir / u"route.SNM", "old contents\r\n");
  s.DocStamp = 7;
  // One bad character in a setting and others in a row: the box gathers both, in the order met. 𠮷
  // occurs twice in the name but is listed once, and it is a surrogate pair that must not be
  // split.
  s.SOKUTENMOZI = u"€";
  t.RowCount = 1;
  t.ItemName[1] = u"𠮷野家😀𠮷";
  t.PipeKind[4] = u"K";
  EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Failed);
  EXPECT_EQ(testing::ReadBytes(dir / u"route.SNM"), "old contents\r\n");
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(ToUtf8(TemporaryPathFor(s.DocPath)))));
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text,
            u"ファイルinout　エラーNo(5 ) = ファイルに保存できない文字 ( € 𠮷 😀 ) "
            u"があるため、ファイルは書き込みませんでした。");
  EXPECT_EQ(s.DocStamp, 7u);
  EXPECT_EQ(t.PipeKind[4], u"K");
  EXPECT_TRUE(env.process.endRequests.empty());
}

// A free text as a commit stores it: what the document gives back.
TEST(DocumentTextForm, IsWhatTheDocumentGivesBack) {
  const struct {
    std::u16string_view text, form;
  } cases[] = {
      {u"say \"hi\"", u"say ＂hi＂"},
      {u"2020〜2021 −5 ¥100", u"2020～2021 －5 \\100"},
      {u"‖—¢£¬‾", u"∥―￠￡￢~"},
      {u"既設管 φ150 Ⅱ ｱ ～", u"既設管 φ150 Ⅱ ｱ ～"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DocumentTextForm(c.text), c.form) << ToUtf8(c.text);
    // Converting a converted text must change nothing, so a text committed again and again does
    // not drift.
    EXPECT_EQ(DocumentTextForm(c.form), c.form) << ToUtf8(c.text);
  }
}

// A number the reader could not take back, or that no view can show, stops
// the save before anything is written: the old file stays byte for byte, the
// rows past the data are not cleared, and the box names where the value
// stands. The largest value the views show is still written.
TEST_F(DocumentWriterTest, ANumberThatCannotBeReadBackStopsTheSave) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each case spoils one value in an otherwise valid document. The cases on row 3 use the end row,
  // since RowCount is 2, so that row is checked too. The limit lies between 922337203685477, which
  // is written, and 1E+15, which is refused.
  const struct {
    std::function<void(Settings&, RouteTable&)> set;
    const char16_t* box;  // nullptr: written
  } cases[] = {
      {[&](Settings&, RouteTable& r) { r.CentreLen1[2] = inf; },
       u"行( 2 )の管芯長( INF )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings&, RouteTable& r) { r.StationLen1[3] = -inf; },
       u"行( 3 )の測点間長( -INF )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings&, RouteTable& r) { r.TotalCentre[1] = 1e15; },
       u"行( 1 )の総延長( 1E+15 )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings&, RouteTable& r) { r.Length1[1] = 1e308; },
       u"行( 1 )の長さ( 1E+308 )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings&, RouteTable& r) { r.PlusStation[3] = -1e300; },
       u"行( 3 )の＋測点( -1E+300 )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings& set, RouteTable&) { set.LEN = inf; },
       u"設定( LEN )の値( INF )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings& set, RouteTable&) { set.SAYANAMISUNPOU[20] = nan; },
       u"設定( SAYANAMISUNPOU 20 )の値( NAN )はファイルに保存できない値です。保存を中止しました。"},
      {[&](Settings&, RouteTable& r) { r.TotalPlan[2] = 922337203685477.0; }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box ? ToUtf8(c.box) : "written");
    testing::WriteBytes(dir / u"route.SNM", "old contents");
    env.boxes.shown.clear();
    // Assigns through the reference and so empties the table in env.state. Without this and the
    // defaults below, a bad value from an earlier case would stop the later ones.
    t = RouteTable();
    t.RowCount = 2;
    t.PipeKind[5] = u"K";  // past the data: cleared only by a save
    ApplySettingDefaults(s, DefaultFolders{u"/d/", u"/c/"});
    s.DocPath = dir.folder() + u"route.SNM";
    c.set(s, t);
    if (c.box == nullptr) {
      EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Done);
      // Shows only that the old file was replaced; the format is checked in the tests above.
      EXPECT_NE(testing::ReadBytes(dir / u"route.SNM"), "old contents");
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Failed);
    EXPECT_EQ(testing::ReadBytes(dir / u"route.SNM"), "old contents");
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(ToUtf8(TemporaryPathFor(s.DocPath)))));
    EXPECT_EQ(t.PipeKind[5], u"K");
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, u"ファイルinout　エラーNo(6 ) = " + std::u16string(c.box));
    EXPECT_TRUE(env.process.endRequests.empty());
  }
}

TEST_F(DocumentWriterTest, AReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  testing::WriteBytes(dir / u"route.SNM", "old contents");
  // Only the owner's write bit goes, so the old file can still be read back, but the folder takes
  // no new or renamed entries.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Failed);
  EXPECT_EQ(testing::ReadBytes(dir / u"route.SNM"), "old contents");
}

TEST_F(DocumentWriterTest, AMissingFolderIsPathNotFound) {
  // Neither folder exists, and the save must report that with code 76 instead of creating them.
  s.DocPath = dir.folder() + u"no/such/route.SNM";
  EXPECT_EQ(RunFileOperation(env.state, kWriteRouteDocument), FileOpResult::Failed);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_TRUE(env.boxes.shown[0].text.starts_with(u"ファイルinout　エラーNo(76 ) = "));
}

}  // namespace
}  // namespace sayanami
