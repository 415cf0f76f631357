/*
 * Holds a grid's cells, layout, cursor and selection in memory and answers the grid port from
 * them. Calls that change the grid go through Note first, then check their arguments, then store,
 * so an observer that raises an error leaves the grid as it was. Cells lie row by row in one
 * vector, and Resize keeps that vector, the width, height and merge lists and the cursor in step.
 * Cell formats apply to the rectangle between the current cell and the selection end, so callers
 * set those before they set a colour, alignment or picture.
 */
#include "platform/memory_grid.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/runtime_numbers.h"

namespace sayanami {

namespace {

constexpr int32_t kDefaultColWidth = 960;
constexpr int32_t kDefaultRowHeight = 240;

std::u16string Digits(int32_t v) {
  const std::string s = std::to_string(v);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

int32_t RouteRowOfLine(GridPort& grid, int32_t line) {
  if (line < 1) return 0;
  return ToInt32(Val(grid.CellText(line, 0)));
}

// The sizes come from the default values of rows_ and cols_, which are declared before the vectors
// and are therefore already set here.
MemoryGrid::MemoryGrid()
    : cells_(static_cast<size_t>(rows_ * cols_)),
      colWidths_(static_cast<size_t>(cols_), kDefaultColWidth),
      rowHeights_(static_cast<size_t>(rows_), kDefaultRowHeight),
      mergeCols_(static_cast<size_t>(cols_), false) {}

void MemoryGrid::Note(std::u16string_view name, std::initializer_list<int32_t> numbers,
                      std::u16string_view text) {
  // Without an observer no description is built, which keeps ordinary calls cheap.
  if (!onCall) return;
  std::u16string call(name);
  for (int32_t n : numbers) call += u" " + Digits(n);
  if (!text.empty()) call += u" " + std::u16string(text);
  onCall(call);
}

void MemoryGrid::CheckCell(int32_t row, int32_t col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) RaiseError(kErrSubscriptOutOfRange);
}

// Does no range check: the caller must have checked the cell or must loop inside the grid.
MemoryGrid::Cell& MemoryGrid::At(int32_t row, int32_t col) {
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

// Returns a reference. A cell outside the grid gives a shared default cell, so the result stays
// valid there too, but a resize can invalidate a reference to a real one.
const MemoryGrid::Cell& MemoryGrid::CellAt(int32_t row, int32_t col) const {
  static const Cell kNone{};
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return kNone;
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(cols_) + static_cast<size_t>(col)];
}

void MemoryGrid::Resize(int32_t rows, int32_t cols) {
  // Every redraw sets the size again: cells move only when it changes. The
  // same columns keep every cell where it is: lines go or come at the end,
  // in the storage the grid has (a view drawn anew cuts the grid to one
  // line and grows it again).
  if (cols == cols_) {
    cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(cols));
  } else {
    // With another column count each cell's index changes, so the part common to both sizes is
    // moved over one by one. With 2 columns the cell (1, 1) has index 3, with 5 columns index 6.
    std::vector<Cell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int32_t r = 0; r < std::min(rows, rows_); ++r)
      for (int32_t c = 0; c < std::min(cols, cols_); ++c)
        cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
            std::move(At(r, c));
    cells_ = std::move(cells);
  }
  // Set only now, because At above still had to compute indexes with the old column count.
  rows_ = rows;
  cols_ = cols;
  // Columns and rows that are added start with the default size and unmerged; those that remain
  // keep their settings.
  colWidths_.resize(static_cast<size_t>(cols), kDefaultColWidth);
  rowHeights_.resize(static_cast<size_t>(rows), kDefaultRowHeight);
  mergeCols_.resize(static_cast<size_t>(cols), false);
  // The current cell and the top line stay inside the grid.
  row_ = std::clamp(row_, 1, std::max(rows - 1, 1));
  col_ = std::clamp(col_, 1, std::max(cols - 1, 1));
  // A resize reduces the selection to the current cell, since the old end might lie outside the
  // grid.
  rowSel_ = row_;
  colSel_ = col_;
  top_ = std::clamp(top_, 1, std::max(rows - 1, 1));
}

// --- GridHooks --------------------------------------------------------------

int32_t MemoryGrid::CursorRouteRow() { return RouteRowOfLine(*this, row_); }

void MemoryGrid::RedrawInputGrid() {
  Note(u"RedrawInputGrid", {});
  // Does nothing beyond the note until an installer has set the callback.
  if (redraw_) redraw_();
}

