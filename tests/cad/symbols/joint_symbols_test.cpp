// The joint-end figures: frame, turns, row context and the figures of each
// joint type, read back through the record parser.
#include "cad/symbols/joint_symbols.h"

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
using testing::RowSpec;
using DescribedJointSymbols = std::vector<std::string>;

// Each pen is a run of three state records. The first digit of its number gives ly, the second lt,
// and the third gives lc3 for 2 and lc5 for 3, so pen 412 reads ly4, lt1, lc3.
const DescribedJointSymbols kPen513JointSymbols{"ly5", "lt1", "lc5"};
const DescribedJointSymbols kPen312JointSymbols{"ly3", "lt1", "lc3"};
const DescribedJointSymbols kPen412JointSymbols{"ly4", "lt1", "lc3"};
const DescribedJointSymbols kPen413JointSymbols{"ly4", "lt1", "lc5"};
const DescribedJointSymbols kPen113JointSymbols{"ly1", "lt1", "lc5"};

using testing::operator+;

// Everything one direct call writes, its entry pen included.
DescribedJointSymbols Joint(CadFixture& f, int32_t kind, double x, double p, double y, double r) {
  // The turn p is passed between the two coordinates, so the common arguments 10, 0, 20, 0 mean
  // the point (10, 20), no turn and no row.
  DrawJointSymbol(f.ds, kind, x, p, y, r);
  return f.TakeDescribed();
}

// What one call writes after its entry pen.
DescribedJointSymbols FigureJointSymbols(CadFixture& f, int32_t kind, double x, double p, double y,
                                         double r) {
  DescribedJointSymbols out = Joint(f, kind, x, p, y, r);
  EXPECT_GE(out.size(), 3u);
  // Kinds from 100 up enter with pen 711, the lower ones with pen 513. The entry pen is checked
  // here and then cut off, so a test lists a pen again only where the figure selects one itself.
  const DescribedJointSymbols pen =
      kind >= 100 ? DescribedJointSymbols{"ly7", "lt1", "lc1"} : kPen513JointSymbols;
  EXPECT_EQ(DescribedJointSymbols(out.begin(), out.begin() + 3), pen);
  out.erase(out.begin(), out.begin() + 3);
  return out;
}

bool HasJointSymbols(const DescribedJointSymbols& out, const std::string& record) {
  for (const std::string& r : out)
    if (r == record) return true;
  return false;
}

// With a start position of 0, rfind tests only the head of the string. The prefix "C " with its
// space therefore counts circle records alone.
size_t CountPrefix(const DescribedJointSymbols& out, const std::string& prefix) {
  size_t n = 0;
  for (const std::string& r : out)
    if (r.rfind(prefix, 0) == 0) ++n;
  return n;
}

// Route: rows of the given specs from row 1, with an empty row after them.
void Route(CadFixture& f, std::initializer_list<RowSpec> rows) { testing::SetRoute(f.state, rows); }

TEST(DrawJointSymbol, KindsWithoutAFigureWriteOnlyTheirPen) {
  CadFixture f;
  // Kinds 16, 19, 40 and 52 do have figures in DrawSymbol; asked for here they must add nothing
  // beyond the entry pen. The list ends at 99, the last kind that enters with pen 513.
  for (int32_t kind : {19, 40, 52, 83, 16, 0, -3, 85, 99})
    EXPECT_EQ(Joint(f, kind, 10, 0, 20, 0), kPen513JointSymbols) << kind;
  for (int32_t kind : {100, 110, 500})
    EXPECT_EQ(Joint(f, kind, 10, 0, 20, 0), (DescribedJointSymbols{"ly7", "lt1", "lc1"})) << kind;
}

