#include "files/route_document_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "files/field_reader.h"
#include "files/route_document_fixture.h"
#include "platform/cp932.h"
#include "platform/runtime_numbers.h"

namespace sayanami {
namespace {

using testing::DocumentTest;
using testing::RowSpec;
using testing::SetRow;
using testing::TestEnvironment;

// Columns that the reading stores and that re-deriving the rows never writes.
void ExpectKeptColumns(const RouteTable& got, const RouteTable& want, int32_t r) {
  SCOPED_TRACE(::testing::Message() << "row " << r);
  EXPECT_EQ(got.StationNo[r], want.StationNo[r]);
  EXPECT_EQ(got.PlusStation[r], want.PlusStation[r]);
  EXPECT_EQ(got.PipeKind[r], want.PipeKind[r]);
  EXPECT_EQ(got.ItemName[r], want.ItemName[r]);
  EXPECT_EQ(got.Length2[r], want.Length2[r]);
  EXPECT_EQ(got.StationLen1[r], want.StationLen1[r]);
  EXPECT_EQ(got.TotalCentre[r], want.TotalCentre[r]);
  EXPECT_EQ(got.BendPoint[r], want.BendPoint[r]);
  EXPECT_EQ(got.CentreLen1[r], want.CentreLen1[r]);
  EXPECT_EQ(got.StationLenEntered[r], want.StationLenEntered[r]);
  EXPECT_EQ(got.TotalStation[r], want.TotalStation[r]);
  EXPECT_EQ(got.StationNoEntered[r], want.StationNoEntered[r]);
  EXPECT_EQ(got.PlusEntered[r], want.PlusEntered[r]);
  EXPECT_EQ(got.Subtract[r], want.Subtract[r]);
  EXPECT_EQ(got.CentreLen2[r], want.CentreLen2[r]);
  EXPECT_EQ(got.StationLen2[r], want.StationLen2[r]);
  EXPECT_EQ(got.Length1Entered[r], want.Length1Entered[r]);
  EXPECT_EQ(got.Length2Entered[r], want.Length2Entered[r]);
  EXPECT_EQ(got.TotalPlan[r], want.TotalPlan[r]);
}

// Rows with every stored column set to something of its own.
void FillOddRows(RouteTable& t) {
  t.RowCount = 2;
  SetRow(t, 1, {u"NS", -150, u"say", u"名前,カンマ", 1200.13, 0.1 + 0.2, 3});
  SetRow(t, 2, {u"K", 100, u"90", u"90°曲管", 140, 140});
  SetRow(t, 3, {u"X", 75, u"V", u"終", 5, 6, EndRowStation});
  for (int32_t r = 1; r <= 3; ++r) {
    t.PlusStation[r] = 1.25 * r;
    t.Restraint[r] = static_cast<int16_t>(r);
    t.StationLen1[r] = r == 2 ? ZeroMarker : 3000.5 * r;
    t.TotalCentre[r] = 10000 + r;
    t.BendPoint[r] = r == 2 ? u"U30" : u"";
    t.CentreLen1[r] = 17 * r;
    t.StationLenEntered[r] = 1;
    t.Category[r] = static_cast<int16_t>(r);
    t.TotalStation[r] = -5.5 * r;
    t.StationNoEntered[r] = 1;
    t.PlusEntered[r] = static_cast<int16_t>(r % 2);
    t.KindStatus[r] = 0;
    t.Subtract[r] = 1;
    t.CentreLen2[r] = 0.001 * r;
    t.StationLen2[r] = 99 * r;
    t.Length1Entered[r] = 1;
    t.Length2Entered[r] = static_cast<int16_t>(r % 2);
    t.TotalPlan[r] = 123456.789 * r;
  }
}

TEST(ReadDocumentRow, ReadsBackEveryStoredColumnTheWriterWrote) {
  TestEnvironment src;
  testing::UseDefaults(src.state.settings);
  FillOddRows(src.state.route);
  FieldReader in(RouteDocumentText(src.state));
  for (int i = 0; i < 159; ++i) in.ReadText();  // the header of version 31

  TestEnvironment dst;
  for (int32_t r = 1; r <= 3; ++r) ReadDocumentRow(dst.state, in, 31, r);
  EXPECT_TRUE(in.AtEnd());
  const RouteTable& a = src.state.route;
  const RouteTable& b = dst.state.route;
  for (int32_t r = 1; r <= 3; ++r) {
    ExpectKeptColumns(b, a, r);
    EXPECT_EQ(b.Diameter[r], a.Diameter[r]);
    EXPECT_EQ(b.ItemCode[r], a.ItemCode[r]);
    EXPECT_EQ(b.Restraint[r], a.Restraint[r]);
    EXPECT_EQ(b.Length1[r], a.Length1[r]);
    EXPECT_EQ(b.Category[r], a.Category[r]);
    EXPECT_EQ(b.KindStatus[r], a.KindStatus[r]);
  }
}

TEST(ReadDocumentRow, OlderLayoutsReadFewerFieldsAndLeaveTheRestBlank) {
  TestEnvironment env;
  FieldReader in(
      u"7,5,1.5,\"K\",100,\"直管\",\"1\",0,2,4000,3000,9000\r\n"              // version 10
      u"7,5,1.5,\"K\",100,\"直管\",\"1\",0,2,4000,3000,9000,\"U5\",2500\r\n"  // 11
      u"0,0,\"K\",100,\"直管\",\"1\",0,2,4000,3000,9000\r\n");                // oldest, no number
  ReadDocumentRow(env.state, in, 10, 1);
  ReadDocumentRow(env.state, in, 11, 2);
  ReadDocumentRow(env.state, in, 0, 3, false);
  EXPECT_TRUE(in.AtEnd());
  const RouteTable& t = env.state.route;
  EXPECT_EQ(t.TotalCentre[1], 9000);
  EXPECT_EQ(t.BendPoint[1], u"");
  EXPECT_EQ(t.BendPoint[2], u"U5");
  EXPECT_EQ(t.CentreLen1[2], 2500);
  EXPECT_EQ(t.StationLen1[3], 3000);
  EXPECT_EQ(t.KindStatus[3], 1);  // a blank row's value
}

struct ConversionCase {
  std::u16string kind, code, name;
  double length1;
  std::u16string wantCode;
  double wantLength1;
  int16_t wantRestraint;
};

TEST(ReadDocumentRow, RowConversions) {
  const ConversionCase cases[] = {
      {u"K", u"-1", u"", 5, u"2", 5, 3},
      {u"K", u"-2", u"", 5, u"3", 5, 3},
      {u"K", u"-3", u"", 5, u"-3", 5, 3},
      {u"K", u"1", u"直管", 0, u"1", 1, 3},  // one pipe on a straight pipe stored without a count
      {u"K", u"1", u"直管", 4, u"1", 4, 3},
      {u"K", u"90", u"", 0, u"90", 0, 3},
      {u"NC", u"N90", u"", 1, u"90N", 1, 3},
      {u"NC", u"-N90", u"", 1, u"-90N", 1, 3},
      {u"NC", u"R45", u"", 1, u"45R", 1, 3},
      {u"NC", u"-R45", u"", 1, u"-45R", 1, 3},
      {u"NC", u"NR5", u"", 1, u"R5N", 1, 3},  // rewritten once per reading
      {u"NC", u"90", u"", 1, u"90", 1, 3},
      {u"K", u"N90", u"", 1, u"N90", 1, 3},
      {u"NCX", u"R45", u"", 1, u"R45", 1, 3},
      {u"", u"X", kEndRowName, 7, u"", 0, 0},  // end row: code, restraint, lengths, bend
      {u"K", u"X", kEndRowName, 7, u"X", 7, 3},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << ToUtf8(c.kind) << " " << ToUtf8(c.code));
    TestEnvironment env;
    FieldReader in(u"1,0,0,\"" + c.kind + u"\",100,\"" + c.name + u"\",\"" + c.code + u"\",3," +
                   NumberText(c.length1) + u",8,0,0,\"U30\",0,0,0,0,0,0,0,0,0,0\r\n");
    ReadDocumentRow(env.state, in, 23, 4);
    const RouteTable& t = env.state.route;
    EXPECT_EQ(t.ItemCode[4], c.wantCode);
    EXPECT_EQ(t.Length1[4], c.wantLength1);
    EXPECT_EQ(t.Restraint[4], c.wantRestraint);
    const bool cleaned = c.wantRestraint == 0;
    EXPECT_EQ(t.Length2[4], cleaned ? 0 : 8);
    EXPECT_EQ(t.BendPoint[4], cleaned ? u"" : u"U30");
  }
}

TEST(ReadDocumentRow, ARowOutsideTheTableIsAnErrorBeforeAnythingIsRead) {
  TestEnvironment env;
  FieldReader in(u"1,2,3\r\n");
  EXPECT_THROW(ReadDocumentRow(env.state, in, 31, 507), RuntimeError);
  EXPECT_EQ(in.ReadText(), u"1");
}

TEST(MigrateOldLayoutRows, MovesTheStationDistanceAndRenamesHf) {
  TestEnvironment env;
  RouteTable& t = env.state.route;
  SetRow(t, 1, {u"K", 100, u"HF", u"", 0, 0, 5});
  SetRow(t, 2, {u"K", 100, u"HF7", u""});
  t.PlusStation[3] = 0.5;
  t.ItemCode[3] = u"-HF";
  for (int32_t r = 1; r <= 4; ++r) t.StationLen1[r] = 100 * r;
  MigrateOldLayoutRows(env.state, 1, 3);
  EXPECT_EQ(t.ItemCode[1], u"HF75");
  EXPECT_EQ(t.ItemCode[2], u"HF7");
  EXPECT_EQ(t.ItemCode[3], u"-HF");
  const double wantCentre[] = {100, 200, 300, 0};
  const double wantStation[] = {100, 0, 300, 400};
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(t.CentreLen1[r], wantCentre[r - 1]) << r;
    EXPECT_EQ(t.StationLen1[r], wantStation[r - 1]) << r;
  }
}

