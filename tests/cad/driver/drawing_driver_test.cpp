#include "cad/driver/drawing_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cad/drawer_fixture.h"
#include "model/settings.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;

struct DriverFixture : DrawerFixture {
  DrawingDriver d{ds};
  double S(int k) const { return settings.SAYANAMISUNPOU[k]; }
  std::vector<double> SymbolXs(int32_t kind) const {
    std::vector<double> xs;
    for (const auto& call : rec.Of("sym"))
      if (call.kind == kind) xs.push_back(call.x);
    return xs;
  }
  std::vector<int32_t> DimensionKinds() const {
    std::vector<int32_t> kinds;
    for (const auto& call : rec.Of("dim")) kinds.push_back(call.kind);
    return kinds;
  }
};

TEST(DrawingDriver, StartPointDirectionAndWrapBySettings) {
  struct Case {
    int32_t direction, genten, hatazairyou;
    double x, y, xsign, wrapX, wrapY;
  };
  const std::vector<Case> cases = {
      {0, 1, 0, 80, 510, 1, 80, 400},
      {1, 1, 0, 600, 510, -1, 600, 400},
      {2, 2, 0, 80 - 420.5, 70 - 297, 1, 80 - 420.5, 70 - 297 + 110},
      {3, 1, 2, 750, 70, -1, 750, 180},
      {0, 1, 2, 80, 510, 1, 80, 400},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.direction * 100 + k.genten * 10 + k.hatazairyou);
    DrawerFixture base;
    SetGenten(base.settings, k.genten);
    base.settings.SAKUZUHOUKOU = k.direction;
    base.settings.HATAZAIRYOU = k.hatazairyou;
    DrawingState ds(base.state);
    DrawingDriver d(ds);
    ds.DimAccA = 5;
    d.SetUp();
    EXPECT_EQ(ds.PenX, k.x);
    EXPECT_EQ(ds.PenY, k.y);
    EXPECT_EQ(ds.XSign, k.xsign);
    EXPECT_EQ(ds.DimAccA, 0);
    ds.DimAccA = 5;
    d.WrapLine();
    EXPECT_EQ(ds.PenX, k.wrapX);
    EXPECT_EQ(ds.PenY, k.wrapY);
    EXPECT_EQ(ds.DimAccA, 0);
  }
}

TEST(DrawingDriver, EmptyRouteDrawsNothingAndTheSetUpLeavesTheRoute) {
  DriverFixture f;
  f.route.RowCount = 0;
  f.d.DrawPipelineSchematic();
  EXPECT_TRUE(f.ds.JwcFile.Bytes().empty());
  EXPECT_TRUE(f.rec.calls.empty());

  DriverFixture g;
  g.Rows({{u"T", 100, u"TU", 4}, {u"T", 100, u"1", 1}});
  g.settings.SUNPOU[9] = 1;  // left over from an earlier drawing
  g.d.SetUp();
  EXPECT_EQ(g.route.PipeKind[1], u"T");
  EXPECT_EQ(g.route.PipeKind[2], u"T");
  EXPECT_EQ(g.settings.SUNPOU[9], 0);
}

