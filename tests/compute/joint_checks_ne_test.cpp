/*
 * Tests CheckNeJoints, the chain that decides whether the junction of rows 11 and 12 needs an
 * N-Link or a short pipe, has one too many, or joins unlike pipes. The table gives two or three
 * rows per case and expects one message or none. Two further tests look at the box itself and at
 * the station walk, where a message must cause the abort code but leave the computed stations as
 * they are in a clean walk.
 */
#include <gtest/gtest.h>

#include "compute/joint_check_fixture.h"

namespace sayanami {
namespace {

using testing::CheckRow;
using testing::JunctionFixture;
using testing::Shows;

constexpr const char* kNLinkNeeded = "No 11 と　No 12　には、N-Linkが必要です。";
constexpr const char* kNLinkNotNeeded = "No 11 と　No 12　には、N-Linkが不要です。";
constexpr const char* kShortPipeNeeded = "No 11 と　No 12　には、受挿短管が必要です。";
constexpr const char* kShortPipeNotNeeded = "No 12 の受挿短管は、不要です。";
constexpr const char* kShortPipeToNLink = "No 12 の受挿短管は、N-Linkに変更してください。";
constexpr const char* kUnlikeJointChecksNe = "No 11 と　No 12　は、接続出来ません(異種管です)。";

struct CaseJointChecksNe {
  const char* what;
  CheckRow before, here;
  // Left as empty braces, this row has an empty kind, which the loop reads as no row 13.
  CheckRow after;
  std::vector<std::string> expected;
};

// Rows 11, 12 (and 13 when given); the group runs for row 12.
TEST(NeJointChecks, ChainDecidesAtTheFirstMatchingCheck) {
  // After cut pipe 2, a bend 45 needs an N-Link, and part 13307 on the bend satisfies that; a
  // straight pipe 1 in the bend's place needs a short pipe instead. For the short pipe UT the
  // neighbours on both sides count: after a straight pipe it is not needed, but between cut pipe 2
  // and bend 45 it must become an N-Link. With a PE reducer before a reversed pipe, end number 1
  // on the reducer is silent and 2 is reported as unlike.
  const CaseJointChecksNe cases[] = {
      {"bend after a cut pipe needs an N-Link",
       {u"NE", 150, u"2"},
       {u"NE", 150, u"45", 1},
       {},
       Shows(kNLinkNeeded)},
      {"N-Link part on the bend",
       {u"NE", 150, u"2"},
       {u"NE", 150, u"45", 1, 0, 13307},
       {},
       Shows()},
      {"straight pipe after a cut pipe: no N-Link, a short pipe",
       {u"NE", 150, u"2"},
       {u"NE", 150, u"1", 1},
       {},
       Shows(kShortPipeNeeded)},
      {"reversed bend before a reversed cut pipe",
       {u"NE", -150, u"45", 2},
       {u"NE", -150, u"2"},
       {},
       Shows(kNLinkNeeded)},
      {"unrestrained socket before a double cut pipe",
       {u"NE", -150, u"45", 2},
       {u"NE", 150, u"7"},
       {},
       Shows(kNLinkNeeded)},
      {"restrained bend after a straight pipe",
       {u"NE", 150, u"1", 1},
       {u"NE", 150, u"45", 1, 2},
       {},
       Shows(kNLinkNotNeeded)},
      {"restrained bend, N-Link part facing back",
       {u"NE", 150, u"1", 1},
       {u"NE", 150, u"45", 1, 2, 13316},
       {},
       Shows()},
      {"restrained bend, part 13314",
       {u"NE", 150, u"1", 1},
       {u"NE", 150, u"45", 1, 2, 13314},
       {},
       Shows()},
      {"restrained bend after a PK piece",
       {u"NE", 150, u"PK"},
       {u"NE", 150, u"45", 1, 2},
       {},
       Shows()},
      {"restrained reversed bend before a reversed pipe",
       {u"NE", -150, u"45", 2, 2},
       {u"NE", -150, u"1", 2},
       {},
       Shows(kNLinkNotNeeded)},
      {"reversed pipe after a reversed cut pipe",
       {u"NE", -150, u"1", 2},
       {u"NE", -150, u"2"},
       {},
       Shows(kShortPipeNeeded)},
      {"short pipe after a straight pipe",
       {u"NE", 150, u"1", 1},
       {u"NE", 150, u"UT"},
       {},
       Shows(kShortPipeNotNeeded)},
      {"reversed short pipe before a reversed pipe",
       {u"NE", -150, u"1", 2},
       {u"NE", -150, u"UT"},
       {u"NE", -150, u"1", 2},
       Shows(kShortPipeNotNeeded)},
      {"short pipe between a cut pipe and a bend",
       {u"NE", 150, u"2"},
       {u"NE", 150, u"UT"},
       {u"NE", 150, u"45", 1},
       Shows(kShortPipeToNLink)},
      {"reversed short pipe between a bend and a cut pipe",
       {u"NE", 150, u"45", 1},
       {u"NE", -150, u"UT"},
       {u"NE", -150, u"2"},
       Shows(kShortPipeToNLink)},
      {"NE pipe after a K bend",
       {u"K", 150, u"45", 2},
       {u"NE", 150, u"1", 1},
       {},
       Shows(kUnlikeJointChecksNe)},
      {"NE pipe after a K short pipe no. 2",
       {u"K", 150, u"T2", 7},
       {u"NE", 150, u"1", 1},
       {},
       Shows()},
      {"cap after an NE pipe",
       {u"NE", 150, u"1", 1},
       {u"NE", 150, u"BM", 1},
       {},
       Shows(kUnlikeJointChecksNe)},
      {"NE pipe after a GX cut spigot",
       {u"GX", 150, u"4", 1},
       {u"NE", 150, u"1", 1},
       {},
       Shows(kShortPipeNeeded)},
      {"reversed NE pipe after a cap",
       {u"NE", 150, u"BM", 1},
       {u"NE", -150, u"1", 2},
       {},
       Shows(kUnlikeJointChecksNe)},
      {"K pipe after a reversed NE pipe",
       {u"NE", 150, u"1", 2},
       {u"K", 150, u"1", 2},
       {},
       Shows(kShortPipeNeeded)},
      // A PE transition piece before: the far-side checks decide and end the
      // group, so the socket-type check that fires after a cap is not reached.
      {"reversed NE pipe after a PE reducer",
       {u"NE", 150, u"PCK100", 1},
       {u"NE", -100, u"1", 2},
       {},
       Shows()},
      {"reversed NE pipe after a PE reducer, socket facing",
       {u"NE", 150, u"PCK100", 2},
       {u"NE", -100, u"1", 2},
       {},
       Shows(kUnlikeJointChecksNe)},
      {"no NE joint at the junction", {u"K", 150, u"2"}, {u"K", 150, u"45", 1}, {}, Shows()},
  };
  for (const CaseJointChecksNe& c : cases) {
    const bool withAfter = !c.after.kind.empty();
    // Choosing between two row lists keeps an absent third row out of the route altogether, so no
    // blank row 13 has to be hidden afterwards by changing RowCount.
    JunctionFixture f = withAfter ? JunctionFixture(11, {c.before, c.here, c.after})
                                  : JunctionFixture(11, {c.before, c.here});
    EXPECT_EQ(f.Run(CheckNeJoints, 12), c.expected) << c.what;
  }
}

TEST(NeJointChecks, MessageBoxAndFlag) {
  JunctionFixture f(11, {{u"NE", 150, u"2"}, {u"NE", 150, u"45", 1}});
  // This must be a fatal assertion, because the lines below read the first box and there would be
  // none to read if the run had stayed silent.
  ASSERT_EQ(f.Run(CheckNeJoints, 12), Shows(kNLinkNeeded));
  EXPECT_TRUE(f.lastRunFlagged);
  // The reference points into the fixture's own list of boxes, so it is to be used only while the
  // fixture lives and before another run adds to that list.
  const MessageBoxRequest& box = f.env.boxes.shown[0];
  // The title contains a full-width space, which the comparison does not treat as equal to an
  // ordinary one.
  EXPECT_EQ(ToUtf8(box.title), "入力データ　エラー");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
}

// Through the station walk: the cut pipe and bend of a stretch of NE rows;
// an N-Link part code on the bend keeps the walk clean.
TEST(NeJointChecks, StationWalkShowsTheMessageAndAborts) {
  const CheckRow pipe{u"NE", 150, u"1", 1}, cut{u"NE", 150, u"2", 1};
  // The first junction, pipe before cut pipe, raises nothing, so the single expected message
  // belongs to rows 2 and 3.
  JunctionFixture f(1, {pipe, cut, {u"NE", 150, u"45", 1}});
  EXPECT_EQ(f.Walk(), CalcAbortCode);
  EXPECT_EQ(f.Shown(), (std::vector<std::string>{"No 2 と　No 3　には、N-Linkが必要です。"}));

  // The 0 is needed to reach the sixth value: it keeps the bend unrestrained as in the first
  // route, and 13307 is then the only difference between the two.
  JunctionFixture linked(1, {pipe, cut, {u"NE", 150, u"45", 1, 0, 13307}});
  EXPECT_EQ(linked.Walk(), 4);
  EXPECT_TRUE(linked.Shown().empty());
  // The message changes no station.
  for (int32_t r = 1; r <= 4; ++r) {
    EXPECT_EQ(f.state.route.StationNo[r], linked.state.route.StationNo[r]) << r;
    EXPECT_EQ(f.state.route.PlusStation[r], linked.state.route.PlusStation[r]) << r;
  }
  // Without this check the comparison above would also pass if neither walk had computed anything
  // and all stations were still zero.
  EXPECT_GT(f.state.route.PlusStation[2], 0);
}

}  // namespace
}  // namespace sayanami
