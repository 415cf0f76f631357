// Top-level windows on the screen they open on: fitted into its free area
// (the screen less panels and docks), so that every button can be reached.
#pragma once

#include <QMargins>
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

}  // namespace sayanami::ui
