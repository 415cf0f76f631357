#include "commands/window/settings_commit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "codes/catalogue_values.h"
#include "commands/window/document_commands.h"
#include "commands/window/settings_dialog_fixture.h"
#include "compute/recalc_catalog_fixture.h"
#include "compute/recalc_row.h"
#include "support/recording_services.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;
using O = DialogOption;
using C = DialogCheck;
using T = DialogText;

// The program's services, counting the section calculations they run.
struct CountingServicesSettingsCommit : CommandServices {
  int totals = 0;
  int stations = 0;
  CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) override {
    ++totals;
    return CommandServices::RecalcRunningTotals(state, row);
  }
  CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) override {
    ++stations;
    return CommandServices::CalculateStationsAndCheckJoints(state, row);
  }
  // Set: the total-length recalculation changes a row, then fails.
  bool failTotalLength = false;
  void RecalcTotalLength(AppState& state, int32_t mode) override {
    if (failTotalLength) {
      state.route.TotalCentre[1] = -1;
      RaiseError(kErrOverflow);
    }
    CommandServices::RecalcTotalLength(state, mode);
  }
};

struct SettingsCommit : testing::SettingsDialogFixture {
  CountingServicesSettingsCommit counting;

  SettingsCommit() {
    state.services = &counting;
    Open();
  }

  std::u16string OnlyBox() {
    EXPECT_EQ(env.boxes.shown.size(), 1u);
    return env.boxes.shown.empty() ? u"" : env.boxes.shown[0].text;
  }

  void OpenRoute() {
    env.dialogs.Choose(Path(u"route.SNM"));
    OpenDocumentCommand(state);
    ASSERT_TRUE(env.boxes.shown.empty());
    dialog.Reactivate();
  }
};

// A text that is no number, or a number the box does not take, is refused
// before anything is committed: the box names the text, the box and what it
// takes, the folders and every other setting keep their values, and the
// dialog stays open with the box selected.
TEST_F(SettingsCommit, ABadNumberIsRefusedAndNothingIsCommitted) {
  struct Case {
    T box;
    std::u16string text;
    std::u16string warning;
  };
  const std::u16string interval = u"\u3000測点間距離 = [ 0.001 ～ 99,999.999 m ]";
  const Case cases[] = {
      {T::LEN, u"abc", u"測点間距離( abc )は数値ではありません、確認してください。" + interval},
      {T::LEN, u"0", u"測点間距離( 0 )は範囲外です、確認してください。" + interval},
      {T::LEN, u"-20", u"測点間距離( -20 )は範囲外です、確認してください。" + interval},
      {T::LINE1, u"",
       u"細線(  )は数値ではありません、確認してください。\u3000細線 = [ 0 ～ 9,999 ]"},
      {T::LINE2, u"99999999999",
       u"太線( 99999999999 )は範囲外です、確認してください。\u3000太線 = [ 0 ～ 9,999 ]"},
      {T::LINE2, u"2x",
       u"太線( 2x )は数値ではありません、確認してください。\u3000太線 = [ 0 ～ 9,999 ]"}};
  for (const Case& c : cases) {
    Settings& s = state.settings;
    const std::u16string filedir = s.FILEDIR;
    const std::u16string datadir = s.DATADIR;
    const double len = s.LEN;
    const int32_t line2 = s.LINE2;
    Box(T::FILEDIR) = u"/work/new";
    Box(T::DATADIR) = u"C:\\data";
    Box(c.box) = c.text;
    dialog.Click(O::SOUENTYOU, 3);
    SettingsOkClick(state);
    EXPECT_EQ(OnlyBox(), c.warning) << ToUtf8(c.text);
    EXPECT_EQ(s.FILEDIR, filedir);
    EXPECT_EQ(s.DATADIR, datadir);
    EXPECT_EQ(s.LEN, len);
    EXPECT_EQ(s.LINE2, line2);
    EXPECT_EQ(s.SOUENTYOU, 0);
    EXPECT_TRUE(dialog.visible);
    env.boxes.shown.clear();
    dialog.Reactivate();
  }
}

