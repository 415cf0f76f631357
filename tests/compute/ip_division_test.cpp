#include "compute/ip_division.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "compute/recalc_row.h"
#include "files/file_operations.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::RecordingServices;

struct RowIpDivision {
  std::u16string kind;
  double diameter;
  std::u16string code;
  double length1 = 0;
  double length2 = 0;
};

// A route of the bundled data set, each row recomputed as a loaded one, with
// its legs and lengths typed afterwards; then the end row.
struct IpDivisionRoute : ::testing::Test {
  testing::TestEnvironment env;
  RecordingServices services;
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  void SetUp() override {
    ApplySettingDefaults(state.settings, DefaultFolders{u"/d/", u"/c/"});
    state.settings.FILEDIR =
        WithTrailingSeparator(std::filesystem::path(SAYANAMI_DATA_DIR).u16string());
    ASSERT_EQ(LoadMasterCatalog(state, u"鞘並図1.DAT"), FileOpResult::Done);
    state.services = &services;
    state.settings.LEN = 50;
    state.settings.KATAOTIKAN = 0;
  }

  void Route(const std::vector<RowIpDivision>& rows) {
    int32_t r = 1;
    for (const RowIpDivision& row : rows) {
      t.PipeKind[r] = row.kind;
      t.Diameter[r] = row.diameter;
      t.ItemCode[r] = row.code;
      ++r;
    }
    t.RowCount = static_cast<int16_t>(rows.size());
    t.StationNo[r] = EndRowStation;
    t.ItemName[r] = kEndRowName;
    RecalcLoadedRows(state, 1, t.RowCount);
    r = 1;
    for (const RowIpDivision& row : rows) {
      t.Length1[r] = row.length1;
      t.Length2[r] = row.length2;
      ++r;
    }
  }

  void Station(int32_t r, int16_t no, double plus) {
    t.StationNo[r] = no;
    t.PlusStation[r] = plus;
    t.StationNoEntered[r] = 1;
    t.PlusEntered[r] = 1;
  }

  std::vector<std::u16string> Codes() const {
    std::vector<std::u16string> codes;
    for (int32_t r = 1; r <= t.RowCount; ++r) codes.push_back(t.ItemCode[r]);
    return codes;
  }
};

// The K 150 span of most cases: a pipe, a 45° bend (legs 200/200) at
// 0 + 0.000, the given middle rows, and a tee with a first leg of 250 at the
// given plus distance, then a pipe. The standard length is 5000 and the
// fittings take 450 off the span.
std::vector<RowIpDivision> KSpan(const std::vector<RowIpDivision>& middle) {
  std::vector<RowIpDivision> rows{{u"K", 150, u"1", 1, 5000}, {u"K", 150, u"45", 200, 200}};
  rows.insert(rows.end(), middle.begin(), middle.end());
  rows.push_back({u"K", 150, u"T150", 250, 250});
  rows.push_back({u"K", 150, u"1", 1, 5000});
  return rows;
}

const RowIpDivision kOnePipe{u"K", 150, u"1", 1, 5000};

// The worked example: a straight-pipe row of one pipe and the end fitting at
// 1 + 0.000: 49550 to divide, 9 pipes and a cut pipe of 4550 opened right
// before the end fitting.
TEST_F(IpDivisionRoute, WorkedExampleGivesNinePipesAndACutPipe) {
  Route(KSpan({kOnePipe}));
  Station(2, 0, 0);
  Station(4, 1, 0);
  const int16_t rows = t.RowCount;

  ASSERT_TRUE(CalculateIpDivision(state, 2));

  EXPECT_EQ(t.RowCount, rows + 1);
  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"45", u"1", u"2", u"T150", u"1"}));
  EXPECT_EQ(t.Length1[3], 9);
  EXPECT_EQ(t.Length2[3], 5000);
  EXPECT_EQ(t.ItemName[4], u"甲切管");
  EXPECT_EQ(t.Length2[4], 4550);
  EXPECT_EQ(t.Diameter[4], 150);
  EXPECT_EQ(t.PipeKind[4], u"K");
  EXPECT_GT(t.KindIndex[4], 0);  // refreshed as a loaded row
  // The end fitting, a tee, keeps its typed station: the division measured
  // to a typed tee, gate valve, branch or reducer, and the station stays the
  // user's. The start's stays typed too.
  EXPECT_EQ(t.StationNoEntered[5], 1);
  EXPECT_EQ(t.PlusEntered[5], 1);
  EXPECT_EQ(t.StationNoEntered[2], 1);
  EXPECT_TRUE(env.boxes.shown.empty());
}