void MemoryGrid::SetGridVisible(bool visible) {
  Note(u"SetGridVisible", {visible ? 1 : 0});
  // Only the change from hidden to visible arms this. The next SetCurrentCell then reports an
  // entry even when it names the cell that is already current.
  if (visible && !visible_) entryOnNextSet_ = true;
  visible_ = visible;
}

// --- GridPort ---------------------------------------------------------------

int32_t MemoryGrid::Rows() { return rows_; }

void MemoryGrid::SetRows(int32_t rows) {
  Note(u"SetRows", {rows});
  // One fixed line and at least one more.
  if (rows < 2 || rows > 100000) RaiseError(kErrInvalidArgument);
  Resize(rows, cols_);
}

int32_t MemoryGrid::Cols() { return cols_; }

void MemoryGrid::SetCols(int32_t cols) {
  Note(u"SetCols", {cols});
  if (cols < 2 || cols > 1000) RaiseError(kErrInvalidArgument);
  Resize(rows_, cols);
}

std::u16string MemoryGrid::CellText(int32_t row, int32_t col) {
  CheckCell(row, col);
  return At(row, col).text;
}

void MemoryGrid::SetCellText(int32_t row, int32_t col, std::u16string_view text) {
  Note(u"SetCellText", {row, col}, text);
  CheckCell(row, col);
  At(row, col).text = text;
}

int32_t MemoryGrid::CurrentRow() { return row_; }
int32_t MemoryGrid::CurrentCol() { return col_; }

void MemoryGrid::SetCurrentCell(int32_t row, int32_t col) {
  Note(u"SetCurrentCell", {row, col});
  if (row < 1 || row >= rows_ || col < 0 || col >= cols_) RaiseError(kErrSubscriptOutOfRange);
  const bool changed = row != row_ || col != col_;
  // Moving the current cell also collapses the selection onto it, so a wider selection must be set
  // afterwards with SetSelection.
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  // A hidden grid moves its cell without reporting an entry.
  if (!visible_ || !(changed || entryOnNextSet_)) return;
  // Cleared before the handler runs, so that a handler which sets the same cell again does not
  // enter itself.
  entryOnNextSet_ = false;
  // Counts entries even when no handler is installed.
  ++entryCount;
  if (entry_) entry_();
}

int32_t MemoryGrid::TopRow() { return top_; }

void MemoryGrid::SetTopRow(int32_t row) {
  Note(u"SetTopRow", {row});
  if (row < 1 || row >= rows_) RaiseError(kErrSubscriptOutOfRange);
  top_ = row;
}

int32_t MemoryGrid::VisibleLines() { return visibleLines_; }

CellRect MemoryGrid::CellRectangle(int32_t row, int32_t col) {
  CheckCell(row, col);
  CellRect r;
  for (int32_t c = 0; c < col; ++c) r.left += colWidths_[static_cast<size_t>(c)];
  r.width = colWidths_[static_cast<size_t>(col)];
  // The fixed line stays at the top, whatever line the grid is scrolled to.
  if (row == 0) {
    r.height = rowHeights_[0];
    return r;
  }
  // A merged cell is measured as a whole, from its first line, whichever of its lines was asked
  // for.
  const auto [first, count] = MergedSpan(row, col);
  r.top = rowHeights_[0];
  for (int32_t l = top_; l < first; ++l) r.top += rowHeights_[static_cast<size_t>(l)];
  for (int32_t l = first; l < top_; ++l) r.top -= rowHeights_[static_cast<size_t>(l)];
  for (int32_t l = first; l < first + count; ++l) r.height += rowHeights_[static_cast<size_t>(l)];
  return r;
}

bool MemoryGrid::GridVisible() { return visible_; }

void MemoryGrid::SetCellEntryHandler(std::function<void()> handler) { entry_ = std::move(handler); }

void MemoryGrid::SetSelection(int32_t rowSel, int32_t colSel) {
  Note(u"SetSelection", {rowSel, colSel});
  CheckCell(rowSel, colSel);
  rowSel_ = rowSel;
  colSel_ = colSel;
}

template <class F>
void MemoryGrid::ForSelection(F f) {
  // The selection end may lie on either side of the current cell: row 5 with the end at row 3
  // covers rows 3 to 5.
  for (int32_t r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r)
    for (int32_t c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c) f(At(r, c));
}

