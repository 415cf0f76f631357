// The fitting and valve drawer: its dispatch by code, and per family the
// figures, spacing values, dimensions and balloons it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/drawer_fixture.h"
#include "cad/drawers/fitting_valve_drawer.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::DrawerRow;
using CallFittingValveDrawer = testing::RecordingDrawing::Call;

// Rows 1.. from a list held in a table of cases.
void SetRows(DrawerFixture& f, const std::vector<DrawerRow>& rows) {
  int32_t r = 1;
  for (const DrawerRow& entry : rows) {
    f.route.PipeKind[r] = entry.kind;
    f.route.Diameter[r] = entry.diameter;
    f.route.ItemCode[r] = entry.code;
    f.route.Category[r] = entry.category;
    f.route.ClassCode[r] = entry.classCode;
    f.route.Length1[r] = entry.length1;
    f.route.Length2[r] = entry.length2;
    ++r;
  }
  f.route.RowCount = static_cast<int16_t>(rows.size());
}

struct RowStateFittingValveDrawer {
  double x = 100, y = 50, gapA = 0.5, gapB = 4, gapC = 7, accA = 20, accB = 30;
  int32_t state = 1;
};

RowStateFittingValveDrawer DrawFittingValveDrawer(DrawerFixture& f, int32_t row,
                                                  RowStateFittingValveDrawer s = {}) {
  DrawFittingValve(f.ds, row, s.x, s.y, s.gapA, s.gapB, s.gapC, s.accA, s.accB, s.state);
  return s;
}

// Row 2 between two plain pipes.
void AroundFittingValveDrawer(DrawerFixture& f, const std::u16string& kind, double diameter,
                              const std::u16string& code, const std::u16string& next = u"K") {
  f.Rows({{u"K", 100, u"1", 1}, {kind, diameter, code, 5}, {next, 100, u"1", 1}});
}

// The x of the first balloon, NaN when there is none.
double BalloonX(const DrawerFixture& f) {
  const auto balloons = f.rec.Of("balloon");
  return balloons.empty() ? std::nan("") : balloons[0].x;
}

// The figures of one symbol kind.
std::vector<CallFittingValveDrawer> Figures(const DrawerFixture& f, int32_t kind) {
  std::vector<CallFittingValveDrawer> out;
  for (const CallFittingValveDrawer& c : f.Symbols())
    if (c.kind == kind) out.push_back(c);
  return out;
}

std::vector<std::string> Texts(DrawerFixture& f) {
  std::vector<std::string> out;
  for (const auto& r : f.TakeTexts()) out.push_back(testing::Describe(r));
  return out;
}

TEST(DrawFittingValve, DispatchByCode) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    FittingFamily family;
  };
  const Case cases[] = {
      {u"K", u"T1", FittingFamily::ShortPipe1},     {u"K", u"SLT1", FittingFamily::ShortPipe1},
      {u"K", u"T2", FittingFamily::ShortPipe2},     {u"P", u"PF", FittingFamily::ShortPipe2},
      {u"K", u"F", FittingFamily::FPiece},          {u"K", u"FM", FittingFamily::FPiece},
      {u"K", u"FD", FittingFamily::FPiece},         {u"K", u"-FD", FittingFamily::FPiece},
      {u"K", u"AF", FittingFamily::FPiece},         {u"Z", u"FJ", FittingFamily::FjPiece},
      {u"Z", u"GXJFU", FittingFamily::JointMarked}, {u"Z", u"PJFS", FittingFamily::JointMarked},
      {u"Z", u"GPJUS", FittingFamily::JointMarked}, {u"Z", u"KJUU", FittingFamily::JointPlain},
      {u"Z", u"GPJSS", FittingFamily::JointPlain},  {u"Z", u"FAU", FittingFamily::FaPiece},
      {u"FR", u"FS", FittingFamily::FsPiece},       {u"TO", u"FF", FittingFamily::FsPiece},
      {u"K", u"FS", FittingFamily::FPiece},         {u"Z", u"VN", FittingFamily::Other},
      {u"Z", u"WT150K", FittingFamily::Other},      {u"Z", u"NEJUU", FittingFamily::Other},
      {u"Z", u"-FJ", FittingFamily::Other},         {u"K", u"-T1", FittingFamily::Other},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    AroundFittingValveDrawer(f, c.kind, 100, c.code);
    EXPECT_EQ(FittingFamilyOf(f.state, 2), c.family) << ToUtf8(c.code);
  }
}

