#include <gtest/gtest.h>

#include <functional>

#include "compute/centre_length_first_chains.h"
#include "compute/length_route_fixture.h"
#include "platform/errors.h"

namespace sayanami {
namespace {

using testing::LengthRoute;
using testing::LengthRow;

struct Case {
  const char* name;
  int32_t r;
  std::function<void(LengthRoute&)> setup;
  std::string fired;
  double centre1;
  int32_t legState;
};

// A bend "45" is a plain fitting: it adds nothing of its own in this chain.
const LengthRow kBend{u"K", u"45", 150, 0, 0, u"", 3};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    LengthRoute f;
    c.setup(f);
    f.t.CentreLen1[c.r] = 0;
    LengthPass p = f.Pass(c.r);
    EXPECT_EQ(RunCarriedLengthChain(p), c.fired) << c.name;
    EXPECT_EQ(f.t.CentreLen1[c.r], c.centre1) << c.name;
    EXPECT_EQ(p.LegState, c.legState) << c.name;
    EXPECT_EQ(f.t.CentreLen2[c.r], 0) << c.name;
  }
}

TEST(CarriedCentreLength, RunStartsStraightPipesAndThreePieceRows) {
  RunCases({
      {"row 1 starts at 0", 1,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 100, 100});
       },
       "1", 0, 0},
      {"gate valve starting a run carries its own length", 1,
       [](LengthRoute& f) {
         f.Row(1, {u"Z", u"V", 150, 250, 0});
       },
       "1a", 250, 1},
      {"gate valve with no first length", 1,
       [](LengthRoute& f) {
         f.Row(1, {u"Z", u"V", 150, 0, 0});
       },
       "1", 0, 0},
      {"straight pipes: count times length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"1", 150, 3, 400});
         f.t.CentreLen1[1] = 120;
         f.Row(2, kBend);
       },
       "2", 1320, 0},
      {"straight pipe without a count falls through", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"1", 150, 0, 400});
         f.t.CentreLen1[1] = 120;
         f.Row(2, kBend);
       },
       "11", 520, 0},
      {"3P adds both lengths", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"3P", 150, 10, 20});
         f.t.CentreLen1[1] = 100;
         f.Row(2, kBend);
       },
       "3", 130, 0},
      // 100 + 10 + 20 and the valve's first leg 30; its second leg 40 lies
      // after its station (the row after it adds it).
      {"3P before a gate valve adds the valve's first leg", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"4P", 150, 10, 20});
         f.t.CentreLen1[1] = 100;
         f.Row(2, {u"Z", u"V", 150, 30, 40});
       },
       "3a", 160, 1},
      {"3P before a gate valve bent F adds nothing more", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"3P", 150, 10, 20});
         f.t.CentreLen1[1] = 100;
         f.Row(2, {u"Z", u"V", 150, 30, 40, u"F"});
       },
       "3", 130, 0},
      {"3P after a V valve between kinds restarts", 4,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"1", 150, 1, 4000});
         f.Row(2, {u"Z", u"V", 150, 0, 0});
         f.Row(3, {u"NS", u"3P", 150, 10, 20});
         f.t.CentreLen1[3] = 500;
         f.Row(4, {u"NS", u"45", 150, 0, 0, u"", 3});
       },
       "3b", 30, 0},
  });
}

TEST(CarriedCentreLength, SBendCases) {
  RunCases({
      {"slope S-bend: catalogue legs and its own second length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", 150, 0, 500, u"U"});
         f.CatalogueItem(1, 600, 450);
         f.t.CentreLen1[1] = 100;
         f.Row(2, kBend);
       },
       "4", 750, 0},
      {"slope S-bend before a gate valve bent F", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", 150, 0, 500, u"D"});
         f.CatalogueItem(1, 600, 450);
         f.t.CentreLen1[1] = 100;
         f.Row(2, {u"K", u"45", 150, 0, 60, u"", 3});
         f.Row(3, {u"Z", u"V", 150, 0, 0, u"F"});
       },
       "4a", 810, 0},
      {"S-bend bent F towards the socket", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", 150, 70, 500, u"F"});
         f.CatalogueItem(1, 600, 450);
         f.t.CentreLen1[1] = 100;
         f.Row(2, kBend);
       },
       "5", 750, 0},
      {"S-bend bent F before a Z row bent F", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", 150, 70, 500, u"F"});
         f.CatalogueItem(1, 600, 450);
         f.t.CentreLen1[1] = 100;
         f.Row(2, {u"K", u"45", 150, 0, 60, u"", 3});
         f.Row(3, {u"Z", u"FJ", 150, 0, 0, u"F"});
       },
       "5a", 810, 0},
      {"S-bend SB never takes case 5; it takes case 6", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", 150, 0, 500, u"SB"});
         f.t.CentreLen1[1] = 100;
         f.t.CentreLen2[1] = 30;
         f.Row(2, kBend);
       },
       "6", 630, 0},
      {"reversed S-bend bent SW", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"SB", -150, 0, 500, u"SW"});
         f.t.CentreLen1[1] = 100;
         f.t.CentreLen2[1] = 30;
         f.Row(2, kBend);
       },
       "6", 630, 0},
      // A code whose remainder is no number is no error: no diagonal is worked out.
      {"polyethylene S-bend: first catalogue value for its own first length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"P", u"SBUX", 150, 40, 500, u"F"});
         f.CatalogueItem(1, 600, 450);
         f.t.CentreLen1[1] = 100;
         f.Row(2, {u"P", u"45", 150, 0, 0, u"", 3});
       },
       "7", 660, 0},
  });
}

