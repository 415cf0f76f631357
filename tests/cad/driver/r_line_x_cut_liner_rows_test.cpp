// The R-line pieces (F, TN/TB, TM/TE, H and DR marks), the rows of pipe kind
// "X", the cut and other pipe pieces and the liners of category 1, each
// drawn at default sizes from a context set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/drawer_fixture.h"
#include "cad/driver/drawing_driver.h"
#include "cad/symbols/pipe_end_marks.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::JwcRecord;
using testing::JwcRecordKind;
using testing::RecordingDrawing;

constexpr double kNone = NAN;

struct RowsFixture : DrawerFixture {
  DrawingDriver d{ds};
  double S(int k) const { return settings.SAYANAMISUNPOU[k]; }

  // Row `r` of the route as the current row, its context set from the table.
  void Current(int32_t r, std::u16string joint, std::u16string code, double dia, double xsign = 1) {
    d.row = r;
    d.c.RowJoint = joint;
    d.c.RowKind = joint;
    d.c.RowCode = d.c.RawCode = code;
    d.c.RowDia = dia;
    route.Diameter[r] = dia;
    ds.XSign = xsign;
    ds.PenX = 100;
    ds.PenY = 300;
  }
  std::vector<RecordingDrawing::Call> Of(int32_t kind) const {
    std::vector<RecordingDrawing::Call> out;
    for (const auto& call : rec.Of("sym"))
      if (call.kind == kind) out.push_back(call);
    return out;
  }
  // The line records written so far, as (x1, x2) pairs on the axis.
  std::vector<std::pair<double, double>> Lines() {
    std::vector<std::pair<double, double>> out;
    for (const JwcRecord& r : RecordsOfKind(Take(), JwcRecordKind::Line))
      out.emplace_back(r.numbers[0], r.numbers[2]);
    return out;
  }
};

// ---- R-line pieces ----

TEST(RLinePieces, MarksFiguresAndTheStateTheyLeave) {
  struct Case {
    const char* name;
    std::u16string joint, code;
    double dia, xsign, s1;
    int32_t prepared;  // the state the row's preparation left
    int32_t figure;    // symbol kind of the figure
    double figureX, figureP;
    double lineFrom, lineTo;  // the connecting line, kNone when there is none
    int32_t state;
    double gapB;  // kNone: not looked at
    std::u16string letter;
  };
  const std::vector<Case> cases = {
      {"DR at R, positive", u"R", u"DR", 100, 1, 5, 0, 16, 110, 0, 100.75, 107.5, 0, kNone, u"Ｄ"},
      {"DR at R, mirrored", u"R", u"DR", 100, -1, 5, 0, 16, 90, 0, 99.25, 92.5, 0, kNone, u"Ｄ"},
      {"HL at R, negative: circle at the start", u"R", u"HL", -100, 1, 5, 3, 16, 100, 0, 102.5,
       109.25, 0, kNone, u"Ｈ"},
      {"HS at RG, the line 5.5 whatever S(1)", u"RG", u"HS", 100, 1, 7, 1, 16, 114, 0, 102, 107.5,
       0, kNone, u"Ｈ"},
      {"HG at RG, negative", u"RG", u"HG", -100, 1, 7, 3, 16, 100, 0, 102.5, 108, 0, kNone, u"Ｈ"},
      // The RP marks keep the state of the row's preparation.
      {"HM at RP, positive", u"RP", u"HM", 100, 1, 5, 1, 16, 110, 0, 100.75, 107.5, 1, 6.75, u"Ｈ"},
      {"HMB at RP, negative", u"RP", u"HMB", -100, 1, 5, 3, 16, 100, 0, 102.5, 109.25, 3, 6.75,
       u"Ｈ"},
      {"TN, zero diameter", u"K", u"TN", 0, 1, 5, 0, 43, 100, 0, kNone, kNone, 3, kNone, u""},
      {"TB50, negative", u"K", u"TB50", -100, -1, 5, 3, 43, 100, -1, kNone, kNone, 1, kNone, u""},
      {"TN at RP, positive", u"RP", u"TN", 100, 1, 5, 0, 43, 100, 0, kNone, kNone, 1, kNone, u""},
      {"TN40 at RG, negative", u"RG", u"TN40", -100, 1, 5, 3, 43, 100, 1, kNone, kNone, 0, kNone,
       u""},
      {"F at RG, negative", u"RG", u"F", -100, 1, 5, 3, 42, 101.5, 0, kNone, kNone, 3, -1, u""},
      {"F at RG, positive", u"RG", u"F", 100, 1, 5, 0, 42, 100, 0, kNone, kNone, 1, 20, u""},
      {"F at R, negative", u"R", u"F", -100, 1, 5, 3, 42, 100, 0, kNone, kNone, 0, 20, u""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RowsFixture f;
    f.settings.SAYANAMISUNPOU[1] = k.s1;
    f.rec.passOn = false;  // only the lines and texts the rows write themselves
    f.Rows({{k.joint, k.dia, k.code, 1}});
    f.Current(1, k.joint, k.code, k.dia, k.xsign);
    f.ds.SpacingState = k.prepared;
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    const auto figures = f.Of(k.figure);
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures[0].x, k.figureX);
    EXPECT_EQ(figures[0].p, k.figureP);
    EXPECT_EQ(f.ds.SpacingState, k.state);
    if (!std::isnan(k.gapB)) {
      EXPECT_EQ(f.ds.GapB, k.gapB);
    }
    const auto records = f.Take();
    std::vector<std::pair<double, double>> lines;
    std::u16string letters;
    for (const JwcRecord& r : records) {
      if (r.kind == JwcRecordKind::Line) lines.emplace_back(r.numbers[0], r.numbers[2]);
      if (r.kind == JwcRecordKind::Text) {
        letters += r.text;
        // The letter's middle on the drawn line.
        EXPECT_EQ(r.numbers[1], 300);
        EXPECT_EQ(r.numbers[0], k.figureX);
      }
    }
    if (std::isnan(k.lineFrom)) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_DOUBLE_EQ(lines[0].first, k.lineFrom);
      EXPECT_DOUBLE_EQ(lines[0].second, k.lineTo);
    }
    EXPECT_EQ(letters, k.letter);
  }
}

