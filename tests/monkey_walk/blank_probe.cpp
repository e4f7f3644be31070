#include "tests/monkey_walk/blank_probe.h"

#include <QImage>
#include <QTest>
#include <algorithm>

#include "app/shell/empty_page.h"
#include "app/shell/navigator.h"
#include "tests/route_walk/route_walk_page.h"
#include "tests/route_walk/route_walk_rows.h"

namespace monkey_walk {

BlankProbe::BlankProbe(QWidget* window, std::function<Navigator*()> navigator) : window_(window), navigator_(std::move(navigator)) {}

// Every pixel is looked at: what a page still loading shows (a thin spinner ring, a back arrow)
// covers a few hundred pixels of a window and falls between the points of any coarse grid.
bool BlankProbe::drawsNothing(QWidget* window) {
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull()) return true;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::any_of(line, line + picture.width(), [first](QRgb pixel) { return pixel != first; })) return false;
    }
    return true;
}

QString BlankProbe::blankness(int loadingMs) const {
    if (!window_) return QStringLiteral("the window is gone");
    Navigator* nav = nullptr;
    QWidget* top = nullptr;
    QString route;
    const auto readTop = [&] {
        nav = navigator_ ? navigator_() : nullptr;
        top = nav ? nav->topPage() : nullptr;
        const QStringList names = nav ? nav->routeNames() : QStringList();
        route = names.isEmpty() ? QString() : names.last();
    };
    // A page that still loads shows its spinner. The top is read again at every look: what a
    // load opens over the page is the page on show once it comes.
    (void)QTest::qWaitFor(
        [&] {
            readTop();
            return !top || route_walk::partsHiddenWithoutData().contains(route) || !route_walk::RoutePage(top).loading();
        },
        loadingMs);
    readTop();
    if (!window_) return QStringLiteral("the window is gone");
    if (qobject_cast<EmptyPage*>(top) && !route_walk::expectedGaps().contains(route))
        return QStringLiteral("the blank page of \"%1\"").arg(route);
    // A part of a page, opened alone, that hid itself after the hand's keys and clicks (the
    // student dismissed the last of its moments) or folded to no height (the countdown once
    // the exam picked has no date) takes no space on its page: nothing is missing. A part still
    // shown that shows nothing is blank.
    if (top && route_walk::pageParts().contains(route) && (top->isHidden() || top->maximumHeight() == 0)) return {};
    if (top && !route_walk::partsHiddenWithoutData().contains(route)) {
        const route_walk::RoutePage page(top);
        // One that shows nothing at all after its loads is blank.
        if (!page.loading() && !page.showsSomething()) return QStringLiteral("\"%1\" shows nothing").arg(route);
    }
    if (drawsNothing(window_)) return QStringLiteral("the window draws nothing (on \"%1\")").arg(route);
    return {};
}

}  // namespace monkey_walk
