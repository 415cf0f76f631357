#include "compute/station_recalculation.h"

#include "compute/length_pass.h"
#include "compute/running_totals.h"
#include "compute/station_calculation.h"
#include "model/app_state.h"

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

}  // namespace

void RecalculateStations(AppState& state, int32_t& row) {
  RouteTable& t = state.route;
  ClearCadExported clearFlag{state};
  const int32_t start = row;
  int32_t stop = 0;
  int32_t passes = 0;
  // Each pass of the station calculation lists them again; a pass that
  // stops before it leaves none from an earlier run.
  state.PassedOverStations.clear();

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
      if (t.PipeKind[r].empty()) {
        stop = r;
        break;
      }
      if (r == start && t.StationLen1[start] == 0) t.StationLen1[start] = startDistance;
    }
    if (t.StationLenEntered[start] == 2) t.StationLenEntered[start] = 0;

    int32_t totalsRow = start;
    if (state.services->RecalcRunningTotals(state, totalsRow) == CalcStatus::Aborted) break;
    int32_t stationRow = start;
    if (state.services->CalculateStationsAndCheckJoints(state, stationRow) == CalcStatus::Aborted)
      break;

    if (++passes >= kMaxPasses) break;
    // Exact comparison: the stations settle to the same doubles.
    if (ValuesAt(t, stop) == before && t.CentreLen1[stop] != 0) break;
  }
  row = stop;
}

}  // namespace sayanami
