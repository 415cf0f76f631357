// In-line valves and branch figures (kinds 66, 70 to 72, 87, 89) and the
// collars, sleeves and hexagon (kinds 75 to 77).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "cad/symbols/figure_cases.h"
#include "codes/route_rows_fixture.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::Described;
using testing::Figure;
using testing::kPen312;
using testing::kPen513;
using testing::Whole;
using testing::operator+;

// State records expected directly before a valve's letter; the strokes around the letter are
// written without a pen change of their own in these expectations.
const Described kPen611{"ly6", "cc1", "cn3"};

// Puts the row under test at index 1, the row number most cases pass to Figure, and a plain K row
// behind it so that it is not the last one.
void OneRow(CadFixture& f, const std::u16string& kind, double diameter,
            const std::u16string& code) {
  testing::SetRoute(f.state, {{kind, diameter, code}, {u"K", 100, u"1"}});
}

// One drawing to check. The sign of diameter carries the socket side (negative is socket right), p
// is handed to Figure unchanged, and xsign -1 mirrors the drawing to run right to left. The
// expectation is a function rather than a list because composite figures need the prepared fixture
// to build theirs.
struct CaseBranchCollarFigures {
  const char* what;
  int32_t kind;
  std::u16string rowKind;
  double diameter;
  std::u16string code;
  double p, xsign;
  std::function<Described(CadFixture&)> expected;
};

// Draws each case at x 100, y 50 with row 1, in a fixture of its own, so no row or setting carries
// over. The size goes to SAYANAMISUNPOU[1] and scales the figures: with the default 5, a valve of
// kind 66 covers 100 to 110.
void RunCases(const std::vector<CaseBranchCollarFigures>& cases, double size = 5) {
  for (const CaseBranchCollarFigures& c : cases) {
    CadFixture f;
    f.settings.SAYANAMISUNPOU[1] = size;
    OneRow(f, c.rowKind, c.diameter, c.code);
    f.ds.XSign = c.xsign;
    // Has to run after the row and XSign are set, because the expectation may draw on the same
    // fixture state as the figure itself.
    const Described expected = c.expected(f);
    EXPECT_EQ(Figure(f, c.kind, 100, c.p, 50, 1), expected) << c.what;
  }
}

// Returns its argument unchanged. It exists because a braced list cannot be an operand of +, while
// a call that yields a Described can.
Described Lines(Described d) { return d; }

