#include "commands/input_grid.h"

#include <algorithm>

#include "commands/ui_state.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/window_ports.h"

namespace sayanami {

namespace {

constexpr std::u16string_view kHeads[kInputGridCols] = {
    u"",     u"測点", u"＋測点", u"管種",   u"口径",   u"名称", u"長さ",
    u"離脱", u"曲点", u"管芯長", u"測点間", u"総延長", u"形状"};

std::u16string Plain(double v) { return v == 0 ? std::u16string() : NumberText(v); }

double TotalShown(const AppState& state, int32_t r) {
  switch (state.settings.SOUENTYOU) {
    case 1:
    case 3: return state.route.TotalStation[r];
    case 4:
    case 5: return state.route.TotalPlan[r];
    default: return state.route.TotalCentre[r];
  }
}

// The plain text of one field of route row r on its first (line 0) or second line.
std::u16string FieldText(const AppState& state, int32_t col, int32_t r, int line) {
  const RouteTable& t = state.route;
  switch (col) {
    case 1:
      return line == 0 && (t.StationNo[r] != 0 || t.StationNoEntered[r] != 0)
                 ? NumberText(t.StationNo[r])
                 : u"";
    case 2:
      return line == 0 && (t.PlusStation[r] != 0 || t.PlusEntered[r] != 0)
                 ? NumberText(t.PlusStation[r])
                 : u"";
    case 3: return line == 0 ? t.PipeKind[r] : u"";
    case 4: return line == 0 ? Plain(t.Diameter[r]) : u"";
    case 5: return line == 0 ? t.ItemName[r] : t.ItemCode[r];
    case 6: return Plain(line == 0 ? t.Length1[r] : t.Length2[r]);
    case 7: return line == 0 ? Plain(t.Restraint[r]) : u"";
    case 8: return line == 0 ? t.BendPoint[r] : u"";
    case 9: return Plain(line == 0 ? t.CentreLen1[r] : t.CentreLen2[r]);
    case 10: return Plain(line == 0 ? t.StationLen1[r] : t.StationLen2[r]);
    case 11: return line == 0 ? Plain(TotalShown(state, r)) : u"";
    default: return u"";
  }
}

// Grid column of each cell-writer code.
int32_t CodeColumn(int32_t code) {
  switch (code) {
    case 2: return 1;
    case 3: return 2;
    case 8: return 7;
    case 13: return 9;
    case 9: return 10;
    case 10: return 11;
    default: return 0;
  }
}

}  // namespace

void RefreshInputGrid(AppState& state, int32_t topRow) {
  SetUiState(state, kUiSetTitle, ErrorText(kTextInputView));
  SetUiState(state, kUiShowCalcButtons, BoolText(true));
  GridPort& g = state.platform.gridView;
  const int32_t routeRows = state.route.RowCount + 1;
  const int32_t lines = std::max(2 * routeRows, kInputGridMinLines);
  g.SetCols(kInputGridCols);
  g.SetRows(lines + 1);
  for (int32_t c = 0; c < kInputGridCols; ++c) g.SetCellText(0, c, kHeads[c]);
  for (int32_t line = 1; line <= lines; ++line) {
    const int32_t r = (line + 1) / 2;
    const bool routeLine = r <= routeRows;
    g.SetCellText(line, 0, routeLine ? NumberText(r) : u"");
    for (int32_t c = 1; c < kInputGridCols; ++c)
      g.SetCellText(line, c, routeLine ? FieldText(state, c, r, (line + 1) % 2) : u"");
  }
  g.SetTopRow(topRow <= 0 ? 1 : std::min(topRow, lines));
}

void WriteGridCell(AppState& state, int32_t code, int32_t gridRow, int32_t gridCol,
                   std::u16string_view text) {
  try {
    GridPort& g = state.platform.gridView;
    if (code == 0) {
      g.SetCellText(gridRow, gridCol, text);
      return;
    }
    const int32_t r = static_cast<int32_t>(Val(text));
    const int32_t col = CodeColumn(code);
    if (col == 0) return;
    (void)state.route.PipeKind[r];  // a bad route row raises error 9 before any cell changes
    g.SetCellText(gridRow, col, FieldText(state, col, r, 0));
    g.SetCellText(gridRow + 1, col, FieldText(state, col, r, 1));
  } catch (const RuntimeError& e) {
    ReportError(state, kCellWriterErrorId, e);
  }
}

}  // namespace sayanami
