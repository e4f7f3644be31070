#include "host/plugins/app_links/app_links_plugin.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileOpenEvent>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/platform/portable/url_scheme_values.h"
#include "host/plugins/method_table.h"

#ifndef PELSKORA_WEB_HOSTS
#define PELSKORA_WEB_HOSTS ""
#endif

namespace host::plugins {

namespace {
QVariant textOrNull(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }
}  // namespace

QStringList AppLinksPlugin::webHosts() {
    const QByteArray env = qgetenv("PELSKORA_WEB_HOSTS");
    const QString list = env.isEmpty() ? QStringLiteral(PELSKORA_WEB_HOSTS) : QString::fromUtf8(env);
    QStringList hosts;
    for (const QString& host : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) hosts << host.trimmed().toLower();
    return hosts;
}

bool AppLinksPlugin::isAppLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String(host::kUrlScheme)) return true;
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && webHosts().contains(url.host().toLower());
}

QString AppLinksPlugin::linkFromArguments(const QStringList& arguments) {
    if (arguments.isEmpty() || arguments.first().isEmpty()) return {};
    const QString first = arguments.first();
    const QUrl url(first, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.isRelative() || first.startsWith(QLatin1Char('-'))) {
        if (first.contains(QLatin1Char(':'))) qWarning().noquote() << "[app_links] ignoring a malformed link argument";
        return {};
    }
    if (!isAppLink(url)) {
        qWarning().noquote() << "[app_links] ignoring a link of another scheme or host";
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
}

void AppLinksPlugin::registerWith(const engine::PluginRegistrar& registrar, const QStringList& arguments) {
    new AppLinksPlugin(registrar, arguments);
}

bool AppLinksPlugin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        const QUrl url = static_cast<QFileOpenEvent*>(event)->url();
        if (url.isValid() && isAppLink(url)) {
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