TEST_F(SettingsCommit, TheTextBoxRules) {
  Settings& s = state.settings;
  s.SENIRO[2] = 5;
  Box(T::FILEDIR) = u"";
  Box(T::JWCDIR) = u"/cad";
  Box(T::SENIRO, 2) = u"";
  Box(T::SENIRO, 3) = u" 7.5 ";
  Box(T::JWCX) = u"";
  Box(T::JWCYOKO) = u"1,234.500";
  Box(T::ZAISITUNAME, 5) = u" RR VP\t";
  Box(T::SOKUTENMOZI) = u"No.";
  Box(T::JWCHASENN) = u"2.5";
  // Full-width digits, signs and blanks, as the grid takes them.
  Box(T::LEN) = u"１２";
  Box(T::LINE1) = u"　３";
  Box(T::SUNPOU, 1) = u"０．５";
  Box(T::JWCY) = u"－１，２００．５";
  SettingsOkClick(state);
  EXPECT_TRUE(env.boxes.shown.empty());
  EXPECT_EQ(s.FILEDIR, u"");  // the current folder, not the root
  EXPECT_EQ(s.JWCDIR, u"/cad/");
  EXPECT_EQ(s.SENIRO[2], 5);
  EXPECT_EQ(s.SENIRO[3], 8);  // halves to even
  EXPECT_EQ(s.JWCHASENN, 2);
  EXPECT_EQ(Box(T::JWCX), u"0");
  EXPECT_EQ(s.JWCX, 0);
  EXPECT_EQ(s.JWCYOKO, 1234.5);
  EXPECT_EQ(s.LEN, 12);
  EXPECT_EQ(s.LINE1, 3);
  EXPECT_EQ(s.SUNPOU[1], 0.5);
  EXPECT_EQ(s.JWCY, -1200.5);
  EXPECT_EQ(s.ZAISITUNAME[5], u"RR VP");  // as the settings file gives it back
  EXPECT_EQ(s.SOKUTENMOZI, u"No.");
  EXPECT_FALSE(dialog.visible);
  EXPECT_EQ(state.flags.DataModified, 1);

  // An optional number that is not one is refused too.
  dialog.Reactivate();
  Box(T::MOZIYOKO, 2) = u"wide";
  SettingsOkClick(state);
  EXPECT_EQ(OnlyBox(),
            u"文字の横( wide )は数値ではありません、確認してください。\u3000文字の横 = [ "
            u"-9,999,999.9 ～ 9,999,999.9 mm ]");
}

TEST_F(SettingsCommit, TheStraightPipeBoxFollowsTheCommittedChoice) {
  Settings& s = state.settings;
  s.SAYANAMISUNPOU[20] = 11;
  dialog.Click(O::TYOKUKAN, 1);
  Box(T::SAYANAMISUNPOU, 3) = u"30";
  SettingsOkClick(state);
  EXPECT_EQ(s.SAYANAMISUNPOU[3], 30);
  EXPECT_EQ(s.SAYANAMISUNPOU[20], 24);

  dialog.Reactivate();
  dialog.Click(O::TYOKUKAN, 2);
  Box(T::SAYANAMISUNPOU, 3) = u"30";
  s.SAYANAMISUNPOU[3] = 27;
  SettingsOkClick(state);
  EXPECT_EQ(s.SAYANAMISUNPOU[20], 30);
  EXPECT_EQ(s.SAYANAMISUNPOU[3], 27);
}

// OK shows the data folder in the file label of a route without a name.
TEST_F(SettingsCommit, OkShowsTheDataFolderForARouteWithoutAName) {
  env.dialogs.Choose(Path(u"route.SNM"));
  OpenDocumentCommand(state);
  NewInputCommand(state);
  env.window.fileLabel.clear();
  dialog.Reactivate();
  SettingsOkClick(state);
  EXPECT_EQ(env.window.fileLabel, state.settings.DATADIR);
}

TEST_F(SettingsCommit, DerivedValuesAndDocumentState) {
  Settings& s = state.settings;
  dialog.Click(O::GENTEN, 2);
  dialog.Click(O::SUIATU, 2);
  dialog.Click(O::POLYMEI, 1);
  SettingsOkClick(state);
  EXPECT_EQ(s.OriginX, 420.5);
  EXPECT_EQ(s.OriginY, 297);
  EXPECT_EQ(s.PressureText, u"1.60MPa");
  EXPECT_TRUE(PendingDifferences().empty());
  dialog.Reactivate();
  dialog.Click(O::GENTEN, 1);
  SettingsOkClick(state);
  EXPECT_EQ(s.OriginX, 0);
  EXPECT_EQ(s.OriginY, 0);
}

