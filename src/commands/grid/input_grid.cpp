#include "commands/grid/input_grid.h"

#include <algorithm>
#include <string>

#include "commands/grid/show_grid_on_exit.h"
#include "model/app_state.h"
#include "model/error_report.h"
#include "model/string_table.h"
#include "platform/errors.h"
#include "platform/runtime_numbers.h"
#include "platform/window_ports.h"
#include "reports/cell_text.h"

namespace sayanami {

namespace {

constexpr std::u16string_view kHeads =
    u"^No|^測点|^＋測点|^管種|^口径|^名\u3000\u3000称|^長さ|^離脱|^曲点|^管芯長|^測点間長|^総延長|^"
    u"形\u3000状";
constexpr std::u16string_view kMetreHeads =
    u"^No|^測点|^＋測点|^管種|^口径|^名\u3000\u3000称|^長さ|^離脱|^曲点|^管芯長(ｍ)|^測点間(ｍ)|^"
    u"総延長(ｍ)|^形\u3000状";

constexpr int32_t kColWidths[kInputGridCols] = {550, 700, 850,  550,  950,  2450, 850,
                                                550, 550, 1150, 1200, 1150, 1100};

// The 総延長 column, which an edit rewrites whole.
constexpr int32_t kTotalLengthCol = 11;

// The cell code that writes each column, in the order the view writes them.
constexpr std::pair<int32_t, int32_t> kColumnCodes[kInputGridCols] = {
    {kCellNo, 0},        {kCellStation, 1},     {kCellPlusStation, 2},
    {kCellPipeKind, 3},  {kCellDiameter, 4},    {kCellItemName, 5},
    {kCellLength, 6},    {kCellRestraint, 7},   {kCellBendPoint, 8},
    {kCellCentreLen, 9}, {kCellStationLen, 10}, {kCellTotalLength, kTotalLengthCol},
    {kCellShape, 12}};

// Column ranges and their alignments; the shape column keeps the default.
struct AlignedColumns {
  int32_t first, last, alignment;
};
constexpr AlignedColumns kAlignments[] = {{0, 2, kAlignRightCentre}, {3, 3, kAlignLeftCentre},
                                          {4, 5, kAlignLeftCentre},  {6, 6, kAlignRightCentre},
                                          {7, 7, kAlignRightCentre}, {8, 8, kAlignLeftCentre},
                                          {9, 11, kAlignRightCentre}};

// Window and grid geometry, twips.
constexpr int32_t kWindowWidth = 15250, kWindowHeight = 11200;
constexpr int32_t kGridTop = 800, kGridHeight = 8805;
constexpr int32_t kGridWidth = 13000, kGridWidthNoScrollBar = 12740;
constexpr int32_t kLineHeight = 210, kHeadHeight = 300;
constexpr int32_t kFontPoints = 10;

std::u16string Decimal(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

void BuildInputView(AppState& state, int32_t topRow) {
  GridPort& g = state.platform.gridView;
  AppServices& services = *state.services;
  const int32_t n = state.route.RowCount;

  services.SetUiState(state, kUiSetTitle, ErrorText(kTextInputView));
  services.SetUiState(state, kUiShowCalcButtons, u"True");
  state.platform.window.PlaceWindow(0, 0, kWindowWidth, kWindowHeight);

  g.SetGridVisible(false);
  const int32_t last = n < 19 ? kInputGridPageLines : CheckedInt16(2 * n + 2);
  // The cells are drawn on a blank grid: the writer separates a text from the
  // lines around it, and what an earlier drawing left on the line below, or
  // as the colour of a second line, must not shape this one. Cutting the
  // grid to its first line and growing it again leaves every other line
  // without text, colour or picture.
  g.SetRows(2);
  g.SetRows(last + 1);
  g.SetCols(kInputGridCols);
  g.SetPlacement(0, kGridTop, n < 20 ? kGridWidthNoScrollBar : kGridWidth, kGridHeight);
  g.SetRowHeight(-1, kLineHeight);
  g.SetRowHeight(0, kHeadHeight);
  for (int32_t c = 0; c < kInputGridCols; ++c) g.SetMergeCol(c, true);
  g.SetFontSize(kFontPoints);
  g.SetFormatString(state.settings.SUNNPOUHYOUZI == 1 ? kMetreHeads : kHeads);
  for (int32_t c = 0; c < kInputGridCols; ++c) g.SetColWidth(c, kColWidths[c]);
  for (const AlignedColumns& a : kAlignments) {
    g.SetCurrentCell(1, a.first);
    g.SetSelection(last, a.last);
    g.SetCellAlignment(a.alignment);
  }
  state.platform.window.ShowWindow();

  int32_t line = 1;
  // The cells of a row are written one after another: one formatter serves
  // them all.
  RowCellFormatter formatter(state);
  const TotalLengthWalk walk(state, 1);
  for (int32_t row = 1; row <= n + 1; ++row, line += 2) {
    const std::u16string number = Decimal(row);
    for (const auto& [code, col] : kColumnCodes)
      WriteGridCell(state, code, line, col, number, &formatter);
  }
  // A short route is padded to a full page with the blank row 0.
  for (; line < kInputGridPageLines; line += 2) {
    for (int32_t c = 0; c <= 11; ++c) WriteGridCell(state, kCellStation, line, c, u"0");
    WriteGridCell(state, kCellPipeKind, line, 3, u"0");
    WriteGridCell(state, kCellRestraint, line, 7, u"0");
    WriteGridCell(state, kCellBendPoint, line, 8, u"0");
    WriteGridCell(state, kCellShape, line, 12, u" ");
  }

  if (topRow > 0) {
    if (topRow % 2 == 0) topRow -= 1;
    topRow = std::min(topRow, 2 * n - 37);
    topRow = std::max(topRow, 1);
    g.SetTopRow(topRow);
    g.SetGridVisible(true);
  } else {
    g.SetCurrentCell(1, 2);
    g.SetGridVisible(true);
    g.SetCurrentCell(1, 1);
  }
}

}  // namespace

void RefreshInputGrid(AppState& state, int32_t topRow) {
  ShowGridOnExit show(state.platform.gridView);
  try {
    BuildInputView(state, topRow);
  } catch (const RuntimeError& e) {
    ReportError(state, kCellWriterErrorId, e);
  }
}

void WriteInputRow(AppState& state, int32_t row) {
  RowCellFormatter formatter(state);
  const std::u16string number = Decimal(row);
  for (const auto& [code, col] : kColumnCodes)
    if (code != kCellTotalLength) WriteGridCell(state, code, 2 * row - 1, col, number, &formatter);
}

void RewriteTotalLengthColumn(AppState& state) {
  GridPort& g = state.platform.gridView;
  // The writer makes each cell current: the cursor goes back where it was.
  const int32_t line = g.CurrentRow(), col = g.CurrentCol();
  RowCellFormatter formatter(state);
  const TotalLengthWalk walk(state, 1);
  const int32_t last = state.route.RowCount + 1;
  for (int32_t row = 1; row <= last; ++row)
    WriteGridCell(state, kCellTotalLength, 2 * row - 1, kTotalLengthCol, Decimal(row), &formatter);
  g.SetCurrentCell(line, col);
}

void RecalcTotalLength(AppState& state, int32_t mode) {
  GridPort& g = state.platform.gridView;
  AppServices& services = *state.services;
  RouteTable& t = state.route;
  const int32_t r0 = g.CurrentRow();
  const int32_t c0 = g.CurrentCol();
  int32_t n = RouteRowOfLine(g, r0);
  services.SetUiState(state, kUiShowTotalMode, u"");
  if (mode == 1) {
    t.TotalCentre[0] = 0;
    services.RecalcRunningTotals(state, n);
  } else if (mode == 0) {
    t.TotalCentre[0] = 0;
    int32_t r = 1;
    for (bool first = true;; first = false) {
      const CalcStatus status = services.RecalcRunningTotals(state, r);
      // The station calculation walks the route from row 1 to the end of the
      // first stretch whatever row it is given: once is enough.
      if (first) {
        int32_t from = 1;
        services.CalculateStationsAndCheckJoints(state, from);
      }
      if (status == CalcStatus::Aborted) break;
      r += 1;
      if (t.PipeKind[r].empty()) r += 1;
      if (r >= t.RowCount + 1) break;
    }
  }
  RefreshInputGrid(state, g.TopRow());
  // The cursor goes back where it was, on the last line when the route got
  // shorter; setting the column on the shown grid moves the editor there.
  ShowGridOnExit show(g);
  g.SetGridVisible(false);
  g.SetCurrentCell(std::clamp(r0, 1, g.Rows() - 1), g.CurrentCol());
  g.SetGridVisible(true);
  g.SetCurrentCell(g.CurrentRow(), c0);
}

}  // namespace sayanami