// A span that ends on a pipe row: the cut pipe opens in its place, so the
// pipe row with the end station moves down one row, its station now a computed
// value (flags cleared, the number kept until the next station calculation
// recomputes it, which leaves a run row without one).
TEST_F(IpDivisionRoute, AnEndStationOnAPipeRowMovesBelowTheCutPipeAsComputed) {
  Route({kOnePipe, {u"K", 150, u"45", 200, 200}, kOnePipe, {u"K", 150, u"T150", 250, 250}});
  Station(1, 0, 0);
  Station(3, 1, 0);

  ASSERT_TRUE(CalculateIpDivision(state, 1));

  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"45", u"2", u"1", u"T150"}));
  EXPECT_EQ(t.Length1[1], 9);
  EXPECT_EQ(t.Length2[3], 4600);
  EXPECT_EQ(t.StationNo[4], 1);
  EXPECT_EQ(t.StationNoEntered[4], 0);
  EXPECT_EQ(t.PlusEntered[4], 0);
  EXPECT_EQ(t.StationNoEntered[1], 1);
}

// An end valve of the valve kind takes its standard length from the pipe
// before it, and the new cut pipe goes before that pipe.
TEST_F(IpDivisionRoute, CutPipeBeforeThePipeRowOfAnEndValve) {
  Route({kOnePipe, {u"K", 150, u"45", 200, 200}, kOnePipe, {u"Z", 150, u"VK", 250, 250}, kOnePipe});
  Station(2, 0, 0);
  Station(4, 1, 0);

  ASSERT_TRUE(CalculateIpDivision(state, 2));

  EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"45", u"2", u"1", u"VK", u"1"}));
  EXPECT_EQ(t.Length2[3], 4550);
  EXPECT_EQ(t.Length1[4], 9);
}

