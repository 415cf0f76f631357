// The calculation of a full route after an edit: a 500-row route built from
// the rows of the NS sample main, read as a document (every row re-derived
// as a load does) and recomputed by the station recalculation until its end
// station settles. It runs after edits, so the whole must stay well under
// one screen refresh (16 ms). Beside it, the whole job on the same route
// (every output, kept in memory) and one cell edit through the editor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "cad/driver/cad_conversion.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_services.h"
#include "commands/window/edit_commands.h"
#include "compute/core_services.h"
#include "compute/recalc_row.h"
#include "compute/station_recalculation.h"
#include "files/file_operations.h"
#include "model/route_transaction.h"
#include "platform/page_recording.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/xlsx_writer.h"
#include "quantities/material_table/material_builder.h"
#include "reports/printouts.h"
#include "reports/spreadsheet_export.h"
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
    RecalcLoadedRows(f.state, 1, kRouteRows500 + 1, LoadedRowRederivation::OldLayout);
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

// --- The whole job and one edit, through the program's own commands -------

// A printer surface that keeps the pages of each job in memory, as the
// program's preview does, and counts them.
class PageCounter : public PageRecording {
 public:
  PageCounter() : PageRecording(u"PDF", false) {}
  int64_t pages = 0;

 protected:
  void FinishJob(const PrintJob& job) override { pages += static_cast<int64_t>(job.pages.size()); }
};

// A workbook writer that keeps the filled workbook instead of a file.
class KeptWorkbook : public WorkbookWriter {
 public:
  void Write(const Workbook& book, std::u16string_view) override {
    ++books;
    benchmark::DoNotOptimize(&book);
  }
  int64_t books = 0;
};

// The CAD conversion without its settings dialog.
class NoDialog : public CadConversionUi {
 public:
  void CommitDialogSettings() override {}
  void ShowColumnGuidance(int32_t, int32_t) override {}
  void HideDialog() override {}
};

// The 500-row document of FullRoute under the window's services, printing
// into memory.
struct WindowRoute {
  testing::TestEnvironment env;
  PageCounter printer;
  Platform platform{env.boxes,  env.store, env.grid,    env.process,
                    env.window, env.grid,  env.dialogs, env.printDialog,
                    printer,    env.info,  env.shell,   env.settingsDialog};
  CommandServices services;
  AppState state{platform, services};
  KeptWorkbook books;
  testing::TempFolder cadFolder;

  WindowRoute() {
    // The in-memory grid as the driver keeps it: no call lines recorded, and
    // as the window's grid, each change of the current cell runs the cell
    // entry, which loads the editor with the cell's stored value.
    env.grid.onCall = nullptr;
    env.grid.SetCellEntryHandler([this] { EnterCell(state); });
    {
      testing::CurrentDirectoryScope here{kDataDir};
      LoadStartupData(state, false);
    }
    state.settings.DocTitle = u"route500";
    state.settings.JWCDIR = cadFolder.folder();
    if (state.settings.JWCFILENAME < 1 || state.settings.JWCFILENAME > 3)
      state.settings.JWCFILENAME = 3;
    Open();
    int32_t row = 1;
    RecalculateStations(state, row);
    RefreshInputGrid(state, 0);
  }

  void Open() {
    for (int32_t r = 0; r <= kRouteRows.hi; ++r) ClearRow(state.route, r);
    state.settings.DocPath = Route().document.u16string();
    if (RunFileOperation(state, kReadRouteDocument) != FileOpResult::Done)
      Fail("a document was not read");
  }

  // The cursor on the first line of route row r in column col (the cell
  // entry loads the editor, its text selected), then `text` typed over it.
  void Type(int32_t r, int32_t col, const std::u16string& text) {
    state.platform.gridView.SetCurrentCell(2 * r - 1, col);
    env.window.Type(text);
  }
  // A key through the editor's key handler, as the window passes it.
  void Press(int16_t code) {
    int16_t shift = 0;
    services.EditorKeyDown(state, code, shift);
  }

  // Every box but the exports' closing notes is a failure.
  void CheckNoBox() {
    for (const MessageBoxRequest& box : env.boxes.shown)
      if (box.text != u"変換を終了しました印刷できます" &&
          box.text != u"読込み終了しました印刷できます")
        Fail("message box: " + ToUtf8(box.text));
    env.boxes.shown.clear();
  }
};

