#include "commands/grid/input_grid.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "commands/grid/show_grid_on_exit.h"
#include "compute/open_slopes.h"
#include "model/app_state.h"
#include "model/drawn_input_view.h"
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

// The 長さ column, whose cell of one value is set apart from the text
// below it, and the 総延長 column, whose texts follow the route from its top.
constexpr int32_t kLengthCol = 6;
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

// While the view draws its own rows, the writes mark nothing as written
// one at a time.
class DrawingRows {
 public:
  explicit DrawingRows(DrawnInputView& view) : view_(view) { view_.drawing = true; }
  ~DrawingRows() { view_.drawing = false; }
  DrawingRows(const DrawingRows&) = delete;
  DrawingRows& operator=(const DrawingRows&) = delete;

 private:
  DrawnInputView& view_;
};

// The cells of route row `row` on its two lines, in the order the view
// writes them; the 総延長 cell only with `total`.
void DrawRowCells(AppState& state, int32_t row, RowCellFormatter& formatter, bool total) {
  const std::u16string number = Decimal(row);
  for (const auto& [code, col] : kColumnCodes)
    if (total || code != kCellTotalLength)
      WriteGridCell(state, code, 2 * row - 1, col, number, &formatter);
}

// The blank lines line and line + 1 below the route of a short route: the
// blank row 0 written into them.
void DrawBlankPair(AppState& state, int32_t line) {
  for (int32_t c = 0; c <= 11; ++c) WriteGridCell(state, kCellStation, line, c, u"0");
  WriteGridCell(state, kCellPipeKind, line, 3, u"0");
  WriteGridCell(state, kCellRestraint, line, 7, u"0");
  WriteGridCell(state, kCellBendPoint, line, 8, u"0");
  WriteGridCell(state, kCellShape, line, 12, u" ");
}

// The view on screen is the drawing of the route and settings as they are.
void RememberDrawing(AppState& state) {
  DrawnInputView& v = state.drawnView;
  v.route = state.route;
  v.settings = state.settings;
  v.materialJoints = state.materials.JointCode;
  v.materialSizes = state.materials.Diameter;
  std::fill(v.written.begin(), v.written.end(), 0);
  v.complete = true;
}

