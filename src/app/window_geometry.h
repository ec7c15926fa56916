// Windows placed where the settings remember them, but never larger than the
// screen or out of reach: a stored size of 100000 × 100000 would take
// gigabytes to paint, and a place off every screen would hide the window for
// good, since the settings are read again at every start.
#pragma once

#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include <string>

class QWidget;

namespace zandrik {

// Where a window stored with the inner rectangle `client` (framed by `frame`)
// may be shown, given the available areas of the screens present: on the
// screen that holds most of it (the first screen when none holds any part),
// shrunk to fit that screen with its frame, though never below `minimum`,
// and moved onto it, title bar and all. A window that fits already keeps its
// place and size. Any rectangle is taken, even one spanning the whole range
// of int; with no screen, `client` comes back as it is.
QRect FitToScreens(const QRect& client, const QMargins& frame, const QSize& minimum,
                   const QList<QRect>& screens);

// FitToScreens applied to `window` after restoreGeometry and before it is
// shown, on the screens present; a maximized or full-screen window has its
// normal place fitted. A frame not yet known (the window was never shown) is
// taken as the style's: its title bar above, its frame width all round.
// Returns a one-line message naming the
// window when its stored place or size had to change, else an empty string.
std::string FitWindowToScreens(QWidget& window);

}  // namespace zandrik
