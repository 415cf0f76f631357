/*
 * Pins down how a row of the route table is tested against code classes and how the joint on a
 * neighbouring row is judged. Load writes a small table into the state, the test asks
 * TestCodeClass or NeighbourJointTest about a row number, and the integer answer is compared.
 * TestCodeClass also reads settings from the same state (TZIKANN, HYDRANTNAME and the data file
 * name), so they have to be set before the call. Each table case builds its own environment, which
 * keeps rows and settings of one case out of the next.
 */
#include "codes/code_classes.h"

#include <gtest/gtest.h>

#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// Table rows count from 1, so rows[0] lands in row 1. Row 0 stays as the environment left it, and
// a test that needs a value there writes it itself.
void Load(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  // Marks where the data ends. With one row loaded, row 2 is past the data, and the look-back
  // check further down depends on that.
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

// Covers answers that do not depend on the code: class 0 gives 100, row 0 hands back the class it
// was asked for, and so do the numbers in the loop, even -1 and 99.
TEST(TestCodeClass, FixedAnswers) {
  testing::TestEnvironment env;
  Load(env.state, {{u"K", 100, u"AH"}});
  // AH is the code that fails class 1 on row 1 below, so getting 1 for row 0 shows that the code
  // there played no part.
  env.state.route.ItemCode[0] = u"AH";
  EXPECT_EQ(TestCodeClass(env.state, 1, 0), 100);
  EXPECT_EQ(TestCodeClass(env.state, 0, 0), 100);
  EXPECT_EQ(TestCodeClass(env.state, 0, 5), 5);
  EXPECT_EQ(TestCodeClass(env.state, 0, 1), 1);  // row 0 never looks at its code
  for (int32_t cls : {6, 7, 8, 9, 16, 17, -1, 99}) EXPECT_EQ(TestCodeClass(env.state, 1, cls), cls);
  // The counterpart to row 0: AH on a K row is refused for class 1, and a refusal is reported as
  // 0.
  EXPECT_EQ(TestCodeClass(env.state, 1, 1), 0);
}

// Each case expects either the class it asked for or 0. Kind, code and settings have to be read
// together: K with A is in class 2 at TZIKANN 0 and drops out at 1, yet Z with H stays in class 2
// at 1.
TEST(TestCodeClass, Membership) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    int32_t cls;
    int16_t tziKann;
    int16_t hydrantName;
    int32_t expected;
    // Set only for V with HB at TZIKANN 1, where it turns the answer for class 2 from 0 into 2.
    bool water = false;
  } cases[] = {
      {u"Z", u"H", 1, 0, 0, 1},      {u"K", u"H", 1, 0, 0, 0},    {u"RP", u"H", 1, 0, 0, 1},
      {u"R", u"HS", 1, 0, 0, 1},     {u"K", u"HS", 1, 0, 0, 0},   {u"K", u"HM", 1, 0, 0, 0},
      {u"R", u"HM", 1, 0, 0, 1},     {u"K", u"XHU", 1, 0, 0, 0},  {u"RP", u"XAD", 1, 0, 0, 1},
      {u"K", u"AHSU", 1, 0, 0, 0},   {u"K", u"1", 1, 0, 0, 1},    {u"K", u"A", 2, 0, 0, 2},
      {u"K", u"A", 2, 1, 0, 0},      {u"K", u"AA", 2, 0, 0, 0},   {u"Z", u"H", 2, 1, 0, 2},
      {u"RP", u"H", 2, 1, 0, 0},     {u"V", u"HB", 2, 1, 0, 0},   {u"V", u"HB", 2, 1, 0, 2, true},
      {u"V", u"AHB", 2, 0, 0, 0},    {u"K", u"AHB", 2, 0, 0, 2},  {u"K", u"AHD1", 2, 0, 0, 0},
      {u"K", u"XAD", 3, 0, 0, 0},    {u"RP", u"XAD", 3, 0, 0, 3}, {u"K", u"AD", 4, 1, 0, 0},
      {u"K", u"AD", 4, 0, 0, 4},     {u"K", u"XAD", 4, 1, 0, 4},  {u"K", u"AAD1", 4, 0, 0, 0},
      {u"K", u"NAD", 5, 1, 0, 0},    {u"K", u"NAD", 5, 0, 0, 5},  {u"K", u"ANAD", 5, 0, 0, 0},
      {u"R", u"HL", 10, 0, 0, 0},    {u"K", u"HL", 10, 0, 0, 10}, {u"Z", u"H", 10, 0, 0, 10},
      {u"RP", u"H", 10, 0, 0, 0},    {u"K", u"H", 10, 0, 0, 0},   {u"V", u"HB", 10, 0, 0, 0},
      {u"K", u"HB", 10, 0, 0, 10},   {u"K", u"HML", 11, 1, 0, 0}, {u"K", u"HML", 11, 0, 0, 11},
      {u"K", u"AHU75", 11, 0, 0, 0}, {u"K", u"HSD", 12, 0, 0, 0}, {u"K", u"NH", 12, 0, 0, 12},
      {u"K", u"NH", 12, 0, 2, 0},    {u"K", u"HU", 13, 0, 0, 0},  {u"K", u"HS", 13, 0, 0, 13},
      {u"K", u"AMDHD", 14, 0, 0, 0}, {u"K", u"HD", 14, 0, 0, 14}, {u"K", u"HD", 14, 1, 0, 0},
      {u"R", u"HS", 15, 0, 0, 0},    {u"R", u"HM", 15, 0, 0, 15}, {u"K", u"HM", 15, 0, 0, 0},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    env.state.settings.TZIKANN = c.tziKann;
    env.state.settings.HYDRANTNAME = c.hydrantName;
    // The water data set is recognised by its file name, so the flag is passed on by putting 給水
    // into DATAFILE.
    if (c.water) env.state.settings.DATAFILE = u"給水.DAT";
    Load(env.state, {{c.kind, 100, c.code}});
    EXPECT_EQ(TestCodeClass(env.state, 1, c.cls), c.expected)
        << ToUtf8(c.kind) << " " << ToUtf8(c.code) << " class " << c.cls << " TZIKANN " << c.tziKann
        << " HYDRANTNAME " << c.hydrantName;
  }
}