TEST(InlineValves, BoxedValveBodiesAndShiftedBody) {
  // End strokes stand 0.5 inside the valve's length of twice the size: 100 + 0.5 and 100 + 2 * 5 -
  // 0.5 = 109.5.
  const Described ticks{"L 100.5 53 100.5 47", "L 109.5 53 109.5 47"};
  // The lead stops where the circle begins: centre 105 minus radius 2.5 is 102.5. The lead out
  // starts at 107.5 in the same way.
  const Described leadIn{"L 100.5 50 102.5 50", "C 105 50 2.5"};
  const Described leadOut{"L 107.5 50 109.5 50"};
  RunCases({
      {"66 M", 66, u"K", 100, u"M", 0, 1,
       [&](CadFixture&) {
         return ticks + leadIn + kPen611 + Lines({"T ch 105 48.25 Ｍ"}) + leadOut;
       }},
      {"66 ST", 66, u"K", 100, u"ST", 0, 1,
       [&](CadFixture&) {
         return ticks + leadIn + kPen611 + Lines({"T ch 105 48.25 St"}) + leadOut;
       }},
      {"66 CV without diameter fills the half ahead", 66, u"K", 0, u"CV", 0, 1,
       [&](CadFixture&) {
         // The fill is a row of upright chords 0.25 apart, from the rim back to the centre. Each
         // half height follows from the radius: at 107, 2 from the centre, it is sqrt(2.5 * 2.5 -
         // 2 * 2) = 1.5, hence 51.5 to 48.5.
         return ticks + leadIn +
                Lines({"L 107.25 51.09 107.25 48.91", "L 107 51.5 107 48.5",
                       "L 106.75 51.79 106.75 48.21", "L 106.5 52 106.5 48",
                       "L 106.25 52.17 106.25 47.83", "L 106 52.29 106 47.71",
                       "L 105.75 52.38 105.75 47.62", "L 105.5 52.45 105.5 47.55",
                       "L 105.25 52.49 105.25 47.51", "L 105 52.5 105 47.5"}) +
                leadOut;
       }},
      {"66 other code", 66, u"K", 100, u"GV", 0, 1,
       [&](CadFixture&) { return ticks + Lines({"L 100.5 47 109.5 53"}); }},
      {"70", 70, u"R", 100, u"VB", 0, 1,
       [](CadFixture&) {
         // The R joint keeps both leads 0.75 short of the ends, so they run from 100.75 and up to
         // 109.25 on a length of 10.
         return Lines({"L 102.5 53 102.5 47", "L 102.5 47 107.5 53", "L 102.5 53 107.5 47",
                       "L 107.5 53 107.5 47", "L 100.75 50 102.5 50", "L 107.5 50 109.25 50"});
       }},
      {"72", 72, u"RG", 100, u"VB", 0, -1,
       [](CadFixture&) {
         // Mirrored by XSign -1, so offsets are subtracted from 100. The body lies at offsets 2.5
         // to 7.5, and the leads reach from 0 to 13, which is 2 short of three sizes.
         return Lines({"L 97.5 53 97.5 47", "L 97.5 47 92.5 53", "L 97.5 53 92.5 47",
                       "L 92.5 53 92.5 47", "L 100 50 97.5 50", "L 92.5 50 87 50"});
       }},
      {"72 shifted back", 72, u"RG", -100, u"VB", -1, 1,
       [](CadFixture&) {
         // Here the body lies at offsets 7.5 to 12.5, and the RG inset of 2 has changed ends: the
         // leads now cover 2 to 15 instead of 0 to 13. The lead behind the body is written before
         // the one in front of it.
         return Lines({"L 107.5 53 107.5 47", "L 107.5 47 112.5 53", "L 107.5 53 112.5 47",
                       "L 112.5 53 112.5 47", "L 112.5 50 115 50", "L 102 50 107.5 50"});
       }},
  });

  // With S(1) 7 the end strokes move out; the circle and its leads stay.
  RunCases({{"66 M, S(1) 7", 66, u"K", 100, u"M", 0, 1,
             [&](CadFixture&) {
               // The shared ticks hold only for size 5, so the strokes are spelled out: 100 + 2 *
               // 7 - 0.5 = 113.5.
               return Lines({"L 100.5 53 100.5 47", "L 113.5 53 113.5 47"}) + leadIn + kPen611 +
                      Lines({"T ch 105 48.25 Ｍ"}) + leadOut;
             }},
            {"66 CV socket right, S(1) 7", 66, u"K", -100, u"CV", 0, 1,
             [&](CadFixture&) {
               // The fill is measured from 100 plus the size, so its longest chord stands at 107
               // here and at 105 for size 5. The negative diameter puts the shorter chords on the
               // left of it instead of the right.
               return Lines({"L 100.5 53 100.5 47", "L 113.5 53 113.5 47"}) + leadIn +
                      Lines({"L 104.75 51.09 104.75 48.91", "L 105 51.5 105 48.5",
                             "L 105.25 51.79 105.25 48.21", "L 105.5 52 105.5 48",
                             "L 105.75 52.17 105.75 47.83", "L 106 52.29 106 47.71",
                             "L 106.25 52.38 106.25 47.62", "L 106.5 52.45 106.5 47.55",
                             "L 106.75 52.49 106.75 47.51", "L 107 52.5 107 47.5"}) +
                      leadOut;
             }},
            {"66 other code, S(1) 7", 66, u"K", 100, u"GV", 0, 1,
             [](CadFixture&) {
               // The diagonal joins opposite corners of the two end strokes, so it stretches with
               // the size as they do.
               return Lines({"L 100.5 53 100.5 47", "L 113.5 53 113.5 47", "L 100.5 47 113.5 53"});
             }}},
           7);
}

