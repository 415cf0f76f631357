/*
 * Draws single pipe pieces between neighbouring rows and checks the figures, dimensions, texts,
 * station marks and running values that result. A local helper starts a piece at a known point,
 * passes its state to the drawer and returns what became of it, while the fixture holds the
 * recorded calls and the mark queue. The last test skips the drawing and asks ChooseSegmentJoint
 * directly which joint, figure and source row a piece gets. Rows are numbered from 1, and the
 * piece under test is mostly row 2, with its neighbours supplying context.
 */
#include "cad/drawers/pipe_segment.h"

#include <gtest/gtest.h>

#include "cad/annotations/station_marks.h"
#include "cad/drawer_fixture.h"
#include "codes/materials.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::DrawerRow;
using testing::JwcRecordKind;
using CallPipeSegment = testing::RecordingDrawing::Call;

// One piece drawn from x 100 on the line y 50 with the accumulators at 7.
struct Piece {
  // The accumulators start at 7 rather than 0, so an untouched value (7), an advanced one (7 + 20
  // = 27) and a reset one can be told apart.
  double x = 100, y = 50, accA = 7, accB = 7;
  std::u16string label;
};

// Overloads the name of the drawer under test. The call inside passes ten arguments and so reaches
// the drawer, which updates the position, accumulators and label of the returned piece in place.
Piece DrawPipeSegment(DrawerFixture& f, int32_t row, int32_t mode, double length,
                      std::u16string label, int32_t flag = kSegmentNoRowFlag) {
  Piece p;
  p.label = std::move(label);
  DrawPipeSegment(f.ds, row, mode, length, p.accA, p.accB, p.x, p.y, p.label, flag);
  return p;
}

// Takes its arguments in the order of the recorded call. For the joint figures p is the facing
// angle in degrees and r the row the figure is drawn for; for kind 11, the branch line, r is the
// signed length.
CallPipeSegment SymPipeSegment(int32_t kind, double x, double p, double y, double r) {
  return {"sym", kind, x, p, y, r, {}};
}

// The flag shows up in the figure's last value: 10000 + row 2 = 10002. The label "5.0" is cleared
// and no dimension is drawn, so the accumulators stay at 7, yet x still advances from 100 to 120.
TEST(DrawPipeSegment, RowFlagSteersTheFigureAndLeavesThePieceWithoutText) {
  DrawerFixture f;
  f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
  const Piece p = DrawPipeSegment(f, 2, 1, 20, u"5.0", kSegmentPreviousJunction);
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(17, 100, 0, 50, 10002)}));
  EXPECT_TRUE(f.rec.Of("dim").empty());
  EXPECT_TRUE(f.TakeTexts().empty());
  EXPECT_EQ(p.x, 120);
  EXPECT_EQ(p.accA, 7);
  EXPECT_EQ(p.accB, 7);
  EXPECT_EQ(p.label, u"");
}

// The row flag travels as its own argument, so a label that merely reads "10000" must be written
// like any other text. The figure then keeps plain row 2, and the accumulators advance to 27.
TEST(DrawPipeSegment, FlagLikeLabelsAreTexts) {
  DrawerFixture f;
  f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
  const Piece p = DrawPipeSegment(f, 2, 1, 20, u"10000");
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(17, 100, 0, 50, 2)}));
  ASSERT_EQ(f.rec.Of("dim").size(), 1u);
  const auto texts = f.TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"10000");
  EXPECT_EQ(p.label, u"10000");
  EXPECT_EQ(p.accA, 27);
  EXPECT_EQ(p.accB, 27);
}