// Class 1 serves as a probe for which code was read: AH after a K row gives 0, an empty code gives
// 1. The code is borrowed only if the row's own code is empty, its kind is empty or X, and the row
// before has a kind other than those two.
TEST(TestCodeClass, AnEmptyRowTakesTheCodeOfThePipeRowBefore) {
  struct Case {
    RowSpec before, row;
    int32_t expected;
  } cases[] = {
      {{u"K", 100, u"AH"}, {u"", 0, u""}, 0},
      {{u"K", 100, u"AH"}, {u"X", 0, u""}, 0},
      {{u"X", 100, u"AH"}, {u"", 0, u""}, 1},
      {{u"", 100, u"AH"}, {u"", 0, u""}, 1},
      {{u"K", 100, u"AH"}, {u"K", 0, u""}, 1},
      {{u"K", 100, u"AH"}, {u"", 0, u"1"}, 1},
      // The kind comes along: "H" counts for class 1 after a K row, not after a Z row.
      {{u"K", 100, u"H"}, {u"", 0, u""}, 0},
      {{u"Z", 100, u"H"}, {u"", 0, u""}, 1},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    Load(env.state, {c.before, c.row});
    EXPECT_EQ(TestCodeClass(env.state, 2, 1), c.expected)
        << ToUtf8(c.before.kind) << "/" << ToUtf8(c.before.code) << " then " << ToUtf8(c.row.kind)
        << "/" << ToUtf8(c.row.code);
  }
  // Past the data the row still looks back at the last data row.
  testing::TestEnvironment env;
  Load(env.state, {{u"K", 100, u"AH"}});
  // Row 2 was never loaded, so the 0 comes from AH on row 1. An empty code with nothing borrowed
  // would have given 1, as in the cases above.
  EXPECT_EQ(TestCodeClass(env.state, 2, 1), 0);
}

