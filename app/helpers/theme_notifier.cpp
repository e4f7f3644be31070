/*
 * Hands theme changes to ThemeManager and then emits changed(), so listeners read the new theme
 * from there; no theme is kept here.
 */
#include "app/helpers/theme_notifier.h"

#include <QPointer>

#include "app/helpers/helpers_log.h"
#include "app/helpers/platform_brightness.h"

ThemeNotifier::ThemeNotifier(QObject* parent) : QObject(parent) {
    loadThenNotify();
    connect(&PlatformBrightness::instance(), &PlatformBrightness::changed, this,
            &ThemeNotifier::didChangePlatformBrightness);
}

ThemeNotifier::~ThemeNotifier() = default;

QCoro::Task<void> ThemeNotifier::loadThenNotify() {
    // The notifier may be destroyed while the coroutine is suspended; the pointer is then null and
    // nothing is emitted.
    QPointer<ThemeNotifier> self(this);
    try {
        co_await ThemeManager::loadTheme();
    } catch (const std::exception& e) {
        qCWarning(lcHelpers) << "ThemeNotifier: loading the theme failed:" << e.what();
    }
    // Reached after a caught load failure too, so listeners are still told once.
    if (self) emit self->changed();
}

QCoro::Task<void> ThemeNotifier::setMode(ThemeMode mode) {
    QPointer<ThemeNotifier> self(this);
    co_await ThemeManager::setPreferredMode(mode);
    if (self) emit self->changed();
}

void ThemeNotifier::toggleTheme() {
    ThemeManager::toggleTheme();
    emit changed();
}

void ThemeNotifier::didChangePlatformBrightness() {
    if (ThemeManager::reconcileWithPlatformBrightness()) emit changed();
}