// A code that keeps its "-" (no catalogue item) falls to family J, while the
// same code of a catalogue item is read without it.
TEST(DrawFittingValve, ReversedCodeOfACatalogueItemLosesItsMark) {
  DrawerFixture f;
  AroundFittingValveDrawer(f, u"K", 100, u"-T1");
  EXPECT_EQ(FittingFamilyOf(f.state, 2), FittingFamily::Other);
  f.route.KindIndex[2] = 1;
  f.route.ItemIndex[2] = 1;
  EXPECT_EQ(FittingFamilyOf(f.state, 2), FittingFamily::ShortPipe1);
}

TEST(DrawFittingValve, ShortPipeNo1) {
  struct Case {
    std::u16string kind;
    double d;
    int32_t state;
    double gapA, gapB, r;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {u"R", 100, 1, 0.75, 5 - 1.25, 0, {"T ch 102.5 44 S"}},
      {u"R", -100, 3, 0.5, 5 - 1.25, 1, {"T ch 102.5 44 S"}},
      {u"K", 100, 1, 0, 4.5, 1, {}},
      {u"K", -100, 3, 0.5, 4.5, 0, {}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    AroundFittingValveDrawer(f, c.kind, c.d, u"T1");
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.kind) + " " + std::to_string(c.d);
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapA, c.gapA) << what;
    EXPECT_EQ(s.gapB, c.gapB) << what;
    EXPECT_EQ(s.gapC, 5) << what;
    ASSERT_EQ(f.Symbols().size(), 1u) << what;
    EXPECT_EQ(f.Symbols()[0], (CallFittingValveDrawer{"sym", 10, 100.5, c.gapB, 50, c.r, {}}))
        << what;
    EXPECT_EQ(f.rec.Of("balloon"),
              (std::vector<CallFittingValveDrawer>{{"balloon", 0, 102.5, 0, 50, 0, u"2"}}))
        << what;
    EXPECT_EQ(Texts(f), c.texts) << what;
    EXPECT_EQ(s.x, 100) << what;
  }
}

TEST(DrawFittingValve, ShortPipeNo2) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double d;
    CallFittingValveDrawer figure;
    int32_t state;
  };
  const Case cases[] = {
      {u"P", u"PF", 100, {"sym", 58, 100.5, 4, 50, 0, {}}, 0},
      {u"R", u"T2", -100, {"sym", 12, 100.5, 8.75, 50, 1, {}}, 0},
      {u"RP", u"T2", -100, {"sym", 12, 100.5, 4, 50, 1, {}}, 1},
      {u"K", u"T3", 100, {"sym", 12, 100.5, 4, 50, 0, {}}, 0},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    AroundFittingValveDrawer(f, c.kind, c.d, c.code);
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.kind + u" " + c.code);
    ASSERT_EQ(f.Symbols().size(), 1u) << what;
    EXPECT_EQ(f.Symbols()[0], c.figure) << what;
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapC, 7) << what;
    EXPECT_EQ(BalloonX(f), 105) << what;
  }
}

TEST(DrawFittingValve, FPieceOfPolyethyleneJointDrawsOnlyItsFigure) {
  DrawerFixture f;
  AroundFittingValveDrawer(f, u"PE", -100, u"F");
  const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
  EXPECT_EQ(f.rec.calls, (std::vector<CallFittingValveDrawer>{{"sym", 12, 100.5, 4, 50, 1, {}}}));
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(s.gapC, 7);
  EXPECT_EQ(s.x, 100);
  EXPECT_TRUE(f.TakeTexts().empty());
}