TEST(DrawingDriver, LineEndHoldsAndEnds) {
  struct Case {
    const char* name;
    std::u16string joint, cat, nextStored;
    double dia, penX, gapC;
    int32_t hold;
    bool ends;
  };
  const std::vector<Case> cases = {
      {"NS pipe before a liner holds", u"NS", u"直管", u"R", -100, 601, 25, 1, false},
      {"the same with the socket left ends", u"NS", u"直管", u"R", 100, 601, 25, 0, true},
      {"exact limit before a liner ends", u"NS", u"直管", u"R", 100, 575, 25, 0, true},
      {"short of the limit goes on", u"NS", u"直管", u"R", 100, 574, 25, 0, false},
      {"exact limit on K goes on", u"K", u"直管", u"R", 100, 575, 25, 0, false},
      {"past the edge ends", u"K", u"直管", u"1", 100, 601, 25, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DriverFixture f;
    f.Rows({{u"K", k.dia, u"1", 1, 0, 1, 4000},
            {u"K", 100, k.nextStored, 1, 0, 1, 4000},
            {u"K", 100, u"1", 1, 0, 1, 4000}});
    f.d.SetUp();
    f.d.row = 1;
    f.d.c.RowJoint = k.joint;
    f.d.c.RowCat = k.cat;
    f.d.c.RowCode = u"1";
    f.d.c.RowDia = k.dia;
    f.d.c.RowKind = f.d.c.NextKind = f.d.c.Next2Kind = u"K";
    f.d.c.NextCat = u"直管";
    f.ds.PenX = k.penX;
    f.ds.GapC = k.gapC;
    EXPECT_EQ(f.d.LineHoldRule(), k.hold);
    EXPECT_EQ(f.d.LineEnds(), k.ends);
  }
}

TEST(DrawingDriver, ValveAtTheLineEndPushesItsBreaks) {
  DriverFixture f;
  f.Rows({{u"K", 100, u"V", 4}, {u"K", 100, u"1", 1, 0, 1, 4000}});
  f.d.SetUp();
  f.d.row = 1;
  f.d.c.RowCat = u"仕切弁";
  f.d.c.RowKind = f.d.c.NextKind = u"K";
  f.ds.PenX = 610;
  f.ds.DimAccA = 30;
  f.ds.DimAccB = 40;
  ASSERT_TRUE(f.d.CloseLine());
  const std::vector<int32_t> kinds = f.DimensionKinds();
  ASSERT_GE(kinds.size(), 2u);
  EXPECT_EQ(kinds[0], 37);
  EXPECT_EQ(kinds[1], 45);
  EXPECT_EQ(f.ds.DimBreakListA.Count(), 2);
  EXPECT_EQ(f.ds.DimBreakListB.Count(), 1);
  EXPECT_EQ(f.ds.DimBreakListA.At(1, 1), 30);
  EXPECT_EQ(f.ds.PenX, 80);  // wrapped
  EXPECT_EQ(f.ds.PenY, 400);
}

TEST(DrawingDriver, ValveWithBendPointFClosesBothSpansBeforeIt) {
  DriverFixture f;
  f.Rows({{u"K", 100, u"1", 1, 0, 1, 4000}, {u"K", 100, u"V", 4}});
  f.route.BendPoint[2] = u"F";
  f.d.SetUp();
  f.d.row = 2;
  f.d.c.RawCode = u"V";
  f.d.c.RowBend = u"F";
  EXPECT_EQ(f.d.RowStartClosings(), u"S2");
  EXPECT_EQ(f.DimensionKinds(), (std::vector<int32_t>{32, 40}));
  EXPECT_EQ(f.d.c.Rule5, 0);
}

TEST(DrawingDriver, Category1Selection) {
  struct Case {
    const char* name;
    std::u16string kind, code, cat, joint, mat, groove;
    double count;
    int16_t tyokukan;
    int32_t sakuzu;
    int32_t expected;
  };
  const std::vector<Case> cases = {
      {"X row whatever its code", u"X", u"1", u"直管", u"X", u"", u"", 5, 1, 1, 1},
      {"counted, mark", u"K", u"1", u"直管", u"K", u"DIP", u"", 5, 1, 1, 2},
      {"counted, style 3", u"K", u"1", u"直管", u"K", u"DIP", u"", 5, 1, 3, 3},
      {"counted, count written", u"K", u"1", u"直管", u"K", u"DIP", u"", 5, 2, 1, 3},
      {"counted, other TYOKUKAN", u"K", u"1", u"直管", u"K", u"DIP", u"", 5, 0, 1, 5},
      {"one pipe", u"K", u"1", u"直管", u"K", u"DIP", u"", 1, 1, 1, 5},
      {"HPPE counted stays a run", u"PE", u"1", u"直管", u"PE", u"HPPE", u"", 3, 1, 1, 2},
      {"HPPE one pipe", u"PE", u"1", u"", u"PE", u"HPPE", u"", 1, 1, 1, 4},
      {"KS on VP", u"P", u"KS", u"", u"P", u"VP", u"", 0, 1, 1, 5},
      {"KS on NE", u"NE", u"KS", u"", u"NE", u"DIP", u"", 0, 1, 1, 13},
      {"KS on K goes down the list", u"K", u"KS", u"", u"K", u"DIP", u"", 0, 1, 1, 34},
      {"US at FR", u"FR", u"US", u"", u"FR", u"", u"", 0, 1, 1, 24},
      {"US elsewhere", u"K", u"US", u"", u"K", u"DIP", u"", 0, 1, 1, 7},
      {"PE code 5", u"PE", u"5", u"", u"PE", u"HPPE", u"", 0, 1, 1, 6},
      {"branch", u"K", u"U", u"分岐", u"K", u"DIP", u"", 0, 1, 1, 14},
      {"S at PE", u"PE", u"S", u"", u"PE", u"HPPE", u"", 0, 1, 1, 14},
      {"drain", u"K", u"DR", u"", u"K", u"DIP", u"", 0, 1, 1, 33},
      {"cut pipe", u"K", u"3", u"乙切", u"K", u"DIP", u"", 0, 1, 1, 34},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    DriverFixture f;
    f.Rows({{k.kind, 100, k.code, 1, 0, k.count, 4000}});
    f.settings.TYOKUKAN = k.tyokukan;
    f.settings.SAKUZU = k.sakuzu;
    f.d.row = 1;
    f.d.c.RowKind = k.kind;
    f.d.c.RowCode = k.code;
    f.d.c.RowCat = k.cat;
    f.d.c.RowJoint = k.joint;
    f.d.c.RowMat = k.mat;
    f.d.c.RowGroove = k.groove;
    EXPECT_EQ(f.d.Category1Kind(), k.expected);
  }
}

// A ductile-iron counted run on row 1 with the context set as given.
void CountedRun(DriverFixture& f, double count, double dia, std::u16string cut) {
  f.Rows({{u"K", dia, u"1", 1, 0, count, 4000}, {u"K", 100, u"1", 1, 0, 1, 4000}});
  f.settings.JWCNO = 1;
  f.d.SetUp();
  f.d.row = 1;
  f.d.c.RowCat = u"直管";
  f.d.c.RowCode = u"1";
  f.d.c.RowKind = f.d.c.RowJoint = u"K";
  f.d.c.RowMat = u"DIP";
  f.d.c.RowCutCode = std::move(cut);
  f.d.c.RowDia = dia;
  f.ds.GapC = f.S(2);
  f.ds.GapA = 0.75;
  f.ds.GapB = f.S(2) - 0.75;
}

TEST(DrawingDriver, CountedRunWithItsLastPipeApart) {
  DriverFixture f;
  CountedRun(f, 5, 100, u"31");
  f.ds.PenX = 200;
  f.d.DrawCountedRun();
  EXPECT_EQ(f.ds.GapC, 70);
  EXPECT_EQ(f.ds.PenX, 200);
  EXPECT_EQ(f.SymbolXs(40), (std::vector<double>{200}));
  const auto balloons = f.rec.Of("balloon");
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].x, 260);  // the stub's balloon
  EXPECT_EQ(f.ds.SegmentTextFlag, 1);
  EXPECT_EQ(f.rec.Of("pipe-balloon").at(0).x, 200 + (f.S(2) / 2 - f.S(20) / 2));

  // The symbol would end exactly on the right limit: the run wraps.
  DriverFixture g;
  CountedRun(g, 6, 100, u"31");
  g.ds.PenX = 550;
  g.d.DrawCountedRun();
  EXPECT_EQ(g.ds.PenY, 400);
  EXPECT_EQ(g.ds.PenX, 80);
  EXPECT_EQ(g.ds.GapC, 50);  // the second half and the stub
  EXPECT_EQ(g.SymbolXs(40), (std::vector<double>{550, 80}));
}

