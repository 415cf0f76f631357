// What the commands ask of the main window, its grid, the common dialogs,
// the printer and the operating system. The Qt front end implements these;
// tests use recording doubles and the headless driver plain ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace sayanami {

// --- The main window's own controls --------------------------------------

struct CellRect;

// The input-help group below the grid: the legend line (Lbl説明10) with its
// four colour items (Lbl説明11 to 14), the hint line (Lbl説明2), the code
// and name lists of the row's pipe kind (Txt説明1, Txt説明2) and the name
// of the master catalogue file (Lblデータファイル).
enum class HelpControl { Legend, Item1, Item2, Item3, Item4, Hint, CodeList, NameList, DataFile };

class MainWindowPort {
 public:
  virtual ~MainWindowPort() = default;
  // Caption of the shown view (Lblタイトル).
  virtual std::u16string Title() = 0;
  virtual void SetTitle(std::u16string_view text) = 0;
  // The data folder or the document path (Lblファイル).
  virtual void SetFileLabel(std::u16string_view text) = 0;
  // The in-cell editor (Txt入力).
  virtual std::u16string EditorText() = 0;
  virtual void SetEditorText(std::u16string_view text) = 0;
  // Selects the editor's whole text, so that what the user types next
  // replaces it; a click, Home, End or an arrow key places the caret.
  virtual void SelectEditorText() = 0;
  virtual void SetEditorVisible(bool visible) = 0;
  // The three calculation buttons with the legend and hint lines.
  virtual void SetCalcButtonsVisible(bool visible) = 0;
  // Clears the six total-length menu checks and checks the item of the
  // TotalMode value given (none for a value outside 0 to 5).
  virtual void CheckTotalModeItem(int32_t totalMode) = 0;
  // Caption of the button Com総延長.
  virtual void SetTotalButtonCaption(std::u16string_view text) = 0;
  // The station-mode menu: 0 以前指定, 1 測点加算, 2 測点減算 checked.
  virtual void CheckStationModeItem(int32_t item) = 0;
  // The input-help group below the grid.
  virtual void SetHelpControlsVisible(bool visible) = 0;
  // The saved mark carried by the toolbar button 上書き保存.
  virtual void ShowSavedMark(bool saved) = 0;
  // Position and size of the window in twips (a front end may keep the
  // user's placement once the window is on screen).
  virtual void PlaceWindow(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  // Shows the window (modeless) when it is not shown yet.
  virtual void ShowWindow() = 0;

  // Places the in-cell editor; the rectangle is in the grid's own frame, as
  // the grid's cell rectangles are.
  virtual void SetEditorGeometry(const CellRect& rect) = 0;
  // Gives the in-cell editor the keyboard focus.
  virtual void FocusEditor() = 0;
  // One control of the input-help group. A label's width follows its
  // caption: it is the caption's width once the caption is set.
  virtual void SetHelpText(HelpControl control, std::u16string_view text) = 0;
  // Text colour: a number of the 16-colour palette.
  virtual void SetHelpColour(HelpControl control, int32_t colour) = 0;
  virtual void SetHelpVisible(HelpControl control, bool visible) = 0;
  virtual int32_t HelpLeft(HelpControl control) = 0;
  virtual void SetHelpLeft(HelpControl control, int32_t left) = 0;
  virtual int32_t HelpWidth(HelpControl control) = 0;
  // Shows the About box, not modal; an open box is brought to the front.
  virtual void ShowAboutBox() = 0;
};

// --- The grid of the main window ----------------------------------------

// Cell alignments of the grid: text left or right, vertically centred; the
// general alignment puts texts left and numbers right.
enum GridAlignment : int32_t {
  kAlignLeftCentre = 1,
  kAlignRightCentre = 7,
  kAlignGeneral = 9,
};

// The blank (all white) cell picture, the one picture the grid knows by
// number alone.
inline constexpr int32_t kBlankPicture = 100;

// A cell picture drawn by the program: strokes in a box of 70 x 29 pixels,
// painted black on white over the whole (merged) cell. Equal keys stand for
// equal strokes, so a grid may cache the painting by key.
inline constexpr int32_t kPictureWidth = 70;
inline constexpr int32_t kPictureHeight = 29;
struct PictureStroke {
  enum Shape : int8_t { kLine, kRect, kFilledRect, kEllipse, kFilledEllipse };
  Shape shape = kLine;
  // Line ends, or the corners of a rectangle or of an ellipse's bounds.
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool operator==(const PictureStroke&) const = default;
};
struct CellDrawing {
  std::u16string key;
  std::vector<PictureStroke> strokes;
};

struct CellRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

class GridPort : public GridHooks {
 public:
  // Lines and columns, the fixed line 0 and column 0 included.
  virtual int32_t Rows() = 0;
  virtual void SetRows(int32_t rows) = 0;
  virtual int32_t Cols() = 0;
  virtual void SetCols(int32_t cols) = 0;
  virtual std::u16string CellText(int32_t row, int32_t col) = 0;
  virtual void SetCellText(int32_t row, int32_t col, std::u16string_view text) = 0;
  virtual int32_t CurrentRow() = 0;
  virtual int32_t CurrentCol() = 0;
  virtual void SetCurrentCell(int32_t row, int32_t col) = 0;
  // The first scrollable line shown at the top.
  virtual int32_t TopRow() = 0;
  virtual void SetTopRow(int32_t row) = 0;
  // How many whole lines below the header the grid has room to show at once
  // (at least 1): lines past the last one count as lines of the last one's
  // height.
  virtual int32_t VisibleLines() = 0;
  virtual CellRect CellRectangle(int32_t row, int32_t col) = 0;