TEST_F(SettingsCommit, AChangedVpSettingAnsweredNoIsCommittedWithoutRecalculation) {
  OpenRoute();
  dialog.Click(O::VPTSKANSYUBETU, 1);
  env.boxes.Script({MsgAnswer::No});
  const RouteTable before = state.route;
  SettingsOkClick(state);
  EXPECT_EQ(OnlyBox(), u"全区分の測点計算をしますか？");
  EXPECT_EQ(state.settings.VPTSKANSYUBETU, 1);
  EXPECT_EQ(counting.totals + counting.stations, 0);
  EXPECT_TRUE(state.route == before);
}

// A new total-length basis that fails to recalculate keeps the old basis
// and leaves every row as it was.
TEST_F(SettingsCommit, AFailedTotalLengthRecalculationKeepsTheOldBasis) {
  OpenRoute();
  ASSERT_NE(state.flags.InputFinished, 0);
  const int16_t basis = state.settings.SOUENTYOU;
  dialog.Click(O::SOUENTYOU, basis == 3 ? 1 : 3);
  counting.failTotalLength = true;
  const RouteTable before = state.route;
  SettingsOkClick(state);
  EXPECT_EQ(env.boxes.shown.size(), 1u);
  EXPECT_EQ(state.settings.SOUENTYOU, basis);
  EXPECT_TRUE(state.route == before);
}

TEST_F(SettingsCommit, AChangedReducerSettingAnsweredYesRecalculatesEverySection) {
  OpenRoute();
  dialog.Click(O::KATAOTIKAN, 1);
  env.boxes.Script({MsgAnswer::Yes});
  env.grid.visibility.clear();
  SettingsOkClick(state);
  EXPECT_EQ(env.boxes.shown.at(0).title, u"片落管長算入変更");
  EXPECT_EQ(state.settings.KATAOTIKAN, 1);
  EXPECT_GT(counting.totals, 0);
  EXPECT_GT(counting.stations, 0);
  // The grid is hidden while the rows' cells are rewritten and shown at the end.
  ASSERT_FALSE(env.grid.visibility.empty());
  EXPECT_FALSE(env.grid.visibility.front());
  EXPECT_TRUE(env.grid.visibility.back());
}

TEST_F(SettingsCommit, TheCatalogueIsReloadedOnlyForAnotherFile) {
  OpenRoute();
  state.catalog.ItemName(1, 1) = u"marked";
  SettingsOkClick(state);
  EXPECT_EQ(state.catalog.ItemName(1, 1), u"marked");

  fs::copy(dir / u"鞘並図1.DAT", dir / u"鞘並図2.DAT");
  dialog.Reactivate();
  dialog.comboText[DialogCombo::DATAFILE] = u"鞘並図2.DAT";
  state.route.KindIndex[1] = 0;
  SettingsOkClick(state);
  EXPECT_EQ(state.settings.DATAFILE, u"鞘並図2.DAT");
  EXPECT_NE(state.catalog.ItemName(1, 1), u"marked");
  EXPECT_NE(state.route.KindIndex[1], 0);  // the rows re-derived
}

TEST_F(SettingsCommit, ShallowTeesConvertTheirCodesOnlyOnTheChangeToOne) {
  RouteTable& t = state.route;
  struct Row {
    std::u16string kind, code, converted;
  };
  const Row rows[] = {{u"NS", u"H", u"AH"},  {u"NS", u"FT3", u"AF3"}, {u"K", u"A", u"AA"},
                      {u"T", u"HS", u"AHS"}, {u"NS", u"HA", u"HA"},   {u"V", u"H", u"H"}};
  int32_t r = 1;
  for (const Row& row : rows) {
    t.PipeKind[r] = row.kind;
    t.Diameter[r] = 150;
    t.ItemCode[r++] = row.code;
  }
  t.RowCount = static_cast<int16_t>(r - 1);
  RecalcLoadedRows(state, 1, t.RowCount + 1);
  dialog.Click(O::TZIKANN, 1);
  SettingsOkClick(state);
  r = 1;
  for (const Row& row : rows) EXPECT_EQ(t.ItemCode[r++], row.converted) << ToUtf8(row.code);

  dialog.Reactivate();
  dialog.Click(O::TZIKANN, 0);
  SettingsOkClick(state);
  EXPECT_EQ(state.settings.TZIKANN, 0);
  EXPECT_EQ(t.ItemCode[1], u"AH");
}

