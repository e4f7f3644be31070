#include "host/plugins/app_links/app_links_plugin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileOpenEvent>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/method_table.h"
#include "host/plugins/app_links/single_instance.h"
#include <QWidget>
#include <QApplication>

namespace host::plugins {

namespace {
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
}  // namespace

QString AppLinksPlugin::linkFromArguments(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.first().isEmpty()) return {};
    const QString first = arguments.first();
    const QUrl url(first, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isRelative() || first.startsWith(QLatin1Char('-'))) {
        if (first.contains(QLatin1Char(':'))) qWarning().noquote() << "[app_links] ignoring a malformed link argument";
        return {};
    }
    return first;
}

AppLinksPlugin::AppLinksPlugin(const engine::PluginRegistrar& registrar, const QStringList& arguments)
    : QObject(registrar.messenger()), initial_(linkFromArguments(arguments)), latest_(initial_),
      events_(registrar.eventStream(QString::fromLatin1(engine::channels::kAppLinksEvents))) {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    MethodTable(QString::fromLatin1(engine::channels::kAppLinks))
        .on(QStringLiteral("getInitialLink"), [this](const engine::MethodCall&) { return textOrNull(initial_); })
        .on(QStringLiteral("getLatestLink"), [this](const engine::MethodCall&) { return textOrNull(latest_); })
        .install(registrar);
    // A later start of the program hands its link over instead of opening a second window.
    auto* instance = new SingleInstance(SingleInstance::serverName(), this);
    connect(instance, &SingleInstance::linkReceived, this, [this](const QString& link) {
        raiseWindow();
        const QUrl url(link, QUrl::StrictMode);
        if (!link.isEmpty() && url.isValid() && !url.scheme().isEmpty()) deliver(url);
    });
}

void AppLinksPlugin::raiseWindow() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isWindow() || !w->isVisible()) continue;
        w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        w->raise();
        w->activateWindow();
    }
}

void AppLinksPlugin::registerWith(const engine::PluginRegistrar& registrar, const QStringList& arguments) {
    new AppLinksPlugin(registrar, arguments);
}

bool AppLinksPlugin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
        if (url.isValid() && !url.isLocalFile()) {
            deliver(url);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppLinksPlugin::deliver(const QUrl& url) {
    latest_ = url.toString();
    events_->send(latest_);
}

}  // namespace host::plugins
