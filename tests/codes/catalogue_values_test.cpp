/*
 * Checks how a route row gets its item code, lengths and part name from the catalogue and the
 * settings. Most tests build a CatalogueRow, overwrite fields of row 2, call one function and read
 * the same row back. The neighbouring rows matter where a liner lies beside the part, and a
 * material-table entry can take the row's place when names are resolved. The drawing-name test at
 * the end needs no row, just a name and one setting.
 */
#include "codes/catalogue_values.h"

#include <gtest/gtest.h>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// A catalogue of one kind with items 1..3 at size 1; the route row under test
// is row 2 with item 2, between two plain rows.
struct CatalogueRow {
  testing::TestEnvironment env;
  // These references point into env, which therefore has to be declared before them.
  AppState& state = env.state;
  RouteTable& t = env.state.route;

  CatalogueRow(std::u16string kind, std::u16string code, double diameter, double v0, double v1,
               double w0 = 300, double w1 = 100, int itemCount = 3) {
    MasterCatalog& c = state.catalog;
    c.Value(0, 0, 0, 0) = 1;
    c.Value(1, 0, 0, 0) = itemCount;
    c.Value(1, 1, 0, 0) = 1;
    c.Value(1, 1, 1, 0) = 100;
    c.Value(1, 2, 1, 0) = v0;
    c.Value(1, 2, 1, 1) = v1;
    // v0 and v1 belong to item 2, the row's own item. w0 and w1 go to item 3, the slot after it,
    // which supplies the split of an S-bend. They are stored even when itemCount is 2 and the slot
    // lies past the kind's last item.
    c.Value(1, 3, 1, 0) = w0;
    c.Value(1, 3, 1, 1) = w1;
    c.ItemCode(1, 2) = u" T ";
    c.ItemName(1, 2) = u"カタログ名";
    testing::SetRoute(state, {{kind, 100, u"1"}, {kind, diameter, code}, {kind, 100, u"1"}});
    t.KindIndex[2] = 1;
    t.ItemIndex[2] = 2;
    t.SizeIndex[2] = 1;
  }
};

// With a kind index, one leading "-" is removed, so "--X" still keeps one, and a lone "-" stays
// because nothing would be left. Kind index 0 returns the code untouched. "X" comes back as "X"
// although the row's item index points at another code.
TEST(RowItemCode, CatalogueCodeWithoutTheReversalMark) {
  struct Case {
    std::u16string code;
    int16_t kindIndex;
    std::u16string expected;
  } cases[] = {
      {u"-T", 1, u"T"}, {u"T", 1, u"T"}, {u"X", 1, u"X"},   {u"--X", 1, u"-X"},
      {u"-", 1, u"-"},  {u"", 1, u""},   {u"-T", 0, u"-T"},
  };
  for (const Case& c : cases) {
    CatalogueRow f(u"K", c.code, 100, 0, 0);
    f.t.KindIndex[2] = c.kindIndex;
    EXPECT_EQ(RowItemCode(f.state, 2), c.expected) << ToUtf8(c.code) << " kind " << c.kindIndex;
  }
}

