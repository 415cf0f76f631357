/*
 * Covers how a route row's stored kind, item code, diameter sign and neighbours decide which joint
 * type it counts as. The simplest function only normalizes the stored kind. The others also decode
 * Z rows, such as valves, joint pieces and split tees, or transition codes on pipe rows. Apart
 * from one table of plain kinds, the cases share a structure that lists rows from 1 on and names
 * the row and offset to ask about. Rows outside 1 to RowCount read as empty, or as the caller's
 * fallback where one is passed.
 */
#include "codes/pipe_kinds.h"

#include <gtest/gtest.h>

#include <vector>

#include "codes/route_rows_fixture.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;
using testing::SetRoute;

// P1 and P2 fold to P only below 300, compared without sign: 299.9 and -250 fold, 300 and -300 do
// not. P3 and P4 fold at any size, even 500. Surrounding blanks are trimmed, and PE stays as it is
// because only the numbered variants fold.
TEST(NormalizedPipeKind, FoldsPolyethyleneVariantsAndSmallP1P2) {
  struct Case {
    std::u16string kind;
    double diameter;
    std::u16string expected;
  } cases[] = {
      {u"P1", 250, u"P"},   {u"P1", -250, u"P"}, {u"P1", 300, u"P1"}, {u"P1", -300, u"P1"},
      {u"P2", 299.9, u"P"}, {u"P2", 350, u"P2"}, {u"P3", 500, u"P"},  {u"P4", 0, u"P"},
      {u" K ", 100, u"K"},  {u"PE", 100, u"PE"}, {u"", 100, u""},     {u"Z", -100, u"Z"},
  };
  for (const Case& c : cases) {
    testing::TestEnvironment env;
    SetRoute(env.state, {{c.kind, c.diameter, u"1"}});
    EXPECT_EQ(NormalizedPipeKind(env.state, 1, 0), c.expected)
        << ToUtf8(c.kind) << " " << c.diameter;
  }
}

TEST(NormalizedPipeKind, RowsOutsideTheDataReadAsEmpty) {
  testing::TestEnvironment env;
  SetRoute(env.state, {{u"K", 100, u"1"}, {u"K", 100, u"1"}});
  // Leftovers beyond RowCount and in row 0 are not seen.
  env.state.route.PipeKind[0] = u"K";
  env.state.route.PipeKind[3] = u"K";
  EXPECT_EQ(NormalizedPipeKind(env.state, 1, 0), u"K");
  EXPECT_EQ(NormalizedPipeKind(env.state, 2, 0), u"K");
  EXPECT_EQ(NormalizedPipeKind(env.state, 0, 0), u"");
  EXPECT_EQ(NormalizedPipeKind(env.state, 1, -1), u"");
  EXPECT_EQ(NormalizedPipeKind(env.state, 2, 1), u"");
  EXPECT_EQ(NormalizedPipeKind(env.state, -5, 0), u"");
  EXPECT_EQ(NormalizedPipeKind(env.state, 506, 0), u"");
  EXPECT_EQ(NormalizedPipeKind(env.state, 2147483647, 1), u"");  // no wrap-around
  // The count now reaches 501, but the filled row 506 still lies beyond it and must read as empty.
  env.state.route.RowCount = 501;
  env.state.route.PipeKind[506] = u"K";
  EXPECT_EQ(NormalizedPipeKind(env.state, 506, 0), u"");
}

// One question about a small route, shared by four tests. The rows load from row 1, and the row
// asked about is row plus offset. The last field is a label printed when the case fails.
struct JointCase {
  std::vector<RowSpec> rows;
  int32_t row;
  int32_t offset;
  std::u16string expected;
  const char* what;
};

// Does the work of SetRoute for a vector, which cannot be passed as an initializer list. Row 0 is
// not data, hence the r + 1. Setting RowCount matters, since rows beyond it count as absent.
void LoadPipeKinds(AppState& state, const std::vector<RowSpec>& rows) {
  for (size_t r = 0; r < rows.size(); ++r)
    testing::SetRow(state, static_cast<int32_t>(r + 1), rows[r]);
  state.route.RowCount = static_cast<int16_t>(rows.size());
}

