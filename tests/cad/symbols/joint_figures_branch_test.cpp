// Joint figures of branch ends, S5, PVC and polyethylene joints and the
// diagonal socket.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/cad_fixture.h"
#include "cad/symbols/figure_cases.h"
#include "cad/symbols/joint_symbols.h"
#include "cad/symbols/symbols.h"
#include "codes/route_rows_fixture.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using DescribedJointFiguresBranch = std::vector<std::string>;

const DescribedJointFiguresBranch kPen513JointFiguresBranch{"ly5", "lt1", "lc5"};
const DescribedJointFiguresBranch kPen312JointFiguresBranch{"ly3", "lt1", "lc3"};
const DescribedJointFiguresBranch kPen412{"ly4", "lt1", "lc3"};
const DescribedJointFiguresBranch kPen413{"ly4", "lt1", "lc5"};
const DescribedJointFiguresBranch kPen113{"ly1", "lt1", "lc5"};

using testing::operator+;

// What one direct call writes after its entry pen.
DescribedJointFiguresBranch FigureJointFiguresBranch(CadFixture& f, int32_t kind, double x,
                                                     double p, double y, double r) {
  DrawJointSymbol(f.ds, kind, x, p, y, r);
  DescribedJointFiguresBranch out = f.TakeDescribed();
  EXPECT_EQ(DescribedJointFiguresBranch(out.begin(), out.begin() + 3), kPen513JointFiguresBranch)
      << kind;
  out.erase(out.begin(), out.begin() + 3);
  return out;
}

bool HasJointFiguresBranch(const DescribedJointFiguresBranch& out, const std::string& record) {
  for (const std::string& r : out)
    if (r == record) return true;
  return false;
}

TEST(DrawJointSymbol, BranchEndsAreDrawnOnlyWhenCalledDirectly) {
  CadFixture f;
  const DescribedJointFiguresBranch expected[] = {
      kPen312JointFiguresBranch +
          DescribedJointFiguresBranch{"L 5.5 19 5.5 21", "L 5.5 21 6.5 20", "L 5.5 19 6.5 20"},
      kPen312JointFiguresBranch +
          DescribedJointFiguresBranch{"L 5.5 19 5.5 21", "L 6.25 19 6.25 21"},
      kPen312JointFiguresBranch + DescribedJointFiguresBranch{"L 4.5 21 6.5 19", "L 4.5 19 6.5 21"},
      kPen312JointFiguresBranch + DescribedJointFiguresBranch{"L 5.5 19 5.5 21"},
      DescribedJointFiguresBranch{"L 5 19 5 21", "L -5 19 -5 21", "L -1 24.5 1 24.5"},
  };
  for (int32_t kind = 30; kind <= 34; ++kind) {
    DrawSymbol(f.ds, kind, 10, 0, 20, 0);
    EXPECT_EQ(f.TakeDescribed(), kPen513JointFiguresBranch) << kind;
    EXPECT_EQ(FigureJointFiguresBranch(f, kind, 10, 0, 20, 0), expected[kind - 30]) << kind;
  }
  EXPECT_EQ(FigureJointFiguresBranch(f, 29, 10, 180, 20, 0),
            (kPen312JointFiguresBranch +
             DescribedJointFiguresBranch{"C 14.5 20 0.75", "L 14.5 20.75 14.5 19.25",
                                         "L 14.5 19.35 13.75 20.1", "L 14.5 20.65 13.75 19.9"}));
  EXPECT_EQ(
      FigureJointFiguresBranch(f, 36, 10, 0, 20, 0),
      (kPen312JointFiguresBranch +
       DescribedJointFiguresBranch{"C 5.5 20 0.75", "L 5.25 19 5.25 21", "L 5.75 19 5.75 21"}));
  // Kind 34 on a GP stub, turned 270.
  testing::SetRoute(f.state, {{u"GP", 50, u"1"}});
  EXPECT_EQ(FigureJointFiguresBranch(f, 34, 10, 270, 20, 1),
            (DescribedJointFiguresBranch{"L 9 25 11 25", "L 9 35 11 35", "L 15 31 15 29"}));
}

