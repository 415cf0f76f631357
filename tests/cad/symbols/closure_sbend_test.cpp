// The pipe end closure (kind 53) and the S-bend (kind 54) of the symbol library.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/cad_fixture.h"
#include "cad/symbols/figure_cases.h"
#include "cad/symbols/symbols.h"
#include "codes/route_rows_fixture.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using Described = std::vector<std::string>;

// Every DrawSymbol call checked here opens with these three records. They also turn up inside a
// figure when a nested symbol starts or when the pen is set back after other work.
const Described kPen513ClosureSbend{"ly5", "lt1", "lc5"};
// The pen around the restraint circles; kPen513ClosureSbend has to follow it so that later strokes
// do not inherit it.
const Described kPen312ClosureSbend{"ly3", "lt1", "lc3"};

using testing::operator+;

// What one DrawSymbol call writes after its entry pen.
Described FigureClosureSbend(CadFixture& f, int32_t kind, double x, double p, double y, double r) {
  // Draws on whatever route and XSign the caller has set up, so both must be in place before the
  // call.
  DrawSymbol(f.ds, kind, x, p, y, r);
  Described out = f.TakeDescribed();
  // A mismatch is reported but does not stop the helper: the first three records are cut off
  // either way, so the call must have written at least that many.
  EXPECT_EQ(Described(out.begin(), out.begin() + 3), kPen513ClosureSbend);
  out.erase(out.begin(), out.begin() + 3);
  return out;
}

// One steering row (row 1) between two plain rows of the same kind.
void OneRowClosureSbend(CadFixture& f, const std::u16string& kind, double diameter,
                        const std::u16string& code) {
  // The row behind repeats kind and diameter and carries the plain code 1, so only row 1 can
  // choose the figure's form.
  testing::SetRoute(f.state, {{kind, diameter, code}, {kind, diameter, u"1"}});
}