TEST(RouteDocumentVersion, FromTheSecondField) {
  EXPECT_EQ(RouteDocumentVersion(u"31"), 31);
  EXPECT_EQ(RouteDocumentVersion(u" 23 "), 23);
  EXPECT_EQ(RouteDocumentVersion(u""), 0);
  EXPECT_EQ(RouteDocumentVersion(u"  "), 0);
  EXPECT_EQ(RouteDocumentVersion(u"1"), 1);
  try {
    RouteDocumentVersion(u"3x");
    ADD_FAILURE();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number(), kErrTypeMismatch);
  }
}

// --- Whole documents ---------------------------------------------------

using ReadRouteDocumentTest = DocumentTest;

TEST_F(ReadRouteDocumentTest, AVersion31DocumentReadsBackAsWritten) {
  TestEnvironment src;
  Settings& w = src.state.settings;
  testing::UseDefaults(w);
  w.LEN = 20.5;
  SetGenten(w, 2);
  w.JWCYOKO = 800.5;
  w.SOUENTYOU = 3;
  w.HYOUZI = 0;
  w.JWCHASENN = 0;
  w.CutListMode = 1;
  w.SOKUTENMOZI = u"No.,＂A＂,";  // quoted texts keep their commas
  w.KATAOTIKAN = 1;
  w.SOKUTENNO = 0;
  w.KIRIKATYOUSYO = 1;
  w.MOZIYOKO[4] = 0;
  w.MOZISYU[4] = 0;
  w.MOZIKANKAKU[2] = 0.65;
  w.SUNPOU[3] = 4;
  w.SUNPOU[10] = 3.25;
  w.SAYANAMISUNPOU[0] = 1.5;
  w.SAYANAMISUNPOU[3] = 12.5;
  w.SAYANAMISUNPOU[20] = 0;
  SetSuiatu(w, 2);
  w.ZAISITUNAME[5] = u"ＲＲ,ＶＰ";
  w.ZAISITUNAME[20] = u"last";
  w.POLYMEI = 1;
  w.TSVPHITS = 1;
  w.pending.TSVPHITS = 0;  // an unconfirmed dialog choice is not saved
  FillOddRows(src.state.route);
  src.state.route.ItemCode[2] = u"-1";

  // The six machine settings are not in the document: both sides share them.
  s.LINE1 = w.LINE1 = 4;
  s.TSVPHITS = 0;
  s.pending.TSVPHITS = 0;
  ASSERT_EQ(Open(WriteDocument(u"a.SNM", RouteDocumentText(src.state))), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());

  SettingValues want = w;
  want.FILEDIR = s.FILEDIR;
  want.HYOUZI = 1;
  want.MOZIYOKO[4] = 2.5;
  want.MOZISYU[4] = 2;
  want.SAYANAMISUNPOU[20] = 20;
  EXPECT_TRUE(static_cast<const SettingValues&>(s) == want);
  EXPECT_EQ(s.JWCHASENN, 0);
  EXPECT_EQ(s.SOKUTENNO, 0);  // only versions up to 24 raise a 0 to 1
  EXPECT_EQ(s.CutListMode, 1);
  EXPECT_EQ(s.pending.TSVPHITS, 1);
  EXPECT_EQ(s.pending.GENTEN, 2);
  EXPECT_EQ(s.OriginX, 420.5);
  EXPECT_EQ(s.PressureText, u"1.60MPa");

  EXPECT_EQ(t.RowCount, 2);
  for (int32_t r = 1; r <= 3; ++r) ExpectKeptColumns(t, src.state.route, r);
  EXPECT_EQ(t.ItemCode[2], u"2");
  EXPECT_EQ(t.PipeKind[4], u"");
  // The derived columns are rebuilt.
  EXPECT_EQ(t.KindIndex[1], 2);
  EXPECT_EQ(t.SizeIndex[1], 2);
  EXPECT_EQ(t.KindIndex[2], 1);
  EXPECT_EQ(t.SizeIndex[2], 2);
}

