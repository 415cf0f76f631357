/*
 * Pins the records that DrawSymbol writes for its line, wave, ring, bend, valve and arrow figures.
 * A helper draws one symbol, takes what was written and cuts off the three entry pen records; the
 * rest is compared either as described text or, where coordinates are fractions, number by number.
 * The route rows, XSign and settings of the fixture decide the variant, and tests that make
 * several calls on one fixture change this state in between, so the order of their steps matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cad/cad_fixture.h"
#include "cad/symbols/symbols.h"
#include "cad/writer/jwc_writer.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::JwcRecord;
using testing::JwcRecordKind;
using DescribedSymbolFigures = std::vector<std::string>;
using Segment = std::array<double, 4>;

// The figure records of one call, the entry pen left out.
std::vector<JwcRecord> FigureSymbolFigures(CadFixture& f, int32_t kind, double x, double p,
                                           double y, double r) {
  DrawSymbol(f.ds, kind, x, p, y, r);
  auto records = f.Take();
  // The three records cut here are the entry pen, ly, lt and lc; figures that change the pen keep
  // their later pen records in the result.
  EXPECT_GE(records.size(), 3u);
  records.erase(records.begin(), records.begin() + 3);
  return records;
}

// Order and direction count: a stroke drawn from its other end fails. The tolerance of 1e-9
// absorbs rounding in values such as 10 + 10/3. The fatal checks leave only this helper, and the
// calling test goes on.
void ExpectSegments(const std::vector<JwcRecord>& records, const std::vector<Segment>& expected) {
  ASSERT_EQ(records.size(), expected.size())
      << ::testing::PrintToString(testing::Describe(records));
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(records[i].kind, JwcRecordKind::Line) << testing::Describe(records[i]);
    for (size_t k = 0; k < 4; ++k)
      EXPECT_NEAR(records[i].numbers[k], expected[i][k], 1e-9)
          << "record " << i << ": " << testing::Describe(records[i]);
  }
}

// Line figures: kinds 10, 11, 12, 91 to 94 (the figure records, after the pen).
TEST(DrawSymbol, StrokesTicksAndTapers) {
  CadFixture f;
  struct Case {
    int32_t kind;
    double p, r, xsign;
    DescribedSymbolFigures out;
  };
  // p is the length along the run, signed by XSign: 91 with p 8 and XSign -1 ends at 10 - 8 = 2.
  // For 12, 91 and 92, r places the tick as a share of the length, so 0.5 puts it at 14. Kind 10
  // with r = 1 instead fixes the end at 14 and counts back, so p = 6 starts at 8. Kind 93 with r =
  // 1 sets its tip 1 beyond x, kind 94 at x. Kind 11 with p = 0 is a vertical stroke of r, written
  // even when r is 0 too.
  const Case cases[] = {
      {11, 0, 10, 1, {"L 10 20 10 30"}},
      {11, 0, -6, 1, {"L 10 20 10 14"}},
      {11, 7, 0, -1, {"L 10 20 3 20"}},
      {12, 8, 0, 1, {"L 10 20 18 20", "L 10 23 10 17"}},
      {12, 8, 1, 1, {"L 10 20 18 20", "L 18 23 18 17"}},
      {91, 8, 1, -1, {"L 10 20 2 20", "L 2 23 2 17"}},
      {92, 8, 0.5, 1, {"L 10 20 18 20", "L 14 23 14 17"}},
      {10, 4, 1, 1, {"L 10 20 14 20", "L 14 23 14 17"}},
      {10, 6, 1, 1, {"L 8 20 14 20", "L 14 23 14 17"}},
      {10, 6, 0, 1, {"L 10 20 16 20", "L 10 23 10 17"}},
      {93, 3, 0, 1, {"L 10 18 13 20", "L 10 22 13 20", "L 10 23 10 17"}},
      {93, 3, 1, 1, {"L 11 20 14 22", "L 11 20 14 18", "L 14 23 14 17"}},
      {94, 3, 0, 1, {"L 10 22 13 20", "L 10 18 13 20"}},
      {94, 3, 1, -1, {"L 10 20 7 22", "L 10 20 7 18"}},
      {11, 0, 0, 1, {"L 10 20 10 20"}},
  };
  for (const Case& c : cases) {
    f.ds.XSign = c.xsign;
    DrawSymbol(f.ds, c.kind, 10, c.p, 20, c.r);
    auto out = f.TakeDescribed();
    out.erase(out.begin(), out.begin() + 3);
    EXPECT_EQ(out, c.out) << "kind " << c.kind << " p " << c.p << " r " << c.r;
  }
}

TEST(DrawSymbol, ReducerFigures) {
  CadFixture f;
  // A third of the 10 mm figure length. The bar stands at 10 + w, the chevron's tip at 20 - w, and
  // the leads run from there to 2 mm inside the figure's ends, at 12 and 18.
  const double w = 10.0 / 3;
  // Kind 13 with r = 1: its pen, then five line records in the order of the figure.
  DrawSymbol(f.ds, 13, 10, 0, 20, 1);
  auto records = f.Take();
  ASSERT_EQ(records.size(), 8u);
  EXPECT_EQ(testing::StateLines({records.begin(), records.begin() + 3}),
            (std::vector<std::u16string>{u"ly5", u"lt1", u"lc5"}));
  ExpectSegments({records.begin() + 3, records.end()}, {{10 + w, 20, 12, 20},
                                                        {10 + w, 22.5, 10 + w, 17.5},
                                                        {20 - w, 20, 18, 20},
                                                        {10 + w, 22.5, 20 - w, 20},
                                                        {10 + w, 17.5, 20 - w, 20}});
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 74, 10, 0, 20, 1)),
            testing::Describe({records.begin() + 3, records.end()}));
  // r = 0: the bar in the middle, the chevron lying on it.
  ExpectSegments(FigureSymbolFigures(f, 13, 10, 0, 20, 0), {{10 + w, 20, 12, 20},
                                                            {15, 22.5, 15, 17.5},
                                                            {20 - w, 20, 18, 20},
                                                            {15, 22.5, 15, 20},
                                                            {15, 17.5, 15, 20}});
  // Kind 81 starts at x, kind 82 ends at x + S(8), kind 78 leaves 0.75 at both ends.
  EXPECT_NEAR(FigureSymbolFigures(f, 81, 10, 0, 20, 1)[0].numbers[2], 10, 1e-12);
  EXPECT_NEAR(FigureSymbolFigures(f, 82, 10, 0, 20, 1)[2].numbers[2], 20, 1e-12);
  const auto k78 = FigureSymbolFigures(f, 78, 10, 0, 20, 1);
  EXPECT_NEAR(k78[0].numbers[2], 10.75, 1e-12);
  EXPECT_NEAR(k78[2].numbers[2], 19.25, 1e-12);
  // Right to left.
  f.ds.XSign = -1;
  ExpectSegments(FigureSymbolFigures(f, 13, 10, 0, 20, 1), {{10 - w, 20, 8, 20},
                                                            {10 - w, 22.5, 10 - w, 17.5},
                                                            {w, 20, 2, 20},
                                                            {10 - w, 22.5, w, 20},
                                                            {10 - w, 17.5, w, 20}});
}

TEST(DrawSymbol, TaperWithStubs) {
  CadFixture f;
  // The route fields are written directly in this test, so the row count is set by hand; 5 covers
  // row 2 and its neighbours.
  f.route.RowCount = 5;
  // No row: the taper only, its length signed by the caller.
  ExpectSegments(FigureSymbolFigures(f, 14, 10, -4, 20, 0), {{10, 22, 6, 20}, {10, 18, 6, 20}});
  // A GP joint: 1-mm stubs outside a 3-mm gap, a 2-mm bar, a flatter taper.
  f.route.PipeKind[2] = u"GP";
  f.route.Diameter[2] = 100;
  ExpectSegments(
      FigureSymbolFigures(f, 14, 10, 4, 20, 2),
      {{9, 20, 10, 20}, {13, 20, 14, 20}, {10, 21, 10, 19}, {10, 21, 14, 20}, {10, 19, 14, 20}});
  // Between the stubs the gap now runs from 7 to 10 instead of 10 to 13, while bar and taper keep
  // their place: only the stubs follow the sign.
  f.route.Diameter[2] = -100;  // socket right: the gap lies before x
  ExpectSegments(
      FigureSymbolFigures(f, 14, 10, 4, 20, 2),
      {{6, 20, 7, 20}, {10, 20, 11, 20}, {10, 21, 10, 19}, {10, 21, 14, 20}, {10, 19, 14, 20}});
}

TEST(DrawSymbol, JointBarVariants) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"NC";
  // NC with TR shortens the bar to 2 and adds a half circle above and below. Turned 90 the bar's
  // offset of 0.5 goes to y and the half circles are left out.
  f.route.ItemCode[2] = u"TR";
  EXPECT_EQ(
      testing::Describe(FigureSymbolFigures(f, 19, 10, 0, 20, 2)),
      (DescribedSymbolFigures{"L 10.5 19 10.5 21", "A 10 22 1 0 180 0 0", "A 10 18 1 180 0 0 0"}));
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 19, 10, 90, 20, 2)),
            (DescribedSymbolFigures{"L 11 20.5 9 20.5"}));
  f.route.ItemCode[2] = u"DR";  // falls to the plain bar
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 19, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 10.5 17 10.5 23"}));
  f.route.PipeKind[2] = u"GP";
  f.route.ItemCode[2] = u"RS";
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 19, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 12.5 19 12.5 21"}));
}

TEST(DrawSymbol, ShortPipeAndJointMarkPair) {
  CadFixture f;
  f.ds.XSign = -1;
  // p picks the end with the three ticks: 1 puts them next to x, 0 at the far end. XSign only
  // mirrors the figure, so here they stand at 9.25, 8.25 and 7.25. The pipe itself leaves 0.75
  // free at both ends of its 10.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 43, 10, 1, 20, 0)),
            (DescribedSymbolFigures{"L 9.25 20 0.75 20", "L 7.25 19 7.25 21", "L 8.25 19 8.25 21",
                                    "L 9.25 19 9.25 21"}));
  f.ds.XSign = 1;
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 43, 10, 0, 20, 0)),
            (DescribedSymbolFigures{"L 10.75 20 19.25 20", "L 17.25 19 17.25 21",
                                    "L 18.25 19 18.25 21", "L 19.25 19 19.25 21"}));
  ExpectSegments(FigureSymbolFigures(f, 52, 10, 0, 20, 0), {{8.986, 21.74, 10, 22.5},
                                                            {10, 22.5, 11.014, 21.74},
                                                            {8.986, 18.26, 10, 17.5},
                                                            {10, 17.5, 11.014, 18.26}});
}

TEST(DrawSymbol, BreakFigure) {
  CadFixture f;
  // A length of 20 is too short for the usual zigzag at 23 to 27, so the line runs on to 130, 3
  // past it; with 40 below it ends at its own length.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 40, 100, 0, 50, 20)),
            (DescribedSymbolFigures{"L 100 50 123 50", "L 123 50 123 52", "L 123 52 127 48",
                                    "L 127 48 127 50", "L 127 50 130 50"}));
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 40, 100, 0, 50, 40)).back(),
            "L 127 50 140 50");
  // At the start edge of a line a short piece puts the zigzag at 3 to 7.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 40, 80, 0, 50, 20)),
            (DescribedSymbolFigures{"L 80 50 83 50", "L 83 50 83 52", "L 83 52 87 48",
                                    "L 87 48 87 50", "L 87 50 100 50"}));
  // Right to left the figure is turned rather than mirrored: x runs back and the zigzag dips to 48
  // before it rises to 52.
  f.ds.XSign = -1;
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 40, 100, 0, 50, 20)),
            (DescribedSymbolFigures{"L 100 50 77 50", "L 77 50 77 48", "L 77 48 73 52",
                                    "L 73 52 73 50", "L 73 50 70 50"}));
  // At x = 600 going left the short form applies as at x = 80 going right: the zigzag ends 7 from
  // the start and the line at 600 - 20.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 40, 600, 0, 50, 20)).back(),
            "L 593 50 580 50");
}

TEST(DrawSymbol, WavesAndRing) {
  CadFixture f;
  // Each half circle is 1.25 wide, so 5 takes four. For kind 46 r is the length after p, so p = 1
  // and r = 2 ends at 13. What is left over becomes a half circle when it is 1 (3.5 - 2.5, which
  // runs past the end to 13.75) and a stroke when it is 0.5 or 0.75.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 46, 10, 0, 20, 5)),
            (DescribedSymbolFigures{"A 10.625 20 0.625 0 180", "A 11.875 20 0.625 180 360",
                                    "A 13.125 20 0.625 0 180", "A 14.375 20 0.625 180 360"}));
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 46, 10, 0, 20, 3.5)),
            (DescribedSymbolFigures{"A 10.625 20 0.625 0 180", "A 11.875 20 0.625 180 360",
                                    "A 13.125 20 0.625 0 180"}));
  // Half circles at or before the start are left out; a partial end is a stroke.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 46, 10, 1, 20, 2)),
            (DescribedSymbolFigures{"A 11.875 20 0.625 180 360", "L 12.5 20 13 20"}));
  // Kind 47 takes its length from p, and r sets the tick at the end (1) or the start (0).
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 47, 10, 5, 20, 1)),
            (DescribedSymbolFigures{"L 15 23 15 17", "A 10.625 20 0.625 0 180",
                                    "A 11.875 20 0.625 180 360", "A 13.125 20 0.625 0 180",
                                    "A 14.375 20 0.625 180 360"}));
  EXPECT_EQ(
      testing::Describe(FigureSymbolFigures(f, 47, 10, 2, 20, 0)),
      (DescribedSymbolFigures{"L 10 23 10 17", "A 10.625 20 0.625 0 180", "L 11.25 20 12 20"}));
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 45, 10, 7, 20, 0)),
            (DescribedSymbolFigures{"A 10 20 0.75 0 360"}));
  // Eight half circles of 1.0625 fill the 8.5 between 10.75 and 19.25, which leaves 0.75 free at
  // both ends.
  const auto wave = testing::Describe(FigureSymbolFigures(f, 42, 10, 0, 20, 0));
  ASSERT_EQ(wave.size(), 8u);
  EXPECT_EQ(wave.front(), "A 11.281 20 0.531 0 180");
  EXPECT_EQ(wave.back(), "A 18.715 20 0.531 180 360");
}

TEST(DrawSymbol, ArrowHeadShapes) {
  CadFixture f;
  // Half the height of the base: length 2 times the tangent of 15 degrees, about 0.536. The long
  // factor is pi / 180.
  const double half = 2 * std::tan(15 * 0.017453292519943278);
  auto sides = [&](double bx) {
    return std::vector<Segment>{{10, 20, bx, 20 + half}, {10, 20, bx, 20 - half}};
  };
  for (int16_t shape : {int16_t{0}, int16_t{-1}}) {
    f.settings.JWYAZIRUKEIZYOU = shape;
    DrawSymbol(f.ds, 110, 10, 1, 20, 0);
    auto records = f.Take();
    EXPECT_EQ(testing::StateLines(records), (std::vector<std::u16string>{u"ly7", u"lt1", u"lc1"}));
    ExpectSegments({records.begin() + 3, records.end()}, sides(12));
  }
  f.settings.JWYAZIRUKEIZYOU = 1;
  auto closed = sides(12);
  closed.push_back({12, 20 + half, 12, 20 - half});
  ExpectSegments(FigureSymbolFigures(f, 110, 10, 1, 20, 0), closed);
  f.settings.JWYAZIRUKEIZYOU = 3;
  ExpectSegments(FigureSymbolFigures(f, 110, 10, 1, 20, 0), closed);
  // Filled: three sides and twelve fill strokes fanning from the tip, all in pen 711.
  f.settings.JWYAZIRUKEIZYOU = 2;
  auto filled = closed;
  // Strokes alternate above and below the axis, 0.09 apart. Six steps give 0.54, the first that
  // reaches the half height of 0.536.
  for (int i = 1; i <= 6; ++i) {
    filled.push_back({10, 20, 12, 20 + 0.09 * i});
    filled.push_back({10, 20, 12, 20 - 0.09 * i});
  }
  DrawSymbol(f.ds, 110, 10, 1, 20, 0);
  auto records = f.Take();
  EXPECT_EQ(testing::StateLines(records), (std::vector<std::u16string>{u"ly7", u"lt1", u"lc1"}));
  ExpectSegments({records.begin() + 3, records.end()}, filled);
  // Direction: p = -1 puts the base behind the tip; the sheet direction mirrors it.
  f.settings.JWYAZIRUKEIZYOU = 0;
  ExpectSegments(FigureSymbolFigures(f, 110, 10, -1, 20, 0), sides(8));
  f.ds.XSign = -1;
  ExpectSegments(FigureSymbolFigures(f, 110, 10, -1, 20, 0), sides(12));
  // A zero angle lays the sides on the axis and leaves nothing to fill.
  f.ds.XSign = 1;
  f.settings.JWYAZIRUKEIZYOU = 2;
  // With an angle of 0 the half height is 0. The closing tick is still written, with no length,
  // and no fill stroke follows.
  f.settings.YAZIRUSI[2] = 0;
  ExpectSegments(FigureSymbolFigures(f, 110, 10, 1, 20, 0),
                 {{10, 20, 12, 20}, {10, 20, 12, 20}, {12, 20, 12, 20}});
}

TEST(DrawSymbol, RestraintMarkOnTheRun) {
  CadFixture f;
  // Each of the two marks, 2 above and 2 below the axis, is a pair of strokes meeting at (11, 22)
  // or (11, 18) in pen 513, then three short strokes in pen 312.
  DrawSymbol(f.ds, 79, 10, 0, 20, 0);
  EXPECT_EQ(
      f.TakeDescribed(),
      (DescribedSymbolFigures{"ly5", "lt1", "lc5", "L 10 22.5 11 22", "L 10 21.5 11 22",
                              "L 10 18.5 11 18", "L 10 17.5 11 18", "ly3", "lt1", "lc3",
                              "L 10 21.75 10.5 21.75", "L 10 22 11 22", "L 10 22.25 10.5 22.25",
                              "L 10 17.75 10.5 17.75", "L 10 18 11 18", "L 10 18.25 10.5 18.25"}));
  // r = 1 mirrors the mark about the vertical through x.
  DrawSymbol(f.ds, 79, 10, 0, 20, 1);
  EXPECT_EQ(
      f.TakeDescribed(),
      (DescribedSymbolFigures{"ly5", "lt1", "lc5", "L 10 22.5 9 22", "L 10 21.5 9 22",
                              "L 10 18.5 9 18", "L 10 17.5 9 18", "ly3", "lt1", "lc3",
                              "L 10 21.75 9.5 21.75", "L 10 22 9 22", "L 10 22.25 9.5 22.25",
                              "L 10 17.75 9.5 17.75", "L 10 18 9 18", "L 10 18.25 9.5 18.25"}));
}

TEST(DrawSymbol, RestraintMarkOnABranch) {
  CadFixture f;
  // With the two sizes different the result shows which one was used: r = 0 and 1 give tips at 20
  // + 5 - 1.5 = 23.5 and 20 - 5 + 1.5 = 16.5.
  f.settings.SAYANAMISUNPOU[1] = 6;  // S(1) apart from S(7) = 5
  const DescribedSymbolFigures up{
      "L 8 23.5 8.5 24.5",   "L 8 23.5 7.5 24.5",    "L 12 23.5 12.5 24.5", "L 12 23.5 11.5 24.5",
      "L 7.75 24.5 7.75 24", "L 8 24.5 8 23.5",      "L 8.25 24.5 8.25 24", "L 11.75 24.5 11.75 24",
      "L 12 24.5 12 23.5",   "L 12.25 24.5 12.25 24"};
  auto lines = [](std::vector<JwcRecord> r) {
    return testing::Describe(testing::RecordsOfKind(r, JwcRecordKind::Line));
  };
  EXPECT_EQ(lines(FigureSymbolFigures(f, 80, 10, 0, 20, 0)), up);
  const DescribedSymbolFigures down{
      "L 8 16.5 8.5 15.5",   "L 8 16.5 7.5 15.5",    "L 12 16.5 12.5 15.5", "L 12 16.5 11.5 15.5",
      "L 7.75 15.5 7.75 16", "L 8 15.5 8 16.5",      "L 8.25 15.5 8.25 16", "L 11.75 15.5 11.75 16",
      "L 12 15.5 12 16.5",   "L 12.25 15.5 12.25 16"};
  EXPECT_EQ(lines(FigureSymbolFigures(f, 80, 10, 0, 20, 1)), down);
  // The comparison with 1 is exact: even 1.0000001 falls to S(1) instead of S(7), and always on
  // the upper side.
  for (double r : {2.0, 0.5, 1.0000001}) {
    const auto other = lines(FigureSymbolFigures(f, 80, 10, 0, 20, r));
    ASSERT_EQ(other.size(), 10u);
    EXPECT_EQ(other[0], "L 8 24.5 8.5 25.5") << r;  // at S(1): tips 1.5 below y + 6
  }
  DrawSymbol(f.ds, 80, 10, 0, 20, 0);
  const auto states = testing::StateLines(f.Take());
  EXPECT_EQ(states.back(), u"lc3");  // pen 312 stays selected
}

TEST(DrawSymbol, StraightBendOfAPvcRow) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"V";
  f.route.ItemCode[2] = u"90";
  f.route.Diameter[2] = 100;
  const DescribedSymbolFigures pen513{"ly5", "lt1", "lc5"};
  // The bend's centre is at 15 with a gap of 1.25 on each side, where the caret rises to 22. Two
  // strokes across the gap are in pen 891 (lye, lt9, lc1), after which pen 513 is selected again.
  DrawSymbol(f.ds, 51, 10, 0, 20, 2);
  EXPECT_EQ(f.TakeDescribed(),
            (DescribedSymbolFigures{"ly5", "lt1", "lc5", "L 10 20 13.75 20", "L 16.25 20 20 20",
                                    "L 13.75 20 15 22", "L 15 22 16.25 20", "lye", "lt9", "lc1",
                                    "L 13.75 20 16.25 20", "L 15 22 15 18", "ly5", "lt1", "lc5"}));
  // A code stored with a leading "-" turns the caret down.
  f.route.ItemCode[2] = u"-90";
  auto out = testing::Describe(FigureSymbolFigures(f, 51, 10, 0, 20, 2));
  EXPECT_EQ(out[2], "L 13.75 20 15 18");
  EXPECT_EQ(out[3], "L 15 18 16.25 20");
  // A vertical bend is a circle.
  f.route.ItemCode[2] = u"90";
  f.route.BendPoint[2] = u"U1";
  out = testing::Describe(FigureSymbolFigures(f, 51, 10, 0, 20, 2));
  EXPECT_EQ(out[2], "C 15 20 1.25");
}

TEST(DrawSymbol, StraightBendCases) {
  struct Case {
    std::u16string kind, code;
    double d;
    DescribedSymbolFigures strokes;
  };
  // The gap lies 1.25 to either side of the bend's centre. RG with HA reaches 3 before and 5 after
  // the centre at 15; a negative diameter swaps the two, so the centre moves to 20 and the figure
  // runs from 15 to 23. R leaves 0.75 free at both ends.
  const Case cases[] = {
      {u"P", u"B45", 100, {"L 12 20 18.75 20", "L 21.25 20 28 20"}},  // polyethylene bend
      {u"P", u"45", 100, {"L 10 20 13.75 20", "L 16.25 20 20 20"}},   // P joint
      {u"K", u"U45", 100, {"L 10 20 13.75 20", "L 16.25 20 20 20"}},  // U code on a K joint
      {u"K", u"45M", 100, {"L 10 20 13.75 20", "L 16.25 20 20 20"}},  // M code on a K joint
      {u"R", u"45", 100, {"L 10.75 20 13.75 20", "L 16.25 20 19.25 20"}},
      {u"RG", u"HA", 100, {"L 12 20 13.75 20", "L 16.25 20 20 20"}},
      {u"RG", u"HA", -100, {"L 15 20 18.75 20", "L 21.25 20 23 20"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    f.route.RowCount = 5;
    for (int row : {1, 2, 3}) {
      f.route.PipeKind[row] = c.kind;
      f.route.Diameter[row] = c.d;
    }
    f.route.ItemCode[2] = c.code;
    auto r = FigureSymbolFigures(f, 51, 10, 0, 20, 2);
    EXPECT_EQ(testing::Describe({r.begin(), r.begin() + 2}), c.strokes)
        << ToUtf8(c.kind) << " " << ToUtf8(c.code) << " " << c.d;
  }
}

TEST(DrawSymbol, ShortPipeEnds) {
  CadFixture f;
  f.route.RowCount = 5;
  for (int row : {1, 2, 3}) {
    f.route.PipeKind[row] = u"P";
    f.route.Diameter[row] = 100;
  }
  f.route.ItemCode[2] = u"PEN";
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 43, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 12 20 15.25 20", "C 16 20 0.75", "L 16.75 20 19.25 20",
                                    "L 17.25 19 17.25 21", "L 18.25 19 18.25 21",
                                    "L 19.25 19 19.25 21"}));
  // p = 1 reverses the figure between 10 and 20: the circle moves from 16 to 14 and the ticks to
  // the start.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 43, 10, 1, 20, 2)),
            (DescribedSymbolFigures{"L 10.75 20 13.25 20", "C 14 20 0.75", "L 14.75 20 18 20",
                                    "L 10.75 19 10.75 21", "L 11.75 19 11.75 21",
                                    "L 12.75 19 12.75 21"}));
  for (int row : {1, 2, 3}) f.route.PipeKind[row] = u"K";
  f.route.ItemCode[2] = u"TB50";
  // TB50 has no ticks: over the pipe it draws a second stroke from 12 and a bracket at 20, 2.5
  // high and 1 deep.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 43, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 10.75 20 19.25 20", "L 12 20 20 20", "L 20 18.75 20 21.25",
                                    "L 20 21.25 21 21.25", "L 20 18.75 21 18.75"}));
}

TEST(DrawSymbol, StraightBendTakesItsEndFromPInTheLastCases) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"K";
  f.route.ItemCode[2] = u"45";
  f.route.Diameter[2] = 100;
  auto lines = [&](double p) {
    auto r = FigureSymbolFigures(f, 51, 10, p, 20, 2);
    return testing::Describe({r.begin(), r.begin() + 2});
  };
  // p = 12 is the whole length, with 5 before the centre at 15 and 7 after it. With the negative
  // diameter the 7 comes first: from 13 to the centre at 20, then 5 more to 25.
  EXPECT_EQ(lines(12), (DescribedSymbolFigures{"L 10 20 13.75 20", "L 16.25 20 22 20"}));
  f.route.Diameter[2] = -100;
  EXPECT_EQ(lines(12), (DescribedSymbolFigures{"L 13 20 18.75 20", "L 21.25 20 25 20"}));
}

TEST(DrawSymbol, WavyBendAndRpJoint) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"K";
  f.route.ItemCode[2] = u"45";
  f.route.Diameter[2] = 100;
  const auto out = testing::Describe(FigureSymbolFigures(f, 41, 10, 0, 20, 2));
  // Three half circles of 1 mm fill each piece, from 10.75 to 13.75 and from 16.25 to 19.25.
  EXPECT_EQ(DescribedSymbolFigures(out.begin(), out.begin() + 6),
            (DescribedSymbolFigures{"A 11.25 20 0.5 0 180", "A 12.25 20 0.5 180 360",
                                    "A 13.25 20 0.5 0 180", "A 16.75 20 0.5 0 180",
                                    "A 17.75 20 0.5 180 360", "A 18.75 20 0.5 180 360"}));
  EXPECT_EQ(out.back(), "L 15 22 15 18");  // kind 41 ends in pen 891
  EXPECT_EQ(out[out.size() - 3], "lc1");
  // An RP joint has no cross stroke.
  f.route.PipeKind[2] = u"RP";
  // The PVC bend above writes twelve records after its entry pen; without the cross stroke eleven
  // remain.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 51, 10, 0, 20, 2)).size(), 11u);
}

TEST(DrawSymbol, PackedBendUnpacksItsStartOffset) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"K";
  f.route.ItemCode[2] = u"45";
  f.route.Diameter[2] = 100;
  const auto out = testing::Describe(FigureSymbolFigures(f, 49, 10, 50030, 20, 2));
  // Lead 5, length 30: first piece 5 to 8.75, second from 35 back to 11.25, mark at 10.
  EXPECT_EQ(DescribedSymbolFigures(out.begin(), out.begin() + 4),
            (DescribedSymbolFigures{"L 15 20 18.75 20", "L 45 20 21.25 20", "L 18.75 20 20 22",
                                    "L 20 22 21.25 20"}));
  // The wavy form covers both pieces with half circles of 0.625.
  const auto wavy =
      testing::RecordsOfKind(FigureSymbolFigures(f, 48, 10, 50030, 20, 2), JwcRecordKind::Arc);
  // The first piece takes 3.75 / 1.25 = 3 half circles and the second 23.75 / 1.25 = 19. Both are
  // laid from the gap outwards, which is why the centres of the first fall from 18.125 to 15.625
  // and the last is at 44.375.
  ASSERT_EQ(wavy.size(), 22u);
  EXPECT_EQ(testing::Describe({wavy.begin(), wavy.begin() + 4}),
            (DescribedSymbolFigures{"A 18.125 20 0.625 0 180", "A 16.875 20 0.625 180 360",
                                    "A 15.625 20 0.625 0 180", "A 21.875 20 0.625 180 360"}));
  EXPECT_EQ(testing::Describe(wavy.back()), "A 44.375 20 0.625 180 360");
  // p at 100 or below is not unpacked.
  const auto plain = testing::Describe(FigureSymbolFigures(f, 49, 10, 12, 20, 2));
  EXPECT_EQ(plain[0], "L 10 20 13.75 20");
  EXPECT_EQ(plain[1], "L 22 20 16.25 20");
}

TEST(DrawSymbol, AirValveWithDefaultSizes) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"K";
  f.route.ItemCode[2] = u"AH";  // an air valve with a hydrant (code class 2)
  f.route.Diameter[2] = 100;
  DrawSymbol(f.ds, 15, 10, 0, 20, 2);
  // Two dash pairs, 1 apart, stand at 25 and 30 with the cross between them. The upper stem ends
  // at 32.5, where the circle of radius 2.5 round 35 begins.
  EXPECT_EQ(f.TakeDescribed(),
            (DescribedSymbolFigures{"ly5", "lt1", "lc5", "L 10 30.5 10 32.5", "C 10 35 2.5",
                                    "L 7 25.5 13 25.5", "L 7 24.5 13 24.5", "L 7 30.5 13 30.5",
                                    "L 7 29.5 13 29.5", "ly5", "lt1", "lc5", "L 8.5 29.5 11.5 25.5",
                                    "L 8.5 25.5 11.5 29.5"}));
}

TEST(DrawSymbol, AirValveCases) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"K";
  f.route.Diameter[2] = 100;
  auto lines = [&](std::u16string code) {
    f.route.ItemCode[2] = code;
    return testing::Describe(
        testing::RecordsOfKind(FigureSymbolFigures(f, 15, 10, 0, 20, 2), JwcRecordKind::Line));
  };
  // Raised body with a lower stem: three dash pairs, the cross, the stem.
  f.settings.AIRVALVENAME = 0;
  f.route.PipeKind[2] = u"X";
  auto raised = lines(u"A");
  // Ten strokes: the top stem, six dashes, two for the cross and the lower stem.
  ASSERT_EQ(raised.size(), 10u);
  EXPECT_EQ(raised[0], "L 10 35.5 10 37.5");
  EXPECT_EQ(raised.back(), "L 10 25.5 10 29.5");
  // Named air valve "A": the raised body without its cross.
  f.settings.AIRVALVENAME = 2;
  auto named = lines(u"A");
  // Nine, because one upright stroke from 30.5 to 34.5 takes the place of the two cross strokes.
  ASSERT_EQ(named.size(), 9u);
  EXPECT_EQ(named[7], "L 10 30.5 10 34.5");
  EXPECT_EQ(named[8], "L 10 25.5 10 29.5");
  // "AA" with the name setting 2: the short body and a 4-mm stem.
  auto shortBody = lines(u"AA");
  // Six strokes are the top stem, two dash pairs and the lower stem.
  ASSERT_EQ(shortBody.size(), 6u);
  EXPECT_EQ(shortBody.back(), "L 10 25.5 10 29.5");
  // A restrained row gets the branch mark twice in the raised case.
  f.settings.AIRVALVENAME = 0;
  f.route.Restraint[2] = 4;
  // The branch mark of kind 80 has ten strokes, so two of them add 20.
  EXPECT_EQ(lines(u"A").size(), 10u + 2 * 10u);
}

TEST(DrawSymbol, AirValveWithoutSizeDrawsNoDashesAndEnds) {
  CadFixture f;
  f.settings.SAYANAMISUNPOU[1] = 0;
  DrawSymbol(f.ds, 15, 10, 0, 20, 0);
  const auto lines = testing::RecordsOfKind(f.Take(), JwcRecordKind::Line);
  EXPECT_EQ(lines.size(), 4u);  // stem, cross (2), lower stem
  // A negative size must behave like zero: no dashes, and the call comes back.
  f.settings.SAYANAMISUNPOU[1] = -5;
  DrawSymbol(f.ds, 15, 10, 0, 20, 0);
  EXPECT_EQ(testing::RecordsOfKind(f.Take(), JwcRecordKind::Line).size(), 4u);
}

TEST(DrawSymbol, HydrantHeads) {
  CadFixture f;
  f.route.RowCount = 5;
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 16, 10, 0, 20, 0)),
            (DescribedSymbolFigures{"L 7 30 13 30", "L 10 25.75 10 30", "C 10 33.5 2.5"}));
  f.route.PipeKind[2] = u"RG";
  f.route.ItemCode[2] = u"H";
  // The stem ends where the ring begins: 31.25 - 2.5 = 28.75, and 30 - 2.5 = 27.5 for K below. HL
  // on R leaves the ring alone, centred on the point itself.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 16, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 10 27 10 28.75", "C 10 31.25 2.5"}));
  f.route.PipeKind[2] = u"K";
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 16, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"L 10 25.75 10 27.5", "C 10 30 2.5"}));
  f.route.PipeKind[2] = u"R";
  f.route.ItemCode[2] = u"HL";
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 16, 10, 0, 20, 2)),
            (DescribedSymbolFigures{"C 10 20 2.5"}));
}

TEST(DrawSymbol, RowContextIgnoresTheJunctionFlag) {
  CadFixture f;
  f.route.RowCount = 5;
  f.route.PipeKind[2] = u"NS";
  const auto plain = testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, 2));
  EXPECT_EQ(plain, (DescribedSymbolFigures{"L 9 21 11 21", "L 9 19 11 19"}));
  // 10002 and 20002 both reduce to row 2, so the NS strokes stay; a negative value names no row
  // and gives the four strokes of the plain carets.
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, 10002)), plain);
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, 20002)), plain);
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, -2)).size(),
            4u);  // no context: caret
}

TEST(DrawSymbol, TransitionJointTakesTheNeighbourOnItsSide) {
  CadFixture f;
  // Row 5 is the FR joint with code UU, between an NS row and a PN row whose strokes differ, so
  // the result shows which neighbour was read. Turn 0 reads row 4 and 180 row 6; XSign -1 swaps
  // them.
  f.route.RowCount = 8;
  f.route.PipeKind[4] = u"NS";
  f.route.PipeKind[5] = u"FR";
  f.route.ItemCode[5] = u"UU";
  f.route.PipeKind[6] = u"PN";
  const DescribedSymbolFigures ns{"L 9 21 11 21", "L 9 19 11 19"};
  const DescribedSymbolFigures pn{"L 8.5 21.5 11.5 21.5", "L 8.5 18.5 11.5 18.5"};
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, 5)), ns);
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 180, 20, 5)), pn);
  f.ds.XSign = -1;
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 0, 20, 5)),
            (DescribedSymbolFigures{"L 11.5 21.5 8.5 21.5", "L 11.5 18.5 8.5 18.5"}));
  EXPECT_EQ(testing::Describe(FigureSymbolFigures(f, 52, 10, 180, 20, 5)),
            (DescribedSymbolFigures{"L 11 21 9 21", "L 11 19 9 19"}));
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// The closing tick of the arrow head runs from (bx, y + L·t) to
// (bx, y − L·t), its end computed as written: y + L·t − 2·L·t differs from
// y − L·t in the last digit for many y.
TEST(DrawSymbol, ArrowHeadTickEndsAtYMinusHalfHeight) {
  CadFixture f;
  f.settings.JWYAZIRUKEIZYOU = 1;
  const double half =
      f.settings.YAZIRUSI[1] * std::tan(f.settings.YAZIRUSI[2] * 0.017453292519943278);
  int differing = 0;
  for (int i = 1; i <= 400; ++i) {
    const double y = 0.37 * i;
    DrawSymbol(f.ds, 110, 10, 1, y, 0);
    const std::vector<std::u16string> lines = testing::JwcLines(f.ds.JwcFile.Bytes());
    f.ds.JwcFile.Clear();
    const double bx = 10 + f.settings.YAZIRUSI[1];
    ASSERT_FALSE(lines.empty());
    // Text is compared because the difference lies in the last digit, which a tolerance such as
    // 1e-9 would hide.
    EXPECT_EQ(lines.back(), JwcNumber(bx) + u"  " + JwcNumber(y + half) + u"  " + JwcNumber(bx) +
                                u"  " + JwcNumber(y - half))
        << y;
    if (JwcNumber(y + half + -2 * half) != JwcNumber(y - half)) ++differing;
  }
  EXPECT_GT(differing, 0);  // the cases tell the two computations apart
}

}  // namespace
}  // namespace sayanami
