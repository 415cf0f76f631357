#include "compute/open_slopes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recording_platform.h"

namespace sayanami {
namespace {

// A route of K rows whose 曲点 are given, row 1 first; an empty kind ("")
// in `kinds` ends a stretch there.
struct SlopeRoute {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;

  SlopeRoute(const std::vector<std::u16string>& bends, const std::vector<int32_t>& breaks = {}) {
    t.RowCount = static_cast<int16_t>(bends.size());
    for (size_t i = 0; i < bends.size(); ++i) {
      const int32_t r = static_cast<int32_t>(i) + 1;
      t.PipeKind[r] = u"K";
      t.BendPoint[r] = bends[i];
    }
    for (int32_t r : breaks) t.PipeKind[r].clear();
  }

  std::vector<int32_t> Rows() const {
    std::vector<int32_t> rows;
    for (const UnclosedSlope& s : UnclosedSlopesOf(env.state, 1, t.RowCount + 1))
      rows.push_back(s.row);
    return rows;
  }
};

// Which slope bend points no row closes: a pair is U and D with the same
// angle, in either order, taken in order along the stretch; a bend point
// that pairs with nothing, or opens a slope no later row closes, is left
// out; plane bends and side marks are no slopes.
TEST(UnclosedSlopes, WhichSlopesNoRowCloses) {
  struct Case {
    const char* what;
    std::vector<std::u16string> bends;
    std::vector<int32_t> breaks;
    std::vector<int32_t> unclosed;
  };
  const Case cases[] = {
      {"a slope alone", {u"", u"D45", u"", u""}, {}, {2}},
      {"closed by the other letter", {u"D45", u"", u"U45", u""}, {}, {}},
      {"U first, closed by D", {u"U22", u"", u"", u"D22"}, {}, {}},
      {"another angle does not close", {u"D45", u"", u"U22", u""}, {}, {1, 3}},
      {"the same letter does not close", {u"D45", u"D45", u""}, {}, {1, 2}},
      {"opened again after its pair", {u"D45", u"U45", u"", u"D45"}, {}, {4}},
      {"a lone one inside a closed slope", {u"D45", u"U22", u"U45"}, {}, {2}},
      {"a pair inside a slope left open", {u"D45", u"U22", u"", u"D22"}, {}, {1}},
      {"closed only in the next stretch", {u"D45", u"", u"", u"U45"}, {3}, {1, 4}},
      {"plane bends and side marks", {u"S45", u"DF45", u"U", u"O45"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SlopeRoute route(c.bends, c.breaks);
    EXPECT_EQ(route.Rows(), c.unclosed);
  }
}

// Set aside while the scope lives, put back after it, also on an error.
TEST(UnclosedSlopes, SetAsideForTheScopeOnly) {
  SlopeRoute route({u"D45", u"S22", u"", u"O22"});
  try {
    const UnclosedSlopesSetAside aside(route.env.state, 2, 2);
    ASSERT_EQ(aside.Slopes(), (std::vector<UnclosedSlope>{{1, u"D45"}}));
    EXPECT_EQ(route.t.BendPoint[1], u"");
    EXPECT_EQ(route.t.BendPoint[2], u"S22");
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(route.t.BendPoint[1], u"D45");
  EXPECT_EQ(ClosingBendPoint(u"D45"), u"U45");
  EXPECT_EQ(ClosingBendPoint(u"U11.25"), u"D11.25");
}

}  // namespace
}  // namespace sayanami