TEST(DrawJointSymbol, S5SpigotOnAnRsRow) {
  CadFixture f;
  testing::SetRoute(f.state, {{u"S5", 150, u"RS"}, {u"S5", 150, u"1"}});
  EXPECT_EQ(FigureJointFiguresBranch(f, 35, 10, 0, 20, 1),
            (kPen312JointFiguresBranch +
             DescribedJointFiguresBranch{"L 8.5 18 8.5 22", "L 7.5 18 7.5 22"} +
             kPen513JointFiguresBranch +
             DescribedJointFiguresBranch{"L 9 22 11 20", "L 9 18 11 20", "L 7.5 22 9 22",
                                         "L 7.5 18 9 18", "L 6.5 20 7.5 20"}));
  // Upright: no move and no stub.
  const DescribedJointFiguresBranch upright = FigureJointFiguresBranch(f, 35, 10, 90, 20, 1);
  EXPECT_TRUE(HasJointFiguresBranch(upright, "L 8 18 10 20"));
  EXPECT_EQ(upright.back(), "L 12 16.5 12 18");
  // Turned 180: the point at x - 1 and the stub behind it on the right.
  const DescribedJointFiguresBranch back = FigureJointFiguresBranch(f, 35, 10, 180, 20, 1);
  EXPECT_EQ(back.back(), "L 13.5 20 12.5 20");
  EXPECT_TRUE(HasJointFiguresBranch(back, "L 11 18 9 20"));
  // With the liner shown and no dots the stub is drawn in the hatch pen.
  f.route.ItemCode[1] = u"RS";
  f.route.ItemCode[2] = u"R";
  f.route.Diameter[2] = -150;
  f.ds.EndShapeFlagA = 1;
  const DescribedJointFiguresBranch liner = FigureJointFiguresBranch(f, 35, 10, 0, 20, 1);
  EXPECT_EQ(DescribedJointFiguresBranch(liner.end() - 13, liner.end() - 10), kPen113);
  EXPECT_EQ(liner.back(), "L 6.5 20 7.5 20");
}

TEST(DrawJointSymbol, S5RestraintDotsByTheirRules) {
  const std::string dot = "C 6 22.5 0.3";
  struct Case {
    const char* what;
    int16_t restraint, classCode;
    double p, r;
    std::u16string nextCode;
    int16_t flagB;
    bool dots;
  };
  // Row 2 of three S5 rows; rows 1 and 3 are plain pipes, so every junction
  // test of row 2 reads 0.
  const Case cases[] = {
      {"a: restraint 2", 2, 0, 0, 2, u"1", 0, true},
      {"a: restraint 1, junction not restrained", 1, 0, 0, 2, u"1", 0, false},
      {"b: class 1", 1, 1, 0, 2, u"1", 0, true},
      {"b: class 2", 15, 2, 180, 2, u"1", 0, true},
      {"b: class 1 beside an S row", 1, 1, 0, 2, u"S", 0, false},
      {"b: class 5", 1, 5, 0, 2, u"1", 0, false},
      {"b: class 3, both tests 0", 19, 3, 0, 2, u"1", 0, false},
      {"never with EndShapeFlagB", 2, 1, 0, 2, u"1", 1, false},
      {"flag +20000 ignores the restraint", 2, 1, 0, 20002, u"1", 0, false},
      {"flag +10000 ignores the restraint", 2, 1, 0, 10002, u"1", 0, false},
  };
  for (const Case& c : cases) {
    CadFixture f;
    testing::SetRoute(
        f.state, {{u"S5", 150, u"1"}, {u"S5", 150, u"1", c.classCode}, {u"S5", 150, c.nextCode}});
    f.route.Restraint[2] = c.restraint;
    f.ds.EndShapeFlagB = c.flagB;
    const DescribedJointFiguresBranch out = FigureJointFiguresBranch(f, 35, 10, c.p, 20, c.r);
    EXPECT_EQ(HasJointFiguresBranch(out, c.p == 0 ? dot : "C 14 17.5 0.3"), c.dots) << c.what;
    if (c.dots) {
      EXPECT_EQ(DescribedJointFiguresBranch(out.end() - 3, out.end()), kPen513JointFiguresBranch)
          << c.what;
    }
  }
  // Class 3 at the first row of a run: the open junction before it counts.
  CadFixture f;
  testing::SetRoute(f.state, {{u"S5", 150, u"1", 3}, {u"S5", 150, u"1"}});
  f.route.Restraint[1] = 1;
  EXPECT_TRUE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 1), dot));
  EXPECT_FALSE(
      HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 180, 20, 1), "C 14 17.5 0.3"));
  // Flags: row 2's code "2" restrains the junction on its spigot side, seen
  // from the neighbour there.
  testing::SetRoute(f.state, {{u"S5", 150, u"1"}, {u"S5", 150, u"2"}, {u"S5", 150, u"1"}});
  EXPECT_TRUE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 20002), dot));
  EXPECT_FALSE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 10002), dot));
  f.route.Diameter[2] = -150;
  EXPECT_FALSE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 20002), dot));
  EXPECT_TRUE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 10002), dot));
  f.ds.EndShapeFlagB = 1;
  EXPECT_FALSE(HasJointFiguresBranch(FigureJointFiguresBranch(f, 35, 10, 0, 20, 10002), dot));
}