TEST_F(ReadRouteDocumentTest, TheKindLabelStepKeepsTheTsvphitsOfTheDocument) {
  testing::WriteCp932(
      dir / u"鞘並図1.DAT",
      u"1\r\n\"h1\",\"h2\"\r\n\"硬質塩化ビニル管\",\"TV\",2,1,\"TSVP\"\r\n"
      u"\"a\",\"b\"\r\n0,\"口径\",\"口径\"\r\n50,0\r\n0,\"直管\",\"直\"\r\n0,4000\r\n");
  ASSERT_EQ(LoadMasterCatalog(env.state, u"鞘並図1.DAT"), FileOpResult::Done);
  ASSERT_EQ(env.state.catalog.ItemCode(1, 0), u"TV");
  s.TSVPHITS = 0;
  s.pending.TSVPHITS = 0;
  TestEnvironment src;
  testing::UseDefaults(src.state.settings);
  src.state.settings.TSVPHITS = 1;
  src.state.route.RowCount = 0;
  ASSERT_EQ(Open(WriteDocument(u"a.SNM", RouteDocumentText(src.state))), FileOpResult::Done);
  EXPECT_EQ(s.TSVPHITS, 1);
  EXPECT_EQ(s.ZAISITUNAME[7], u"HI-TSVP");
  EXPECT_EQ(env.state.catalog.KindLabel[1], u"HI-TSVP");
}

TEST_F(ReadRouteDocumentTest, Version23SetsTheValuesItLacks) {
  s.KATAOTIKAN = 1;
  s.SOKUTENNO = 0;
  s.SUNNPOUTI = 7;
  s.VPTSKANSYUBETU = 1;
  s.KIRIKATYOUSYO = 1;
  s.SAYANAMISUNPOU[0] = 3;
  s.SAYANAMISUNPOU[11] = 7;
  s.SUNPOU[6] = 8;
  ASSERT_EQ(OpenFixture("version23.SNM"), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());

  EXPECT_EQ(s.LEN, 20);
  EXPECT_EQ(s.GENTEN, 2);
  EXPECT_EQ(s.OriginY, 297);
  EXPECT_EQ(s.JWCY, 15);
  EXPECT_EQ(s.HYOUZI, 1);
  EXPECT_EQ(s.JWCHASENN, 3);  // empty field
  EXPECT_EQ(s.SOKUTENMOZI, u"No.");
  EXPECT_EQ(s.KANTYOUKINYU, 1);
  EXPECT_EQ(s.KATAOTIKAN, 0);
  EXPECT_EQ(s.SOKUTENNO, 1);
  EXPECT_EQ(s.SUNNPOUTI, 7);
  EXPECT_EQ(s.VPTSKANSYUBETU, 1);
  EXPECT_EQ(s.KIRIKATYOUSYO, 1);
  EXPECT_EQ(s.MOZIYOKO[4], 2.5);
  EXPECT_EQ(s.MOZIKANKAKU[1], 0.4);
  EXPECT_EQ(s.MOZIKANKAKU[4], 0.3);
  EXPECT_EQ(s.SUNPOU[2], 99);
  EXPECT_EQ(s.SUNPOU[3], 10);
  EXPECT_EQ(s.SUNPOU[5], 10);
  EXPECT_EQ(s.SUNPOU[6], 8);
  const double sheath[] = {3, 5, 50, 25, 5, 10, 2, 5, 10, 5, 5, 7};
  for (int i = 0; i <= 11; ++i) EXPECT_EQ(s.SAYANAMISUNPOU[i], sheath[i]) << i;
  EXPECT_EQ(s.SAYANAMISUNPOU[20], 20);
  EXPECT_EQ(s.SUIATU, 2);
  EXPECT_EQ(s.PressureText, u"1.60MPa");
  EXPECT_EQ(s.KOUKEIZYUN, 1);
  EXPECT_EQ(s.ZAISITUNAME[12], u"SUS304BN");
  EXPECT_EQ(s.POLYMEI, 1);
  EXPECT_EQ(s.TSVPHITS, 1);
  EXPECT_EQ(s.pending.TSVPHITS, 1);

  EXPECT_EQ(t.RowCount, 3);
  EXPECT_EQ(t.Length1[1], 1);  // a straight pipe stored without a count
  EXPECT_EQ(t.ItemCode[3], u"90N");
  EXPECT_EQ(t.ItemCode[4], u"");
  EXPECT_EQ(t.Restraint[4], 0);
  EXPECT_EQ(t.BendPoint[4], u"");
  EXPECT_EQ(t.TotalCentre[4], 8000);
}

TEST_F(ReadRouteDocumentTest, Version11MigratesItsRows) {
  s.SOUENTYOU = 3;
  s.JWCHASENN = 2;
  ASSERT_EQ(OpenFixture("version11.SNM"), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.SOUENTYOU, 0);
  EXPECT_EQ(s.JWCHASENN, 2);  // not in this version: kept
  EXPECT_EQ(s.GENTEN, 1);
  EXPECT_EQ(t.RowCount, 3);
  EXPECT_EQ(t.CentreLen1[1], 3500);
  EXPECT_EQ(t.StationLen1[1], 3500);  // a station row keeps its distance
  EXPECT_EQ(t.CentreLen1[2], 4000);
  EXPECT_EQ(t.StationLen1[2], 0);
  EXPECT_EQ(t.StationLen1[3], 1234);
  EXPECT_EQ(t.ItemCode[2], u"HF75");
  EXPECT_EQ(t.ItemCode[3], u"HF75");
  EXPECT_EQ(t.ItemCode[4], u"");  // the end row's code is cleared, not migrated
  EXPECT_EQ(t.CentreLen1[4], 0);
  EXPECT_EQ(t.StationLen1[4], 777);
}

