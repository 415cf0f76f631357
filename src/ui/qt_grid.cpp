#include "ui/qt_grid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "ui/qt_text.h"

namespace sayanami::ui {

namespace {

constexpr int32_t kDefaultColTwips = 960;
// No line of a column written while the grid was frozen.
constexpr std::pair<int32_t, int32_t> kNoLinesWritten{INT32_MAX, 0};
constexpr int32_t kTwipsPerInch = 1440;
// The line height whose text must not clip (the input view's lines).
constexpr int32_t kReferenceLineTwips = 210;
// Rounds of the window's pending layout that VisibleLines waits for at most.
constexpr int kLayoutRounds = 8;

Qt::Alignment QtAlignment(int32_t alignment) {
  const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  if (alignment < 0 || alignment > 8) return Qt::AlignLeft | Qt::AlignVCenter;
  return horizontal[alignment / 3] | vertical[alignment % 3];
}

using Drawings = std::map<std::u16string, std::vector<PictureStroke>>;

// Paints a cell's drawn picture black on white over the whole (merged) cell,
// at the screen's pixel ratio, cached by key and size.
class PictureDelegate : public QStyledItemDelegate {
 public:
  PictureDelegate(QObject* parent, std::shared_ptr<Drawings> drawings)
      : QStyledItemDelegate(parent), drawings_(std::move(drawings)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QString key = index.data(kDrawingKeyRole).toString();
    if (key.isEmpty()) return;
    const auto it = drawings_->find(key.toStdU16String());
    if (it == drawings_->end()) return;
    const QRect r = option.rect.adjusted(1, 1, -1, -1);
    if (r.width() <= 0 || r.height() <= 0) return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QString cacheKey = QStringLiteral("sayanami-part:%1:%2x%3@%4")
                                 .arg(key)
                                 .arg(r.width())
                                 .arg(r.height())
                                 .arg(ratio);
    QPixmap pm;
    if (!QPixmapCache::find(cacheKey, &pm)) {
      pm = Render(it->second, r.size(), ratio);
      QPixmapCache::insert(cacheKey, pm);
    }
    painter->drawPixmap(r.topLeft(), pm);
  }

 private:
  static QPixmap Render(const std::vector<PictureStroke>& strokes, QSize size, qreal ratio) {
    QPixmap pm(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                     static_cast<int>(std::ceil(size.height() * ratio))));
    pm.setDevicePixelRatio(ratio);
    pm.fill(Qt::white);
    QPainter p(&pm);
    // Strokes are in a 70 x 29 box whose pixel centres sit at whole numbers.
    const double sx = size.width() / static_cast<double>(kPictureWidth);
    const double sy = size.height() / static_cast<double>(kPictureHeight);
    auto at = [&](int x, int y) { return QPointF((x + 0.5) * sx, (y + 0.5) * sy); };
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, std::floor(std::min(sx, sy))));
    p.setPen(pen);
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const PictureStroke& s : strokes) {
      const QRectF box(at(s.x1, s.y1), at(s.x2, s.y2));
      switch (s.shape) {
        case PictureStroke::kLine: p.drawLine(at(s.x1, s.y1), at(s.x2, s.y2)); break;
        case PictureStroke::kRect:
          p.setBrush(Qt::NoBrush);
          p.drawRect(box);
          break;
        case PictureStroke::kFilledRect:
          p.setBrush(Qt::black);
          p.drawRect(box);
          break;
        case PictureStroke::kEllipse:
          p.setBrush(Qt::NoBrush);
          p.drawEllipse(box);
          break;
        case PictureStroke::kFilledEllipse:
          p.setBrush(Qt::black);
          p.drawEllipse(box);
          break;
      }
    }
    return pm;
  }

  std::shared_ptr<Drawings> drawings_;
};

}  // namespace

