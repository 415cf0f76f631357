// The grid port over a QTableWidget. Grid line 0 is the column header (its
// texts read back as the heads), line g >= 1 is table row g-1, and grid
// column c is table column c, column 0 styled as the fixed row-number
// column. Equal texts of a merging column become one spanned cell within a
// route row; text colours come from the 16-colour palette; lengths in twips
// become pixels at the screen's logical dpi, scaled up where the window font
// is taller than a line of the grid.
#pragma once

#include <QColor>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/window_ports.h"

class QTableWidget;
class QTableWidgetItem;

namespace sayanami::ui {

// The item data role that carries a cell's drawn-picture key.
inline constexpr int kDrawingKeyRole = Qt::UserRole + 1;

// The colour of a palette number (0 to 15).
QColor PaletteColour(int32_t colour);

class QtGrid : public GridPort {
 public:
  explicit QtGrid(QTableWidget* table);
  void SetRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }
  // Run each time the frozen grid is shown again, its cells joined.
  void SetShownHandler(std::function<void()> shown) { shown_ = std::move(shown); }
  // Pixels of a length in twips.
  int Pixels(int32_t twips) const;

  int32_t CursorRouteRow() override;
  void RedrawInputGrid() override;
  void SetGridVisible(bool visible) override;
  int32_t Rows() override;
  void SetRows(int32_t rows) override;
  int32_t Cols() override;
  void SetCols(int32_t cols) override;
  std::u16string CellText(int32_t row, int32_t col) override;
  void SetCellText(int32_t row, int32_t col, std::u16string_view text) override;
  int32_t CurrentRow() override;
  int32_t CurrentCol() override;
  void SetCurrentCell(int32_t row, int32_t col) override;
  int32_t TopRow() override;
  void SetTopRow(int32_t row) override;
  int32_t VisibleLines() override;
  CellRect CellRectangle(int32_t row, int32_t col) override;
  bool GridVisible() override;
  void SetCellEntryHandler(std::function<void()> handler) override;
  void SetSelection(int32_t rowSel, int32_t colSel) override;
  void SetCellForeColour(int32_t colour) override;
  void SetCellAlignment(int32_t alignment) override;
  void SetCellPicture(int32_t picture) override;
  void SetCellDrawing(int32_t picture, const CellDrawing& drawing) override;
  void SetFormatString(std::u16string_view heads) override;
  void SetColWidth(int32_t col, int32_t twips) override;
  void SetRowHeight(int32_t row, int32_t twips) override;
  void SetMergeCol(int32_t col, bool merge) override;
  void SetFontSize(int32_t points) override;
  void SetPlacement(int32_t left, int32_t top, int32_t width, int32_t height) override;

 private:
  void CheckCell(int32_t row, int32_t col) const;
  QTableWidgetItem* Item(int32_t row, int32_t col);
  template <class F>
  void ForSelection(F f);
  void RaiseEntry();
  // Gives the table the current cell held while the grid was frozen.
  void ApplyHeldCell();
  void UpdateScale();
  // The heads' height in pixels, the view laid out below them.
  void SetHeadHeight(int pixels);
  // Spans of column col from the texts, for the lines around first..last
  // (all lines: every merging column).
  void UpdateSpans(int32_t col, int32_t first, int32_t last);
  void UpdateAllSpans();
  // Spans around the lines written while the grid was frozen.
  void UpdateWrittenSpans();
  bool Merges(int32_t col) const;
  // Whether table line `line` begins a cell in every column: no span runs
  // on into it from the line above. Spans not yet set count as none.
  bool BeginsCells(int line) const;
  // The scroll position nearest `value` whose top line begins every cell:
  // the next one further down when `down`, else the next one up.
  int WholeTop(int value, bool down) const;
  // Moves the end of the scroll range past a cell that it would cut at the
  // top; false when the end needs no move.
  bool WidenRangeEnd();
  // The scroll range's end and position put on whole top lines.
  void KeepTopWhole();

  QTableWidget* table_;
  std::function<void()> redraw_;
  std::function<void()> entry_;
  std::function<void()> shown_;
  bool visible_ = true;
  bool entryOnNextSet_ = false;
  bool settingByCode_ = false;
  bool spansStale_ = false;
  // Per column, the first and last line written while the grid was frozen
  // (first > last: none); an edit writes a few rows, not the whole grid.
  std::vector<std::pair<int32_t, int32_t>> frozenWrites_;
  int32_t rowSel_ = 1, colSel_ = 1;
  // While the grid is frozen the current cell is only noted: moving the
  // table's own current cell costs a round of selection signals, and a
  // rebuild moves it once for every cell it colours.
  bool holdingCell_ = false;
  int32_t heldRow_ = 1, heldCol_ = 0;
  // The scroll position of the top line the program set, kept while the
  // table's height changes under it (the code lists below the grid are
  // hidden and shown again as the cell entry redoes them): a narrower
  // scroll range clamps the position, a range that widens again gives it
  // back. Any other move of the position (the user's scrolling, the table
  // following its current cell) drops it. -1: none.
  int wantedTop_ = -1;
  // The scroll position last settled on: a move away from it is down or up.
  int shownTop_ = 0;
  double scale_ = 1;
  std::vector<bool> mergeCols_;
  // Spans set per column: first line -> number of lines.
  std::vector<std::map<int32_t, int32_t>> spans_;
  std::vector<int32_t> colTwips_;
  int32_t lineTwips_ = 240, headTwips_ = 240;
  std::map<int32_t, int32_t> lineTwipsOf_;
  // The strokes of every drawn picture by key, shared with the painter of
  // the cells.
  std::shared_ptr<std::map<std::u16string, std::vector<PictureStroke>>> drawings_;
  // The receiver of the table's signals, declared last so that it goes
  // first: the connections end with the grid, which the window may destroy
  // before its table.
  QObject signalContext_;
};

}  // namespace sayanami::ui