TEST_F(ReadRouteDocumentTest, Version10ReadsTheOriginAndFrameAsTexts) {
  ASSERT_EQ(OpenFixture("version10.SNM"), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.JWCFILENAME, 1);
  EXPECT_EQ(s.RIDATU, 2);
  EXPECT_EQ(s.VP, 3);
  EXPECT_EQ(s.LEN, 40);
  EXPECT_EQ(s.GENTEN, 1);  // empty gives 0, and 0 becomes 1
  EXPECT_EQ(s.JWCYOKO, 0);
  EXPECT_EQ(s.JWCTATE, 700);
  EXPECT_EQ(s.JWCX, 0);
  EXPECT_EQ(s.JWCY, 5);
  EXPECT_EQ(t.RowCount, 1);
  EXPECT_EQ(t.ItemName[2], kEndRowName);
}

TEST_F(ReadRouteDocumentTest, TheOldestLayoutNamesItsDataSetInTheTrailingRecord) {
  std::filesystem::copy_file(testing::FixturePath("dataset/鞘並図1.DAT"), dir / u"鞘並図2.DAT");
  s.GENTEN = 2;
  ASSERT_EQ(OpenFixture("oldest.SNM"), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(t.RowCount, 1);
  EXPECT_EQ(t.PipeKind[1], u"K");
  EXPECT_EQ(t.StationLen1[1], 0);  // migrated: not a station row
  EXPECT_EQ(t.CentreLen1[1], 4000);
  EXPECT_EQ(t.ItemName[2], kEndRowName);
  EXPECT_EQ(s.RIDATU, 2);
  EXPECT_EQ(s.VP, 3);
  EXPECT_EQ(s.LEN, 30);
  EXPECT_EQ(s.JWCFILENAME, 2);
  EXPECT_EQ(s.DataSetNo, 2);
  EXPECT_EQ(s.GENTEN, 1);
  EXPECT_EQ(s.DATAFILE, u"鞘並図2.DAT");
}

TEST_F(ReadRouteDocumentTest, AnEmptyVersionFieldNeverSwitchesTheDataSet) {
  std::filesystem::copy_file(testing::FixturePath("dataset/鞘並図1.DAT"), dir / u"鞘並図2.DAT");
  ASSERT_EQ(OpenFixture("oldest_empty_version.SNM"), FileOpResult::Done);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(t.PipeKind[1], u"K");
  EXPECT_EQ(s.DataSetNo, 2);
  EXPECT_EQ(s.DATAFILE, u"鞘並図1.DAT");
}

TEST_F(ReadRouteDocumentTest, TheDataSetSwitchComparesTheNameUpToItsDot) {
  std::filesystem::copy_file(testing::FixturePath("dataset/鞘並図1.DAT"), dir / u"鞘並図2.DAT");
  struct Case {
    std::u16string named, want;
  } cases[] = {
      {u"鞘並図1.dat", u"鞘並図1.DAT"},
      {u"鞘並図2.DAT", u"鞘並図2.DAT"},
      {u"鞘並図3.DAT", u"鞘並図3.DAT"},  // missing: the catalogue stays as it was
      {u"", u"鞘並図1.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.named));
    s.DATAFILE = u"鞘並図1.DAT";
    TestEnvironment src;
    testing::UseDefaults(src.state.settings);
    src.state.settings.DATAFILE = c.named;
    src.state.route.RowCount = 0;
    EXPECT_EQ(Open(WriteDocument(u"d.SNM", RouteDocumentText(src.state))), FileOpResult::Done);
    EXPECT_EQ(s.DATAFILE, c.want);
    EXPECT_TRUE(env.boxes.shown.empty());
  }
}

TEST_F(ReadRouteDocumentTest, ADataSetThatIsNoPlainFileIsRefusedAtOnce) {
  // A device that never ends and a pipe that nobody writes would each hold
  // the reading for ever; the folders above the root are the root itself.
  ASSERT_EQ(::mkfifo((dir / u"pipe.DAT").c_str(), 0600), 0);
  const std::u16string kindCode = env.state.catalog.ItemCode(1, 0);
  for (const std::u16string named : {u"../../../../../../../../../../dev/zero", u"pipe.DAT"}) {
    SCOPED_TRACE(ToUtf8(named));
    env.boxes.shown.clear();
    TestEnvironment src;
    testing::UseDefaults(src.state.settings);
    src.state.settings.DATAFILE = named;
    src.state.route.RowCount = 0;
    EXPECT_EQ(Open(WriteDocument(u"d.SNM", RouteDocumentText(src.state))), FileOpResult::Done);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + dir.folder() + named + u" )を読込めませんでした。パス名が無効です。");
    EXPECT_EQ(s.DATAFILE, u"鞘並図1.DAT");
    EXPECT_EQ(env.state.catalog.ItemCode(1, 0), kindCode);
    EXPECT_TRUE(env.process.endRequests.empty());
  }
}

TEST_F(ReadRouteDocumentTest, EachHeaderPartIsReadFromTheVersionThatAddedIt) {
  TestEnvironment src;
  Settings& w = src.state.settings;
  testing::UseDefaults(w);
  w.CutListMode = 1;           // H3 field 1, from 20
  w.SOKUTENNKAGENN = 1;        // H3 field 7, from 20
  w.NAGASAHYOUZI = 1;          // H3 field 9, from 23
  w.SUNNPOUTI = 2;             // H3 field 14, from 24
  w.ZAIRYOUITIRAN = 1;         // H13 field 1, from 14
  w.KOUKEIZYUN = 1;            // H13 field 15, from 23
  w.ZAISITUNAME[2] = u"ncp2";  // H14, from 22
  w.POLYMEI = 1;               // H15, from 23
  src.state.route.RowCount = 3;
  testing::FillRoute(src.state.route, 4);
  src.state.route.StationNoEntered[2] = 1;  // row field 18, from 20
  src.state.route.TotalPlan[2] = 77;        // RowB, from 24
  const std::u16string written = RouteDocumentText(src.state);

  struct Case {
    int32_t v;
    int16_t cutList, direction, lengthUnit, kataotikan;
    int32_t dimValue;
    int16_t listMode, sizeOrder;
    const char16_t* name2;
    int32_t polymei;
    int16_t stationEntered;
    double plan;
  };
  const Case cases[] = {
      {12, 0, 0, 0, 0, 0, 0, 0, u"NCP", 0, 0, 0},  {14, 0, 0, 0, 0, 0, 1, 0, u"NCP", 0, 0, 0},
      {20, 1, 1, 0, 0, 0, 1, 0, u"NCP", 0, 1, 0},  {22, 1, 1, 0, 0, 0, 1, 0, u"ncp2", 0, 1, 0},
      {23, 1, 1, 1, 0, 0, 1, 1, u"ncp2", 1, 1, 0}, {24, 1, 1, 1, 0, 2, 1, 1, u"ncp2", 1, 1, 77},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "version " << c.v);
    testing::UseDefaults(s);
    s.FILEDIR = dir.folder();
    s.KATAOTIKAN = 1;
    s.POLYMEI = 1;
    ASSERT_EQ(Open(WriteDocument(u"v.SNM", testing::AsVersion(written, c.v))), FileOpResult::Done);
    EXPECT_TRUE(env.boxes.shown.empty());
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(s.CutListMode, c.cutList);
    EXPECT_EQ(s.SOKUTENNKAGENN, c.direction);
    EXPECT_EQ(s.NAGASAHYOUZI, c.lengthUnit);
    EXPECT_EQ(s.KATAOTIKAN, c.kataotikan);
    EXPECT_EQ(s.SUNNPOUTI, c.dimValue);
    EXPECT_EQ(s.ZAIRYOUITIRAN, c.listMode);
    EXPECT_EQ(s.KOUKEIZYUN, c.sizeOrder);
    EXPECT_EQ(s.ZAISITUNAME[2], c.name2);
    EXPECT_EQ(s.POLYMEI, c.polymei);
    EXPECT_EQ(s.SUNPOU[4], 10);  // below 31: items 3 to 5 are set
    EXPECT_EQ(t.StationNoEntered[2], c.stationEntered);
    EXPECT_EQ(t.TotalPlan[2], c.plan);
    EXPECT_EQ(t.ItemName[4], kEndRowName);
  }
}

