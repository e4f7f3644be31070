/*
 * Builds the surroundings that the kit screen tests run in. A ScreensWorld puts process-wide state
 * back to a known start before and after a test, and a ScreenHost gives the page under test a real
 * window with a navigator. The free functions save pictures, let time pass and load fonts.
 */
#include "tests/app/kit_screens/kit_screens_fixture.h"

#include <QDir>
#include <QTest>
#include <QVBoxLayout>

#include "app/helpers/app_fonts.h"
#include "app/helpers/theme_context.h"
#include "app/helpers/theme_manager.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/shell/routes.h"
#include "tests/support/build_paths.h"
#include "tests/support/save_shot.h"

namespace kit_screens_testing {

ScreensWorld::ScreensWorld() {
    messenger_.makeCurrent();
    OfflineQueue::instance().resetForTesting();
    ThemeManager::resetForTests();
    Navigator::setAnimationsEnabled(false);
}

ScreensWorld::~ScreensWorld() {
    // This body runs before the members are destroyed, so both resets happen while the temporary
    // storage and the messenger still exist.
    OfflineQueue::instance().resetForTesting();
    ThemeManager::resetForTests();
}

QCoro::Task<HttpReply> StatusSender::send(HttpRequest) {
    ++sent;
    HttpReply reply;
    reply.statusCode = status;
    co_return reply;
}

ScreenHost::ScreenHost(bool dark) {
    shell_.mark(this);
    theme_context::setDark(this, dark);
    resize(900, 820);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    nav_ = new Navigator(&Routes::onGenerateRouted, this);
    col->addWidget(nav_);
}

void ScreenHost::showPage(QWidget* page) {
    // The builder hands back the widget it was given instead of making a new one, so each call
    // needs its own page.
    auto route = std::make_shared<PageRoute>(RouteTransition::instant, RouteSettings{QStringLiteral("host"), {}},
                                             [page] { return page; });
    nav_->push(route);
    show();
    // A window that is not exposed in time only logs a warning; the test goes on.
    if (!QTest::qWaitForWindowExposed(this)) qWarning("screen host window not exposed");
}

bool saveShot(QWidget* widget, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    return testing_support::saveShot(widget->grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void settle(int ms) { QTest::qWait(ms); }

void loadFonts() {
    static bool loaded = false;
    if (loaded) return;
    AppFonts::load({build_paths::appFonts()});
    loaded = true;
}

}  // namespace kit_screens_testing
