// The calculation of a full route after an edit: a 500-row route built from
// the rows of the NS sample main, read as a document (every row re-derived
// as a load does) and recomputed by the station recalculation until its end
// station settles. It runs after edits, so the whole must stay well under
// one screen refresh (16 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "compute/core_services.h"
#include "compute/recalc_row.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "model/route_transaction.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir{SAYANAMI_DATA_DIR};
const fs::path kSample = kDataDir / "samples" / u"NS形配水本管.SNM";

// Rows of the sample's main stretch: the gate valve at the start (row 1),
// the repeating run of pipes, liners, bends, S-bend, hydrant, tee and air
// valve up to the second gate valve (rows 2 to 29), and the end of the main
// (rows 30 to 36: liner, pipe, reducer, pipes, cap).
constexpr int32_t kRunFirst = 2, kRunLast = 29, kEndFirst = 30, kEndLast = 36;
constexpr int32_t kRouteRows500 = 500;

void Fail(const std::string& what) {
  std::cerr << "route_calculation_bench: " << what << '\n';
  std::exit(1);
}

void CopyRowFrom(RouteTable& to, int32_t dst, const RouteTable& from, int32_t src) {
  to.StationNo[dst] = from.StationNo[src];
  to.PlusStation[dst] = from.PlusStation[src];
  to.StationNoEntered[dst] = from.StationNoEntered[src];
  to.PlusEntered[dst] = from.PlusEntered[src];
  to.Subtract[dst] = from.Subtract[src];
  to.Diameter[dst] = from.Diameter[src];
  to.SizeIndex[dst] = from.SizeIndex[src];
  to.PipeKind[dst] = from.PipeKind[src];
  to.KindIndex[dst] = from.KindIndex[src];
  to.ItemCode[dst] = from.ItemCode[src];
  to.ItemName[dst] = from.ItemName[src];
  to.ItemIndex[dst] = from.ItemIndex[src];
  to.Restraint[dst] = from.Restraint[src];
  to.Length1[dst] = from.Length1[src];
  to.Length2[dst] = from.Length2[src];
  to.Length1Entered[dst] = from.Length1Entered[src];
  to.Length2Entered[dst] = from.Length2Entered[src];
  to.StationLen1[dst] = from.StationLen1[src];
  to.StationLen2[dst] = from.StationLen2[src];
  to.StationLenEntered[dst] = from.StationLenEntered[src];
  to.BendPoint[dst] = from.BendPoint[src];
  to.Category[dst] = from.Category[src];
  to.KindStatus[dst] = from.KindStatus[src];
}

// The core's services, counting the passes of the station recalculation by
// its station calculations.
class CountingServices : public CoreServices {
 public:
  CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) override {
    ++passes;
    return CoreServices::CalculateStationsAndCheckJoints(state, row);
  }
  int64_t passes = 0;
};

// The program state with the bundled data set and the 500-row route saved
// as a document in a folder of its own.
struct FullRoute {
  testing::TempFolder folder;
  testing::TestEnvironment env;
  AppState& state = env.state;
  fs::path document = folder / u"route500.SNM";
  CountingServices services;

  FullRoute() {
    state.services = &services;
    {
      testing::CurrentDirectoryScope here{kDataDir};
      LoadStartupData(state, false);
    }
    Open(kSample);
    const RouteTable sample = state.route;
    RouteTable& t = state.route;
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(t, r);

    // Whole runs, then the first rows of one more run, then the end.
    std::vector<int32_t> rows{1};
    const int32_t endRows = kEndLast - kEndFirst + 1;
    while (static_cast<int32_t>(rows.size()) + (kRunLast - kRunFirst + 1) + endRows <=
           kRouteRows500)
      for (int32_t r = kRunFirst; r <= kRunLast; ++r) rows.push_back(r);
    for (int32_t r = kRunFirst; static_cast<int32_t>(rows.size()) + endRows < kRouteRows500; ++r)
      rows.push_back(r);
    for (int32_t r = kEndFirst; r <= kEndLast; ++r) rows.push_back(r);
    for (size_t i = 0; i < rows.size(); ++i)
      CopyRowFrom(t, static_cast<int32_t>(i + 1), sample, rows[i]);
    for (int32_t r = 2; r <= static_cast<int32_t>(rows.size()); ++r) {
      t.StationNo[r] = 0;
      t.PlusStation[r] = 0;
    }
    t.RowCount = static_cast<int16_t>(rows.size());
    t.ItemName[t.RowCount + 1] = kEndRowName;
    t.KindStatus[t.RowCount + 1] = 1;

    state.settings.DocPath = document.u16string();
    state.settings.DocTitle = u"route500";
    if (RunFileOperation(state, kWriteRouteDocument) != FileOpResult::Done)
      Fail("the route was not written");
    Open(document);
    if (state.route.RowCount != kRouteRows500) Fail("the route does not have 500 rows");
    int32_t row = 1;
    RecalculateStations(state, row);
    if (row != kRouteRows500 + 1) Fail("the recalculation stopped at row " + std::to_string(row));
    CheckNoBox();
  }