// Typed lengths, marked by the Entered flags, survive the fill: with V0 250 and V1 5000, a bend
// holding 7 and 9 ends as 7 and 5000 if the first was typed, and as 250 and 9 if the second was.
// For a straight pipe Length1 is a count, so it becomes 1 and Length2 the standard length. Kind
// and code decide together: code "4" is a cut length on GX but a straight pipe on P.
TEST(ApplyMasterValuesToRow, FillsTheStandardLengths) {
  struct Case {
    const char* what;
    std::u16string kind, code;
    int32_t mode;
    double l1, l2;
    int16_t e1, e2;
    double expectL1, expectL2;
    int16_t expectE1, expectE2;
    // Catalogue values for the cases that name none; two cases pass V1 as 0 to show when a zero
    // replaces Length2 and when the old value stays.
    double v0 = 250, v1 = 5000;
  } cases[] = {
      {"straight pipe, mode 0", u"K", u"1", 0, 0, 0, 0, 0, 1, 5000, 0, 0},
      {"straight pipe, mode 2", u"K", u"1", 2, 7, 9, 0, 0, 1, 5000, 0, 0},
      {"bend, mode 2 clears Length1", u"K", u"L45", 2, 7, 9, 0, 0, 0, 5000, 0, 0},
      {"typed Length1 is kept", u"K", u"L45", 0, 7, 9, 1, 0, 7, 5000, 1, 0},
      {"typed Length2 is kept", u"K", u"L45", 0, 7, 9, 0, 1, 250, 9, 0, 1},
      {"R kind takes V1 in mode 1, also 0", u"R", u"L45", 1, 0, 123, 0, 0, 250, 0, 0, 0, 250, 0},
      {"mode 1 without a typed Length1", u"K", u"L45", 1, 0, 55, 0, 0, 250, 0, 0, 0},
      {"mode 1 with a typed Length1", u"K", u"L45", 1, 400, 55, 1, 0, 400, 5000, 1, 0},
      {"cut pipe 2", u"K", u"2", 0, 0, 999, 0, 0, 250, 0, 0, 0},
      {"cut pipe 2 on steel keeps", u"SP", u"2", 1, 5, 999, 1, 0, 5, 999, 1, 0},
      {"GX short pipe 4", u"GX", u"4", 0, 0, 999, 0, 0, 250, 0, 0, 0},
      {"polyethylene straight pipe 4", u"P", u"4", 0, 0, 0, 0, 0, 1, 5000, 0, 0},
      {"plug S", u"K", u"S", 1, 5, 0, 1, 0, 5, 5000, 1, 0},
      {"branch keeps in mode 1", u"K", u"U", 1, 5, 77, 1, 0, 5, 77, 1, 0},
      {"branch fills in mode 0", u"K", u"U", 0, 5, 77, 1, 0, 5, 5000, 1, 0},
      {"mode 0 with V1 zero", u"K", u"U", 0, 5, 77, 1, 0, 5, 77, 1, 0, 250, 0},
  };
  for (const Case& c : cases) {
    CatalogueRow f(c.kind, c.code, 100, c.v0, c.v1);
    f.t.Length1[2] = c.l1;
    f.t.Length2[2] = c.l2;
    f.t.Length1Entered[2] = c.e1;
    f.t.Length2Entered[2] = c.e2;
    ApplyMasterValuesToRow(f.state, 2, c.mode);
    EXPECT_EQ(f.t.Length1[2], c.expectL1) << c.what;
    EXPECT_EQ(f.t.Length2[2], c.expectL2) << c.what;
    EXPECT_EQ(f.t.Length1Entered[2], c.expectE1) << c.what;
    EXPECT_EQ(f.t.Length2Entered[2], c.expectE2) << c.what;
  }
}

TEST(ApplyMasterValuesToRow, NoCatalogueEntryClearsEvenTypedLengths) {
  // Each round zeroes a different one of the three indexes, so a single missing index is enough to
  // clear both lengths and both flags, unlike the fill above, which respects typed lengths.
  for (int which = 0; which < 3; ++which) {
    CatalogueRow f(u"K", u"L45", 100, 250, 5000);
    f.t.Length1[2] = 7;
    f.t.Length2[2] = 9;
    f.t.Length1Entered[2] = 1;
    f.t.Length2Entered[2] = 1;
    (which == 0 ? f.t.KindIndex[2] : which == 1 ? f.t.ItemIndex[2] : f.t.SizeIndex[2]) = 0;
    ApplyMasterValuesToRow(f.state, 2, 0);
    EXPECT_EQ(f.t.Length1[2], 0);
    EXPECT_EQ(f.t.Length2[2], 0);
    EXPECT_EQ(f.t.Length1Entered[2], 0);
    EXPECT_EQ(f.t.Length2Entered[2], 0);
  }
}

