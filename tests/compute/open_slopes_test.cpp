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

// Which slope bend points no pair takes: taken in order along the stretch,
// one opens a slope and the next closes it when it is the other letter
// with the same angle; otherwise the one that opened is left over. So a
// bend point between the two of a pair leaves them over; plane bends and
// side marks are no slopes.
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
      {"the nearer of two opening bends pairs", {u"D45", u"", u"D45", u"U45"}, {}, {1}},
      {"a stray one inside a slope leaves its bends over", {u"D45", u"U22", u"U45"}, {}, {1, 2, 3}},
      {"a pair inside a slope left open", {u"D45", u"U22", u"", u"D22"}, {}, {1}},
      {"nested slopes: the inner pair stays", {u"D45", u"D22", u"U22", u"U45"}, {}, {1, 4}},
      {"crossing slopes: none pairs", {u"D45", u"D22", u"U45", u"U22"}, {}, {1, 2, 3, 4}},
      {"closed only in the next stretch", {u"D45", u"", u"", u"U45"}, {3}, {1, 4}},
      {"plane bends and side marks", {u"S45", u"DF45", u"U", u"O45"}, {}, {}},
      {"plane bends between the two", {u"D45", u"S45", u"O22", u"U45"}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SlopeRoute route(c.bends, c.breaks);
    EXPECT_EQ(route.Rows(), c.unclosed);
  }
  // A row whose station number makes it an end row ends the stretch, as
  // the length pass will blank it.
  SlopeRoute ended({u"D45", u"", u"U45"});
  ended.t.StationNo[2] = SectionStation;
  EXPECT_EQ(ended.Rows(), (std::vector<int32_t>{1, 3}));
}

// The slope around each row, and the bend point that opened it, whatever
// the number of rows between its bends.
TEST(UnclosedSlopes, TheSlopeAroundEachRow) {
  std::vector<std::u16string> bends(20);
  bends[1] = u"S45";  // row 2
  bends[2] = u"U45";  // row 3: left over, row 4 opens nearer
  bends[3] = u"U45";
  bends[15] = u"D45";  // row 16 closes 4
  bends[16] = u"D22";  // row 17 opens, row 19 closes
  bends[18] = u"U22";
  const SlopeRoute route(bends);
  for (int32_t r = 1; r <= 21; ++r) {
    const SlopePair expected = r >= 4 && r <= 16    ? SlopePair{4, 16}
                               : r >= 17 && r <= 19 ? SlopePair{17, 19}
                                                    : SlopePair{};
    EXPECT_EQ(SlopeAround(route.t, r), expected) << "row " << r;
    EXPECT_EQ(OpenSlopeAt(route.t, r), r >= 4 && r <= 16    ? u"U45"
                                       : r >= 17 && r <= 19 ? u"D22"
                                                            : u"")
        << "row " << r;
  }
  EXPECT_EQ(route.Rows(), (std::vector<int32_t>{3}));
}

// The slopes paired once for a whole calculation are the ones each row's
// question pairs afresh, and the pairing holds only while its scope lives.
TEST(UnclosedSlopes, SlopesPairedOnceAreTheSlopesOfEveryRow) {
  std::vector<std::u16string> bends(24);
  bends[1] = u"S45";   // row 2
  bends[2] = u"U45";   // row 3: left over, row 4 opens nearer
  bends[3] = u"U45";   // row 4, closed by row 16
  bends[15] = u"D45";  // row 16
  bends[16] = u"D22";  // row 17, closed by row 19
  bends[18] = u"U22";  // row 19
  bends[20] = u"D45";  // row 21: its closing bend stands past the break
  bends[22] = u"U45";  // row 23
  SlopeRoute route(bends, {22});
  AppState& state = route.env.state;
  std::vector<SlopePair> each(25);
  for (int32_t r = 1; r <= 24; ++r) {
    const ClosedSlope s = ClosedSlopeAround(state, r);
    each[static_cast<size_t>(r)] = {s.opening, s.closing};
    EXPECT_EQ(each[static_cast<size_t>(r)], SlopeAround(route.t, r)) << "row " << r;
  }
  {
    const HeldSlopesScope held(state);
    ASSERT_TRUE(state.heldSlopes.held);
    ASSERT_EQ(state.heldSlopes.slopes.size(), 2u);
    EXPECT_EQ(state.heldSlopes.slopes[0].opening, 4);
    EXPECT_EQ(state.heldSlopes.slopes[0].closing, 16);
    EXPECT_EQ(state.heldSlopes.slopes[1].opening, 17);
    EXPECT_EQ(state.heldSlopes.slopes[1].closing, 19);
    {
      // A scope inside another holds what the outer one holds.
      const HeldSlopesScope inner(state);
    }
    ASSERT_TRUE(state.heldSlopes.held);
    for (int32_t r = 1; r <= 24; ++r) {
      const ClosedSlope s = ClosedSlopeAround(state, r);
      EXPECT_EQ((SlopePair{s.opening, s.closing}), each[static_cast<size_t>(r)]) << "row " << r;
      EXPECT_EQ(OpenSlopeAt(state, r), OpenSlopeAt(route.t, r)) << "row " << r;
    }
  }
  EXPECT_FALSE(state.heldSlopes.held);
  EXPECT_TRUE(state.heldSlopes.slopes.empty());
}

// A plan distance inside a slope is its pipe-centre distance times the
// cosine of the slope's angle, rounded once: 10,425 at 45° is 7,371.6,
// 7,372; 3 × 1,000.7 at 45° is 2,122.8, 2,123, where three shares rounded
// each (708 apiece) would give 2,124.
TEST(UnclosedSlopes, PlanDistanceIsTheRoundedProjection) {
  const ClosedSlope s{1, 5, 45};
  EXPECT_EQ(SlopePlanDistance(s, 10425), 7372);
  EXPECT_EQ(SlopePlanDistance(s, 3 * 1000.7), 2123);
  EXPECT_EQ(SlopePlanDistance({1, 5, 0}, 3002.1), 3002);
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
