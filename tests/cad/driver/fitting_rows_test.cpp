// The steps around the drawers of categories 3 to 5: bends, collars, sleeves
// and valves, other fittings, at the default sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/driver/row_drawing_fixture.h"
#include "codes/size_angle_texts.h"
#include "codes/text_transforms.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::JwcRecord;
using testing::JwcRecordKind;
using testing::HasLine;
using testing::RowDrawingFixture;
using CallFittingRows = testing::RecordingDrawing::Call;

// The driver's state after the joint gap of the row.
void Enter(RowDrawingFixture& f, int32_t row) {
  f.d.SetUp();
  f.At(row);
  f.ds.GapA = 0.5;
  f.ds.GapB = 10;
  f.ds.GapC = 7;
  f.ds.SpacingState = 1;
}

TEST(BendRows, HeightMarkBelowTheLine) {
  struct Case {
    std::u16string bend;
    int32_t kantyou;
    std::u16string mark;
    double offset;
  };
  const std::vector<Case> cases = {
      {u"U", 0, u"UP", 6},  {u"D", 0, u"DN", 6}, {u"UF", 1, u"UP", 9},
      {u"DB", 1, u"DN", 9}, {u"F", 0, u"", 6},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.bend));
    RowDrawingFixture f;
    f.settings.KANTYOUKINYU = k.kantyou;
    f.Rows({{u"K", 150, u"90", 3, 0, 0, 200}});
    f.route.BendPoint[1] = k.bend;
    Enter(f, 1);
    f.d.DrawBendRow();
    EXPECT_EQ(f.d.BalloonDy, k.offset);
    std::vector<JwcRecord> marks;
    for (const JwcRecord& t : f.TakeTexts())
      if (t.text == u"UP" || t.text == u"DN") marks.push_back(t);
    if (k.mark.empty()) {
      EXPECT_TRUE(marks.empty());
    } else {
      ASSERT_EQ(marks.size(), 1u);
      EXPECT_EQ(marks[0].text, k.mark);
      EXPECT_EQ(marks[0].numbers[1], 300 - k.offset);
    }
  }
}

TEST(BendRows, JointFigureAtTheShortLegAndTheKindCarriedOn) {
  struct Case {
    std::u16string kind, code;
    double dia;
    int32_t rule;
    int32_t figure;  // 0: none drawn
    int32_t state;   // the spacing state the common piece gets
    double gapC;
  };
  const std::vector<Case> cases = {
      {u"V", u"CV90M", -100, 1, 17, 17, 5}, {u"V", u"CV90M", 100, 1, 37, 37, 5},
      {u"K", u"SL90", 100, 4, 0, 17, 10},   {u"K", u"SL90", -100, 4, 0, 3, 5},
      {u"K", u"SLU90", 100, 4, 27, 27, 5},  {u"K", u"U45", 100, 4, 17, 17, 5},
      {u"NS", u"U45", 100, 6, 26, 26, 5},   {u"P", u"90", 100, 8, 39, 39, 5},
      {u"K", u"90", 100, 13, 0, 0, 10},     {u"K", u"90", -100, 13, 0, 3, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.kind + u" " + k.code) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{k.kind, k.dia, k.code, 3, 0, 0, 200}});
    Enter(f, 1);
    ASSERT_EQ(f.d.BendJointRule(), k.rule);
    std::vector<CallFittingRows> afterClosing;
    bool closed = false;
    f.rec.onCall = [&](const CallFittingRows& call) {
      if (closed && call.service == "sym") afterClosing.push_back(call);
      if (call.service == "dim" && call.kind == 30) closed = true;
    };
    f.d.DrawBendRow();
    std::vector<CallFittingRows> figures;
    for (const CallFittingRows& call : afterClosing)
      if (call.kind != 79) figures.push_back(call);
    if (k.figure == 0) {
      EXPECT_TRUE(figures.empty());
    } else {
      ASSERT_EQ(figures.size(), 1u);
      EXPECT_EQ(figures[0].kind, k.figure);
      EXPECT_EQ(figures[0].x, f.ds.PenX + f.S(4));
      EXPECT_EQ(figures[0].p, 180);
    }
    EXPECT_EQ(f.ds.SpacingState, k.state);
    EXPECT_EQ(f.ds.GapC, k.gapC);
    EXPECT_EQ(f.rec.Of("balloon").size(), 1u);
  }
}