// A row the division opens goes inside the span, after its start row, also
// where the row the division would open it before (the last row that holds
// pipe, or for an end of the valve kind the row before that one) is the
// start row or lies before it; and a valve-kind row takes its standard
// length from the row before it only where that row is part of the span.
TEST_F(IpDivisionRoute, RowsItOpensStayInsideTheSpan) {
  struct Span {
    int32_t start;
    double startPlus;
    int32_t end;  // the row whose station ends the span
    int16_t endNo;
    double endPlus;
  };
  struct Opened {
    int32_t row;
    double length, diameter;
  };
  struct Case {
    const char* name;
    std::vector<RowIpDivision> rows;
    Span span;
    std::vector<std::u16string> codes;
    Opened cut;
    int32_t straight;  // 0: no straight row checked
    double pipes;
  };
  const RowIpDivision bend{u"K", 150, u"45", 200, 200};
  const RowIpDivision valve{u"Z", 150, u"VK", 250, 250};
  const std::vector<Case> cases{
      // The end of the route ends the span, so its last pipe row is the
      // start row itself: 7000 - 5000 of its pipe = 2000, cut after it.
      {"straight start row before the end of the route",
       {bend, kOnePipe},
       {2, 0.2, 3, 0, 7.2},
       {u"45", u"1", u"2"},
       {3, 2000, 150},
       2,
       1},
      // The valve takes the length of the bend's kind (K, 5000): 3000 less
      // the bend's second leg 200 and the valve's first 250 = 2550, cut
      // between the bend and the valve.
      {"end valve right after the start bend",
       {kOnePipe, bend, valve, kOnePipe},
       {2, 0, 3, 0, 3},
       {u"1", u"45", u"2", u"VK", u"1"},
       {3, 2550, 150},
       0,
       0},
      // 50000 - 450 = 49550: a straight row opens before the valve, the cut
      // pipe before it: 9 pipes and 4550.
      {"end valve right after the start bend, a straight row opened",
       {kOnePipe, bend, valve, kOnePipe},
       {2, 0, 3, 1, 0},
       {u"1", u"45", u"2", u"1", u"VK", u"1"},
       {3, 4550, 150},
       4,
       9},
      // A φ150 × 100 reducer before a φ100 valve: the reducer counts on its
      // larger side, so the span's last pipe row is the reducer, and the
      // cut pipe after it takes the valve's size. 3000 less the valve's
      // first leg 250 = 2750 (the reducer's legs lie before its station;
      // the standard length is the reducer's kind and size, 5000).
      {"end valve right after a start reducer",
       {kOnePipe,
        {u"K", 150, u"K100", 300, 0},
        {u"Z", 100, u"VK", 250, 250},
        {u"K", 100, u"1", 1, 4000}},
       {2, 0, 3, 0, 3},
       {u"1", u"K100", u"2", u"VK", u"1"},
       {3, 2750, 100},
       0,
       0},
      // A valve-kind pipe after a flexible pipe, from its own station to the
      // end of the route: 7914 - 2074 = 5840, its one pipe of 5000 (the
      // valve kind's at 200) and a cut pipe of 840 after it.
      {"valve-kind pipe after a flexible pipe",
       {{u"Z", 200, u"NEJUU", 0, 840}, {u"Z", 200, u"1", 1, 5000}},
       {2, 2.074, 3, 0, 7.914},
       {u"NEJUU", u"1", u"2"},
       {3, 840, 200},
       2,
       1},
      // The same pipe starting the route: its own kind gives the 5000 (row
      // 0 has none): 7000 - 5000 = 2000.
      {"valve-kind pipe starting the route",
       {{u"Z", 200, u"1", 1, 5000}},
       {1, 0, 2, 0, 7},
       {u"1", u"2"},
       {2, 2000, 200},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(c.rows);
    Station(c.span.start, 0, c.span.startPlus);
    Station(c.span.end, c.span.endNo, c.span.endPlus);
    const RouteTable before = t;

    ASSERT_TRUE(CalculateIpDivision(state, c.span.start));

    EXPECT_EQ(Codes(), c.codes);
    for (int32_t r = 1; r <= c.span.start; ++r) {
      SCOPED_TRACE(r);
      EXPECT_EQ(t.ItemCode[r], before.ItemCode[r]);
      EXPECT_EQ(t.Length1[r], before.Length1[r]);
      EXPECT_EQ(t.Length2[r], before.Length2[r]);
      EXPECT_EQ(t.PlusStation[r], before.PlusStation[r]);
    }
    // The cut pipe continues the start row's run, also before a valve.
    EXPECT_EQ(t.Length2[c.cut.row], c.cut.length);
    EXPECT_EQ(t.PipeKind[c.cut.row], c.rows[static_cast<size_t>(c.span.start - 1)].kind);
    EXPECT_EQ(std::fabs(t.Diameter[c.cut.row]), c.cut.diameter);
    if (c.straight != 0) {
      EXPECT_EQ(t.Length1[c.straight], c.pipes);
    }
    ResetRoute(t);
  }
}

// A span from a straight start row to the end of the route that is shorter
// than one pipe (K 150, 5000): the start row holds no whole pipe and becomes
// the cut pipe in its own place, keeping its kind, size and typed start
// station; the end row stays right after it with the end station.
// - After a bend, 0＋0.2 .. 0＋3.2: 3000 - 0 fittings = 3000 < 5000, Int(3000
//   / 5000) = 0 pipes, a cut pipe of 3000 on row 2.
// - The route's first row, 0＋0 .. 0＋0.001: 1 mm, a cut pipe of 1 on row 1.
TEST_F(IpDivisionRoute, AStraightStartRowShorterThanAPipeBecomesTheCutPipe) {
  struct Case {
    std::vector<RowIpDivision> rows;
    double startPlus, endPlus, cut;
  };
  const std::vector<Case> cases{
      {{{u"K", 150, u"45", 200, 200}, kOnePipe}, 0.2, 3.2, 3000},
      {{kOnePipe}, 0, 0.001, 1},
  };
  for (const Case& c : cases) {
    const auto start = static_cast<int32_t>(c.rows.size());
    SCOPED_TRACE(start);
    Route(c.rows);
    Station(start, 0, c.startPlus);
    Station(start + 1, 0, c.endPlus);

    ASSERT_TRUE(CalculateIpDivision(state, start));

    EXPECT_EQ(t.RowCount, start);
    EXPECT_EQ(t.ItemCode[start], u"2");
    EXPECT_EQ(t.PipeKind[start], u"K");
    EXPECT_EQ(std::fabs(t.Diameter[start]), 150);
    EXPECT_EQ(t.Length1[start], 0);
    EXPECT_EQ(t.Length2[start], c.cut);
    EXPECT_EQ(t.PlusStation[start], c.startPlus);
    EXPECT_EQ(t.PlusEntered[start], 1);
    EXPECT_EQ(t.ItemName[start + 1], kEndRowName);
    EXPECT_EQ(t.PlusStation[start + 1], c.endPlus);
    ResetRoute(t);
  }
}

// Exactly two standard lengths: two pipes and no cut pipe; an old cut pipe of
// the span is taken into the sum, gets length 0 and goes.
TEST_F(IpDivisionRoute, ExactlyTwoStandardLengthsLeaveNoCutPipe) {
  struct Case {
    const char* name;
    std::vector<RowIpDivision> middle;
    int32_t rowChange;
  };
  const std::vector<Case> cases{
      {"straight row only", {kOnePipe}, 0},
      {"with an old cut pipe", {kOnePipe, {u"K", 150, u"2", 0, 300}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route(KSpan(c.middle));
    Station(2, 0, 0);
    Station(static_cast<int32_t>(3 + c.middle.size()), 0, 10.45);  // 10450 - 450 = 2 x 5000
    const int16_t rows = t.RowCount;

    ASSERT_TRUE(CalculateIpDivision(state, 2));

    EXPECT_EQ(t.RowCount, rows + c.rowChange);
    EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"45", u"1", u"T150", u"1"}));
    EXPECT_EQ(t.Length1[3], 2);
    ResetRoute(t);
  }
}