// Marks are switched on here through HATAZAIRYOU, so a count that stays at 1 shows that a piece
// lacking either length or label queues none. The count starts at 1 because the first mark goes
// into slot 1. Only x reacts, and only to the length.
TEST(DrawPipeSegment, BarePieces) {
  struct Case {
    const char* what;
    int32_t kantyou;
    double length;
    std::u16string label;
    double x;
  };
  const Case cases[] = {
      {"count style, no length", 1, 0, u"N=2", 100},
      {"count style, no label", 1, 20, u"", 120},
      {"dimension style, no label", 0, 20, u"", 120},
      {"dimension style, no length", 0, 0, u"N=2", 100},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.settings.KANTYOUKINYU = c.kantyou;
    f.settings.HATAZAIRYOU = 1;
    f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
    const Piece p = DrawPipeSegment(f, 2, 0, c.length, c.label);
    EXPECT_TRUE(f.rec.Of("dim").empty()) << c.what;
    EXPECT_TRUE(f.TakeTexts().empty()) << c.what;
    EXPECT_EQ(p.x, c.x) << c.what;
    EXPECT_EQ(p.accA, 7) << c.what;
    EXPECT_EQ(p.accB, 7) << c.what;
    EXPECT_EQ(f.ds.StationMarkCount, 1) << c.what;
  }
}

// Unlike a plain pipe of length 0, an NS row coded R still gets its dimension and text. The
// accumulator is no evidence of that, since adding 0 leaves it at 7.
TEST(DrawPipeSegment, LinerPieceOfNoLengthKeepsItsDimensionAndLabel) {
  DrawerFixture f;
  f.Rows({{u"NS", 100, u"1", 1}, {u"NS", 100, u"R", 1}});
  const Piece p = DrawPipeSegment(f, 2, 0, 0, u"ライナ");
  EXPECT_EQ(f.rec.Of("dim"), (std::vector<CallPipeSegment>{{"dim", 20, 100, 0, 50, 2, {}}}));
  const auto texts = f.TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u"ライナ");
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.accA, 7);
}

// A text-less piece of a collar or valve row stays at x and queues one mark
// there, unless its row is marked already or it has a unit length.
TEST(DrawPipeSegment, CategoryFourWithoutLabelQueuesOneMarkAtX) {
  struct Case {
    const char* what;
    double length2;
    std::vector<int16_t> queued;  // rows already queued
    int16_t expectedCount;
  };
  // The expected count is 1 plus the marks queued by hand plus any new one. An empty queue gives
  // 2, and a foreign mark in front gives 3. With {2, 2} the count is already 3 before the call, so
  // 3 means nothing was added.
  const Case cases[] = {
      {"empty queue", 0, {}, 2},
      {"unit length", 500, {}, 1},
      {"another row's mark last", 0, {1}, 3},
      {"own mark last, rule 5 not met", 0, {2}, 2},
      {"own two marks last", 0, {2, 2}, 3},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.settings.HATAZAIRYOU = 1;
    f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"TU", 4, 0, 0, c.length2}, {u"K", 100, u"1", 1}});
    for (int16_t r : c.queued) AddStationMark(f.ds, r, 10, 0);
    const Piece p = DrawPipeSegment(f, 2, 0, 20, u"");
    EXPECT_EQ(p.x, 100) << c.what;
    EXPECT_EQ(f.ds.StationMarkCount, c.expectedCount) << c.what;
    // Holds only when the drawer added a mark, as the hand-queued ones account for the queue size
    // plus 1. The new mark is the last used slot, at count - 1.
    if (c.expectedCount > static_cast<int16_t>(c.queued.size() + 1)) {
      EXPECT_EQ(f.ds.StationMarks.X[c.expectedCount - 1], 100) << c.what;
      EXPECT_EQ(f.ds.StationMarks.Row[c.expectedCount - 1], 2) << c.what;
    }
  }
}