  void Open(const fs::path& file) {
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
    state.settings.DocPath = file.u16string();
    if (RunFileOperation(state, kReadRouteDocument) != FileOpResult::Done)
      Fail("a document was not read");
  }

  void CheckNoBox() {
    for (const MessageBoxRequest& box : env.boxes.shown) Fail("message box: " + ToUtf8(box.text));
  }
};

// Passes of the station recalculation per iteration.
void ReportPasses(benchmark::State& bench, const FullRoute& f, int64_t before) {
  bench.counters["passes"] =
      static_cast<double>(f.services.passes - before) / static_cast<double>(bench.iterations());
}

FullRoute& Route() {
  static FullRoute route;
  return route;
}

// The whole calculation: read the document (every row re-derived), then the
// station recalculation to convergence.
void BM_LoadAndRecalculate500Rows(benchmark::State& bench) {
  FullRoute& f = Route();
  const int64_t passesBefore = f.services.passes;
  for (auto _ : bench) {
    f.Open(f.document);
    int32_t row = 1;
    RecalculateStations(f.state, row);
    benchmark::DoNotOptimize(row);
  }
  f.CheckNoBox();
  ReportPasses(bench, f, passesBefore);
}
BENCHMARK(BM_LoadAndRecalculate500Rows)->Unit(benchmark::kMillisecond);

// Its parts: the re-derivation of every row as a load runs it ...
void BM_RecalcLoadedRows500(benchmark::State& bench) {
  FullRoute& f = Route();
  f.Open(f.document);
  const RouteTable loaded = f.state.route;
  for (auto _ : bench) {
    bench.PauseTiming();
    f.state.route = loaded;
    bench.ResumeTiming();
    RecalcLoadedRows(f.state, 1, kRouteRows500 + 1, true);
  }
  f.CheckNoBox();
}
BENCHMARK(BM_RecalcLoadedRows500)->Unit(benchmark::kMillisecond);

// ... and the station recalculation (length pass, running totals, station
// calculation with the joint checks, repeated until the end station settles).
void BM_RecalculateStations500(benchmark::State& bench) {
  FullRoute& f = Route();
  f.Open(f.document);
  const RouteTable loaded = f.state.route;
  const int64_t passesBefore = f.services.passes;
  for (auto _ : bench) {
    bench.PauseTiming();
    f.state.route = loaded;
    bench.ResumeTiming();
    int32_t row = 1;
    RecalculateStations(f.state, row);
    benchmark::DoNotOptimize(row);
  }
  f.CheckNoBox();
  ReportPasses(bench, f, passesBefore);
}
BENCHMARK(BM_RecalculateStations500)->Unit(benchmark::kMillisecond);

// The guard every route-changing command takes: a copy of the 500-row route
// and the fields beside it, committed (the command succeeded) ...
void BM_RouteTransactionCommitted500(benchmark::State& bench) {
  FullRoute& f = Route();
  f.Open(f.document);
  for (auto _ : bench) {
    RouteTransaction transaction(f.state);
    transaction.Commit();
  }
}
BENCHMARK(BM_RouteTransactionCommitted500)->Unit(benchmark::kMicrosecond);

// ... or put back (the command failed part-way).
void BM_RouteTransactionRestored500(benchmark::State& bench) {
  FullRoute& f = Route();
  f.Open(f.document);
  for (auto _ : bench) {
    RouteTransaction transaction(f.state);
    f.state.route.RowCount = 1;
  }
  if (f.state.route.RowCount != kRouteRows500) Fail("the transaction did not restore the route");
}
BENCHMARK(BM_RouteTransactionRestored500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sayanami

BENCHMARK_MAIN();