TEST(DrawJointSymbol, PvcJointStyles) {
  struct Case {
    const char* what;
    int16_t vp;
    std::u16string kind, code;
    int16_t restraint, flagB;
    double p;
    DescribedJointFiguresBranch out;
  };
  const DescribedJointFiguresBranch arc0{"A 8 20 2 270 90 1 0"};
  const Case cases[] = {
      {"style 0: nothing", 0, u"V", u"1", 1, 0, 0, {}},
      {"style 4: nothing", 4, u"V", u"1", 1, 0, 0, {}},
      {"style 1: arc", 1, u"V", u"1", 0, 0, 0, arc0},
      {"style 1, restrained", 1, u"V", u"1", 1, 0, 0,
       arc0 + kPen412 + DescribedJointFiguresBranch{"C 7 22 0.3", "C 7 18 0.3"}},
      {"style 1, restrained, flag B", 1, u"V", u"1", 1, 1, 0, arc0},
      {"style 1, N code upright", 1, u"V", u"N1", 0, 1, 90,
       DescribedJointFiguresBranch{"A 10 18 2 270 90 1 90"} + kPen412 +
           DescribedJointFiguresBranch{"C 9 18 0.3", "C 11 18 0.3"}},
      {"style 1, N code, not restrained", 1, u"V", u"N1", 0, 0, 0, arc0},
      {"style 1, RG upright: no circles", 1, u"RG", u"1", 0, 0, 270,
       DescribedJointFiguresBranch{"A 10 22 2 270 90 1 270"}},
      {"style 1, TS50M upright: bell", 1, u"V", u"TS50M", 0, 0, 90,
       DescribedJointFiguresBranch{"L 11.25 20 8.75 20", "L 8.75 20 7.5 19", "L 11.25 20 12.5 19"}},
      {"style 2, RG upright: circles", 2, u"RG", u"1", 0, 0, 270,
       DescribedJointFiguresBranch{"L 12 22 10 20", "L 8 22 10 20"} + kPen412 +
           DescribedJointFiguresBranch{"C 12 23 0.3", "C 8 23 0.3"}},
      {"style 3, restrained", 3, u"V", u"1", 1, 0, 0,
       DescribedJointFiguresBranch{"L 10 17 10 23", "L 10 23 8.5 22.13", "L 10 17 8.5 17.87"} +
           kPen412 + DescribedJointFiguresBranch{"L 8.5 19 8.5 21"}},
  };
  for (const Case& c : cases) {
    CadFixture f;
    f.settings.VP = c.vp;
    testing::SetRoute(f.state, {{c.kind, 100, c.code}, {c.kind, 100, u"1"}});
    f.route.Restraint[1] = c.restraint;
    f.ds.EndShapeFlagB = c.flagB;
    EXPECT_EQ(FigureJointFiguresBranch(f, 37, 10, c.p, 20, 1), c.out) << c.what;
  }
}