TEST(BendRows, FspFlangeStandsAt180InBothDirections) {
  for (double xs : {1.0, -1.0}) {
    SCOPED_TRACE(xs);
    RowDrawingFixture f;
    f.Rows({{u"SP", 150, u"90", 3, 0, 0, 200}});
    Enter(f, 1);
    f.ds.XSign = xs;
    f.ds.PenX = 300;
    ASSERT_EQ(f.d.BendJointRule(), 9);
    bool closed = false;
    std::vector<CallFittingRows> flanges;
    f.rec.onCall = [&](const CallFittingRows& call) {
      if (closed && call.service == "sym" && call.kind == 19) flanges.push_back(call);
      if (call.service == "dim" && call.kind == 30) closed = true;
    };
    f.d.DrawBendRow();
    ASSERT_EQ(flanges.size(), 1u);
    EXPECT_EQ(flanges[0].p, 180);
    EXPECT_EQ(flanges[0].x, f.ds.PenX + xs * f.S(4));
    // The short-leg figure of another bend turns with the direction.
    RowDrawingFixture g;
    g.Rows({{u"P", 100, u"90", 3, 0, 0, 200}});
    Enter(g, 1);
    g.ds.XSign = xs;
    g.ds.PenX = 300;
    g.ds.SpacingState = 39;
    g.d.DrawShortLegJoint();
    EXPECT_EQ(g.Symbols().back(),
              (CallFittingRows{"sym", 39, 300 + xs * 5, xs > 0 ? 180.0 : 0.0, 300, 1, {}}));
  }
}

