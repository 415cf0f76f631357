// The tee rows of category 2: the frame's tables, the branch drawings and the
// flanged branch with its hydrant or air-valve stack, at the default sizes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "cad/driver/row_drawing_fixture.h"
#include "codes/size_angle_texts.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::JwcRecord;
using testing::JwcRecordKind;
using testing::HasLine;
using testing::RowDrawingFixture;
using CallTeeRows = testing::RecordingDrawing::Call;

TEST(TeeRows, SelectionTables) {
  struct Case {
    std::u16string kind, code;
    double dia;
    int32_t spacing, firstHalf, branch;
  };
  const std::vector<Case> cases = {
      // An empty code is chosen by its joint alone: spacing code 24, no branch.
      {u"F", u"", 100, 8, 0, 0},
      // D = 0 counts neither as negative nor as positive.
      {u"NS", u"A1", 0, 2, 0, 10},
      {u"NS", u"A1", -400, 2, 1, 10},
      {u"NS", u"A2", 0, 3, 2, 11},
      {u"P", u"FT75", 100, 5, 6, 9},
      {u"P", u"T75", 100, 4, 4, 2},
      {u"P", u"VT50M", 100, 6, 0, 5},
      {u"PE", u"-YS50", -50, 7, 7, 3},
      {u"F", u"Y45", 100, 10, 8, 4},
      {u"K", u"T75", 150, 11, 0, 5},
      {u"K", u"T75", -150, 11, 3, 5},
      {u"K", u"+75", 150, 11, 0, 1},
      {u"K", u"H", 150, 11, 0, 9},
      {u"K", u"FT75", 150, 11, 0, 9},
      {u"V", u"T50", 100, 1, 0, 5},
      {u"R", u"H", 100, 9, 0, 7},
      {u"RG", u"J20", 100, 11, 0, 6},
      {u"RP", u"H", 100, 9, 0, 8},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.kind + u" " + k.code) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{k.kind, k.dia, k.code, 2}});
    f.At(1);
    EXPECT_EQ(f.d.TeeSpacingRule(), k.spacing);
    EXPECT_EQ(f.d.TeeFirstHalfRule(), k.firstHalf);
    EXPECT_EQ(f.d.TeeBranchRule(), k.branch);
  }
}

// The row enters the frame as the driver leaves it after its joint gap.
void EnterTee(RowDrawingFixture& f) {
  f.d.SetUp();
  f.At(1);
  f.ds.GapA = 0.5;
  f.ds.GapB = 10;
  f.ds.GapC = 0;
  f.ds.SpacingState = 1;
}

TEST(TeeRows, FigureOfRow5TakesTheSpanOfStep2AndTheBalloonStandsAtTheBranchPoint) {
  RowDrawingFixture f;
  f.Rows({{u"P", 100, u"FT75", 2}});
  EnterTee(f);
  f.d.DrawTeeRow();
  const auto symbols = f.Symbols();
  ASSERT_GE(symbols.size(), 2u);
  // b = 10 + S(5) - 2 S(1) before spacing code 21 sets it to 0.
  EXPECT_EQ(symbols[0], (CallTeeRows{"sym", 57, 100, 10 + f.S(5) - 2 * f.S(1), 300, 0, {}}));
  EXPECT_EQ(symbols[1], (CallTeeRows{"sym", 11, 102, 0, 300, 0, {}}));
  // First half: spacing code 9 makes it S(5) long.
  const auto balloons = f.rec.Of("balloon");
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].x, 100 + f.S(5));
  EXPECT_EQ(balloons[0].text, u"1");
  const auto dims = f.Calls("dim", 30);
  ASSERT_EQ(dims.size(), 1u);
  EXPECT_EQ(dims[0].x, 100 + f.S(5));
  EXPECT_EQ(f.ds.PenX, 100 + f.S(5));
  EXPECT_EQ(f.d.PieceLabel, PipeCountText(f.state, 14, 1));
}

