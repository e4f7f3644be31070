/*
 * Sends a URL to the launcher over a method channel, one mode after another, and shows a toast
 * when none opens it. start() runs open() as a task, open() awaits launchOnce() for each mode, and
 * tellStudent() reports the failure. Errors thrown on the way count as a link that did not open.
 */
#include "app/widgets/link_launcher.h"

#include <QApplication>
#include <QVariantMap>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/bottom_toast.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Takes its arguments by value, so the coroutine holds its own copies while suspended. An empty
// mode is left out of the call, and an answer that does not convert to true counts as a refusal.
QCoro::Task<bool> launchOnce(engine::MethodChannel channel, QString address, QString mode) {
    QVariantMap args{{QStringLiteral("url"), address}};
    if (!mode.isEmpty()) args.insert(QStringLiteral("mode"), mode);
    try {
        co_return (co_await channel.invoke(QStringLiteral("launch"), args)).toBool();
    } catch (const std::exception&) {
        // No launcher, or it refused with an error: the next mode (or the toast) follows.
        co_return false;
    }
}

void tellStudent(QWidget* context) {
    QWidget* over = context ? context : QApplication::activeWindow();
    if (!over) return;
    startTask(QStringLiteral("link failure toast"),
              BottomToast::showBottomToastOverlay(AppTokens::danger(over), over, LinkLauncher::failureText()));
}

}  // namespace

QString LinkLauncher::failureText() { return QStringLiteral("Couldn't open the link."); }

QCoro::Task<bool> LinkLauncher::open(QPointer<QWidget> context, QUrl url, QStringList modes) {
    // Noted before the first suspension: afterwards a null `context` could mean either that none
    // was given or that the widget has been destroyed.
    const bool hadContext = !context.isNull();
    // One empty entry makes the loop below run once, without a mode.
    if (modes.isEmpty()) modes << QString();
    bool opened = false;
    if (url.isValid()) {
        try {
            const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
            const QString address = url.toString(QUrl::FullyEncoded);
            for (const QString& mode : modes)
                if ((opened = co_await launchOnce(channel, address, mode))) break;
        } catch (const std::exception&) {
            opened = false;  // no messenger to reach the launcher
        }
    }
    // A screen closed while the launcher answered takes its toast with it.
    if (!opened && (!hadContext || context)) tellStudent(context);
    co_return opened;
}

void LinkLauncher::start(QWidget* context, const QUrl& url, QStringList modes) {
    startTask(QStringLiteral("open link"), [context = QPointer<QWidget>(context), url, modes]() -> QCoro::Task<void> {
        co_await LinkLauncher::open(context, url, modes);
    });
}
