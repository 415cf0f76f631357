// Writes the sample route documents of data/samples through the program's
// own document writer. Each route is given as the rows an engineer types
// (station, kind, size, code, pipe counts, cut lengths, bend points, typed
// station distances); the tool enters them the way a loaded document is
// re-derived, fills the catalogue lengths and names, runs the station
// calculation over every stretch and saves. It then opens each saved file
// again as the open command does and recomputes it: any message box on the
// way fails the run.
//
//   make_sample_routes DATA_FOLDER OUT_FOLDER
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "codes/catalogue_values.h"
#include "codes/element_category.h"
#include "codes/pipe_kinds.h"
#include "commands/editor/cell_commits.h"
#include "compute/recalc_row.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "tools/sample_routes/sample_route_rows.h"

namespace sayanami {
namespace {

using samples::SampleRoute;
using samples::TypedRow;

// The rows as the cell editor leaves them: typed values with their flags.
void TypeRows(AppState& state, const SampleRoute& route) {
  RouteTable& t = state.route;
  ResetRoute(t);
  for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(t, r);
  int32_t r = 1;
  for (const TypedRow& row : route.rows) {
    if (row.sectionBreak) {
      t.ItemName[r] = kEndRowName;
      ++r;
      continue;
    }
    if (row.stationTyped) {
      t.StationNo[r] = row.stationNo;
      t.StationNoEntered[r] = 1;
      t.PlusStation[r] = row.plus;
      t.PlusEntered[r] = 1;
    }
    t.PipeKind[r] = row.kind;
    t.Diameter[r] = row.diameter;
    t.ItemCode[r] = row.code;
    t.Length1[r] = row.length1;
    t.Length1Entered[r] = row.length1Typed ? 1 : 0;
    t.Length2[r] = row.length2;
    t.Length2Entered[r] = row.length2Typed ? 1 : 0;
    t.BendPoint[r] = row.bend;
    if (row.stationLen != 0) {
      t.StationLen1[r] = row.stationLen;
      t.StationLenEntered[r] = 1;
    }
    ++r;
  }
  t.RowCount = static_cast<int16_t>(r - 1);
  t.ItemName[r] = kEndRowName;
}

// The derivation of loaded rows, then the catalogue lengths and the names
// that entering each code gives (the editor's own naming step).
void DeriveRows(AppState& state) {
  RouteTable& t = state.route;
  const int32_t last = t.RowCount + 1;
  RecalcLoadedRows(state, 1, last, LoadedRowRederivation::OldLayout);
  for (int32_t r = 1; r <= t.RowCount; ++r) {
    if (t.PipeKind[r].empty()) continue;
    ApplyMasterValuesToRow(state, r, 0);
    if (t.ItemIndex[r] == 0) continue;
    // The name the editor gives when the code is committed; the typed size
    // keeps its sign (the orientation the engineer typed).
    CommitContext c;
    c.routeRow = r;
    c.kindAtEntry = NormalizedPipeKind(state, r, 0);
    c.diameterAtEntry = t.Diameter[r];
    c.categoryAtEntry = RowElementCategory(state, r);
    const double typed = t.Diameter[r];
    BuildRowDisplayName(state, c);
    t.Diameter[r] = typed;
  }
  RecalcLoadedRows(state, 1, last, LoadedRowRederivation::OldLayout);
}

// The station calculation command on the first row of every stretch.
void RecalcEveryStretch(AppState& state) {
  RouteTable& t = state.route;
  int32_t start = 1;
  while (start <= t.RowCount) {
    int32_t row = start;
    RecalculateStations(state, row);
    state.OpenSlopeBend.clear();
    start = row + 1;
  }
}

bool ReportBoxes(const testing::TestEnvironment& env, const std::string& what) {
  for (const MessageBoxRequest& box : env.boxes.shown)
    std::cerr << what << ": [" << ToUtf8(box.title) << "] " << ToUtf8(box.text) << '\n';
  return env.boxes.shown.empty();
}

bool WriteSample(const std::filesystem::path& out, const SampleRoute& route) {
  testing::TestEnvironment env;
  AppState& state = env.state;
  LoadStartupData(state, false);
  state.settings.LEN = route.stationInterval;
  state.settings.pending.LEN = route.stationInterval;
  TypeRows(state, route);
  DeriveRows(state);
  RecalcEveryStretch(state);
  const std::filesystem::path file = out / (route.title + u".SNM");
  state.settings.DocPath = file.u16string();
  state.settings.DocTitle = route.title;
  if (RunFileOperation(state, kWriteRouteDocument) != FileOpResult::Done) return false;
  return ReportBoxes(env, ToUtf8(route.title));
}

// Opens the saved document as the open command does and recomputes it.
bool CheckSample(const std::filesystem::path& out, const SampleRoute& route) {
  testing::TestEnvironment env;
  AppState& state = env.state;
  LoadStartupData(state, false);
  for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
  state.settings.DocPath = (out / (route.title + u".SNM")).u16string();
  RunFileOperation(state, kReadRouteDocument);
  RecalcEveryStretch(state);
  return ReportBoxes(env, ToUtf8(route.title) + " (reopened)");
}

}  // namespace
}  // namespace sayanami

int main(int argc, char** argv) {
  using namespace sayanami;
  if (argc != 3) {
    std::cerr << "usage: make_sample_routes DATA_FOLDER OUT_FOLDER\n";
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path out = fs::absolute(argv[2]);
  std::error_code ec;
  fs::current_path(argv[1], ec);
  if (ec) {
    std::cerr << "make_sample_routes: " << ec.message() << '\n';
    return 1;
  }
  bool ok = true;
  try {
    for (const samples::SampleRoute& route : samples::SampleRoutes()) {
      ok = WriteSample(out, route) && ok;
      ok = CheckSample(out, route) && ok;
    }
  } catch (const RuntimeError& e) {
    std::cerr << "make_sample_routes: error " << e.number() << ": " << ToUtf8(e.description())
              << '\n';
    return 1;
  }
  return ok ? 0 : 1;
}