// Apart from the side 0 case, the three-row cases judge row 2 from outside: row 3 with side -1, or
// row 1 with side 1. The sign of the size is the direction, so a GX short pipe 4 at 100 gives 1
// from row 3 and 0 from row 1, and at -100 the two answers swap.
TEST(NeighbourJointTest, RestrainedJointsBesideGxAndNe) {
  // The row beyond the judged one counts too: K, K, K asked from row 1 gives 0, but with a class 0
  // K pipe in the middle and GX on row 3 the answer is 1.
  const RowSpec K{u"K", 100, u"1"};
  const RowSpec GX{u"GX", 100, u"1"};
  const RowSpec NE{u"NE", 100, u"1"};
  const RowSpec P{u"P", 100, u"1"};
  const RowSpec V{u"V", 100, u"1"};
  struct Case {
    std::vector<RowSpec> rows;
    // An expected 1 does not prove that there is a neighbour: a side without a row, or with just a
    // skipped X row, gives 1 as well.
    int32_t row, side, expected;
    const char* what;
  } cases[] = {
      {{GX, {u"GX", 100, u"4"}, GX}, 3, -1, 1, "GX short pipe, socket left, from the next row"},
      {{GX, {u"GX", -100, u"4"}, GX}, 3, -1, 0, "GX short pipe, socket right, from the next row"},
      {{GX, {u"GX", -100, u"4"}, GX}, 1, 1, 1, "GX short pipe, socket right, from the row before"},
      {{GX, {u"GX", 100, u"4"}, GX}, 1, 1, 0, "GX short pipe, socket left, from the row before"},
      {{GX, {u"GX", -100, u"4"}, GX}, 2, 0, 1, "side 0 judges the row itself as the next side"},
      {{GX, {u"GX", -100, u"7"}, GX}, 3, -1, 1, "special piece 7"},
      {{GX, {u"GX", -100, u"PKK1"}, GX}, 3, -1, 1, "special piece PKK"},
      {{K, {u"NE", 100, u"2"}, NE}, 3, -1, 1, "NE cut pipe, positive"},
      {{K, {u"NE", 100, u"2"}, NE}, 1, 1, 0, "NE cut pipe asked from before"},
      {{K, {u"S5", -100, u"3"}, NE}, 1, 1, 1, "S5 cut pipe, negative"},
      {{K}, 1, -1, 1, "nothing before"},
      {{K}, 1, 1, 1, "nothing after"},
      {{K, {u"X", 100, u""}}, 1, 1, 1, "a skipped row after"},
      {{K, K, K}, 1, 1, 0, "plain ductile junction"},
      {{K, {u"K", 100, u"1", 0}, GX}, 1, 1, 1, "chain 1: ductile with class 0 before GX"},
      {{K, {u"K", 100, u"1", 3}, GX}, 1, 1, 0, "chain 1: another class code"},
      {{K, {u"K", 100, u"1", 1}, GX}, 1, 1, 1, "chain 1: class 1 facing the GX side"},
      {{K, {u"K", -100, u"1", 1}, GX}, 1, 1, 0, "chain 1: class 1 facing away"},
      {{GX, {u"K", -100, u"T2", 5}, K}, 3, -1, 1, "chain 1: T2 facing the GX row before"},
      {{K, {u"Z", 100, u"GV", 6}, GX}, 1, 1, 1, "chain 2: Z row class 6"},
      {{K, {u"Z", 100, u"GV", 7}, GX}, 1, 1, 0, "chain 2: Z row class 7 facing away"},
      {{K, {u"K", 100, u"2", 5}, GX}, 3, -1, 1, "chain 3: cut pipe 2 before"},
      {{K, {u"K", 100, u"2", 5}, GX}, 1, 1, 0, "chain 3: cut pipe 2 after"},
      {{K, {u"K", 100, u"3", 5}, GX}, 1, 1, 1, "chain 4: cut pipe 3, positive"},
      {{K, {u"K", -100, u"3", 5}, GX}, 1, 1, 0, "chain 4: cut pipe 3, negative"},
      {{K, {u"F", -100, u"3", 5}, GX}, 1, 1, 1, "chain 5: flanged cut pipe 3, negative"},
      {{GX, {u"Z", 100, u"KJSS", 5}, K}, 3, -1, 1, "chain 6: KJSS"},
      {{GX, {u"Z", 100, u"FAS", 5}, K}, 3, -1, 1, "chain 6: FAS positive, before"},
      {{GX, {u"Z", 100, u"FAS", 5}, K}, 1, 1, 0, "chain 6: FAS positive, after"},
      {{GX, {u"Z", 100, u"KPJSS", 5}, K}, 1, 1, 1, "chain 6: KPJSS positive, after"},
      {{P, {u"P", 100, u"PK"}, GX}, 3, -1, 1, "polyethylene PK before, facing GX"},
      {{P, {u"P", -100, u"PK"}, GX}, 3, -1, 0, "polyethylene PK before, facing away"},
      {{P, {u"P", 100, u"PKK2"}, GX}, 1, 1, 1, "polyethylene PKK after, facing GX"},
      {{P, {u"P", -100, u"PK"}, GX}, 1, 1, 0, "polyethylene PK after, facing away"},
      {{GX, {u"V", -100, u"VCS"}, V}, 1, 1, 1, "PVC VCS facing the GX row before it"},
      {{GX, {u"V", -100, u"VC2M"}, V}, 1, 1, 0, "PVC VC2M is not in the PVC list"},
      {{GX, {u"GX", -100, u"VC2M"}, GX}, 3, -1, 1, "but is a special piece on a GX row"},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    Load(env.state, c.rows);
    EXPECT_EQ(NeighbourJointTest(env.state, c.row, c.side), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