// An F piece that opens a run draws its branch at x and keeps the driver's
// remaining piece; after another element it draws its own piece of S(1)
// and leaves none.
TEST(DrawFittingValve, FPieceAtARunStartAndAfterAnotherElement) {
  struct Case {
    const char* what;
    bool opensRun;
    std::u16string kind;
    std::u16string code;
    double xsign;
    std::vector<CallFittingValveDrawer> calls;  // the figures and joint ends, in order
    double x;
    double gapC;
    int32_t state;
  };
  const Case cases[] = {
      {"NS run start",
       true,
       u"NS",
       u"F",
       1,
       {{"sym", 12, 100, 4.5, 50, 1, {}}, {"joint", 30, 100, 270, 40, 0, {}}},
       100,
       5,
       0},
      {"NS after a pipe",
       false,
       u"NS",
       u"F",
       1,
       {{"sym", 12, 100.5, 4.5, 50, 0, {}}, {"joint", 30, 105, 270, 40, 0, {}}},
       105,
       0,
       4},
      {"NS reversed after a pipe",
       false,
       u"NS",
       u"-F",
       1,
       {{"sym", 12, 100.5, 4.5, 50, 0, {}}, {"joint", 30, 105, 90, 60, 0, {}}},
       105,
       0,
       5},
      {"GX right to left after a pipe",
       false,
       u"GX",
       u"F",
       -1,
       {{"sym", 12, 99.5, 4.5, 50, 0, {}}, {"joint", 29, 95, 270, 40, 0, {}}},
       95,
       0,
       4},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.ds.XSign = c.xsign;
    if (c.opensRun)
      f.Rows({{c.kind, 100, c.code, 5}, {c.kind, 100, u"1", 1}});
    else
      AroundFittingValveDrawer(f, c.kind, 100, c.code, c.kind);
    const int32_t row = c.opensRun ? 1 : 2;
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, row);
    std::vector<CallFittingValveDrawer> figures;
    for (const CallFittingValveDrawer& k : f.rec.calls)
      if (k.service == "joint" || (k.service == "sym" && k.kind == 12)) figures.push_back(k);
    EXPECT_EQ(figures, c.calls) << c.what;
    EXPECT_EQ(s.x, c.x) << c.what;
    EXPECT_EQ(s.gapC, c.gapC) << c.what;
    EXPECT_EQ(s.state, c.state) << c.what;
  }
}

// A flanged branch row is an F piece whatever its code; the end line runs
// across the route at the branch.
TEST(DrawFittingValve, FlangedBranchEndLine) {
  DrawerFixture f;
  AroundFittingValveDrawer(f, u"K", 100, u"FD");
  f.route.PipeKind[1] = u"K";
  DrawFittingValveDrawer(f, 2);
  const auto lines = testing::RecordsOfKind(f.Take(), testing::JwcRecordKind::Line);
  bool found = false;
  for (const auto& l : lines)
    if (testing::Describe(l) == "L 105 50 105 42.5") found = true;
  EXPECT_TRUE(found);
}

TEST(DrawFittingValve, JointPieces) {
  struct Case {
    std::u16string code;
    double d;
    double p;  // the figure's direction: the gapA the spacing codes left
    double gapC;
    double balloonX;
  };
  const Case cases[] = {
      {u"GXJFU", -100, 0, 10, 105}, {u"GXJFU", 100, -1, 10, 105},   {u"GXJFU", 0, -1, 10, 105},
      {u"KJFS", 100, 0, 15, 107.5}, {u"KJFS", -100, -1, 15, 107.5}, {u"NSJUS", -100, -1, 15, 107.5},
      {u"KJSS", 100, 0, 20, 110},   {u"KJSS", -100, 0, 20, 110},    {u"GXJUU", 100, 0, 10, 105},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    AroundFittingValveDrawer(f, u"Z", c.d, c.code);
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.code) + " " + std::to_string(c.d);
    EXPECT_EQ(Figures(f, 61),
              (std::vector<CallFittingValveDrawer>{{"sym", 61, 100, c.p, 50, 2, {}}}))
        << what;
    EXPECT_EQ(s.gapC, c.gapC) << what;
    EXPECT_EQ(s.state, 0) << what;
    EXPECT_EQ(BalloonX(f), c.balloonX) << what;
  }
}

TEST(DrawFittingValve, FjAndFaPieces) {
  DrawerFixture f;
  AroundFittingValveDrawer(f, u"Z", 100, u"FJ");
  RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
  EXPECT_EQ(f.Symbols(), (std::vector<CallFittingValveDrawer>{{"sym", 61, 100, 0, 50, 0, {}}}));
  EXPECT_EQ(s.gapC, 10);
  EXPECT_EQ(s.state, 0);
  EXPECT_EQ(BalloonX(f), 105);

  DrawerFixture g;
  AroundFittingValveDrawer(g, u"Z", -100, u"FAU");
  s = DrawFittingValveDrawer(g, 2);
  EXPECT_EQ(g.Symbols(), (std::vector<CallFittingValveDrawer>{{"sym", 65, 100, -1, 50, 2, {}}}));
  EXPECT_EQ(s.gapC, 10);
  EXPECT_EQ(s.state, 0);
}