TEST(DrawJointSymbol, SocketWithoutARowAndItsTurns) {
  // Arc and ring of kind 17 are centred 2 before the point: at turn 0 that is (8, 20), with the
  // ears running on from the arc's ends at 22 and 18. The last number of an arc record is the turn
  // it was given.
  CadFixture f;
  // No row: ears, arc and ring; the mark only when turned upright.
  EXPECT_EQ(
      FigureJointSymbols(f, 17, 10, 0, 20, 0),
      (DescribedJointSymbols{"L 8 22 8 23", "L 8 18 8 17", "A 8 20 2 270 90 1 0", "C 8 20 0.75"}));
  EXPECT_EQ(FigureJointSymbols(f, 17, 10, 180, 20, 0),
            (DescribedJointSymbols{"L 12 18 12 17", "L 12 22 12 23", "A 12 20 2 270 90 1 180",
                                   "C 12 20 0.75"}));
  // A quarter turn sends the offset (-2, 2) to (-2, -2), which puts the first ear's start at (8,
  // 18). The extra strokes in pen 413 are the two ticks that style 1 draws at x - 3, turned the
  // same way: (7, 22) becomes (8, 17).
  EXPECT_EQ(FigureJointSymbols(f, 17, 10, 90, 20, 0),
            (DescribedJointSymbols{"L 8 18 7 18", "L 12 18 13 18", "A 10 18 2 270 90 1 90",
                                   "C 10 18 0.75"} +
             kPen413JointSymbols + DescribedJointSymbols{"L 8 17 7 17", "L 12 17 13 17"}));
  EXPECT_EQ(FigureJointSymbols(f, 17, 10, 270, 20, 0),
            (DescribedJointSymbols{"L 12 22 13 22", "L 8 22 7 22", "A 10 22 2 270 90 1 270",
                                   "C 10 22 0.75"} +
             kPen413JointSymbols + DescribedJointSymbols{"L 12 23 13 23", "L 8 23 7 23"}));
  // Half quarter turns round to even and a negative turn turns nothing; the
  // arc keeps the turn as given.
  struct Case {
    double p, like;
  };
  // Divided by 90 the positive turns give 0.5, 3.5, 1.5 and 2.5, which round to 0, 4, 2 and 2;
  // four quarters are a full circle, so 315 looks like 0 and both 135 and 225 look like 180.
  for (const Case& c : {Case{45, 0}, Case{315, 0}, Case{-90, 0}, Case{135, 180}, Case{225, 180}}) {
    DescribedJointSymbols turned = FigureJointSymbols(f, 17, 10, c.p, 20, 0);
    DescribedJointSymbols plain = FigureJointSymbols(f, 17, 10, c.like, 20, 0);
    ASSERT_EQ(turned.size(), 4u) << c.p;
    EXPECT_EQ(turned[0], plain[0]) << c.p;
    EXPECT_EQ(turned[1], plain[1]) << c.p;
    EXPECT_EQ(turned[3], plain[3]) << c.p;
    EXPECT_EQ(turned[2].substr(0, turned[2].rfind(' ')), plain[2].substr(0, plain[2].rfind(' ')))
        << c.p;
    EXPECT_EQ(turned[2].substr(turned[2].rfind(' ') + 1), std::to_string(static_cast<int>(c.p)));
  }
}

TEST(DrawJointSymbol, RestraintMarkStylesOfTheSocket) {
  CadFixture f;
  Route(f, {{u"K", 100, u"1"}, {u"K", 100, u"1"}});
  f.route.Restraint[1] = 1;
  const DescribedJointSymbols body{"L 8 22 8 23", "L 8 18 8 17", "A 8 20 2 270 90 1 0",
                                   "C 8 20 0.75"};
  struct Case {
    int16_t style;
    DescribedJointSymbols mark;
  };
  // Styles 1 and 3 draw in pen 413. Style 2 selects 413 and then 412 for its two circles, and
  // style 0 still writes pen 413 though no stroke follows, so a change that skips the pen for
  // style 0 alters the output.
  const Case cases[] = {
      {1, kPen413JointSymbols + DescribedJointSymbols{"L 7 22 7 23", "L 7 18 7 17"}},
      {2, kPen413JointSymbols + kPen412JointSymbols +
              DescribedJointSymbols{"C 7 22.5 0.4", "C 7 17.5 0.4"}},
      {3, kPen413JointSymbols + DescribedJointSymbols{"L 7.25 18.75 7.25 21.25"}},
      {0, kPen413JointSymbols},
  };
  for (const Case& c : cases) {
    f.settings.RIDATU = c.style;
    EXPECT_EQ(FigureJointSymbols(f, 17, 10, 0, 20, 1), body + c.mark) << c.style;
  }
  // A flagged figure of the row draws no mark while EndShapeFlagB is set.
  f.settings.RIDATU = 1;
  f.ds.EndShapeFlagB = 1;
  // Here even the pen of the mark is missing, unlike style 0, because the mark is left out as a
  // whole.
  EXPECT_EQ(FigureJointSymbols(f, 17, 10, 0, 20, 1), body);
  // On an A joint style 3 stands at -3.
  f.ds.EndShapeFlagB = 0;
  f.settings.RIDATU = 3;
  f.route.PipeKind[1] = u"A";
  f.route.ItemCode[1] = u"CV2";
  EXPECT_EQ(FigureJointSymbols(f, 17, 10, 0, 20, 1).back(), "L 7 18.75 7 21.25");
}