void MemoryGrid::SetCellForeColour(int32_t colour) {
  Note(u"SetCellForeColour", {colour});
  if (colour < 0 || colour > 15) RaiseError(kErrInvalidArgument);
  ForSelection([&](Cell& c) { c.colour = colour; });
}

void MemoryGrid::SetCellAlignment(int32_t alignment) {
  Note(u"SetCellAlignment", {alignment});
  if (alignment < 0 || alignment > 9) RaiseError(kErrInvalidArgument);
  ForSelection([&](Cell& c) { c.alignment = alignment; });
}

void MemoryGrid::SetCellPicture(int32_t picture) {
  Note(u"SetCellPicture", {picture});
  // Only the blank picture is accepted here; others come in through SetCellDrawing with their key.
  if (picture != kBlankPicture) RaiseError(kErrInvalidPicture);
  ForSelection([&](Cell& c) {
    c.picture = picture;
    // The key of an earlier drawing must go, or the cell would still read back as drawn.
    c.drawingKey.clear();
  });
}

void MemoryGrid::SetCellDrawing(int32_t picture, const CellDrawing& drawing) {
  Note(u"SetCellDrawing", {picture}, drawing.key);
  ForSelection([&](Cell& c) {
    c.picture = picture;
    c.drawingKey = drawing.key;
  });
}

void MemoryGrid::SetFormatString(std::u16string_view heads) {
  Note(u"SetFormatString", {}, heads);
  int32_t col = 0;
  size_t from = 0;
  while (col < cols_) {
    const size_t bar = heads.find(u'|', from);
    std::u16string_view head =
        heads.substr(from, bar == std::u16string_view::npos ? heads.npos : bar - from);
    Cell& cell = At(0, col);
    cell.alignment = kAlignGeneral;
    if (!head.empty() && head.front() == u'^') {
      head.remove_prefix(1);
      cell.alignment = 4;  // centred
    }
    cell.text = head;
    ++col;
    // No further bar means that this was the last head. An empty head between two bars does clear
    // its cell's text.
    if (bar == std::u16string_view::npos) break;
    from = bar + 1;
  }
}

void MemoryGrid::SetColWidth(int32_t col, int32_t twips) {
  Note(u"SetColWidth", {col, twips});
  CheckCell(0, col);
  colWidths_[static_cast<size_t>(col)] = twips;
}

void MemoryGrid::SetRowHeight(int32_t row, int32_t twips) {
  Note(u"SetRowHeight", {row, twips});
  // Row -1 stands for all rows present now; rows added later get the default height again.
  if (row == -1) {
    std::fill(rowHeights_.begin(), rowHeights_.end(), twips);
    return;
  }
  CheckCell(row, 0);
  rowHeights_[static_cast<size_t>(row)] = twips;
}

void MemoryGrid::SetMergeCol(int32_t col, bool merge) {
  Note(u"SetMergeCol", {col, merge ? 1 : 0});
  CheckCell(0, col);
  mergeCols_[static_cast<size_t>(col)] = merge;
}

void MemoryGrid::SetFontSize(int32_t points) {
  Note(u"SetFontSize", {points});
  fontSize_ = points;
}

void MemoryGrid::SetPlacement(int32_t left, int32_t top, int32_t width, int32_t height) {
  Note(u"SetPlacement", {left, top, width, height});
  placement_ = {left, top, width, height};
}

// --- Read-back ----------------------------------------------------------------

int32_t MemoryGrid::ColWidth(int32_t col) const {
  return col >= 0 && col < cols_ ? colWidths_[static_cast<size_t>(col)] : 0;
}

int32_t MemoryGrid::RowHeight(int32_t row) const {
  return row >= 0 && row < rows_ ? rowHeights_[static_cast<size_t>(row)] : 0;
}

bool MemoryGrid::MergeCol(int32_t col) const {
  return col >= 0 && col < cols_ && mergeCols_[static_cast<size_t>(col)];
}

std::pair<int32_t, int32_t> MemoryGrid::MergedSpan(int32_t row, int32_t col) const {
  if (!MergeCol(col) || row < 1 || row >= rows_) return {row, 1};
  // The return type is spelled out so that the texts are passed by reference and not copied at
  // each comparison.
  auto text = [this](int32_t r, int32_t c) -> const std::u16string& { return CellAt(r, c).text; };
  int32_t first = row, last = row;
  while (first > 1 && LinesJoin(text, first - 1, col)) --first;
  while (last + 1 < rows_ && LinesJoin(text, last, col)) ++last;
  return {first, last - first + 1};
}

}  // namespace sayanami
