#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "files/route_document_fixture.h"
#include "files/route_document_reader.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::SetRow;
using testing::TestEnvironment;

struct MergeTest : testing::DocumentTest {
  // An open route of `rows` rows (RowCount rows - 1), already re-derived.
  void OpenRoute(int32_t rows) {
    ResetRoute(t);
    t.RowCount = static_cast<int16_t>(rows - 1);
    testing::FillRoute(t, rows);
    for (int32_t r = 1; r <= rows; ++r) t.CentreLen1[r] = 7;
  }
  FileOpResult Merge(const std::u16string& path) {
    s.MergePath = path;
    return RunFileOperation(env.state, kMergeRouteDocument);
  }
  FileOpResult MergeText(const std::u16string& text) {
    return Merge(WriteDocument(u"merge.SNM", text));
  }
};

TEST_F(MergeTest, AppendsTheRowsAfterTheOpenRoutesEndRow) {
  OpenRoute(10);  // RowCount 9, row 10 its end row
  t.KindIndex[1] = 0;
  TestEnvironment src;
  testing::UseDefaults(src.state.settings);
  src.state.settings.LEN = 33;
  src.state.settings.DATAFILE = u"鞘並図2.DAT";
  src.state.route.RowCount = 4;
  testing::FillRoute(src.state.route, 5);
  SetRow(src.state.route, 1, {u"NC", 100, u"N90", u""});
  const double len = s.LEN;

  ASSERT_EQ(MergeText(RouteDocumentText(src.state)), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(t.RowCount, 14);
  EXPECT_EQ(t.ItemName[10], kEndRowName);  // stays between the two parts
  EXPECT_EQ(t.CentreLen1[10], 7);
  EXPECT_EQ(t.StationLen1[9], 1008);
  EXPECT_EQ(t.PipeKind[11], u"NC");
  EXPECT_EQ(t.ItemCode[11], u"90N");
  EXPECT_EQ(t.StationLen1[12], 1001);
  EXPECT_EQ(t.StationLen1[14], 1003);
  EXPECT_EQ(t.ItemName[15], kEndRowName);
  EXPECT_EQ(t.PipeKind[16], u"");
  // Nothing of the second document's settings is taken over.
  EXPECT_EQ(s.LEN, len);
  EXPECT_EQ(s.DATAFILE, u"鞘並図1.DAT");
  // Every row is re-derived, the open route's included.
  EXPECT_EQ(t.KindIndex[1], 1);
  EXPECT_EQ(t.KindIndex[12], 1);
}

TEST_F(MergeTest, SkipsTheHeaderOfEveryVersion) {
  TestEnvironment src;
  testing::UseDefaults(src.state.settings);
  src.state.route.RowCount = 3;
  testing::FillRoute(src.state.route, 4);
  const std::u16string written = RouteDocumentText(src.state);
  for (int32_t v : {12, 14, 20, 22, 23, 24, 31}) {
    SCOPED_TRACE(::testing::Message() << "version " << v);
    OpenRoute(3);  // RowCount 2, row 3 its end row
    ASSERT_EQ(MergeText(testing::AsVersion(written, v)), FileOpResult::Done);
    EXPECT_TRUE(env.boxes.shown.empty());
    EXPECT_EQ(t.RowCount, 6);
    EXPECT_EQ(t.ItemName[3], kEndRowName);
    EXPECT_EQ(t.PipeKind[4], u"K");
    EXPECT_EQ(t.StationLen1[4], 1000);
    EXPECT_EQ(t.StationLen1[6], 1002);
    EXPECT_EQ(t.ItemName[7], kEndRowName);
  }
}

TEST_F(MergeTest, StopsPastRow500WithTheCapMessage) {
  OpenRoute(451);  // RowCount 450
  ASSERT_EQ(MergeText(testing::WrittenRoute(100)), FileOpResult::Done);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, kRowCapMessage);
  EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図の自動作図 エラー");
  EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(t.RowCount, 499);
  EXPECT_EQ(t.StationLen1[452], 1000);
  EXPECT_EQ(t.StationLen1[501], 1049);  // read, past the data
  EXPECT_EQ(t.PipeKind[502], u"");
}

TEST_F(MergeTest, AnUnfinishedRouteTakesOneRowPast500) {
  ResetRoute(t);  // RowCount 500, never finished
  ASSERT_EQ(MergeText(testing::WrittenRoute(10)), FileOpResult::Done);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, kRowCapMessage);
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.StationLen1[502], 1000);
  EXPECT_EQ(t.StationLen1[503], 1001);
}

TEST_F(MergeTest, AFullTableTakesNothing) {
  OpenRoute(502);  // RowCount 501: data up to row 502
  auto before = std::make_unique<RouteTable>(t);
  ASSERT_EQ(MergeText(testing::WrittenRoute(3)), FileOpResult::Done);
  ASSERT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(env.boxes.shown[0].text, kRowCapMessage);
  EXPECT_TRUE(t == *before);
}

