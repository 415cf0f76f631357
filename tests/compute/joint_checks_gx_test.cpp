/*
 * Tests CheckGxJoints, a chain of alternatives that shows at most one message in the cases here
 * for the junction between rows 11 and 12. The table covers missing and superfluous G-Links and
 * P-Links, unlike pipes and the collar, each with neighbouring cases that must stay silent. A
 * second test runs the whole station walk, to show that the group is reached from there and that
 * its message makes the walk return the abort code.
 */
#include <gtest/gtest.h>

#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

// Texts about a junction name both rows, while those about a P-Link that is itself a row name only
// row 12. The numbers hold only for fixtures that start at row 11.
constexpr const char* kGLinkNeeded = "No 11 と　No 12　には、G-Linkが必要です。";
constexpr const char* kGLinkNotNeeded = "No 11 と　No 12　には、G-Linkが不要です。";
constexpr const char* kPLinkNeeded = "No 11 と　No 12　には、P-Linkが必要です。";
constexpr const char* kPLinkNotNeeded = "No 12 のP-Linkは、不要です。";
constexpr const char* kPLinkToGLink = "No 12 のP-Linkは、G-Linkに変更してください。";
constexpr const char* kUnlike = "No 11 と　No 12　は、接続出来ません(異種管です)。";
constexpr const char* kNoCollar = "No 11 と　No 12　は、継ぎ輪は使用出来ません。";

struct CaseJointChecksGx {
  const char* what;
  // An initializer_list does not own its elements. The rows live as long as the table because the
  // table is initialised in place; a case copied out of it would still refer to the table's rows,
  // so loop by reference and keep the table alive.
  std::initializer_list<CheckRow> rows;  // rows 11 to 13 (as many as given)
  std::vector<std::string> expected;
};

