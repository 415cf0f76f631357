// A K and NS route of the bundled data set through the station
// recalculation: pipes, bends, a gate valve, a reducer and an S-bend.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compute/core_services.h"
#include "compute/recalc_row.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "platform/paths.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// The core's services, counting the passes of the driver by its station
// calculations. This route is about station distances: its NS rows carry no
// liners, which the joint checks would report, so the station calculation
// is left out here (the sample routes run it for real).
class CountingServices : public CoreServices {
 public:
  CalcStatus CalculateStationsAndCheckJoints(AppState&, int32_t&) override {
    ++passes;
    return CalcStatus::Completed;
  }
  int32_t passes = 0;
};

struct TypedRow {
  std::u16string kind;
  double dia;
  std::u16string code;
  double l1, l2;
  int16_t l1Entered;
  std::u16string bend = {};
};

struct RouteRun : testing::TestEnvironment {
  CountingServices services;

  explicit RouteRun(const std::vector<TypedRow>& rows) {
    state.services = &services;
    ApplySettingDefaults(state.settings, DefaultFolders{u"/", u"/"});
    state.settings.FILEDIR =
        WithTrailingSeparator(std::filesystem::path(SAYANAMI_DATA_DIR).u16string());
    EXPECT_EQ(LoadMasterCatalog(state, u"鞘並図1.DAT"), FileOpResult::Done);
    RouteTable& t = state.route;
    int32_t r = 1;
    for (const TypedRow& row : rows) {
      t.PipeKind[r] = row.kind;
      t.Diameter[r] = row.dia;
      t.ItemCode[r] = row.code;
      t.Length1[r] = row.l1;
      t.Length2[r] = row.l2;
      t.Length1Entered[r] = row.l1Entered;
      t.BendPoint[r] = row.bend;
      ++r;
    }
    t.RowCount = static_cast<int16_t>(rows.size());
    RecalcLoadedRows(state, 1, t.RowCount, LoadedRowRederivation::OldLayout);
  }
};

// Rows as typed: pipes with their count typed, fittings with the catalogue's
// legs at their size.
const std::vector<TypedRow> kRoute = {
    {u"K", 100, u"1", 2, 4000, 1},     // 1  two K pipes
    {u"K", 100, u"90", 220, 220, 0},   // 2  90° bend
    {u"K", 100, u"1", 1, 4000, 1},     // 3
    {u"Z", 100, u"VN", 0, 420, 0},     // 4  gate valve with NS ends: K to NS
    {u"NS", 100, u"1", 1, 4000, 1},    // 5
    {u"NS", 100, u"45", 160, 160, 0},  // 6  45° bend
    {u"NS", 100, u"1", 1, 4000, 1},    // 7
    {u"NS", 100, u"K75", 0, 275, 0},   // 8  reducer 100 to 75
    {u"NS", 75, u"1", 1, 4000, 1},     // 9
    {u"NS", 75, u"SB150", 0, 0, 0},    // 10 S-bend, legs from the catalogue
    {u"NS", 75, u"1", 1, 4000, 1},     // 11
};