// A document that lacks only its last one or two rows is appended as far as
// it goes: its last row read becomes the end of the route.
// A document that lacks only (part of) its end row loses nothing: its rows
// are appended whole, and the end row follows them (its first record when
// that is whole, else a new one). One that counts a row more than it holds
// and ends with its own end row is appended with that end row, and no
// second one.
TEST_F(MergeTest, ADocumentWithoutItsEndRowIsAppendedWhole) {
  const auto records = testing::Records(testing::WrittenRoute(21));  // n = 20
  ASSERT_TRUE(records[0].starts_with(u"20,"));
  const std::u16string countingOneMore =
      u"21" + records[0].substr(2) + testing::Join(records, 1, records.size());
  const struct {
    const char* what;
    std::u16string text;
    int16_t endStation;
  } cases[] = {
      {"without its end row", testing::Join(records, 0, 15 + 2 * 20), 0},
      {"with its end row's first record", testing::Join(records, 0, 15 + 2 * 20 + 1),
       EndRowStation},
      {"counting one row more", countingOneMore, EndRowStation},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRoute(10);
    ASSERT_EQ(MergeText(c.text), FileOpResult::Done);
    EXPECT_TRUE(env.boxes.shown.empty());
    EXPECT_EQ(t.RowCount, 9 + 1 + 20);
    EXPECT_EQ(t.StationLen1[10 + 20], 999 + 20);
    EXPECT_EQ(t.ItemName[31], kEndRowName);
    EXPECT_EQ(t.StationNo[31], c.endStation);
    EXPECT_EQ(t.ItemName[32], u"");
  }
}

// A document that holds more rows than its first record counts is appended
// as the open command reads it: every row it holds whole, its own end row
// the end of the route, with a warning that names the file, the count and
// the last data row appended (by its own numbering).
TEST_F(MergeTest, ADocumentHoldingMoreRowsThanItCountsIsAppendedWhole) {
  const auto records = testing::Records(testing::WrittenRoute(21));  // n = 20
  ASSERT_TRUE(records[0].starts_with(u"20,"));
  OpenRoute(10);
  const std::u16string path =
      WriteDocument(u"merge.SNM", u"18" + records[0].substr(2) + testing::Join(records, 1, 57));
  ASSERT_EQ(Merge(path), FileOpResult::Done);
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            u"ファイル( " + path +
                u" )は 18 行のデータがあるはずですが、それより多くの行があります。No "
                u"20 までの行を付け足しました。");
  EXPECT_EQ(t.RowCount, 9 + 1 + 20);
  EXPECT_EQ(t.ItemName[10], kEndRowName);
  for (int32_t r = 1; r <= 20; ++r) EXPECT_EQ(t.StationLen1[10 + r], 999 + r) << r;
  EXPECT_EQ(t.ItemName[31], kEndRowName);
  EXPECT_EQ(t.StationNo[31], EndRowStation);
  EXPECT_EQ(t.ItemName[32], u"");

  // A note after the end row of a document that counts its rows is no row:
  // the document is appended as it counts, as it always was.
  OpenRoute(10);
  env.boxes.shown.clear();
  const std::u16string noted =
      WriteDocument(u"noted.SNM", testing::Join(records, 0, 57) + u"メモ,abc\r\n");
  ASSERT_EQ(Merge(noted), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(t.RowCount, 9 + 1 + 20);
  EXPECT_EQ(t.StationNo[31], EndRowStation);
  EXPECT_EQ(t.ItemName[32], u"");
}

TEST_F(MergeTest, AVersion11DocumentMigratesOnlyTheAppendedRows) {
  OpenRoute(10);
  s.SOUENTYOU = 3;
  ASSERT_EQ(Merge(testing::PathText(testing::FixturePath("documents/version11.SNM"))),
            FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.SOUENTYOU, 0);
  EXPECT_EQ(t.RowCount, 13);
  EXPECT_EQ(t.CentreLen1[3], 7);  // the open route's rows are not migrated
  EXPECT_EQ(t.StationLen1[3], 1002);
  EXPECT_EQ(t.CentreLen1[11], 3500);
  EXPECT_EQ(t.StationLen1[11], 3500);
  EXPECT_EQ(t.CentreLen1[12], 4000);
  EXPECT_EQ(t.StationLen1[12], 0);
  EXPECT_EQ(t.ItemCode[12], u"HF75");
  EXPECT_EQ(t.StationLen1[14], 777);  // the last row read is not migrated
  EXPECT_EQ(t.CentreLen1[14], 0);
}

