#include "commands/window/ui_state.h"

#include <algorithm>

#include "commands/grid/input_grid.h"
#include "commands/window/settings_commit.h"
#include "commands/window/settings_dialog.h"
#include "compute/length_pass.h"
#include "compute/open_slopes.h"
#include "compute/recalc_row.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/runtime_text.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

// Button captions by TotalMode 0 to 5.
constexpr std::u16string_view kTotalModeCaptions[] = {u"管芯管種別", u"測点管種別", u"管芯全",
                                                      u"測点全",     u"平面管種別", u"平面全"};

void ShowTotalMode(AppState& state) {
  MainWindowPort& w = state.platform.window;
  const int16_t mode = state.settings.SOUENTYOU;
  if (mode < 0 || mode > 5) {
    w.CheckTotalModeItem(-1);
    return;
  }
  w.CheckTotalModeItem(mode);
  w.SetTotalButtonCaption(kTotalModeCaptions[mode]);
}

void ShowStationMode(AppState& state) {
  const int16_t mode = state.settings.SOKUTENNKAGENN;
  state.platform.window.CheckStationModeItem(mode == 0 ? 0 : mode == 1 ? 1 : 2);
}

// A plain decimal number: sign, digits, at most one point.
bool IsPlainNumber(std::u16string_view t) {
  size_t i = (t[0] == u'-' || t[0] == u'+') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= u'0' && t[i] <= u'9')
      digits = true;
    else if (t[i] == u'.' && !point)
      point = true;
    else
      return false;
  }
  return digits;
}

bool RowHoldsData(const RouteTable& t, int32_t r) {
  if (!t.ItemCode[r].empty()) return true;
  return !t.ItemName[r].empty() && t.ItemName[r] != kEndRowName;
}

}  // namespace

std::u16string_view BoolText(bool value) { return value ? u"True" : u"False"; }

bool TextAsBool(std::u16string_view text) {
  const std::u16string t = UCase(TrimBlanks(text));
  if (t == u"TRUE") return true;
  if (t == u"FALSE") return false;
  if (!t.empty() && IsPlainNumber(t)) return Val(t) != 0;
  RaiseError(kErrTypeMismatch);
}

void SetUiState(AppState& state, int32_t mode, std::u16string_view text) {
  MainWindowPort& w = state.platform.window;
  switch (mode) {
    case kUiSetTitle: w.SetTitle(text); break;
    case kUiSetFileLabel: w.SetFileLabel(text); break;
    case kUiSetEditorText: w.SetEditorText(text); break;
    case kUiShowEditor: w.SetEditorVisible(TextAsBool(text)); break;
    case kUiCopyEditorText: state.flags.CellClipboard = TrimBlanks(w.EditorText()); break;
    case kUiShowCalcButtons: w.SetCalcButtonsVisible(TextAsBool(text)); break;
    case kUiShowTotalMode: ShowTotalMode(state); break;
    case kUiShowHelpControls: w.SetHelpControlsVisible(TextAsBool(text)); break;
    case kUiShowStationMode: ShowStationMode(state); break;
    case kUiLoadSettingsDialog: LoadSettingsDialog(state); break;
    case kUiCommitSettingsDialog: CommitSettingsDialog(state, text); break;
    case kUiListMasterFiles: ListMasterFiles(state); break;
    case kUiOpenSettingsForLoad: OpenSettingsForLoad(state); break;
    case kUiOpenSettingsForExport: OpenSettingsForExport(state); break;
    case kUiApplyDrawingStyleOptions: ApplyDrawingStyleOptions(state); break;
    case kUiApplyDimensionValueOptions: ApplyDimensionValueOptions(state); break;
    case kUiListQuantityFiles: ListQuantityFiles(state); break;
    case kUiResetCadOutputDefaults: ResetCadOutputDefaults(state); break;
    case kUiConfirmEndOfInput: ConfirmEndOfInput(state); break;
    default: break;
  }
}

MsgAnswer ConfirmEndOfInput(AppState& state) {
  MessageBoxRequest box;
  box.text = ErrorText(kTextEndOfInputPrompt);
  box.title = ErrorText(kTextNewInputTitle);
  box.icon = MsgIcon::None;
  box.buttons = MsgButtons::YesNo;
  box.defaultButton = 1;
  if (state.platform.messageBoxes.Show(box) != MsgAnswer::Yes) return MsgAnswer::No;

  RouteTable& t = state.route;
  state.flags.InputFinished = 1;
  // The route ends after its last row that holds data: a heading, a text row
  // or a section break inside it does not cut it short, nor does a 501st row
  // that an insertion or an automatic row put in. (Past the counted rows lie
  // only rows deleted before, which the question clears.)
  int32_t last = 0;
  const int32_t counted = std::min<int32_t>(t.RowCount, MaxRowsWithAutomaticRows);
  for (int32_t r = 1; r <= counted; ++r)
    if (RowHoldsData(t, r)) last = r;
  t.RowCount = static_cast<int16_t>(last);
  for (int32_t r = last + 1; r <= MaxRowsWithAutomaticRows; ++r) ClearRow(t, r);
  {
    // A slope that no row of its stretch closes counts for nothing.
    const UnclosedSlopesSetAside slopes(state, 1, t.RowCount + 1);
    for (int32_t r = 1; r <= t.RowCount + 1; ++r) {
      ComputeRowLengths(state, r, 0);
      int32_t row = r;
      RecalcRow(state, row, 4);
    }
  }
  t.StationNo[t.RowCount + 1] = 0;
  // The last row now ends the route: it is derived as reading the saved
  // route derives it.
  SettleEditedRows(state, t.RowCount, t.RowCount + 1);
  MarkUnrecordedChange(state.undo);
  RefreshInputGrid(state, 0);
  return MsgAnswer::Yes;
}

bool InputFinishedOrConfirmed(AppState& state) {
  if (state.flags.InputFinished != 0) return true;
  return ConfirmEndOfInput(state) == MsgAnswer::Yes;
}

}  // namespace sayanami
