// Top-level windows on the screen they open on: fitted into its free area
// (the screen less panels and docks), so that every button can be reached.
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace sayanami::ui {

// rect brought into area: no larger than area, moved the least distance
// that puts it wholly inside.
QRect FitIntoArea(const QRect& rect, const QRect& area);

// The window manager's frame around a top-level window; estimated from the
// style until the window has been framed.
QMargins WindowFrameMargins(const QWidget* window);

// Places a top-level window that is about to be shown: the size it has or
// asks for and the place it has or, the first time, centred over `over`
// (or the screen), fitted with its frame into the free area of the screen.
// A window on screen is left where the user put it.
void FitWindowIntoScreen(QWidget* window, const QWidget* over = nullptr);

// The width of the window's client area that its title bar needs to show
// the whole title: the title in the larger of the window's font and the
// desktop's title font, bold as title bars draw it, beside the title bar's
// icon and three buttons, each as wide as the title bar is tall, and its
// border.
int WholeTitleWidth(const QWidget* window);

// Installed on the application: every message box, Qt's own too (the file
// dialog's overwrite question), is shown at least as wide as its whole
// title needs. Qt sizes a box by its text and gives the title 50 pixels
// beside it, less than a title bar's icon and buttons take, so a short
// question under a long title showed the title cut short.
class WholeBoxTitles : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace sayanami::ui