QColor PaletteColour(int32_t colour) {
  static const QRgb kPalette[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                    0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  return QColor(kPalette[std::clamp(colour, 0, 15)]);
}

QtGrid::QtGrid(QTableWidget* table)
    : table_(table),
      drawings_(std::make_shared<std::map<std::u16string, std::vector<PictureStroke>>>()) {
  table_->setItemDelegate(new PictureDelegate(table_, drawings_));
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setMinimumSectionSize(1);
  table_->horizontalHeader()->setMinimumSectionSize(1);
  QObject::connect(table_, &QTableWidget::currentCellChanged, &signalContext_,
                   [this](int, int, int, int) {
                     if (settingByCode_) return;
                     // A cell the user chose replaces a cell noted while frozen.
                     holdingCell_ = false;
                     if (visible_) RaiseEntry();
                   });
  QScrollBar* bar = table_->verticalScrollBar();
  QObject::connect(bar, &QScrollBar::rangeChanged, &signalContext_, [this, bar](int, int max) {
    // A widened end comes back here and goes on from there.
    if (WidenRangeEnd()) return;
    if (wantedTop_ >= 0 && bar->value() < wantedTop_ && bar->value() < max)
      bar->setValue(std::min(wantedTop_, max));
  });
  QObject::connect(bar, &QScrollBar::valueChanged, &signalContext_, [this, bar](int value) {
    // The wheel, the scroll bar and the table following its current cell
    // move by lines: a move that stops on the lower line of a route row
    // goes on to the next whole one its way, and the moved position comes
    // back here.
    if (!BeginsCells(value)) {
      bar->setValue(WholeTop(value, value > shownTop_));
      return;
    }
    shownTop_ = value;
    const bool clamped = value == bar->maximum() && value < wantedTop_;
    if (wantedTop_ >= 0 && value != wantedTop_ && !clamped) wantedTop_ = -1;
  });
  SetCols(std::max(table_->columnCount(), 2));
  UpdateScale();
}

int QtGrid::Pixels(int32_t twips) const {
  const double dpi = table_->logicalDpiY();
  return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch * scale_));
}

void QtGrid::UpdateScale() {
  const double dpi = table_->logicalDpiY();
  const double linePixels = kReferenceLineTwips * dpi / kTwipsPerInch;
  const int fontPixels = QFontMetrics(table_->font()).height() + 2;
  scale_ = std::max(1.0, fontPixels / linePixels);
  for (int32_t c = 0; c < static_cast<int32_t>(colTwips_.size()); ++c)
    table_->setColumnWidth(c, Pixels(colTwips_[static_cast<size_t>(c)]));
  table_->verticalHeader()->setDefaultSectionSize(Pixels(lineTwips_));
  for (const auto& [line, twips] : lineTwipsOf_)
    if (line - 1 < table_->rowCount()) table_->setRowHeight(line - 1, Pixels(twips));
  SetHeadHeight(Pixels(headTwips_));
}

void QtGrid::SetHeadHeight(int pixels) {
  QHeaderView* heads = table_->horizontalHeader();
  if (heads->minimumHeight() == pixels && heads->maximumHeight() == pixels) return;
  heads->setFixedHeight(pixels);
  // The table places its view below the heads only when it lays itself
  // out again: until then taller heads would cover the view's top line,
  // and no scrolling would bring it out.
  QMetaObject::invokeMethod(table_, "updateGeometries");
}

void QtGrid::CheckCell(int32_t row, int32_t col) const {
  if (row < 0 || row > table_->rowCount() || col < 0 || col >= table_->columnCount())
    RaiseError(kErrSubscriptOutOfRange);
}

QTableWidgetItem* QtGrid::Item(int32_t row, int32_t col) {
  if (row == 0) {
    QTableWidgetItem* head = table_->horizontalHeaderItem(col);
    if (head == nullptr) {
      head = new QTableWidgetItem;
      table_->setHorizontalHeaderItem(col, head);
    }
    return head;
  }
  QTableWidgetItem* item = table_->item(row - 1, col);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    item->setTextAlignment(QtAlignment(kAlignLeftCentre));
    if (col == 0) {
      // The fixed column looks like the header.
      item->setBackground(table_->palette().color(QPalette::Button));
      item->setFlags(Qt::ItemIsEnabled);
    }
    table_->setItem(row - 1, col, item);
  }
  return item;
}