TEST(DrawPipeSegment, FigurePlacesByModeAndDirection) {
  struct Case {
    const char* what;
    double xsign;
    int32_t mode;
    std::u16string code;
    std::vector<CallPipeSegment> symbols;
  };
  // Mode 1 puts the figure at the start facing 0 and mode 3 at the end facing 180. Right to left
  // the end is 100 - 20 = 80 and the angles swap. Modes 7 and 8 both sit at the end and differ in
  // the angle. Modes 4 and 5 ignore the length of 20: they place the figure 5 above or below the
  // line and join it with a kind 11 line of 5 or -5.
  const Case cases[] = {
      {"mode 1", 1, 1, u"1", {SymPipeSegment(17, 100, 0, 50, 2)}},
      {"mode 3", 1, 3, u"1", {SymPipeSegment(17, 120, 180, 50, 2)}},
      {"mode 1 right to left", -1, 1, u"1", {SymPipeSegment(17, 100, 180, 50, 2)}},
      {"mode 3 right to left", -1, 3, u"1", {SymPipeSegment(17, 80, 0, 50, 2)}},
      {"mode 7 right to left", -1, 7, u"1", {SymPipeSegment(17, 80, 180, 50, 2)}},
      {"mode 8 right to left", -1, 8, u"1", {SymPipeSegment(17, 80, 0, 50, 2)}},
      {"mode 4",
       1,
       4,
       u"1",
       {SymPipeSegment(17, 100, 270, 55, 2), SymPipeSegment(11, 100, 0, 50, 5)}},
      {"mode 5",
       1,
       5,
       u"1",
       {SymPipeSegment(17, 100, 90, 45, 2), SymPipeSegment(11, 100, 0, 50, -5)}},
      {"mode 2", 1, 2, u"1", {}},
      {"mode 9", 1, 9, u"1", {}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.ds.XSign = c.xsign;
    f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, c.code, 1}});
    DrawPipeSegment(f, 2, c.mode, 20, u"");
    EXPECT_EQ(f.Symbols(), c.symbols) << c.what;
  }
}

TEST(DrawPipeSegment, GroovedSteelPiecesAreNotMirrored) {
  DrawerFixture f;
  f.ds.XSign = -1;
  // A straight steel pipe with a groove: groove class "FSP".
  f.Rows({{u"SP", 100, u"1", 1}, {u"SP", 100, u"1S", 1}});
  // Guards the premise: without the FSP class the angle below would say nothing about grooved
  // pieces. A plain pipe drawn right to left in mode 1 faces 180, whereas this one must keep 0.
  ASSERT_EQ(RowMaterial(f.state, 2, 10), u"FSP");
  DrawPipeSegment(f, 2, 1, 20, u"");
  ASSERT_EQ(f.Symbols().size(), 1u);
  EXPECT_EQ(f.Symbols()[0].p, 0);
  EXPECT_EQ(f.Symbols()[0].x, 100);
}

TEST(DrawPipeSegment, RLineBranchDrawsOnlyItsLine) {
  DrawerFixture f;
  f.Rows({{u"R", 100, u"1", 1}, {u"R", 100, u"1", 1}});
  DrawPipeSegment(f, 2, 4, 20, u"");
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(8, 100, 270, 55, 2),
                                                       SymPipeSegment(11, 100, 0, 50, 4.25)}));
  // Kind 8 writes its pen and nothing else; the branch line reaches S(7) - 0.75.
  const auto lines = testing::RecordsOfKind(f.Take(), JwcRecordKind::Line);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(testing::Describe(lines[0]), "L 100 50 100 54.25");
}

// Mode 1 alone would give one figure at the start. Here the far flange at 120 is drawn first and
// the near one at 100 second, and the comparison fixes that order.
TEST(DrawPipeSegment, FlangedStraightPipeGetsBothFlanges) {
  DrawerFixture f;
  f.Rows({{u"F", 100, u"1", 1}, {u"F", 100, u"1", 1}});
  DrawPipeSegment(f, 2, 1, 20, u"");
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(19, 120, 180, 50, 2),
                                                       SymPipeSegment(19, 100, 0, 50, 2)}));
}

// The negative diameter on the 9F row turns the piece round, so mode 1 puts its one flange at 120
// facing 180 instead of at 100 facing 0.
TEST(DrawPipeSegment, ReversedFlangedEndMovesTheFigureToTheFarEnd) {
  DrawerFixture f;
  f.Rows({{u"F", 100, u"1", 1}, {u"F", -100, u"9F", 5}});
  DrawPipeSegment(f, 2, 1, 20, u"");
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(19, 120, 180, 50, 2)}));
}