TEST(CarriedCentreLength, FittingDefinedRowsAndSkippedRows) {
  RunCases({
      {"Z row after an X row restarts at its second length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"X", u"45", 150, 0, 300});
         f.t.CentreLen1[1] = 999;
         f.Row(2, {u"Z", u"V", 150, 50, 0});
       },
       "8a", 300, 0},
      {"Z row after an X row without second length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"X", u"45", 150, 0, 0});
         f.t.CentreLen1[1] = 999;
         f.Row(2, {u"Z", u"FJ", 150, 50, 0});
         f.Row(3, kBend);
       },
       "8d", 999, 0},
      {"gate valve bent S adds its own length", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 100, 200, u"", 3});
         f.t.CentreLen1[1] = 1000;
         f.Row(2, {u"Z", u"V", 150, 50, 0, u"S"});
       },
       "8b", 1250, 1},
      {"gate valve bent SF does not", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 100, 200, u"", 3});
         f.t.CentreLen1[1] = 1000;
         f.Row(2, {u"Z", u"V", 150, 50, 0, u"SF"});
       },
       "8d", 1200, 0},
      {"gate valve after a row bent B", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 100, 200, u"B", 3});
         f.t.CentreLen1[1] = 1000;
         f.Row(2, {u"Z", u"V", 150, 50, 0, u"SF"});
       },
       "8b", 1250, 1},
      {"RP gate valve", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"RP", u"45", 150, 0, 200, u"", 3});
         f.t.CentreLen1[1] = 1000;
         f.Row(2, {u"RP", u"V", 150, 50, 0});
       },
       "8b", 1250, 1},
      {"joint piece after a reducing valve on PVC restarts", 3,
       [](LengthRoute& f) {
         f.Row(1, {u"V", u"45", 150, 0, 0, u"", 3});
         f.Row(2, {u"Z", u"GV", 150, 0, 80, u"", 4});
         f.t.CentreLen1[2] = 1000;
         f.Row(3, {u"Z", u"FJ", 150, 0, 0, u"", 4});
         f.Row(4, {u"K", u"1", 150, 1, 4000});
       },
       "8c", 80, 0},
      {"joint piece after a reducing valve on ductile continues", 3,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 0, 0, u"", 3});
         f.Row(2, {u"Z", u"GV", 150, 0, 80, u"", 4});
         f.t.CentreLen1[2] = 1000;
         f.Row(3, {u"Z", u"FJ", 150, 0, 0, u"", 4});
         f.Row(4, {u"K", u"1", 150, 1, 4000});
       },
       "8d", 1080, 0},
      {"two rows after an X row", 3,
       [](LengthRoute& f) {
         f.Row(1, {u"X", u"45", 150, 0, 0});
         f.Row(2, {u"K", u"45", 150, 0, 70, u"", 3});
         f.t.CentreLen1[2] = 10;
         f.Row(3, kBend);
       },
       "9", 80, 0},
      {"right after an X row: its second length alone", 3,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 0, 0, u"", 3});
         f.Row(2, {u"X", u"45", 150, 0, 70});
         f.t.CentreLen1[2] = 10;
         f.Row(3, kBend);
       },
       "10", 70, 0},
      {"any other row", 2,
       [](LengthRoute& f) {
         f.Row(1, {u"K", u"45", 150, 0, 70, u"", 3});
         f.t.CentreLen1[1] = 10;
         f.Row(2, kBend);
       },
       "11", 80, 0},
  });
}

TEST(CarriedCentreLength, SlopeSBendKeepsItsOwnSecondLengthAndClearsItsFirst) {
  LengthRoute f;
  f.Row(1, {u"K", u"SB", 150, 0, 500, u"U"});
  f.CatalogueItem(1, 600, 450);
  f.t.Length1Entered[1] = 1;
  f.t.Length2Entered[1] = 1;
  f.Row(2, kBend);
  LengthPass p = f.Pass(2);
  EXPECT_EQ(RunCarriedLengthChain(p), "4");
  EXPECT_EQ(f.t.Length1[1], 0);
  EXPECT_EQ(f.t.Length1Entered[1], 0);
  EXPECT_EQ(f.t.Length2[1], 500);
  EXPECT_EQ(f.t.Length2Entered[1], 1);
}

TEST(CarriedCentreLength, SBendTowardsTheSocketPutsAllFourLengthValuesBack) {
  LengthRoute f;
  f.Row(1, {u"K", u"SB", 150, 70, 500, u"F"});
  f.CatalogueItem(1, 600, 450);
  f.Row(2, kBend);
  LengthPass p = f.Pass(2);
  EXPECT_EQ(RunCarriedLengthChain(p), "5");
  EXPECT_EQ(f.t.CentreLen1[2], 600 - 450 + 500);
  EXPECT_EQ(f.t.Length1[1], 70);
  EXPECT_EQ(f.t.Length1Entered[1], 0);
  EXPECT_EQ(f.t.Length2[1], 500);
  EXPECT_EQ(f.t.Length2Entered[1], 0);
}

}  // namespace
}  // namespace sayanami
