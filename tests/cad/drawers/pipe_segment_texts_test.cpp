/*
 * Checks the text side of a pipe piece: which labels are written, where they stand and where the
 * station marks go with them. Pieces are drawn in mode 0 from x 100 on the line y 50, and the
 * written texts are then taken from the fixture. Runs of several pipes replace the caller's label
 * with count texts whose choice depends on the cut code and the TYOKUKAN setting. The remaining
 * tests cover wide labels, count heights and the sideways shift near a socket.
 */
#include <gtest/gtest.h>

#include "cad/annotations/station_marks.h"
#include "cad/drawer_fixture.h"
#include "cad/drawers/pipe_segment.h"
#include "codes/cut_pipe_code.h"
#include "codes/size_angle_texts.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using testing::JwcRecord;

struct Drawn {
  double x, accA, accB;
  std::u16string label;
};

// Both accumulators start from the same accA, which tells the drawer how far into the run the
// piece begins; 0 means the run start. The final y is dropped.
Drawn DrawPipeSegmentTexts(DrawerFixture& f, int32_t row, double length, std::u16string label,
                           double accA = 7) {
  Drawn d{100, accA, accA, std::move(label)};
  double y = 50;
  DrawPipeSegment(f.ds, row, 0, length, d.accA, d.accB, d.x, y, d.label);
  return d;
}

// A route whose row 2 holds `pipes` ductile pipes of 5 m, the joint after
// it (reversed: before it) of another type, so that its cut code is "31"
// (reversed "-31").
void DuctileRun(DrawerFixture& f, double pipes, bool reversed) {
  const double d = reversed ? -100 : 100;
  if (reversed)
    f.Rows({{u"T", 100, u"1", 1}, {u"K", d, u"1", 1, 1, pipes, 5000}, {u"K", 100, u"1", 1}});
  else
    f.Rows({{u"K", 100, u"1", 1}, {u"K", d, u"1", 1, 1, pipes, 5000}, {u"T", 100, u"1", 1}});
  // A failed ASSERT returns from this helper only, so the calling test would carry on with
  // SegmentTextFlag unset. The flag is what makes the drawer treat the row as a run with texts of
  // its own.
  ASSERT_EQ(CutPipeCode(f.state, 2), reversed ? u"-31" : u"31");
  f.ds.SegmentTextFlag = 1;
}

// A blank label writes no text but still places a mark. The cut pipe takes the first 20 of the 50,
// so the mark goes to the middle of the rest: 100 + 20 + 30 / 2 = 135. The count stays at 3
// because the hand-queued mark at 90 is replaced, while the one at 60 is kept.
TEST(PipeSegmentTexts, BlankCountOfACutRunMovesTheMarkPastTheCutPipe) {
  DrawerFixture f;
  f.settings.KANTYOUKINYU = 1;
  f.settings.HATAZAIRYOU = 1;
  f.settings.TYOKUKAN = 2;
  DuctileRun(f, 3, true);
  AddStationMark(f.ds, 1, 60, 0);
  AddStationMark(f.ds, 1, 90, 0);
  DrawPipeSegmentTexts(f, 2, 50, u" ");
  EXPECT_TRUE(f.TakeTexts().empty());
  ASSERT_EQ(f.ds.StationMarkCount, 3);
  EXPECT_EQ(f.ds.StationMarks.X[1], 60);
  EXPECT_EQ(f.ds.StationMarks.X[2], 100 + (50 - 20) / 2.0 + 20);
  EXPECT_EQ(f.ds.StationMarks.Row[2], 2);
}

TEST(PipeSegmentTexts, RunOfTwoPipesGetsTwoUnitLengthLabels) {
  DrawerFixture f;
  f.settings.HATAZAIRYOU = 1;
  DuctileRun(f, 2, false);
  const Drawn d = DrawPipeSegmentTexts(f, 2, 50, u"ignored");
  const std::u16string unit = PipeCountText(f.state, 14, 2);
  const auto texts = f.TakeTexts();
  ASSERT_EQ(texts.size(), 2u);
  // Half the length is 25 per pipe, and 0.8 of that, 20, is set aside at the far end for the cut
  // pipe. The first text is centred on the remaining 30 at 115, the second on the reserved part at
  // 140. The marks follow the same two positions.
  const double s3 = 25, y = 50 + 0.5 - 20;
  EXPECT_EQ(testing::Describe(texts[0]), ToUtf8(u"T cs " + NumberText(100 + (50 - 0.8 * s3) / 2) +
                                                u" " + NumberText(y) + u" " + unit));
  EXPECT_EQ(texts[1].numbers[0], 100 + 50 - 0.4 * s3);
  EXPECT_EQ(texts[1].text, unit);
  EXPECT_EQ(d.label, unit);
  ASSERT_EQ(f.ds.StationMarkCount, 3);
  EXPECT_EQ(f.ds.StationMarks.X[1], texts[0].numbers[0]);
  EXPECT_EQ(f.ds.StationMarks.X[2], texts[1].numbers[0]);
  EXPECT_EQ(d.accA, 57);
}