// A two-sided joint piece answers by the sign of its diameter and by where it is asked from. KPJ
// at 100 gives K at itself and P from the next row, and -100 swaps the two. A zero diameter
// behaves like a positive one, so NPJ gives NS.
TEST(JunctionJointType, JointPiecesSplitTeesAndNeighbours) {
  const RowSpec K{u"K", 100, u"1"};
  // NS neighbours surround the pieces expected to answer K, so a kind copied from next door cannot
  // pass for one decoded from the code.
  const RowSpec NS{u"NS", 100, u"1"};
  // Joint pieces with no type in their code stay Z between pipes. At the first or last row they
  // take the kind of the pipe beside them, stepping over a valve: AJ, VK, NS gives NS, not K. A
  // skipped X row or nothing beyond the valve leaves Z, while a lone piece gets the empty kind. In
  // a split tee the letter counts at positions 5 and 7 but not at 1 or 3.
  const JointCase cases[] = {
      {{K, {u"Z", 100, u"NSJ100"}, K}, 2, 0, u"NS", "NS joint piece"},
      {{K, {u"Z", -100, u"KPJ"}, K}, 2, 0, u"P", "KP piece, socket right, asked at itself"},
      {{K, {u"Z", 100, u"KPJ"}, K}, 2, 0, u"K", "KP piece, socket left, asked at itself"},
      {{K, {u"Z", 100, u"KPJ"}, K}, 3, -1, u"P", "KP piece, positive, asked from the next row"},
      {{K, {u"Z", -100, u"KPJ"}, K}, 3, -1, u"K", "KP piece, negative, asked from the next row"},
      {{K, {u"Z", 0, u"NPJ"}, K}, 2, 0, u"NS", "NP piece without diameter"},
      {{K, {u"Z", -100, u"GPJ"}, K}, 2, 0, u"P", "GP piece"},
      {{K, {u"Z", 100, u"HJ"}, K}, 2, 0, u"Z", "H joint piece"},
      {{K, {u"Z", 100, u"VJ"}, K}, 2, 0, u"Z", "V joint piece"},
      {{NS, {u"Z", 100, u"FAJ"}, NS}, 2, 0, u"K", "FA joint piece"},
      {{NS, {u"Z", 100, u"KJ"}, NS}, 2, 0, u"K", "KJ"},
      {{K, {u"Z", 100, u"GXJ"}, K}, 2, 0, u"GX", "GX joint piece"},
      {{K, {u"Z", 100, u"SJ"}, K}, 2, 0, u"S", "SJ"},
      {{K, {u"Z", 100, u"PJ"}, K}, 2, 0, u"P", "PJ"},
      {{K, {u"Z", 100, u"AJ"}, K}, 2, 0, u"Z", "other joint piece between pipes"},
      {{{u"Z", 100, u"AJ"}, NS}, 1, 0, u"NS", "joint piece at the start takes the next kind"},
      {{{u"Z", 100, u"AJ"}, {u"Z", 100, u"VK"}, NS}, 1, 0, u"NS", "start, next is a valve"},
      {{{u"Z", 100, u"AJ"}, {u"Z", 100, u"VK"}}, 1, 0, u"Z", "start, valve and nothing beyond"},
      {{{u"Z", 100, u"AJ"}, {u"X", 100, u""}}, 1, 0, u"Z", "start, next is skipped"},
      {{{u"Z", 100, u"AJ"}}, 1, 0, u"", "alone: the empty next kind"},
      {{NS, {u"Z", 100, u"AJ"}}, 2, 0, u"NS", "joint piece at the end takes the kind before"},
      {{NS, {u"Z", 100, u"VN"}, {u"Z", 100, u"AJ"}}, 3, 0, u"NS", "end, before is a valve"},
      {{{u"X", 100, u""}, {u"Z", 100, u"AJ"}}, 2, 0, u"Z", "end, before is skipped"},
      {{K, {u"Z", 100, u"A1J"}, K}, 2, 0, u"Z", "J past the second character"},
      {{K, {u"Z", 100, u"75WT75K"}, K}, 2, 0, u"K", "split tee, K at position 7"},
      {{K, {u"Z", 100, u"KWT75"}, K}, 2, 0, u"Z", "split tee, K at position 1"},
      {{K, {u"Z", 100, u"WT75N"}, K}, 2, 0, u"NS", "split tee, N at position 5"},
      {{K, {u"Z", 100, u"WTK"}, K}, 2, 0, u"Z", "split tee, K at position 3"},
      {{K, {u"Z", 100, u"VK"}, K}, 2, 0, u"Z", "a valve stays Z"},
      {{K, NS}, 2, 0, u"NS", "a pipe row keeps its kind"},
      {{K, NS}, 1, -1, u"", "row 0"},
      {{K, NS}, 2, 1, u"", "past RowCount"},
  };
  for (const JointCase& c : cases) {
    testing::TestEnvironment env;
    LoadPipeKinds(env.state, c.rows);
    EXPECT_EQ(JunctionJointType(env.state, c.row, c.offset), c.expected) << c.what;
  }
}