TEST(RLinePieces, FlangeCarriesTenAndTheBalloonAtItsMiddle) {
  RowsFixture f;
  f.Rows({{u"R", 100, u"F", 1}});
  f.Current(1, u"R", u"F", 100);
  f.d.DrawCategory1();
  EXPECT_EQ(f.ds.GapC, 10);
  const auto balloons = f.rec.Of("balloon");
  ASSERT_EQ(balloons.size(), 1u);
  EXPECT_EQ(balloons[0].x, 105);
  EXPECT_EQ(balloons[0].text, u"1");
}

TEST(RLinePieces, MakerAndEndMarksAndTheirLineLengths) {
  struct Case {
    std::u16string joint, code;
    double dia;
    double length;
    int32_t state;
    std::u16string mark;
  };
  const std::vector<Case> cases = {
      {u"R", u"TM", 100, 6.5, 0, u"ﾒｶ"},      {u"RP", u"TM", 100, 6.5, 1, u"ﾒｶ"},
      {u"RG", u"TM", 100, 20, 0, u"ﾒｶ"},      {u"RP", u"TE", 100, 7.25, 1, u"ｴﾝﾄﾞ"},
      {u"RP", u"TE", -100, 7.25, 0, u"ｴﾝﾄﾞ"}, {u"R", u"TE", 100, 20, 0, u"ｴﾝﾄﾞ"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.joint + u" " + k.code));
    RowsFixture f;
    f.rec.passOn = false;
    f.Rows({{k.joint, k.dia, k.code, 1}});
    f.Current(1, k.joint, k.code, k.dia);
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.d.DrawCategory1();
    const auto lines = f.Of(11);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].x, 102);
    EXPECT_EQ(lines[0].p, k.length);
    EXPECT_EQ(f.ds.SpacingState, k.state);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, k.mark);
    EXPECT_EQ(texts[0].numbers[0], 105);
    EXPECT_EQ(texts[0].numbers[1], 294);
  }
}

// ---- X rows ----

