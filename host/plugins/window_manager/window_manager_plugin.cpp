/*
 * Lets the app control the window through a method channel and tells it of the window's changes
 * through an event channel. The constructor hooks the plug-in into the window as an event filter,
 * then installs a table of handlers, which look the window up at each call instead of keeping a
 * pointer to it. Changes are reported from eventFilter and not from the handlers, so the app hears
 * of a resize or a focus change in the same way whether it asked for it or the user made it.
 */
#include "host/plugins/window_manager/window_manager_plugin.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

using engine::MethodCall;

QVariantMap windowSizeMap(QSize s) { return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}}; }

// The range is checked on the 64-bit value, before the cast: 4294967297 would otherwise narrow to
// 1 and pass. Both 0 and 100000 are accepted.
int nonNegative(const CallArgs& args, const QString& key) {
    const qint64 v = args.integer(key);
    if (v < 0 || v > 100000) args.fail(QStringLiteral("\"%1\" must be between 0 and 100000").arg(key));
    return static_cast<int>(v);
}

// Negative values are valid here: a screen left of or above the primary one has negative
// coordinates.
int coordinate(const CallArgs& args, const QString& key) {
    const qint64 v = args.integer(key);
    if (v < -100000 || v > 100000) args.fail(QStringLiteral("\"%1\" is out of range").arg(key));
    return static_cast<int>(v);
}

}  // namespace

// The messenger is the parent, so the plug-in is deleted with it, and Qt then drops the event
// filter by itself. The window is held in a QPointer, which turns null if the window is destroyed
// first.
WindowManagerPlugin::WindowManagerPlugin(const engine::PluginRegistrar& registrar)
    : QObject(registrar.messenger()), window_(registrar.window()),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kWindowManagerEvents))) {
    if (window_) window_->installEventFilter(this);
    install(registrar);
}

void WindowManagerPlugin::registerWith(const engine::PluginRegistrar& registrar) { new WindowManagerPlugin(registrar); }

// Throws instead of returning null, so the handlers use the pointer without a check of their own.
QWidget* WindowManagerPlugin::window(const QString& method) const {
    if (!window_) throw unavailable(QStringLiteral("%1: the window is gone").arg(method));
    return window_;
}