// A document that the open command would refuse is not merged either: the
// route stays as it was, and one box names the file and what is wrong with
// it, without an error number.
TEST_F(MergeTest, AnyErrorPutsTheRouteBackAsItWas) {
  const std::u16string doc = testing::WrittenRoute(6);  // 27 lines: rows on 16 to 27
  auto records = testing::Records(doc);
  const size_t row3 = 15 + 4;  // line 20
  records[row3].replace(records[row3].find(u",100,"), 5, u",1x0,");
  auto badHeader = testing::Records(doc);
  badHeader[1] = u"x" + badHeader[1].substr(1);  // KIRIKAN, on line 2
  const auto whole = testing::Records(doc);
  struct Case {
    const char* what;
    std::u16string text;
    const char16_t* says;
  } cases[] = {
      {"an empty file", u"", u"は空です。"},
      {"a bad number half-way", testing::Join(records, 0, records.size()),
       u"の 20 行目の( 1x0 )は数値ではありません。"},
      {"a bad number in the header", testing::Join(badHeader, 0, badHeader.size()),
       u"の 2 行目の( x )は数値ではありません。"},
      {"ends inside the header", testing::Join(whole, 0, 7) + u"1,2",
       u"は 8 行目で終わっていて、データが途中で切れています。"},
      // Rows missing before the end row, wherever the cut falls: the
      // document is cut, not ended.
      {"ends between two rows", testing::Join(whole, 0, 15 + 2 * 3),
       u"は 5 行のデータがあるはずですが、No 3 までしかありません。"},
      {"ends inside a row", testing::Join(whole, 0, 15 + 2 * 3 + 1) + u"0,1,",
       u"は 5 行のデータがあるはずですが、No 3 までしかありません。"},
      {"ends after the last data row's first record", testing::Join(whole, 0, 15 + 2 * 4 + 1),
       u"は 5 行のデータがあるはずですが、No 4 までしかありません。"},
      // Rows 1 to 3 and an end row of its own, counting 5: the rows named are
      // the data rows, as the open command names them.
      {"ends with its own end row before its count", u"5" + testing::WrittenRoute(4).substr(1),
       u"は 5 行のデータがあるはずですが、No 3 までしかありません。"},
      // 10 rows open: 32757 more make the most a 16-bit count holds.
      {"count past 16 bits", u"32758,\"31\"\r\n",
       u"の 1 行目の( 32758 )は読込める範囲を越えています。"},
      {"negative count", u"-8,\"31\"\r\n", u"の 1 行目の( -8 )は読込める範囲を越えています。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenRoute(10);
    s.SOUENTYOU = 3;
    env.boxes.shown.clear();
    auto before = std::make_unique<RouteTable>(t);
    EXPECT_EQ(MergeText(c.text), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + dir.folder() + u"merge.SNM )" + c.says + u"何も読込みませんでした。");
    EXPECT_TRUE(t == *before);
    EXPECT_EQ(s.SOUENTYOU, 3);
    EXPECT_TRUE(env.process.endRequests.empty());
  }
}

TEST_F(MergeTest, AMissingDocumentChangesNothing) {
  OpenRoute(10);
  auto before = std::make_unique<RouteTable>(t);
  EXPECT_EQ(Merge(dir.folder() + u"none.SNM"), FileOpResult::FileMissing);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_TRUE(t == *before);
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

TEST_F(MergeTest, AnErrorKeepsTheSlopeAllowanceAndSettings) {
  auto records = testing::Records(testing::WrittenRoute(6));
  const size_t row3 = 15 + 4;
  records[row3].replace(records[row3].find(u",100,"), 5, u",1x0,");
  OpenRoute(10);
  env.state.OpenSlopeBend = u"U15";
  env.state.PendingBendAllowance = 120;
  s.SOUENTYOU = kTotalPlanByKind;
  s.SOKUTENNKAGENN = kStationCountDown;
  auto before = std::make_unique<RouteTable>(t);
  EXPECT_EQ(MergeText(testing::Join(records, 0, records.size())), FileOpResult::Failed);
  EXPECT_TRUE(t == *before);
  EXPECT_EQ(env.state.OpenSlopeBend, u"U15");
  EXPECT_EQ(env.state.PendingBendAllowance, 120);
  EXPECT_EQ(s.SOUENTYOU, kTotalPlanByKind);
  EXPECT_EQ(s.SOKUTENNKAGENN, kStationCountDown);
}

// The station interval a document was made at, read before a merge: from
// the header of the layouts from 10 on, from the trailing record of the
// oldest one; none for a file that is not there or not a route document.
TEST(RouteDocumentStationInterval, ReadsTheIntervalOfEveryLayout) {
  const std::u16string folder = FromUtf8(SAYANAMI_FIXTURES_DIR "/documents/");
  const struct {
    const char16_t* file;
    std::optional<double> interval;
  } cases[] = {
      {u"version31.SNM", 20},
      {u"version23.SNM", 20},
      {u"version11.SNM", 50},
      {u"version10.SNM", 40},
      {u"oldest.SNM", 30},
      {u"picture.png", std::nullopt},
      {u"no such file.SNM", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.file));
    EXPECT_EQ(RouteDocumentStationInterval(folder + c.file), c.interval);
  }
}

}  // namespace
}  // namespace sayanami
