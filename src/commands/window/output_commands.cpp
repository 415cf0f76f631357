#include "commands/window/output_commands.h"

#include "commands/editor/cell_editor.h"
#include "commands/editor/cell_entry.h"
#include "commands/grid/input_grid.h"
#include "commands/window/command_support.h"
#include "commands/window/document_commands.h"
#include "commands/window/ui_state.h"
#include "model/app_state.h"
#include "model/string_table.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr int32_t kMaterialViewErrorId = 113;
constexpr int32_t kJwwErrorId = 114;
constexpr int32_t kCutScheduleErrorId = 119;
constexpr int32_t kPrintInputErrorId = 122;
constexpr int32_t kPrintMaterialErrorId = 123;
constexpr int32_t kPrintInputColourErrorId = 189;

// The Excel commands go on past a failing step; the writers report their
// own errors.
template <class Step>
void IgnoringErrors(Step step) {
  try {
    step();
  } catch (const RuntimeError&) {
  }
}

// The first row a print proposes: the number in column 0 of the grid's top
// line when the grid shows the printed table's own view, else 1.
int32_t ProposedFirstRow(AppState& state, const std::u16string& caption, int32_t viewTextId) {
  if (caption != ErrorText(viewTextId)) return 1;
  GridPort& g = state.platform.gridView;
  return WholeNumberOf(g.CellText(g.TopRow(), 0));
}

// The grid after a view: top line and current line 1, and the cell entry.
void PlaceGridAtTop(AppState& state) {
  GridPort& g = state.platform.gridView;
  g.SetTopRow(1);
  g.SetCurrentCell(1, g.CurrentCol() < 1 ? 1 : g.CurrentCol());
  EnterCell(state);
}

// The material table a command built from the input view: the view's 総延長
// texts read it.
void RedrawAfterMaterialBuild(AppState& state, int32_t errorId) {
  RunTrapped(state, errorId, [&] { RedrawInputView(state); });
}

void ExportQuantities(AppState& state, int16_t mode) {
  IgnoringErrors([&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return;
    Settings& s = state.settings;
    s.SUURYOUKEISAN = s.ZAIRYOUITIRAN = s.CutListMode = mode;
    IgnoringErrors([&] { state.services->ExportQuantitiesToExcel(state); });
  });
  IgnoringErrors([&] { RedrawInputView(state); });
}

void MaterialView(AppState& state, int16_t summary) {
  RunTrapped(state, kMaterialViewErrorId, [&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return;
    state.settings.ZAIRYOUITIRAN = summary;
    state.flags.MaterialsForCad = 0;
    state.services->BuildMaterialTable(state);
    state.services->ShowMaterialTableView(state);
    PlaceGridAtTop(state);
  });
}

void CutScheduleView(AppState& state, int16_t summary) {
  RunTrapped(state, kCutScheduleErrorId, [&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return;
    state.settings.CutListMode = summary;
    state.settings.ZAIRYOUITIRAN = summary;
    state.flags.MaterialsForCad = 0;
    state.services->BuildMaterialTable(state);
    state.services->ShowCutScheduleView(state);
    PlaceGridAtTop(state);
  });
}

// A failed print: the printer's document is dropped; a cancelled print
// dialog ends it silently.
template <class Body>
void PrintTrapped(AppState& state, int32_t errorId, Body body) {
  try {
    body();
  } catch (const RuntimeError& e) {
    state.platform.printer.AbandonDocument();
    state.flags.ColourOutput = 0;
    if (e.number() != kErrCancelled) ReportError(state, errorId, e);
  }
}

void PrintMaterialTable(AppState& state, int16_t summary) {
  PrintTrapped(state, kPrintMaterialErrorId, [&] {
    const std::u16string caption = state.platform.window.Title();
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return;
    state.settings.ZAIRYOUITIRAN = summary;
    // The printed table is the one the views show, whatever the last CAD
    // conversion filtered out of its own.
    state.flags.MaterialsForCad = 0;
    state.services->BuildMaterialTable(state);
    state.print.PrintFromRow =
        ProposedFirstRow(state, caption, summary ? kTextMaterialSummary : kTextMaterialList);
    const auto& blocks = state.materials.MaterialBlockStart;
    int32_t lastRow = blocks[blocks[0] + 1] - 2;
    RunCommonDialog(state, kDialogPrintMaterial, lastRow);
    state.services->PrintMaterialTable(state);
  });
  RedrawAfterMaterialBuild(state, kPrintMaterialErrorId);
}

}  // namespace

void ExportInputDataCommand(AppState& state) {
  IgnoringErrors([&] {
    if (CommitPendingEntry(state) && InputFinishedOrConfirmed(state))
      IgnoringErrors([&] { state.services->ExportInputDataToExcel(state); });
  });
  state.flags.ColourOutput = 0;
}

void ExportInputDataColourCommand(AppState& state) {
  state.flags.ColourOutput = 1;
  ExportInputDataCommand(state);
}

void ExportQuantitiesListCommand(AppState& state) { ExportQuantities(state, 0); }
void ExportQuantitiesSummaryCommand(AppState& state) { ExportQuantities(state, 1); }

void MaterialListViewCommand(AppState& state) { MaterialView(state, 0); }
void MaterialSummaryViewCommand(AppState& state) { MaterialView(state, 1); }
void CutScheduleListViewCommand(AppState& state) { CutScheduleView(state, 0); }
void CutScheduleSummaryViewCommand(AppState& state) { CutScheduleView(state, 1); }

void PrintInputDataCommand(AppState& state) {
  PrintTrapped(state, kPrintInputErrorId, [&] {
    const std::u16string caption = state.platform.window.Title();
    if (CommitPendingEntry(state) && InputFinishedOrConfirmed(state)) {
      state.print.PrintFromRow = ProposedFirstRow(state, caption, kTextInputView);
      int32_t lastRow = state.route.RowCount + 1;
      RunCommonDialog(state, kDialogPrintInput, lastRow);
      state.services->PrintInputData(state);
    }
    state.flags.ColourOutput = 0;
  });
}

void PrintInputDataColourCommand(AppState& state) {
  RunTrapped(state, kPrintInputColourErrorId, [&] {
    state.flags.ColourOutput = 1;
    PrintInputDataCommand(state);
  });
}

void PrintMaterialListCommand(AppState& state) { PrintMaterialTable(state, 0); }
void PrintMaterialSummaryCommand(AppState& state) { PrintMaterialTable(state, 1); }

void JwwConvertCommand(AppState& state) {
  RunTrapped(state, kJwwErrorId, [&] {
    if (!CommitPendingEntry(state) || !InputFinishedOrConfirmed(state)) return;
    state.flags.MaterialsForCad = 1;
    state.services->SetUiState(state, kUiOpenSettingsForExport, u"");
  });
}

}  // namespace sayanami