// Bend points at the two ends: a slope U45 .. D45 on a 45° bend measures the
// span along the slope (10000 / cos 45° = 14142); unequal angles leave it as
// measured.
TEST_F(IpDivisionRoute, SlopeAndOffsetCorrections) {
  struct Case {
    std::u16string startCode, startBend, endCode, endBend;
    double pipes, cut;
  };
  const std::vector<Case> cases{
      {u"45", u"", u"T150", u"", 1, 4550},
      {u"45", u"U45", u"T150", u"D45", 2, 3692},  // 14142 - 450 = 13692
      {u"45", u"D45", u"T150", u"U45", 2, 3692},
      {u"45", u"U45", u"T150", u"D22", 1, 4550},
      {u"45", u"S", u"T150", u"O", 2, 3692},  // the codes' signs differ: divided by cos 45°
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.startCode + u" " + c.startBend + u" / " + c.endCode + u" " + c.endBend));
    Route({kOnePipe,
           {u"K", 150, c.startCode, 200, 200},
           kOnePipe,
           {u"K", 150, c.endCode, 250, 250},
           kOnePipe});
    Station(2, 0, 0);
    Station(4, 0, 10);
    t.BendPoint[2] = c.startBend;
    t.BendPoint[4] = c.endBend;

    ASSERT_TRUE(CalculateIpDivision(state, 2));

    const int32_t straight = 3, cut = 4;
    EXPECT_EQ(t.ItemCode[straight], u"1");
    EXPECT_EQ(t.Length1[straight], c.pipes);
    EXPECT_EQ(t.ItemCode[cut], u"2");
    EXPECT_EQ(t.Length2[cut], c.cut);
    ResetRoute(t);
  }
}