void BuildInputView(AppState& state, int32_t topRow) {
  GridPort& g = state.platform.gridView;
  AppServices& services = *state.services;
  const int32_t n = state.route.RowCount;

  // Until the drawing is whole the view on screen is not the one the route
  // gives: an edit then draws it whole again.
  state.drawnView.shown = true;
  state.drawnView.complete = false;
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

  {
    const DrawingRows drawing(state.drawnView);
    // The cells of a row are written one after another: one formatter serves
    // them all.
    RowCellFormatter formatter(state);
    const TotalLengthWalk walk(state, 1);
    std::vector<std::u16string>& slopes = state.drawnView.slopeAfter;
    slopes[0].clear();
    for (int32_t row = 1; row <= n + 1; ++row) {
      DrawRowCells(state, row, formatter, true);
      slopes[static_cast<size_t>(row)] = state.OpenSlopeBend;
    }
    for (int32_t line = 2 * n + 3; line < kInputGridPageLines; line += 2)
      DrawBlankPair(state, line);
  }
  RememberDrawing(state);

  if (topRow > 0) {
    if (topRow % 2 == 0) topRow -= 1;
    // The last page is the one that ends on the view's last line, a page
    // being what the grid shows: a grid with room for fewer than 40 lines
    // is scrolled further down than a full page allows, and stays there.
    topRow = std::min(topRow, last + 1 - InputPageLines(g));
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

int32_t InputPageLines(GridPort& g) {
  const int32_t lines = std::min(g.VisibleLines(), kInputGridPageLines);
  return std::max(lines - lines % 2, 2);
}

void RefreshInputGrid(AppState& state, int32_t topRow) {
  ShowGridOnExit show(state.platform.gridView);
  try {
    BuildInputView(state, topRow);
  } catch (const RuntimeError& e) {
    ReportError(state, kCellWriterErrorId, e);
  }
}

namespace {

// How far from a row the values its cells show reach: the texts, colours
// and picture of a row read the rows from four before it to four after it
// (the 総延長 text's junction and end tests the farthest).
constexpr int32_t kRowReach = 4;

// The grid lines of the input view of a route of n rows.
int32_t InputViewLines(int32_t n) { return n < 19 ? kInputGridPageLines + 1 : 2 * n + 3; }

// Marks the rows whose values differ from those the view was drawn from,
// and takes the new values as drawn; returns the first and last of them
// (first > last when none differs).
std::pair<int32_t, int32_t> TakeChangedRows(DrawnInputView& v, const RouteTable& t,
                                            std::vector<uint8_t>& changed) {
  int32_t first = kRouteRows.hi + 1, last = kRouteRows.lo - 1;
  ForEachMovingColumn([&](auto column, auto) {
    auto& drawn = v.route.*column;
    const auto& now = t.*column;
    for (int32_t r = kRouteRows.lo; r <= kRouteRows.hi; ++r) {
      if (drawn[r] == now[r]) continue;
      drawn[r] = now[r];
      changed[static_cast<size_t>(r - kRouteRows.lo)] = 1;
      first = std::min(first, r);
      last = std::max(last, r);
    }
  });
  return {first, last};
}

// The route rows whose 総延長 text reads a material row that changed since
// the view was drawn (row r reads material row r + 1), and takes the new
// material values as drawn; returns the first and last of them (first > last
// when none changed).
std::pair<int32_t, int32_t> TakeChangedMaterialRows(DrawnInputView& v, const MaterialTable& m) {
  int32_t first = kMaterialRows.hi + 1, last = kMaterialRows.lo - 1;
  for (int32_t i = kMaterialRows.lo + 1; i <= kMaterialRows.hi; ++i) {
    if (v.materialJoints[i] == m.JointCode[i] && v.materialSizes[i] == m.Diameter[i]) continue;
    v.materialJoints[i] = m.JointCode[i];
    v.materialSizes[i] = m.Diameter[i];
    first = std::min(first, i - 1);
    last = std::max(last, i - 1);
  }
  return {first, last};
}

// The texts of a grid line but its 総延長 cell: what the line below reads
// of it.
std::vector<std::u16string> LineTexts(GridPort& g, int32_t line) {
  std::vector<std::u16string> texts;
  for (int32_t c = 0; c < kInputGridCols; ++c)
    if (c != kTotalLengthCol) texts.push_back(g.CellText(line, c));
  return texts;
}

// The open slope set to where the walk down the route stood, and put back
// as it was at the end.
class OpenSlopeKept {
 public:
  OpenSlopeKept(AppState& state, const std::u16string& slope)
      : state_(state), saved_(state.OpenSlopeBend) {
    state.OpenSlopeBend = slope;
  }
  ~OpenSlopeKept() { state_.OpenSlopeBend = std::move(saved_); }
  OpenSlopeKept(const OpenSlopeKept&) = delete;
  OpenSlopeKept& operator=(const OpenSlopeKept&) = delete;

 private:
  AppState& state_;
  std::u16string saved_;
};

// Route row `row` (or, for a row below the route, its blank pair) drawn
// again as a fresh drawing draws it: on lines whose second one has no
// colour of its own yet, with nothing below it (the rows below are drawn
// after it). Returns whether the texts of its second line, which the row
// below reads, changed.
bool RedrawRow(AppState& state, int32_t row, RowCellFormatter& formatter) {
  GridPort& g = state.platform.gridView;
  const int32_t first = 2 * row - 1;
  const std::vector<std::u16string> before = LineTexts(g, first + 1);
  g.SetCurrentCell(first + 1, 0);
  g.SetSelection(first + 1, kInputGridCols - 1);
  g.SetCellForeColour(kColourBlack);
  if (row > state.route.RowCount + 1) {
    DrawBlankPair(state, first);
    return false;
  }
  const int32_t below = first + 2;
  const bool hasBelow = below < g.Rows();
  std::u16string belowText;
  if (hasBelow) {
    belowText = g.CellText(below, kLengthCol);
    g.SetCellText(below, kLengthCol, u"");
  }
  DrawRowCells(state, row, formatter, false);
  if (hasBelow) g.SetCellText(below, kLengthCol, belowText);
  return LineTexts(g, first + 1) != before;
}

}  // namespace

void RedrawInputView(AppState& state) {
  DrawnInputView& v = state.drawnView;
  if (!v.shown) return;
  GridPort& g = state.platform.gridView;
  const RouteTable& t = state.route;
  const int32_t n = t.RowCount;
  const int32_t line = g.CurrentRow(), col = g.CurrentCol();
  const bool shown = g.GridVisible();
  // The cursor where it was, kept on the grid, and the grid shown or hidden
  // as it was.
  auto putCursorBack = [&] {
    if (g.GridVisible()) g.SetGridVisible(false);
    g.SetCurrentCell(std::clamp(line, 1, g.Rows() - 1), col);
    if (shown) g.SetGridVisible(true);
  };
  const SettingValues& settings = state.settings;
  if (!v.complete || n != v.route.RowCount || !(settings == v.settings) ||
      g.Rows() != InputViewLines(n)) {
    RefreshInputGrid(state, g.TopRow());
    putCursorBack();
    return;
  }
  std::vector<uint8_t> changed(kRouteRows.size(), 0);
  const auto [firstChanged, lastChanged] = TakeChangedRows(v, t, changed);
  // The rows to draw again: those near a changed row, and those written one
  // cell at a time (below the route, in a short route's blank lines).
  const int32_t lastLineRow = (g.Rows() - 1) / 2;
  std::vector<uint8_t> redraw(static_cast<size_t>(lastLineRow + 2), 0);
  // The 総延長 texts to write again: from firstTotal at least up to
  // lastTotal, the last whose own values or cells changed.
  int32_t firstTotal = n + 2, lastTotal = 0;
  if (firstChanged <= lastChanged) {
    for (int32_t r = firstChanged; r <= lastChanged; ++r) {
      if (changed[static_cast<size_t>(r - kRouteRows.lo)] == 0) continue;
      for (int32_t k = std::max(r - kRowReach, 1); k <= std::min(r + kRowReach, n + 1); ++k)
        redraw[static_cast<size_t>(k)] = 1;
    }
    firstTotal = std::max(firstChanged - kRowReach, 1);
    lastTotal = lastChanged + kRowReach;
  }
  for (int32_t r = 1; r <= lastLineRow; ++r) {
    if (v.written[static_cast<size_t>(r)] == 0) continue;
    redraw[static_cast<size_t>(r)] = 1;
    if (r <= n + 1) {
      firstTotal = std::min(firstTotal, r);
      lastTotal = std::max(lastTotal, r);
    }
  }
  // A material build changes the 総延長 texts that read its rows.
  if (const auto [firstMaterial, lastMaterial] = TakeChangedMaterialRows(v, state.materials);
      firstMaterial <= lastMaterial) {
    firstTotal = std::min(firstTotal, std::max(firstMaterial, 1));
    lastTotal = std::max(lastTotal, std::min(lastMaterial, n + 1));
  }
  const bool any = std::find(redraw.begin(), redraw.end(), 1) != redraw.end();
  if (!any && firstTotal > std::min(lastTotal, n + 1)) return;

  if (shown) g.SetGridVisible(false);
  try {
    const DrawingRows drawing(v);
    RowCellFormatter formatter(state);
    // A row drawn anew whose second line changed changes what the row
    // below sets its texts apart from: that row is drawn again too.
    for (int32_t r = 1; r <= lastLineRow; ++r)
      if (redraw[static_cast<size_t>(r)] != 0 && RedrawRow(state, r, formatter) && r <= n)
        redraw[static_cast<size_t>(r + 1)] = 1;
    // The 総延長 texts follow the vertical slopes down the route: from the
    // first row drawn anew down, until a row past the changed ones leaves
    // the slope and the text the row below reads as they were (the rows
    // below it then show what they show).
    if (firstTotal <= n + 1) {
      const OpenSlopeKept kept(state, v.slopeAfter[static_cast<size_t>(firstTotal - 1)]);
      for (int32_t r = firstTotal; r <= n + 1; ++r) {
        const std::u16string below = g.CellText(2 * r, kTotalLengthCol);
        WriteGridCell(state, kCellTotalLength, 2 * r - 1, kTotalLengthCol, Decimal(r), &formatter);
        std::u16string& slope = v.slopeAfter[static_cast<size_t>(r)];
        const bool same =
            slope == state.OpenSlopeBend && below == g.CellText(2 * r, kTotalLengthCol);
        slope = state.OpenSlopeBend;
        if (r >= lastTotal && same) break;
      }
    }
  } catch (const RuntimeError&) {
    // What is left half drawn is drawn whole by the next edit.
    v.complete = false;
    if (shown && !g.GridVisible()) g.SetGridVisible(true);
    throw;
  }
  std::fill(v.written.begin(), v.written.end(), 0);
  putCursorBack();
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
    // A slope that no row of its stretch closes counts for nothing.
    const UnclosedSlopesSetAside slopes(state, n, n + 1);
    services.RecalcRunningTotals(state, n);
  } else if (mode == 0) {
    const UnclosedSlopesSetAside slopes(state, 1, t.RowCount + 1);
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
