/*
 * Checks the texts of the joint error boxes and what the station walk does once it has shown one.
 * The first two tests call the message functions directly on a run set by hand; the others lay out
 * a route, start the walk and read the recorded boxes. A faulty junction lets the walk go on to
 * its end and return Aborted. A typed station whose number and plus part have opposite signs ends
 * it at once with Stopped. The row argument, passed by reference, comes back different in each
 * outcome.
 */
#include "compute/joint_check_messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/station_calculation.h"
#include "compute/station_route_fixture.h"
#include "platform/runtime_text.h"

namespace sayanami {
namespace {

using testing::StationRoute;

// Returns the boxes recorded since the route was built, in the order shown, so two walks on one
// route would appear together.
std::vector<std::string> Texts(const StationRoute& route) {
  std::vector<std::string> texts;
  for (const MessageBoxRequest& box : route.env.boxes.shown) texts.push_back(ToUtf8(box.text));
  return texts;
}

TEST(JointCheckMessages, RowPartsNameTheRowsWithABlankInTheSignPlace) {
  JointCheckRun run;
  run.startRow = 3;
  // r is the later row of the junction, so the pair form names r - 1 and r, here 11 and 12.
  run.r = 12;
  EXPECT_EQ(ToUtf8(JointMessageRowPart(run, MessageForm::Pair)), "No 11 と　No 12");
  EXPECT_EQ(ToUtf8(JointMessageRowPart(run, MessageForm::CurrentRow)), "No 12");
  EXPECT_EQ(ToUtf8(JointMessageRowPart(run, MessageForm::PreviousRow)), "No 11");
  EXPECT_EQ(ToUtf8(JointMessageRowPart(run, MessageForm::StartRow)), "No 3");
}

TEST(JointCheckMessages, ABoxIsCriticalWithOkOnlyAndSetsTheFlag) {
  StationRoute route;
  JointCheckRun run;
  run.r = 12;
  JointCheckMessage(route.state, run, MessageForm::Pair, JointMessage::DifferentPipes);
  JointCheckMessage(route.state, run, MessageForm::CurrentRow, JointMessage::PLinkToGLink);
  // Two boxes still leave 1: the field is a flag, not a count.
  EXPECT_EQ(run.InputErrorShown, 1);
  // Ends the test if a box is missing, since the indexing below would run out of range.
  ASSERT_EQ(route.env.boxes.shown.size(), 2u);
  const MessageBoxRequest& box = route.env.boxes.shown[0];
  EXPECT_EQ(ToUtf8(box.text), "No 11 と　No 12　は、接続出来ません(異種管です)。");
  EXPECT_EQ(ToUtf8(box.title), "入力データ　エラー");
  EXPECT_EQ(box.icon, MsgIcon::Critical);
  EXPECT_EQ(box.buttons, MsgButtons::Ok);
  EXPECT_EQ(ToUtf8(route.env.boxes.shown[1].text), "No 12 のP-Linkは、G-Linkに変更してください。");
}

// Rows 1 to 16 of K pipe with bends at 5 and 14: sizes 100 up to row 11,
// then 106.
void SizeChangeRoute(StationRoute& route) {
  // The pipes go in first, so that what Bend sets on rows 5 and 14 stands. Bend 14 already has
  // size 106, which leaves rows 11 and 12 as the only size change.
  for (int32_t r = 1; r <= 16; ++r) route.Pipe(r, r <= 11 ? 100 : 106);
  route.Bend(5, 100, 60000).Bend(14, 106, 45000).Station(1, 0, 0).Rows(16);
}

TEST(JointCheckMessages, AFaultyJunctionShowsOneBoxAndTheWalkStillWritesEveryStation) {
  StationRoute route;
  SizeChangeRoute(route);
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Aborted);
  EXPECT_EQ(row, CalcAbortCode);
  EXPECT_EQ(Texts(route),
            std::vector<std::string>{"No 11 と　No 12　は、接続出来ません(口径が違います)。"});
  EXPECT_EQ(route.env.boxes.shown[0].icon, MsgIcon::Critical);
  EXPECT_EQ(ToUtf8(route.env.boxes.shown[0].title), "入力データ　エラー");
  // Distances are in millimetres and a station number stands for 50 m: 60 m is 1 x 50 + 10. Row 14
  // adds 45 m, and 105 m is 2 x 50 + 5. It lies beyond the faulty junction, so its values show
  // that the walk carried on.
  EXPECT_EQ(route.t.StationNo[5], 1);
  EXPECT_EQ(route.t.PlusStation[5], 10);
  EXPECT_EQ(route.t.StationNo[14], 2);
  EXPECT_EQ(route.t.PlusStation[14], 5);
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationAsBefore);
}