// An FA piece between a PVC and a ductile-iron run is a reducing valve: the
// tier dimensions close there, only tier A at a bend "B".
TEST(DrawFittingValve, FaPieceCloseTheTiersBetweenMaterials) {
  struct Case {
    std::u16string bend;
    std::vector<int32_t> kinds;
  };
  for (const Case& c : {Case{u"", {30, 40}}, Case{u"B", {30}}}) {
    DrawerFixture f;
    f.Rows({{u"V", 100, u"1", 1}, {u"Z", 100, u"FAU", 5}, {u"K", 100, u"1", 1}});
    f.route.BendPoint[2] = c.bend;
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    std::vector<int32_t> kinds;
    for (const CallFittingValveDrawer& k : f.rec.Of("dim"))
      if (k.kind != 20) kinds.push_back(k.kind);
    EXPECT_EQ(kinds, c.kinds) << ToUtf8(c.bend);
    // Tier A's accumulator is the dimension's own business (a span without a
    // value of its own keeps it); tier B closes only with kind 40.
    EXPECT_EQ(s.accB, c.kinds.size() == 2 ? 0 : 30);
  }
}

TEST(DrawFittingValve, FsFuFfPieces) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double d;
    int32_t state;
    int32_t figure;
    double r;
  };
  const Case cases[] = {
      {u"FR", u"FS", 100, 0, 47, 0}, {u"FR", u"FS", -100, 0, 47, 1}, {u"FR", u"FU", 0, 3, 47, 0},
      {u"FR", u"FU", 100, 3, 47, 0}, {u"FR", u"FU", -100, 1, 47, 1}, {u"FR", u"FF", -100, 0, 47, 0},
      {u"TO", u"FS", 100, 0, 91, 0}, {u"TO", u"FF", 100, 0, 91, 0},  {u"TO", u"FU", 100, 3, 92, 0},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    AroundFittingValveDrawer(f, c.kind, c.d, c.code);
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.kind + u" " + c.code) + " " + std::to_string(c.d);
    EXPECT_EQ(s.state, c.state) << what;
    ASSERT_FALSE(f.Symbols().empty()) << what;
    EXPECT_EQ(f.Symbols()[0], (CallFittingValveDrawer{"sym", c.figure, 100.5, 4, 50, c.r, {}}))
        << what;
    if (c.code == u"FF") {
      ASSERT_EQ(f.Symbols().size(), 2u) << what;
      EXPECT_EQ(f.Symbols()[1], (CallFittingValveDrawer{"sym", 11, 104.5, 0, 53, -6, {}})) << what;
    }
    EXPECT_EQ(BalloonX(f), 103.5) << what;
  }
}

// Valves set in the run: the figure, the spacing they leave and the tier-A
// dimension after the valve's piece.
TEST(DrawFittingValve, InLineValves) {
  struct Case {
    std::u16string code;
    double d;
    int16_t cls;
    int32_t figure;  // 0: none
    int32_t state;
    double gapC;
    std::vector<int32_t> dims;
  };
  const Case cases[] = {
      {u"VK", 100, 0, 60, 0, 10, {30}}, {u"VK", -100, 0, 60, 3, 5, {30}},
      {u"VNU", 100, 0, 60, 0, 5, {30}}, {u"VP", 100, 0, 60, 0, 10, {30}},
      {u"VP", 100, 1, 60, 0, 10, {30}}, {u"HV", 100, 0, 63, 0, 5, {30}},
      {u"GV", 100, 0, 66, 0, 10, {}},   {u"H", -100, 0, 62, 0, 0, {}},
      {u"DR", 100, 0, 62, 0, 0, {}},    {u"QQ", 100, 0, 0, 1, 5, {}},
      {u"RF", 100, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.Rows({{u"NS", 100, u"1", 1}, {u"Z", c.d, c.code, 5, c.cls}, {u"NS", 100, u"1", 1}});
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.code) + " " + std::to_string(c.d);
    if (c.figure == 0) {
      EXPECT_TRUE(f.Symbols().empty()) << what;
    } else {
      ASSERT_FALSE(f.Symbols().empty()) << what;
      EXPECT_EQ(f.Symbols()[0].kind, c.figure) << what;
      EXPECT_EQ(f.Symbols()[0].x, 100) << what;
    }
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapC, c.gapC) << what;
    std::vector<int32_t> dims;
    for (const CallFittingValveDrawer& k : f.rec.Of("dim"))
      if (k.kind != 20) dims.push_back(k.kind);
    EXPECT_EQ(dims, c.dims) << what;
  }
}

