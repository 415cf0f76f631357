/*
 * Checks where DrawJointMark puts symbol 79 on a row between two plain K rows, by comparing the
 * recorded symbol calls with expected ones. A table varies pipe kind, code, restraint and
 * diameter, with a new fixture per case so that calls do not carry over. A second test mirrors the
 * drawing direction and repeats the call with zero offsets.
 */
#include "cad/drawers/joint_marks.h"

#include <gtest/gtest.h>

#include "cad/drawer_fixture.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::DrawerFixture;
using CallJointMarks = testing::RecordingDrawing::Call;

TEST(DrawJointMark, MarksByRestraintCodeAndJointEnds) {
  // The call passes x 100, gap 2 and length 6, so the near mark lands at 102 and the far one at
  // 108. When both appear the far one comes first, and the vector comparison depends on that
  // order.
  const CallJointMarks far{"sym", 79, 100 + 2 + 6, 6, 50, 1, {}};
  const CallJointMarks near{"sym", 79, 102, 6, 50, 0, {}};
  struct Case {
    std::u16string kind;
    std::u16string code;
    int16_t restraint;
    double diameter;
    std::vector<CallJointMarks> marks;
  };
  // For T1, T2 and the JFU codes the sign of the diameter picks the end: T1 on NS gives the far
  // mark at 100, the near one at -100 and none at 0.
  const Case cases[] = {
      {u"K", u"90", 8, 100, {far, near}}, {u"K", u"90", 5, 100, {far}},
      {u"K", u"90", 7, -100, {far}},      {u"K", u"90", 6, 100, {near}},
      {u"K", u"90", 9, 100, {near}},      {u"K", u"90", 4, 100, {}},
      {u"K", u"T1", 0, 100, {}},          {u"NS", u"T1", 0, 100, {far}},
      {u"NS", u"T1", 0, -100, {near}},    {u"NS", u"T1", 0, 0, {}},
      {u"NS", u"T2", 0, 100, {near}},     {u"GX", u"T2", 0, -100, {far}},
      {u"NS", u"-T1", 0, 100, {}},        {u"NS", u"F", 0, 100, {}},
      {u"NS", u"NSJFU", 0, 100, {}},      {u"GX", u"GXJFU", 0, 100, {far}},
      {u"GX", u"GXJFU", 0, -100, {near}}, {u"GX", u"GXJFS", 0, 100, {}},
      {u"S2", u"S2JFU", 15, 100, {far}},  {u"S2", u"S2JFS", 15, 100, {}},
      {u"K", u"KJFU", 15, 100, {}},
  };
  for (const Case& c : cases) {
    DrawerFixture f;
    f.Rows({{u"K", 100, u"1"}, {c.kind, c.diameter, c.code}, {u"K", 100, u"1"}});
    f.route.Restraint[2] = c.restraint;
    DrawJointMark(f.ds, 2, 100, 50, 2, 6);
    EXPECT_EQ(f.Symbols(), c.marks) << ToUtf8(c.kind + u" " + c.code) << " restraint "
                                    << c.restraint << " diameter " << c.diameter;
  }
}

// With XSign -1 the offsets are subtracted: 100 - 2 - 6 = 92 and 100 - 2 = 98. Zero offsets still
// give both marks, stacked at 100.
TEST(DrawJointMark, RightToLeftAndWithoutGaps) {
  DrawerFixture f;
  f.ds.XSign = -1;
  f.Rows({{u"K", 100, u"1"}, {u"K", 100, u"90"}, {u"K", 100, u"1"}});
  f.route.Restraint[2] = 8;
  DrawJointMark(f.ds, 2, 100, 50, 2, 6);
  DrawJointMark(f.ds, 2, 100, 50, 0, 0);
  EXPECT_EQ(f.Symbols(), (std::vector<CallJointMarks>{{"sym", 79, 92, -6, 50, 1, {}},
                                                      {"sym", 79, 98, -6, 50, 0, {}},
                                                      {"sym", 79, 100, -0.0, 50, 1, {}},
                                                      {"sym", 79, 100, -0.0, 50, 0, {}}}));
}

}  // namespace
}  // namespace sayanami