TEST(XRows, ASeriesOfThreeLabelsItsLastRowWithTheTotal) {
  RowsFixture f;
  f.Rows({{u"X", 100, u"1", 1, 0, 0, 300},
          {u"X", 100, u"1", 1, 0, 0, 400},
          {u"X", 100, u"1", 1, 0, 0, 500},
          {u"K", 100, u"1", 1, 0, 1, 4000}});
  f.route.TotalCentre[3] = 1200;
  const std::vector<std::u16string> prev = {u"", u"X", u"X"};
  const std::vector<std::u16string> next = {u"X", u"X", u"K"};
  for (int32_t r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    f.Current(r, u"X", u"1", 100);
    f.d.c.PrevKind = prev[r - 1];
    f.d.c.NextKind = next[r - 1];
    f.ds.SpacingState = 3;
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.PieceLabel = u"-";
    f.d.DrawCategory1();
    if (r < 3) {
      EXPECT_EQ(f.ds.SpacingState, 0);
      EXPECT_EQ(f.ds.GapB, 0);
      EXPECT_EQ(f.ds.GapC, 0);
    } else {
      EXPECT_EQ(f.d.PieceLabel, u"1,200");
      EXPECT_EQ(f.ds.SpacingState, 3);  // class code of row 1 is 0
      EXPECT_EQ(f.ds.GapB, 20);
    }
  }
  EXPECT_TRUE(f.Lines().empty());
}

TEST(XRows, BrokenLinesAndBendMarksAtTheEndsOfAStretch) {
  struct Case {
    const char* name;
    int32_t row;  // 1: the stretch starts with it, 2: it ends the stretch
    int16_t neighbourClass;
    std::u16string bend;
    double xsign;
    int32_t state;
    double gapA, gapB, penShift;
    double lineFrom, lineTo;
    std::u16string mark;
    double length = 300;  // the X row's lower 長さ
  };
  const std::vector<Case> cases = {
      {"start before class 6", 1, 6, u"", 1, 3, 0.5, 21.5, 0, 100, 121.5, u""},
      {"start before class 5", 1, 5, u"U1", 1, 0, 2, 21.25, 0, 100, 121.25, u"UP"},
      {"start before class 0", 1, 0, u"D1", -1, 3, 2, 22, 0, 100, 78, u"DN"},
      {"start before class 9", 1, 9, u"S1", 1, 0, 2, 20, 0, 100, 120, u""},
      {"end after class 7", 2, 7, u"", 1, 3, 0.5, 21.5, 0.5, 100.5, 122, u""},
      {"end after class 3", 2, 3, u"", 1, 0, 2, 20, 2, 102, 122, u""},
      {"end after class 9", 2, 9, u"", -1, 1, 2, 22, 0, 100, 78, u""},
      // The pipe the new line ends on: its length is no one's concern.
      {"end after class 9 without a length", 2, 9, u"", -1, 1, 2, 22, 0, 100, 78, u"", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RowsFixture f;
    f.rec.passOn = false;
    if (k.row == 1)
      f.Rows(
          {{u"X", 100, u"1", 1, 0, 0, k.length}, {u"K", 100, u"1", 1, k.neighbourClass, 1, 4000}});
    else
      f.Rows(
          {{u"K", 100, u"1", 1, k.neighbourClass, 1, 4000}, {u"X", 100, u"1", 1, 0, 0, k.length}});
    f.Current(k.row, u"X", u"1", 100, k.xsign);
    f.d.c.PrevKind = k.row == 1 ? u"" : u"K";
    f.d.c.NextKind = k.row == 1 ? u"K" : u"";
    f.d.c.RowBend = k.bend;
    f.ds.SpacingState = 3;
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    EXPECT_EQ(f.ds.SpacingState, k.state);
    EXPECT_EQ(f.ds.GapA, k.gapA);
    EXPECT_EQ(f.ds.GapB, k.gapB);
    EXPECT_EQ(f.d.PenShift, k.penShift);
    const auto records = f.Take();
    const auto lines = RecordsOfKind(records, JwcRecordKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].numbers[0], k.lineFrom);
    EXPECT_EQ(lines[0].numbers[2], k.lineTo);
    const auto pens = StateLines(records);
    ASSERT_GE(pens.size(), 2u);
    EXPECT_EQ(pens[1], u"lt3");  // the broken-line pen
    const auto texts = RecordsOfKind(records, JwcRecordKind::Text);
    if (k.mark.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0].text, k.mark);
      EXPECT_EQ(texts[0].numbers[0], k.lineTo);
      EXPECT_EQ(texts[0].numbers[1], 294);
    }
  }
}