TEST(DrawingDriver, TwoPipesWithTheFirstApartHaveNoCountText) {
  DriverFixture f;
  CountedRun(f, 2, -100, u"-31");
  f.ds.PenX = 200;
  f.d.DrawCountedRun();
  EXPECT_EQ(f.ds.GapC, 40);
  EXPECT_TRUE(f.SymbolXs(40).empty());
  EXPECT_EQ(f.SymbolXs(11).size(), 2u);
  EXPECT_TRUE(f.TakeTexts().empty());
  EXPECT_EQ(f.ds.PenX, 200);
}

TEST(DrawingDriver, S5FigureBeforeALiner) {
  struct Case {
    std::u16string code, prev, next;
    double dia, xsign;
    int32_t rule5;
    double x, angle;
  };
  const std::vector<Case> cases = {
      {u"1", u"", u"R", 100, 1, 0, 100 + 25 + 5, 0},
      {u"1", u"", u"RS", 100, 1, 0, 100 + 25 + 1, 0},
      {u"1", u"", u"R", 100, -1, 0, 100 - 25 - 5, 180},
      {u"VS5", u"R", u"", -100, 1, 0, 100 - 15, 180},
      {u"1", u"RS", u"", -100, 1, 0, 99, 180},
      {u"1", u"RS", u"", -100, 1, 5, 100, 180},
      {u"9", u"", u"", 100, 1, 0, 100 + 2 + 20 + 3.5, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.code + u" " + k.prev + u" " + k.next));
    DriverFixture f;
    f.d.row = 1;
    f.d.c.RowCode = k.code;
    f.d.c.PrevCode = k.prev;
    f.d.c.NextCode = k.next;
    f.d.c.RowDia = k.dia;
    f.d.c.Rule5 = k.rule5;
    f.ds.XSign = k.xsign;
    f.ds.PenX = 100;
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 25;
    f.d.DrawS5JointEnds();
    const auto calls = f.rec.Of("sym");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].kind, 36);
    EXPECT_EQ(calls[0].x, k.x);
    EXPECT_EQ(calls[0].p, k.angle);
  }
}