TEST(BranchFigures, DotStemCupAndDoubleLine) {
  RunCases({
      {"71", 71, u"K", 100, u"J20", 0, 1,
       [](CadFixture&) {
         // The dot is filled by three concentric circles whose radii fall by 0.2.
         return Lines({"C 100 50 0.75", "C 100 50 0.55", "C 100 50 0.35"});
       }},
      {"87 J25 up", 87, u"RG", 100, u"J25", 0, 1,
       [](CadFixture&) {
         // The dot sits on the tip of the stem: its centre is one outer radius above it, 52 + 0.75
         // = 52.75.
         return kPen513 + Lines({"L 100 50 100 52", "C 100 52.75 0.75", "C 100 52.75 0.55",
                                 "C 100 52.75 0.35"});
       }},
      {"87 other code: the cup, its bar the same in both directions", 87, u"RP", 100, u"B1", 0, -1,
       [](CadFixture&) {
         // The cup repeats the pen before each of its four strokes, and the order is stem, right
         // side, left side, bar. XSign -1 leaves that order and the x values as they are, unlike
         // in the mirrored valves.
         return kPen513 + Lines({"L 100 50 100 52"}) + kPen513 + Lines({"L 101 52 101 53"}) +
                kPen513 + Lines({"L 99 52 99 53"}) + kPen513 + Lines({"L 99 52 101 52"});
       }},
      {"87 stored code with a leading minus", 87, u"RP", 100, u"-B1", 0, 1,
       [](CadFixture&) {
         return kPen513 + Lines({"L 100 50 100 48"}) + kPen513 + Lines({"L 101 48 101 47"}) +
                kPen513 + Lines({"L 99 48 99 47"}) + kPen513 + Lines({"L 99 48 101 48"});
       }},
      {"89 NE socket left", 89, u"NE", 100, u"UT", 2.5, 1,
       [](CadFixture&) {
         // The lines start half a unit behind x and are p long: 99.5 + 2.5 = 102. The cross stroke
         // stands 0.75 before their end, at 101.25.
         return Lines({"L 99.5 50.5 102 50.5", "L 99.5 49.5 102 49.5", "L 101.25 51 101.25 49"});
       }},
      {"89 NE socket right", 89, u"NE", -100, u"UT", 2.5, -1,
       [](CadFixture&) {
         // XSign -1 mirrors the same figure about 100: it starts at 100.5 and ends at 98.
         return Lines({"L 100.5 50.5 98 50.5", "L 100.5 49.5 98 49.5", "L 99.75 51 99.75 49"});
       }},
      {"89 GX: the two lines only", 89, u"GX", 100, u"PL", 1.91, 1,
       [](CadFixture&) {
         return Lines({"L 99.5 50.5 101.41 50.5", "L 99.5 49.5 101.41 49.5"});
       }},
  });

  // A catalogue row whose stored code carries "-": the code is J20, the stem points down.
  CadFixture f;
  f.state.catalog.ItemCode(1, 3) = u"J20";
  OneRow(f, u"RP", 100, u"-J20");
  // KindIndex and ItemIndex must name the same cell as the ItemCode call above, kind 1 and item 3,
  // for the row to find J20.
  f.route.KindIndex[1] = 1;
  f.route.ItemIndex[1] = 3;
  // With the stem down, the dot hangs below its tip: 48 - 0.75 = 47.25.
  EXPECT_EQ(Figure(f, 87, 100, 0, 50, 1),
            kPen513 + Lines({"L 100 50 100 48", "C 100 47.25 0.75", "C 100 47.25 0.55",
                             "C 100 47.25 0.35"}));
  // No row: no code and no minus, the cup upwards.
  EXPECT_EQ(Figure(f, 87, 100, 0, 50, 0),
            kPen513 + Lines({"L 100 50 100 52"}) + kPen513 + Lines({"L 101 52 101 53"}) + kPen513 +
                Lines({"L 99 52 99 53"}) + kPen513 + Lines({"L 99 52 101 52"}));
}