// VV does not name its PVC grade, so the grade comes from the row before if that is a PVC pipe: V
// before and HV after gives V. At the start the row after decides, and alone it is V. VS gives S2
// but VS5 gives S5, so a bare prefix test for VS must not run ahead of the longer code.
TEST(ValveEndJointType, ValveCodesAndThePvcGradeOfTheNeighbour) {
  const RowSpec K{u"K", 100, u"1"};
  const JointCase cases[] = {
      {{K, {u"Z", 100, u"VK"}, K}, 2, 0, u"K", "VK"},
      {{K, {u"Z", 100, u"FAS"}, K}, 2, 0, u"K", "FAS"},
      {{K, {u"Z", 100, u"VNU"}, K}, 2, 0, u"NS", "VNU"},
      {{K, {u"Z", 100, u"VE"}, K}, 2, 0, u"NE", "VE"},
      {{K, {u"Z", 100, u"VG"}, K}, 2, 0, u"GX", "VG"},
      {{K, {u"Z", 100, u"VS"}, K}, 2, 0, u"S2", "VS"},
      {{K, {u"Z", 100, u"VS5"}, K}, 2, 0, u"S5", "VS5"},
      {{K, {u"Z", 100, u"VPU"}, K}, 2, 0, u"P", "VPU"},
      {{{u"HV", 100, u"1"}, {u"Z", 100, u"VV"}, K}, 2, 0, u"HV", "VV after HV"},
      {{{u"TV", 100, u"1"}, {u"Z", 100, u"VV"}, K}, 2, 0, u"TV", "VV after TV"},
      {{{u"V", 100, u"1"}, {u"Z", 100, u"VV"}, {u"HV", 100, u"1"}}, 2, 0, u"V", "VV after V"},
      {{{u"Z", 100, u"VV"}, {u"HV", 100, u"1"}}, 1, 0, u"HV", "VV at the start looks ahead"},
      {{{u"Z", 100, u"VV"}}, 1, 0, u"V", "VV alone"},
      {{K, {u"Z", 100, u"VX"}, K}, 2, 0, u"fb", "another valve code"},
      {{K, {u"Z", 100, u"VWT"}, K}, 2, 0, u"fb", "a V code with WT is no valve"},
      {{K, {u"Z", 100, u"FA"}, K}, 2, 0, u"fb", "FA is no valve"},
      {{K, {u"K", 100, u"VK"}, K}, 2, 0, u"fb", "not a Z row"},
      {{K, K}, 1, -1, u"fb", "row 0"},
  };
  for (const JointCase& c : cases) {
    testing::TestEnvironment env;
    LoadPipeKinds(env.state, c.rows);
    // The fallback text matches no joint type, so getting it back proves that the row was not
    // recognised as a valve, whatever its kind.
    EXPECT_EQ(ValveEndJointType(env.state, c.row, c.offset, u"fb"), c.expected) << c.what;
  }
}

