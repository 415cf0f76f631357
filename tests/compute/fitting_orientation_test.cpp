#include "compute/fitting_orientation.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "codes/route_rows_fixture.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

using testing::RowSpec;

// A row between two neighbours; an empty kind on a neighbour means no data
// there. The class codes are given as stored, since the orientation reads
// them and does not compute them.
struct CaseFittingOrientation {
  RowSpec prev;
  RowSpec row;
  RowSpec next;
  double expected;  // the row's Diameter afterwards
  bool water = false;
};

// Rows 1..3 hold prev, row and next; the row decided is row 2.
double Orient(const CaseFittingOrientation& c) {
  testing::TestEnvironment env;
  if (c.water) env.state.settings.DATAFILE = u"鞘並図給水.DAT";
  testing::SetRoute(env.state, {c.prev, c.row, c.next});
  int32_t row = 2;
  ResolveRowOrientation(env.state, row, 4);
  EXPECT_EQ(row, 2);
  return env.state.route.Diameter[2];
}

std::string Describe(const RowSpec& r) {
  return ToUtf8(r.kind) + " " + std::to_string(r.diameter) + " \"" + ToUtf8(r.code) + "\" cls " +
         std::to_string(r.classCode);
}

void Check(std::initializer_list<CaseFittingOrientation> cases) {
  for (const CaseFittingOrientation& c : cases)
    EXPECT_EQ(Orient(c), c.expected) << "prev " << Describe(c.prev) << " | row " << Describe(c.row)
                                     << " | next " << Describe(c.next) << (c.water ? " water" : "");
}

const RowSpec kNone{};

TEST(ResolveRowOrientation, KindXAndKindsOfNoGroup) {
  Check({
      {kNone, {u"X", -100, u"1", 1}, kNone, 100},
      {kNone, {u"X", 100, u"1", 2}, kNone, 100},
      // No group: the stored sign stays.
      {kNone, {u"PP", -100, u"B", 41}, kNone, -100},
      {kNone, {u"PP", 100, u"B", 41}, kNone, 100},
      // A water-service polyethylene row is not taken by the polyethylene group.
      {{u"P", 100, u"1", 1}, {u"P", -100, u"S", 3}, kNone, -100, true},
      {{u"P", 100, u"1", 1}, {u"P", -100, u"S", 3}, kNone, 100},
  });
}

TEST(ResolveRowOrientation, DuctileAKT) {
  const RowSpec pipeK{u"K", 100, u"1", 1};
  Check({
      // Branches face away from an open start.
      {kNone, {u"K", 100, u"U", 1}, pipeK, -100},
      {{u"X", 100, u"1", 0}, {u"K", 100, u"U", 1}, pipeK, -100},
      {pipeK, {u"K", -100, u"U", 1}, pipeK, 100},
      // Reducers: -1 when larger than the previous row; +1 at the previous
      // size or when the next is smaller (an empty next counts as smaller).
      {pipeK, {u"K", 150, u"US", 1}, {u"K", 150, u"1", 1}, -150},
      {pipeK, {u"K", 150, u"-US", 1}, {u"K", 150, u"1", 1}, -150},
      {{u"K", 150, u"1", 1}, {u"K", -150, u"US", 2}, pipeK, 150},
      {{u"K", 200, u"1", 1}, {u"K", -150, u"US", 2}, kNone, 150},
      {pipeK, {u"K", 150, u"K", 3}, pipeK, -150},
      // PVC transitions.
      {pipeK, {u"K", 100, u"VC", 3}, pipeK, -100},
      {pipeK, {u"K", -100, u"CV90M", 3}, pipeK, 100},
      {{u"V", 100, u"1", 1}, {u"K", 100, u"CV90M", 3}, pipeK, -100},
      // Straight pipes keep their sign.
      {pipeK, {u"K", -100, u"1", 2}, pipeK, -100},
      {pipeK, {u"K", 100, u"1", 1}, pipeK, 100},
      // Class pair.
      {pipeK, {u"K", 100, u"90", 2}, pipeK, 100},
      {{u"K", 100, u"T", 2}, {u"K", 100, u"90", 1}, pipeK, -100},
      {{u"K", 100, u"T", 6}, {u"K", -100, u"90", 2}, pipeK, 100},
      // Short pipes.
      {{u"K", 100, u"F", 7}, {u"K", 100, u"A1", 11}, pipeK, -100},
      {{u"K", 100, u"F", 6}, {u"K", -100, u"A1", 11}, {u"K", 100, u"F", 6}, 100},
      {kNone, {u"K", 100, u"A1", 11}, {u"K", 100, u"S", 3}, -100},
      {kNone, {u"K", 100, u"A1", 11}, {u"K", 100, u"S", 0}, 100},
      {{u"K", 100, u"F", 7}, {u"K", -100, u"A2", 7}, kNone, 100},
      {{u"K", 100, u"T", 2}, {u"K", 100, u"A2", 6}, pipeK, -100},
  });
}