// A span inside a slope or offset whose bends do not both end it lays, for
// the part inside, that part's plan distance along the pipe. K 150, 45°
// bends (legs 200 | 200), tees (250 | 250), pipes of one 5,000 each; the
// stations 10,000 apart.
// - Inside: tee (0＋10) to the closing bend (0＋20) of U45 .. D45: 10,000
//   / cos 45° = 14,142, less the tee's 250 and the bend's 200: 13,692, two
//   pipes and a cut pipe of 3,692. Between S45 .. O45 (45° and 45°, the
//   stations along the two other sides): 10,000 × sin 90° / (sin 45° +
//   sin 45°) = 7,071, less 450: one pipe and 1,621.
TEST_F(IpDivisionRoute, ASpanInsideASlopeOrOffsetIsLaidAlongIt) {
  const struct {
    const char16_t* opening;
    const char16_t* closing;
    double pipes, cut;
  } cases[] = {{u"U45", u"D45", 2, 3692}, {u"D45", u"U45", 2, 3692}, {u"S45", u"O45", 1, 1621}};
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.opening));
    Route({kOnePipe,
           {u"K", 150, u"45", 200, 200},
           kOnePipe,
           {u"K", 150, u"T150", 250, 250},
           kOnePipe,
           {u"K", 150, u"45", 200, 200},
           kOnePipe});
    Station(4, 0, 10);
    Station(6, 0, 20);
    t.BendPoint[2] = c.opening;
    t.BendPoint[6] = c.closing;

    ASSERT_TRUE(CalculateIpDivision(state, 4));

    EXPECT_EQ(Codes(),
              (std::vector<std::u16string>{u"1", u"45", u"1", u"T150", u"1", u"2", u"45", u"1"}));
    EXPECT_EQ(t.Length1[5], c.pipes);
    EXPECT_EQ(t.Length2[6], c.cut);
    ResetRoute(t);
  }
}

// A span across one bend of a slope (U45 on row 4, D45 on row 8): the part
// outside is laid as measured, the part inside along the slope. Tees at
// 0＋0, 0＋10 and 0＋20 on rows 2, 6 and 10, pipes of one 5,000 between.
// - Into the slope, from row 2: the tee's 250, the pipe of row 3 (5,000)
//   and the bend's first leg 200 lie outside (5,450 of plan); the bend's
//   second leg and the tee's first (450) inside, 450 cos 45° = 318.198 of
//   plan. 10,000 − 5,768.198 = 4,231.802 of plan is left to row 5, the
//   last pipe row, inside: 4,231.802 / cos 45° = 5,984.672 of pipe. The
//   span is 5,900 + 5,984.672 = 11,885 of pipe; less the fittings (900) and
//   the kept pipe of row 3 (5,000): 5,985, one pipe and a cut pipe of 985.
// - Out of it, from row 6: the tee's 250, the pipe of row 7 and the bend's
//   200 inside (5,450 cos 45° = 3,853.732 of plan), its 200 and the tee's
//   250 outside; 10,000 − 4,303.732 = 5,696.268 left to row 9, outside, as
//   pipe: 5,900 + 5,696.268 = 11,596; less 900 and 5,000: one pipe and 696.
TEST_F(IpDivisionRoute, ASpanAcrossASlopeBendIsLaidAlongItsPartInside) {
  const struct {
    int32_t start;
    int32_t pipeRow;
    double cut;
  } cases[] = {{2, 5, 985}, {6, 9, 696}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const RowIpDivision tee{u"K", 150, u"T150", 250, 250};
    const RowIpDivision bend{u"K", 150, u"45", 200, 200};
    Route({kOnePipe, tee, kOnePipe, bend, kOnePipe, tee, kOnePipe, bend, kOnePipe, tee, kOnePipe});
    Station(2, 0, 0);
    Station(6, 0, 10);
    Station(10, 0, 20);
    t.BendPoint[4] = u"U45";
    t.BendPoint[8] = u"D45";

    ASSERT_TRUE(CalculateIpDivision(state, c.start));

    EXPECT_EQ(t.ItemCode[c.pipeRow], u"1");
    EXPECT_EQ(t.Length1[c.pipeRow], 1);
    EXPECT_EQ(t.ItemCode[c.pipeRow + 1], u"2");
    EXPECT_EQ(t.Length2[c.pipeRow + 1], c.cut);
    EXPECT_EQ(t.ItemCode[c.pipeRow + 2], u"T150");
    ResetRoute(t);
  }
}

// An offset whose start row is a straight pipe has no bend angle to solve
// with (sin a1 = 0): the span stays as measured, as without bend points.
TEST_F(IpDivisionRoute, OffsetFromAStraightStartRowIsLeftAsMeasured) {
  for (const std::u16string startBend : {u"", u"S"}) {
    SCOPED_TRACE(ToUtf8(startBend));
    Route({kOnePipe, kOnePipe, kOnePipe, {u"K", 150, u"45", 450, 200}, kOnePipe});
    Station(2, 0, 0);
    Station(4, 0, 10);
    t.BendPoint[2] = startBend;
    t.BendPoint[4] = startBend.empty() ? u"" : u"O";

    ASSERT_TRUE(CalculateIpDivision(state, 2));

    // 10000 - 450 less the kept pipe of row 2: 4550, no pipe for row 3.
    EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"1", u"2", u"45", u"1"}));
    EXPECT_EQ(t.Length1[2], 1);
    EXPECT_EQ(t.Length2[3], 4550);
    ResetRoute(t);
  }
}

