/*
 * Replays a recorded print job through one QPainter on the printer. Paper and orientation have to
 * be set before painting starts, because the painter opens the first page with the layout then in
 * force. Each recorded page is drawn in twips under a scale taken from the printer's resolution,
 * so the same numbers fit every device. A printer failure at the start, between pages or at the
 * end raises the printer error.
 */
#include "ui/page_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>

#include <algorithm>

#include "platform/errors.h"
#include "ui/qt_text.h"

namespace sayanami::ui {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerDot = 1440.0 / 600.0;
// The painter's unit is a twip, so a 10.5-point font gets a pixel size of 210.
constexpr double kTwipsPerPoint = 20.0;

// The Mincho face the printouts name is a fixed-pitch Mincho here, whose
// half-width glyphs are half an em wide, as the centring counts them.
QFont PrintFont(const std::u16string& name, double points) {
  QFont font;
  if (name == u"ＭＳ 明朝")
    font.setFamilies({QStringLiteral("IPAMincho"), QStringLiteral("IPAexMincho")});
  else
    font.setFamilies({ToQString(name)});
  // Pixels of the painter's twip coordinates.
  font.setPixelSize(std::max(1, qRound(points * kTwipsPerPoint)));
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

// Style 0 and unlisted values give a solid line; 5 draws nothing.
Qt::PenStyle LineStyle(int32_t style) {
  switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

void PaintPage(QPainter& painter, double resolution, const PrintedPage& page) {
  painter.save();
  // At 600 dpi the factor is 600 / 1440, so 1440 twips cover 600 device dots.
  const double scale = resolution / kTwipsPerInch;
  painter.scale(scale, scale);
  for (const PrintedItem& item : page.items) {
    if (item.kind == PrintedItem::Kind::Line) {
      QPen pen(Qt::black);
      // At least one dot, 2.4 twips: Qt would draw a zero-width pen one device pixel wide at any
      // scale.
      pen.setWidthF(std::max(1, item.width) * kTwipsPerDot);
      pen.setStyle(LineStyle(item.style));
      pen.setCapStyle(Qt::SquareCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(item.x, item.y), QPointF(item.x2, item.y2));
    } else {
      const QFont font = PrintFont(item.fontName, item.fontSize);
      painter.setFont(font);
      painter.setPen(QColor(QRgb(PaletteRgb(item.colour))));
      // The position is the text's top-left; its baseline lies one ascent lower.
      const double ascent = QFontMetricsF(font).ascent();
      painter.drawText(QPointF(item.x, item.y + ascent), ToQString(item.text));
    }
  }
  painter.restore();
}

}  // namespace

void ApplyPageLayout(QPrinter& printer, const PageLayout& layout) {
  const QPageSize::PageSizeId id = QPageSize::id(layout.paperCode);
  if (layout.paperCode != 0 && id != QPageSize::Custom) printer.setPageSize(QPageSize(id));
  // Other orientation values leave the printer's setting alone.
  if (layout.orientation == 1) printer.setPageOrientation(QPageLayout::Portrait);
  if (layout.orientation == 2) printer.setPageOrientation(QPageLayout::Landscape);
}

void PaintJob(QPrinter& printer, const PrintJob& job) {
  QPainter painter;
  if (!painter.begin(&printer)) RaiseError(kErrPrinter);
  const double resolution = printer.resolution();
  for (size_t i = 0; i < job.pages.size(); ++i) {
    // Beginning the painter already opened the first page.
    if (i > 0 && !printer.newPage()) {
      painter.end();
      RaiseError(kErrPrinter);
    }
    PaintPage(painter, resolution, job.pages[i]);
  }
  if (!painter.end()) RaiseError(kErrPrinter);
}

}  // namespace sayanami::ui