TEST(DrawJointSymbol, FiguresChosenByTheRowsCodes) {
  struct Case {
    const char* what;
    std::u16string kind, code;
    double diameter;
    int32_t figure;
    double p;
    std::string present, absent;
  };
  // Each case checks for one record that tells its branch apart, and an empty text skips that
  // check. A negative diameter turns the joint round: with PN and 1R it moves the circles from
  // 20.7 to 19.3. The T stroke at turn 180 is mirrored rather than rotated, since it stays above
  // the axis at (11, 22) where a half turn of (9, 22) would give (11, 18).
  const Case cases[] = {
      {"A with CV2 has its ring", u"A", u"CV2", 100, 17, 0, "C 8 20 0.75", ""},
      {"A with 1 has none", u"A", u"1", 100, 17, 0, "", "C 8 20 0.75"},
      {"K has its ring", u"K", u"1", 100, 17, 0, "C 8 20 0.75", ""},
      {"S: double bar", u"S", u"1", 100, 18, 0, "L 6.75 17.25 6.75 22.75", "L 5.75 22 5.75 23"},
      {"UF: single bar", u"UF", u"1", 100, 18, 0, "L 7.5 17 7.5 23", "L 7.5 17.25 7.5 22.75"},
      {"S2: double bar", u"S2", u"1", 100, 18, 0, "L 6.75 17.25 6.75 22.75", ""},
      {"S2: ticks", u"S2", u"1", 100, 18, 0, "L 5.75 22 5.75 23", ""},
      {"VS code is S2", u"K", u"VS", 100, 18, 0, "L 5.75 22 5.75 23", ""},
      {"T stroke, U code, 50", u"T", u"U", 50, 21, 0, "L 9 22 9 20.25", ""},
      {"T, U code, -50: none", u"T", u"U", -50, 21, 0, "", "L 9 22 9 20.25"},
      {"T50 turned 0: none", u"T", u"T50", 50, 21, 0, "", "L 9 22 9 20.25"},
      {"T50 turned 180: none", u"T", u"T50", 50, 21, 180, "", "L 11 22 11 20.25"},
      {"T, U code, turned 180", u"T", u"U", 50, 21, 180, "L 11 22 11 20.25", ""},
      {"T, K50 upright", u"T", u"K50", 75, 21, 90, "L 12 19 10.25 19", ""},
      {"P2 below 300: no ring", u"P2", u"1", 200, 24, 0, "", "C 8 20 0.75"},
      {"P2 from 300: ring", u"P2", u"1", 300, 24, 0, "C 8 20 0.75", ""},
      {"PN 1R: upper cluster", u"PN", u"1R", 100, 24, 0, "C 6.55 20.7 0.5", "C 6.55 19.3 0.5"},
      {"PN 1R reversed: lower", u"PN", u"1R", -100, 24, 0, "C 6.55 19.3 0.5", "C 6.55 20.7 0.5"},
  };
  for (const Case& c : cases) {
    CadFixture f;
    Route(f, {{c.kind, c.diameter, c.code}, {c.kind, c.diameter, u"1"}});
    const DescribedJointSymbols out = FigureJointSymbols(f, c.figure, 10, c.p, 20, 1);
    if (!c.present.empty()) {
      EXPECT_TRUE(HasJointSymbols(out, c.present))
          << c.what << ": " << ::testing::PrintToString(out);
    }
    if (!c.absent.empty()) {
      EXPECT_FALSE(HasJointSymbols(out, c.absent))
          << c.what << ": " << ::testing::PrintToString(out);
    }
  }
}