// On polyethylene rows a transition code answers with the joint of the other pipe, so PK on P
// gives K. PK must match whole, and PKK stays P, while CP works as a prefix. The kind is
// normalized first: P1 at 200 becomes P and PGX applies, but P1 at 350 stays P1. Z rows are
// decoded as valve ends, and an unknown valve code stays Z.
TEST(DrawnJointType, TransitionPiecesAndValves) {
  const RowSpec K{u"K", 100, u"1"};
  const JointCase cases[] = {
      {{{u"P", 100, u"PGX100"}}, 1, 0, u"GX", "PGX on P"},
      {{{u"P", 100, u"PK"}}, 1, 0, u"K", "PK on P"},
      {{{u"P", 100, u"PKK"}}, 1, 0, u"P", "PKK is not exactly PK"},
      {{{u"P", 100, u"CP1"}}, 1, 0, u"K", "CP prefix"},
      {{{u"P", 100, u"PNS1"}}, 1, 0, u"NS", "PNS"},
      {{{u"P", 100, u"PS2"}}, 1, 0, u"S2", "PS2"},
      {{{u"P", 100, u"VPK"}}, 1, 0, u"V", "VPK"},
      {{{u"P", 100, u"PVM"}}, 1, 0, u"V", "PVM"},
      {{{u"P3", 100, u"1"}}, 1, 0, u"P", "plain polyethylene"},
      {{{u"P1", 200, u"PGX"}}, 1, 0, u"GX", "small P1 is polyethylene"},
      {{{u"P1", 350, u"U75"}}, 1, 0, u"P1", "U code on a large P1"},
      {{{u"PN", 350, u"U75"}}, 1, 0, u"PN", "U code on PN"},
      {{K, {u"Z", 100, u"VG"}, K}, 2, 0, u"GX", "valve end"},
      {{K, {u"Z", 100, u"VX"}, K}, 2, 0, u"Z", "unknown valve"},
      {{K, {u"Z", 100, u"AJ"}, K}, 2, 0, u"Z", "joint piece"},
      {{K}, 1, 0, u"K", "pipe"},
      {{K}, 1, -1, u"", "row 0"},
      {{K}, 1, 1, u"", "past RowCount"},
  };
  for (const JointCase& c : cases) {
    testing::TestEnvironment env;
    LoadPipeKinds(env.state, c.rows);
    EXPECT_EQ(DrawnJointType(env.state, c.row, c.offset), c.expected) << c.what;
  }
}

// The kind is read at row plus offset, but the code is read at row alone. Asked from row 2 with
// offset -1, the Z kind of row 1 meets the code of row 2: VN there gives NS, although row 1 holds
// VG, which would give GX. With offset 0 both come from the same row.
TEST(PipeKindBesideValve, JudgesTheCodeOfTheFirstArgumentRow) {
  const JointCase cases[] = {
      // Row 1 is a Z valve; asked from row 2, the code of row 2 is judged.
      {{{u"Z", 100, u"VG"}, {u"K", 100, u"1"}}, 2, -1, u"Z", "pipe code on the asking row"},
      {{{u"Z", 100, u"VG"}, {u"K", 100, u"VN"}}, 2, -1, u"NS", "valve code on the asking row"},
      {{{u"Z", 100, u"VG"}}, 1, 0, u"GX", "VG"},
      {{{u"Z", 100, u"150NEJ"}}, 1, 0, u"NE", "contains NEJ"},
      {{{u"Z", 100, u"TVKS"}}, 1, 0, u"K", "contains TVKS"},
      {{{u"Z", 100, u"TVNU"}}, 1, 0, u"NS", "contains TVNU"},
      {{{u"Z", 100, u"S2J"}}, 1, 0, u"S2", "contains S2J"},
      {{{u"Z", 100, u"VV"}}, 1, 0, u"V", "VV"},
      {{{u"Z", 100, u"VP"}}, 1, 0, u"P", "VP"},
      {{{u"Z", 100, u"KFJ"}}, 1, 0, u"KF", "KFJ"},
      {{{u"K", 100, u"VG"}}, 1, 0, u"K", "not a Z row"},
      {{{u"K", 100, u"1"}}, 1, 1, u"", "past RowCount"},
  };
  // A new environment per case keeps rows of a longer route from remaining under a shorter one.
  for (const JointCase& c : cases) {
    testing::TestEnvironment env;
    LoadPipeKinds(env.state, c.rows);
    EXPECT_EQ(PipeKindBesideValve(env.state, c.row, c.offset), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace sayanami
