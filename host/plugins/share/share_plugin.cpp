/*
 * Carries out each share request by replacing the clipboard content and answering with status
 * "copied" and a message. The handlers keep no state and capture nothing, so no plugin object is
 * needed after registration.
 */
#include "host/plugins/share/share_plugin.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

namespace {

QVariant copied(const QString& message) {
    return QVariantMap{{QStringLiteral("status"), QStringLiteral("copied")}, {QStringLiteral("message"), message}};
}

// Subject "Notes" with text "Hi" gives "Notes", a line break, then "Hi". A missing or empty
// subject leaves the text alone, with no blank first line.
QString withSubject(const CallArgs& args, const QString& text) {
    const auto subject = args.optString(QStringLiteral("subject"));
    return subject && !subject->isEmpty() ? *subject + QStringLiteral("\n") + text : text;
}

// Turns a missing clipboard into an "unavailable" answer, so the handlers can use the result
// without a null check.
QClipboard* clipboard() {
    QClipboard* board = QGuiApplication::clipboard();
    if (!board) throw unavailable(QStringLiteral("no clipboard"));
    return board;
}

}  // namespace

void SharePlugin::registerWith(const engine::PluginRegistrar& registrar) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kShare))
        .on(QStringLiteral("share"), [](const MethodCall& call) {
            const CallArgs args(call);
            clipboard()->setText(withSubject(args, args.string(QStringLiteral("text"))));
            return copied(QStringLiteral("Copied to clipboard"));
        })
        .on(QStringLiteral("shareUri"), [](const MethodCall& call) {
            const CallArgs args(call);
            clipboard()->setText(args.string(QStringLiteral("uri")));
            return copied(QStringLiteral("Link copied to clipboard"));
        })
        .on(QStringLiteral("shareFiles"), [](const MethodCall& call) {
            const CallArgs args(call);
            const QStringList paths = args.stringList(QStringLiteral("paths"));
            QList<QUrl> urls;
            for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
            auto* data = new QMimeData;
            data->setUrls(urls);
            QString text = args.optString(QStringLiteral("text")).value_or(QString());
            // Without a text the paths themselves are used, one per line, so a target that accepts
            // only plain text still has something to paste.
            if (text.isEmpty()) text = paths.join(QLatin1Char('\n'));
            data->setText(withSubject(args, text));
            // The clipboard takes ownership of data here, so it must not be deleted or reused
            // afterwards.
            clipboard()->setMimeData(data);
            return copied(paths.size() == 1 ? QStringLiteral("File copied to clipboard")
                                            : QStringLiteral("Files copied to clipboard"));
        })
        .install(registrar);
}

}  // namespace host::plugins
