#include "compute/insert_fitting_row.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compute/recalc_row.h"
#include "files/file_operations.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "support/recording_platform.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

using testing::RecordingServices;

struct Row {
  std::u16string kind;
  double diameter;
  std::u16string code;
};

// The bundled catalogue and a route typed row by row, each row recomputed as
// a loaded one; then the end row.
struct InsertRoute : ::testing::Test {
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
  }

  void Route(const std::vector<Row>& rows) {
    int32_t r = 1;
    for (const Row& row : rows) {
      t.PipeKind[r] = row.kind;
      t.Diameter[r] = row.diameter;
      t.ItemCode[r] = row.code;
      ++r;
    }
    t.RowCount = static_cast<int16_t>(rows.size());
    t.StationNo[r] = EndRowStation;
    t.ItemName[r] = kEndRowName;
    RecalcLoadedRows(state, 1, t.RowCount);
  }

  // What the editing paths do: raise RowCount (at most 501), then insert.
  bool Insert(int32_t row, int32_t side) {
    if (t.RowCount < MaxRowsWithAutomaticRows) ++t.RowCount;
    return InsertFittingRow(state, row, side);
  }
};

TEST_F(InsertRoute, LinerAfterAnNsValve) {
  Route({{u"NS", 100, u"1"}, {u"Z", 100, u"VN"}, {u"NS", 100, u"1"}});
  const RouteTable before = t;
  ASSERT_TRUE(Insert(3, -1));

  EXPECT_EQ(t.RowCount, 4);
  EXPECT_EQ(t.PipeKind[3], u"NS");
  EXPECT_EQ(t.ItemCode[3], u"R");
  EXPECT_EQ(t.ItemName[3], u"ライナ");
  EXPECT_EQ(t.ClassCode[3], 1);
  EXPECT_EQ(t.Category[3], 1);
  EXPECT_EQ(t.Diameter[3], 100);
  EXPECT_EQ(t.KindIndex[3], before.KindIndex[3]);  // the NS pipe's kind
  EXPECT_EQ(t.KindStatus[3], 0);
  EXPECT_GT(t.ItemIndex[3], 0);
  // The rows below moved down one place, the end row with them.
  EXPECT_EQ(t.ItemCode[4], u"1");
  EXPECT_EQ(t.StationNo[5], EndRowStation);
  EXPECT_EQ(t.ItemCode[2], u"VN");
  ASSERT_EQ(services.calls.size(), 1u);
  EXPECT_EQ(services.calls[0], (RecordingServices::Call{"RecalcTotalLength", 3, 0}));
}

TEST_F(InsertRoute, LinerFacingLeftBeforeTheValve) {
  // Built from the valve below it, turned to the left: class code 2, the
  // kind of the row above.
  Route({{u"NS", 100, u"1"}, {u"Z", 100, u"VN"}, {u"NS", 100, u"1"}});
  t.Diameter[2] = -100;
  const int16_t pipeKind = t.KindIndex[1];
  ASSERT_TRUE(Insert(2, +1));
  EXPECT_EQ(t.ItemCode[2], u"R");
  EXPECT_EQ(t.Diameter[2], -100);
  EXPECT_EQ(t.ClassCode[2], 2);
  EXPECT_EQ(t.Category[2], 1);
  EXPECT_EQ(t.KindIndex[2], pipeKind);
  EXPECT_EQ(t.ItemCode[3], u"VN");
}

TEST_F(InsertRoute, LinerBesideAUsPieceTakesTheFarSideSize) {
  Route({{u"NS", 100, u"1"}, {u"NS", 100, u"US150"}, {u"NS", 150, u"1"}});
  t.Diameter[3] = -150;
  ASSERT_TRUE(Insert(2, -1));  // between row 1 and the "US" piece, built from row 1
  EXPECT_EQ(t.Diameter[2], 100);
  for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
  Route({{u"NS", 100, u"1"}, {u"NS", 100, u"US150"}, {u"NS", 150, u"1"}});
  t.Diameter[3] = -150;
  ASSERT_TRUE(Insert(3, -1));  // after the piece, built from it: the size beyond
  EXPECT_EQ(t.Diameter[3], -150);
  EXPECT_EQ(t.ClassCode[3], 2);
}