bool QtGrid::Merges(int32_t col) const {
  return col >= 0 && col < static_cast<int32_t>(mergeCols_.size()) &&
         mergeCols_[static_cast<size_t>(col)];
}

// --- GridHooks ----------------------------------------------------------------

int32_t QtGrid::CursorRouteRow() { return RouteRowOfLine(*this, CurrentRow()); }

void QtGrid::RedrawInputGrid() {
  if (redraw_) redraw_();
}

void QtGrid::SetGridVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (!visible) {
    // Frozen rather than hidden: a rebuild or an Enter does not flicker.
    table_->setUpdatesEnabled(false);
    return;
  }
  ApplyHeldCell();
  if (spansStale_)
    UpdateAllSpans();
  else
    UpdateWrittenSpans();
  table_->setUpdatesEnabled(true);
  entryOnNextSet_ = true;
  if (shown_) shown_();
}

void QtGrid::ApplyHeldCell() {
  if (!holdingCell_) return;
  holdingCell_ = false;
  settingByCode_ = true;
  table_->setCurrentCell(heldRow_ - 1, heldCol_);
  settingByCode_ = false;
}

// --- GridPort -----------------------------------------------------------------

int32_t QtGrid::Rows() { return table_->rowCount() + 1; }

void QtGrid::SetRows(int32_t rows) {
  if (rows < 2) RaiseError(kErrInvalidArgument);
  // The table moves its current cell off removed lines itself.
  ApplyHeldCell();
  table_->setRowCount(rows - 1);
  for (auto& spans : spans_) spans.erase(spans.lower_bound(rows - 1), spans.end());
  for (auto it = lineTwipsOf_.lower_bound(rows); it != lineTwipsOf_.end();)
    it = lineTwipsOf_.erase(it);
  spansStale_ = true;
  if (visible_) UpdateAllSpans();
}

int32_t QtGrid::Cols() { return table_->columnCount(); }

void QtGrid::SetCols(int32_t cols) {
  if (cols < 2) RaiseError(kErrInvalidArgument);
  ApplyHeldCell();
  table_->setColumnCount(cols);
  mergeCols_.resize(static_cast<size_t>(cols), false);
  spans_.resize(static_cast<size_t>(cols));
  colTwips_.resize(static_cast<size_t>(cols), kDefaultColTwips);
  for (int32_t c = 0; c < cols; ++c)
    table_->setColumnWidth(c, Pixels(colTwips_[static_cast<size_t>(c)]));
}

std::u16string QtGrid::CellText(int32_t row, int32_t col) {
  CheckCell(row, col);
  const QTableWidgetItem* item =
      row == 0 ? table_->horizontalHeaderItem(col) : table_->item(row - 1, col);
  return item ? FromQString(item->text()) : std::u16string();
}

void QtGrid::SetCellText(int32_t row, int32_t col, std::u16string_view text) {
  CheckCell(row, col);
  Item(row, col)->setText(ToQString(text));
  if (row == 0) return;
  if (!visible_) {
    frozenWrites_.resize(static_cast<size_t>(Cols()), kNoLinesWritten);
    // Column 0 decides the joins of every column.
    for (int32_t c = col == 0 ? 0 : col; c < (col == 0 ? Cols() : col + 1); ++c) {
      auto& [first, last] = frozenWrites_[static_cast<size_t>(c)];
      first = std::min(first, row);
      last = std::max(last, row);
    }
    return;
  }
  // Column 0 decides the joins of every column.
  if (col == 0) {
    for (int32_t c = 0; c < Cols(); ++c) UpdateSpans(c, row - 1, row + 1);
  } else {
    UpdateSpans(col, row - 1, row + 1);
  }
}

int32_t QtGrid::CurrentRow() { return holdingCell_ ? heldRow_ : table_->currentRow() + 1; }
int32_t QtGrid::CurrentCol() {
  return holdingCell_ ? heldCol_ : std::max(table_->currentColumn(), 0);
}