// A document cut short, wherever the cut falls after its header: the rows
// read whole are the route, in order, and a new end row follows them; a
// warning names the file, the count of its first record and the rows read,
// and the answer says it was read in part. A data row of which only the
// first record was read is not taken (its second holds the typed marks). A
// document that lacks only (part of) its end row loses nothing: it is read
// whole, without a word, with a new end row (or the end row's first record
// when that is whole).
TEST_F(ReadRouteDocumentTest, ADocumentCutShortKeepsTheRowsReadWholeAndEndsAfterThem) {
  // RowCount 20: rows 1 to 20 of K pipes, row r with the station distance
  // 999 + r, on lines 14 + 2r and 15 + 2r; the end row, 21, on 56 and 57.
  auto records = testing::Records(testing::WrittenRoute(21));
  ASSERT_EQ(records.size(), 15u + 42u);
  const size_t row5 = 15 + 2 * 4;  // its first record
  ASSERT_TRUE(records[row5].starts_with(u"5,0,0,\"K\",100,\"直管\",\"1\","));
  records[row5].replace(records[row5].find(u",100,"), 5, u",-100,");
  const std::u16string doc = testing::Join(records, 0, records.size());
  const std::string bytes = EncodeCp932(doc);
  const auto lines = [&](size_t n) { return EncodeCp932(testing::Join(records, 0, n)); };
  // The document up to a text inside line n (1-based), the text left out.
  const auto upTo = [&](size_t n, std::u16string_view at) {
    return lines(n - 1) + EncodeCp932(records[n - 1].substr(0, records[n - 1].find(at)));
  };
  const std::string leadByte = EncodeCp932(u"直").substr(0, 1);
  const struct {
    const char* where;
    std::string bytes;
    int32_t rows;     // read whole
    bool warned;      // else read whole under its name
    bool keptEndRow;  // the end row's first record (station 9999) kept
  } cases[] = {
      {"after the header", lines(15), 0, true, false},
      {"inside row 1's first record", lines(15) + "1,0,0,\"K", 0, true, false},
      {"between rows 4 and 5", lines(23), 4, true, false},
      {"after row 5's minus sign", upTo(24, u"100,"), 4, true, false},
      {"inside row 5's diameter", upTo(24, u"00,"), 4, true, false},
      {"in the middle of a character of row 5's name", upTo(24, u"直管") + leadByte, 4, true,
       false},
      {"after row 5's first record", lines(24), 4, true, false},
      {"inside row 5's second record", upTo(25, u"0,0,\"\""), 4, true, false},
      {"before the closing quote of row 5", bytes.substr(0, bytes.find("\r\n6,0,0,") - 1), 4, true,
       false},
      {"between rows 19 and 20", lines(53), 19, true, false},
      {"after row 20's first record", lines(54), 19, true, false},
      {"without the end row", lines(55), 20, false, false},
      {"inside the end row's first record", upTo(56, u"\"終"), 20, false, false},
      {"after the end row's first record", lines(56), 20, false, true},
      {"inside the end row's second record", upTo(57, u",\"\",\"\",\"\"\r"), 20, false, true},
      {"without the last line end", bytes.substr(0, bytes.size() - 2), 20, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    env.boxes.shown.clear();
    testing::WriteBytes(dir / u"a.SNM", c.bytes);
    const std::u16string path = dir.folder() + u"a.SNM";
    ASSERT_EQ(Open(path), c.warned ? FileOpResult::RowsMissing : FileOpResult::Done);
    EXPECT_EQ(t.RowCount, c.rows);
    for (int32_t r = 1; r <= c.rows; ++r) {
      EXPECT_EQ(t.StationLen1[r], 999 + r) << r;
      EXPECT_EQ(t.Diameter[r], r == 5 ? -100 : 100) << r;
      EXPECT_EQ(t.ItemName[r], u"直管") << r;
    }
    const int32_t end = c.rows + 1;
    EXPECT_EQ(t.ItemName[end], kEndRowName);
    EXPECT_EQ(t.PipeKind[end], u"");
    EXPECT_EQ(t.StationNo[end], c.keptEndRow ? EndRowStation : 0);
    EXPECT_EQ(t.ItemName[end + 1], u"");
    EXPECT_EQ(t.PipeKind[end + 1], u"");
    if (!c.warned) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + path + u" )は 20 行のデータがあるはずですが、No " +
                  NumberText(static_cast<double>(c.rows)) +
                  u" までしかありません。読込めた行を名前のないデータとして開きました。");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  }

  // Rows of one record each (version 20) end in a number: one that the file
  // ends in without a line end may have been cut there ("12" of "1204"), and
  // its row is not taken as whole.
  // Its header holds 10 records.
  const auto old = testing::Records(testing::AsVersion(doc, 20));
  ASSERT_EQ(old.size(), 10u + 21u);
  const struct {
    const char* where;
    size_t records;  // kept, the last without its line end
    int32_t rows;
    bool warned;
  } oldCases[] = {{"the end row without its line end", 31, 20, false},
                  {"row 5 without its line end", 15, 4, true}};
  for (const auto& c : oldCases) {
    SCOPED_TRACE(c.where);
    std::u16string text = testing::Join(old, 0, c.records);
    text.resize(text.size() - 2);
    ASSERT_EQ(Open(WriteDocument(u"old.SNM", text)),
              c.warned ? FileOpResult::RowsMissing : FileOpResult::Done);
    EXPECT_EQ(t.RowCount, c.rows);
    EXPECT_EQ(t.StationLen1[c.rows], 999 + c.rows);
    EXPECT_EQ(t.ItemName[c.rows + 1], kEndRowName);
    EXPECT_EQ(t.StationNo[c.rows + 1], 0);
  }
}