TEST_F(InsertRoute, ValveCodesGiveTheJointBesideThem) {
  struct Case {
    std::u16string valve, kind;
  } cases[] = {{u"VG", u"GX"},  {u"VN", u"NS"}, {u"VE", u"NE"}, {u"VS", u"S2"},
               {u"VS5", u"S5"}, {u"VP", u"P"},  {u"V", u"Z"}};
  for (const Case& c : cases) {
    Route({{u"NS", 100, u"1"}, {u"Z", 100, c.valve}, {u"NS", 100, u"1"}});
    ASSERT_TRUE(Insert(3, -1));
    EXPECT_EQ(t.PipeKind[3], c.kind) << std::string(c.valve.begin(), c.valve.end());
    const bool liner = c.kind != u"P" && c.kind != u"Z";
    EXPECT_EQ(t.ItemCode[3], liner ? u"R" : (c.kind == u"P" ? u"PS" : u""));
    for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
  }
}

TEST_F(InsertRoute, PolyethyleneSocketBesideAReducer) {
  // A P reducer 150 x 100: the socket takes the other size when the reducer
  // faces it, else the reducer's own size.
  struct Case {
    double reducer;
    int32_t side;
    double expected;
  } cases[] = {{150, -1, 100}, {-150, -1, 150}, {-150, +1, 100}, {150, +1, 150}};
  for (const Case& c : cases) {
    for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
    Route({{u"P", 150, u"1"}, {u"P", 150, u"K100"}, {u"P", 100, u"1"}});
    t.Diameter[2] = c.reducer;
    const int32_t at = c.side < 0 ? 3 : 2;  // after the reducer, or before it
    ASSERT_TRUE(Insert(at, c.side));
    EXPECT_EQ(t.PipeKind[at], u"P");
    EXPECT_EQ(t.ItemCode[at], u"PS");
    EXPECT_EQ(t.ItemName[at], u"EFソケット");
    EXPECT_EQ(t.ClassCode[at], 3);
    EXPECT_EQ(t.Category[at], 4);
    EXPECT_EQ(t.Diameter[at], c.expected) << c.reducer << " side " << c.side;
  }
}

TEST_F(InsertRoute, PolyethyleneSocketTakesItsOwnSizesLengths) {
  // Between a P4 φ50 pipe and a P4 φ50 tee T20 the socket is of kind P:
  // φ50 is the sixth size of P4 (13, 20, 25, 30, 40, 50) but the first of
  // P (50, 75, 100, 150, 200), where the catalogue gives the EF socket
  // (0 | 105). (It read the sixth size of P, beyond its sizes: 0 | 0.)
  Route({{u"P4", 50, u"1"}, {u"P4", 50, u"T20"}});
  ASSERT_TRUE(Insert(2, -1));
  EXPECT_EQ(t.ItemCode[2], u"PS");
  EXPECT_EQ(t.SizeIndex[2], 1);
  EXPECT_EQ(t.Length1[2], 0);
  EXPECT_EQ(t.Length2[2], 105);
}

TEST_F(InsertRoute, PolyethyleneCollarBesideAReducer) {
  // Kind PE: a reducer coded "NS..." gives its other size with (side +1,
  // D > 0) or (side -1, D < 0); other reducer codes the other way round.
  struct Case {
    std::u16string code;
    double reducer;
    int32_t side;
    double expected;
  } cases[] = {
      {u"N20", 25, -1, 20},  {u"N20", -25, -1, 25},  {u"N20", -25, +1, 20}, {u"N20", 25, +1, 25},
      {u"NS20", 25, +1, 20}, {u"NS20", -25, -1, 20}, {u"NS20", 25, -1, 25},
  };
  for (const Case& c : cases) {
    for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
    Route({{u"PE", 25, u"1"}, {u"PE", 25, c.code}, {u"PE", 20, u"1"}});
    t.Diameter[2] = c.reducer;
    const int32_t at = c.side < 0 ? 3 : 2;
    ASSERT_TRUE(Insert(at, c.side));
    EXPECT_EQ(t.ItemCode[at], u"D");
    EXPECT_EQ(t.ClassCode[at], 3);
    EXPECT_EQ(t.Category[at], 4);
    EXPECT_EQ(t.Diameter[at], c.expected)
        << std::string(c.code.begin(), c.code.end()) << " " << c.reducer << " side " << c.side;
  }

  // A "VP" valve before a PE pipe, turned to the right: a PE collar.
  for (int32_t r = 0; r <= 506; ++r) ClearRow(t, r);
  Route({{u"P", 100, u"1"}, {u"Z", 100, u"VP"}, {u"PE", 100, u"1"}});
  t.Diameter[2] = 100;
  ASSERT_TRUE(Insert(3, -1));
  EXPECT_EQ(t.PipeKind[3], u"PE");
  EXPECT_EQ(t.ItemCode[3], u"D");
}

