/*
 * Describes the connected screens and the cursor position on request, and reports screen changes
 * as events. The constructor installs the call handlers first, then watches the screens already
 * present and those added later. Both paths build their display maps with describe, so a display
 * in an event has the same fields as one returned by a call.
 */
#include "host/plugins/screen_info/screen_info_plugin.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {
QVariantMap sizeMap(QSize s) { return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}}; }
QVariantMap pointMap(QPoint p) { return {{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}}; }
}  // namespace

QVariantMap ScreenInfoPlugin::describe(const QScreen* screen) {
    // There may be no primary screen; the caller then gets an empty map.
    if (!screen) return {};
    const QRect available = screen->availableGeometry();
    // The visible values leave out areas such as task bars: a 1920 x 1080 screen at the origin
    // with a 40-pixel bar on top gives position (0, 40) and size 1920 x 1040. The name falls back
    // to the screen's system name when the model is empty.
    return {{QStringLiteral("id"), screen->name()},
            {QStringLiteral("name"), screen->model().isEmpty() ? screen->name() : screen->model()},
            {QStringLiteral("size"), sizeMap(screen->size())},
            {QStringLiteral("visiblePosition"), pointMap(available.topLeft())},
            {QStringLiteral("visibleSize"), sizeMap(available.size())},
            {QStringLiteral("scaleFactor"), screen->devicePixelRatio()},
            {QStringLiteral("refreshRate"), screen->refreshRate()},
            {QStringLiteral("primary"), screen == QGuiApplication::primaryScreen()}};
}

ScreenInfoPlugin::ScreenInfoPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kScreenInfoEvents))) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kScreenInfo))
        .on(QStringLiteral("getPrimaryDisplay"),
            [](const MethodCall&) { return QVariant(describe(QGuiApplication::primaryScreen())); })
        .on(QStringLiteral("getAllDisplays"), [](const MethodCall&) {
            QVariantList all;
            for (const QScreen* s : QGuiApplication::screens()) all << describe(s);
            return QVariant(all);
        })
        .on(QStringLiteral("getCursorScreenPoint"), [](const MethodCall&) { return QVariant(pointMap(QCursor::pos())); })
        .install(registrar);

    // Without a GUI application there are no screen signals to connect to; the calls stay
    // installed but no events are sent.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    // Screens already connected do not raise screenAdded, so they are watched here.
    for (QScreen* s : QGuiApplication::screens()) watch(s);
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        send(QStringLiteral("displayAdded"), describe(s));
    });
    connect(app, &QGuiApplication::screenRemoved, this,
            [this](QScreen* s) { send(QStringLiteral("displayRemoved"), describe(s)); });
}

// No pointer is kept: the messenger is the plugin's parent and deletes it.
void ScreenInfoPlugin::registerWith(const engine::PluginRegistrar& registrar) { new ScreenInfoPlugin(registrar); }

// The lambda can hold the raw screen pointer because its connections end when the screen, their
// sender, is destroyed. One change can send several events, for instance when a new resolution
// alters both geometries.
void ScreenInfoPlugin::watch(QScreen* screen) {
    auto changed = [this, screen] { send(QStringLiteral("displayChanged"), describe(screen)); };
    connect(screen, &QScreen::geometryChanged, this, changed);
    connect(screen, &QScreen::availableGeometryChanged, this, changed);
    connect(screen, &QScreen::logicalDotsPerInchChanged, this, changed);
}

void ScreenInfoPlugin::send(const QString& event, const QVariantMap& display) {
    events_->send(QVariantMap{{QStringLiteral("event"), event}, {QStringLiteral("display"), display}});
}

}  // namespace host::plugins