// A document whose rows end, before the place its count gives its end row,
// with an end row of its own: that row is the end row, the rows before it
// are the route, and no second end row follows. Where the count says more
// than the end row is missing, the file may have been cut after a section
// break (a row just like an end row): it opens with the warning, as a cut
// document does, naming the data rows read.
TEST_F(ReadRouteDocumentTest, ADocumentThatEndsWithItsOwnEndRowEndsThere) {
  // Rows 1 to 20 of K pipes, row r with the station distance 999 + r; the
  // end row, station 9999, on lines 56 and 57.
  const auto records = testing::Records(testing::WrittenRoute(21));
  ASSERT_EQ(records.size(), 15u + 42u);
  ASSERT_TRUE(records[0].starts_with(u"20,"));
  const auto counting = [&](std::u16string_view count, const std::u16string& rows) {
    return std::u16string(count) + records[0].substr(2) + testing::Join(records, 1, 15) + rows;
  };
  const std::u16string endRow = testing::Join(records, 55, 57);
  const struct {
    const char* what;
    std::u16string text;
    int32_t rows;         // data rows
    int32_t warnedCount;  // the count the warning names; 0: none
  } cases[] = {
      {"counting one row more", counting(u"21", testing::Join(records, 15, 57)), 20, 0},
      {"counting two rows more", counting(u"22", testing::Join(records, 15, 57)), 20, 22},
      {"its end row after row 18", counting(u"20", testing::Join(records, 15, 51) + endRow), 18,
       20},
      {"a row's first record after its end row",
       counting(u"25", testing::Join(records, 15, 57) + records[15]), 20, 25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    const std::u16string path = WriteDocument(u"a.SNM", c.text);
    ASSERT_EQ(Open(path), c.warnedCount != 0 ? FileOpResult::RowsMissing : FileOpResult::Done);
    EXPECT_EQ(t.RowCount, c.rows);
    EXPECT_EQ(t.StationLen1[c.rows], 999 + c.rows);
    EXPECT_EQ(t.ItemName[c.rows + 1], kEndRowName);
    EXPECT_EQ(t.StationNo[c.rows + 1], EndRowStation);
    EXPECT_EQ(t.ItemName[c.rows + 2], u"");
    EXPECT_EQ(t.PipeKind[c.rows + 2], u"");
    if (c.warnedCount == 0) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + path + u" )は " + NumberText(static_cast<double>(c.warnedCount)) +
                  u" 行のデータがあるはずですが、No " + NumberText(static_cast<double>(c.rows)) +
                  u" までしかありません。読込めた行を名前のないデータとして開きました。");
  }
}

// A document that holds more rows than its first record counts: every row
// it holds whole is read on; the last, when it is an end row, is the end
// row, else a new end row follows (a row the file ends in is not taken).
// The count cannot tell which rows are the route, so it opens as a cut
// document does, with a warning that names the file, the count and the last
// data row. Empty fields after the end row (line ends, commas, an
// end-of-file mark) are no rows. Past the rows the table takes (501 and the
// end row), the rows that fit open with a new end row 502, and one warning
// names the rows the file holds.
TEST_F(ReadRouteDocumentTest, ADocumentHoldingMoreRowsThanItCountsOpensThemAll) {
  // Rows 1 to 20 of K pipes, row r with the station distance 999 + r; the
  // end row, station 9999, on lines 56 and 57.
  const auto records = testing::Records(testing::WrittenRoute(21));
  ASSERT_EQ(records.size(), 15u + 42u);
  const auto counting = [&](std::u16string_view count, const std::u16string& rows) {
    return std::u16string(count) + records[0].substr(records[0].find(u',')) +
           testing::Join(records, 1, 15) + rows;
  };
  const std::u16string rows = testing::Join(records, 15, 57);
  const struct {
    const char* what;
    std::u16string text;
    int32_t warnedCount;  // the count the warning names; -1: none
    bool itsEndRow;       // the end row is the file's own (station 9999)
  } cases[] = {
      {"counting 18", counting(u"18", rows), 18, true},
      {"counting none", counting(u"0", rows), 0, true},
      {"counting 19, a row's first record after the end row", counting(u"19", rows + records[15]),
       19, true},
      {"counting 18, without its end row", counting(u"18", testing::Join(records, 15, 55)), 18,
       false},
      {"counting 18, cut in its end row", counting(u"18", testing::Join(records, 15, 56)), 18,
       false},
      {"line ends after the end row", counting(u"20", rows + u"\r\n\r\n"), -1, true},
      {"empty fields after the end row", counting(u"20", rows + u",, ,\r\n"), -1, true},
      {"an end-of-file mark after the end row", counting(u"20", rows + u"\x1A"), -1, true},
      // Text that reads as no row ends the rows read on: a document that
      // opened with a note after its end row still opens as it did.
      {"a note after the end row", counting(u"20", rows + u"メモ,abc\r\n"), -1, true},
      {"counting 18, a note after row 20",
       counting(u"18", testing::Join(records, 15, 55) + u"メモ,abc\r\n"), 18, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    const std::u16string path = WriteDocument(u"a.SNM", c.text);
    ASSERT_EQ(Open(path), c.warnedCount >= 0 ? FileOpResult::RowsMissing : FileOpResult::Done);
    ASSERT_EQ(t.RowCount, 20);
    for (int32_t r = 1; r <= 20; ++r) EXPECT_EQ(t.StationLen1[r], 999 + r) << r;
    EXPECT_EQ(t.ItemName[21], kEndRowName);
    EXPECT_EQ(t.PipeKind[21], u"");
    EXPECT_EQ(t.StationNo[21], c.itsEndRow ? EndRowStation : 0);
    EXPECT_EQ(t.ItemName[22], u"");
    EXPECT_EQ(t.StationLen1[22], 0);
    if (c.warnedCount < 0) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + path + u" )は " + NumberText(static_cast<double>(c.warnedCount)) +
                  u" 行のデータがあるはずですが、それより多くの行があります。No 20 "
                  u"までの行を名前のないデータとして開きました。");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  }

  // 520 rows and the end row, counting 5.
  std::u16string many;
  for (int i = 0; i < 520; ++i)
    many += testing::Join(records, 15 + 2 * (i % 20), 17 + 2 * (i % 20));
  env.boxes.shown.clear();
  const std::u16string path =
      WriteDocument(u"many.SNM", counting(u"5", many + testing::Join(records, 55, 57)));
  ASSERT_EQ(Open(path), FileOpResult::RowsMissing);
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.StationLen1[501], 999 + 1);  // row 501 is row 1 of the 26th copy
  EXPECT_EQ(t.ItemName[502], kEndRowName);
  EXPECT_EQ(t.PipeKind[502], u"");
  EXPECT_EQ(t.PipeKind[503], u"");
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0], u"ファイル( " + path +
                               u" )は 520 行のデータがあり、開ける行数より多いため、No "
                               u"501 までの行を名前のないデータとして開きました。");
}