// A straight-pipe row or an old cut pipe that the span no longer needs goes,
// and the new cut pipe still lands before the end fitting (the end row moves
// up with the deletion).
TEST_F(IpDivisionRoute, DeletedRowMovesTheEndRowUp) {
  const std::vector<std::vector<RowIpDivision>> middles{{kOnePipe}, {{u"K", 150, u"2", 0, 0}}};
  for (const auto& middle : middles) {
    SCOPED_TRACE(ToUtf8(middle[0].code));
    Route(KSpan(middle));
    Station(2, 0, 0);
    Station(4, 0, 3);  // 3000 - 450 = 2550: less than one pipe
    const int16_t rows = t.RowCount;

    ASSERT_TRUE(CalculateIpDivision(state, 2));

    EXPECT_EQ(t.RowCount, rows);
    EXPECT_EQ(Codes(), (std::vector<std::u16string>{u"1", u"45", u"2", u"T150", u"1"}));
    EXPECT_EQ(t.Length2[3], 2550);
    EXPECT_EQ(t.Length1[4], 250);
    ResetRoute(t);
  }
}

// A span that cannot be divided changes nothing, not even the typed marks of
// its two stations (a reducer at the start keeps its own too), and says
// why: fittings longer than the span (100 against the legs 200 and 250), an
// end station behind the start, no station up to the end of the route, or
// an offset of two 90° bends (the pipe between runs across the stations).
TEST_F(IpDivisionRoute, ASpanThatCannotBeDividedChangesNothing) {
  struct Case {
    std::u16string startCode, startBend, endCode, endBend;
    double endPlus;  // -1: the end bend carries no station
    IpDivisionResult result;
    int32_t endRow;
  } cases[] = {
      {u"45", u"", u"T150", u"", 10.1, IpDivisionResult::FittingsTooLong, 4},
      {u"K100", u"", u"T150", u"", 10.1, IpDivisionResult::FittingsTooLong, 4},
      {u"45", u"", u"T150", u"", 5, IpDivisionResult::NoSpan, 4},
      {u"45", u"", u"T150", u"", -1, IpDivisionResult::EndWithoutStation, 6},
      {u"90", u"S", u"90", u"O", 20, IpDivisionResult::OffsetAcross, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.startCode + u" " + c.endCode) + " " + std::to_string(c.endPlus));
    Route({kOnePipe,
           {u"K", 150, c.startCode, 200, 200},
           kOnePipe,
           {u"K", 150, c.endCode, 250, 250},
           kOnePipe});
    Station(2, 0, 10);
    if (c.endPlus >= 0) Station(4, 0, c.endPlus);
    t.StationNo[6] = 0;  // the end row before any station calculation
    t.BendPoint[2] = c.startBend;
    t.BendPoint[4] = c.endBend;
    const RouteTable before = t;

    const IpDivisionOutcome outcome = CalculateIpDivision(state, 2);

    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.row, 2);
    EXPECT_EQ(outcome.endRow, c.endRow);
    EXPECT_TRUE(t == before);
    ResetRoute(t);
  }
}

// NS joints: a liner opens after the bend at each end of the span, and the
// cut pipe gives up the liner's leg.
TEST_F(IpDivisionRoute, LinersOpenBesideNsFittings) {
  Route({{u"NS", 150, u"1", 1, 5000},
         {u"NS", 150, u"45", 200, 200},
         {u"NS", 150, u"1", 1, 5000},
         {u"NS", 150, u"45", 250, 250},
         {u"NS", 150, u"1", 1, 5000}});
  Station(2, 0, 0);
  Station(4, 1, 0);
  const int16_t rows = t.RowCount;

  ASSERT_TRUE(CalculateIpDivision(state, 2));

  EXPECT_EQ(t.RowCount, rows + 3);
  EXPECT_EQ(Codes(),
            (std::vector<std::u16string>{u"1", u"45", u"R", u"1", u"2", u"45", u"R", u"1"}));
  EXPECT_EQ(t.Length1[4], 9);
  ASSERT_GT(t.Length2[3], 0);
  EXPECT_EQ(t.Length2[5], 4550 - t.Length2[3]);
}

