// A grid kept in memory: for runs without a window (the headless driver,
// tests). It keeps the grid port's whole contract: texts, colours,
// alignments and pictures per cell, the current cell and selection, the top
// line, visibility with the cell-entry handler, the layout in twips and the
// merging of equal texts. Tests may watch or fail its calls through onCall.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_ports.h"

namespace sayanami {

class MemoryGrid : public GridPort {
 public:
  MemoryGrid();

  // GridHooks
  int32_t CursorRouteRow() override;
  void RedrawInputGrid() override;
  void SetGridVisible(bool visible) override;

  // GridPort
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

  // The room of the grid in whole lines; 40 unless a test sets it (the
  // page the input view is laid out for).
  void SetVisibleLines(int32_t lines) { visibleLines_ = lines; }

  // What the installer runs for RedrawInputGrid.
  void SetRedraw(std::function<void()> redraw) { redraw_ = std::move(redraw); }

  // Read-back for tests and the driver (no onCall, no range errors past the
  // grid: a cell outside it reads as default).
  struct Cell {
    std::u16string text;
    int32_t colour = 0;
    int32_t alignment = kAlignGeneral;
    int32_t picture = 0;        // 0: none
    std::u16string drawingKey;  // the key of a drawn picture
  };
  const Cell& CellAt(int32_t row, int32_t col) const;
  int32_t ColWidth(int32_t col) const;
  int32_t RowHeight(int32_t row) const;
  bool MergeCol(int32_t col) const;
  int32_t FontSize() const { return fontSize_; }
  CellRect Placement() const { return placement_; }
  // The first line and the number of lines of the cell that (row, col) shows in.
  std::pair<int32_t, int32_t> MergedSpan(int32_t row, int32_t col) const;
  int32_t entryCount = 0;

  // Called with a short description of every port call ("SetCellText 3 5 x")
  // before it takes effect; may record it or raise an error.
  std::function<void(const std::u16string& call)> onCall;

 private:
  void Note(std::u16string_view name, std::initializer_list<int32_t> numbers,
            std::u16string_view text = {});
  void CheckCell(int32_t row, int32_t col) const;
  Cell& At(int32_t row, int32_t col);
  void Resize(int32_t rows, int32_t cols);
  // Applies f to every selected cell.
  template <class F>
  void ForSelection(F f);

  int32_t rows_ = 2, cols_ = 2;
  std::vector<Cell> cells_;
  std::vector<int32_t> colWidths_, rowHeights_;
  std::vector<bool> mergeCols_;
  int32_t row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, top_ = 1;
  int32_t visibleLines_ = 40;
  bool visible_ = true;
  bool entryOnNextSet_ = false;
  int32_t fontSize_ = 9;
  CellRect placement_;
  std::function<void()> entry_;
  std::function<void()> redraw_;
};

}  // namespace sayanami