// Milliseconds spent in each named step of a benchmark, summed over its
// iterations and reported as counters (the mean per iteration).
class StepClock {
 public:
  explicit StepClock(std::vector<const char*> steps)
      : steps_(std::move(steps)), ms_(steps_.size(), 0.0) {}
  // Starts timing the first step of an iteration.
  void Start() { mark_ = Clock::now(); }
  // Ends step k and starts the next.
  void Step(size_t k) {
    const Clock::time_point now = Clock::now();
    ms_[k] += std::chrono::duration<double, std::milli>(now - mark_).count();
    mark_ = now;
  }
  void Report(benchmark::State& bench) const {
    const double n = static_cast<double>(bench.iterations());
    for (size_t k = 0; k < steps_.size(); ++k) bench.counters[steps_[k]] = ms_[k] / n;
  }

 private:
  using Clock = std::chrono::steady_clock;
  std::vector<const char*> steps_;
  std::vector<double> ms_;
  Clock::time_point mark_;
};

// The whole job of one route as the sample-route pipeline runs it, every
// output kept in memory: read the document (every row re-derived), the
// station recalculation to convergence, the material table with the cut-pipe
// schedule of each block, the input-data and material-table printouts into
// page recordings, both workbooks filled, and the CAD conversion. The
// conversion can only save its file: it writes into a temporary folder.
void BM_WholeJob500Rows(benchmark::State& bench) {
  static WindowRoute w;
  AppState& s = w.state;
  SpreadsheetOutput output{w.books, u"", u"", [](std::u16string_view) { return true; }};
  NoDialog ui;
  int64_t cadFiles = 0;
  w.printer.pages = 0;
  w.books.books = 0;
  StepClock clock({"open", "stations", "materials", "print_input", "print_materials", "book_input",
                   "book_quantities", "cad"});
  for (auto _ : bench) {
    clock.Start();
    w.Open();
    clock.Step(0);
    int32_t row = 1;
    RecalculateStations(s, row);
    clock.Step(1);
    s.flags.MaterialsForCad = 0;
    BuildMaterialTable(s);
    clock.Step(2);
    s.print.PrintFromRow = 1;
    s.print.PrintToRow = s.route.RowCount + 1;
    PrintInputData(s);
    clock.Step(3);
    const auto& blocks = s.materials.MaterialBlockStart;
    s.print.PrintToRow = blocks[blocks[0] + 1] - 2;
    PrintMaterialTable(s);
    clock.Step(4);
    ExportInputDataToExcel(s, output, false);
    clock.Step(5);
    ExportQuantitiesToExcel(s, output);
    clock.Step(6);
    s.flags.MaterialsForCad = 1;
    if (!RunCadConversion(s, ui).empty()) ++cadFiles;
    s.flags.MaterialsForCad = 0;
    clock.Step(7);
  }
  w.CheckNoBox();
  const double n = static_cast<double>(bench.iterations());
  if (w.printer.pages == 0 || w.books.books != 2 * bench.iterations() ||
      cadFiles != bench.iterations())
    Fail("an output of the whole job is missing: pages " + std::to_string(w.printer.pages) +
         ", workbooks " + std::to_string(w.books.books) + ", CAD files " +
         std::to_string(cadFiles) + " in " + std::to_string(bench.iterations()) + " runs");
  bench.counters["pages"] = static_cast<double>(w.printer.pages) / n;
  clock.Report(bench);
}
BENCHMARK(BM_WholeJob500Rows)->Unit(benchmark::kMillisecond);