// Modes 1 and 2 leave the lengths alone; the others split them by bend point. For SW with 800 and
// 500, Length1 becomes 300, the first value of the slot after the S-bend, and Length2 the
// remaining 800 - 300 = 500. When that slot is past the last item it counts as 0, which gives 0
// and 800. The results for SB also add up to 800, those for BF and XB to 500.
TEST(ApplyMasterValuesToRow, SBendsSplitByTheirBendPoint) {
  struct Case {
    std::u16string bend;
    int32_t mode;
    double l1, l2;
    double expectL1, expectL2;
    int16_t expectE1;
    int itemCount = 3;
  } cases[] = {
      {u"U", 0, 800, 500, 0, 500, 0},
      {u"D", 3, 800, 500, 0, 500, 0},
      {u"SW", 0, 800, 500, 300, 500, 1},
      {u"SF", -1, 800, 500, 300, 500, 1},
      {u"BF", 0, 800, 500, 300, 200, 1},
      {u"SB", 0, 800, 500, 700, 100, 1},
      {u"XB", 0, 800, 500, 400, 100, 1},
      {u"X", 0, 800, 500, 0, 800, 0},
      {u"U", 0, 500, 800, 500, 825, 1},
      {u"SU", 0, 500, 800, 500, 800, 1},
      {u"U", 1, 800, 500, 800, 500, 1},
      {u"U", 2, 500, 800, 500, 800, 1},
      // The S-bend is the kind's last item: the slot after it counts as empty.
      {u"SW", 0, 800, 500, 0, 800, 1, 2},
  };
  for (const Case& c : cases) {
    CatalogueRow f(u"K", u"SB", 100, 625, 600, 300, 100, c.itemCount);
    f.t.BendPoint[2] = c.bend;
    f.t.Length1[2] = c.l1;
    f.t.Length2[2] = c.l2;
    f.t.Length1Entered[2] = 1;
    f.t.Length2Entered[2] = 1;
    ApplyMasterValuesToRow(f.state, 2, c.mode);
    const std::string what = ToUtf8(c.bend) + " mode " + std::to_string(c.mode);
    EXPECT_EQ(f.t.Length1[2], c.expectL1) << what;
    EXPECT_EQ(f.t.Length2[2], c.expectL2) << what;
    EXPECT_EQ(f.t.Length1Entered[2], c.expectE1) << what;
  }
}

TEST(ApplyMasterValuesToRow, LinerReversedFittingAndCentimetres) {
  struct Case {
    const char* what;
    std::u16string kind, code;
    double diameter;
    std::u16string before, after;
    int32_t mode;
    double l1, l2;
    int16_t cm;
    double expectL1, expectL2;
  } cases[] = {
      {"PL facing a liner before", u"GX", u"PL", -100, u"R", u"1", 0, 300, 200, 0, 0, 300},
      {"PL facing a liner after", u"GX", u"PL", 100, u"1", u"R", 0, 300, 200, 0, 0, 300},
      {"PL facing away from the liner", u"GX", u"PL", 100, u"R", u"1", 0, 300, 200, 0, 300, 200},
      {"PL in mode 3 is only reversed", u"GX", u"PL", -100, u"R", u"1", 3, 300, 200, 0, 200, 300},
      {"PL on NS", u"NS", u"PL", 100, u"1", u"R", 0, 300, 200, 0, 300, 200},
      {"reversed fitting", u"K", u"L45", -150, u"1", u"1", 0, 200, 300, 0, 300, 200},
      {"reversed, equal lengths", u"K", u"L45", -150, u"1", u"1", 0, 200, 200, 0, 200, 200},
      {"reversed straight pipe", u"K", u"1", -150, u"1", u"1", 0, 2, 300, 0, 2, 300},
      {"centimetres", u"K", u"L45", 100, u"1", u"1", 0, 987.5, 9, 1, 980, 9},
      {"centimetres, a hair below", u"K", u"L45", 100, u"1", u"1", 0, 19.9995, 10, 1, 20, 10},
  };
  for (const Case& c : cases) {
    // Zero catalogue values and set Entered flags keep the fill from changing the lengths, so any
    // difference comes from the steps under test.
    CatalogueRow f(c.kind, c.code, c.diameter, 0, 0);
    f.state.settings.NAGASAHYOUZI = c.cm;
    f.t.ItemCode[1] = c.before;
    f.t.ItemCode[3] = c.after;
    f.t.Length1[2] = c.l1;
    f.t.Length2[2] = c.l2;
    f.t.Length1Entered[2] = 1;
    f.t.Length2Entered[2] = 1;
    ApplyMasterValuesToRow(f.state, 2, c.mode);
    EXPECT_EQ(f.t.Length1[2], c.expectL1) << c.what;
    EXPECT_EQ(f.t.Length2[2], c.expectL2) << c.what;
  }
  // A straight pipe from the catalogue, reversed: one pipe of standard length.
  CatalogueRow f(u"K", u"1", -150, 0, 4000);
  ApplyMasterValuesToRow(f.state, 2, 0);
  EXPECT_EQ(f.t.Length1[2], 1);
  EXPECT_EQ(f.t.Length2[2], 4000);
}