void WindowManagerPlugin::install(const engine::PluginRegistrar& registrar) {
    // Wraps a handler so that the window is resolved when the call arrives, not at installation.
    // fn is captured by copy because the parameter is gone by then.
    auto on = [this](std::function<QVariant(QWidget*, const CallArgs&)> fn) {
        return [this, fn](const MethodCall& call) {
            const CallArgs args(call);
            return fn(window(call.method), args);
        };
    };
    // For handlers with neither arguments nor a result; the empty QVariant is the null answer.
    auto action = [on](std::function<void(QWidget*)> fn) {
        return on([fn](QWidget* w, const CallArgs&) {
            fn(w);
            return QVariant();
        });
    };
    MethodTable(QString::fromLatin1(engine::channels::kWindowManager))
        .on(QStringLiteral("ensureInitialized"), [](const MethodCall&) { return QVariant(); })
        .on(QStringLiteral("setTitle"), on([](QWidget* w, const CallArgs& a) {
                w->setWindowTitle(a.string(QStringLiteral("title")));
                return QVariant();
            }))
        .on(QStringLiteral("getTitle"), on([](QWidget* w, const CallArgs&) { return QVariant(w->windowTitle()); }))
        .on(QStringLiteral("setSize"), on([](QWidget* w, const CallArgs& a) {
                // Qt holds the new size within the widget's limits, so a request below the minimum
                // size ends at that minimum.
                w->resize(nonNegative(a, QStringLiteral("width")), nonNegative(a, QStringLiteral("height")));
                return QVariant();
            }))
        .on(QStringLiteral("getSize"), on([](QWidget* w, const CallArgs&) { return QVariant(windowSizeMap(w->size())); }))
        .on(QStringLiteral("setMinimumSize"), on([](QWidget* w, const CallArgs& a) {
                // A window smaller than the new minimum is enlarged by Qt at once.
                w->setMinimumSize(nonNegative(a, QStringLiteral("width")), nonNegative(a, QStringLiteral("height")));
                return QVariant();
            }))
        .on(QStringLiteral("setPosition"), on([](QWidget* w, const CallArgs& a) {
                w->move(coordinate(a, QStringLiteral("x")), coordinate(a, QStringLiteral("y")));
                return QVariant();
            }))
        .on(QStringLiteral("getPosition"), on([](QWidget* w, const CallArgs&) {
                return QVariant(QVariantMap{{QStringLiteral("x"), w->pos().x()}, {QStringLiteral("y"), w->pos().y()}});
            }))
        .on(QStringLiteral("center"), action([](QWidget* w) {
                if (const QScreen* s = w->screen()) {
                    // The frame is centred, not the content, because move() places the frame's
                    // corner. With a free area of 1920x1040 at (0,0) and a frame of 800x600, the
                    // centre is (959,519) and the window moves to (560,220).
                    QRect frame = w->frameGeometry();
                    frame.moveCenter(s->availableGeometry().center());
                    w->move(frame.topLeft());
                }
            }))
        .on(QStringLiteral("setFullScreen"), on([](QWidget* w, const CallArgs& a) {
                const bool full = a.boolean(QStringLiteral("isFullScreen"));
                // Only the full-screen bit changes: a maximized window keeps its maximized bit and
                // is maximized again after leaving full screen. showNormal() would clear both.
                w->setWindowState(full ? (w->windowState() | Qt::WindowFullScreen) : (w->windowState() & ~Qt::WindowFullScreen));
                return QVariant();
            }))
        .on(QStringLiteral("isFullScreen"), on([](QWidget* w, const CallArgs&) { return QVariant(w->isFullScreen()); }))
        .on(QStringLiteral("focus"), action([](QWidget* w) {
                w->raise();
                w->activateWindow();
            }))
        .on(QStringLiteral("show"), action([](QWidget* w) { w->show(); }))
        .on(QStringLiteral("hide"), action([](QWidget* w) { w->hide(); }))
        .on(QStringLiteral("minimize"), action([](QWidget* w) { w->showMinimized(); }))
        .on(QStringLiteral("maximize"), action([](QWidget* w) { w->showMaximized(); }))
        .on(QStringLiteral("unmaximize"), action([](QWidget* w) { w->showNormal(); }))
        .on(QStringLiteral("restore"), action([](QWidget* w) { w->showNormal(); }))
        .on(QStringLiteral("isVisible"), on([](QWidget* w, const CallArgs&) { return QVariant(w->isVisible()); }))
        .on(QStringLiteral("isFocused"), on([](QWidget* w, const CallArgs&) { return QVariant(w->isActiveWindow()); }))
        .on(QStringLiteral("isMaximized"), on([](QWidget* w, const CallArgs&) { return QVariant(w->isMaximized()); }))
        .on(QStringLiteral("isMinimized"), on([](QWidget* w, const CallArgs&) { return QVariant(w->isMinimized()); }))
        .on(QStringLiteral("close"), action([](QWidget* w) {
                // After the answer went out: closing ends the engine that carries this call.
                QTimer::singleShot(0, w, [w] { w->close(); });
            }))
        .install(registrar);
}

bool WindowManagerPlugin::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::WindowActivate: events_->send(QStringLiteral("focus")); break;
    case QEvent::WindowDeactivate: events_->send(QStringLiteral("blur")); break;
    case QEvent::Resize: events_->send(QStringLiteral("resize")); break;
    case QEvent::Move: events_->send(QStringLiteral("move")); break;
    // The filter runs before the window's own closeEvent, which destroys the engine, so this is
    // the last point where the app can still be told.
    case QEvent::Close: events_->send(QStringLiteral("close")); break;
    case QEvent::WindowStateChange: {
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const auto now = window_->windowState();
        // At most one text is sent for each change, full screen first, then maximized, then
        // minimized. A window both maximized and minimized that returns to normal therefore sends
        // "unmaximize" and no "restore".
        if (now.testFlag(Qt::WindowFullScreen) != old.testFlag(Qt::WindowFullScreen))
            events_->send(now.testFlag(Qt::WindowFullScreen) ? QStringLiteral("enter-full-screen")
                                                             : QStringLiteral("leave-full-screen"));
        else if (now.testFlag(Qt::WindowMaximized) != old.testFlag(Qt::WindowMaximized))
            events_->send(now.testFlag(Qt::WindowMaximized) ? QStringLiteral("maximize") : QStringLiteral("unmaximize"));
        else if (now.testFlag(Qt::WindowMinimized) != old.testFlag(Qt::WindowMinimized))
            events_->send(now.testFlag(Qt::WindowMinimized) ? QStringLiteral("minimize") : QStringLiteral("restore"));
        break;
    }
    default: break;
    }
    // The base class returns false, so the window still handles the event; returning true would
    // swallow it, and a close would never reach closeEvent.
    return QObject::eventFilter(watched, event);
}

}  // namespace host::plugins