TEST(BendRows, FrBendHasItsBalloonButNoJointMarksAfterTheDrawer) {
  for (const std::u16string kind : {u"K", u"FR"}) {
    SCOPED_TRACE(ToUtf8(kind));
    RowDrawingFixture f;
    f.Rows({{kind, 300, u"90", 3, 0, 0, 200}});
    f.route.Restraint[1] = 5;
    Enter(f, 1);
    int32_t marksAfterClosing = 0;
    bool closed = false;
    f.rec.onCall = [&](const CallFittingRows& call) {
      if (closed && call.service == "sym" && call.kind == 79) ++marksAfterClosing;
      if (call.service == "dim" && call.kind == 30) closed = true;
    };
    f.d.DrawBendRow();
    EXPECT_EQ(marksAfterClosing, kind == u"FR" ? 0 : 1);
    const auto balloons = f.rec.Of("balloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].x, f.ds.PenX);
  }
}

// What the driver's variables held when the fitting's balloon was drawn,
// just after the drawer.
struct AfterDrawer {
  double penX = 0, gapC = 0, accA = 0;
};

TEST(CollarRows, SleeveAtABendPointMovesOnPastItsLeg) {
  struct Case {
    std::u16string bend;
    double dia, shift;
  };
  const std::vector<Case> cases = {
      {u"B", 150, 10},  {u"F", 150, 5},  {u"B", -150, 5},
      {u"F", -150, 10}, {u"SW", 150, 5}, {u"", 150, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.bend) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.Rows({{u"K", 150, u"1", 1, 0, 1, 4000}, {u"K", k.dia, u"SB150", 4, 0, 0, 1100}});
    f.route.BendPoint[2] = k.bend;
    Enter(f, 2);
    f.ds.DimAccA = 30;
    AfterDrawer seen;
    std::vector<CallFittingRows> closings;
    f.rec.onCall = [&](const CallFittingRows& call) {
      if (call.service == "balloon") seen = {f.ds.PenX, f.ds.GapC, f.ds.DimAccA};
      if (call.service == "dim" && call.kind == 30) closings.push_back(call);
    };
    f.d.DrawCollarSleeveValveRow();
    EXPECT_EQ(f.d.PieceShift, k.shift);
    ASSERT_EQ(closings.size(), 1u);
    EXPECT_EQ(closings[0].x, seen.penX + k.shift);
    EXPECT_EQ(closings[0].p, seen.accA + k.shift);
    // At "SW" the leg steps then set the piece to S(4).
    EXPECT_EQ(f.ds.GapC, k.bend == u"SW" ? f.S(4) : seen.gapC - k.shift);
  }
}

TEST(CollarRows, CollarThatOnlyContinuesTheRunKeepsItsSpanOpen) {
  struct Case {
    const char* what;
    double dia;
    std::u16string nextKind;
    double length2;
    bool closes;
  };
  const std::vector<Case> cases = {
      {"same joint and diameter both sides", 150, u"K", 0, false},
      // The diameter is compared with its sign.
      {"socket on the right", -150, u"K", 0, true},
      {"another joint after, with a length", 150, u"NS", 300, false},
      {"another joint after, no length", 150, u"NS", 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RowDrawingFixture f;
    f.Rows({{u"K", 150, u"1", 1, 0, 1, 4000},
            {u"K", k.dia, u"TU", 4, 0, 0, k.length2},
            {k.nextKind, 150, u"1", 1, 0, 1, 4000}});
    Enter(f, 2);
    ASSERT_EQ(f.d.c.RowCat, u"継ぎ輪");
    f.d.DrawCollarSleeveValveRow();
    EXPECT_EQ(f.Calls("dim", 30).size(), k.closes ? 1u : 0u);
  }
}

TEST(CollarRows, LegsAtBendPoints) {
  RowDrawingFixture f;
  f.Rows({{u"K", 150, u"TU", 4, 0, 0, 300}});
  f.route.BendPoint[1] = u"FW";
  Enter(f, 1);
  double x0 = 0;
  f.rec.onCall = [&](const CallFittingRows& call) {
    if (call.service == "dim" && call.kind == 31) x0 = call.x;
  };
  const double accB = f.ds.DimAccB = 12;
  f.d.DrawCollarSleeveValveRow();
  ASSERT_EQ(f.Calls("dim", 31).size(), 1u);
  const auto records = f.Take();
  // A tick of 10 at the fitting from the first dimension line up, and one of
  // S(5) at the end of the leg from the second tier up.
  EXPECT_TRUE(HasLine(records, x0, 280, x0, 290));
  EXPECT_TRUE(HasLine(records, x0 + 10, 270, x0 + 10, 280));
  EXPECT_EQ(f.ds.PenX, x0 + 10);
  EXPECT_EQ(f.ds.GapC, f.S(4));
  EXPECT_EQ(f.ds.DimAccA, 0);
  EXPECT_EQ(f.ds.DimAccB, accB + f.S(5));

  // A valve at "F" with a positive diameter: the leg dimension, and the pen
  // back at the fitting.
  RowDrawingFixture g;
  g.Rows({{u"K", 150, u"TU", 4, 0, 0, 300}});
  g.route.BendPoint[1] = u"F";
  Enter(g, 1);
  double before = 0;
  g.rec.onCall = [&](const CallFittingRows& call) {
    if (call.service == "dim" && call.kind == 27) before = call.x;
  };
  g.d.DrawCollarSleeveValveRow();
  const auto legs = g.Calls("dim", 27);
  ASSERT_EQ(legs.size(), 1u);
  EXPECT_EQ(legs[0].p, g.S(5));
  EXPECT_EQ(g.ds.PenX, before);
  EXPECT_EQ(g.ds.DimAccA, 0);
  EXPECT_EQ(g.d.PieceLabel, u"  ");
  EXPECT_EQ(g.settings.SAYANAMISUNPOU[5], 10);
}

TEST(CollarRows, LabelOfThePieceThatFollows) {
  struct Case {
    std::u16string bend;
    double dia;
    int32_t sunnpouti;
    const char* label;  // "count": the length text of type 14
  };
  const std::vector<Case> cases = {
      {u"", 150, 0, "count"},
      // "DB" with a positive diameter keeps the label of step 5.
      {u"DB", 150, 0, "count"},
      {u"B", 150, 2, "count"},
      {u"F", 150, 2, "  "},
      {u"DF", -150, 0, " 200"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.bend) + " " + std::to_string(k.dia));
    RowDrawingFixture f;
    f.settings.SUNNPOUTI = k.sunnpouti;
    f.Rows({{u"K", k.dia, u"TU", 4, 0, 0, 300}});
    f.route.StationLen2[1] = 100;
    f.route.BendPoint[1] = k.bend;
    Enter(f, 1);
    f.d.DrawCollarSleeveValveRow();
    const std::string want = k.label;
    if (want == "count")
      EXPECT_EQ(f.d.PieceLabel, PipeCountText(f.state, 14, 1));
    else if (want == "  ")
      EXPECT_EQ(f.d.PieceLabel, u"  ");
    else
      EXPECT_EQ(f.d.PieceLabel, FormatText(f.state, 11, FromUtf8(want)));
  }
}

TEST(FittingRows, S5ValveEndGetsItsFigureAndEveryRowItsLengthLabel) {
  auto draw = [](const std::u16string& valveJoint) {
    RowDrawingFixture f;
    f.Rows(
        {{u"S5", 50, u"1", 1, 0, 1, 4000}, {u"Z", 50, u"VS5", 5, 0, 0, 420}, {u"S5", 50, u"1", 1}});
    Enter(f, 2);
    f.d.c.RowValveJoint = valveJoint;
    f.d.PieceLabel = u"left over";
    f.d.DrawFittingValveRow();
    EXPECT_EQ(f.d.PieceLabel, PipeCountText(f.state, 14, 2));
    return f.Symbols();
  };
  const auto s5 = draw(u"S5");
  const auto other = draw(u"NS");
  // The figure and the line of the S5 joint end follow the drawer's figures.
  ASSERT_EQ(s5.size(), other.size() + 2);
  EXPECT_EQ(s5[other.size()].kind, 36);
}

}  // namespace
}  // namespace sayanami
