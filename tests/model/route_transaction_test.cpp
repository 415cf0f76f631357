/*
 * Checks that a RouteTransaction puts the application state back when its scope ends without a
 * commit, normally or through an exception, and leaves the changes alone after Commit. Each case
 * sets starting values, takes a Kept copy, changes the state inside the transaction's scope and
 * compares once the scope has ended.
 */
#include "model/route_transaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "model/app_state.h"
#include "support/recording_platform.h"

namespace sayanami {
namespace {

// Changes everything a route-changing command can touch.
void ChangeEverything(AppState& state) {
  state.route.ItemCode[3] = u"changed";
  // Row 500 lies far past the four data rows the test sets, so restoring only the counted rows
  // would not be enough.
  state.route.Length2[500] = 1;
  state.route.RowCount = 12;
  state.OpenSlopeBend = u"D30";
  state.PendingBendAllowance = 7.5;
  state.settings.SOUENTYOU = kTotalPlanAll;
  state.settings.SOKUTENNKAGENN = kStationCountDown;
}

struct Kept {
  std::unique_ptr<RouteTable> route;
  std::u16string slope;
  double allowance;
  int16_t totalMode, stationMode;

  explicit Kept(const AppState& s)
      : route(std::make_unique<RouteTable>(s.route)),
        slope(s.OpenSlopeBend),
        allowance(s.PendingBendAllowance),
        totalMode(s.settings.SOUENTYOU),
        stationMode(s.settings.SOKUTENNKAGENN) {}
  bool operator==(const Kept& o) const {
    // Compares the tables themselves, not the pointers, which always differ between two Kept
    // objects.
    return *route == *o.route && slope == o.slope && allowance == o.allowance &&
           totalMode == o.totalMode && stationMode == o.stationMode;
  }
};

TEST(RouteTransaction, RestoresEverythingUnlessCommitted) {
  struct Case {
    const char* what;
    bool commit;
    bool raise;
    bool restored;
  } cases[] = {
      {"ended without commit", false, false, true},
      {"left by an error", false, true, true},
      {"committed", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestEnvironment env;
    AppState& state = env.state;
    state.route.ItemCode[3] = u"1";
    state.route.RowCount = 4;
    state.OpenSlopeBend = u"U15";
    state.PendingBendAllowance = 120;
    state.settings.SOUENTYOU = kTotalStationAll;
    const Kept before(state);
    try {
      // Must be constructed before the changes, since it can only bring back what it saw at that
      // point.
      RouteTransaction transaction(state);
      ChangeEverything(state);
      // Unwinding destroys the transaction before the handler runs, so the comparison below sees
      // the state it left.
      if (c.raise) throw std::runtime_error("part-way");
      if (c.commit) transaction.Commit();
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Kept(state) == before, c.restored);
    if (!c.restored) {
      EXPECT_EQ(state.route.ItemCode[3], u"changed");
    }
  }
}

}  // namespace
}  // namespace sayanami