TEST(ResolveRowOrientation, DuctileNsKfPn) {
  const RowSpec pipeNe{u"NE", 100, u"1", 1};
  const RowSpec pipeNs{u"NS", 150, u"1", 1};
  Check({
      // The plug-ended cut pipe test reads the signed diameter.
      {pipeNe, {u"NE", 40, u"3", 0}, pipeNe, -40},
      {pipeNe, {u"NE", 50, u"3", 0}, pipeNe, 50},
      {pipeNe, {u"NE", -50, u"3", 0}, pipeNe, -50},
      {pipeNe, {u"S5", 40, u"3", 3}, pipeNe, -40},
      {{u"GX", 100, u"1", 1}, {u"GX", -100, u"6", 0}, kNone, -100},
      {{u"GX", 100, u"1", 1}, {u"GX", 100, u"6", 0}, kNone, 100},
      {pipeNs, {u"NS", 150, u"SU", 1}, {u"NS", 100, u"1", 1}, -150},
      {{u"NS", 100, u"1", 1}, {u"NS", -150, u"SU", 2}, {u"NS", 200, u"1", 1}, 150},
      {pipeNs, {u"KF", -100, u"HT", 3}, pipeNs, 100},
      {pipeNs, {u"KF", 150, u"SU", 1}, {u"KF", 100, u"1", 1}, -150},
      {pipeNs, {u"PN", -100, u"3", 0}, pipeNs, -100},
      {pipeNs, {u"PN", -100, u"3", 3}, pipeNs, 100},
      // P1 from 300 up is ductile; below, polyethylene.
      {kNone, {u"P1", -350, u"X9", 0}, kNone, -350},
      {kNone, {u"P1", -250, u"X9", 0}, kNone, 250},
      // A coupling onto PN between two socket ends.
      {{u"K", 100, u"1", 2}, {u"PN", 100, u"UK", 1}, {u"PN", 100, u"1", 2}, -100},
  });
}

TEST(ResolveRowOrientation, FlangedAndSteel) {
  const RowSpec pipeF{u"F", 100, u"1", 8};
  const RowSpec pipeSp{u"SP", 100, u"1", 8};
  Check({
      {pipeF, {u"F", 100, u"R", 7}, kNone, -100},
      {pipeF, {u"F", -100, u"R", 6}, pipeF, 100},
      {{u"K", 100, u"T", 2}, {u"F", 100, u"2", 6}, pipeF, -100},
      {pipeF, {u"F", -100, u"Y45", 8}, pipeF, -100},
      {pipeF, {u"F", 100, u"B1", 8}, pipeF, -100},
      {kNone, {u"SP", 100, u"S", 3}, pipeSp, -100},
      {{u"SP", 80, u"1", 8}, {u"SP", 100, u"K", 8}, pipeSp, -100},
      // A short pipe 2 on steel: class 6 turns back what the step left at +1.
      {pipeSp, {u"SP", -100, u"2", 6}, kNone, -100},
      {pipeSp, {u"SP", -100, u"2", 7}, kNone, 100},
  });
}

TEST(ResolveRowOrientation, Pvc) {
  const RowSpec pipeV{u"V", 100, u"1", 1};
  Check({
      {{u"TV", 100, u"1", 1}, {u"V", 100, u"KS", 1}, pipeV, -100},
      {pipeV, {u"V", 100, u"T1K", 11}, pipeV, -100},
      {{u"P", 100, u"1", 1}, {u"V", -100, u"PV", 2}, pipeV, 100},
      {pipeV, {u"V", 100, u"PV", 2}, {u"P", 100, u"1", 1}, -100},
      // Water-service sockets keep whatever sign they have.
      {kNone, {u"TV", -100, u"VS", 3}, kNone, -100, true},
      {kNone, {u"TV", 100, u"VS", 3}, kNone, 100, true},
      {kNone, {u"TV", -100, u"VS", 3}, kNone, 100},
  });
}