TEST(XRows, EndAfterClassSixDrawsAZeroPieceAndKeepsTheAccumulators) {
  RowsFixture f;
  f.Rows({{u"K", 100, u"1", 1, 6, 1, 4000}, {u"X", 100, u"1", 1, 0, 0, 300}});
  f.Current(2, u"X", u"1", 100);
  f.d.c.PrevKind = u"K";
  f.ds.DimAccA = 7;
  f.ds.DimAccB = 8;
  f.ds.GapA = 2;
  f.ds.GapB = 20;
  f.ds.GapC = 22;
  f.d.DrawCategory1();
  EXPECT_EQ(f.ds.DimAccA, 7);
  EXPECT_EQ(f.ds.DimAccB, 8);
  EXPECT_EQ(f.ds.GapC, 22);
  EXPECT_EQ(f.ds.GapB, 22);
  EXPECT_EQ(f.ds.SpacingState, 0);
  EXPECT_EQ(f.ds.PenX, 100);
}

// An X row without a length at a stretch's start or between two rows; one
// that ends its stretch is drawn as one with a length (above).
TEST(XRows, WithoutALengthOnlyTheSpacingChanges) {
  struct Case {
    std::u16string prev, next;
    int16_t prevClass;
    int32_t state;
    double gapB, gapC;
  };
  const std::vector<Case> cases = {
      {u"", u"K", 0, 0, 0, 0},
      {u"K", u"K", 7, 0, 20, 22},
      {u"K", u"K", 9, 3, 20, 22},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.prevClass);
    RowsFixture f;
    f.Rows({{u"K", 100, u"1", 1, k.prevClass, 1, 4000}, {u"X", 100, u"1", 1}});
    f.Current(2, u"X", u"1", 100);
    f.d.c.PrevKind = k.prev;
    f.d.c.NextKind = k.next;
    f.ds.SpacingState = 3;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    EXPECT_EQ(f.ds.SpacingState, k.state);
    EXPECT_EQ(f.ds.GapB, k.gapB);
    EXPECT_EQ(f.ds.GapC, k.gapC);
    EXPECT_TRUE(f.Lines().empty());
  }
}

// ---- cut and other pipe pieces ----

TEST(CutPieces, SecondTypeCutPipeNoLongerThanOneStraightPipe) {
  for (double c : {40.0, 25.0}) {
    SCOPED_TRACE(c);
    RowsFixture f;
    f.Rows({{u"K", 100, u"3", 1}});
    f.Current(1, u"K", u"3", 100);
    f.d.c.RowCat = u"乙切";
    f.ds.GapA = 0;
    f.ds.GapB = c - 10;
    f.ds.GapC = c;
    f.d.DrawCategory1();
    EXPECT_EQ(f.ds.GapC, 25);
    EXPECT_EQ(f.ds.GapB, 15);
    EXPECT_EQ(f.ds.SpacingState, 0);
  }
}

