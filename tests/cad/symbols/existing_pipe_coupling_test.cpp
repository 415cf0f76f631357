// The existing-pipe end (kind 64) and the transition couplings (kinds 83, 85,
// 86, 88, 90, 95 to 97).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "cad/symbols/figure_cases.h"
#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using testing::Described;
using testing::Figure;
using testing::Whole;
using testing::operator+;

const Described kPen533{"ly5", "lt3", "lc5"};
const Described kPen611ExistingPipeCoupling{"ly6", "cc1", "cn3"};

void OneRowExistingPipeCoupling(CadFixture& f, const std::u16string& kind, double diameter,
                                const std::u16string& code) {
  testing::SetRoute(f.state, {{kind, diameter, code}, {kind, diameter, u"1"}});
}

// The raw line of the last record: the label's text record.
std::string LastLine(CadFixture& f, int32_t kind, double x, double p, double y, double r) {
  f.ds.JwcFile.Clear();
  DrawSymbol(f.ds, kind, x, p, y, r);
  const auto lines = testing::JwcLines(f.ds.JwcFile.Bytes());
  f.ds.JwcFile.Clear();
  return lines.empty() ? std::string() : ToUtf8(lines.back());
}

TEST(ExistingPipeEnd, FormsSidesAndLabelPlaces) {
  // MOZITATE(1) is 3.5 by default.
  struct Case {
    const char* what;
    std::u16string code;
    double diameter, p, xsign;
    Described out;
  };
  const Case cases[] = {
      {"A: NS from the 5th letter", u"ABCDNS", 150, 0, 1,
       kPen533 + Described{"L 110 58 110 42"} + testing::kPen513 +
           Described{"L 102.5 50 109 50", "L 111 53 111 47", "L 109 53 109 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 115 50 ACP φ150"}},
      {"A: existing pipe at x", u"ABCDNS", 150, -1, 1,
       kPen533 + Described{"L 100 58 100 42"} + testing::kPen513 +
           Described{"L 101 50 107.5 50", "L 101 53 101 47", "L 99 53 99 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 98.5 50 ACP φ150"}},
      {"A: right to left, fixed label offset", u"DIPXKS", -150, 0, -1,
       kPen533 + Described{"L 90 58 90 42"} + testing::kPen513 +
           Described{"L 97.25 50 91 50", "L 89 53 89 47", "L 91 53 91 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 88.5 50 DIP φ150"}},
      {"A: PS with the cross mark", u"VWTVPS", 100, 0, 1,
       kPen533 + Described{"L 110 58 110 42"} + testing::kPen513 +
           Described{"L 102 50 109 50", "L 111 53 111 47", "L 109 53 109 47",
                     "L 104.5 51.25 107 48.75", "L 104.5 48.75 107 51.25"} +
           kPen611ExistingPipeCoupling + Described{"T ch 115 50 VP φ100"}},
      {"B: NS only at the start", u"NSXX", 150, 0, 1,
       kPen533 + Described{"L 105 58 105 42"} + testing::kPen513 +
           Described{"L 100.5 50 104 50", "L 100.5 53 100.5 47", "L 106 53 106 47",
                     "L 104 53 104 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 110 50 NSXX"}},
      {"B: NU joint, existing pipe at x", u"P1xxNU", 100, -1, 1,
       kPen533 + Described{"L 100 58 100 42"} + testing::kPen513 +
           Described{"L 101 50 105 50", "L 101 53 101 47", "L 99 53 99 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 98.5 50 HPPE φ100"}},
      {"B: steel label", u"S1", -200, 0, 1,
       kPen533 + Described{"L 105 58 105 42"} + testing::kPen513 +
           Described{"L 100.5 50 104 50", "L 100.5 53 100.5 47", "L 106 53 106 47",
                     "L 104 53 104 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 110 50 SP 200A"}},
      {"A: steel label", u"SXXXNS", -200, 0, 1,
       kPen533 + Described{"L 110 58 110 42"} + testing::kPen513 +
           Described{"L 102.5 50 109 50", "L 111 53 111 47", "L 109 53 109 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 115 50 SP φ200"}},
      {"B: right to left", u"D", 75, 0, -1,
       kPen533 + Described{"L 95 58 95 42"} + testing::kPen513 +
           Described{"L 99.5 50 96 50", "L 99.5 53 99.5 47", "L 94 53 94 47", "L 96 53 96 47"} +
           kPen611ExistingPipeCoupling + Described{"T ch 93.5 50 DIP φ75"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    OneRowExistingPipeCoupling(f, u"K", c.diameter, c.code);
    f.ds.XSign = c.xsign;
    EXPECT_EQ(Figure(f, 64, 100, c.p, 50, 1), c.out) << c.what;
  }
}

TEST(ExistingPipeEnd, LabelRunsUpwardsAndAnEmptyOneIsStillWritten) {
  CadFixture f;
  OneRowExistingPipeCoupling(f, u"K", 150, u"ABCDNS");
  EXPECT_EQ(LastLine(f, 64, 100, 0, 50, 1), "ch  115  50  0  10  \"ACP φ150");
  OneRowExistingPipeCoupling(f, u"K", 150, u"");
  EXPECT_EQ(LastLine(f, 64, 100, 0, 50, 1), "ch  110  50  0  10  \"");
  // Material names come from the settings in form B only.
  f.settings.ZAISITUNAME[4] = u"STP";
  OneRowExistingPipeCoupling(f, u"K", 200, u"S1");
  EXPECT_EQ(LastLine(f, 64, 100, 0, 50, 1), "ch  110  50  0  10  \"STP 200A");
  OneRowExistingPipeCoupling(f, u"K", 200, u"SXXXNS");
  EXPECT_EQ(LastLine(f, 64, 100, 0, 50, 1), "ch  115  50  0  10  \"SP φ200");
}

struct CouplingCase {
  const char* what;
  int32_t kind;
  double diameter, xsign;
  std::function<Described(CadFixture&)> expected;
};

TEST(Couplings, TaperAndJointEndsByDiameterAndDirection) {
  const std::vector<CouplingCase> cases = {
      {"86 socket left", 86, 150, 1,
       [](CadFixture& f) {
         return Described{"L 107 52 100 50", "L 107 48 100 50"} + Whole(f, 37, 100, 0, 50, 1);
       }},
      {"86 socket right", 86, -150, 1,
       [](CadFixture& f) {
         return Described{"L 98 52 105 50", "L 98 48 105 50"} + Whole(f, 37, 105, 180, 50, 1);
       }},
      {"86 socket left, right to left", 86, 150, -1,
       [](CadFixture& f) {
         return Described{"L 93 52 100 50", "L 93 48 100 50"} + Whole(f, 37, 100, 180, 50, 1);
       }},
      {"88 socket left: 17 at S, 39 at 0", 88, 150, 1,
       [](CadFixture& f) {
         return Described{"L 107 52 100 50", "L 107 48 100 50"} + Whole(f, 17, 105, 180, 50, 1) +
                Whole(f, 39, 100, 0, 50, 1);
       }},
      {"88 socket right", 88, -150, 1,
       [](CadFixture& f) {
         return Described{"L 98 52 105 50", "L 98 48 105 50"} + Whole(f, 17, 100, 0, 50, 1) +
                Whole(f, 39, 105, 180, 50, 1);
       }},
      {"88 socket left, right to left", 88, 150, -1,
       [](CadFixture& f) {
         return Described{"L 93 52 100 50", "L 93 48 100 50"} + Whole(f, 17, 95, 0, 50, 1) +
                Whole(f, 39, 100, 180, 50, 1);
       }},
      {"88 without diameter, right to left", 88, 0, -1,
       [](CadFixture& f) {
         return Described{"L 93 52 100 50", "L 93 48 100 50"} + Whole(f, 17, 100, 180, 50, 1) +
                Whole(f, 39, 95, 0, 50, 1);
       }},
      {"90 socket left", 90, 150, 1,
       [](CadFixture& f) {
         return Described{"L 98 52 105 50", "L 98 48 105 50"} + Whole(f, 37, 105, 180, 50, 1);
       }},
      {"95 socket right", 95, -150, 1,
       [](CadFixture& f) {
         return Described{"L 107 52 100 50", "L 107 48 100 50"} + Whole(f, 39, 100, 0, 50, 1);
       }},
  };
  for (const CouplingCase& c : cases) {
    CadFixture f;
    OneRowExistingPipeCoupling(f, u"K", c.diameter, u"VCK");
    f.ds.XSign = c.xsign;
    const Described expected = c.expected(f);
    EXPECT_EQ(Figure(f, c.kind, 100, 0, 50, 1), expected) << c.what;
  }
}

TEST(Couplings, SquareEndedTaperFollowsThePvcSymbolAndItsCode) {
  const Described square{"L 106 51 104 51", "L 106 49 104 49", "L 106 51 106 49",
                         "L 104 51 104 49"};
  CadFixture f;
  OneRowExistingPipeCoupling(f, u"V", 100, u"VAK");
  f.settings.VP = 2;
  const Described full = Described{"L 98 52 104 50", "L 98 48 104 50"} + square;
  EXPECT_EQ(Figure(f, 85, 100, 0, 50, 1), full + Whole(f, 37, 100, 0, 50, 1));
  f.settings.VP = 3;
  const Described shorter = Described{"L 100 52 104 50", "L 100 48 104 50"} + square;
  EXPECT_EQ(Figure(f, 85, 100, 0, 50, 1), shorter + Whole(f, 37, 100, 0, 50, 1));
  OneRowExistingPipeCoupling(f, u"K", 100, u"CAK");
  EXPECT_EQ(Figure(f, 85, 100, 0, 50, 1), shorter);
  // Socket on the right: taper and square turned round, the wide end again 2 mm closer.
  OneRowExistingPipeCoupling(f, u"K", -100, u"CAK");
  EXPECT_EQ(Figure(f, 85, 100, 0, 50, 1),
            (Described{"L 105 52 101 50", "L 105 48 101 50", "L 99 51 101 51", "L 99 49 101 49",
                       "L 99 51 99 49", "L 101 51 101 49"}));
}

TEST(PolyethyleneTransitions, FiguresAndTheirMirrorImages) {
  CadFixture f;
  EXPECT_EQ(Figure(f, 83, 100, 0, 50, 1), (Described{"L 105 50 102 50", "L 105 52.5 105 47.5",
                                                     "L 105 52.5 110 50", "L 105 47.5 110 50"}));
  EXPECT_EQ(Figure(f, 96, 100, 0, 50, 1),
            (Described{"L 105.25 50 106.25 50", "L 103 50 102 50", "L 105.25 52.5 105.25 47.5",
                       "C 103.75 50 0.75", "L 105.25 52.5 104.5 50", "L 105.25 47.5 104.5 50"}));
  EXPECT_EQ(Figure(f, 97, 100, 2, 50, 1),
            (Described{"L 105.25 50 107.25 50", "L 103 50 102 50", "L 103.75 52.5 103.75 47.5",
                       "C 104.5 50 0.75", "L 103.75 52.5 103 50", "L 103.75 47.5 103 50"}));
  EXPECT_EQ(Figure(f, 97, 100, 0, 50, 1)[0], "L 105.25 50 105.25 50");

  // r = -1 mirrors every x about forward position h (x + 5), in both directions.
  for (double xsign : {1.0, -1.0}) {
    f.ds.XSign = xsign;
    const double axis = 100 + 5 * xsign;
    for (int32_t kind : {83, 96, 97}) {
      DrawSymbol(f.ds, kind, 100, 2, 50, 1);
      const auto plus = f.Take();
      DrawSymbol(f.ds, kind, 100, 2, 50, -1);
      const auto minus = f.Take();
      ASSERT_EQ(plus.size(), minus.size()) << kind;
      for (size_t i = 3; i < plus.size(); ++i) {
        std::vector<double> mirrored = plus[i].numbers;
        mirrored[0] = 2 * axis - mirrored[0];
        if (plus[i].kind == testing::JwcRecordKind::Line) mirrored[2] = 2 * axis - mirrored[2];
        ASSERT_EQ(minus[i].numbers.size(), mirrored.size());
        for (size_t k = 0; k < mirrored.size(); ++k)
          EXPECT_NEAR(minus[i].numbers[k], mirrored[k], 1e-9)
              << "kind " << kind << " record " << i << ": " << testing::Describe(minus[i]);
      }
    }
  }
}

}  // namespace
}  // namespace sayanami