TEST(DrawingDriver, BranchFormAOnTheFirstRowFormBAfter) {
  for (int32_t row : {1, 2}) {
    SCOPED_TRACE(row);
    DriverFixture f;
    f.Rows({{u"K", 100, u"1", 1, 0, 1, 4000}, {u"K", 100, u"U", 1}});
    f.d.SetUp();
    f.d.row = row;
    f.d.c.RawCode = f.d.c.RowCode = u"U";
    f.d.c.RowCat = u"分岐";
    f.d.c.RowJoint = f.d.c.RowKind = u"NS";
    f.d.c.RowMat = u"DIP";
    f.d.c.PrevKind = row == 1 ? u"" : u"K";
    f.route.BendPoint[row] = u"U";
    f.d.c.RowBend = u"U";
    f.ds.PenX = 100;
    f.d.DrawBranchRow();
    const auto joints = f.rec.Of("joint");
    ASSERT_EQ(joints.size(), 1u);
    EXPECT_EQ(joints[0].kind, 30);
    EXPECT_EQ(joints[0].x, row == 1 ? 100 : 105);
    EXPECT_EQ(joints[0].p, 270);
    EXPECT_EQ(f.ds.GapC, row == 1 ? 5 : 0);
    EXPECT_EQ(f.ds.PenX, row == 1 ? 100 : 105);
    EXPECT_EQ(f.ds.SpacingState, row == 1 ? 3 : 4);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"UP");
    EXPECT_EQ(texts[0].numbers[0], row == 1 ? 102.5 : 102.5);
  }
}

}  // namespace
}  // namespace sayanami
