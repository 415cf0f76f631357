#include <gtest/gtest.h>

#include <functional>

#include "compute/centre_length_first_chains.h"
#include "compute/length_route_fixture.h"

namespace sayanami {
namespace {

using testing::LengthRoute;
using testing::LengthRow;

// Row 2 is computed, after a ductile bend on row 1; chain 1 left 800.
struct CaseCentreLengthChain2 {
  const char* name;
  LengthRow row;
  std::u16string previousBend;
  std::string fired;
  double centre1, centre2;
  int32_t legState;
};

// An S-bend item with values 600/450 (difference 150) followed in the
// catalogue by an item with 200/100: the W value is 600 - 200 - 100 = 300.
void RunCasesCentreLengthChain2(const std::vector<CaseCentreLengthChain2>& cases) {
  for (const CaseCentreLengthChain2& c : cases) {
    LengthRoute f;
    f.Row(1, {u"K", u"45", 150, 0, 0, c.previousBend, 3});
    f.Row(2, c.row);
    f.CatalogueItem(2, 600, 450, 200, 100);
    f.t.CentreLen1[2] = 800;
    LengthPass p = f.Pass(2);
    EXPECT_EQ(RunOwnLengthChain(p), c.fired) << c.name;
    EXPECT_EQ(f.t.CentreLen1[2], c.centre1) << c.name;
    EXPECT_EQ(f.t.CentreLen2[2], c.centre2) << c.name;
    EXPECT_EQ(p.LegState, c.legState) << c.name;
  }
}

TEST(OwnCentreLength, RowsLeftToTheNextChainAndTheOwnLength) {
  RunCasesCentreLengthChain2({
      {"straight pipe", {u"K", u"1", 150, 2, 4000}, u"", "", 800, 0, 0},
      {"3P row", {u"K", u"3P", 150, 10, 20}, u"", "", 800, 0, 0},
      {"gate valve coded V", {u"Z", u"V", 150, 50, 0}, u"", "", 800, 0, 0},
      {"fitting without a first length", {u"K", u"45", 150, 0, 300, u"", 3}, u"", "", 800, 0, 0},
      {"fitting adds its first length", {u"K", u"45", 150, 150, 0, u"", 3}, u"", "own", 950, 0, 1},
      {"S-bend without a first length still enters",
       {u"K", u"SB", 150, 0, 500},
       u"",
       "own",
       800,
       0,
       1},
  });
}

TEST(OwnCentreLength, RunStartCarryingItsOwnLengthKeepsIt) {
  struct Start {
    const char* name;
    std::u16string previousKind;
    double carried;
    double centre1;
    int32_t legState;
  } cases[] = {
      {"run start", u"", 250, 250, 0},
      {"after an X row", u"X", 250, 250, 0},
      {"after an X row, other value", u"X", 100, 350, 1},
      {"inside a run", u"K", 250, 500, 1},
  };
  for (const Start& c : cases) {
    LengthRoute f;
    f.Row(1, {c.previousKind, u"45", 150, 0, 0, u"", 3});
    f.Row(2, {u"Z", u"VK", 150, 250, 0, u"", 4});
    f.t.CentreLen1[2] = c.carried;
    LengthPass p = f.Pass(2);
    EXPECT_EQ(RunOwnLengthChain(p), "own") << c.name;
    EXPECT_EQ(f.t.CentreLen1[2], c.centre1) << c.name;
    EXPECT_EQ(p.LegState, c.legState) << c.name;
  }
}

TEST(OwnCentreLength, SBendCorrections) {
  RunCasesCentreLengthChain2({
      {"S1 bend B", {u"K", u"SB", 150, 100, 500, u"B"}, u"", "S1", 1050, 0, 1},
      {"S1 slope bend UB", {u"K", u"SB", 150, 100, 500, u"UB"}, u"", "S1", 1050, 0, 1},
      {"S2 bend BW: difference, then the W split",
       {u"K", u"SB", 150, 100, 500, u"BW"},
       u"",
       "S2",
       750,
       300,
       1},
      {"S3 reversed, bend F", {u"K", u"SB", -150, 100, 500, u"F"}, u"", "S3", 1050, 0, 1},
      {"S3 reversed, previous row bent B (no difference without a bend)",
       {u"K", u"SB", -150, 100, 500},
       u"B",
       "S3",
       900,
       0,
       1},
      {"S4 reversed SW: only the W split",
       {u"K", u"SB", -150, 100, 500, u"SW"},
       u"",
       "S4",
       600,
       300,
       1},
      {"S4 reversed DFW", {u"K", u"SB", -150, 100, 500, u"DFW"}, u"", "S4", 750, 300, 1},
      {"S5 SW: the W value alone", {u"K", u"SB", 150, 100, 500, u"SW"}, u"", "S5", 900, 300, 1},
      {"S6 reversed BW", {u"K", u"SB", -150, 100, 500, u"BW"}, u"", "S6", 900, 300, 1},
      {"S7 reversed SU adds its second length",
       {u"K", u"SB", -150, 100, 500, u"SU"},
       u"",
       "S7",
       1400,
       0,
       1},
      {"no case: SU the right way round",
       {u"K", u"SB", 150, 100, 500, u"SU"},
       u"",
       "own",
       900,
       0,
       1},
  });
}

TEST(OwnCentreLength, SBendBentBAtAJointChangeGetsNoCorrection) {
  LengthRoute f;
  f.Row(1, {u"NS", u"45", 150, 0, 0, u"", 3});
  f.Row(2, {u"K", u"SB", 150, 100, 500, u"B"});
  f.CatalogueItem(2, 600, 450, 200, 100);
  f.t.CentreLen1[2] = 800;
  LengthPass p = f.Pass(2);
  EXPECT_EQ(RunOwnLengthChain(p), "own");
  EXPECT_EQ(f.t.CentreLen1[2], 900);
}

// The W value reads the item after the row's item; past the kind's items
// that slot holds nothing of the kind (here a leftover) and counts 0.
TEST(OwnCentreLength, WValuePastTheKindsLastItemCountsNothing) {
  for (int32_t item : {2, kMaxItems}) {
    LengthRoute f;
    f.Row(1, {u"K", u"45", 150, 0, 0, u"", 3});
    f.Row(2, {u"K", u"SB", 150, 100, 500, u"SW"});
    f.CatalogueItem(2, 600, 450, 200, 100, item);
    f.state.catalog.Value(1, 0, 0, 0) = item;  // the kind ends at the row's item
    f.t.CentreLen1[2] = 800;
    LengthPass p = f.Pass(2);
    EXPECT_EQ(RunOwnLengthChain(p), "S5") << item;
    EXPECT_EQ(f.t.CentreLen2[2], 600) << item;
  }
}

}  // namespace
}  // namespace sayanami