// Row 1 is empty, so the X row has no joint to take from behind and uses row 3. The figure is the
// GX one, 28, and its last value is 3, the row that supplied the joint.
TEST(DrawPipeSegment, TextRowAfterAnEmptyRowTakesTheNextRowsJoint) {
  DrawerFixture f;
  f.Rows({{u"", 0, u""}, {u"X", 0, u""}, {u"GX", 100, u"1", 1}});
  DrawPipeSegment(f, 2, 1, 20, u"");
  EXPECT_EQ(f.Symbols(), (std::vector<CallPipeSegment>{SymPipeSegment(28, 100, 0, 50, 3)}));
  EXPECT_EQ(f.ds.EndShapeFlagB, 1);
}

TEST(DrawPipeSegment, NoMarksWithoutFlagLabels) {
  for (int32_t kantyou : {0, 1}) {
    DrawerFixture f;
    f.settings.KANTYOUKINYU = kantyou;
    f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}, {u"K", 100, u"TU", 4}});
    DrawPipeSegment(f, 2, 1, 20, u"5.0");
    DrawPipeSegment(f, 3, 0, 20, u"");
    EXPECT_EQ(f.ds.StationMarkCount, 1);
  }
}

// HATAZAIRYOU is not set here, so drawing style 3 is enough to queue the mark at the middle of the
// piece, 100 + 20 / 2 = 110.
TEST(DrawPipeSegment, DrawingStyleThreeQueuesMarksWithoutFlagLabels) {
  DrawerFixture f;
  f.settings.SAKUZU = 3;
  f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
  DrawPipeSegment(f, 2, 1, 20, u"5.0");
  ASSERT_EQ(f.ds.StationMarkCount, 2);
  EXPECT_EQ(f.ds.StationMarks.X[1], 110);
}

TEST(DrawPipeSegment, MidpointMarkOfAPipe) {
  DrawerFixture f;
  f.settings.HATAZAIRYOU = 1;
  f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
  DrawPipeSegment(f, 2, 0, 20, u"5.0");
  ASSERT_EQ(f.ds.StationMarkCount, 2);
  EXPECT_EQ(f.ds.StationMarks.X[1], 110);
  // A mark already past the middle holds the next one back.
  DrawerFixture g;
  g.settings.HATAZAIRYOU = 1;
  g.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1}});
  AddStationMark(g.ds, 1, 115, 0);
  DrawPipeSegment(g, 2, 0, 20, u"5.0");
  EXPECT_EQ(g.ds.StationMarkCount, 2);
}