TEST(Collars, OutlinesByCodeAndJoint) {
  // The collar is 5 long, so its peaks stand at the middle, 102.5, and its ends overhang 100 and
  // 105 by 1.014 each. The SL form has the same peaks but no overhang.
  const Described widePeaks{"L 98.986 51.74 102.5 52.5", "L 102.5 52.5 106.014 51.74",
                            "L 98.986 48.26 102.5 47.5", "L 102.5 47.5 106.014 48.26"};
  RunCases({
      {"no joint, no SL code", 75, u"", 0, u"TU", 5, 1, [&](CadFixture&) { return widePeaks; }},
      {"SL", 75, u"K", 100, u"SLTU", 5, 1,
       [](CadFixture&) {
         return Lines({"L 100 52 102.5 52.5", "L 102.5 52.5 105 52", "L 100 48 102.5 47.5",
                       "L 102.5 47.5 105 48"});
       }},
      {"NE", 75, u"NE", 100, u"TU", 5, 1,
       [](CadFixture&) {
         // Plain lines instead of peaks, with an overhang of 1 at both ends. The joints differ in
         // overhang and half height: 1 and 1 for NE, 0.43875 and 1.25 for U, 1.5 and 1.5 for PN.
         return Lines({"L 99 51 106 51", "L 99 49 106 49"});
       }},
      {"U right to left", 75, u"U", 100, u"TU", 5, -1,
       [](CadFixture&) {
         // Mirrored, the collar covers 100 to 95, and the overhang is added at the first end and
         // taken off at the second.
         return Lines({"L 100.43875 51.25 94.56125 51.25", "L 100.43875 48.75 94.56125 48.75"});
       }},
      {"PN", 75, u"PN", 100, u"TU", 5, 1,
       [](CadFixture&) {
         return Lines({"L 98.5 51.5 106.5 51.5", "L 98.5 48.5 106.5 48.5"});
       }},
  });
}

// Checks which parts each rule puts together, in which order and facing which way. The parts come
// from Whole, so their own shapes are not spelled out here. The third number given for kinds 17,
// 37 and 39 is 0 or 180 and turns the end pieces towards or away from each other; for kind 75 it
// is the length.
TEST(Collars, CompositesByRule) {
  // A square with side 2 centred on the far end, 105.
  const Described squareAhead{"L 106 51 104 51", "L 106 49 104 49", "L 106 51 106 49",
                              "L 104 51 104 49"};
  // The sleeve reaches 2.5 beyond both ends of the stretch from 100 to 105, and its end strokes
  // stand 1 inside that.
  const Described sleeve{"L 97.5 51.5 107.5 51.5", "L 98.5 52.5 98.5 47.5",
                         "L 97.5 48.5 107.5 48.5", "L 106.5 52.5 106.5 47.5"};
  const Described sleeveDots{"C 97 52 0.3", "C 97 48 0.3", "C 108 52 0.3", "C 108 48 0.3"};
  RunCases({
      {"A right to left", 76, u"P", 100, u"PS", 0, -1,
       [](CadFixture& f) {
         // Running right to left, the second end piece stands at 95, and the two turns are swapped
         // against the case below. The closing strokes lie 2.5 outside the ends: 95 - 2.5 and 100
         // + 2.5.
         return Whole(f, 39, 100, 180, 50, 0) + Whole(f, 39, 95, 0, 50, 0) +
                Whole(f, 75, 100, 5, 50, 0) +
                Lines({"L 92.5 52.5 92.5 47.5", "L 102.5 52.5 102.5 47.5"});
       }},
      {"A left to right", 76, u"P", 100, u"PS", 0, 1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 0, 50, 0) + Whole(f, 39, 105, 180, 50, 0) +
                Whole(f, 75, 100, 5, 50, 0) +
                Lines({"L 97.5 52.5 97.5 47.5", "L 107.5 52.5 107.5 47.5"});
       }},
      {"B sluice valve", 76, u"K", 100, u"VSM", 0, 1,
       [](CadFixture& f) {
         return Lines({"L 100 50 105 50"}) + Whole(f, 37, 100, 0, 50, 1) +
                Whole(f, 37, 105, 180, 50, 1);
       }},
      {"C check valve socket right", 76, u"K", -100, u"VCM", 0, 1,
       [](CadFixture& f) {
         // The kind 37 piece is written first even though it stands at the far end here. The
         // negative diameter puts it there; with a positive one, as in the next case, it stays at
         // the start.
         return Lines({"L 100 50 105 50"}) + Whole(f, 37, 105, 180, 50, 1) +
                Whole(f, 17, 100, 0, 50, 1);
       }},
      {"D right to left", 76, u"K", 100, u"CV", 0, -1,
       [](CadFixture& f) {
         return Lines({"L 100 50 95 50"}) + Whole(f, 37, 100, 180, 50, 1) +
                Whole(f, 17, 95, 0, 50, 1);
       }},
      {"VC without diameter falls through to the sleeve", 76, u"K", 0, u"VC", 0, 1,
       [&](CadFixture&) { return sleeve + kPen312 + sleeveDots; }},
      {"E PAM socket left", 76, u"K", 100, u"PAM", 0, 1,
       [&](CadFixture& f) {
         // The centre line stops at 104, the near edge of the square, so that it does not cross
         // it.
         return Lines({"L 100 50 104 50"}) + squareAhead + Whole(f, 39, 100, 0, 50, 1);
       }},
      {"E CA socket right", 76, u"K", -100, u"CA", 0, 1,
       [](CadFixture& f) {
         // The negative diameter swaps the ends: the square moves to 100, and the centre line runs
         // back from 105 to its edge at 101.
         return Lines({"L 105 50 101 50", "L 99 51 101 51", "L 99 49 101 49", "L 99 51 99 49",
                       "L 101 51 101 49"}) +
                Whole(f, 17, 105, 180, 50, 1);
       }},
      {"F socket left", 76, u"K", 100, u"PCM", 0, 1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 0, 50, 1) + Whole(f, 75, 100, 5, 50, 0) +
                Whole(f, 17, 105, 180, 50, 1);
       }},
      {"F socket right", 76, u"K", -100, u"PDM", 0, 1,
       [](CadFixture& f) {
         // Only the end pieces change places with the socket side. The collar between them still
         // starts at 100 and is still written second, with row 0.
         return Whole(f, 39, 105, 180, 50, 1) + Whole(f, 75, 100, 5, 50, 0) +
                Whole(f, 17, 100, 0, 50, 1);
       }},
      {"G right to left", 76, u"K", 100, u"PVM", 0, -1,
       [](CadFixture& f) {
         return Whole(f, 39, 100, 180, 50, 1) + Whole(f, 75, 100, 5, 50, 0) +
                Whole(f, 37, 95, 0, 50, 1);
       }},
      {"G right to left, socket right", 76, u"K", -100, u"PVM", 0, -1,
       [](CadFixture& f) {
         return Whole(f, 39, 95, 0, 50, 1) + Whole(f, 75, 100, 5, 50, 0) +
                Whole(f, 37, 100, 180, 50, 1);
       }},
      {"H sleeve", 76, u"K", 100, u"X", 0, 1,
       [&](CadFixture&) { return sleeve + kPen312 + sleeveDots; }},
  });
}

