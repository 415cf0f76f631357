// Services of the main window, the grid views and the row recomputation that
// the data-file code calls, and the totals and station calculation that the
// station recalculation driver calls. Layers below the ones that implement
// them reach them through this interface on the state object instead of
// calling them directly: whoever builds the state hands it CoreServices
// (compute/core_services.h: the real row recomputation, window calls that do
// nothing) or, in the program, the window's services; tests install a
// recording double (tests/support).
#pragma once

#include <cstdint>
#include <string_view>

#include "model/calc_status.h"

namespace sayanami {

struct AppState;

// The modes of RecalcRow (defined in compute/recalc_row.h).
struct RecalcMode {
  static constexpr int32_t KindIndex = 1;
  static constexpr int32_t SizeIndex = 2;
  static constexpr int32_t ItemIndex = 3;
  static constexpr int32_t Orientation = 4;
  static constexpr int32_t JunctionChecks = 5;
  static constexpr int32_t Category = 6;
  static constexpr int32_t Totals = 7;
  static constexpr int32_t IpGeometry = 8;
  static constexpr int32_t ClassCode = 9;
  static constexpr int32_t KindLabels = 10;
  static constexpr int32_t IpGeometryFromTop = 18;
};

// The modes of SetUiState.
enum UiStateMode : int32_t {
  kUiSetTitle = 1,
  kUiSetFileLabel = 2,
  kUiSetEditorText = 3,
  kUiShowEditor = 4,
  kUiCopyEditorText = 5,
  kUiShowCalcButtons = 6,
  kUiShowTotalMode = 7,  // the total-length column's basis (SOUENTYOU)
  kUiShowHelpControls = 9,
  kUiShowStationMode = 10,  // the station direction (SOKUTENNKAGENN)
  kUiLoadSettingsDialog = 30,
  kUiCommitSettingsDialog = 31,
  kUiListMasterFiles = 32,
  kUiOpenSettingsForLoad = 33,
  kUiOpenSettingsForExport = 34,
  kUiApplyDrawingStyleOptions = 35,
  kUiApplyDimensionValueOptions = 36,
  kUiListQuantityFiles = 37,
  kUiResetCadOutputDefaults = 38,
  kUiConfirmEndOfInput = 50,
};

// The first row of RecalcTotalLength that stands for the whole route.
inline constexpr int32_t kTotalLengthWholeRoute = 0;

class AppServices {
 public:
  virtual ~AppServices() = default;

  // Re-derives one route row (RecalcMode); row is the caller's variable
  // (KindLabels runs once over the catalogue and may change it).
  virtual void RecalcRow(AppState& state, int32_t& row, int32_t mode) = 0;
  // The window-state dispatcher (UiStateMode).
  virtual void SetUiState(AppState& state, int32_t mode, std::u16string_view text) = 0;
  // Recomputes the total-length column from a row (kTotalLengthWholeRoute:
  // the whole route) and redraws.
  virtual void RecalcTotalLength(AppState& state, int32_t mode) = 0;
  // The running totals from `row` on (mode 7 of the row recomputation).
  virtual CalcStatus RecalcRunningTotals(AppState& state, int32_t& row) = 0;
  // The station calculation with its joint checks from `row` on.
  virtual CalcStatus CalculateStationsAndCheckJoints(AppState& state, int32_t& row) = 0;

  // The in-cell editor's key handler: key 13 commits the editor's text into
  // the current cell (shift 0: then moves on), 27 undoes the newest entry of
  // the undo stack. It reports its own errors. Nothing by default.
  virtual void EditorKeyDown(AppState&, int16_t& /*keyCode*/, int16_t& /*shift*/) {}

  // The material table and what shows, prints and exports it, and the input
  // data's printout and export. Nothing by default; errors pass to the caller.
  // Rebuilds the material table and the cut-pipe schedule from the route.
  virtual void BuildMaterialTable(AppState&) {}
  // Shows the material table (list or summary by ZAIRYOUITIRAN) in the grid.
  virtual void ShowMaterialTableView(AppState&) {}
  // Shows the cut-pipe schedule in the grid.
  virtual void ShowCutScheduleView(AppState&) {}
  // Print rows PrintFromRow to PrintToRow; they report their own errors.
  virtual void PrintInputData(AppState&) {}
  virtual void PrintMaterialTable(AppState&) {}
  // Fill a workbook; they report their own errors.
  virtual void ExportInputDataToExcel(AppState&) {}
  virtual void ExportQuantitiesToExcel(AppState&) {}
  // The CAD conversion of the settings dialog's button in its conversion
  // state (Cmd変換 "変換開始"); nothing until the conversion is built.
  virtual void RunCadConversion(AppState&) {}
};

}  // namespace sayanami