TEST(UnitChangeExemptRow, ValvesAndPiecesWhoseLegsStay) {
  testing::TestEnvironment env;
  struct Case {
    std::u16string kind, code;
    bool exempt;
  };
  const Case cases[] = {{u"V", u"VN", true},    {u"HV", u"", true},    {u"V", u"B50", false},
                        {u"V", u"-B50", false}, {u"V", u"N90", false}, {u"P", u"AHM", true},
                        {u"P", u"XM", true},    {u"P", u"HO", true},   {u"P", u"HX", false},
                        {u"K", u"TU", true},    {u"K", u"AO", false}};
  for (const Case& c : cases) {
    env.state.route.PipeKind[3] = c.kind;
    env.state.route.ItemCode[3] = c.code;
    EXPECT_EQ(UnitChangeExemptRow(env.state, 3), c.exempt) << ToUtf8(c.kind + u" " + c.code);
  }
}

// A route of GX rows on a small catalogue: a fitting with legs 125 and 47,
// the same fitting with a typed leg, and a straight pipe.
struct LengthUnit : testing::SettingsDialogFixture {
  testing::RecordingServices recording;

  LengthUnit() {
    const int32_t k = testing::AddKind(state, u"GX", {150});
    testing::AddItem(state, k, u"1", 0, {1}, u"直管");
    const int32_t j = testing::AddItem(state, k, u"B", 3, {1}, u"曲管");
    state.catalog.Value(k, j, 1, 0) = 125;
    state.catalog.Value(k, j, 1, 1) = 47;
    RouteTable& t = state.route;
    for (int32_t r = 1; r <= 3; ++r) {
      t.PipeKind[r] = u"GX";
      t.Diameter[r] = 150;
    }
    t.ItemCode[1] = u"B";
    t.ItemCode[2] = u"B";
    t.ItemCode[3] = u"1";
    t.RowCount = 3;
    RecalcLoadedRows(state, 1, 4);
    // Sockets on the left: the legs read in the catalogue's order.
    for (int32_t r = 1; r <= 3; ++r) {
      t.Diameter[r] = 150;
      ApplyMasterValuesToRow(state, r, 0);
    }
    t.Length1[2] = 125.0;
    t.Length1Entered[2] = 1;
    t.Length2[2] = ZeroMarker;
    t.Length2Entered[2] = 1;
    t.Length1[3] = 2;
    t.Length2[3] = 4000;
    state.flags.InputFinished = 1;
    state.services = &recording;
    Open();
  }
};

TEST_F(LengthUnit, CentimetresCutTheLegsAndTheConversionRunsNoSweep) {
  RouteTable& t = state.route;
  ASSERT_EQ(t.Length1[1], 125);
  ASSERT_EQ(t.Length2[1], 47);
  dialog.Click(O::NAGASAHYOUZI, 1);
  CommitSettingsDialog(state, u"JW");
  EXPECT_EQ(t.Length1[1], 120);
  EXPECT_EQ(t.Length2[1], 40);
  EXPECT_EQ(t.Length1[2], 120);
  EXPECT_EQ(t.Length2[2], ZeroMarker);  // a typed zero stays one
  EXPECT_EQ(t.Length1[3], 2);
  EXPECT_EQ(t.Length2[3], 4000);
  for (const auto& call : recording.calls) {
    EXPECT_NE(call.service, "RecalcRunningTotals");
    EXPECT_NE(call.service, "CalculateStationsAndCheckJoints");
  }

  // Back to mm: the untyped fitting gets its catalogue legs again.
  dialog.Reactivate();
  dialog.Click(O::NAGASAHYOUZI, 0);
  CommitSettingsDialog(state, u"JW");
  EXPECT_EQ(t.Length1[1], 125);
  EXPECT_EQ(t.Length2[1], 47);
  EXPECT_EQ(t.Length1[2], 120);
}

// Under cm every commit runs the pass and the sweeps again; a sweep ends at
// an aborted calculation.
TEST_F(LengthUnit, EveryCommitUnderCentimetresSweepsUntilACalculationAborts) {
  state.settings.NAGASAHYOUZI = 1;
  dialog.Reactivate();
  int calls = 0;
  recording.runningTotals = [&](AppState&, int32_t& row) {
    ++calls;
    row = 2;
    return CalcStatus::Completed;
  };
  recording.stationCalculation = [&](AppState&, int32_t& row) {
    row = CalcAbortCode;
    return CalcStatus::Aborted;
  };
  SettingsOkClick(state);
  EXPECT_EQ(calls, 2);  // rows 1 and 3: the stop row 2 hands on to row 3
  int stationCalls = 0;
  for (const auto& call : recording.calls)
    if (call.service == "CalculateStationsAndCheckJoints") ++stationCalls;
  EXPECT_EQ(stationCalls, 1);
}

}  // namespace
}  // namespace sayanami