// A document that cannot be read whole changes nothing: the route and the
// settings of the document open before stay, and one box names the file in
// full and says in words what is wrong with it, with its line, without an
// error number.
TEST_F(ReadRouteDocumentTest, ADocumentThatFailsToReadNamesItsFaultAndChangesNothing) {
  // RowCount 3: 15 header lines, then rows 1 to 4 on lines 16 to 23.
  const std::u16string doc = testing::WrittenRoute(4);
  const auto records = testing::Records(doc);
  ASSERT_EQ(records.size(), 23u);
  auto badDiameter = records;  // row 3, on line 20
  badDiameter[19].replace(badDiameter[19].find(u",100,"), 5, u",1x0,");
  auto wideHeader = records;  // JWCFILENAME, a 16-bit number, on line 1
  wideHeader[0].replace(wideHeader[0].find(u".DAT\",1,"), 8, u".DAT\",70000,");
  const std::string picture = testing::ReadBytes(testing::FixturePath("documents/picture.png"));
  const struct {
    const char* what;
    std::string bytes;
    const char16_t* says;
  } cases[] = {
      {"an empty file", "", u"は空です。"},
      {"a picture", picture, u"は鞘並図のファイルではありません。"},
      {"a text file", "memo: pipes\r\n", u"は鞘並図のファイルではありません。"},
      {"a version that is no number", "3,\"3x\"\r\n", u"は鞘並図のファイルではありません。"},
      {"ends in its first line", EncodeCp932(doc.substr(0, 10)),
       u"は 1 行目で終わっていて、データが途中で切れています。"},
      {"ends after the header's sixth line", EncodeCp932(testing::Join(records, 0, 6)),
       u"は 6 行目で終わっていて、データが途中で切れています。"},
      {"ends inside the header's last line", EncodeCp932(testing::Join(records, 0, 14)) + "0,0",
       u"は 15 行目で終わっていて、データが途中で切れています。"},
      {"a diameter that is no number", EncodeCp932(testing::Join(badDiameter, 0, 23)),
       u"の 20 行目の( 1x0 )は数値ではありません。"},
      {"a negative row count", "-2,\"31\"\r\n", u"の 1 行目の( -2 )は読込める範囲を越えています。"},
      {"a row count past 16 bits", "40000,\"31\"\r\n",
       u"の 1 行目の( 40000 )は読込める範囲を越えています。"},
      {"a header number past its width", EncodeCp932(testing::Join(wideHeader, 0, 23)),
       u"の 1 行目の( 70000 )は読込める範囲を越えています。"},
  };
  // The document open before, at another station interval.
  s.LEN = 20;
  ASSERT_EQ(Open(WriteDocument(u"open.SNM", testing::WrittenRoute(6))), FileOpResult::Done);
  ASSERT_EQ(s.LEN, 50);
  s.LEN = 20;
  const RouteTable routeBefore = t;
  const Settings settingsBefore = s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    testing::WriteBytes(dir / u"a.SNM", c.bytes);
    s.DocPath = dir.folder() + u"a.SNM";
    EXPECT_EQ(RunFileOperation(env.state, kReadRouteDocument), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + dir.folder() + u"a.SNM )" + c.says + u"何も読込みませんでした。");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(env.boxes.shown[0].title, u"鞘並図の自動作図 エラー");
    EXPECT_TRUE(t == routeBefore);
    EXPECT_TRUE(static_cast<const SettingValues&>(s) == settingsBefore);
    EXPECT_EQ(s.DocStamp, settingsBefore.DocStamp);
    s.DocPath = settingsBefore.DocPath;
  }
  EXPECT_TRUE(env.process.endRequests.empty());
}

// The station interval of a document is taken only where stations can be
// counted in it (the settings dialog's range, 0.001 to 99,999.999 m): else
// the route opens at the current interval, with a warning that names the
// file and the value.
TEST_F(ReadRouteDocumentTest, AStationIntervalNoStationCountsInIsNotTaken) {
  const auto records = testing::Records(testing::WrittenRoute(4));
  const struct {
    const char16_t* written;
    double taken;
    bool warned;
  } cases[] = {
      {u"0", 20, true},      {u"-50", 20, true},       {u"0.0009", 20, true},
      {u"100000", 20, true}, {u"0.001", 0.001, false}, {u"99999.999", 99999.999, false},
      {u"25", 25, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.written));
    env.boxes.shown.clear();
    s.LEN = 20;
    auto doc = records;
    doc[0].replace(doc[0].find(u",50,"), 4, u"," + std::u16string(c.written) + u",");
    ASSERT_EQ(Open(WriteDocument(u"i.SNM", testing::Join(doc, 0, doc.size()))), FileOpResult::Done);
    EXPECT_EQ(s.LEN, c.taken);
    EXPECT_EQ(t.RowCount, 3);
    EXPECT_EQ(t.PipeKind[3], u"K");
    if (!c.warned) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + dir.folder() + u"i.SNM )の測点間距離( " + c.written +
                  u" ｍ )は範囲外のため使えません。測点間距離は 20 ｍ "
                  u"のまま読込みました。\u3000測点間距離 = [ 0.001 ～ 99,999.999 ｍ ]");
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  }
}