TEST(StationLengthRoute, KAndNsRouteConvergesWithTheStationLengthsOfTheRules) {
  RouteRun run(kRoute);
  int32_t row = 1;
  RecalculateStations(run.state, row);
  const RouteTable& t = run.state.route;

  // The end row 12 stops every pass. Without the station calculation no
  // station changes, so the second pass repeats the first one's stop row
  // (CentreLen1 8670, not 0) and the driver finishes.
  EXPECT_EQ(row, 12);
  for (const auto& box : run.boxes.shown) ADD_FAILURE() << ToUtf8(box.text);
  EXPECT_EQ(run.services.passes, 2);

  // Centre lengths from the centre-length phase: each fitting row carries
  // the run since the fitting before it (its pipes and legs), each pipe row
  // the leg of the fitting before it.
  const double centre[] = {0, 8220, 220, 4220, 420, 4580, 160, 4160, 4435, 4000, 4670, 8670};
  // Station lengths:
  //  1  first-row road (no S-bend code, no gate valve marked F next): the
  //     bend-point step gives CentreLen1 0; nothing is pending.
  //  2  rule 2 holds at the bend: the bend-point step gives CentreLen1 8220;
  //     no case of either chain holds (no joint or size change, no valve).
  //  3  ordinary road: cases 1-7 fail; case 8 fails (220 - 220 <> 8220);
  //     case 9: both neighbours have joint types, nothing. Stays 0.
  //  4  rule 2 at the valve: 4220 from the bend-point step; first chain
  //     case 2 (gate valve): none of the thirteen tests holds, so row 3
  //     takes its centre length 220; list 2b (row 3 has no second centre
  //     length): its last case finds 220 + 4000 + 0 = 4220, the valve's
  //     station length, so row 3 goes back to 0.
  //  5  ordinary road, case 9: 0 (case 8: 420 - 420 <> 4220).
  //  6  rule 2 at the bend: 4580.
  //  7  ordinary road: 0.
  //  8  ordinary road at the reducer: case 7 needs the next row of the same
  //     size (DN is 5); case 8 needs a station length on row 7; 0.
  //  9  rule 2 after the reducer: 4435 from the bend-point step (its centre
  //     length holds the reducer's 275); case 2 fails (a plain pipe), case 4
  //     needs a second centre length.
  //  10 ordinary road at the S-bend: case 1 needs a joint change ahead;
  //     case 8 fails (4000 - 4000 <> 4435); 0.
  //  11 ordinary road: a run end without a bend text runs no geometry; 0.
  //  12 the end row (after the data, rule 2 holds): 8670 from the bend-point
  //     step; second chain case 1 needs a bend text or no legs on row 11.
  const double station[] = {0, 8220, 0, 4220, 0, 4580, 0, 0, 4435, 0, 0, 8670};
  double sum = 0;
  for (int32_t r = 1; r <= 12; ++r) {
    EXPECT_EQ(t.CentreLen1[r], centre[r - 1]) << "row " << r;
    EXPECT_EQ(t.CentreLen2[r], 0) << "row " << r;
    EXPECT_EQ(t.StationLen1[r], station[r - 1]) << "row " << r;
    EXPECT_EQ(t.StationLen2[r], 0) << "row " << r;
    sum += t.StationLen1[r];
  }
  // The station lengths share out the whole route: 7 pipes of 4000, the
  // bends' legs 440 and 320, the valve 420, the reducer 275, the S-bend 670.
  EXPECT_EQ(sum, 28000 + 440 + 320 + 420 + 275 + 670);
  EXPECT_EQ(t.ItemName[12], u"終　了");
}

// A gate valve whose ends join the NS pipes before it is no station point of
// its own: its centre length runs on into the row after it. Where that row
// starts the centre length again (a tee, the end of the run), the valve
// keeps the run up to it as its station distance; where the run goes on (a
// liner and pipes) it has none. Either way the station lengths share out the
// whole route.
TEST(StationLengthRoute, NsGateValveCountsTheRunUpToItOnce) {
  const TypedRow pipes{u"NS", 150, u"1", 2, 5000, 1};
  const TypedRow valve{u"Z", 150, u"VN", 0, 460, 0};
  struct Case {
    const char* what;
    std::vector<TypedRow> rows;
    int32_t valveRow;
    double valveStation;  // StationLen1 of the valve row
    double total;         // the route's length
  };
  const Case cases[] = {
      {"bend, pipes, valve, tee",
       {pipes,
        {u"NS", 150, u"45", 180, 180, 0},
        {u"NS", 150, u"R", 0, 60, 0},
        pipes,
        valve,
        {u"NS", 150, u"T75", 185, 185, 0}},
       5,
       180 + 60 + 10000,
       10000 + 360 + 60 + 10000 + 460 + 370},
      {"pipes, valve, end", {pipes, valve}, 2, 10000, 10000 + 460},
      {"pipes, valve, liner, pipes",
       {pipes, valve, {u"NS", 150, u"R", 0, 60, 0}, pipes},
       2,
       0,
       10000 + 460 + 60 + 10000},
  };
  for (const Case& c : cases) {
    RouteRun run(c.rows);
    int32_t row = 1;
    RecalculateStations(run.state, row);
    const RouteTable& t = run.state.route;
    const int32_t end = static_cast<int32_t>(c.rows.size()) + 1;
    EXPECT_EQ(row, end) << c.what;
    EXPECT_EQ(t.StationLen1[c.valveRow], c.valveStation) << c.what;
    double sum = 0;
    for (int32_t r = 1; r <= end; ++r) sum += t.StationLen1[r] + t.StationLen2[r];
    EXPECT_EQ(sum, c.total) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
