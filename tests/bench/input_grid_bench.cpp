// A full rebuild of the input view of a 500-row route: every cell written,
// separated and coloured by the cell writer (13 writes per route row), on the
// in-memory grid and on the Qt table (offscreen). The view is rebuilt after
// every document load, settings commit and total-length change. And one
// cell edit on that route on the Qt table, with its redraw.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>

#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_services.h"
#include "files/file_operations.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "support/recording_platform.h"
#include "support/temp_folder.h"
#include "ui/qt_grid.h"

namespace sayanami {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir{SAYANAMI_DATA_DIR};
const fs::path kSample = kDataDir / "samples" / u"NS形配水本管.SNM";

// The NS sample's rows repeated to 500 rows, with their derived values.
struct Route {
  testing::TestEnvironment env;
  CommandServices services;
  AppState& state = env.state;

  Route() {
    state.services = &services;
    {
      testing::CurrentDirectoryScope here{kDataDir};
      LoadStartupData(state, false);
    }
    state.settings.DocPath = kSample.u16string();
    if (RunFileOperation(state, kReadRouteDocument) != FileOpResult::Done) {
      std::cerr << "input_grid_bench: the sample was not read\n";
      std::exit(1);
    }
    RouteTable& t = state.route;
    const int32_t sampleRows = t.RowCount;
    const RouteTable sample = t;
    for (int32_t r = sampleRows + 1; r <= 500; ++r) {
      const int32_t from = 1 + (r - 1) % sampleRows;
      t.PipeKind[r] = sample.PipeKind[from];
      t.Diameter[r] = sample.Diameter[from];
      t.ItemCode[r] = sample.ItemCode[from];
      t.ItemName[r] = sample.ItemName[from];
      t.KindIndex[r] = sample.KindIndex[from];
      t.ItemIndex[r] = sample.ItemIndex[from];
      t.SizeIndex[r] = sample.SizeIndex[from];
      t.Restraint[r] = sample.Restraint[from];
      t.Length1[r] = sample.Length1[from];
      t.Length2[r] = sample.Length2[from];
      t.BendPoint[r] = sample.BendPoint[from];
      t.CentreLen1[r] = sample.CentreLen1[from];
      t.CentreLen2[r] = sample.CentreLen2[from];
      t.StationLen1[r] = sample.StationLen1[from];
      t.StationLen2[r] = sample.StationLen2[from];
      t.TotalCentre[r] = t.TotalCentre[r - 1] + sample.CentreLen1[from];
      t.Category[r] = sample.Category[from];
      t.KindStatus[r] = sample.KindStatus[from];
    }
    t.RowCount = 500;
  }
};

void CheckNoBox(const testing::TestEnvironment& env) {
  for (const MessageBoxRequest& box : env.boxes.shown) {
    std::cerr << "input_grid_bench: message box: " << ToUtf8(box.text) << '\n';
    std::exit(1);
  }
}

// The 500-row route in a state of its own over the Qt table (offscreen),
// shown at a desktop size. As in the window, each change of the current cell
// runs the cell entry, which loads the editor with the cell's stored value.
struct QtTableRoute {
  Route route;
  QTableWidget table;
  ui::QtGrid grid{&table};
  Platform platform{route.env.boxes,   route.env.store,       grid,
                    route.env.process, route.env.window,      grid,
                    route.env.dialogs, route.env.printDialog, route.env.printer,
                    route.env.info,    route.env.shell,       route.env.settingsDialog};
  AppState state{platform, route.services};

  QtTableRoute() {
    state.route = route.state.route;
    state.settings = route.state.settings;
    state.catalog = route.state.catalog;
    table.resize(1200, 900);
    table.show();
    grid.SetCellEntryHandler([this] { EnterCell(state); });
  }
};

// The routes of the benchmarks, each made when a benchmark first needs it.
// main keeps them and ends them before the application: the Qt table must
// not outlive it.
struct BenchRoutes {
  std::optional<Route> memory;
  std::optional<QtTableRoute> refresh;
  std::optional<QtTableRoute> edit;
};

void RefreshMemoryGrid(benchmark::State& bench, BenchRoutes& routes) {
  if (!routes.memory) routes.memory.emplace();
  Route& route = *routes.memory;
  for (auto _ : bench) RefreshInputGrid(route.state, 0);
  CheckNoBox(route.env);
}

void RefreshQtTable(benchmark::State& bench, BenchRoutes& routes) {
  if (!routes.refresh) routes.refresh.emplace();
  QtTableRoute& qt = *routes.refresh;
  for (auto _ : bench) {
    RefreshInputGrid(qt.state, 0);
    QApplication::processEvents();
  }
  CheckNoBox(qt.route.env);
}

// One cell edit on route row 250 committed through the editor's key
// handler on the Qt table: the cursor put on its diameter (the cell entry
// loads the editor), the diameter typed again, the row settled and the view
// brought to what a fresh drawing shows (the rows the edit changed or wrote,
// and the 総延長 column from them down), then the table painted.
void CellEditQtTable(benchmark::State& bench, BenchRoutes& routes) {
  if (!routes.edit) {
    routes.edit.emplace();
    routes.edit->state.flags.InputFinished = 1;
    RefreshInputGrid(routes.edit->state, 0);
  }
  QtTableRoute& qt = *routes.edit;
  constexpr int32_t kRow = 250;
  constexpr int32_t kDiameterCol = 4;
  const std::u16string diameter = NumberText(std::fabs(qt.state.route.Diameter[kRow]));
  for (auto _ : bench) {
    qt.grid.SetCurrentCell(2 * kRow - 1, kDiameterCol);
    qt.route.env.window.Type(diameter);
    EditorKeyDown(qt.state, 13, 0);
    QApplication::processEvents();
  }
  CheckNoBox(qt.route.env);
}

}  // namespace
}  // namespace sayanami

int main(int argc, char** argv) {
  using namespace sayanami;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  BenchRoutes routes;
  auto add = [&routes](const char* name, void (*run)(benchmark::State&, BenchRoutes&)) {
    benchmark::RegisterBenchmark(name, [&routes, run](benchmark::State& bench) {
      run(bench, routes);
    })->Unit(benchmark::kMillisecond);
  };
  add("BM_RefreshInputGrid500_MemoryGrid", RefreshMemoryGrid);
  add("BM_RefreshInputGrid500_QtTable", RefreshQtTable);
  add("BM_CellEditRow250_QtTable", CellEditQtTable);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