TEST(CutPieces, GxLinesAndTheirEndMarks) {
  struct Case {
    const char* name;
    std::u16string code, prev, next;
    double dia, xsign;
    double from, length;  // kNone: no line
    int32_t mode;         // 0: no end marks
  };
  const std::vector<Case> cases = {
      {"3 between liners", u"3", u"R", u"R", 100, 1, 98.5, 27, 11},
      {"3 after a liner", u"3", u"R", u"1", 100, 1, 98.5, 22, 11},
      {"3 before a liner", u"3", u"1", u"R", 100, 1, 103.5, 22, 12},
      {"3 after RS", u"3", u"RS", u"1", 100, 1, 102.5, 18, 13},
      {"3 after RS, mirrored", u"3", u"RS", u"1", 100, -1, 97.5, 18, 13},
      {"6, positive", u"6", u"1", u"1", 100, 1, 103.5, 18.5, 14},
      {"6, positive, mirrored", u"6", u"1", u"1", 100, -1, 96.5, 18.5, 15},
      {"6, negative", u"6", u"1", u"1", -100, 1, 102, 18.5, 16},
      {"6, negative, mirrored", u"6", u"1", u"1", -100, -1, 98, 18.5, 17},
      {"6, zero diameter", u"6", u"1", u"1", 0, 1, kNone, 0, 0},
      {"7 before RS", u"7", u"1", u"RS", 100, 1, 102, 21, 0},
      {"9", u"9", u"1", u"1", 100, 1, kNone, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RowsFixture f;
    f.Rows({{u"GX", 100, k.prev, 1}, {u"GX", k.dia, k.code, 1}, {u"GX", 100, k.next, 1}});
    f.Current(2, u"GX", k.code, k.dia, k.xsign);
    f.d.c.PrevCode = k.prev;
    f.d.c.NextCode = k.next;
    f.route.Restraint[2] = 5;
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.RsNeighbourOffsets();
    f.d.DrawCategory1();
    const auto lines = f.Of(11);
    if (std::isnan(k.from)) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].x, k.from);
      EXPECT_EQ(lines[0].p, k.length);
    }
    // The end marks are those of the mode at the row's start.
    RowsFixture g;
    g.Rows({{u"GX", 100, k.prev, 1}, {u"GX", k.dia, k.code, 1}, {u"GX", 100, k.next, 1}});
    g.ds.XSign = k.xsign;
    if (k.mode != 0)
      DrawPipeEndMarks(g.ds, k.mode, 2, 100, 300, 2, 20, f.d.RsStartOffset, f.d.RsEndOffset);
    EXPECT_EQ(f.Of(29), g.Of(29));
    // The balloon at the middle of the common piece, then the joint marks.
    const auto balloons = f.rec.Of("balloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].x, 100 + k.xsign * 11);
    EXPECT_EQ(f.Of(79).size(), 1u);
  }
}

TEST(CutPieces, NeTickAndOtherJoints) {
  struct Case {
    std::u16string joint, code;
    double dia;
    std::vector<double> xs;  // kind-11 starts in order
  };
  const std::vector<Case> cases = {
      {u"NE", u"3", 100, {102.75, 102}}, {u"NE", u"3", -100, {121.25, 102}},
      {u"NE", u"2F", 100, {102}},        {u"K", u"9", 100, {102}},
      {u"S5", u"3", 100, {102}},         {u"S5", u"9", 100, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.joint + u" " + k.code));
    RowsFixture f;
    f.Rows({{k.joint, k.dia, k.code, 1}});
    f.Current(1, k.joint, k.code, k.dia);
    f.ds.GapA = 2;
    f.ds.GapB = 20;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    std::vector<double> xs;
    for (const auto& call : f.Of(11)) xs.push_back(call.x);
    EXPECT_EQ(xs, k.xs);
    if (k.xs.size() == 2) {
      EXPECT_EQ(f.Of(11)[0].y, 301);
      EXPECT_EQ(f.Of(11)[0].r, -2);
    }
    EXPECT_TRUE(f.Of(19).empty());
    EXPECT_EQ(f.Of(36).size(), k.joint == u"S5" ? 1u : 0u);
  }
}

// A flanged short pipe "4P" of route row 1 with the given diameter and
// restraint, drawn from 100 with c 20.
void FlangedShortPipe(RowsFixture& f, double dia, int16_t restraint) {
  f.Rows({{u"F", dia, u"4P", 1}});
  f.Current(1, u"F", u"4P", dia);
  f.d.c.RowGroove = u"FSP";
  f.route.Restraint[1] = restraint;
  f.ds.GapA = 2;
  f.ds.GapB = 16;
  f.ds.GapC = 20;
}

