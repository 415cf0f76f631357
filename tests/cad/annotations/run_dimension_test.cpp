#include "cad/annotations/run_dimension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/annotations/annotation_fixture.h"
#include "codes/cut_pipe_code.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::AnnotationFixture;
using testing::AnnotationRow;
using testing::Describe;
using testing::JwcRecordKind;
using testing::RecordsOfKind;

// Two K pipes; row 2 closes a span with station length 5,000 and centre
// length 5,020.
void TwoPipes(AnnotationFixture& f) {
  f.Rows({{.kind = u"K",
           .code = u"1",
           .category = 1,
           .length1 = 1,
           .length2 = 5000,
           .stationLen1 = 1000,
           .centreLen1 = 1000},
          {.kind = u"K",
           .code = u"1",
           .category = 1,
           .length1 = 1,
           .length2 = 5000,
           .stationLen1 = 5000,
           .centreLen1 = 5020}});
}

TEST(RunDimension, SpanLineArrowHeadsAndTexts) {
  AnnotationFixture f;
  TwoPipes(f);
  double x = 200, y = 300, run = 50;
  DrawRunDimension(f.ds, 2, 30, x, y, run);
  const std::vector<std::string> lines = f.TakeDescribed();
  const std::vector<std::string> expected = {"ly7",
                                             "lt1",
                                             "lc1",
                                             "L 150 270 152 270.535898384862",
                                             "L 150 270 152 269.464101615138",
                                             "L 150 270 200 270",
                                             "L 150 270 150 280",
                                             "ly7",
                                             "lt1",
                                             "lc1",
                                             "L 200 270 198 270.535898384862",
                                             "L 200 270 198 269.464101615138",
                                             "ly7",
                                             "cc1",
                                             "cn3",
                                             "T cs 175 270.5 5,000",
                                             "ly7",
                                             "cc1",
                                             "cn3",
                                             "T cs 175 266 (5,020)"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(run, 0);
  EXPECT_EQ(x, 200);
  ASSERT_EQ(f.ds.StationMarkCount, 2);
  EXPECT_EQ(f.ds.StationMarks.Row[1], 2);
  EXPECT_EQ(f.ds.StationMarks.X[1], 200);
  EXPECT_EQ(f.ds.StationMarks.Flag[1], 1);
  EXPECT_EQ(f.DimCarry(), -20);
}

TEST(RunDimension, PendingPiecesGetTheTextsNewestFirstAndTheListEmpties) {
  AnnotationFixture f;
  TwoPipes(f);
  f.ds.DimBreakListA.Push(100, 20, 410);
  f.ds.DimBreakListA.Push(140, 30, 410);
  f.ds.DimBreakListA.Push(180, 40, 410);
  double x = 200, y = 300, run = 50;
  DrawRunDimension(f.ds, 2, 30, x, y, run);
  std::vector<std::string> texts;
  for (const auto& r : f.Texts()) texts.push_back(Describe(r));
  const std::vector<std::string> expected = {
      "T cs 175 270.5 5,000", "T cs 175 266 (5,020)",    // at the line
      "T cs 160 380.5 5,000", "T cs 160 376.5 (5,020)",  // piece 3
      "T cs 125 380.5 5,000", "T cs 125 376.5 (5,020)",  // piece 2
      "T cs 90 380.5 5,000",  "T cs 90 376.5 (5,020)"};  // piece 1
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(f.ds.DimBreakListA.Count(), 0);
}

TEST(RunDimension, ABlankValueEmptiesTheListUnwritten) {
  AnnotationFixture f;
  // An S-bend leg of length 0 shows the blank of a zero quantity and no
  // second value.
  f.Rows({{.kind = u"K", .code = u"45", .category = 3, .length2 = 0, .bend = u"SB"}});
  f.ds.DimBreakListA.Push(180, 40, 410);
  double x = 100, y = 300, run = 10;
  dimension::DimCall c = f.Dimension(1, 26, x, y, run);
  EXPECT_EQ(c.ValueText, u" ");
  EXPECT_TRUE(f.Texts().empty());
  EXPECT_EQ(f.ds.DimBreakListA.Count(), 0);
}

TEST(RunDimension, PiecesAreLiftedWithWrittenPipeLengthsEvenInStyle3) {
  AnnotationFixture f;
  TwoPipes(f);
  f.settings.KANTYOUKINYU = 1;
  f.settings.SAKUZU = 3;
  f.ds.DimBreakListA.Push(180, 40, 410);
  double x = 200, y = 300, run = 50;
  dimension::DimCall c = f.Dimension(2, 30, x, y, run);
  EXPECT_EQ(c.DimLineY, 270);  // the line itself is not lifted in style 3
  std::vector<double> ys;
  for (const auto& r : f.Texts()) ys.push_back(r.numbers[1]);
  // Style 3 shows the centre length with the station length in parentheses.
  const std::vector<double> expected = {270.5, 266, 390.5, 386.5};  // pieces at 410 - 20
  EXPECT_EQ(ys, expected);
}

TEST(RunDimension, TiersAndTheirLift) {
  struct Case {
    double kind;
    int32_t kantyou;
    int32_t sakuzu;
    double tier;
  };
  const Case cases[] = {
      {20, 0, 1, 20}, {30, 0, 1, 30},   {40, 0, 1, 40},  // defaults
      {20, 1, 1, 10}, {30, 1, 1, 20},   {40, 1, 1, 30},  // pipe lengths written
      {20, 1, 3, 20}, {30, 1, 3, 30},   {40, 1, 3, 40},  // style 3 is never lifted
      {29, 0, 1, 20}, {39.5, 0, 1, 20}, {50, 1, 2, 10},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    TwoPipes(f);
    f.settings.KANTYOUKINYU = k.kantyou;
    f.settings.SAKUZU = k.sakuzu;
    double x = 200, y = 300, run = 0;
    const dimension::DimCall c = f.Dimension(2, k.kind, x, y, run);
    EXPECT_EQ(c.TierOffset, k.tier)
        << "kind " << k.kind << " K " << k.kantyou << " style " << k.sakuzu;
  }
}

TEST(RunDimension, KindsOutsideTheTableChangeNothing) {
  for (double kind : {29.0, 33.0, 50.0, 30.5}) {
    AnnotationFixture f;
    TwoPipes(f);
    f.ds.DimBreakListA.Push(180, 40, 410);
    f.settings.SUNPOU[9] = 1;
    f.settings.SUNPOU[10] = 7;
    double x = 200, y = 300, run = 50;
    DrawRunDimension(f.ds, 2, kind, x, y, run);
    EXPECT_TRUE(f.Take().empty()) << kind;
    EXPECT_EQ(x, 200);
    EXPECT_EQ(run, 50);
    EXPECT_EQ(f.ds.DimBreakListA.Count(), 1);
    EXPECT_EQ(f.ds.StationMarkCount, 1);
    EXPECT_EQ(f.BendLegFlag(), 1);
    EXPECT_EQ(f.DimCarry(), 7);
  }
}

TEST(RunDimension, WrapEndAndStartHeads) {
  struct Case {
    double kind;
    int32_t kantyou;
    size_t heads;  // arrow heads in all, the line's two included
  };
  const Case cases[] = {{35, 0, 5}, {35, 1, 4}, {36, 0, 4}, {37, 0, 3}, {45, 0, 2},
                        {55, 0, 3}, {55, 1, 2}, {65, 0, 2}, {65, 1, 2}};
  // Every head selects pen 711 ("ly7"); these kinds write no texts.
  auto heads = [](const std::vector<testing::JwcRecord>& records) {
    size_t n = 0;
    for (const auto& line : testing::StateLines(records)) n += line == u"ly7";
    return n;
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    TwoPipes(f);
    f.settings.KANTYOUKINYU = k.kantyou;
    double x = 200, y = 300, run = 30;
    DrawRunDimension(f.ds, 2, k.kind, x, y, run);
    EXPECT_EQ(heads(f.Take()), k.heads) << k.kind << " K " << k.kantyou;
    EXPECT_EQ(run, 30);
    EXPECT_EQ(x, 200);
  }
  // Kind 35 at the defaults, no length: a line of length 0 at x, then the
  // closing heads 3 mm before x at the tier above, the tier below and tier A.
  AnnotationFixture f;
  TwoPipes(f);
  double x = 200, y = 300, run = 0;
  DrawRunDimension(f.ds, 2, 35, x, y, run);
  std::vector<std::string> tips;
  for (const auto& r : RecordsOfKind(f.Take(), JwcRecordKind::Line))
    tips.push_back(Describe(r).substr(0, Describe(r).find(' ', Describe(r).find(' ', 2) + 1)));
  const std::vector<std::string> expected = {"L 200 270", "L 200 270", "L 200 270", "L 200 270",
                                             "L 200 270", "L 200 270", "L 197 280", "L 197 280",
                                             "L 197 260", "L 197 260", "L 197 270", "L 197 270"};
  EXPECT_EQ(tips, expected);
}

TEST(RunDimension, LegAndSecondLengthValues) {
  struct Case {
    const char* what;
    double kind;
    int32_t K, T, H;
    std::u16string bend;
    double diameter;
    double run;
    double startFlag;
    std::u16string value, second;
    double flag, carry, xAfter;
    double stationLen1 = 0, stationLen2 = 400;
  };
  // The row: a bend with legs 200 and 300, second station length 400 and
  // second centre length 410; DimCarry starts at 7, x at 100. Kind 31 gives
  // the row a first station length of 200, past which the walk moves by the
  // second: without it (the row is no S-bend) or with a second station
  // length below 0 the span shows the centre length alone and carries
  // nothing.
  const Case cases[] = {
      {"26 S-bend code, no second value", 26, 0, 1, 1, u"SB", 100, 10, 0, u"300", u"", 1, 7, 110},
      {"26 station and centre", 26, 0, 0, 1, u"", 100, 10, 0, u"300", u"(300)", 1, 7, 110},
      {"26 centre lengths", 26, 0, 2, 1, u"", 100, 10, 0, u"300", u"", 0, 7, 110},
      {"26 parentheses the station", 26, 0, 0, 2, u"", 100, 10, 0, u"300", u"(300)", 1, 7, 110},
      {"26 lengths written", 26, 1, 0, 1, u"", 100, 10, 0, u"", u"", 0, 7, 110},
      {"26 no length", 26, 0, 0, 1, u"", 100, 0, 0, u"", u"", 0, 7, 100},
      {"27 F needs plan or centre", 27, 0, 0, 1, u"F", 100, 10, 0, u"300", u"(300)", 1, 7, 110},
      {"27 F direction", 27, 0, 1, 1, u"F", 100, 10, 0, u"300", u"", 0, 7, 110},
      {"27 B socket right", 27, 0, 1, 1, u"B", -100, 10, 0, u"300", u"", 0, 7, 110},
      {"27 no diameter", 27, 0, 1, 1, u"F", 0, 10, 0, u"300", u"(300)", 1, 7, 110},
      {"28 centre lengths", 28, 0, 2, 1, u"", 100, 10, 0, u"", u"", 0, 7, 110},
      {"28 plan", 28, 0, 0, 1, u"", 100, 10, 0, u"", u"(200)", 1, 7, 110},
      {"28 vertical plan", 28, 0, 1, 2, u"U", 100, 10, 0, u"", u"(200)", 1, 7, 110},
      {"28 plan of a plane bend", 28, 0, 1, 1, u"F", 100, 10, 0, u"", u"", 0, 7, 110},
      {"31 centre lengths", 31, 0, 2, 1, u"", 100, 10, 1, u"410", u"", 0, 7, 110, 200},
      {"31 station and centre", 31, 0, 0, 1, u"", 100, 10, 1, u"400", u"(410)", 0, -3, 110, 200},
      {"31 no first station length", 31, 0, 0, 1, u"", 100, 10, 1, u"410", u"", 0, 7, 110},
      {"31 second station length below 0", 31, 0, 0, 1, u"", 100, 10, 1, u"410", u"", 0, 7, 110,
       200, -705},
      {"31 centre and station", 31, 0, 0, 2, u"", 100, 10, 1, u"410", u"(400)", 0, -3, 110, 200},
      {"31 centre, no first station length", 31, 0, 0, 2, u"", 100, 10, 1, u"410", u"", 0, 7, 110},
      {"31 no length", 31, 0, 0, 1, u"", 100, 0, 1, u"", u"", 0, 7, 100, 200},
      {"31 no length, centre", 31, 0, 2, 1, u"", 100, 0, 1, u"410", u"", 0, 7, 100, 200},
      {"20 places the line only", 20, 0, 0, 1, u"", 100, 10, 0, u"", u"", 0, 7, 100},
      {"22 difference", 22, 0, 0, 1, u"", 100, 10, 0, u"100", u"(100)", 0, 7, 110},
      {"24 negative difference", 24, 0, 0, 1, u"", 100, 10, 0, u"-100", u"(-100)", 0, 7, 110},
  };
  for (const Case& k : cases) {
    AnnotationFixture f;
    f.Rows({{.kind = u"K",
             .diameter = k.diameter,
             .code = u"90",
             .category = 3,
             .length1 = 200,
             .length2 = 300,
             .stationLen1 = k.stationLen1,
             .stationLen2 = k.stationLen2,
             .centreLen2 = 410,
             .bend = k.bend}});
    f.settings.KANTYOUKINYU = k.K;
    f.settings.SUNNPOUTI = k.T;
    f.settings.HYOUZI = k.H;
    f.settings.SUNPOU[9] = k.startFlag;
    f.settings.SUNPOU[10] = 7;
    double x = 100, y = 300, run = k.run;
    const dimension::DimCall c = f.Dimension(1, k.kind, x, y, run);
    EXPECT_EQ(ToUtf8(c.ValueText), ToUtf8(k.value)) << k.what;
    EXPECT_EQ(ToUtf8(c.SecondText), ToUtf8(k.second)) << k.what;
    EXPECT_EQ(f.BendLegFlag(), k.flag) << k.what;
    EXPECT_EQ(f.DimCarry(), k.carry) << k.what;
    EXPECT_EQ(x, k.xAfter) << k.what;
    EXPECT_EQ(run, k.run) << k.what;
    EXPECT_EQ(c.DimLineY, k.run != 0 ? 300 - c.TierOffset : 0) << k.what;
  }
}

TEST(RunDimension, LegLinesAreLeftOutWhilePipeLengthsAreWritten) {
  AnnotationFixture f;
  f.Rows({{.kind = u"K", .code = u"90", .category = 3, .length2 = 300}});
  f.settings.KANTYOUKINYU = 1;
  double x = 100, y = 300, run = 10;
  DrawRunDimension(f.ds, 1, 26, x, y, run);
  EXPECT_TRUE(f.Take().empty());
  EXPECT_EQ(x, 110);
  f.settings.SAKUZU = 3;  // style 3 draws them
  DrawRunDimension(f.ds, 1, 26, x, y, run);
  EXPECT_EQ(RecordsOfKind(f.Take(), JwcRecordKind::Line).size(), 6u);
}

TEST(RunDimension, BreakListsGrowPastThirtyFivePieces) {
  AnnotationFixture f;
  TwoPipes(f);
  for (int32_t i = 1; i <= 36; ++i) f.ds.DimBreakListA.Push(100 + i, 10, 410);
  EXPECT_EQ(f.ds.DimBreakListA.Count(), 36);
  double x = 200, y = 300, run = 50;
  DrawRunDimension(f.ds, 2, 30, x, y, run);
  const auto texts = f.Texts();
  ASSERT_EQ(texts.size(), 2u + 72u);
  EXPECT_EQ(texts[2].numbers[0], 136 - 5);  // the newest piece first
  EXPECT_EQ(texts[73].numbers[0], 101 - 5);
  EXPECT_EQ(f.ds.DimBreakListA.Count(), 0);
  EXPECT_THROW(f.ds.DimBreakListA.At(37, 0), RuntimeError);
}

TEST(RunDimension, AnIndexErrorSkipsOneStepAndOtherErrorsEndTheCallQuietly) {
  // At the last row of the table the next row does not exist: the tests that
  // read it fail, and the span is still drawn with its value.
  AnnotationFixture f;
  f.route.RowCount = 500;
  for (int32_t r : {505, 506}) {
    f.route.PipeKind[r] = u"K";
    f.route.ItemCode[r] = u"1";
    f.route.Category[r] = 1;
    f.route.Diameter[r] = 100;
    f.route.StationNo[r] = 1;
    f.route.StationLen1[r] = 5000;
    f.route.CentreLen1[r] = 5000;
  }
  double x = 200, y = 300, run = 50;
  DrawRunDimension(f.ds, 506, 30, x, y, run);
  EXPECT_EQ(run, 0);
  const auto texts = f.Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(ToUtf8(texts[0].text), "5,000");

  // A leg too long for a length text overflows: the pen has moved on, and
  // nothing is drawn.
  AnnotationFixture g;
  g.Rows({{.kind = u"K", .code = u"90", .category = 3, .length2 = 1e300}});
  x = 100;
  run = 10;
  EXPECT_NO_THROW(DrawRunDimension(g.ds, 1, 26, x, y, run));
  EXPECT_EQ(x, 110);
  EXPECT_TRUE(g.Take().empty());
}

TEST(RunDimension, DuctilePipeSegmentsWithAChangedJointAreDimensionedInTwoPieces) {
  struct Case {
    const char* what;
    std::vector<AnnotationRow> rows;
    int32_t row;
    std::u16string cut;
    std::vector<std::string> lines;  // the dimension lines, without heads
  };
  const AnnotationRow k{.kind = u"K", .code = u"1", .category = 1, .length1 = 1, .length2 = 4000};
  auto pipes = [](double dia, double count) {
    return AnnotationRow{.kind = u"NS",
                         .diameter = dia,
                         .code = u"1",
                         .category = 1,
                         .length1 = count,
                         .length2 = 4000};
  };
  const Case cases[] = {
      // The abbreviated pipe's 0.8 of a pipe from where the first piece ends.
      {"far end", {pipes(100, 3), k}, 1, u"31", {"L 100 280 140 280", "L 140 280 160 280"}},
      // Socket on the right: the abbreviation first, then the rest.
      {"near end, three pipes",
       {k, pipes(-100, 3)},
       2,
       u"-31",
       {"L 100 280 110 280", "L 110 280 160 280"}},
      // Two pipes: two halves, both ending at the segment's end.
      {"near end, two pipes",
       {k, pipes(-100, 2)},
       2,
       u"-31",
       {"L 100 280 130 280", "L 130 280 160 280"}},
  };
  for (const Case& c : cases) {
    AnnotationFixture f;
    f.Rows(c.rows);
    ASSERT_EQ(ToUtf8(CutPipeCode(f.state, c.row)), ToUtf8(c.cut)) << c.what;
    f.ds.SegmentTextFlag = 1;
    double x = 100, y = 300, run = 60;
    DrawRunDimension(f.ds, c.row, 20, x, y, run);
    std::vector<std::string> lines;
    for (const auto& rec : RecordsOfKind(f.Take(), JwcRecordKind::Line)) {
      const std::string d = Describe(rec);
      if (rec.numbers[1] == 280 && rec.numbers[3] == 280) lines.push_back(d);
    }
    EXPECT_EQ(lines, c.lines) << c.what;
    EXPECT_EQ(x, 100) << c.what;
  }
}

TEST(RunDimension, ExtensionLinesAtTheWrapEdge) {
  // The standard line leaves its extension out at or beyond the left edge
  // (80); the pieces of a split pipe only exactly at it.
  auto extensions = [](AnnotationFixture& f) {
    std::vector<double> xs;
    for (const auto& r : RecordsOfKind(f.Take(), JwcRecordKind::Line))
      if (r.numbers[0] == r.numbers[2] && r.numbers[1] != r.numbers[3]) xs.push_back(r.numbers[0]);
    return xs;
  };
  for (double start : {79.0, 80.0, 80.1}) {
    AnnotationFixture f;
    TwoPipes(f);
    double x = start + 50, y = 300, run = 50;
    DrawRunDimension(f.ds, 2, 30, x, y, run);
    EXPECT_EQ(extensions(f), start == 80.1 ? std::vector<double>{80.1} : std::vector<double>{})
        << start;
  }
  const AnnotationRow k{.kind = u"K", .code = u"1", .category = 1, .length1 = 1, .length2 = 4000};
  const AnnotationRow pipes{
      .kind = u"NS", .diameter = -100, .code = u"1", .category = 1, .length1 = 3, .length2 = 4000};
  for (double start : {79.0, 80.0}) {
    AnnotationFixture f;
    f.Rows({k, pipes});
    f.ds.SegmentTextFlag = 1;
    double x = start, y = 300, run = 60;
    DrawRunDimension(f.ds, 2, 20, x, y, run);
    // The first piece is unguarded, the second a standard line from start + 10.
    const std::vector<double> expected =
        start == 79.0 ? std::vector<double>{79, 89} : std::vector<double>{90};
    EXPECT_EQ(extensions(f), expected) << start;
  }
  // Drawn right to left, the edge is the right limit.
  AnnotationFixture f;
  TwoPipes(f);
  f.ds.XSign = -1;
  double x = 550, y = 300, run = 50;
  DrawRunDimension(f.ds, 2, 30, x, y, run);
  EXPECT_EQ(extensions(f), std::vector<double>{});
}

TEST(RunDimension, RunDimensionsPlaceTheirLineAtTierB) {
  AnnotationFixture f;
  TwoPipes(f);
  double x = 200, y = 300, run = 50;
  DrawRunDimension(f.ds, 2, 40, x, y, run);
  std::vector<std::string> lines;
  for (const auto& r : RecordsOfKind(f.Take(), JwcRecordKind::Line)) lines.push_back(Describe(r));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "L 150 260 200 260");
  EXPECT_EQ(lines[3], "L 150 260 150 270");  // tier lines reach up to the tier above
  EXPECT_EQ(run, 0);
  EXPECT_EQ(x, 200);
  // Without a length nothing is drawn.
  DrawRunDimension(f.ds, 2, 41, x, y, run);
  EXPECT_TRUE(f.Take().empty());
}

}  // namespace
}  // namespace sayanami