// The chain runs for row 12.
TEST(GxJointChecks, ChainDecidesAtTheFirstMatchingAlternative) {
  // The fourth value of a row is its end number, the fifth its restraint and the sixth its part
  // number. After cut pipe 7, a bend with restraint 4 needs a G-Link, and part 12710 silences
  // that. With restraint 0 the same part changes nothing, so restraint and part count together. In
  // the opposite direction, a bend with restraint 2 after straight pipe 1 has a G-Link too many,
  // unless its part is 12716 or 12714.
  const CaseJointChecksGx cases[] = {
      // G-Link needed (G1, G2, G3) and its suppression by the part code.
      {"bend after a double-spigot cut pipe",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"45", 1}},
       Shows(kGLinkNeeded)},
      {"bend restrained 4 after a cut pipe",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"45", 1, 4}},
       Shows(kGLinkNeeded)},
      {"bend restrained 4, G-Link part",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"45", 1, 4, 12710}},
       Shows()},
      {"unrestrained bend, G-Link part: still unrestrained",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"45", 1, 0, 12710}},
       Shows(kGLinkNeeded)},
      {"reversed bend before a reversed cut pipe",
       {{u"GX", -150, u"45", 2}, {u"GX", -150, u"4"}},
       Shows(kGLinkNeeded)},
      // G-Link not needed (G4, G5) and its suppression by the part code.
      {"G-Link bend after a straight pipe",
       {{u"GX", 150, u"1", 1, 1}, {u"GX", 150, u"45", 1, 2}},
       Shows(kGLinkNotNeeded)},
      {"G-Link bend, part of set B",
       {{u"GX", 150, u"1", 1, 1}, {u"GX", 150, u"45", 1, 2, 12716}},
       Shows()},
      {"G-Link bend, part 12714",
       {{u"GX", 150, u"1", 1, 1}, {u"GX", 150, u"45", 1, 2, 12714}},
       Shows()},
      // A double-spigot cut pipe (7) is a cut category: G4 does not apply.
      {"G-Link bend after a double-spigot cut pipe",
       {{u"GX", 150, u"7", 0, 1}, {u"GX", 150, u"45", 1, 2}},
       Shows()},
      {"G-Link reversed bend before a reversed pipe",
       {{u"GX", -150, u"45", 2, 2}, {u"GX", -150, u"1", 2}},
       Shows(kGLinkNotNeeded)},
      // P-Link rows.
      {"pipe after a double-spigot cut pipe",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"1", 1}},
       Shows(kPLinkNeeded)},
      {"reversed cut pipe after a reversed pipe",
       {{u"GX", -150, u"1", 2}, {u"GX", -150, u"4"}},
       Shows(kPLinkNeeded)},
      {"P-Link after a straight pipe",
       {{u"GX", 150, u"1", 1}, {u"GX", 150, u"PL"}},
       Shows(kPLinkNotNeeded)},
      {"P-Link between a cut pipe and a bend",
       {{u"GX", 150, u"7"}, {u"GX", 150, u"PL"}, {u"GX", 150, u"45", 1}},
       Shows(kPLinkToGLink)},
      {"GX pipe after an NE cut pipe",
       {{u"NE", 150, u"2", 1}, {u"GX", 150, u"1", 1}},
       Shows(kPLinkNeeded)},
      {"K pipe after a reversed GX pipe",
       {{u"GX", 150, u"1", 2}, {u"K", 150, u"1", 2}},
       Shows(kPLinkNeeded)},
      // Unlike pipes.
      {"cap after a GX pipe", {{u"GX", 150, u"1", 1}, {u"GX", 150, u"BM"}}, Shows(kUnlike)},
      {"reversed GX pipe after a cap",
       {{u"GX", 150, u"BM"}, {u"GX", -150, u"1", 2}},
       Shows(kUnlike)},
      {"GX pipe after a K bend", {{u"K", 150, u"45", 2}, {u"GX", 150, u"1", 1}}, Shows(kUnlike)},
      {"GX pipe after a K short pipe no. 2",
       {{u"K", 150, u"T2", 7}, {u"GX", 150, u"1", 1}},
       Shows()},
      {"PE reducer after a reversed cut pipe",
       {{u"GX", -150, u"3"}, {u"GX", -150, u"PCK100", 1}},
       Shows(kUnlike)},
      {"K bend after a GX pipe", {{u"GX", 150, u"1", 1}, {u"K", 150, u"45", 1}}, Shows(kUnlike)},
      {"K bend after a flanged GX piece", {{u"GX", 150, u"1", 7}, {u"K", 150, u"45", 6}}, Shows()},
      // Collar.
      {"collar after a GX bend", {{u"GX", 150, u"45", 1}, {u"K", 150, u"TU", 3}}, Shows(kNoCollar)},
      {"no GX joint at the junction", {{u"K", 150, u"7"}, {u"K", 150, u"45", 1}}, Shows()},
  };
  for (const CaseJointChecksGx& c : cases) {
    // The first row given lands on row 11, so a case with two rows ends at the junction and a
    // third row becomes the neighbour after it, which only the P-Link to G-Link case needs.
    JunctionFixture f(11, c.rows);
    EXPECT_EQ(f.Run(CheckGxJoints, 12), c.expected) << c.what;
  }
}

// Through the station walk: a restrained double-socket bend, a double-spigot
// cut pipe, and a bend whose socket takes the cut end. A G-Link part on the
// last bend keeps the walk clean.
TEST(GxJointChecks, StationWalkShowsTheMessageAndAborts) {
  const CheckRow bend{u"GX", 150, u"45", 3, 1}, cut{u"GX", 150, u"7", 0};
  // Loading from row 1 lets the walk cover the complete route, so the junction under test is now
  // rows 2 and 3 and the message carries those numbers.
  JunctionFixture f(1, {bend, cut, {u"GX", 150, u"45", 1, 4}});
  EXPECT_EQ(f.Walk(), CalcAbortCode);
  EXPECT_EQ(f.Shown(), Shows("No 2 と　No 3　には、G-Linkが必要です。"));

  // Only the part number differs from the first route, so the different outcome can come from
  // nothing else.
  JunctionFixture linked(1, {bend, cut, {u"GX", 150, u"45", 1, 4, 12710}});
  // A clean walk over the three rows returns 4, one past the last row loaded.
  EXPECT_EQ(linked.Walk(), 4);
  EXPECT_TRUE(linked.Shown().empty());
}

}  // namespace
}  // namespace sayanami
