/*
 * Answers whether the system looks dark, by a replaceable reader or its own probing, and signals
 * possible changes by filtering the application object's events. `changed` follows those events
 * only after `watchApplication` has run while an application exists.
 */
#include "app/helpers/platform_brightness.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

PlatformBrightness& PlatformBrightness::instance() {
    // Never deleted, so it stays valid during static destruction at exit.
    static auto* brightness = new PlatformBrightness;
    return *brightness;
}

bool PlatformBrightness::isDark() const { return reader_ ? reader_() : readPlatform(); }

void PlatformBrightness::setReader(std::function<bool()> reader) { reader_ = std::move(reader); }

bool PlatformBrightness::readPlatform() {
    const QString gtkTheme = qEnvironmentVariable("GTK_THEME").toLower();
    if (gtkTheme.endsWith(QLatin1String(":dark")) || gtkTheme.endsWith(QLatin1String("-dark"))) return true;
    // The palette needs a GUI application; without one the answer is light.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    // Lightness runs from 0 to 255: a window colour of #202020 gives 32, which is dark.
    return window.lightness() < 128;
}

void PlatformBrightness::watchApplication() {
    if (watching_ || !QCoreApplication::instance()) return;
    watching_ = true;
    QCoreApplication::instance()->installEventFilter(this);
}

bool PlatformBrightness::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() &&
        (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::ThemeChange)) {
        emit changed();
    }
    // The event is only observed; it goes on to its receiver.
    return QObject::eventFilter(watched, event);
}