// The faults: a zero standard length (a straight-pipe row without one, or no
// catalogue length for a row the division would insert) is told, and
// rows that do not fit are refused; either way the route stays as it was.
TEST_F(IpDivisionRoute, FaultsChangeNothing) {
  struct Case {
    const char* name;
    std::u16string kind;
    int32_t rowCount;  // 0: as routed
    bool zeroPipeLength;
    bool noCatalogueLength;
    IpDivisionResult result;
    int32_t row;  // the row named as lacking its length
  };
  const std::vector<Case> cases{
      {"straight row without a length", u"K", 0, true, false, IpDivisionResult::NoPipeLength, 3},
      {"no standard length for the new straight row", u"K", 0, false, true,
       IpDivisionResult::NoPipeLength, 0},
      {"no room for the cut pipe", u"K", 501, false, false, IpDivisionResult::NoRoom, 0},
      {"no room for the liner after the cut pipe", u"NS", 500, false, false,
       IpDivisionResult::NoRoom, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Route({{c.kind, 150, u"1", 1, 5000},
           {c.kind, 150, u"45", 200, 200},
           {c.kind, 150, u"1", 1, c.zeroPipeLength ? 0.0 : 5000.0},
           {c.kind, 150, u"45", 250, 250},
           {c.kind, 150, u"1", 1, 5000}});
    if (c.noCatalogueLength) {
      // No straight-pipe row in the span, and a size the catalogue lacks.
      t.ItemCode[3] = u"T150";
      t.SizeIndex[4] = 0;
    }
    if (c.rowCount != 0) t.RowCount = static_cast<int16_t>(c.rowCount);
    Station(2, 0, 0);
    Station(4, 1, 0);
    env.boxes.shown.clear();
    const RouteTable before = t;

    const IpDivisionOutcome outcome = CalculateIpDivision(state, 2);
    EXPECT_FALSE(outcome);
    EXPECT_EQ(outcome.result, c.result);
    EXPECT_EQ(outcome.row, c.row);

    EXPECT_TRUE(t == before);
    ResetRoute(t);
  }
}

// Below the cap the same division goes ahead and may use row 501.
TEST_F(IpDivisionRoute, CutPipeFitsAtFiveHundredRows) {
  Route(KSpan({kOnePipe}));
  t.RowCount = 500;
  Station(2, 0, 0);
  Station(4, 1, 0);

  ASSERT_TRUE(CalculateIpDivision(state, 2));

  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.Length2[4], 4550);
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

// A refused or failed division also keeps the open slope, the pending bend
// allowance and the settings the commands change.
TEST_F(IpDivisionRoute, FaultsKeepTheSlopeAllowanceAndSettings) {
  for (int16_t rowCount : {int16_t{0}, int16_t{501}}) {
    SCOPED_TRACE(rowCount);
    Route(KSpan({{u"K", 150, u"1", 1, rowCount == 0 ? 0.0 : 5000.0}}));
    if (rowCount != 0) t.RowCount = rowCount;
    Station(2, 0, 0);
    Station(4, 1, 0);
    state.OpenSlopeBend = u"U15";
    state.PendingBendAllowance = 120;
    state.settings.SOUENTYOU = kTotalStationAll;
    state.settings.SOKUTENNKAGENN = kStationCountDown;
    const RouteTable before = t;

    EXPECT_EQ(CalculateIpDivision(state, 2).result,
              rowCount == 0 ? IpDivisionResult::NoPipeLength : IpDivisionResult::NoRoom);

    EXPECT_TRUE(t == before);
    EXPECT_EQ(state.OpenSlopeBend, u"U15");
    EXPECT_EQ(state.PendingBendAllowance, 120);
    EXPECT_EQ(state.settings.SOUENTYOU, kTotalStationAll);
    EXPECT_EQ(state.settings.SOKUTENNKAGENN, kStationCountDown);
    ResetRoute(t);
  }
}

}  // namespace
}  // namespace sayanami