TEST_F(InsertRoute, OtherKindGetsNoCode) {
  Route({{u"K", 100, u"1"}, {u"K", 100, u"45"}});
  ASSERT_TRUE(Insert(3, -1));
  EXPECT_EQ(t.PipeKind[3], u"K");
  EXPECT_EQ(t.ItemCode[3], u"");
  EXPECT_EQ(t.Diameter[3], 0);
  EXPECT_EQ(t.KindStatus[3], 0);
}

TEST_F(InsertRoute, FullTableRefusesAndChangesNothing) {
  // 501 rows of data and the end row at 502: the shift would lose it.
  std::vector<Row> rows(501, Row{u"NS", 100, u"1"});
  rows[250] = Row{u"Z", 100, u"VN"};
  Route(rows);
  ASSERT_EQ(t.RowCount, 501);
  const RouteTable before = t;
  EXPECT_FALSE(Insert(252, -1));
  EXPECT_TRUE(t == before);
  EXPECT_TRUE(services.calls.empty());
}

TEST_F(InsertRoute, LastFreeRowIsUsed) {
  // 500 rows and the end row at 501: raised to 501, the end row moves to 502.
  std::vector<Row> rows(500, Row{u"NS", 100, u"1"});
  rows[250] = Row{u"Z", 100, u"VN"};
  Route(rows);
  ASSERT_TRUE(Insert(252, -1));
  EXPECT_EQ(t.RowCount, 501);
  EXPECT_EQ(t.ItemCode[252], u"R");
  EXPECT_EQ(t.StationNo[502], EndRowStation);
}

// A caller that raised RowCount from 500 itself lets the row go in over a
// deleted row waiting past the data; the default judges that row as data.
TEST_F(InsertRoute, RoomCheckedByTheCaller) {
  std::vector<Row> rows(500, Row{u"NS", 100, u"1"});
  rows[250] = Row{u"Z", 100, u"VN"};
  for (RowRoom room : {RowRoom::KeepLastRow, RowRoom::CheckedByCaller}) {
    Route(rows);
    t.PipeKind[502] = u"NS";
    t.ItemCode[502] = u"1";
    t.RowCount = 501;
    EXPECT_EQ(InsertFittingRow(state, 252, -1, room), room == RowRoom::CheckedByCaller);
    EXPECT_EQ(t.ItemCode[252], room == RowRoom::CheckedByCaller ? u"R" : u"1");
    EXPECT_EQ(t.StationNo[502], room == RowRoom::CheckedByCaller ? EndRowStation : 0);
  }
}

TEST_F(InsertRoute, ErrorsLeaveTheRouteAsItWas) {
  Route({{u"NS", 100, u"1"}, {u"Z", 100, u"VN"}, {u"NS", 100, u"1"}});
  t.RowCount = 4;
  const RouteTable before = t;
  // A neighbour outside the table: refused before anything moves.
  EXPECT_THROW(
      {
        try {
          InsertFittingRow(state, 506, -1);
        } catch (const RuntimeError& e) {
          EXPECT_EQ(e.number(), kErrSubscriptOutOfRange);
          throw;
        }
      },
      RuntimeError);
  EXPECT_TRUE(t == before);
  // A kind index outside the catalogue fails after the shift: restored.
  t.KindIndex[1] = 99;
  const RouteTable damaged = t;
  EXPECT_THROW(InsertFittingRow(state, 2, -1), RuntimeError);
  EXPECT_TRUE(t == damaged);
  EXPECT_TRUE(services.calls.empty());
}

}  // namespace
}  // namespace sayanami

namespace sayanami {
namespace {

TEST_F(InsertRoute, AnErrorAfterTheShiftKeepsTheSlopeAllowanceAndSettings) {
  Route({{u"NS", 100, u"1"}, {u"Z", 100, u"VN"}, {u"NS", 100, u"1"}});
  t.RowCount = 4;
  t.KindIndex[1] = 99;  // fails after the rows have moved
  state.OpenSlopeBend = u"D30";
  state.PendingBendAllowance = 55;
  state.settings.SOUENTYOU = kTotalPlanAll;
  state.settings.SOKUTENNKAGENN = kStationCountUp;
  const RouteTable before = t;
  EXPECT_THROW(InsertFittingRow(state, 2, -1), RuntimeError);
  EXPECT_TRUE(t == before);
  EXPECT_EQ(state.OpenSlopeBend, u"D30");
  EXPECT_EQ(state.PendingBendAllowance, 55);
  EXPECT_EQ(state.settings.SOUENTYOU, kTotalPlanAll);
  EXPECT_EQ(state.settings.SOKUTENNKAGENN, kStationCountUp);
}

}  // namespace
}  // namespace sayanami