  // The grid always has one fixed header line (line 0, the column heads) and
  // one fixed column (column 0). A cell property set while a range is
  // selected applies to the whole range; SetCurrentCell collapses the range.
  // Equal texts of vertically adjacent lines in a merging column show as one
  // cell when their column-0 texts are equal too (one route row's two lines
  // join, neighbouring rows never).

  // Whether the grid is shown (SetGridVisible).
  virtual bool GridVisible() = 0;
  // The cell-entry handler, run synchronously whenever the current cell of a
  // shown grid changes, by the user or by SetCurrentCell; never while the
  // grid is hidden. The first SetCurrentCell after the grid is shown again
  // runs it even when the cell stays the same.
  virtual void SetCellEntryHandler(std::function<void()> handler) = 0;
  // Extends the selection from the current cell to line rowSel, column colSel.
  virtual void SetSelection(int32_t rowSel, int32_t colSel) = 0;
  // Palette colour (0 to 15) of the text of the selected cells.
  virtual void SetCellForeColour(int32_t colour) = 0;
  // GridAlignment of the selected cells.
  virtual void SetCellAlignment(int32_t alignment) = 0;
  // Picture of the selected cells by number; a number without a picture
  // raises error 481.
  virtual void SetCellPicture(int32_t picture) = 0;
  // Picture of the selected cells drawn from strokes; picture is the number
  // the cell's picture goes by.
  virtual void SetCellDrawing(int32_t picture, const CellDrawing& drawing) = 0;
  // The column heads as one string: "|" separates them, a leading "^"
  // centres a head.
  virtual void SetFormatString(std::u16string_view heads) = 0;
  // Widths and heights in twips; line -1 sets the height of every line.
  virtual void SetColWidth(int32_t col, int32_t twips) = 0;
  virtual void SetRowHeight(int32_t row, int32_t twips) = 0;
  virtual void SetMergeCol(int32_t col, bool merge) = 0;
  virtual void SetFontSize(int32_t points) = 0;
  // Position and size of the grid in the window, twips.
  virtual void SetPlacement(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
};

// The route row of a grid line: the number its column 0 shows, brought to a
// whole number; 0 for the header line.
int32_t RouteRowOfLine(GridPort& grid, int32_t line);

// Whether lines `line` and `line`+1 show as one cell in column `col`: both
// below the header, equal texts there and equal texts in column 0. (Whether
// the column merges at all is the caller's question.)
template <class TextOf>
bool LinesJoin(TextOf textOf, int32_t line, int32_t col) {
  return line >= 1 && textOf(line, col) == textOf(line + 1, col) &&
         (col == 0 || textOf(line, 0) == textOf(line + 1, 0));
}

// --- Common file dialogs -------------------------------------------------

inline constexpr int32_t kFileMustExist = 0x1000;

struct FileDialogRequest {
  bool save = false;
  int32_t flags = 0;
  std::u16string initialFolder;
  std::u16string fileName;
  std::u16string title;
  // "description|pattern"
  std::u16string filter;
};

struct FileDialogResult {
  // The full path chosen and its file name without the folder.
  std::u16string fileName;
  std::u16string fileTitle;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Shows the dialog; Cancel raises error 32755.
  virtual FileDialogResult Show(const FileDialogRequest& request) = 0;
};

// --- The print dialog ----------------------------------------------------

inline constexpr int32_t kPrintPageNumbers = 0x2;

struct PrintDialogRequest {
  int32_t flags = 0;
  int32_t minPage = 1;
  int32_t maxPage = 1;
  int32_t fromPage = 1;
  int32_t toPage = 1;
  int32_t copies = 1;
  // 1 portrait, 2 landscape
  int32_t orientation = 1;
};

struct PrintDialogResult {
  // Carries kPrintPageNumbers when the user chose a page range.
  int32_t flags = 0;
  int32_t fromPage = 1;
  int32_t toPage = 1;
  int32_t copies = 1;
  int32_t orientation = 1;
};

// The pages of a finished print job (platform/page_recording.h).
struct PrintJob;

class PrintDialog {
 public:
  virtual ~PrintDialog() = default;
  // Shows the print dialog; Cancel raises error 32755.
  virtual PrintDialogResult Show(const PrintDialogRequest& request) = 0;
  // Shows the pages of a finished job before they are printed: printing
  // runs print (whose errors pass to the caller); closing without printing
  // raises error 32755.
  virtual void ShowPreview(const PrintJob& job, const std::function<void()>& print) = 0;
  // The print-setup dialog; answers the orientation chosen. Cancel raises 32755.
  virtual int32_t ShowSetup(int32_t orientation) = 0;
};

// --- The printer ---------------------------------------------------------

// What the printouts draw on. Positions are twips (1/1440 inch) from the
// top-left of the printable area, y downwards; line widths are printer dots
// (1/600 inch). A job starts with its first output; EndDoc finishes it,
// KillDoc abandons it (a later EndDoc then does nothing). Every member may
// raise a run-time error (printer offline, job refused, write failed).
class PrinterSurface {
 public:
  virtual ~PrinterSurface() = default;
  // The top-left corner of the next text.
  virtual void SetCurrentX(int32_t x) = 0;
  virtual void SetCurrentY(int32_t y) = 0;
  // The font of the following texts; it stays for the rest of the job.
  virtual void SetFontName(std::u16string_view name) = 0;
  virtual void SetFontSize(double points) = 0;
  virtual double FontSize() = 0;
  // Draws the text at the current position in the fore colour, with or
  // without a line end.
  virtual void Print(std::u16string_view text, bool lineEnd) = 0;
  // Palette colour (0 to 15) of the following texts.
  virtual void SetForeColor(int32_t colour) = 0;
  // Width in dots and style (0 solid) of the following lines.
  virtual void SetDrawWidth(int32_t dots) = 0;
  virtual void SetDrawStyle(int32_t style) = 0;
  // One straight line, black.
  virtual void Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) = 0;
  // The next output goes on a fresh page.
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
  // The name of the printer the job goes to.
  virtual std::u16string DeviceName() = 0;

  // The paper of the next job and the later ones, by name (PaperSizeCode,
  // platform/page_recording.h); a name not listed changes nothing.
  virtual void SetPrinterPaperSize(std::u16string_view name) = 0;
  // The orientation of the next job and the later ones: 1 portrait,
  // 2 landscape; any other value changes nothing.
  virtual void SetPrinterOrientation(int32_t orientation) = 0;
  // Pen: palette colour, line style (0 solid) and width.
  virtual void SetPen(int32_t colour, int32_t lineStyle, int32_t width) = 0;
  // The paper bin the printer is set to, and dropping the current document.
  virtual int32_t PaperBin() = 0;
  virtual void AbandonDocument() = 0;
};

// --- The shell -----------------------------------------------------------

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file with the program associated with it; false when nothing
  // could open it: no program is known for the file's type, or starting it
  // failed (callers that do not care pass over the answer).
  virtual bool Open(std::u16string_view path) = 0;
};

// --- The operating system ------------------------------------------------

class PlatformInfo {
 public:
  virtual ~PlatformInfo() = default;
  // 1 for the older desktop family, 2 for the newer one, anything else for neither.
  virtual int32_t PlatformId() = 0;
};

}  // namespace sayanami
