#pragma once
// Waits that end when what a test reads has come to rest, instead of after a fixed time: a
// window whose picture holds still, a run whose log has gone quiet. Each has a cap, the time a
// fixed wait used to take, for a page that keeps moving (a spinner, a ticking clock).
#include <QtGlobal>
#include <functional>

class QWidget;

namespace testing_support {

// Starts watching the replies of the network managers the application object owns (the
// program's transport and its download client each keep one): called before the program starts,
// every reply it makes is seen.
void watchReplies();
// The replies still on their way, of the managers watched.
int pendingReplies();

// True while an animation under `widget` runs that ends by itself (a page's slide, a sheet's
// rise, a theme's fade); one that loops for good shows in the pictures alone.
bool animating(const QWidget* widget);

// Waits until two pictures of `window` taken 100 ms apart are the same, no animation under it
// runs and no reply is on its way; true when it came to rest within `capMs`.
bool waitUntilStill(QWidget* window, int capMs);

// Waits until no reply is on its way and `linesLogged()` has not grown for `quietMs`: the
// warnings the last replies bring have come. True when it went quiet within `capMs`.
bool waitUntilQuiet(const std::function<qsizetype()>& linesLogged, int quietMs, int capMs);

}  // namespace testing_support
