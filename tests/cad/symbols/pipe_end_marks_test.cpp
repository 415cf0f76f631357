/*
 * Checks which marks DrawPipeEndMarks draws at the ends of a pipe piece, at what point and with
 * what turn, by mode, direction and liner codes. The expected records come from DrawSymbol with
 * kind 29 on the same fixture, so a case states only points and turns, and a change inside kind 29
 * does not upset the table. A second test reads circle centres directly to fix which way the marks
 * point.
 */
#include "cad/symbols/pipe_end_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cad/cad_fixture.h"
#include "cad/symbols/symbols.h"
#include "codes/route_rows_fixture.h"

namespace sayanami {
namespace {

using testing::CadFixture;
using DescribedPipeEndMarks = std::vector<std::string>;
using MarkPipeEndMarks = std::pair<double, double>;  // point and turn

struct CasePipeEndMarks {
  const char* what;
  int32_t mode;
  double xsign;
  std::u16string prevCode, nextCode;
  double c, d;
  std::vector<MarkPipeEndMarks> marks;
};

TEST(DrawPipeEndMarks, MarksByModeDirectionAndLiners) {
  // S(10) 2, x 0, a 2, b 1.5: T = 7.25.
  const CasePipeEndMarks cases[] = {
      {"11 right", 11, 1, u"1", u"1", 0, 0, {{-2, 180}, {7.25, 0}}},
      {"11 left", 11, -1, u"1", u"1", 0, 0, {{2, 0}, {-7.25, 180}}},
      {"11 right, liner after", 11, 1, u"1", u"R", 0, 0, {{-2, 180}, {9.25, 0}}},
      {"11 left, liner after", 11, -1, u"R", u"R", 0, 0, {{2, 0}, {-9.25, 180}}},
      {"12 right", 12, 1, u"R", u"R", 0, 0, {{0, 180}, {9.25, 0}}},
      {"12 left", 12, -1, u"1", u"1", 0, 0, {{0, 0}, {-9.25, 180}}},
      {"13 right", 13, 1, u"1", u"1", -1, 1, {{-1, 180}, {8.25, 0}}},
      {"13 left", 13, -1, u"1", u"1", -1, 1, {{-1, 0}, {-6.25, 180}}},
      {"14", 14, 1, u"1", u"R", 3, 0, {{3, 180}}},
      {"14 liner before, left", 14, -1, u"R", u"1", 3, 0, {{1, 180}}},
      {"15 liner before", 15, -1, u"R", u"1", 3, 0, {{5, 0}}},
      {"16", 16, 1, u"1", u"1", 0, 1, {{8.25, 0}}},
      {"16 liner after", 16, 1, u"1", u"R", 0, 1, {{10.25, 0}}},
      {"17 liner after", 17, 1, u"1", u"R", 0, 1, {{10.25, 180}}},
      {"17 left", 17, -1, u"1", u"1", 0, 1, {{-6.25, 180}}},
      {"0", 0, 1, u"R", u"R", 0, 0, {}},
      {"10", 10, 1, u"R", u"R", 0, 0, {}},
      {"18", 18, 1, u"R", u"R", 0, 0, {}},
  };
  // T is 2 + 1.5 - 1.5 + 5.25. A liner code R on the neighbour at that end, or mode 12 by itself,
  // moves the mark by S(10): 7.25 + 2 = 9.25. The offsets c and d are added without regard to
  // direction, so 13 left ends at -7.25 + 1 = -6.25.
  for (const CasePipeEndMarks& c : cases) {
    CadFixture f;
    f.settings.SAYANAMISUNPOU[10] = 2;
    testing::SetRoute(f.state,
                      {{u"GX", 150, c.prevCode}, {u"GX", 150, u"2"}, {u"GX", 150, c.nextCode}});
    f.ds.XSign = c.xsign;
    DescribedPipeEndMarks expected;
    for (const MarkPipeEndMarks& m : c.marks) {
      DrawSymbol(f.ds, 29, m.first, m.second, 50, 0);
      const DescribedPipeEndMarks one = f.TakeDescribed();
      expected.insert(expected.end(), one.begin(), one.end());
    }
    DrawPipeEndMarks(f.ds, c.mode, 2, 0, 50, 2, 1.5, c.c, c.d);
    EXPECT_EQ(f.TakeDescribed(), expected) << c.what;
  }
}

TEST(DrawPipeEndMarks, EndMarkRingsLieInsideThePiece) {
  CadFixture f;
  testing::SetRoute(f.state, {{u"GX", 150, u"1"}, {u"GX", 150, u"2"}, {u"GX", 150, u"1"}});
  // S(10) is not set here and keeps its default, the 5 in the sum below.
  DrawPipeEndMarks(f.ds, 12, 2, 100, 50, 20, 1.5, 0, 0);
  const auto circles = testing::RecordsOfKind(f.Take(), testing::JwcRecordKind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_DOUBLE_EQ(circles[0].numbers[0], 104.5);  // start mark at 100, turned 180
  // End mark at 100 + 20 + 5 + 1.5 - 1.5 + 5.25, turned 0: ring 4.5 before it.
  EXPECT_DOUBLE_EQ(circles[1].numbers[0], 125.75);
}

}  // namespace
}  // namespace sayanami