TEST(PipeSegmentTexts, RunTextsByCutCodeAndStyle) {
  struct Case {
    const char* what;
    int16_t tyokukan;
    double pipes;
    bool reversed;
    std::vector<double> textX;  // along the piece
    std::vector<int32_t> countTypes;
  };
  const double L = 60;
  // With code 31 and three pipes the far part is 0.8 * 60 / 3 = 16, so the texts are centred at 22
  // and 52. With -31 the cut pipe comes first and takes a fixed 20, giving 10 and 40 for two and
  // three pipes alike.
  const Case cases[] = {
      {"31, count", 2, 3, false, {(L - 16) / 2, L - 8}, {12, 10}},
      {"-31, mark, two", 1, 2, true, {10, 20 + (L - 20) / 2}, {14, 14}},
      {"-31, mark, three", 1, 3, true, {10, 20 + (L - 20) / 2}, {14, 12}},
      {"-31, count, two", 2, 2, true, {10, (L - 20) / 2 + 20}, {10, 10}},
      {"-31, count, three", 2, 3, true, {10, (L - 20) / 2 + 20}, {10, 12}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.settings.TYOKUKAN = c.tyokukan;
    DuctileRun(f, c.pipes, c.reversed);
    DrawPipeSegmentTexts(f, 2, L, u"x");
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), c.textX.size()) << c.what;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(texts[i].numbers[0], 100 + c.textX[i]) << c.what << " text " << i;
      EXPECT_EQ(texts[i].text, PipeCountText(f.state, c.countTypes[i], 2))
          << c.what << " text " << i;
    }
  }
}

TEST(PipeSegmentTexts, WideLabelStartsAtTheRunStartOneLineLower) {
  const std::u16string wide = u"ABCDEFGHIJKLMNOP";  // 16 bytes: 31.4 wide
  DrawerFixture f;
  f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1, 1, 1, 0}, {u"K", 100, u"1", 1}});
  // The label is 31.4 wide. On a piece of 10 at the run start it begins at x 100, so its centre is
  // 115.7, and it drops to y 26. On a piece of 40 it fits and stays at 30.5.
  DrawPipeSegmentTexts(f, 2, 10, wide, 0);
  DrawPipeSegmentTexts(f, 2, 40, wide, 0);
  DrawPipeSegmentTexts(f, 2, 10, wide, 5);
  const auto texts = f.TakeTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].numbers[0], 100 + 31.4 / 2);
  EXPECT_EQ(texts[0].numbers[1], 50 - 20 - 3.5 - 0.5);
  EXPECT_EQ(texts[1].numbers[1] - texts[0].numbers[1], 3.5 + 2 * 0.5);
  // In the middle of a run on a row with one leg length it stays centred.
  EXPECT_EQ(texts[2].numbers[0], 105);
}

TEST(PipeSegmentTexts, CountTextHeights) {
  struct Case {
    std::u16string label;
    int32_t jwcno;
    double y;
  };
  // JWCNO chooses the side of the line. N=1 stands close to it, at 50.5 or 47, and N=2 stands 2.5
  // further out on the same side, at 53 or 44.5.
  const Case cases[] = {
      {u"N=1", 0, 50.5},
      {u"N=1", 1, 47},
      {u"N=2", 0, 53},
      {u"N=2", 1, 44.5},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.settings.KANTYOUKINYU = 1;
    f.settings.JWCNO = c.jwcno;
    // Three pipes without the run flag: the far placement of a count.
    f.Rows({{u"K", 100, u"1", 1}, {u"K", 100, u"1", 1, 1, 3, 5000}, {u"K", 100, u"1", 1}});
    DrawPipeSegmentTexts(f, 2, 20, c.label);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].numbers[1], c.y) << ToUtf8(c.label) << " JWCNO " << c.jwcno;
    EXPECT_EQ(texts[0].numbers[0], 110 - 2.75 / 2) << "shifted off the joint";
  }
}

TEST(PipeSegmentTexts, FittingCountShiftsOnlyForItsSocketLeg) {
  struct Case {
    std::u16string label;
    double x;
  };
  // Leg 1234 mm on the socket side: mm, cm, m and m from cm all match.
  const Case cases[] = {
      {u"1234", 110 - 1.375}, {u"123", 110 - 1.375}, {u"1.234", 110 - 1.375},
      {u"1.23", 110 - 1.375}, {u"1.5", 110},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.settings.KANTYOUKINYU = 1;
    // Class codes 1 all along: the text moves back off the socket.
    f.Rows({{u"K", 100, u"1", 1, 1}, {u"K", 100, u"T100", 2, 1, 0, 1234}, {u"K", 100, u"1", 1, 1}});
    DrawPipeSegmentTexts(f, 2, 20, c.label);
    const auto texts = f.TakeTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].numbers[0], c.x) << ToUtf8(c.label);
  }
}

}  // namespace
}  // namespace sayanami