TEST(TeeRows, RestraintMarkCarriesAFlagNotARow) {
  struct Case {
    std::u16string kind, code;
    int16_t restraint;
    int32_t marks;
    double r;
  };
  const std::vector<Case> cases = {
      {u"K", u"T75", 4, 1, 0},   {u"K", u"-T75", 4, 1, 1}, {u"K", u"T75", 3, 0, 0},
      {u"GX", u"FT75", 0, 1, 0}, {u"NS", u"T75", 0, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.kind + u" " + k.code));
    RowDrawingFixture f;
    f.Rows({{u"K", 150, u"1", 1, 0, 1, 4000}, {k.kind, 150, k.code, 2}});
    f.route.Restraint[2] = k.restraint;
    f.d.SetUp();
    f.At(2);
    f.d.DrawTeeRow();
    const auto marks = f.Calls("sym", 80);
    ASSERT_EQ(marks.size(), static_cast<size_t>(k.marks));
    if (k.marks == 1) {
      EXPECT_EQ(marks[0].r, k.r);
      EXPECT_EQ(marks[0].x, f.ds.PenX);
    }
  }
}

TEST(TeeRows, ZeroDiameterKeepsTheSpacingOfTheCode) {
  struct Case {
    std::u16string code;
    double dia, runLineX, branchX, secondHalf;
  };
  const std::vector<Case> cases = {
      {u"A1", 0, 100, 105, 5},      {u"A1", -400, 100.5, 105, 5},  {u"A2", 0, 100.75, 105, 10},
      {u"A2", 400, 100.5, 105, 10}, {u"A2", -400, 100.75, 110, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.code) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{u"NS", k.dia, k.code, 2}});
    EnterTee(f);
    f.ds.GapA = 0.75;  // spacing code 19 keeps the joint gap
    f.d.DrawTeeRow();
    const auto lines = f.Calls("sym", 11);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].x, k.runLineX);
    EXPECT_EQ(f.ds.PenX, k.branchX);
    EXPECT_EQ(f.ds.GapC, k.secondHalf);
  }
}

TEST(TeeRows, ReversedPolyethyleneYBranchLeansTheSameWayInBothDirections) {
  struct Case {
    double xsign, dia;
    double figureX, angle;
    double endX;
  };
  // D * XSign > 0 leans left on the sheet whatever the drawing direction.
  const std::vector<Case> cases = {
      {1, 50, 100 - 1.914, 45, 97.5},
      {-1, -50, 100 - 1.914, 45, 97.5},
      {1, -50, 100 + 1.914, 135, 102.5},
      {-1, 50, 100 + 1.914, 135, 102.5},
      // D = 0 takes the rows of D * XSign <= 0.
      {1, 0, 100 + 1.914, 135, 102.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.xsign) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{u"PE", k.dia, u"-YS50", 2}});
    f.At(1);
    f.ds.XSign = k.xsign;
    f.d.DrawTeeBranch(f.d.TeeBranchRule());
    EXPECT_EQ(f.d.BalloonDy, -2.5);
    const auto figures = f.Calls("sym", 84);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].x, k.figureX);
    EXPECT_EQ(figures[0].p, k.angle);
    EXPECT_EQ(figures[0].y, 300 - 3.914);
    // Drawn downward.
    EXPECT_TRUE(HasLine(f.Take(), 100, 300, k.endX, 297.5));
  }
}

TEST(TeeRows, FlangedBranchWithEndBar) {
  struct Case {
    std::u16string code;
    double dia, flangeY, lineEndY, barX;
  };
  const std::vector<Case> cases = {
      {u"A1", 400, 305, 304.5, 104.5},   {u"-A1", 400, 296, 295.5, 104.5},
      {u"A1", -400, 305, 304.5, 95.5},   {u"A2", 400, 305, 304.5, 95.5},
      {u"-A2", -400, 296, 295.5, 104.5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.code) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{u"NS", k.dia, k.code, 2}});
    f.At(1);
    f.d.DrawTeeBranch(f.d.TeeBranchRule());
    const auto flanges = f.Calls("sym", 19);
    ASSERT_EQ(flanges.size(), 1u);
    EXPECT_EQ(flanges[0].y, k.flangeY);
    EXPECT_EQ(flanges[0].p, 270);
    const auto records = f.Take();
    EXPECT_TRUE(HasLine(records, 100, 300, 100, k.lineEndY));
    EXPECT_TRUE(HasLine(records, k.barX, 303, k.barX, 297));
  }
}

