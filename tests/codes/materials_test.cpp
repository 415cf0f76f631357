/*
 * Checks how rows of pipe data are turned into material names and how neighbouring sizes compare.
 * The tests fill a fresh environment's route table or material table, then ask by row and offset,
 * where the row meant is normally the sum of the two. The data set name in the settings switches
 * several answers to their water forms. Because answers are remembered, one test edits the table
 * between calls and expects the next answer to follow.
 */
#include "codes/materials.h"

#include <gtest/gtest.h>

#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;
using testing::SetRoute;

// Storing this name in DATAFILE is all the tests do to get water answers: P at 100 then reads WPP
// instead of HPPE.
constexpr char16_t kWaterDataSet[] = u"鞘並図給水.DAT";

// The sign of a diameter carries direction, so the size test must ignore it: P1 is DIP at 350 and
// at -350, while 250 gives HPPE and P2 at -250 does too. A Z row has no kind of its own to go by
// and is judged by its code, as VG gives DIP and VV gives VP.
TEST(RowMaterial, MaterialOfTheJointMet) {
  struct Case {
    std::u16string kind;
    double diameter;
    std::u16string code;
    bool water;
    std::u16string expected;
  } cases[] = {
      {u"K", 100, u"1", false, u"DIP"},   {u"S5", 100, u"1", false, u"DIP"},
      {u"P1", 350, u"1", false, u"DIP"},  {u"P1", -350, u"1", false, u"DIP"},
      {u"P1", 250, u"1", false, u"HPPE"}, {u"P2", -250, u"1", false, u"HPPE"},
      {u"P", 100, u"1", false, u"HPPE"},  {u"P", 100, u"1", true, u"WPP"},
      {u"PP", 100, u"1", false, u"WPP"},  {u"V", 100, u"1", false, u"VP"},
      {u"V", 100, u"1", true, u"WVP"},    {u"HTV", 100, u"1", false, u"VP"},
      {u"SP", 100, u"1", false, u"SP"},   {u"G", 100, u"1", true, u"WGP"},
      {u"GP", 100, u"1", false, u"WGP"},  {u"RG", 100, u"1", false, u"R"},
      {u"RP", 100, u"1", true, u"R"},     {u"Z", 100, u"GV", false, u""},
      {u"Z", 100, u"GV", true, u"WZ"},    {u"Z", 100, u"VG", false, u"DIP"},
      {u"Z", 100, u"VV", false, u"VP"},   {u"X", 100, u"", false, u""},
      {u"FR", 100, u"US", false, u""},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    // Each case has its own environment, so the water setting of one case cannot carry into the
    // next.
    if (c.water) env.state.settings.DATAFILE = kWaterDataSet;
    SetRoute(env.state, {{c.kind, c.diameter, c.code}});
    EXPECT_EQ(RowMaterial(env.state, 1, 0), c.expected)
        << ToUtf8(c.kind) << " " << c.diameter << " " << ToUtf8(c.code)
        << (c.water ? " water" : "");
  }
}

// Materials are remembered per row and asking side. A transition piece
// answers by the side it is asked from, and a joint piece by the rows beside
// it: each answer must follow the table as soon as it changes.
TEST(RowMaterial, RememberedAnswersFollowTheSideAndTheNeighbours) {
  testing::TestEnvironment env;
  AppState& s = env.state;
  RouteTable& t = s.route;
  SetRoute(s, {{u"K", 100, u"1"}, {u"Z", 100, u"KPJ"}, {u"P", 100, u"1"}});
  // From the row after it, the polyethylene end; from itself and elsewhere, the iron end.
  EXPECT_EQ(RowMaterial(s, 3, -1), u"HPPE");
  EXPECT_EQ(RowMaterial(s, 2, 0), u"DIP");
  EXPECT_EQ(RowMaterial(s, 1, 1), u"DIP");
  // Repeats the first question after the other sides were asked. Memory kept by row alone would
  // now return the DIP stored for row 2.
  EXPECT_EQ(RowMaterial(s, 3, -1), u"HPPE");
  // Reversed, the sides change over.
  t.Diameter[2] = -100;
  // The table is written directly, with no call that announces the change, so a remembered answer
  // has to be checked against the current cells.
  EXPECT_EQ(RowMaterial(s, 3, -1), u"DIP");
  EXPECT_EQ(RowMaterial(s, 2, 0), u"HPPE");
  // A joint piece between two kinds has none; with no kind before it, it
  // takes the kind after it.
  t.Diameter[2] = 100;
  t.ItemCode[2] = u"AJ";
  EXPECT_EQ(RowMaterial(s, 2, 0), u"");
  t.PipeKind[1].clear();
  EXPECT_EQ(RowMaterial(s, 2, 0), u"HPPE");
  // Only the neighbour changes here. Row 2 keeps its kind, size and code, so comparing those alone
  // would leave the old HPPE in place.
  t.PipeKind[3] = u"V";
  EXPECT_EQ(RowMaterial(s, 2, 0), u"VP");
}

TEST(RowMaterial, RowsOutsideTheDataHaveNoMaterial) {
  testing::TestEnvironment env;
  env.state.settings.DATAFILE = kWaterDataSet;
  SetRoute(env.state, {{u"Z", 100, u"GV"}});
  // Rows 0 and 2 get a kind although RowCount is 1, so the empty answers below cannot come from an
  // empty kind cell.
  env.state.route.PipeKind[0] = u"Z";
  env.state.route.PipeKind[2] = u"Z";
  EXPECT_EQ(RowMaterial(env.state, 1, 0), u"WZ");
  EXPECT_EQ(RowMaterial(env.state, 1, -1), u"");
  EXPECT_EQ(RowMaterial(env.state, 1, 1), u"");
  // The sum is -6, which must be rejected before it is used as an index.
  EXPECT_EQ(RowMaterial(env.state, -1, -5), u"");
}

