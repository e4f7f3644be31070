/*
 * Turns a desktop preference into one dark flag for a window's title bar. Off Windows,
 * construction applies the palette's answer at once, then a zero-delay timer reaches the session
 * bus, subscribes to changes and asks the portal. Replies arrive through the event loop, are
 * stored in portalDark_ and lead back to update(), as do theme and palette events. On Windows the
 * win32 helper gets just the window handle and no portal is asked.
 */
#include "host/src/title_bar_theme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QTimer>
#include <QWidget>

#if defined(Q_OS_WIN)
#include "host/platform/windows/win32_host.h"
#endif

namespace host {

namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSettings = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The portal wraps the value in one or two variants.
QVariant unwrap(QVariant value) {
    // A value boxed twice, variant(variant(uint 1)), takes two passes to reach 1; the bound ends
    // the loop after three layers.
    for (int i = 0; i < 3 && value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>(); ++i)
        value = value.value<QDBusVariant>().variant();
    return value;
}

// Lightness runs from 0 to 255: a #202020 window gives 32, so dark; #F0F0F0 gives 240, so light.
bool paletteIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

std::optional<bool> TitleBarTheme::darkFromPortalValue(uint value) {
    if (value == 1) return true;
    if (value == 2) return false;
    return std::nullopt;
}

TitleBarTheme::TitleBarTheme(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    update();
#if !defined(Q_OS_WIN)
    // The session bus is reached after the first frame is on its way: connecting to it costs
    // start-up time, and the portal answers asynchronously anyway.
    QTimer::singleShot(0, this, [this] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return;
        // The slot takes none of the signal's arguments, so a change of any portal setting causes
        // a fresh read.
        bus.connect(kPortalService, kPortalPath, kSettings, QStringLiteral("SettingChanged"), this, SLOT(queryPortal()));
        queryPortal();
    });
#endif
}

void TitleBarTheme::queryPortal() {
    QDBusMessage call = QDBusMessage::createMethodCall(kPortalService, kPortalPath, kSettings, QStringLiteral("Read"));
    call << kAppearance << kColorScheme;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 2000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusMessage reply = w->reply();
        // An error reply, the two-second timeout included, leaves the last known preference in
        // place.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        // A 0 or a non-numeric value clears the preference, which hands the choice back to the
        // palette.
        portalDark_ = darkFromPortalValue(unwrap(reply.arguments().first()).toUInt());
        update();
    });
}

void TitleBarTheme::update() {
#if defined(Q_OS_WIN)
    win32::UpdateTheme(reinterpret_cast<HWND>(window_->winId()));
#else
    apply(portalDark_.value_or(paletteIsDark()));
#endif
}

void TitleBarTheme::apply(bool dark) {
    window_->setProperty("pelskora.darkTitleBar", dark);
    applyPlatformTitleBar(window_, dark);
}

#if defined(Q_OS_WIN)
void applyPlatformTitleBar(QWidget* window, bool) { win32::UpdateTheme(reinterpret_cast<HWND>(window->winId())); }
#endif

bool TitleBarTheme::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::ThemeChange || event->type() == QEvent::ApplicationPaletteChange))
        update();
    return QObject::eventFilter(watched, event);
}

}  // namespace host