TEST(TeeRows, HydrantMarkOnRgStandsHigherThanOnR) {
  auto markY = [](const std::u16string& kind) {
    RowDrawingFixture f;
    f.Rows({{kind, 100, u"H", 2}});
    f.At(1);
    f.d.DrawTeeBranch(f.d.TeeBranchRule());
    for (const JwcRecord& t : f.TakeTexts())
      if (t.text == u"Ｈ") return t.numbers[1];
    ADD_FAILURE() << "no mark";
    return 0.0;
  };
  EXPECT_NEAR(markY(u"RG") - markY(u"R"), 1.25, 1e-9);
}

TEST(TeeRows, RAndRpHydrantsAndTheRAirValveNameTheirPieces) {
  struct Case {
    std::u16string kind, code;
    int32_t nameform;
    std::vector<CallTeeRows> balloons;
  };
  auto b = [](double dy, const std::u16string& name, int32_t dia) {
    return CallTeeRows{"pipe-balloon", 1, 100, dy, 300, static_cast<double>(dia), name};
  };
  const std::vector<Case> cases = {
      {u"R", u"H", 0, {b(10, u"仮設消火栓", 80)}},
      {u"RP", u"H", 0, {b(10, u"仮設消火栓", 100)}},
      {u"R", u"A", 0, {b(15, u"急速型空気弁", 25), b(7.5, u"フランジ(ｼｮｰﾄ)", 25)}},
      {u"R", u"A", 2, {b(15, u"急速型空気弁", 25), b(7.5, u"ＳＵＳ　フランジ（ショート）", 25)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.kind + u" " + k.code));
    RowDrawingFixture f;
    f.settings.NAMEFORM = k.nameform;
    f.Rows({{k.kind, 100, k.code, 2}});
    f.At(1);
    f.d.DrawTeeBranch(f.d.TeeBranchRule());
    EXPECT_EQ(f.rec.Of("pipe-balloon"), k.balloons);
  }
}

TEST(TeeRows, PvcTeeBranchPieceIsDrawnAsVAndTheRouteKeepsItsKind) {
  for (const std::u16string stored : {u"P", u"P3"}) {
    SCOPED_TRACE(ToUtf8(stored));
    RowDrawingFixture f;
    f.Rows({{stored, 100, u"VT50M", 2}});
    f.At(1);
    ASSERT_EQ(f.d.TeeBranchRule(), 5);
    f.d.BalloonDy = 4;
    std::vector<std::u16string> during;
    f.rec.onCall = [&](const CallTeeRows&) { during.push_back(f.route.PipeKind[1]); };
    f.d.DrawTeeBranch(5);
    ASSERT_FALSE(during.empty());
    EXPECT_EQ(during[0], u"V");
    EXPECT_EQ(f.route.PipeKind[1], stored);
  }
  // An error inside the piece: the kind is back all the same.
  RowDrawingFixture f;
  f.Rows({{u"P", 100, u"VT50M", 2}});
  f.At(1);
  f.d.BalloonDy = 4;
  f.rec.onCall = [](const CallTeeRows&) { throw std::runtime_error("injected"); };
  EXPECT_THROW(f.d.DrawTeeBranch(5), std::runtime_error);
  EXPECT_EQ(f.route.PipeKind[1], u"P");
}

TEST(TeeRows, PlainFlangedBranchDrawsOnlyFlangeLineAndJunctionMark) {
  struct Case {
    std::u16string code;
    std::string mark;  // the junction mark's record, or empty
  };
  const std::vector<Case> cases = {
      {u"FT75", ""},
      {u"HF75", "ci  100  300   1.5"},
      {u"DT75", "L 97 298 103 298"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.code));
    RowDrawingFixture f;
    f.Rows({{u"K", 150, k.code, 2}});
    f.At(1);
    f.d.DrawTeeBranch(f.d.TeeBranchRule());
    const auto symbols = f.Symbols();
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(symbols[0].kind, 19);
    EXPECT_TRUE(f.rec.Of("pipe-balloon").empty());
    const auto records = f.Take();
    EXPECT_TRUE(HasLine(records, 100, 300, 100, 304.5));
    const auto circles = testing::RecordsOfKind(records, JwcRecordKind::Circle);
    if (k.mark.rfind("ci", 0) == 0) {
      ASSERT_EQ(circles.size(), 1u);
      EXPECT_EQ(ToUtf8(circles[0].line), k.mark);
    } else {
      EXPECT_TRUE(circles.empty());
    }
    if (k.mark.rfind("L", 0) == 0) {
      EXPECT_TRUE(HasLine(records, 97, 298, 103, 298));
    }
  }
}