TEST(DrawJointSymbol, TvJointMarks) {
  CadFixture f;
  testing::SetRoute(f.state, {{u"TV", 100, u"1"}, {u"TV", 100, u"1"}});
  const DescribedJointFiguresBranch body{"L 10 18 10 22", "L 10 22 8.5 22", "L 10 18 8.5 18"};
  EXPECT_EQ(FigureJointFiguresBranch(f, 38, 10, 0, 20, 1), body);
  EXPECT_EQ(FigureJointFiguresBranch(f, 38, 10, 90, 20, 1).size(),
            3u);  // upright alone brings no mark
  f.route.Restraint[1] = 1;
  f.settings.VP = 3;
  EXPECT_EQ(FigureJointFiguresBranch(f, 38, 10, 0, 20, 1),
            body + kPen412 + DescribedJointFiguresBranch{"L 8.5 19 8.5 21"});
  EXPECT_EQ(DescribedJointFiguresBranch(FigureJointFiguresBranch(f, 38, 10, 90, 20, 1)).back(),
            "C 12 17.5 0.3");
  f.settings.VP = 1;
  EXPECT_EQ(FigureJointFiguresBranch(f, 38, 10, 0, 20, 1),
            (body + kPen412 + DescribedJointFiguresBranch{"C 7.5 22 0.3", "C 7.5 18 0.3"}));
}

TEST(DrawJointSymbol, PolyethyleneJointBarAndInsertionLines) {
  const std::string bar = "L 7.5 22.5 7.5 17.5";
  struct Case {
    std::u16string kind, code;
    double length2, p;
    bool bar, insertion;
  };
  const Case cases[] = {
      {u"P", u"HF75PM", 0, 0, false, false}, {u"P", u"CM", 0, 0, true, false},
      {u"P", u"AD", 0, 0, true, false},      {u"P", u"D", 0, 0, true, false},
      {u"V", u"D", 0, 0, false, false},      {u"P", u"D", 500, 180, true, true},
      {u"P", u"D", 500, 0, true, false},     {u"P", u"PS", 500, 180, false, true},
      {u"P", u"PS", 0, 180, false, false},
  };
  for (const Case& c : cases) {
    CadFixture f;
    testing::SetRoute(f.state, {{c.kind, 100, c.code}, {c.kind, 100, u"1"}});
    f.route.Length2[1] = c.length2;
    const DescribedJointFiguresBranch out = FigureJointFiguresBranch(f, 39, 10, c.p, 20, 1);
    const std::string turnedBar = c.p == 0 ? bar : "L 12.5 17.5 12.5 22.5";
    EXPECT_EQ(HasJointFiguresBranch(out, turnedBar), c.bar) << ::testing::PrintToString(out);
    EXPECT_EQ(HasJointFiguresBranch(out, "L 7.732 21 10.268 21"), c.insertion)
        << ::testing::PrintToString(out);
  }
  CadFixture f;
  EXPECT_EQ(FigureJointFiguresBranch(f, 39, 10, 0, 20, 0),
            (DescribedJointFiguresBranch{"L 7 22 8 22", "L 7 18 8 18", "A 8 20 2 270 90 1 0"}));
}

TEST(DrawJointSymbol, DiagonalSocket) {
  CadFixture f;
  EXPECT_EQ(FigureJointFiguresBranch(f, 84, 10, 0, 20, 0),
            (DescribedJointFiguresBranch{"A 8 20 2 270 90 1 0"}));
  EXPECT_EQ(
      FigureJointFiguresBranch(f, 84, 10, 135, 20, 0),
      (DescribedJointFiguresBranch{"L 10.586 18.586 11.293 17.879", "L 13.414 21.414 14.121 20.707",
                                   "A 12 20 2 270 90 1 135"}));
  EXPECT_EQ(FigureJointFiguresBranch(f, 84, 10, 315, 20, 0),
            (DescribedJointFiguresBranch{"L 9.414 21.414 8.707 22.121",
                                         "L 6.586 18.586 5.879 19.293", "A 8 20 2 270 90 1 315"}));
  EXPECT_EQ(FigureJointFiguresBranch(f, 84, 10, 46, 20, 0),
            (DescribedJointFiguresBranch{"A 10 18 2 270 90 1 46"}));
}

}  // namespace
}  // namespace sayanami