TEST(DrawJointSymbol, WholeFiguresOfTheRunJoints) {
  CadFixture f;
  // The code 1F gives PN both clusters of circles, at 20.7 and 19.3, where 1R gives one. Only the
  // first call below passes row 1; the others pass 0, for no row.
  Route(f, {{u"PN", 100, u"1F"}, {u"PN", 100, u"1"}});
  EXPECT_EQ(FigureJointSymbols(f, 24, 10, 0, 20, 1),
            (kPen312JointSymbols +
             DescribedJointSymbols{"L 8.75 17.5 8.75 22.5", "L 7.25 16.5 7.25 23.5"} +
             kPen513JointSymbols +
             DescribedJointSymbols{"L 6.5 23.5 10 20", "L 6.5 16.5 10 20", "C 6.55 20.7 0.5",
                                   "C 6.55 20.7 0.35", "C 6.55 20.7 0.2", "C 6.55 19.3 0.5",
                                   "C 6.55 19.3 0.35", "C 6.55 19.3 0.2"}));
  EXPECT_EQ(FigureJointSymbols(f, 20, 10, 0, 20, 0),
            (kPen513JointSymbols +
             DescribedJointSymbols{"L 8 17 8 23", "A 8 20 2 270 90 1 0", "C 8 20 0.75",
                                   "L 7 22 8 22", "L 7 18 8 18", "L 7 22 7 23", "L 7 18 7 17"}));
  EXPECT_EQ(FigureJointSymbols(f, 27, 10, 0, 20, 0),
            (kPen312JointSymbols +
             DescribedJointSymbols{"L 7.5 17.25 7.5 22.75", "L 6.75 17.25 6.75 22.75"} +
             kPen513JointSymbols +
             DescribedJointSymbols{"L 10 18 10 22", "L 10 22 6.25 22", "L 10 18 6.25 18"}));
  EXPECT_EQ(FigureJointSymbols(f, 25, 10, 0, 20, 0),
            (kPen312JointSymbols + DescribedJointSymbols{"L 6.5 18 6.5 22", "L 5.75 18 5.75 22"} +
             kPen513JointSymbols +
             DescribedJointSymbols{"L 5.75 22 8 22", "L 5.75 18 8 18", "A 8 20 2 270 90 1 0"}));
  EXPECT_EQ(FigureJointSymbols(f, 23, 10, 0, 20, 0),
            (DescribedJointSymbols{"L 8 22 10 20", "L 8 18 10 20", "C 8 20 0.75"}));
  EXPECT_EQ(FigureJointSymbols(f, 22, 10, 0, 20, 0),
            (kPen513JointSymbols +
             DescribedJointSymbols{"L 5.75 22 8 22", "L 5.75 18 8 18", "A 8 20 2 270 90 1 0"}));
}

TEST(DrawJointSymbol, NsSpigotWithLinerAndRestraintBar) {
  CadFixture f;
  Route(f, {{u"NS", 150, u"R"}, {u"NS", 150, u"1"}});
  f.route.Restraint[1] = 2;
  f.ds.EndShapeFlagA = 1;
  DescribedJointSymbols hatch;
  // Half heights of the hatch strokes. From the tip at x = 10 the taper widens by 0.2 for each
  // step of 0.2, reaches 2 at k = 10 and stays there: k = 5 gives L 9 19 9 21 and k = 12 gives L
  // 7.6 18 7.6 22.
  const double h[] = {0.2, 0.4, 0.6, 0.8, 1, 1.2, 1.4, 1.6, 1.8, 2, 2, 2};
  for (int k = 1; k <= 12; ++k) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "L %g %g %g %g", 10 - 0.2 * k, 20 - h[k - 1], 10 - 0.2 * k,
                  20 + h[k - 1]);
    hatch.push_back(buf);
  }
  // The closing bar at 5.5 comes after the hatch without a pen of its own, so it is drawn in pen
  // 113.
  EXPECT_EQ(
      FigureJointSymbols(f, 26, 10, 0, 20, 1),
      (kPen312JointSymbols +
       DescribedJointSymbols{"L 7.5 17.25 7.5 22.75", "L 6.75 17.25 6.75 22.75"} +
       kPen513JointSymbols +
       DescribedJointSymbols{"L 8 22 10 20", "L 8 18 10 20", "L 6.25 22 8 22", "L 6.25 18 8 18"} +
       kPen113JointSymbols + hatch + DescribedJointSymbols{"L 5.5 17.25 5.5 22.75"}));
  // NE: the single bar, two more hatch lines and the restraint mark by the rule.
  f.route.PipeKind[1] = u"NE";
  f.route.PipeKind[2] = u"NE";
  const DescribedJointSymbols ne = FigureJointSymbols(f, 26, 10, 0, 20, 1);
  EXPECT_EQ(ne[3], "L 7 17.25 7 22.75");
  EXPECT_TRUE(HasJointSymbols(ne, "L 7.2 18 7.2 22"));  // k = 14
  EXPECT_TRUE(HasJointSymbols(ne, "C 6 22.75 0.3"));    // restraint 2 marks an NE spigot
  EXPECT_FALSE(HasJointSymbols(ne, "L 5.5 17.25 5.5 22.75"));
}