TEST(ResolveRowOrientation, PolyethyleneAndRFamily) {
  const RowSpec pipeP{u"P", 100, u"1", 1};
  const RowSpec pipeR{u"R", 100, u"1", 1};
  const RowSpec pipeRp{u"RP", 100, u"1", 1};
  Check({
      {pipeP, {u"P", 100, u"KPX", 3}, pipeP, -100},
      {pipeR, {u"R", -100, u"TN", 0}, pipeR, 100},
      {{u"RG", 100, u"1", 1}, {u"R", 100, u"TN", 0}, pipeR, -100},
      {kNone, {u"R", 100, u"TN", 0}, pipeR, -100},
      {pipeR, {u"RG", 100, u"UG", 1}, pipeR, -100},
      // The previous code must be exactly "VS".
      {{u"RP", 100, u"VS", 3}, {u"RP", 100, u"TE", 21}, pipeRp, -100},
      {{u"RP", 100, u"VSM", 3}, {u"RP", 100, u"TE", 21}, pipeRp, 100},
      {{u"RP", 100, u"VSM", 3}, {u"RP", -100, u"TE", 20}, pipeRp, -100},
  });
}

TEST(ResolveRowOrientation, FrToGpAndZ) {
  const RowSpec pipeK{u"K", 100, u"1", 1};
  Check({
      {{u"FR", 100, u"1", 3}, {u"FR", 100, u"FU", 11}, {u"FR", 100, u"S", 3}, 100},
      {{u"FR", 100, u"1", 3}, {u"FR", 100, u"FU", 11}, {u"FR", 100, u"Q", 3}, -100},
      {{u"GP", 100, u"1", 7}, {u"GP", 100, u"F", 11}, kNone, -100},
      {{u"GP", 100, u"1", 6}, {u"GP", 100, u"F", 11}, kNone, 100},
      // Joint pieces face a polyethylene row before them.
      {{u"P", 100, u"1", 1}, {u"Z", 100, u"KPJUS", 0}, pipeK, -100},
      {{u"P", 100, u"1", 1}, {u"Z", 100, u"KPJUS", 1}, pipeK, -100},
      {pipeK, {u"Z", 100, u"KPJUS", 0}, pipeK, 100},
      {pipeK, {u"Z", -100, u"KPJSS", 0}, pipeK, -100},
      {kNone, {u"Z", 100, u"H", 6}, pipeK, -100},
  });
}

// The route of one case, for the tests that look past the diameter.
struct Fixture {
  testing::TestEnvironment env;
  RouteTable& t = env.state.route;
};

TEST(ResolveRowOrientation, FlipRecomputesTheClassCode) {
  Fixture f;
  // A stale class code shows whether the class code was recomputed.
  testing::SetRoute(f.env.state, {{u"X", -100, u"1", 5}});
  int32_t row = 1;
  ResolveRowOrientation(f.env.state, row, 4);
  EXPECT_EQ(f.t.Diameter[1], 100);
  EXPECT_EQ(f.t.ClassCode[1], 0);
  EXPECT_EQ(row, 1);
}

TEST(ResolveRowOrientation, NoWriteWhenTheSignAgreesOrTheDiameterIsZero) {
  for (double dia : {-100.0, 0.0}) {
    Fixture f;
    // A branch on the first row decides -1.
    testing::SetRoute(f.env.state, {{u"K", dia, u"U", 5}, {u"K", 100, u"1", 1}});
    int32_t row = 1;
    ResolveRowOrientation(f.env.state, row, 4);
    EXPECT_EQ(f.t.Diameter[1], dia);
    EXPECT_EQ(f.t.ClassCode[1], 5) << dia;
  }
}

TEST(ResolveRowOrientation, RowOutsideTheTableRaisesError9) {
  Fixture f;
  testing::SetRoute(f.env.state, {{u"K", 100, u"1", 1}});
  for (int32_t bad : {-1, 506}) {
    int32_t row = bad;
    try {
      ResolveRowOrientation(f.env.state, row, 4);
      ADD_FAILURE() << "no error at row " << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number(), 9);
    }
  }
}

}  // namespace
}  // namespace sayanami