TEST(CutPieces, FlangedShortPipeSplitsItsPieceAndKeepsItsRestraint) {
  struct Case {
    double dia;
    int16_t restraint;
    double penX, gapC;
    double balloonX;
    std::vector<std::pair<double, double>> marks;  // x and r (1 far, 0 near)
  };
  const std::vector<Case> cases = {
      {100, 6, 110, 10, 112.5, {{102, 0}}},
      {100, 7, 110, 10, 112.5, {{128, 1}}},
      // Negative: the marks read the restraint the other way round.
      {-100, 7, 120, 5, 117.5, {{102, 0}}},
      {-100, 6, 120, 5, 117.5, {{126, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.dia * k.restraint);
    RowsFixture f;
    FlangedShortPipe(f, k.dia, k.restraint);
    f.d.DrawCategory1();
    EXPECT_EQ(f.ds.PenX, k.penX);
    EXPECT_EQ(f.ds.GapC, k.gapC);
    EXPECT_EQ(f.route.Restraint[1], k.restraint);
    EXPECT_EQ(f.ds.SpacingState, 0);
    const auto balloons = f.rec.Of("balloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].x, k.balloonX);
    std::vector<std::pair<double, double>> marks;
    for (const auto& call : f.Of(79)) marks.emplace_back(call.x, call.r);
    EXPECT_EQ(marks, k.marks);
    EXPECT_EQ(f.Of(19).size(), 2u);
  }
}

TEST(CutPieces, FlangedShortPipeRestraintComesBackAfterAnError) {
  for (int16_t restraint : {6, 7}) {
    SCOPED_TRACE(restraint);
    RowsFixture f;
    FlangedShortPipe(f, -100, restraint);
    f.rec.onCall = [](const RecordingDrawing::Call& call) {
      if (call.service == "sym" && call.kind == 79) throw std::runtime_error("injected");
    };
    EXPECT_THROW(f.d.DrawCategory1(), std::runtime_error);
    EXPECT_EQ(f.route.Restraint[1], restraint);
  }
}

TEST(CutPieces, OtherFlangedPiecesCloseWithTheFarFlange) {
  struct Case {
    std::u16string joint, code, groove;
    double dia, xsign;
  };
  const std::vector<Case> cases = {
      {u"F", u"4P", u"FSP", 0, 1},
      {u"F", u"9", u"FSP", -100, -1},
      {u"PN", u"2F", u"", 100, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(ToUtf8(k.joint + u" " + k.code));
    RowsFixture f;
    f.Rows({{k.joint, k.dia, k.code, 1}});
    f.Current(1, k.joint, k.code, k.dia, k.xsign);
    f.d.c.RowGroove = k.groove;
    f.route.Restraint[1] = 5;
    f.ds.GapA = 2;
    f.ds.GapB = 16;
    f.ds.GapC = 20;
    f.d.DrawCategory1();
    const auto flanges = f.Of(19);
    ASSERT_EQ(flanges.size(), 2u);
    EXPECT_EQ(flanges[0].x, 100);
    EXPECT_EQ(flanges[0].p, 0);
    EXPECT_EQ(flanges[1].x, 100 + k.xsign * 20);
    EXPECT_EQ(flanges[1].p, 180);
    const auto balloons = f.rec.Of("balloon");
    ASSERT_EQ(balloons.size(), 1u);
    EXPECT_EQ(balloons[0].x, 100 + k.xsign * 10);
    EXPECT_EQ(f.Of(79).size(), 1u);
    EXPECT_EQ(f.ds.PenX, 100);
    EXPECT_EQ(f.ds.GapC, 20);
  }
}

// ---- liners ----

TEST(Liners, LineBySocketSideAndNeighbours) {
  struct Case {
    const char* name;
    std::u16string joint, prev, next, prevJoint;
    double dia, dp, dn, xsign, liner;
    double from, to;  // kNone: no line
  };
  const std::vector<Case> cases = {
      {"GX after a plain pipe", u"GX", u"1", u"1", u"GX", 100, 100, 100, 1, 5, 96.25, 101.25},
      {"the same mirrored", u"GX", u"1", u"1", u"GX", 100, 100, 100, -1, 5, 103.75, 98.75},
      {"GX after a cut 2", u"GX", u"2", u"1", u"GX", 100, 100, 100, 1, 5, 94.75, 99.75},
      {"GX after a cut 6 reversed", u"GX", u"6", u"1", u"GX", 100, -100, 100, 1, 5, 94.75, 99.75},
      {"GX before a 3", u"GX", u"1", u"3", u"GX", 100, 100, 100, 1, 5, kNone, kNone},
      {"GX after a 3", u"GX", u"3", u"1", u"GX", -100, 100, 100, 1, 5, kNone, kNone},
      {"after a reducer SU", u"NS", u"SU150", u"1", u"NS", 100, 100, 100, 1, 5, kNone, kNone},
      {"GX after US", u"GX", u"US100", u"1", u"GX", 100, 100, 100, 1, 5, 101.25, 100},
      {"GX after US, short", u"GX", u"US100", u"1", u"GX", 100, 100, 100, 1, 4, 100.25, 99.75},
      {"NS after US", u"NS", u"US100", u"1", u"NS", 100, 100, 100, 1, 5, 102.5, 100},
      {"NS after US, short", u"NS", u"US100", u"1", u"NS", 100, 100, 100, 1, 4, 101.5, 99.75},
      {"GX before US, short", u"GX", u"1", u"US100", u"GX", -100, 100, 100, 1, 4, 103.75, 104.25},
      {"S5, zero diameter", u"S5", u"1", u"1", u"S5", 0, 100, 100, 1, 5, 103.5, 108.5},
      {"NE after UT", u"NE", u"UT", u"1", u"NE", 100, 100, 100, 1, 5, kNone, kNone},
      {"NS, negative", u"NS", u"1", u"1", u"NS", -100, 100, 100, 1, 5, 102.5, 107.5},
      {"GX, zero diameter", u"GX", u"1", u"1", u"GX", 0, 100, 100, 1, 5, 105.25, 110.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RowsFixture f;
    f.settings.SAYANAMISUNPOU[10] = k.liner;
    f.Rows({{k.prevJoint, k.dp, k.prev, 1}, {k.joint, k.dia, u"R", 1}, {k.joint, k.dn, k.next, 1}});
    f.Current(2, k.joint, u"R", k.dia, k.xsign);
    f.d.c.PrevCode = k.prev;
    f.d.c.NextCode = k.next;
    f.d.c.PrevJoint = k.prevJoint;
    f.d.c.NextJoint = k.joint;
    f.d.c.PrevKind = f.d.c.NextKind = k.joint;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    EXPECT_EQ(f.ds.GapC, k.liner);
    EXPECT_EQ(f.ds.SpacingState, 0);
    EXPECT_EQ(f.ds.PenX, 100);
    const auto lines = f.Lines();
    if (std::isnan(k.from)) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_DOUBLE_EQ(lines[0].first, k.from);
      EXPECT_DOUBLE_EQ(lines[0].second, k.to);
    }
    EXPECT_TRUE(f.rec.calls.empty());  // no balloon, no figure
  }
}

TEST(Liners, PenAtAnOpenEndAndTheLinerThatEndsTheData) {
  struct Case {
    const char* name;
    std::u16string prevKind, nextKind;
    double dia, dn;
    std::u16string firstType;  // line type of the pen of the liner's line
    size_t lines;
  };
  const std::vector<Case> cases = {
      {"open start, positive", u"", u"NS", 100, 100, u"lt3", 1},
      {"after X, positive", u"X", u"NS", 100, 100, u"lt3", 1},
      {"inside the line", u"NS", u"NS", 100, 100, u"lt1", 1},
      {"open end, negative", u"NS", u"X", -100, 100, u"lt3", 1},
      // At the end of the data the liner draws no line, only its common piece.
      {"end of the data", u"NS", u"", -100, 0, u"lt3", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    RowsFixture f;
    f.Rows({{u"NS", 100, u"1", 1}, {u"NS", k.dia, u"R", 1}});
    f.route.Diameter[3] = k.dn;
    f.Current(2, u"NS", u"R", k.dia);
    f.d.c.PrevCode = u"1";
    f.d.c.PrevKind = k.prevKind;
    f.d.c.NextKind = k.nextKind;
    f.ds.SpacingState = 3;
    f.ds.GapC = 22;
    f.d.DrawCategory1();
    const auto records = f.Take();
    const auto pens = StateLines(records);
    ASSERT_EQ(pens.size(), 6u);
    EXPECT_EQ(pens[1], k.firstType);
    EXPECT_EQ(pens[3], u"ly5");
    EXPECT_EQ(pens[4], u"lt1");  // the pipe pen is left selected
    EXPECT_EQ(RecordsOfKind(records, JwcRecordKind::Line).size(), k.lines);
    EXPECT_EQ(f.ds.GapC, 5);
    EXPECT_EQ(f.ds.SpacingState, 0);
    // The common piece draws the liner's length.
    f.d.DrawRowPiece();
    EXPECT_EQ(f.ds.PenX, 105);
  }
}

}  // namespace
}  // namespace sayanami