void QtGrid::SetCurrentCell(int32_t row, int32_t col) {
  if (row < 1 || row >= Rows() || col < 0 || col >= Cols()) RaiseError(kErrSubscriptOutOfRange);
  if (!visible_) {
    // A frozen grid raises no entry: the cell is noted until it shows again.
    holdingCell_ = true;
    heldRow_ = row;
    heldCol_ = col;
    rowSel_ = row;
    colSel_ = col;
    return;
  }
  const bool changed = row != CurrentRow() || col != table_->currentColumn();
  settingByCode_ = true;
  table_->setCurrentCell(row - 1, col);
  settingByCode_ = false;
  rowSel_ = row;
  colSel_ = col;
  if (!visible_ || !(changed || entryOnNextSet_)) return;
  entryOnNextSet_ = false;
  RaiseEntry();
}

void QtGrid::RaiseEntry() {
  if (entry_) entry_();
}

// The table scrolls to its current cell when the cell moves: a held cell
// is given to the table before the scroll position is read or set, so that
// it ends where moving the cell at once would have left it.
int32_t QtGrid::TopRow() {
  ApplyHeldCell();
  return table_->verticalScrollBar()->value() + 1;
}

void QtGrid::SetTopRow(int32_t row) {
  if (row < 1 || row >= Rows()) RaiseError(kErrSubscriptOutOfRange);
  ApplyHeldCell();
  // The scroll range may not yet know of lines added while the grid is
  // frozen; the next layout narrows it again.
  QScrollBar* bar = table_->verticalScrollBar();
  if (bar->maximum() < row - 1) bar->setMaximum(row - 1);
  wantedTop_ = row - 1;
  bar->setValue(row - 1);
}

int32_t QtGrid::VisibleLines() {
  ApplyHeldCell();
  // The room as it is about to be drawn: controls just shown, hidden or
  // refilled (the code lists below the grid) change it only when the
  // window's layout has run, which can take a few rounds.
  for (int round = 0; round < kLayoutRounds; ++round) {
    const int before = table_->viewport()->height();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (table_->viewport()->height() == before && round > 0) break;
  }
  const int room = table_->viewport()->height();
  const int lines = table_->rowCount();
  const int past = std::max(
      1, lines > 0 ? table_->rowHeight(lines - 1) : table_->verticalHeader()->defaultSectionSize());
  int used = 0;
  int32_t count = 0;
  for (int r = table_->verticalScrollBar()->value();; ++r) {
    const int height = r < lines ? table_->rowHeight(r) : past;
    if (used + height > room) break;
    used += height;
    // A hidden line takes no room and is not counted.
    if (height > 0) ++count;
  }
  return std::max<int32_t>(count, 1);
}

CellRect QtGrid::CellRectangle(int32_t row, int32_t col) {
  CheckCell(row, col);
  ApplyHeldCell();
  if (row == 0) {
    QHeaderView* h = table_->horizontalHeader();
    const QPoint p = h->mapTo(table_, QPoint(h->sectionViewportPosition(col), 0));
    return {p.x(), p.y(), h->sectionSize(col), h->height()};
  }
  // The visual rectangle of a spanned cell is the whole span.
  const QRect r = table_->visualRect(table_->model()->index(row - 1, col));
  const QPoint p = table_->viewport()->mapTo(table_, r.topLeft());
  return {p.x(), p.y(), r.width(), r.height()};
}

bool QtGrid::GridVisible() { return visible_; }

void QtGrid::SetCellEntryHandler(std::function<void()> handler) { entry_ = std::move(handler); }

void QtGrid::SetSelection(int32_t rowSel, int32_t colSel) {
  CheckCell(rowSel, colSel);
  rowSel_ = rowSel;
  colSel_ = colSel;
}

template <class F>
void QtGrid::ForSelection(F f) {
  const int32_t row = CurrentRow(), col = CurrentCol();
  for (int32_t r = std::min(row, rowSel_); r <= std::max(row, rowSel_); ++r)
    for (int32_t c = std::min(col, colSel_); c <= std::max(col, colSel_); ++c) f(Item(r, c));
}

