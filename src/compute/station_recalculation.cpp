#include "compute/station_recalculation.h"

#include <algorithm>
#include <vector>

#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/running_totals.h"
#include "compute/station_calculation.h"
#include "compute/station_rows.h"
#include "model/app_state.h"
#include "model/route_transaction.h"
#include "platform/errors.h"

namespace sayanami {

namespace {

// What a pass compares at its stop row to see whether the route has settled.
struct StopValues {
  double station, plus, centre, distance;
  bool operator==(const StopValues&) const = default;
};

StopValues ValuesAt(const RouteTable& t, int32_t row) {
  return {static_cast<double>(t.StationNo[row]), t.PlusStation[row], t.CentreLen1[row],
          t.StationLen1[row]};
}

// The route has changed: the next CAD conversion is asked for again, also
// when the driver stops early or fails.
struct ClearCadExported {
  AppState& state;
  ~ClearCadExported() { state.flags.CadExported = 0; }
};

constexpr int32_t kMaxPasses = 6;

// The passes of the recalculation. A trial runs the length pass and the
// station walk alone: no running totals, no junction checks, nothing shown.
// Returns how the last station calculation ended (Completed for a trial).
CalcStatus RunPasses(AppState& state, int32_t& row, bool trial) {
  RouteTable& t = state.route;
  const int32_t start = row;
  struct StartRowScope {
    AppState& state;
    int32_t before;
    ~StartRowScope() { state.RecalculationStartRow = before; }
  } startRow{state, state.RecalculationStartRow};
  state.RecalculationStartRow = start;
  int32_t stop = 0;
  int32_t passes = 0;
  CalcStatus status = CalcStatus::Completed;
  // Each pass of the station calculation lists them again; a pass that
  // stops before it leaves none from an earlier run.
  state.PassedOverStations.clear();
  // A row without a pipe kind that holds the stretch's first station is no
  // end: the stretch after it is measured and totalled.
  const bool startsStretch =
      start < int32_t{t.RowCount} + 1 && StretchWalkStart(state, start + 1) == start;
  // A slope that no row of the stretch closes takes no part in any pass.
  const int32_t firstRow = startsStretch ? start + 1 : start;
  const UnclosedSlopesSetAside slopes(state, firstRow, firstRow);
  // The slopes closed are paired once for every pass and row.
  const HeldSlopesScope held(state);
  if (!trial) {
    for (const UnclosedSlope& s : slopes.Slopes())
      if (std::find(state.UnclosedSlopes.begin(), state.UnclosedSlopes.end(), s) ==
          state.UnclosedSlopes.end())
        state.UnclosedSlopes.push_back(s);
  }

  for (;;) {
    const StopValues before = ValuesAt(t, stop);
    double startDistance = t.StationLen1[start];
    const std::u16string& kindBefore = t.PipeKind[start - 1];
    if (kindBefore.empty() || kindBefore == u"X") startDistance = 0;

    // A start row on a bend point has its station distance recomputed by
    // the pass; the mark keeps the pass from treating it as an end row.
    const std::u16string& bend = t.BendPoint[start];
    if (!bend.empty() &&
        (bend[0] == u'S' || bend[0] == u'O' || bend[0] == u'D' || bend[0] == u'U') &&
        t.ItemCode[start].find(u"SB") == std::u16string::npos && t.StationLenEntered[start] == 0) {
      t.StationLenEntered[start] = 2;
      t.StationLen1[start] = 0;
    }

    state.OpenSlopeBend.clear();
    const int32_t last = int32_t{t.RowCount} + 1;
    stop = start > last ? start : last + 1;
    for (int32_t r = start; r <= last; ++r) {
      ComputeRowLengths(state, r, 0);
      if (t.PipeKind[r].empty() && !(r == start && startsStretch)) {
        stop = r;
        break;
      }
      if (r == start && t.StationLen1[start] == 0) t.StationLen1[start] = startDistance;
    }
    if (t.StationLenEntered[start] == 2) t.StationLenEntered[start] = 0;

    int32_t stationRow = start;
    if (trial) {
      WalkStations(state, stationRow);
    } else {
      int32_t totalsRow = startsStretch ? start + 1 : start;
      if (state.services->RecalcRunningTotals(state, totalsRow) == CalcStatus::Aborted) break;
      status = state.services->CalculateStationsAndCheckJoints(state, stationRow);
      // A walk stopped by differing signs would stop again, box and all.
      if (status != CalcStatus::Completed) break;
    }

    if (++passes >= kMaxPasses) break;
    // Exact comparison: the stations settle to the same doubles.
    if (ValuesAt(t, stop) == before && t.CentreLen1[stop] != 0) break;
  }
  row = stop;
  return status;
}

}  // namespace

CalcStatus RecalculateStations(AppState& state, int32_t& row) {
  ClearCadExported clearFlag{state};
  return RunPasses(state, row, false);
}

void CalculateStationsQuietly(AppState& state, int32_t first) {
  const std::vector<PassedOverStation> named = state.PassedOverStations;
  try {
    RouteTransaction calculation(state);
    int32_t stop = first;
    RunPasses(state, stop, true);
    calculation.Commit();
  } catch (const RuntimeError&) {
    // The route is as it was: the drawing shows what it holds.
  }
  state.PassedOverStations = named;
}

StartInstead StartInsteadOfPassedOver(AppState& state, int32_t first, int32_t row) {
  const std::vector<PassedOverStation> named = state.PassedOverStations;
  const int16_t cadExported = state.flags.CadExported;
  StartInstead instead;
  try {
    // Never committed: the route goes back as it was.
    RouteTransaction trial(state);
    int32_t stop = first;
    RunPasses(state, stop, true);
    const RouteTable& t = state.route;
    auto passedOver = [&](int32_t r) {
      return std::any_of(state.PassedOverStations.begin(), state.PassedOverStations.end(),
                         [r](const PassedOverStation& p) { return p.row == r; });
    };
    if (passedOver(row)) {
      int32_t k = row - 1;
      while (k > first && !((t.StationNo[k] != 0 || t.PlusStation[k] != 0) && t.Diameter[k] != 0 &&
                            t.KindStatus[k] != 2 && !passedOver(k)))
        --k;
      instead = {k, t.StationNo[k], t.PlusStation[k]};
    }
  } catch (const RuntimeError&) {
    // The calculation itself reports what stops it.
    instead = {};
  }
  state.PassedOverStations = named;
  state.flags.CadExported = cadExported;
  return instead;
}

}  // namespace sayanami