TEST(DrawFittingValve, ReversedHydrantFigureTakesMinusOne) {
  DrawerFixture f;
  f.Rows({{u"NS", 100, u"1", 1}, {u"Z", -100, u"H", 5}, {u"NS", 100, u"1", 1}});
  DrawFittingValveDrawer(f, 2);
  ASSERT_FALSE(f.Symbols().empty());
  EXPECT_EQ(f.Symbols()[0], (CallFittingValveDrawer{"sym", 62, 100, -1, 50, 2, {}}));
}

// Split tees: the joint letters from the fifth character on choose the
// spacing code; only the first occurrence of a pair counts.
TEST(DrawFittingValve, SplitTees) {
  struct Case {
    std::u16string code;
    double d;
    double gapB;  // the figure's parameter
    double gapC;
    int32_t state;
    double balloonX;
  };
  const Case cases[] = {
      {u"WT100NS", 100, 0, 10, 0, 105},   {u"WT100NS", -100, -1, 10, 0, 105},
      {u"NSWTNS", 100, 0, 5, 0, 102.5},   {u"WT150K", 100, 0, 5, 0, 102.5},
      {u"WT150K", -100, -1, 5, 0, 102.5}, {u"WT100NU", 100, 0, 5, 1, 110},
      {u"WT100NU", -100, -1, 5, 3, 110},  {u"WT100KU", 100, 0, 5, 1, 102.5},
      {u"WT75PS", 100, 0, 10, 0, 105},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.Rows({{u"K", 100, u"1", 1}, {u"Z", c.d, c.code, 5}, {u"K", 100, u"1", 1}});
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.code) + " " + std::to_string(c.d);
    ASSERT_EQ(f.Symbols().size(), 1u) << what;
    EXPECT_EQ(f.Symbols()[0], (CallFittingValveDrawer{"sym", 64, 100, c.gapB, 50, 2, {}})) << what;
    EXPECT_EQ(s.gapC, c.gapC) << what;
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapA, 0) << what;
    EXPECT_EQ(BalloonX(f), c.balloonX) << what;
  }
}

// The gate valve's tier-B dimension: inside a run at a change of pipe kind,
// at the ends of a run only with the bend code "S".
TEST(DrawFittingValve, GateValveDimensions) {
  struct Case {
    const char* what;
    std::vector<DrawerRow> rows;
    int32_t row;
    std::u16string bend;
    std::vector<int32_t> dims;
  };
  const Case cases[] = {
      {"between two kinds",
       {{u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"NS", 100, u"1"}},
       2,
       u"",
       {30, 41}},
      {"between one kind", {{u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"K", 100, u"1"}}, 2, u"", {30}},
      {"between two kinds, bend F",
       {{u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"NS", 100, u"1"}},
       2,
       u"F",
       {30}},
      {"before a split tee",
       {{u"NS", 100, u"1"}, {u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"Z", 100, u"WT150K"}},
       3,
       u"",
       {30}},
      {"before another valve",
       {{u"NS", 100, u"1"}, {u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"Z", 100, u"VK"}},
       3,
       u"",
       {30, 41}},
      {"before another valve at the second row",
       {{u"K", 100, u"1"}, {u"Z", 100, u"V"}, {u"Z", 100, u"VK"}},
       2,
       u"",
       {30}},
      {"ending a run, S", {{u"K", 100, u"1"}, {u"Z", 100, u"V"}}, 2, u"S", {30, 40}},
      {"ending a run", {{u"K", 100, u"1"}, {u"Z", 100, u"V"}}, 2, u"", {30}},
      {"opening a run, S", {{u"Z", 100, u"V"}, {u"K", 100, u"1"}}, 1, u"S", {30, 41}},
      {"ending a run after a valve, S", {{u"Z", 100, u"VK"}, {u"Z", 100, u"V"}}, 2, u"S", {30}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    SetRows(f, c.rows);
    f.route.BendPoint[c.row] = c.bend;
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, c.row);
    std::vector<int32_t> dims;
    for (const CallFittingValveDrawer& k : f.rec.Of("dim"))
      if (k.kind != 20) dims.push_back(k.kind);
    EXPECT_EQ(dims, c.dims) << c.what;
    ASSERT_FALSE(f.Symbols().empty()) << c.what;
    EXPECT_EQ(f.Symbols()[0].kind, 60) << c.what;
    EXPECT_EQ(s.state, 0) << c.what;
  }
}