void QtGrid::SetCellForeColour(int32_t colour) {
  if (colour < 0 || colour > 15) RaiseError(kErrInvalidArgument);
  const QBrush brush(PaletteColour(colour));
  ForSelection([&](QTableWidgetItem* item) { item->setForeground(brush); });
}

void QtGrid::SetCellAlignment(int32_t alignment) {
  if (alignment < 0 || alignment > 9) RaiseError(kErrInvalidArgument);
  const Qt::Alignment a = QtAlignment(alignment);
  ForSelection([&](QTableWidgetItem* item) { item->setTextAlignment(a); });
}

void QtGrid::SetCellPicture(int32_t picture) {
  if (picture != kBlankPicture) RaiseError(kErrInvalidPicture);
  ForSelection([](QTableWidgetItem* item) { item->setData(kDrawingKeyRole, QVariant()); });
}

void QtGrid::SetCellDrawing(int32_t picture, const CellDrawing& drawing) {
  (void)picture;
  drawings_->try_emplace(drawing.key, drawing.strokes);
  const QString key = ToQString(drawing.key);
  ForSelection([&](QTableWidgetItem* item) { item->setData(kDrawingKeyRole, key); });
}

void QtGrid::SetFormatString(std::u16string_view heads) {
  // A view set up anew starts at its left edge, the No column in view,
  // where the window is too narrow for all its columns.
  table_->horizontalScrollBar()->setValue(0);
  int32_t col = 0;
  size_t from = 0;
  while (col < Cols()) {
    const size_t bar = heads.find(u'|', from);
    std::u16string_view head =
        heads.substr(from, bar == std::u16string_view::npos ? heads.npos : bar - from);
    QTableWidgetItem* item = Item(0, col);
    if (!head.empty() && head.front() == u'^') {
      head.remove_prefix(1);
      item->setTextAlignment(Qt::AlignCenter);
    } else {
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    item->setText(ToQString(head));
    ++col;
    if (bar == std::u16string_view::npos) break;
    from = bar + 1;
  }
}

void QtGrid::SetColWidth(int32_t col, int32_t twips) {
  CheckCell(0, col);
  colTwips_[static_cast<size_t>(col)] = twips;
  table_->setColumnWidth(col, Pixels(twips));
}

void QtGrid::SetRowHeight(int32_t row, int32_t twips) {
  if (row == -1) {
    lineTwips_ = twips;
    headTwips_ = twips;
    lineTwipsOf_.clear();
    table_->verticalHeader()->setDefaultSectionSize(Pixels(twips));
    for (int r = 0; r < table_->rowCount(); ++r) table_->setRowHeight(r, Pixels(twips));
    SetHeadHeight(Pixels(twips));
    return;
  }
  CheckCell(row, 0);
  if (row == 0) {
    headTwips_ = twips;
    SetHeadHeight(Pixels(twips));
    return;
  }
  lineTwipsOf_[row] = twips;
  table_->setRowHeight(row - 1, Pixels(twips));
}

void QtGrid::SetMergeCol(int32_t col, bool merge) {
  CheckCell(0, col);
  mergeCols_[static_cast<size_t>(col)] = merge;
  spansStale_ = true;
  if (visible_) UpdateAllSpans();
}

void QtGrid::SetFontSize(int32_t points) {
  QFont font = table_->font();
  font.setPointSize(points);
  table_->setFont(font);
  table_->horizontalHeader()->setFont(font);
  UpdateScale();
}

void QtGrid::SetPlacement(int32_t, int32_t, int32_t, int32_t) {
  // The window's layout places and sizes the grid: as wide as its columns
  // and as tall as the room it is left, scrolling what does not fit. A view
  // never sizes the window.
}

// --- Spans --------------------------------------------------------------------

void QtGrid::UpdateSpans(int32_t col, int32_t first, int32_t last) {
  const int32_t lastLine = Rows() - 1;
  auto text = [this](int32_t r, int32_t c) {
    const QTableWidgetItem* item = table_->item(r - 1, c);
    return item ? item->text() : QString();
  };
  const bool merges = Merges(col);
  int32_t lo = std::max(first, 1), hi = std::min(last, lastLine);
  if (lo > hi) return;
  std::map<int32_t, int32_t>& spans = spans_[static_cast<size_t>(col)];
  // Widen the range over the runs the texts make now and the spans set
  // before, until neither reaches further.
  for (bool widened = true; widened;) {
    widened = false;
    while (merges && lo > 1 && LinesJoin(text, lo - 1, col)) --lo, widened = true;
    while (merges && hi < lastLine && LinesJoin(text, hi, col)) ++hi, widened = true;
    auto it = spans.upper_bound(lo);
    if (it != spans.begin()) --it;
    for (; it != spans.end() && it->first <= hi;) {
      const int32_t start = it->first, end = it->first + it->second - 1;
      if (end < lo) {
        ++it;
        continue;
      }
      if (start < lo) lo = start, widened = true;
      if (end > hi) hi = end, widened = true;
      if (start <= lastLine) table_->setSpan(start - 1, col, 1, 1);
      it = spans.erase(it);
    }
  }
  if (!merges) return;
  for (int32_t l = lo; l <= hi;) {
    int32_t end = l;
    while (end < hi && LinesJoin(text, end, col)) ++end;
    if (end > l) {
      table_->setSpan(l - 1, col, end - l + 1, 1);
      spans[l] = end - l + 1;
    }
    l = end + 1;
  }
}

void QtGrid::UpdateAllSpans() {
  table_->clearSpans();
  for (auto& spans : spans_) spans.clear();
  for (int32_t c = 0; c < Cols(); ++c)
    if (Merges(c)) UpdateSpans(c, 1, Rows() - 1);
  spansStale_ = false;
  std::fill(frozenWrites_.begin(), frozenWrites_.end(), kNoLinesWritten);
  KeepTopWhole();
}

void QtGrid::UpdateWrittenSpans() {
  frozenWrites_.resize(static_cast<size_t>(Cols()), kNoLinesWritten);
  for (int32_t c = 0; c < Cols(); ++c) {
    auto& written = frozenWrites_[static_cast<size_t>(c)];
    if (written.first <= written.second) UpdateSpans(c, written.first - 1, written.second + 1);
    written = kNoLinesWritten;
  }
  KeepTopWhole();
}

// --- The top line -------------------------------------------------------------

bool QtGrid::BeginsCells(int line) const {
  if (!visible_ || spansStale_) return true;
  const int32_t gridLine = line + 1;
  for (const auto& spans : spans_) {
    auto it = spans.lower_bound(gridLine);
    if (it == spans.begin()) continue;
    --it;
    if (it->first + it->second > gridLine) return false;
  }
  return true;
}

int QtGrid::WholeTop(int value, bool down) const {
  if (down) {
    const int end = table_->verticalScrollBar()->maximum();
    for (int line = value + 1; line <= end; ++line)
      if (BeginsCells(line)) return line;
  }
  // Line 0 begins every cell.
  int line = value;
  while (line > 0 && !BeginsCells(line)) --line;
  return line;
}

bool QtGrid::WidenRangeEnd() {
  // The table ends its range where the last line lies whole against the
  // bottom edge, which can leave the lower line of a route row on top. One
  // line further, the last line is still whole, with room below it.
  QScrollBar* bar = table_->verticalScrollBar();
  const int end = bar->maximum();
  if (BeginsCells(end)) return false;
  for (int line = end + 1; line < table_->rowCount(); ++line) {
    if (BeginsCells(line)) {
      bar->setMaximum(line);
      return true;
    }
  }
  return false;
}

void QtGrid::KeepTopWhole() {
  WidenRangeEnd();
  QScrollBar* bar = table_->verticalScrollBar();
  const int value = bar->value();
  if (!BeginsCells(value)) bar->setValue(WholeTop(value, false));
}

}  // namespace sayanami::ui