// Tables A and B and the end-figure table: the joint, material and figure
// of a piece of row 2 between rows 1 and 3.
TEST(ChooseSegmentJoint, CodesToFigures) {
  struct Case {
    DrawerRow prev, row, next;
    std::u16string label;
    std::u16string joint;
    int32_t kind;
    int32_t figureRow = 2;
  };
  const DrawerRow k{u"K", 100, u"1", 1};
  // The code can override the pipe kind, and the label can override both: PCM on a K row gives K,
  // but P with an HPPE50 label and V with RRVP50. An X row borrows the joint of row 1, or of row 3
  // when row 1 is empty, and figureRow names the lender. A lender of class 6 or 7 turns the joint
  // into F; with class 7 on both sides the joint stays F but the figure becomes 17. For FR rows
  // coded US, a positive diameter takes the previous row's joint and a negative one the next
  // row's.
  const Case cases[] = {
      {k, {u"K", 100, u"1"}, k, u"", u"K", 17},
      {k, {u"A", 100, u"1"}, k, u"", u"A", 17},
      {k, {u"K", 100, u"SLU90"}, k, u"", u"K", 27},
      {k, {u"V", 100, u"VPK50"}, k, u"", u"V", 37},
      {k, {u"K", 100, u"PCM"}, k, u"", u"K", 17},
      {k, {u"K", 100, u"PCM"}, k, u"HPPE50", u"P", 39},
      {k, {u"K", 100, u"PCM"}, k, u"RRVP50", u"V", 37},
      {k, {u"P", 100, u"PC90M"}, k, u"", u"P", 39},
      {k, {u"K", 100, u"PVSK1"}, k, u"", u"V", 37},
      {k, {u"K", 100, u"FB100"}, k, u"", u"F", 19},
      {k, {u"K", 100, u"FB75"}, k, u"", u"K", 17},
      {k, {u"K", 100, u"ABCDNU"}, k, u"", u"NS", 26},
      {k, {u"KF", 100, u"1"}, k, u"", u"KF", 20},
      {k, {u"T", 100, u"1"}, k, u"", u"T", 21},
      {k, {u"T", 100, u"TU"}, k, u"", u"T", 17},
      {k, {u"S2", 100, u"1"}, k, u"", u"S2", 18},
      {k, {u"U", 100, u"1"}, k, u"", u"U", 22},
      {k, {u"P1", 400, u"1"}, k, u"", u"P1", 23},
      {k, {u"PN", 100, u"1"}, k, u"", u"PN", 24},
      {k, {u"PN", 100, u"K1"}, k, u"", u"PN", 19},
      {k, {u"US", 100, u"1"}, k, u"", u"US", 25},
      {k, {u"NS", 100, u"1"}, k, u"", u"NS", 26},
      {k, {u"NE", 100, u"1"}, k, u"", u"NE", 26},
      {k, {u"GX", 100, u"1"}, k, u"", u"GX", 28},
      {k, {u"S5", 100, u"1"}, k, u"", u"S5", 35},
      {k, {u"V", 100, u"1"}, k, u"", u"V", 37},
      {k, {u"V", 100, u"TS90"}, k, u"", u"V", 38},
      {k, {u"TV", 100, u"1"}, k, u"", u"TV", 38},
      {k, {u"PE", 100, u"1"}, k, u"", u"PE", 39},
      {k, {u"P", 100, u"PV"}, k, u"", u"V", 37},
      {k, {u"R", 100, u"1"}, k, u"", u"R", 8},
      {k, {u"RP", 100, u"1"}, k, u"", u"RP", 45},
      {k, {u"RP", 100, u"T1"}, k, u"", u"V", 37},
      {k, {u"F", 100, u"1"}, k, u"", u"F", 19},
      {k, {u"Z", 100, u"VK"}, k, u"", u"K", 17},
      {k, {u"Z", 100, u"RF"}, k, u"", u"Z", 0},
      {{u"", 0, u""}, {u"X", 0, u""}, {u"GX", 100, u"1"}, u"", u"GX", 28, 3},
      {{u"", 0, u""}, {u"X", 0, u""}, {u"K", 100, u"1", 0, 6}, u"", u"F", 19, 3},
      {k, {u"X", 0, u""}, {u"GX", 100, u"1"}, u"", u"K", 17, 1},
      {{u"K", 100, u"1", 0, 7}, {u"X", 0, u""}, {u"GX", 100, u"1"}, u"", u"F", 19, 1},
      {{u"K", 100, u"1", 0, 7}, {u"X", 0, u""}, {u"GX", 100, u"1", 0, 7}, u"", u"F", 17, 1},
      {k, {u"FR", 100, u"US"}, {u"GX", 100, u"1"}, u"", u"K", 17},
      {k, {u"FR", -100, u"US"}, {u"GX", 100, u"1"}, u"", u"GX", 28},
      {k, {u"FR", 100, u"FU"}, {u"GX", 100, u"1"}, u"", u"GX", 28},
      {k, {u"FR", 100, u"SS"}, {u"GX", 100, u"1"}, u"", u"FR", 37},
      {k, {u"FR", 100, u"SS"}, {u"GX", 100, u"1"}, u"HPPE", u"P", 39},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.Rows({c.prev, c.row, c.next});
    const SegmentJointChoice j = ChooseSegmentJoint(f.ds, 2, 1, 20, 0, c.label);
    const std::string what = ToUtf8(c.row.kind + u" " + c.row.code + u" " + c.label);
    EXPECT_EQ(j.joint, c.joint) << what;
    EXPECT_EQ(j.kind, c.kind) << what;
    EXPECT_EQ(j.figureRow, c.figureRow) << what;
  }
}

}  // namespace
}  // namespace sayanami