struct NameCase {
  const char* what;
  std::u16string kind, code, name;
  double diameter;
  int16_t kirikan, airValveName, hydrantName, tziKann;
  std::u16string expected;
  // Nonzero by default because the double-outlet name needs catalogue values: HU at 100 with both
  // at 0 is named as a single outlet.
  double v0 = 1, v1 = 1;
};

std::u16string ResolveRowName(const NameCase& c) {
  CatalogueRow f(c.kind, c.code, c.diameter, c.v0, c.v1);
  Settings& s = f.state.settings;
  s.KIRIKAN = c.kirikan;
  s.AIRVALVENAME = c.airValveName;
  s.HYDRANTNAME = c.hydrantName;
  s.TZIKANN = c.tziKann;
  f.t.ItemName[2] = c.name;
  // The last argument 0 means that the route row itself is named, not a material-table entry.
  ResolvePartName(f.state, 2, 0);
  return f.t.ItemName[2];
}

// HYDRANTNAME 2 picks the outlet by size, ignoring the sign: 75 and -75 give 単口, 100 gives 双口.
// With 1 the codes without S read 単口 at any size, while HSU and AHSU keep 双口. TZIKANN 1 adds the
// shallow suffix, which merges with the U mark: NS "HU" at 100 becomes 消火栓(双口)(浅埋渦). Kind V gets
// no such suffix.
TEST(ResolvePartName, CutPipesAirValvesAndHydrants) {
  const NameCase cases[] = {
      {"KIRIKAN 2", u"K", u"2", u"甲切管", 100, 2, 0, 0, 0, u"受切管"},
      {"KIRIKAN 2, second kind", u"K", u"3", u"乙切管", 100, 2, 0, 0, 0, u"挿切管"},
      {"KIRIKAN 1", u"K", u"2", u"受切管", 100, 1, 0, 0, 0, u"甲切管"},
      {"KIRIKAN 0 keeps", u"K", u"2", u"受切管", 100, 0, 0, 0, 0, u"受切管"},
      {"cut pipe on R", u"R", u"2", u"甲切管", 100, 1, 0, 0, 0, u"直管"},
      {"cut pipe on steel", u"SP", u"2", u"挿切管", 100, 2, 0, 0, 0, u"短管"},
      {"air valve, type 1, shallow", u"K", u"A", u"空気弁(75)", 75, 0, 1, 0, 1,
       u"急排型空気弁(75)(浅埋)"},
      {"air valve, type 2", u"V", u"A", u"空気弁", 75, 0, 2, 0, 1, u"不凍急速型空気弁"},
      {"air valve, catalogue name", u"K", u"AO", u"空気弁", 75, 0, 0, 0, 0, u"カタログ名"},
      {"air valve on R", u"R", u"A", u"空気弁", 75, 0, 1, 0, 0, u"空気弁"},
      {"air valve code, other name", u"K", u"A", u"弁", 75, 0, 1, 0, 0, u"弁"},
      {"shallow air valve, type 2", u"K", u"AA", u"空気弁", 75, 0, 2, 0, 0,
       u"不凍急速型空気弁(浅埋)"},
      {"shallow air valve, type 1", u"NS", u"AAM", u"空気弁", 75, 0, 1, 0, 0,
       u"急排型空気弁(浅埋)"},
      {"shallow air valve, bracketed", u"NS", u"AAM", u"空気弁(75)", 75, 0, 1, 0, 0,
       u"急排型空気弁(75)"},
      {"shallow air valve, GX", u"GX", u"AA", u"空気弁", 75, 0, 1, 0, 0, u"空気弁"},
      {"HU single outlet at 75", u"K", u"HU", u"消火栓", 75, 0, 0, 2, 0, u"消火栓(単口渦)"},
      {"HU double outlet at 100", u"K", u"HU", u"消火栓", 100, 0, 0, 2, 0, u"消火栓(双口渦)"},
      {"HU reversed at 75", u"K", u"HU", u"消火栓", -75, 0, 0, 2, 0, u"消火栓(単口渦)"},
      {"HU without values", u"K", u"HU", u"消火栓", 100, 0, 0, 2, 0, u"消火栓(単口渦)", 0, 0},
      {"HU shallow", u"NS", u"HU", u"消火栓", 100, 0, 0, 2, 1, u"消火栓(双口)(浅埋渦)"},
      {"HU shallow, single", u"NS", u"HU", u"消火栓", 75, 0, 0, 2, 1, u"消火栓(単口)(浅埋渦)"},
      {"HU outside the shallow family", u"V", u"HU", u"消火栓", 100, 0, 0, 2, 1, u"消火栓(双口渦)"},
      {"H double outlet", u"K", u"H", u"消火栓", 100, 0, 0, 2, 0, u"消火栓(双口)"},
      {"H shallow", u"K", u"H", u"消火栓", 100, 0, 0, 2, 1, u"消火栓(双口)(浅埋)"},
      {"NH single names", u"K", u"NH", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(単口)"},
      {"HU single names", u"K", u"HU", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(単口渦)"},
      {"H catalogue name, shallow", u"K", u"H", u"消火栓", 100, 0, 0, 0, 1, u"カタログ名(浅埋)"},
      {"hydrant on R", u"R", u"HU", u"消火栓", 100, 0, 0, 2, 0, u"消火栓"},
      {"HSU", u"K", u"HSU", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(双口渦)"},
      {"HS shallow", u"K", u"HS", u"消火栓", 100, 0, 0, 2, 1, u"消火栓(双口)(浅埋)"},
      {"NHS catalogue", u"K", u"NHS", u"消火栓", 100, 0, 0, 0, 0, u"カタログ名"},
      {"AHSU", u"K", u"AHSU", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(双口)(浅埋渦)"},
      {"AHS", u"GX", u"AHS", u"消火栓", 100, 0, 0, 2, 0, u"消火栓(双口)(浅埋)"},
      {"AHS on V", u"V", u"AHS", u"消火栓", 100, 0, 0, 2, 0, u"消火栓"},
      {"AHU by outlet", u"K", u"AHU", u"消火栓", 100, 0, 0, 2, 0, u"消火栓(双口)(浅埋渦)"},
      {"AH by outlet", u"K", u"AH", u"消火栓", 75, 0, 0, 2, 0, u"消火栓(単口)(浅埋)"},
      {"AH on T", u"T", u"AH", u"消火栓", 100, 0, 0, 2, 0, u"カタログ名"},
      {"AHU single names", u"T", u"AHU", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(単口)(浅埋渦)"},
      {"AH single names", u"K", u"AH", u"消火栓", 100, 0, 0, 1, 0, u"消火栓(単口)(浅埋)"},
      {"AH catalogue name", u"K", u"AH", u"消火栓", 100, 0, 0, 0, 0, u"カタログ名"},
      {"other items keep their name", u"K", u"L45", u"45°曲管", 100, 2, 2, 2, 1, u"45°曲管"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(ResolveRowName(c), c.expected) << c.what;
}

// Both changes run on the same row, so a name written by the first call must still be recognised
// as a cut pipe by the second.
TEST(ResolvePartName, SwitchingTheCutPipeWordingBack) {
  CatalogueRow f(u"K", u"2", 100, 0, 0);
  f.t.ItemName[2] = u"甲切管";
  f.state.settings.KIRIKAN = 2;
  ResolvePartName(f.state, 2, 0);
  EXPECT_EQ(f.t.ItemName[2], u"受切管");
  f.state.settings.KIRIKAN = 1;
  ResolvePartName(f.state, 2, 0);
  EXPECT_EQ(f.t.ItemName[2], u"甲切管");
}

TEST(ResolvePartName, FlangedCutPipeRecodesTheRouteRow) {
  {
    CatalogueRow f(u"F", u"2", 100, 0, 0);
    f.t.ItemName[2] = u"甲切管";
    ResolvePartName(f.state, 2, 0);
    EXPECT_EQ(f.t.ItemName[2], u"フランジ短管");
    EXPECT_EQ(f.t.ItemCode[2], u"4");
  }
  {
    // For a material-table entry the entry's joint and name are judged and
    // written, and the route row's code still becomes "4".
    CatalogueRow f(u"K", u"2", 100, 0, 0);
    f.t.ItemName[2] = u"甲切管";
    // The row is of kind K and the entry's joint is F, so the flanged name can only come from the
    // entry.
    MaterialTable& m = f.state.materials;
    m.Name[7] = u"乙切管";
    m.JointCode[7] = u"F";
    m.PartText[7] = u"2";
    ResolvePartName(f.state, 2, 7);
    EXPECT_EQ(m.Name[7], u"フランジ短管");
    EXPECT_EQ(f.t.ItemName[2], u"甲切管");
    EXPECT_EQ(f.t.ItemCode[2], u"4");
  }
  {
    CatalogueRow f(u"SP", u"3", 100, 0, 0);
    f.t.ItemName[2] = u"乙切管";
    ResolvePartName(f.state, 2, 0);
    EXPECT_EQ(f.t.ItemName[2], u"短管");
    EXPECT_EQ(f.t.ItemCode[2], u"4");
  }
}

// Just certain bracketed additions are dropped, for valves in full-width and half-width kana
// alike; a size such as (75) or an angle such as (45) stays. AIRVALVENAME replaces the bare 空気弁
// alone: 空気弁(浅埋) loses its bracket but is not renamed afterwards, even with the setting at 1.
TEST(FittingDrawingName, ShortNamesForTheDrawing) {
  struct Case {
    std::u16string name;
    int16_t airValveName;
    std::u16string expected;
  } cases[] = {
      {u"仕切弁(メカ)", 0, u"仕切弁"},
      {u"仕切弁(ﾒｶ)", 0, u"仕切弁"},
      {u"消火栓(単口)(浅埋)", 0, u"消火栓"},
      {u"Ｔ字管(台付)", 0, u"Ｔ字管"},
      {u"空気弁", 2, u"不凍急速型空気弁"},
      {u"空気弁", 1, u"急排型空気弁"},
      {u"空気弁", 0, u"空気弁"},
      {u"空気弁(浅埋)", 1, u"空気弁"},
      {u"空気弁(75)", 2, u"空気弁(75)"},
      {u"曲管(45)", 0, u"曲管(45)"},
      {u"", 1, u""},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    env.state.settings.AIRVALVENAME = c.airValveName;
    EXPECT_EQ(FittingDrawingName(env.state, c.name), c.expected) << ToUtf8(c.name);
  }
}

}  // namespace
}  // namespace sayanami