TEST(JointCheckMessages, TwoFaultyJunctionsShowTwoBoxesInRowOrder) {
  StationRoute route;
  SizeChangeRoute(route);
  // Overwrites the 106 from the helper and so adds a second size change between rows 15 and 16.
  route.Pipe(16, 150);
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Aborted);
  EXPECT_EQ(Texts(route),
            (std::vector<std::string>{"No 11 と　No 12　は、接続出来ません(口径が違います)。",
                                      "No 15 と　No 16　は、接続出来ません(口径が違います)。"}));
}

TEST(JointCheckMessages, ARowFailingTwoChainsShowsTwoBoxesInChainOrder) {
  StationRoute route;
  SizeChangeRoute(route);
  route.t.ClassCode[12] = 0;  // a spigot facing the spigot of row 11
  int32_t row = 1;
  // Both faults sit on the same junction: the size box must not keep the spigot check from
  // running.
  CalculateStationsAndCheckJoints(route.state, row);
  EXPECT_EQ(Texts(route),
            (std::vector<std::string>{"No 11 と　No 12　は、接続出来ません(口径が違います)。",
                                      "No 11 と　No 12　は、接続出来ません(挿し口同士です)。"}));
}

// The sign box says how to write a station behind No.0 after its own text.
constexpr char kSignHint[] =
    "No.0 より手前の測点は、測点Noと＋測点の両方に「-」を付けて入力してください(例　測点 -1 , ＋測点 -10)。";

TEST(JointCheckMessages, AStartRowWithOppositeSignsEndsTheRunAtOnce) {
  StationRoute route;
  for (int32_t r = 3; r <= 8; ++r) route.Pipe(r);
  // The size changes between the bend of 100 on row 5 and the pipe of 150 on row 7, so a run that
  // got that far would show a second box.
  route.Bend(5, 100, 30000).Station(3, -1, 20).Pipe(7, 150).Rows(8);
  route.t.StationNo[5] = 9;  // computed by an earlier run
  route.t.PlusStation[5] = 9.5;
  // The walk that ends in Aborted leaves kStationAsBefore here, so finding this value unchanged
  // shows that the run stopped earlier.
  route.state.settings.SOKUTENNKAGENN = kStationCountUp;
  int32_t row = 3;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Stopped);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(Texts(route), std::vector<std::string>{"No 3　は、測点Noか＋測点の±が違います。" +
                                                   std::string(kSignHint)});
  EXPECT_EQ(route.t.StationNo[5], 9);
  EXPECT_EQ(route.t.PlusStation[5], 9.5);
  EXPECT_EQ(route.state.settings.SOKUTENNKAGENN, kStationCountUp);
}

TEST(JointCheckMessages, AWalkedRowWithOppositeSignsEndsTheRunThere) {
  StationRoute route;
  for (int32_t r = 1; r <= 8; ++r) route.Pipe(r);
  // Row 3 fails with 2 and -5 before the walk reaches the size 150 on row 5, hence a single box.
  route.Station(1, 0, 0).Station(3, 2, -5).Pipe(5, 150).Rows(8);
  // The start row moves past a text row; the argument keeps the moved row.
  route.t.KindStatus[0] = 2;
  int32_t row = 0;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Stopped);
  // This is the moved start row, neither the failing row 3 nor the abort code.
  EXPECT_EQ(row, 1);
  EXPECT_EQ(Texts(route), std::vector<std::string>{"No 3　は、測点Noか＋測点の±が違います。" +
                                                   std::string(kSignHint)});
}

TEST(JointCheckMessages, TypedZeroOrComputedValuesNeverFailTheSignCheck) {
  StationRoute route;
  for (int32_t r = 1; r <= 4; ++r) route.Pipe(r);
  // Zero has no sign to oppose, so 0 with -5 passes on row 2.
  route.Station(1, 0, 0).Station(2, 0, -5).Rows(4);
  route.t.StationNo[3] = 3;
  // Only the number counts as typed on row 3, so the opposite sign of the plus part is not an
  // input error.
  route.t.StationNoEntered[3] = 1;
  route.t.PlusStation[3] = -2;  // computed
  int32_t row = 1;
  EXPECT_EQ(CalculateStationsAndCheckJoints(route.state, row), CalcStatus::Completed);
  EXPECT_TRUE(route.env.boxes.shown.empty());
  // A completed walk hands back the row after the last one, 4 + 1.
  EXPECT_EQ(row, 5);
}

}  // namespace
}  // namespace sayanami
