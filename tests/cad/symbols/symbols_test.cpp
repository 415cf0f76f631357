#include "cad/symbols/symbols.h"

#include <gtest/gtest.h>

#include "cad/cad_fixture.h"
#include "cad/symbols/joint_symbols.h"
#include "platform/errors.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using DescribedSymbols = std::vector<std::string>;

TEST(SymbolRowOf, DropsTheJunctionFlagAndRoundsHalvesToEven) {
  struct Case {
    double r;
    int32_t row;
  };
  const Case cases[] = {{157.5, 158},   {156.5, 156},     {12, 12},    {10012, 12}, {20012, 12},
                        {10000, 10000}, {20000, 10000},   {20001, 1},  {0, 0},      {-2, -2},
                        {0.4, 0},       {10000.5, 10000}, {10001.5, 2}};
  for (const Case& c : cases) EXPECT_EQ(SymbolRowOf(c.r), c.row) << c.r;
}

TEST(DrawSymbol, EntryPenIsWrittenForEveryKindEvenWithoutAFigure) {
  CadFixture f;
  struct Case {
    int32_t kind;
    DescribedSymbols out;
  };
  const Case cases[] = {
      {1, {"ly5", "lt1", "lc5"}},   {9, {"ly5", "lt1", "lc5"}},  {111, {"ly7", "lt1", "lc1"}},
      {100, {"ly7", "lt1", "lc1"}}, {30, {"ly5", "lt1", "lc5"}}, {99, {"ly5", "lt1", "lc5"}},
      {44, {"ly5", "lt1", "lc5"}},  {-5, {"ly5", "lt1", "lc5"}},
  };
  for (const Case& c : cases) {
    DrawSymbol(f.ds, c.kind, 10, 0, 20, 0);
    EXPECT_EQ(f.TakeDescribed(), c.out) << "kind " << c.kind;
  }
}

TEST(DrawSymbol, JointKindsAreHandedOnWithTheEntryPenWrittenTwice) {
  CadFixture f;
  for (int32_t kind : {17, 18, 20, 28, 29, 35, 39, 84}) {
    DrawJointSymbol(f.ds, kind, 10, 180, 20, 0);
    DescribedSymbols direct = f.TakeDescribed();
    DrawSymbol(f.ds, kind, 10, 180, 20, 0);
    const DescribedSymbols forwarded = f.TakeDescribed();
    ASSERT_GT(direct.size(), 3u) << kind;
    direct.insert(direct.begin(), {"ly5", "lt1", "lc5"});
    EXPECT_EQ(forwarded, direct) << kind;
  }
}

TEST(DrawSymbol, QuarterTurnsRoundHalvesToEvenAndNeverTurnBackwards) {
  // The plain joint bar: 6 mm across the line, half a millimetre past x.
  CadFixture f;
  struct Case {
    double p;
    std::string line;
  };
  const Case cases[] = {
      {0, "L 10.5 17 10.5 23"},  {45, "L 10.5 17 10.5 23"},  {-90, "L 10.5 17 10.5 23"},
      {135, "L 9.5 23 9.5 17"},  {180, "L 9.5 23 9.5 17"},   {90, "L 13 20.5 7 20.5"},
      {270, "L 7 19.5 13 19.5"}, {360, "L 10.5 17 10.5 23"}, {225, "L 9.5 23 9.5 17"},
  };
  for (const Case& c : cases) {
    DrawSymbol(f.ds, 19, 10, c.p, 20, 0);
    const auto out = f.TakeDescribed();
    ASSERT_EQ(out.size(), 4u) << c.p;
    EXPECT_EQ(out[3], c.line) << "p " << c.p;
  }
}

}  // namespace
}  // namespace sayanami
