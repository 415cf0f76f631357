#include "ui/window_fit.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace sayanami::ui {

QRect FitIntoArea(const QRect& rect, const QRect& area) {
  const QSize size = rect.size().boundedTo(area.size());
  const int left = std::clamp(rect.left(), area.left(), area.left() + area.width() - size.width());
  const int top = std::clamp(rect.top(), area.top(), area.top() + area.height() - size.height());
  return {QPoint(left, top), size};
}

QMargins WindowFrameMargins(const QWidget* window) {
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins known = handle->frameMargins();
    if (!known.isNull()) return known;
  }
  // Before the window manager has framed the window: a title bar and a
  // border as the style draws them.
  const QStyle* style = window->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
  const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  return {border, title + border, border, border};
}

void FitWindowIntoScreen(QWidget* window, const QWidget* over) {
  if (window->isVisible()) return;
  if (over != nullptr) over = over->window();
  if (over != nullptr && !over->isVisible()) over = nullptr;
  QScreen* screen = over != nullptr ? over->screen() : window->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = WindowFrameMargins(window);
  const QSize frameExtra(frame.left() + frame.right(), frame.top() + frame.bottom());
  // A window shown before keeps its size; a new one asks for its size hint.
  QSize size = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
  size = size.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
  QRect rect(QPoint(), size + frameExtra);
  if (window->testAttribute(Qt::WA_Moved))
    rect.moveTopLeft(window->pos());
  else
    rect.moveCenter(over != nullptr ? over->frameGeometry().center() : area.center());
  const QRect fitted = FitIntoArea(rect, area);
  window->move(fitted.topLeft());
  window->resize(fitted.size().shrunkBy(frame));
}

int WholeTitleWidth(const QWidget* window) {
  // The window manager draws the title in a font of its own, which may be
  // larger than the window's (or drawn at a finer resolution than Qt lays
  // the window out at): the title is measured in the larger of the window's
  // font and the desktop's title font.
  int title = 0;
  for (QFont font : {window->font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
    font.setBold(true);
    title = std::max(title, QFontMetrics(font).horizontalAdvance(window->windowTitle()));
  }
  const QStyle* style = window->style();
  const int button = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
  return title + 4 * button + 2 * border;
}

bool WholeBoxTitles::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return QObject::eventFilter(watched, event);
  auto* box = qobject_cast<QMessageBox*>(watched);
  if (box == nullptr || !box->isWindow() || box->layout() == nullptr)
    return QObject::eventFilter(watched, event);
  // The box takes its size in its own show handler, which runs after this
  // filter, from the least width of its layout: the row of buttons, which
  // spans the layout, made as wide as the title needs widens the box.
  if (auto* buttons = box->findChild<QDialogButtonBox*>()) {
    const QMargins layout = box->layout()->contentsMargins();
    const QMargins own = box->contentsMargins();
    const int around = layout.left() + layout.right() + own.left() + own.right();
    buttons->setMinimumWidth(std::max(0, WholeTitleWidth(box) - around));
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sayanami::ui