TEST(TeeRows, AttachmentStacksNameAndSizeTheirPieces) {
  struct Piece {
    std::u16string name;
    double dy;
    int32_t dia;
  };
  struct Case {
    const char* what;
    std::u16string kind, code;
    double dia;
    int32_t hydrantName, airValveName;
    std::u16string mark;
    std::vector<Piece> pieces;
  };
  const std::vector<Case> cases = {
      {"two-tier hydrant, named by the setting",
       u"K",
       u"AH",
       150,
       1,
       0,
       u"Ｈ",
       {{u"地下式消火栓", 15, 75}, {u"補修弁", 7.5, 75}}},
      {"three-tier hydrant, named by the setting",
       u"K",
       u"H",
       150,
       2,
       0,
       u"Ｈ",
       {{u"地下式消火栓", 20, 100}, {u"補修弁", 12.5, 100}, {u"フランジ短管", 7.5, 100}}},
      {"three-tier hydrant, own name",
       u"K",
       u"H",
       150,
       0,
       0,
       u"Ｈ",
       {{u"消火栓X", 20, 75}, {u"補修弁", 12.5, 75}, {u"フランジ短管", 7.5, 75}}},
      {"three-tier air valve on S5",
       u"S5",
       u"A",
       50,
       0,
       0,
       u"Ａ",
       {{u"消火栓X", 20, 25}, {u"補修弁", 12.5, 50}, {u"フランジ短管", 7.5, 50}}},
      // On an S50 line the hydrant is listed at 75, its repair valve and
      // flanged short pipe at 50; 25 is the air valve's size.
      {"three-tier hydrant on S5",
       u"S5",
       u"H",
       50,
       0,
       0,
       u"Ｈ",
       {{u"消火栓X", 20, 75}, {u"補修弁", 12.5, 50}, {u"フランジ短管", 7.5, 50}}},
      {"two-tier hydrant on S5",
       u"S5",
       u"AH",
       50,
       0,
       0,
       u"Ｈ",
       {{u"消火栓X", 15, 75}, {u"補修弁", 7.5, 50}}},
      {"steel line of 75, hydrant",
       u"SP",
       u"H",
       75,
       0,
       0,
       u"Ｈ",
       {{u"消火栓X", 20, 75}, {u"補修弁", 12.5, 75}, {u"フランジ短管", 7.5, 80}}},
      {"steel line of 75, air valve",
       u"SP",
       u"A",
       75,
       0,
       0,
       u"Ａ",
       {{u"消火栓X", 20, 75}, {u"補修弁", 12.5, 75}, {u"フランジ短管", 7.5, 80}}},
      {"frost-proof air valve on a steel line",
       u"SP",
       u"A",
       75,
       0,
       2,
       u"Ａ",
       {{u"不凍急速型空気弁", 20, 75}, {u"フランジ短管", 12.5, 75}, {u"フランジ短管", 7.5, 80}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RowDrawingFixture f;
    f.settings.HYDRANTNAME = k.hydrantName;
    f.settings.AIRVALVENAME = k.airValveName;
    f.Rows({{k.kind, k.dia, k.code, 2}});
    f.route.ItemName[1] = u"消火栓X";
    f.At(1);
    ASSERT_EQ(f.d.TeeBranchRule(), 9);
    f.d.DrawTeeBranch(9);
    std::vector<CallTeeRows> expected;
    for (const Piece& p : k.pieces)
      expected.push_back({"pipe-balloon", 1, 100, p.dy, 300, static_cast<double>(p.dia), p.name});
    EXPECT_EQ(f.rec.Of("pipe-balloon"), expected);
    const auto attachments = f.Calls("sym", 15);
    ASSERT_EQ(attachments.size(), 1u);
    bool marked = false;
    for (const JwcRecord& t : f.TakeTexts()) marked = marked || t.text == k.mark;
    EXPECT_TRUE(marked);
  }
}

}  // namespace
}  // namespace sayanami
