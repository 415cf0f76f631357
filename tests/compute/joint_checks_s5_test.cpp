/*
 * Tests CheckS5Joints, which checks restraint rings and liners around row 12. A liner may lie
 * between a socket and the cut pipe, so the group has to look past the direct neighbour, and the
 * cases therefore load up to five rows from row 10 on. The table expects one message or none per
 * case, and a second test follows the same message through the station walk to its abort code.
 */
#include <gtest/gtest.h>

#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

constexpr const char* kRingNeeded = "No 11 と　No 12　には、抜け止め押輪が必要です。";
constexpr const char* kRingShort = "No 12 の抜け止め押輪が不足です。";
constexpr const char* kRingNotNeeded = "No 12 の抜け止め押輪が不要です。";
constexpr const char* kLinerNotNeededJointChecksS5 = "No 12 のライナは、不要です。";

struct CaseJointChecksS5 {
  const char* what;
  // The third row of a list is the one under test, since the first lands on row 10. The list
  // refers to rows held for the table and does not own them, so a case must not outlive the table.
  std::initializer_list<CheckRow> rows;  // rows 10 to 14 (as many as given)
  std::vector<std::string> expected;
};

// The group runs for row 12.
TEST(S5JointChecks, ChainDecidesAtTheFirstMatchingCheck) {
  // A filler for row 10 that moves the other rows to 11 and onwards. Cases with a liner on row 11
  // put a real piece on row 10 instead, because what lies beyond the liner decides them.
  const CheckRow none{u"S5", 150, u"45", 0};
  // A double socket, end number 3, is counted on both sides. With one ring it is short when cut
  // pipe 3 lies before it and a reversed 2 after it, two cut ends against one ring. With a 7
  // before it, only the reversed 2 counts and the one ring is enough.
  const CaseJointChecksS5 cases[] = {
      {"socket after a cut pipe without a ring",
       {none, {u"S5", 150, u"2"}, {u"S5", 150, u"45", 1}},
       Shows(kRingNeeded)},
      {"socket after a cut pipe with a ring",
       {none, {u"S5", 150, u"2"}, {u"S5", 150, u"45", 1, 1}},
       Shows()},
      {"socket after a liner after a cut pipe",
       {{u"S5", 150, u"2"}, {u"S5", 150, u"R"}, {u"S5", 150, u"45", 1}},
       Shows(kRingNeeded)},
      {"reversed socket before a reversed cut pipe",
       {none, {u"S5", 150, u"45", 2}, {u"S5", -150, u"2"}},
       Shows(kRingNeeded)},
      {"reversed socket before a liner and a reversed cut pipe",
       {none, {u"S5", 150, u"45", 2}, {u"S5", 150, u"R"}, {u"S5", -150, u"3"}},
       Shows(kRingNeeded)},
      {"liner after a cut pipe",
       {none, {u"S5", 150, u"2"}, {u"S5", 150, u"R"}, {u"S5", 150, u"45", 1}},
       Shows(kLinerNotNeededJointChecksS5)},
      {"liner after a cut pipe before a text row",
       {none, {u"S5", 150, u"2"}, {u"S5", 150, u"R"}, {u"X", 0, u""}},
       Shows()},
      {"double socket after a cut pipe",
       {none, {u"S5", 150, u"2"}, {u"S5", 150, u"T", 3}},
       Shows(kRingShort)},
      {"double socket before a reversed cut pipe",
       {none, {u"S5", 150, u"1"}, {u"S5", 150, u"T", 3}, {u"S5", -150, u"2"}},
       Shows(kRingShort)},
      {"double socket, one ring, cut pipes on both sides",
       {none, {u"S5", 150, u"3"}, {u"S5", 150, u"T", 3, 1}, {u"S5", -150, u"2"}},
       Shows(kRingShort)},
      {"double socket, one ring, a 7 before does not count",
       {none, {u"S5", 150, u"7"}, {u"S5", 150, u"T", 3, 1}, {u"S5", -150, u"2"}},
       Shows()},
      {"ring behind a liner with no pipe beyond",
       {{u"S5", 150, u"45", 2}, {u"S5", 150, u"R"}, {u"S5", 150, u"45", 1, 1}},
       Shows(kRingNotNeeded)},
      {"ring behind a liner with a pipe beyond",
       {{u"S5", 150, u"1"}, {u"S5", 150, u"R"}, {u"S5", 150, u"45", 1, 1}},
       Shows()},
      {"reversed ring before a liner with no pipe beyond",
       {none,
        {u"S5", -150, u"45", 2},
        {u"S5", -150, u"45", 2, 1},
        {u"S5", 150, u"R"},
        {u"S5", 150, u"45", 1}},
       Shows(kRingNotNeeded)},
      // Not entered: no S5 before, and row 12 neither an S5 socket row nor
      // after a socket.
      {"liner after a K cut pipe",
       {none, {u"K", 150, u"2"}, {u"S5", 150, u"R"}, {u"S5", 150, u"45", 1}},
       Shows()},
  };
  for (const CaseJointChecksS5& c : cases) {
    JunctionFixture f(10, c.rows);
    // Comparing the complete list also proves that the chain stops at its first match, as a second
    // message would fail the case.
    EXPECT_EQ(f.Run(CheckS5Joints, 12), c.expected) << c.what;
  }
}

// Through the station walk: a cut pipe into the socket of a bend, without and
// with its restraint ring.
TEST(S5JointChecks, StationWalkShowsTheMessageAndAborts) {
  const CheckRow socketBend{u"S5", 150, u"45", 3}, cut{u"S5", 150, u"2", 0};
  // The cut pipe lies between two sockets, but only the junction of rows 2 and 3 is reported; the
  // fifth value, 1 for a ring, is absent on the last bend.
  JunctionFixture f(1, {socketBend, cut, {u"S5", 150, u"45", 1}});
  EXPECT_EQ(f.Walk(), CalcAbortCode);
  EXPECT_EQ(f.Shown(), Shows("No 2 と　No 3　には、抜け止め押輪が必要です。"));

  JunctionFixture ringed(1, {socketBend, cut, {u"S5", 150, u"45", 1, 1}});
  // With the ring the walk passes all three rows and returns 4, one past the last.
  EXPECT_EQ(ringed.Walk(), 4);
  EXPECT_TRUE(ringed.Shown().empty());
}

}  // namespace
}  // namespace sayanami