TEST(Collars, HexagonWithStub) {
  // A hexagon with corner radius 2.5 and level top and bottom: the upper corners lie 1.25 to the
  // side and 2.5 * 0.866 = 2.165 up.
  const Described atX{"L 98.75 52.165 101.25 52.165", "L 98.75 47.835 101.25 47.835",
                      "L 97.5 50 98.75 52.165",       "L 97.5 50 98.75 47.835",
                      "L 102.5 50 101.25 52.165",     "L 102.5 50 101.25 47.835"};
  // The same hexagon centred two sizes ahead, at 110.
  const Described atTen{"L 108.75 52.165 111.25 52.165", "L 108.75 47.835 111.25 47.835",
                        "L 107.5 50 108.75 52.165",      "L 107.5 50 108.75 47.835",
                        "L 112.5 50 111.25 52.165",      "L 112.5 50 111.25 47.835"};
  // The stub fills the space between the hexagon and the other end, shortened there by the joint's
  // inset: 0.75 for R, so 110 - 0.75 = 109.25, and 2 for RG, so 108.
  RunCases({
      {"socket right", 77, u"R", -100, u"D3", 0, 1,
       [&](CadFixture&) { return atX + Lines({"L 102.5 50 109.25 50"}); }},
      {"socket left", 77, u"R", 100, u"D3", 0, 1,
       [&](CadFixture&) { return atTen + Lines({"L 100.75 50 107.5 50"}); }},
      {"RG socket left", 77, u"RG", 100, u"D3", 0, 1,
       [&](CadFixture&) { return atTen + Lines({"L 102 50 107.5 50"}); }},
      {"RG socket right", 77, u"RG", -100, u"D3", 0, 1,
       [&](CadFixture&) { return atX + Lines({"L 102.5 50 108 50"}); }},
      {"no diameter: hexagon ahead, stub of the socket-right case", 77, u"R", 0, u"D3", 0, 1,
       [&](CadFixture&) { return atTen + Lines({"L 102.5 50 109.25 50"}); }},
  });
}

}  // namespace
}  // namespace sayanami