// The valves of R pipes, with their letter above the pipe.
TEST(DrawFittingValve, RPipeValves) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double d;
    int32_t figure;
    std::string letter;
    int32_t state;
    double gapC;
  };
  const Case cases[] = {
      {u"R", u"VF", 100, 70, "T ch 105 54 F", 0, 5},
      {u"RG", u"VB", 100, 72, "T ch 105 54 B", 0, 10},
      {u"RG", u"VB", -100, 72, "T ch 110 54 B", 3, 5},
      {u"RP", u"VB", 100, 70, "T ch 105 54 B", 0, 5},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.Rows({{c.kind, 100, u"1", 1}, {c.kind, c.d, c.code, 5}, {c.kind, 100, u"1", 1}});
    const RowStateFittingValveDrawer s = DrawFittingValveDrawer(f, 2);
    const std::string what = ToUtf8(c.kind + u" " + c.code) + " " + std::to_string(c.d);
    ASSERT_FALSE(f.Symbols().empty()) << what;
    EXPECT_EQ(f.Symbols()[0].kind, c.figure) << what;
    std::vector<std::string> texts = Texts(f);
    bool found = false;
    for (const std::string& t : texts)
      if (t == c.letter) found = true;
    EXPECT_TRUE(found) << what;
    EXPECT_EQ(s.state, c.state) << what;
    EXPECT_EQ(s.gapC, c.gapC) << what;
    std::vector<int32_t> dims;
    for (const CallFittingValveDrawer& k : f.rec.Of("dim"))
      if (k.kind != 20) dims.push_back(k.kind);
    EXPECT_EQ(dims, std::vector<int32_t>{30}) << what;
  }
}

// UP and DN marks of families C and J: ahead of x at the start of a run,
// behind it at the end.
TEST(DrawFittingValve, UpDownMarks) {
  struct Case {
    std::u16string bend;
    bool opensRun;
    double xsign;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {u"UF", true, 1, {"T ch 102.5 44 UP"}},
      {u"DB", true, 1, {"T ch 102.5 44 DN"}},
      {u"SF", true, 1, {}},
      {u"U", false, 1, {"T ch 97.5 44 UP"}},
      {u"U", true, -1, {"T ch 97.5 44 UP"}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.ds.XSign = c.xsign;
    if (c.opensRun)
      f.Rows({{u"Z", 100, u"QQ", 5}, {u"K", 100, u"1"}});
    else
      f.Rows({{u"K", 100, u"1"}, {u"Z", 100, u"QQ", 5}});
    const int32_t row = c.opensRun ? 1 : 2;
    f.route.BendPoint[row] = c.bend;
    DrawFittingValveDrawer(f, row);
    EXPECT_EQ(Texts(f), c.texts) << ToUtf8(c.bend);
  }
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// Drawn right to left, every figure, balloon and dimension of the fitting
// stands on the other side of x at the same distance.
TEST(DrawFittingValve, RightToLeftMirrorsEveryOffset) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    double d;
  };
  const Case cases[] = {
      {u"R", u"T1", 100},      {u"K", u"T1", -100},    {u"R", u"T2", -100}, {u"Z", u"FJ", 100},
      {u"Z", u"KJFU", 100},    {u"Z", u"GXJUU", -100}, {u"Z", u"FAU", 100}, {u"FR", u"FF", 100},
      {u"Z", u"WT100NS", 100}, {u"Z", u"HV", 100},     {u"Z", u"GV", 100},  {u"Z", u"H", -100},
      {u"K", u"F", 100},
  };
  for (const Case& c : cases) {
    std::vector<CallFittingValveDrawer> calls[2];
    for (int side = 0; side < 2; ++side) {
      DrawerFixture f;
      f.ds.XSign = side == 0 ? 1 : -1;
      AroundFittingValveDrawer(f, c.kind, c.d, c.code, c.kind == u"Z" ? u"K" : c.kind);
      DrawFittingValveDrawer(f, 2);
      calls[side] = f.rec.calls;
    }
    const std::string what = ToUtf8(c.kind + u" " + c.code);
    ASSERT_EQ(calls[0].size(), calls[1].size()) << what;
    for (size_t i = 0; i < calls[0].size(); ++i) {
      CallFittingValveDrawer mirrored = calls[0][i];
      mirrored.x = 200 - mirrored.x;
      EXPECT_EQ(calls[1][i], mirrored) << what << " call " << i;
    }
  }
}

}  // namespace
}  // namespace sayanami
