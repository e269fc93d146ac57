// Puts a top-level window, title bar and borders included, into a corner of its screen's work area.
#pragma once

class QWidget;

namespace vez {

enum class ScreenCorner { TopLeft, TopRight };

// The window manager frames a window only after it is shown, and Qt places a shown window's
// client area where its frame is still unknown, so a window placed at the top on its first showing
// had its title bar above the screen. This places the client area by the frame margins known so
// far (the window's own, else those of another framed window of the program) and places it again
// whenever its margins turn out different, until it is hidden.
void PlaceAtCorner(QWidget* window, ScreenCorner corner);

// Leaves a window where the window manager puts it, unless part of its frame would lie off the
// screen's work area: then it is moved (by as little as it takes) to lie inside. Call after show().
void KeepOnScreen(QWidget* window);

} // namespace vez