// A document in the oldest layout: its first record counts `count` rows;
// rows 1 to `rows` - 1 are K pipes, row r with the station distance 999 + r
// (the pipe-centre length once migrated), row `rows` its end row; the
// trailing record gives RIDATU 2, VP 3, LEN 30.
std::u16string OldestLayoutRoute(int32_t count, int32_t rows) {
  std::u16string text = NumberText(static_cast<double>(count)) + u"\r\n";
  for (int32_t r = 1; r <= rows; ++r)
    text += NumberText(static_cast<double>(r)) +
            (r == rows ? u",9999,0,\"\",0,\"終　了\",\"\",0,0,0,0,0\r\n"
                       : u",0,0,\"K\",100,\"直管\",\"1\",0,1,4000," +
                             NumberText(static_cast<double>(999 + r)) + u",0\r\n");
  return text + u"\"x\",2,3,30,1,1\r\n";
}

// A document that holds more data rows than the table takes (501, the most
// a saved route holds, and the end row 502), counted or past its count,
// opens rows 1 to 501 and a new end row 502, without a name (the answer
// RowsMissing), with one warning that names the file, the data rows it
// holds and No 501. The rows after 501 are read on to count them: 503 K
// pipes and the end row hold 503 data rows. The oldest layout's trailing
// record, after its counted rows, is read (LEN 30). One that counts more
// rows than 501 and holds 501 and its end row lacks rows by its count: it
// opens as a cut one does, its own end row 502 kept. 501 rows and the end
// row, counted, are read whole.
TEST_F(ReadRouteDocumentTest, ADocumentLongerThanTheTableOpensTheRowsThatFit) {
  TestEnvironment src;
  testing::UseDefaults(src.state.settings);
  testing::FillRoute(src.state.route, 504);
  src.state.route.RowCount = 503;
  const std::u16string holding503 = RouteDocumentText(src.state);
  ASSERT_EQ(holding503.substr(0, 4), u"503,");
  src.state.route.RowCount = 501;
  testing::FillRoute(src.state.route, 502);
  const std::u16string holding501 = RouteDocumentText(src.state);
  const std::u16string tooLong =
      u" 行のデータがあり、開ける行数より多いため、No 501 "
      u"までの行を名前のないデータとして開きました。";
  const struct {
    const char* what;
    std::u16string text;
    FileOpResult result;
    std::u16string says;  // after the file's name
    bool ownEndRow;       // row 502 is the file's end row
  } cases[] = {
      {"counting the 503 rows it holds", holding503, FileOpResult::RowsMissing, u"503" + tooLong,
       false},
      {"counting 501 of the 503 rows it holds", u"501" + holding503.substr(3),
       FileOpResult::RowsMissing, u"503" + tooLong, false},
      {"the oldest layout counting the 503 rows it holds", OldestLayoutRoute(503, 504),
       FileOpResult::RowsMissing, u"503" + tooLong, false},
      {"counting 600, holding 501 and its end row", u"600" + holding501.substr(3),
       FileOpResult::RowsMissing,
       u"600 行のデータがあるはずですが、No 501 "
       u"までしかありません。読込めた行を名前のないデータとして開きました。",
       true},
      {"counting the 501 rows it holds", holding501, FileOpResult::Done, u"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    env.boxes.shown.clear();
    s.LEN = 20;
    const std::u16string path = WriteDocument(u"a.SNM", c.text);
    ASSERT_EQ(Open(path), c.result);
    EXPECT_EQ(t.RowCount, 501);
    // The oldest layout keeps the station distance of a row that is no
    // station row as its pipe-centre length.
    EXPECT_EQ(c.text.starts_with(u"503\r\n") ? t.CentreLen1[501] : t.StationLen1[501], 1500);
    EXPECT_EQ(t.ItemName[502], kEndRowName);
    EXPECT_EQ(t.PipeKind[502], u"");
    EXPECT_EQ(t.StationNo[502], c.ownEndRow ? EndRowStation : 0);
    EXPECT_EQ(t.ItemName[503], u"");
    EXPECT_EQ(t.StationLen1[503], 0);
    EXPECT_EQ(s.LEN, c.text.starts_with(u"503\r\n") ? 30 : 50);
    if (c.says.empty()) {
      EXPECT_TRUE(env.boxes.shown.empty());
      continue;
    }
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, u"ファイル( " + path + u" )は " + c.says);
    EXPECT_EQ(env.boxes.shown[0].icon, MsgIcon::Exclamation);
  }
}

TEST_F(ReadRouteDocumentTest, AMissingDocumentChangesNothing) {
  t.RowCount = 7;
  t.PipeKind[3] = u"K";
  s.DocPath = dir.folder() + u"none.SNM";
  EXPECT_EQ(RunFileOperation(env.state, kReadRouteDocument), FileOpResult::FileMissing);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(t.RowCount, 7);
  EXPECT_EQ(t.PipeKind[3], u"K");
}

TEST_F(ReadRouteDocumentTest, ADocumentThatCannotBeOpenedShowsOneBoxAndChangesNothing) {
  std::filesystem::create_directory(dir / u"folder.SNM");
  ASSERT_EQ(::mkfifo((dir / u"pipe.SNM").c_str(), 0600), 0);
  for (const std::u16string name : {u"folder.SNM", u"pipe.SNM"}) {
    SCOPED_TRACE(ToUtf8(name));
    env.boxes.shown.clear();
    t.RowCount = 7;
    s.DocPath = dir.folder() + name;
    EXPECT_EQ(RunFileOperation(env.state, kReadRouteDocument), FileOpResult::Failed);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text,
              u"ファイル( " + s.DocPath + u" )を読込めませんでした。パス名が無効です。");
    EXPECT_EQ(t.RowCount, 7);
    EXPECT_TRUE(env.process.endRequests.empty());
  }
}

}  // namespace
}  // namespace sayanami