TEST(DrawJointSymbol, GxSpigotMovesOnRsAndHatchesFlaggedJunctions) {
  CadFixture f;
  Route(f, {{u"GX", 150, u"RS"}, {u"GX", 150, u"1"}});
  const DescribedJointSymbols at180 = FigureJointSymbols(f, 28, 10, 180, 20, 1);
  EXPECT_TRUE(HasJointSymbols(at180, "L 11 18 9 20"))
      << ::testing::PrintToString(at180);  // tip at x - 1
  const DescribedJointSymbols at90 = FigureJointSymbols(f, 28, 10, 90, 20, 1);
  EXPECT_TRUE(HasJointSymbols(at90, "L 8 18 10 20")) << ::testing::PrintToString(at90);  // tip at x
  const DescribedJointSymbols at0 = FigureJointSymbols(f, 28, 10, 0, 20, 1);
  EXPECT_TRUE(HasJointSymbols(at0, "C 8.125 20 0.875")) << ::testing::PrintToString(at0);
  // A row flagged with a junction hatches the spigot unless its code is a
  // plain pipe code.
  f.route.ItemCode[1] = u"5";
  DescribedJointSymbols hatched = FigureJointSymbols(f, 28, 10, 0, 20, 10001);
  // Counting back from the end, three records of pen 113 are followed by nine hatch strokes. The
  // stroke checked next is at 8.2, 1.8 from the tip at 10, and so reaches 1.8 to each side of the
  // axis.
  EXPECT_EQ(DescribedJointSymbols(hatched.end() - 12, hatched.end() - 9), kPen113JointSymbols);
  EXPECT_TRUE(HasJointSymbols(hatched, "L 8.2 18.2 8.2 21.8"));
  f.route.ItemCode[1] = u"1";
  EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, 28, 10, 0, 20, 10001), "L 8.2 18.2 8.2 21.8"));
  EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, 28, 10, 0, 20, 1), "L 8.2 18.2 8.2 21.8"));
}

TEST(DrawJointSymbol, FlaggedRowsSteerByTheRowAndTestTheNamedJunction) {
  // Row 5 is a GX or NE cut piece with its socket on the left: restrained
  // towards the next row (seen from row 6), not towards the previous one.
  struct Case {
    std::u16string kind, code;
    int32_t figure;
  };
  for (const Case& c : {Case{u"GX", u"4", 28}, Case{u"NE", u"2", 26}}) {
    CadFixture f;
    const RowSpec plain{c.kind, 150, u"1"};
    // Seven rows put the cut piece at row 5 with plain rows on both sides. In the last argument
    // 20005 names the junction with the next row and 10005 the one with the previous row, both
    // steered by row 5.
    Route(f, {plain, plain, plain, plain, {c.kind, 150, c.code}, plain, plain});
    const std::string mark = "C 6 22.75 0.3";
    EXPECT_TRUE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 20005), mark))
        << c.figure;
    EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 10005), mark))
        << c.figure;
    // The negative diameter turns the piece round, so the restrained junction changes sides: 20005
    // loses the mark and 10005 gains it.
    f.route.Diameter[5] = -150;
    EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 20005), mark))
        << c.figure;
    EXPECT_TRUE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 10005), mark))
        << c.figure;
    // Unflagged, the restraint code of row 5 itself counts: 2 always marks,
    // while 0 on this plain row does not.
    EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 5), mark)) << c.figure;
    f.route.Restraint[5] = 2;
    EXPECT_TRUE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 5), mark)) << c.figure;
    // The flag overrides both reasons for a mark: the code 2 of the row in the unflagged call and
    // the restrained junction in the call with 10005.
    f.ds.EndShapeFlagB = 1;
    EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 5), mark)) << c.figure;
    EXPECT_FALSE(HasJointSymbols(FigureJointSymbols(f, c.figure, 10, 0, 20, 10005), mark))
        << c.figure;
  }
}

TEST(DrawJointSymbol, SpigotsWithoutARowDrawTheirPlainForm) {
  // Without a steering row the junction tests are not known; they count as
  // not restrained instead of stopping the drawing.
  CadFixture f;
  for (double p : {0.0, 180.0}) {
    for (int32_t kind : {26, 28, 35}) {
      DescribedJointSymbols out;
      ASSERT_NO_THROW(out = FigureJointSymbols(f, kind, 10, p, 20, 0)) << kind;
      // Kind 28 keeps one circle, its ring; a restraint mark would add circles to the count. Pens
      // 412 and 413, which the socket's marks use, both open with ly4, so that record must be
      // absent too.
      EXPECT_EQ(CountPrefix(out, "C "), kind == 28 ? 1u : 0u) << kind << " p " << p;
      EXPECT_FALSE(HasJointSymbols(out, "ly4")) << kind;
    }
  }
}

}  // namespace
}  // namespace sayanami