// One cell edit on route row 250 (a liner): its diameter typed again and
// committed with Enter through the editor's key handler (the row recomputed
// and its cells rewritten), then the station recalculation to convergence
// and the window's redraw of the input view (the full rebuild the grid's
// redraw runs).
void BM_CellEditRow250(benchmark::State& bench) {
  static WindowRoute w;
  AppState& s = w.state;
  constexpr int32_t kRow = 250;
  constexpr int32_t kDiameterCol = 4;
  const std::u16string diameter = NumberText(std::fabs(s.route.Diameter[kRow]));
  const RouteTable before = s.route;
  StepClock clock({"commit", "stations", "redraw"});
  for (auto _ : bench) {
    w.Type(kRow, kDiameterCol, diameter);
    clock.Start();
    w.Press(13);
    clock.Step(0);
    int32_t row = 1;
    RecalculateStations(s, row);
    clock.Step(1);
    w.services.RecalcTotalLength(s, 2);
    clock.Step(2);
  }
  w.CheckNoBox();
  clock.Report(bench);
  for (int32_t r = 1; r <= kRouteRows500 + 1; ++r)
    if (s.route.Diameter[r] != before.Diameter[r] ||
        s.route.TotalCentre[r] != before.TotalCentre[r])
      Fail("the edit changed row " + std::to_string(r));
}
BENCHMARK(BM_CellEditRow250)->Unit(benchmark::kMillisecond);

// Edits on route row 250 taken back with Esc: the liner's diameter typed
// with its socket on the other side (the row and its neighbours derived
// again), a row deleted (the rows below recomputed) and a row inserted, each
// followed by Esc, which puts back what the edit changed and redraws the
// input view. Afterwards the route is the one before, every column of every
// row.
void BM_EditAndEscRow250(benchmark::State& bench) {
  static WindowRoute w;
  AppState& s = w.state;
  constexpr int32_t kRow = 250;
  constexpr int32_t kDiameterCol = 4;
  const std::u16string turned = NumberText(-s.route.Diameter[kRow]);
  const RouteTable before = s.route;
  StepClock clock({"commit", "esc_commit", "delete", "esc_delete", "insert", "esc_insert"});
  auto esc = [&] { w.Press(27); };
  for (auto _ : bench) {
    w.Type(kRow, kDiameterCol, turned);
    clock.Start();
    w.Press(13);
    clock.Step(0);
    esc();
    clock.Step(1);
    s.platform.gridView.SetCurrentCell(2 * kRow - 1, 1);
    RowDeleteCommand(s);
    clock.Step(2);
    esc();
    clock.Step(3);
    s.platform.gridView.SetCurrentCell(2 * kRow - 1, 1);
    RowInsertCommand(s);
    clock.Step(4);
    esc();
    clock.Step(5);
  }
  w.CheckNoBox();
  clock.Report(bench);
  for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r)
    if (ReadRouteRow(s.route, r) != ReadRouteRow(before, r))
      Fail("Esc did not give back row " + std::to_string(r));
  if (s.route.RowCount != before.RowCount) Fail("Esc did not give back the row count");
}
BENCHMARK(BM_EditAndEscRow250)->Unit(benchmark::kMillisecond);

// A cell edit on row 250, then １行貼り付け of row 251 onto it, then Esc:
// the paste is taken back and the route is the one the edit left. The route
// is put back between iterations, outside the steps.
void BM_PasteThenEscRow250(benchmark::State& bench) {
  static WindowRoute w;
  AppState& s = w.state;
  constexpr int32_t kRow = 250;
  constexpr int32_t kDiameterCol = 4;
  const std::u16string turned = NumberText(-s.route.Diameter[kRow]);
  const RouteTable before = s.route;
  const UndoStack undoBefore = s.undo;
  StepClock clock({"commit", "paste", "esc"});
  for (auto _ : bench) {
    s.route = before;
    s.undo = undoBefore;
    w.Type(kRow, kDiameterCol, turned);
    clock.Start();
    w.Press(13);
    clock.Step(0);
    s.flags.CopiedRow = ReadRouteRow(s.route, kRow + 1);
    s.platform.gridView.SetCurrentCell(2 * kRow - 1, 1);
    RowPasteCommand(s);
    clock.Step(1);
    w.Press(27);
    clock.Step(2);
  }
  w.CheckNoBox();
  clock.Report(bench);
  // Once more, outside the clock: Esc gave back the route the edit left.
  s.route = before;
  s.undo = undoBefore;
  w.Type(kRow, kDiameterCol, turned);
  w.Press(13);
  const RouteTable edited = s.route;
  s.platform.gridView.SetCurrentCell(2 * kRow - 1, 1);
  RowPasteCommand(s);
  w.Press(27);
  if (!(s.route == edited)) Fail("Esc did not take the paste back");
}
BENCHMARK(BM_PasteThenEscRow250)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sayanami

BENCHMARK_MAIN();