TEST(Closure, VariantsByJointAndMaterial) {
  // One closure and the records it must give, without the entry pen. The facing direction is the
  // product of p and xsign, except that p 0 has forms of its own.
  struct Case {
    const char* what;
    std::u16string kind, code;
    double diameter, x, p, xsign;
    Described out;
  };
  // The letter before the colon in each name is the branch of the drawing. In branch H the main
  // stroke stands 3 ahead of x for a K cap and 5 for an NS cap, with stubs of 1 leading back: 100
  // + 3 = 103 and 102 to 103. Facing back while drawing right to left gives the same figure, as -1
  // * -1 = 1. Branch E goes by the diameter's absolute value, so -75 draws the chevron as 75 does.
  // Branch B sets the pen again even when no circles follow.
  const Case cases[] = {
      {"H: K cap",
       u"K",
       u"S",
       150,
       100,
       1,
       1,
       {"L 103 53 103 47", "L 102 51.5 103 51.5", "L 102 48.5 103 48.5"}},
      {"H: NS cap",
       u"NS",
       u"S",
       150,
       100,
       1,
       1,
       {"L 105 53 105 47", "L 104 51.5 105 51.5", "L 104 48.5 105 48.5"}},
      {"H: NS plug",
       u"NS",
       u"B",
       150,
       100,
       1,
       1,
       {"L 103 53 103 47", "L 102 51.5 103 51.5", "L 102 48.5 103 48.5"}},
      {"H: facing back, right to left",
       u"K",
       u"S",
       150,
       100,
       -1,
       -1,
       {"L 103 53 103 47", "L 102 51.5 103 51.5", "L 102 48.5 103 48.5"}},
      {"H: stub from sheet x 0",
       u"K",
       u"S",
       150,
       -2,
       1,
       1,
       {"L 1 53 1 47", "L 0 51.5 1 51.5", "L 0 48.5 1 48.5"}},
      {"H: no row",
       u"",
       u"",
       0,
       100,
       -1,
       1,
       {"L 97 53 97 47", "L 98 51.5 97 51.5", "L 98 48.5 97 48.5"}},
      {"A: flange", u"F", u"F", 150, 100, 1, 1, {"L 100.5 53 100.5 47"}},
      {"C: S2",
       u"S2",
       u"S",
       150,
       100,
       1,
       1,
       {"L 105.5 53 105.5 47", "L 104.5 51.5 105.5 51.5", "L 104.5 48.5 105.5 48.5"}},
      {"B: PVC cap",
       u"V",
       u"B",
       100,
       100,
       1,
       1,
       {"L 100 51.5 100 48.5", "L 98.5 51.5 100 51.5", "L 98.5 48.5 100 48.5", "ly5", "lt1",
        "lc5"}},
      {"D: S",
       u"P",
       u"S",
       100,
       100,
       1,
       1,
       {"L 98.75 51.25 97.75 51.25", "L 98.75 48.75 97.75 48.75", "A 98.75 50 1.25 270 90 1 1"}},
      {"D: other code, p 0", u"P", u"1", 100, 100, 0, 1, {"A 100 50 1.25 90 270 1 0"}},
      {"D: PEU, p 0",
       u"P",
       u"PEU",
       100,
       100,
       0,
       1,
       {"L 110 51.25 110 48.75", "L 110 51.25 111 51.25", "L 110 48.75 111 48.75",
        "L 102 50 105.25 50", "C 106 50 0.75", "L 106.75 50 110 50"}},
      {"D: PEU, p 1",
       u"P",
       u"PEU",
       100,
       100,
       1,
       1,
       {"L 100 51.25 100 48.75", "L 100 51.25 99 51.25", "L 100 48.75 99 48.75",
        "L 100 50 103.25 50", "C 104 50 0.75", "L 104.75 50 108 50"}},
      {"D: PEU, p 1, right to left",
       u"P",
       u"PEU",
       100,
       100,
       1,
       -1,
       {"L 100 51.25 100 48.75", "L 100 51.25 101 51.25", "L 100 48.75 101 48.75",
        "L 100 50 96.75 50", "C 96 50 0.75", "L 95.25 50 92 50"}},
      // A reversed end piece drawn right to left comes with p -1 and draws
      // the figure of p 1 in that direction.
      {"D: PEU, p -1, right to left",
       u"P",
       u"PEU",
       100,
       100,
       -1,
       -1,
       {"L 100 51.25 100 48.75", "L 100 51.25 101 51.25", "L 100 48.75 101 48.75",
        "L 100 50 96.75 50", "C 96 50 0.75", "L 95.25 50 92 50"}},
      {"D: PEU, p -1, left to right",
       u"P",
       u"PEU",
       100,
       100,
       -1,
       1,
       {"L 100 51.25 100 48.75", "L 100 51.25 99 51.25", "L 100 48.75 99 48.75",
        "L 100 50 103.25 50", "C 104 50 0.75", "L 104.75 50 108 50"}},
      {"E: 75, chevron",
       u"RP",
       u"AD",
       -75,
       100,
       1,
       1,
       {"L 100 51.5 100 48.5", "L 103 50 104.25 50", "L 103 52.5 103 47.5", "L 103 52.5 100 50",
        "L 103 47.5 100 50", "L 100 51.5 98.5 51.5", "L 100 48.5 98.5 48.5"}},
      {"E: 80, plain",
       u"RP",
       u"AD",
       80,
       100,
       1,
       1,
       {"L 100 51.25 100 48.75", "L 100 50 104.25 50", "L 100 51.25 99 51.25",
        "L 100 48.75 99 48.75"}},
      {"E: 75 facing back",
       u"RP",
       u"AD",
       75,
       100,
       -1,
       1,
       {"L 105 51.5 105 48.5", "L 102 50 100.75 50", "L 102 52.5 102 47.5", "L 102 52.5 105 50",
        "L 102 47.5 105 50", "L 105 51.5 106.5 51.5", "L 105 48.5 106.5 48.5"}},
      {"F: R end",
       u"R",
       u"B",
       100,
       100,
       1,
       1,
       {"L 105 51.5 105 48.5", "L 105 50 100.75 50", "L 105 51.5 103.5 51.5",
        "L 105 48.5 103.5 48.5"}},
      {"F: RG end",
       u"RG",
       u"B",
       100,
       100,
       -1,
       1,
       {"L 100 51.5 100 48.5", "L 100 50 103 50", "L 100 51.5 101.5 51.5",
        "L 100 48.5 101.5 48.5"}},
      {"G: GP, no stubs",
       u"GP",
       u"1",
       25,
       100,
       1,
       1,
       {"L 101.5 51 101.5 49", "L 101 50.5 101 49.5", "L 101.5 50 100.5 50"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    OneRowClosureSbend(f, c.kind, c.diameter, c.code);
    f.ds.XSign = c.xsign;
    // The case without a kind is drawn with row 0, so its figure must come out without any row
    // data; the others use row 1.
    const double r = c.kind.empty() ? 0 : 1;
    // The cases vary x, p and the row; y stays 50, so the strokes lie evenly around 50.
    Described out = FigureClosureSbend(f, 53, c.x, c.p, 50, r);
    EXPECT_EQ(out, c.out) << c.what;
  }
}

TEST(Closure, WaterServiceSteelEnds) {
  CadFixture f;
  // The data file name decides whether steel ends get stubs, so it has to be set before the first
  // drawing; all three figures below are drawn under it.
  f.settings.DATAFILE = u"鞘並図給水.DAT";
  // Second form: the stubs run on from its main stroke.
  OneRowClosureSbend(f, u"SP", 25, u"1");
  // The first three strokes are those of the GP end in the case table. The two extra stubs start
  // at the main stroke, 101.5, and run 1 further to 102.5.
  EXPECT_EQ(FigureClosureSbend(f, 53, 100, 1, 50, 1),
            (Described{"L 101.5 51 101.5 49", "L 101 50.5 101 49.5", "L 101.5 50 100.5 50",
                       "L 101.5 51.5 102.5 51.5", "L 101.5 48.5 102.5 48.5"}));
  // The flanged first form draws its flange lines and no stubs.
  OneRowClosureSbend(f, u"SP", 25, u"F");
  // Code F takes a different path: the lines stand at 99.5, half a unit before x, and the lower
  // half mirrors the upper about y 50.
  EXPECT_EQ(FigureClosureSbend(f, 53, 100, 1, 50, 1),
            (Described{"L 99.5 53 99.5 51", "L 98.5 51 99.5 51", "L 98.5 49 99.5 49",
                       "L 99.5 47 99.5 49"}));
  // A GP joint never gets stubs.
  OneRowClosureSbend(f, u"GP", 25, u"1");
  // Three records are the end's own strokes; stubs would make it five.
  EXPECT_EQ(FigureClosureSbend(f, 53, 100, 1, 50, 1).size(), 3u);
}

// Covers the four sign combinations of p and XSign, because the side of the circles and their
// order follow different rules.
TEST(Closure, PvcCapRestraintCirclesStandOnThePipeSide) {
  struct Case {
    double xsign, p;
    Described circles;
  };
  // The side follows the product of both signs: the circles stand at 100 - 3 * p * xsign, so 97
  // for equal signs and 103 for unequal ones. The order follows p alone: the upper circle comes
  // first for p 1, the lower one for p -1.
  const Case cases[] = {
      {1, 1, {"C 97 51.5 0.3", "C 97 48.5 0.3"}},
      {1, -1, {"C 103 48.5 0.3", "C 103 51.5 0.3"}},
      {-1, 1, {"C 103 51.5 0.3", "C 103 48.5 0.3"}},
      {-1, -1, {"C 97 48.5 0.3", "C 97 51.5 0.3"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    OneRowClosureSbend(f, u"V", 100, u"B");
    // This switches the circles on; the PVC cap in the case table leaves it unset and gets none.
    f.route.Restraint[1] = 1;
    f.ds.XSign = c.xsign;
    const Described out = FigureClosureSbend(f, 53, 100, c.p, 50, 1);
    // Three cap strokes, three pen records, two circles and three pen records again make 11. The
    // assertion also guards the fixed positions read below.
    ASSERT_EQ(out.size(), 11u) << ::testing::PrintToString(out);
    // The cap's body lies on the pipe side too.
    const double u = c.p * c.xsign;
    // The stroke starts 1.5 from x on the same side as the circles: 100 - 1.5 = 98.5 or 100 + 1.5
    // = 101.5.
    EXPECT_EQ(out[1], u > 0 ? "L 98.5 51.5 100 51.5" : "L 101.5 51.5 100 51.5");
    // From position 3 on, the circles must be enclosed by their own pen and the way back to the
    // entry pen.
    EXPECT_EQ(Described(out.begin() + 3, out.end()),
              kPen312ClosureSbend + c.circles + kPen513ClosureSbend)
        << c.xsign << " " << c.p;
  }
}

TEST(Closure, PolyethylenePlugNestsTheJointFigure) {
  CadFixture f;
  // The code BM leads to a figure that is partly drawn by another symbol, so its output mixes
  // both.
  OneRowClosureSbend(f, u"P", 100, u"BM");
  const Described out = FigureClosureSbend(f, 53, 100, 1, 50, 1);
  // The plug's stubs and closing arc are those of the S form of branch D moved by 1.83, from 98.75
  // to 100.58. Between them lies the nested joint figure. Its pen records stay visible because the
  // helper strips only the first three of the whole call.
  const Described expected = Described{"L 100.58 51.25 99.58 51.25", "L 100.58 48.75 99.58 48.75"} +
                             kPen513ClosureSbend + kPen513ClosureSbend +
                             Described{"L 97 52 98 52", "L 97 48 98 48", "A 98 50 2 270 90 1 0"} +
                             Described{"L 97.5 52.5 97.5 47.5", "A 100.58 50 1.25 270 90 1 1"};
  // Compares the full sequence, so moving the nested figure before the stubs or behind the arc
  // would fail too.
  EXPECT_EQ(out, expected);
}

TEST(SBend, BodyAndClosingStrokeByVariant) {
  // bend goes into the row's BendPoint, which picks kinks or arcs and their direction; kind and
  // code pick the variant.
  struct Case {
    const char* what;
    std::u16string kind, code, bend;
    double diameter, p;
    Described out;
  };
  // The body is written as straight strokes first and kinks second. The kinks are centred at 105
  // and 110, reach 1.25 to each side, and rise and fall by 2. The third straight stroke has no
  // length here but is still written, so it counts when records are addressed by position.
  const Described defaultBody{
      "L 100 50 103.75 50", "L 106.25 50 108.75 50", "L 111.25 50 111.25 50", "L 103.75 50 105 52",
      "L 105 52 106.25 50", "L 108.75 50 110 48",    "L 110 48 111.25 50"};
  // The last record is the closing stroke. For K its end moves with p: 112.25 at p 0 and 113.75 at
  // p 1.5, while the kinks stay where they are. A bend code with W among these cases moves the
  // second bend 5 further, from 110 to 115. D and U arcs share their centres but open to opposite
  // sides, so the straight strokes between them start and stop at different x.
  const Case cases[] = {
      {"default body, variant 8", u"T", u"SB", u"", 100, 0,
       defaultBody + Described{"L 111.25 50 113 50"}},
      {"variant 4 example",
       u"K",
       u"SB300",
       u"F",
       150,
       1.5,
       {"L 101.5 50 103.75 50", "L 106.25 50 108.75 50", "L 103.75 50 105 52", "L 105 52 106.25 50",
        "L 108.75 50 110 48", "L 110 48 111.25 50", "L 111.25 50 113.75 50"}},
      {"D = 0: row 10, first kink down",
       u"K",
       u"SB",
       u"U",
       0,
       0,
       {"L 100 50 103.75 50", "L 106.25 50 108.75 50", "L 111.25 50 111.25 50",
        "L 103.75 50 105 48", "L 105 48 106.25 50", "L 108.75 50 110 52", "L 110 52 111.25 50",
        "L 111.25 50 112.25 50"}},
      {"D-code, near arcs open backwards",
       u"K",
       u"SB",
       u"D",
       150,
       0,
       {"L 100 50 105 50", "L 106.25 50 110 50", "L 111.25 50 111.25 50",
        "A 105 50 1.25 225 135 1 0", "A 110 50 1.25 225 135 1 0", "L 111.25 50 112.25 50"}},
      {"U-code, near arcs open forwards",
       u"K",
       u"SB",
       u"U",
       150,
       0,
       {"L 100 50 103.75 50", "L 105 50 108.75 50", "L 110 50 112 50", "A 105 50 1.25 45 315 1 0",
        "A 110 50 1.25 45 315 1 0", "L 111.25 50 112.25 50"}},
      {"DW-code, far arcs with the pair allowance",
       u"K",
       u"SB300",
       u"DFW",
       150,
       0,
       {"L 100 50 105 50", "L 106.25 50 115 50", "L 116.25 50 115.25 50",
        "A 105 50 1.25 225 135 1 0", "A 115 50 1.25 225 135 1 0", "L 116.25 50 119 50",
        "L 116.25 50 117.25 50"}},
      {"long code SW, row 2",
       u"K",
       u"SB",
       u"SW",
       150,
       0,
       {"L 100 50 103.75 50", "L 106.25 50 113.75 50", "L 103.75 50 105 52", "L 105 52 106.25 50",
        "L 113.75 50 115 48", "L 115 48 116.25 50", "L 116.25 50 117.25 50"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    OneRowClosureSbend(f, c.kind, c.diameter, c.code);
    // The row helper does not take the bend code, so it is added here, for the same row 1 that the
    // drawing uses.
    f.route.BendPoint[1] = c.bend;
    EXPECT_EQ(FigureClosureSbend(f, 54, 100, c.p, 50, 1), c.out) << c.what;
  }
}

// Reads the gap in use from the outer ends of the figure: the first line starts at 100 plus the
// gap, whatever p asked for.
TEST(SBend, VariantsFixTheirGap) {
  struct Case {
    const char* what;
    std::u16string kind, code;
    double p, start, end;
  };
  // With p 4, polyethylene SB still starts at 102, a fixed gap of 2, and SBU, NSB and SLSBU start
  // at 100, a gap of 0. NS takes p up to 3.75: p 6 gives 103.75 and an end at 112.5 + 3.75 =
  // 116.25, while p 1 gives 101 and 113.5.
  const Case cases[] = {
      {"1: polyethylene SB", u"P", u"SB300", 4, 102, 113},
      {"2: polyethylene SBU", u"P", u"SBU300", 4, 100, 115},
      {"3: NSB", u"K", u"NSB300", 4, 100, 115},
      {"3: SLSBU", u"T", u"SLSBU300", 4, 100, 115},
      {"5: polyethylene SBO", u"P", u"SBO300", 1, 101, 114},
      {"6: NS caps the gap", u"NS", u"SB300", 6, 103.75, 116.25},
      {"6: NS keeps a smaller gap", u"NS", u"SB300", 1, 101, 113.5},
      {"8: other joints", u"T", u"SB300", 1, 101, 114},
  };
  for (const Case& c : cases) {
    CadFixture f;
    OneRowClosureSbend(f, c.kind, 150, c.code);
    // Keeps line records only, so the entry pen and arcs do not disturb the first and last
    // positions. The lambda draws first and then takes the records.
    const auto lines = testing::RecordsOfKind(
        [&] {
          DrawSymbol(f.ds, 54, 100, c.p, 50, 1);
          return f.Take();
        }(),
        testing::JwcRecordKind::Line);
    // Stops the test before front and back are used on a list that is too short.
    ASSERT_GE(lines.size(), 2u) << c.what;
    // numbers[0] is the x where the first line starts and numbers[2] the x where the last one
    // ends.
    EXPECT_DOUBLE_EQ(lines.front().numbers[0], c.start) << c.what;
    EXPECT_DOUBLE_EQ(lines.back().numbers[2], c.end) << c.what;
  }
}

TEST(SBend, LongCodesDifferBetweenVariants) {
  // "UW" holds a W but is no long code of variants 4 to 8.
  CadFixture f;
  OneRowClosureSbend(f, u"P", 150, u"SB300");
  f.route.BendPoint[1] = u"UW";
  // The long body moves the second kink to 115, so the closing stroke starts at its right foot,
  // 115 + 1.25 = 116.25.
  DrawSymbol(f.ds, 54, 100, 0, 50, 1);
  auto lines = testing::RecordsOfKind(f.Take(), testing::JwcRecordKind::Line);
  EXPECT_EQ(testing::Describe(lines.back()), "L 116.25 50 118 50");  // variant 1, long
  // Same bend code, size and position; only the joint kind changes, so the different ending is due
  // to the variant.
  OneRowClosureSbend(f, u"T", 150, u"SB300");
  f.route.BendPoint[1] = u"UW";
  DrawSymbol(f.ds, 54, 100, 0, 50, 1);
  lines = testing::RecordsOfKind(f.Take(), testing::JwcRecordKind::Line);
  EXPECT_EQ(testing::Describe(lines.back()), "L 111.25 50 113 50");  // variant 8, short
}

TEST(SBend, GxJointsAndRsNeighbours) {
  CadFixture f;
  // GX with the defaults: t = 0, so the closing stroke needs an RS neighbour
  // or a reversed fitting.
  testing::SetRoute(f.state, {{u"GX", 150, u"SB300"}, {u"GX", 150, u"1"}});
  // p is 1 throughout this test, so differences between the results come from the rows.
  Described out = FigureClosureSbend(f, 54, 100, 1, 50, 1);
  // The last record is the right half of the second kink, which shows that no closing stroke was
  // written.
  EXPECT_EQ(out.back(), "L 110 48 111.25 50");
  testing::SetRoute(f.state, {{u"GX", 150, u"SB300"}, {u"GX", 150, u"RS"}});
  out = FigureClosureSbend(f, 54, 100, 1, 50, 1);
  EXPECT_EQ(out[2], "L 111.25 50 112.25 50");  // the body's last stroke takes gN 1
  EXPECT_EQ(out.back(), "L 111.25 50 112.25 50");
  testing::SetRoute(f.state, {{u"GX", -150, u"SB300"}, {u"GX", -150, u"1"}});
  // The negative diameter marks the reversed fitting. Its closing stroke is 3.75 long: 111.25 +
  // 3.75 = 115.
  out = FigureClosureSbend(f, 54, 100, 1, 50, 1);
  EXPECT_EQ(out.back(), "L 111.25 50 115 50");
  // An RS row before shortens the start by gP.
  testing::SetRoute(f.state, {{u"GX", 150, u"RS"}, {u"GX", 150, u"SB300"}, {u"GX", 150, u"1"}});
  // The S-bend is now the second row, so the row number passed must be 2.
  out = FigureClosureSbend(f, 54, 100, 1, 50, 2);
  // The start stays at 100 + 1 = 101, but the stroke stops at 103.75 - 1 = 102.75.
  EXPECT_EQ(out.front(), "L 101 50 102.75 50");
}

}  // namespace
}  // namespace sayanami