// Offsets 9, 10 and 11 select a class text for the row itself instead of a neighbour: row 2 plus
// 10 would be row 12, far past the four data rows, yet K answers there. Other large offsets give
// empty text.
TEST(RowMaterial, GrooveClassOfTheStoredKind) {
  testing::TestEnvironment env;
  SetRoute(env.state,
           {{u"V", 100, u"1"}, {u"K", 100, u"1"}, {u"SS", 100, u"1"}, {u"P", 100, u"1"}});
  env.state.route.PipeKind[5] = u" K";  // stored kinds are not trimmed
  struct Case {
    int32_t row, offset;
    std::u16string expected;
  } cases[] = {
      {2, 10, u"溝切"}, {2, 9, u"HVP"}, {2, 11, u"FSP"}, {4, 10, u""}, {4, 5, u""},
      {2, 15, u""},     {2, 99, u""},   {5, 10, u""},    {1, 9, u""},  {2, 14, u""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RowMaterial(env.state, c.row, c.offset), c.expected) << c.row << "," << c.offset;
}

// The same code answers differently by the row's kind: PS2100 gives HPPE on K and DIP on P. A
// plain code falls back to the row's own material, but P and V then keep HPPE and VP even with the
// water data set, while SP becomes WGP.
TEST(FarSideMaterial, TheOtherPipeOfATransitionPiece) {
  struct Case {
    std::u16string kind;
    std::u16string code;
    bool water;
    std::u16string expected;
  } cases[] = {
      {u"K", u"PS2100", false, u"HPPE"}, {u"K", u"CV1", false, u"VP"},
      {u"K", u"T2K50", false, u"VP"},    {u"K", u"CAM", false, u"A"},
      {u"K", u"1", false, u"DIP"},       {u"P", u"PS2100", false, u"DIP"},
      {u"P", u"PV", false, u"VP"},       {u"P", u"PA", false, u"A"},
      {u"P", u"1", true, u"HPPE"},       {u"V", u"VA", false, u"A"},
      {u"V", u"VC", false, u"DIP"},      {u"V", u"PVM", false, u"HPPE"},
      {u"V", u"1", true, u"VP"},         {u"SP", u"1", true, u"WGP"},
      {u"SP", u"1", false, u"SP"},       {u"Z", u"GV", true, u"WZ"},
      {u"RP", u"1", false, u"R"},        {u"X", u"", false, u""},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    if (c.water) env.state.settings.DATAFILE = kWaterDataSet;
    SetRoute(env.state, {{c.kind, 100, c.code}});
    EXPECT_EQ(FarSideMaterial(env.state, 1, 0), c.expected)
        << ToUtf8(c.kind) << " " << ToUtf8(c.code);
  }
}

// This reads the material table, not the route, and answers with DIP or empty text. P1 and P2
// depend on size without sign: -300 passes and 250 does not.
TEST(TableRowIsDip, DuctileJointsOfTheMaterialTable) {
  testing::TestEnvironment env;
  MaterialTable& m = env.state.materials;
  struct Case {
    std::u16string joint;
    double diameter;
    std::u16string expected;
  } cases[] = {
      {u"K", 100, u"DIP"}, {u"NE", 100, u"DIP"}, {u"S5", 100, u""}, {u"P1", -300, u"DIP"},
      {u"P2", 250, u""},   {u" K", 100, u""},    {u"0", 0, u""},    {u"HV", 100, u""},
  };
  int32_t row = 1;
  for (const Case& c : cases) {
    m.JointCode[row] = c.joint;
    m.Diameter[row] = c.diameter;
    // Passing row - 1 with offset 1 proves that both are added: the first case asks from row 0 and
    // must read row 1.
    EXPECT_EQ(TableRowIsDip(env.state, row - 1, 1), c.expected) << ToUtf8(c.joint);
    ++row;
  }
  // Row 507 raises an error here, unlike RowMaterial, which answers empty outside its data.
  EXPECT_THROW(TableRowIsDip(env.state, 506, 1), RuntimeError);
}

// The result is 0 for the same size, 2 when a size is missing, 5 when the asking row is larger and
// 6 when it is smaller. Signs are dropped, and 75 and 80 count as equal. Halves round to even
// before comparing: 74.5 becomes 74, so 75 is larger, and 75.5 becomes 76, so 75 is smaller.
TEST(CompareNeighbourDiameter, Relations) {
  // Equal sizes at the edge of zero: 0.5 rounds to even 0 (no size on either
  // side), 0.6 to 1 (the same size).
  struct Case {
    double row, neighbour;
    int32_t expected;
  } cases[] = {
      {75, 80, 0},     {80, 75, 0},   {100, -100, 0}, {100, 0, 2},    {0, 100, 2},   {0, 0, 2},
      {150, 100, 5},   {100, 150, 6}, {75, 74.5, 5},  {75, 75.5, 6},  {-80, -75, 0}, {0.4, 0, 2},
      {100.5, 100, 0}, {0.5, 0.5, 2}, {-0.5, 0.5, 2}, {0.6, -0.6, 0},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    SetRoute(env.state, {{u"K", c.row, u"1"}, {u"K", c.neighbour, u"1"}});
    EXPECT_EQ(CompareNeighbourDiameter(env.state, 1, 1), c.expected)
        << c.row << " / " << c.neighbour;
    // The relation is asked from either side.
    const int32_t back = c.expected == 5 ? 6 : c.expected == 6 ? 5 : c.expected;
    EXPECT_EQ(CompareNeighbourDiameter(env.state, 2, -1), back) << c.neighbour << " / " << c.row;
  }
}

}  // namespace
}  // namespace sayanami
