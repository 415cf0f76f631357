#include "platform/workbook.h"

#include <algorithm>
#include <array>

#include "platform/errors.h"

namespace sayanami {

namespace {

// Reads "$A$12" style cell names; false when the text is no cell name.
bool ParseCell(std::u16string_view s, int32_t& row, int32_t& col) {
  size_t i = 0;
  if (i < s.size() && s[i] == u'$') ++i;
  col = 0;
  size_t letters = 0;
  for (; i < s.size() && letters < 3; ++i, ++letters) {
    char16_t c = s[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z') break;
    col = col * 26 + (c - u'A' + 1);
  }
  if (letters == 0) return false;
  if (i < s.size() && s[i] == u'$') ++i;
  row = 0;
  size_t digits = 0;
  for (; i < s.size(); ++i, ++digits) {
    if (s[i] < u'0' || s[i] > u'9' || digits >= 7) return false;
    row = row * 10 + (s[i] - u'0');
  }
  return digits > 0 && row >= 1 && row <= 1048576 && col <= 16384;
}

// The standard 56-colour palette of the spreadsheet's colour indexes.
constexpr std::array<uint32_t, 56> kPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};

void CheckCell(int32_t row, int32_t col) {
  if (row < 1 || row > 1048576 || col < 1 || col > 16384) RaiseError(kErrWorkbookOperation);
}

bool Overlaps(const CellRange& a, const CellRange& b) {
  return !(a.lastRow < b.firstRow || a.firstRow > b.lastRow || a.lastCol < b.firstCol ||
           a.firstCol > b.lastCol);
}

void Widen(CellRange& box, const CellRange& r) {
  box.firstRow = std::min(box.firstRow, r.firstRow);
  box.firstCol = std::min(box.firstCol, r.firstCol);
  box.lastRow = std::max(box.lastRow, r.lastRow);
  box.lastCol = std::max(box.lastCol, r.lastCol);
}

}  // namespace

CellRange ParseRange(std::u16string_view address) {
  CellRange r;
  const size_t colon = address.find(u':');
  const std::u16string_view first = address.substr(0, colon);
  const std::u16string_view last =
      colon == std::u16string_view::npos ? first : address.substr(colon + 1);
  if (!ParseCell(first, r.firstRow, r.firstCol) || !ParseCell(last, r.lastRow, r.lastCol) ||
      r.lastRow < r.firstRow || r.lastCol < r.firstCol)
    RaiseError(kErrWorkbookOperation);
  return r;
}

std::u16string ColumnLetters(int32_t col) {
  std::u16string s;
  for (; col > 0; col = (col - 1) / 26)
    s.insert(s.begin(), static_cast<char16_t>(u'A' + (col - 1) % 26));
  return s;
}

std::optional<uint32_t> WorkbookPaletteRgb(int32_t colourIndex) {
  if (colourIndex < 1 || colourIndex > 56) return std::nullopt;
  return kPalette[static_cast<size_t>(colourIndex - 1)];
}

void SheetCells::Iterator::SkipEmpty() {
  for (; row_ < rows_->size(); ++row_, col_ = 0) {
    const Row& r = (*rows_)[row_];
    for (; col_ < r.size(); ++col_)
      if (r[col_]) return;
  }
  col_ = 0;
}

Cell& SheetCells::Make(int32_t row, int32_t col) {
  const auto r = static_cast<size_t>(row - 1);
  const auto c = static_cast<size_t>(col - 1);
  if (r >= rows_.size()) rows_.resize(r + 1);
  Row& cells = rows_[r];
  if (c >= cells.size()) cells.resize(c + 1);
  if (!cells[c]) cells[c].emplace();
  return *cells[c];
}

const Cell* SheetCells::Find(int32_t row, int32_t col) const {
  if (row < 1 || col < 1) return nullptr;
  const auto r = static_cast<size_t>(row - 1);
  const auto c = static_cast<size_t>(col - 1);
  if (r >= rows_.size() || c >= rows_[r].size() || !rows_[r][c]) return nullptr;
  return &*rows_[r][c];
}

void SheetCells::ReadBlock(const CellRange& r, std::vector<Row>& out) const {
  const auto first = static_cast<size_t>(r.firstRow - 1);
  const auto last = std::min(static_cast<size_t>(r.lastRow), rows_.size());
  out.resize(last > first ? last - first : 0);
  const auto firstCol = static_cast<size_t>(r.firstCol - 1);
  for (size_t i = 0; i < out.size(); ++i) {
    const Row& from = rows_[first + i];
    const size_t end = std::min(static_cast<size_t>(r.lastCol), from.size());
    Row& to = out[i];
    to.resize(end > firstCol ? end - firstCol : 0);
    for (size_t j = 0; j < to.size(); ++j) to[j] = from[firstCol + j];
  }
}

void SheetCells::WriteBlock(int32_t row, int32_t col, int32_t rows, int32_t cols,
                            const std::vector<Row>& block) {
  const auto first = static_cast<size_t>(row - 1);
  const auto firstCol = static_cast<size_t>(col - 1);
  const auto width = static_cast<size_t>(cols) + 1;
  for (size_t i = 0; i <= static_cast<size_t>(rows); ++i) {
    const Row* from = i < block.size() ? &block[i] : nullptr;
    const size_t given = from != nullptr ? from->size() : 0;
    const size_t r = first + i;
    // A row with nothing to put and nothing to clear stays as it is.
    if (given == 0 && (r >= rows_.size() || rows_[r].size() <= firstCol)) continue;
    if (r >= rows_.size()) rows_.resize(r + 1);
    Row& to = rows_[r];
    if (to.size() < firstCol + given) to.resize(firstCol + given);
    const size_t end = std::min(to.size(), firstCol + width);
    for (size_t c = firstCol; c < end; ++c) {
      const size_t j = c - firstCol;
      if (j < given)
        to[c] = (*from)[j];
      else
        to[c].reset();
    }
  }
}

void MergedRanges::push_back(const CellRange& r) {
  if (ranges_.size() % kGroup == 0)
    boxes_.push_back(r);
  else
    Widen(boxes_.back(), r);
  ranges_.push_back(r);
}

void MergedRanges::BoxFrom(size_t g) {
  boxes_.resize(g);
  for (size_t first = g * kGroup; first < ranges_.size(); first += kGroup) {
    CellRange box = ranges_[first];
    const size_t end = std::min(ranges_.size(), first + kGroup);
    for (size_t i = first + 1; i < end; ++i) Widen(box, ranges_[i]);
    boxes_.push_back(box);
  }
}

void MergedRanges::RemoveOverlapping(const CellRange& area) {
  size_t first = ranges_.size();
  for (size_t g = 0; g < boxes_.size() && first == ranges_.size(); ++g) {
    if (!Overlaps(boxes_[g], area)) continue;
    const size_t end = std::min(ranges_.size(), (g + 1) * kGroup);
    for (size_t i = g * kGroup; i < end; ++i)
      if (Overlaps(ranges_[i], area)) {
        first = i;
        break;
      }
  }
  if (first == ranges_.size()) return;
  size_t kept = first;
  for (size_t i = first + 1; i < ranges_.size(); ++i)
    if (!Overlaps(ranges_[i], area)) ranges_[kept++] = ranges_[i];
  ranges_.resize(kept);
  // The ranges after the first dropped one moved: their groups are boxed again.
  BoxFrom(first / kGroup);
}

void MergedRanges::AppendInside(const CellRange& area, std::vector<CellRange>& out) const {
  // A range inside the area overlaps it, and so does the box of its group.
  for (size_t g = 0; g < boxes_.size(); ++g) {
    if (!Overlaps(boxes_[g], area)) continue;
    const size_t end = std::min(ranges_.size(), (g + 1) * kGroup);
    for (size_t i = g * kGroup; i < end; ++i) {
      const CellRange& m = ranges_[i];
      if (m.firstRow >= area.firstRow && m.lastRow <= area.lastRow && m.firstCol >= area.firstCol &&
          m.lastCol <= area.lastCol)
        out.push_back(m);
    }
  }
}

Cell& Worksheet::At(int32_t row, int32_t col) {
  CheckCell(row, col);
  return cells.Make(row, col);
}

const Cell* Worksheet::Find(int32_t row, int32_t col) const { return cells.Find(row, col); }

Worksheet& Workbook::AddSheet(std::u16string_view name, bool output) {
  for (const auto& s : sheets_)
    if (s->name == name) RaiseError(kErrWorkbookOperation);
  sheets_.push_back(std::make_unique<Worksheet>());
  sheets_.back()->name = std::u16string(name);
  sheets_.back()->output = output;
  return *sheets_.back();
}

Worksheet& Workbook::Sheet(std::u16string_view name) {
  for (const auto& s : sheets_)
    if (s->name == name) return *s;
  RaiseError(kErrSubscriptOutOfRange);
}

const Worksheet& Workbook::Sheet(std::u16string_view name) const {
  for (const auto& s : sheets_)
    if (s->name == name) return *s;
  RaiseError(kErrSubscriptOutOfRange);
}

void Workbook::Select(std::u16string_view name) { active_ = &Sheet(name); }

Worksheet& Workbook::Active() {
  if (active_ == nullptr) RaiseError(kErrWorkbookOperation);
  return *active_;
}

void Workbook::SetText(int32_t row, int32_t col, std::u16string_view text) {
  Active().At(row, col).value = std::u16string(text);
}

void Workbook::SetNumber(int32_t row, int32_t col, double value) {
  Active().At(row, col).value = value;
}

void Workbook::SetFormula(int32_t row, int32_t col, std::u16string_view text, double result) {
  Active().At(row, col).value = Formula{std::u16string(text), result};
}

void Workbook::SetFontColourIndex(int32_t row, int32_t col, int32_t colourIndex) {
  if (!WorkbookPaletteRgb(colourIndex)) return;
  Active().At(row, col).style.colourIndex = colourIndex;
}

void Workbook::SetNumberFormat(int32_t row, int32_t col, std::u16string_view format) {
  Active().At(row, col).style.numberFormat = std::u16string(format);
}

void Workbook::Copy(std::u16string_view sheet, std::u16string_view address) {
  const Worksheet& from = Sheet(sheet);
  const CellRange r = ParseRange(address);
  copied_ = false;
  clip_.range = r;
  from.cells.ReadBlock(r, clip_.rows);
  clip_.merged.clear();
  from.merged.AppendInside(r, clip_.merged);
  for (CellRange& m : clip_.merged)
    m = {m.firstRow - r.firstRow, m.firstCol - r.firstCol, m.lastRow - r.firstRow,
         m.lastCol - r.firstCol};
  copied_ = true;
}

void Workbook::Paste(int32_t row, int32_t col) {
  if (!copied_) RaiseError(kErrWorkbookOperation);
  Worksheet& to = Active();
  const CellRange& r = clip_.range;
  const int32_t rows = r.lastRow - r.firstRow;
  const int32_t cols = r.lastCol - r.firstCol;
  CheckCell(row + rows, col + cols);
  CheckCell(row, col);
  // The target range takes the copy's cells as they are: cells the copy
  // leaves empty become empty, and merges overlapping the target go.
  to.cells.WriteBlock(row, col, rows, cols, clip_.rows);
  to.merged.RemoveOverlapping({row, col, row + rows, col + cols});
  for (const CellRange& m : clip_.merged)
    to.merged.push_back({row + m.firstRow, col + m.firstCol, row + m.lastRow, col + m.lastCol});
}

void Workbook::SetRowHeights(int32_t firstRow, int32_t lastRow, double points) {
  Worksheet& s = Active();
  CheckCell(firstRow, 1);
  CheckCell(lastRow, 1);
  for (int32_t r = firstRow; r <= lastRow; ++r) s.rowHeights[r] = points;
}

void Workbook::SetPrintArea(std::u16string_view address) {
  ParseRange(address);
  Active().printArea = std::u16string(address);
}

void Workbook::SetPageBreak(int32_t index, int32_t row) {
  Worksheet& s = Active();
  CheckCell(row, 1);
  const auto count = static_cast<int32_t>(s.rowBreaks.size());
  if (index < 1 || index > count + 1 || row < 2) RaiseError(kErrWorkbookOperation);
  if (index == count + 1)
    s.rowBreaks.push_back(row);
  else
    s.rowBreaks[static_cast<size_t>(index - 1)] = row;
}

}  // namespace sayanami
