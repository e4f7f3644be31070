/*
 * Connects the debug overlay's two actions to coroutines and carries a report from capture to
 * delivery. reportBug() closes the open panel, waits for a repaint, renders the screenshot,
 * collects the context and invokes the share channel, falling back to clipboard text when that
 * throws; copyAll() goes straight from context to clipboard. Screenshot files are the shared
 * state: captureScreenshot() writes them, releaseScreenshot() deletes one after sharing, and
 * removeScreenshots() sweeps the folder before a report and at quit. Both coroutines track their
 * widget with a QPointer, because it may be destroyed while they are suspended.
 */
#include "app/modules/debug/view/bug_reporter.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>
#include <QCoroTimer>
#include <QTimer>
#include <QWidget>

#include <QCoroSignal>

#include "app/core/task_starter.h"
#include "app/helpers/app_build_settings.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/screen_registry.h"
#include "app/modules/debug/store/debug_log.h"
#include "app/modules/debug/view/debug_context_collector.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/storage/app_support_folder.h"
#include "app/shell/debug_overlay.h"
#include "app/shell/debug_overlay_controller.h"
#include "app/widgets/bottom_toast.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// Resolves after the next frame has been drawn (the panel is gone from the screenshot).
QCoro::Task<void> nextFrame(QWidget* widget) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(32);
    // update() only schedules a repaint. The event loop carries it out while this coroutine is
    // suspended on the timer, so the wait has to follow the request.
    if (widget) widget->window()->update();
    // The timer's own awaiter: the timeout signal's awaiter binds a null private tag argument.
    co_await timer;
}

QColor snackColor(QWidget* context) { return AppTokens::ink(context); }

// Whether the clipboard still offers the file (the desktop share puts its address there).
bool clipboardHolds(const QString& path) {
    // Without a clipboard or clipboard data the answer is false, which makes releaseScreenshot()
    // delete the file at once.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->urls().contains(QUrl::fromLocalFile(path));
}

}  // namespace

void BugReporter::install() {
    DebugOverlay::setReportHandler([](QWidget* capture, QString screenClass, QString filePath, QString route) {
        startTask("BugReporter.reportBug", reportBug(capture, screenClass, filePath, route));
    });
    DebugOverlay::setCopyHandler([](QWidget* context) { startTask("BugReporter.copyAll", copyAll(context)); });
    // The quit sweep is connected only if the application object already exists, so install() has
    // to run after it is created.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, &BugReporter::removeScreenshots);
}

QString BugReporter::reportHeader() {
    // Each entry gets a newline, so the empty last one leaves a blank line between the template
    // and the context block that reportBug() appends.
    const QStringList lines{
        QStringLiteral("🐛 Bug report — Morventa ZQD"), QString(),
        QStringLiteral("Send this to ") + AppBuildSettings::supportWhatsAppGrouped() + QStringLiteral(" on WhatsApp."), QString(),
        QStringLiteral("What happened:"), QStringLiteral("[describe the issue here]"), QString(),
        QStringLiteral("Steps to reproduce:"), QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3."), QString(),
        QStringLiteral("Why it matters:"), QStringLiteral("[expected vs actual]"), QString()};
    QString out;
    for (const QString& l : lines) out += l + QLatin1Char('\n');
    return out;
}

QString BugReporter::screenshotFolder() { return AppSupportFolder::filePath(QStringLiteral("bug_reports_tmp")); }

void BugReporter::removeScreenshots() {
    QDir dir(screenshotFolder());
    if (!dir.exists()) return;
    // The pattern has to stay in step with the names captureScreenshot() builds, such as
    // morventazqd_bug_1700000000000.png. Other files in the folder are left alone.
    for (const QString& name : dir.entryList({QStringLiteral("morventazqd_bug_*.png")}, QDir::Files)) dir.remove(name);
}

void BugReporter::releaseScreenshot(const QString& path) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboardHolds(path)) {
        QFile::remove(path);
        return;
    }
    // The tester pastes the file from the clipboard: it goes as soon as the clipboard moves on.
    auto* watch = new QObject(clipboard);
    // watch is the context object of the connection, so deleting it ends the connection.
    // deleteLater() is used because the lambda is still running on that connection when it asks
    // for the deletion.
    QObject::connect(clipboard, &QClipboard::dataChanged, watch, [watch, path] {
        if (clipboardHolds(path)) return;
        QFile::remove(path);
        watch->deleteLater();
    });
}

std::optional<QString> BugReporter::captureScreenshot(QWidget* capture) {
    try {
        if (!capture) return std::nullopt;
        const QSize logical = capture->size();
        if (logical.isEmpty()) return std::nullopt;
        // A 400 x 300 widget gives an 800 x 600 pixel image. The ratio must be set before
        // rendering, so that the widget's logical coordinates fill the whole image and not just
        // its top left quarter.
        QImage image(logical * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2.0);
        // A new QImage has uninitialised pixels, so parts the widget doesn't paint would show
        // garbage without this fill.
        image.fill(Qt::transparent);
        capture->render(&image);
        QDir().mkpath(screenshotFolder());
        QFile::setPermissions(screenshotFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString path = screenshotFolder() + QStringLiteral("/morventazqd_bug_") + QString::number(Clock::nowMs()) +
                             QStringLiteral(".png");
        QSaveFile file(path);
        // QSaveFile writes to a temporary file and puts it in place at commit(), so a failed save
        // leaves no partial PNG under path. The throw ends in the handler below, and the report
        // then goes out without a picture.
        if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
            throw std::runtime_error(file.errorString().toStdString());
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("DebugOverlay.captureScreenshot failed: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QCoro::Task<void> BugReporter::reportBug(QWidget* capture, QString screenClass, QString filePath, QString route) {
    QPointer<QWidget> guard(capture);
    removeScreenshots();
    // The overlay is recognised only as the direct parent of capture; with a null capture or
    // another parent this step is skipped.
    if (auto* overlay = capture ? qobject_cast<DebugOverlay*>(capture->parentWidget()) : nullptr; overlay && overlay->panelOpen())
        overlay->setPanelOpen(false);
    auto frame = nextFrame(capture);
    co_await std::move(frame);
    if (!guard) co_return;
    const std::optional<QString> shot = captureScreenshot(guard);
    // From here on the report continues even if the widget is destroyed; only the clipboard
    // fallback at the end still requires it.
    auto gather = DebugContextCollector::instance().collect(guard, filePath, route, DebugOverlayController::instance().routeTrail(), screenClass);
    const DebugContext context = co_await std::move(gather);
    const QString report = reportHeader() + context.formatted();
    // Counted before the share is tried, so failed attempts are included.
    AnalyticsService::trackShareAction(QStringLiteral("bug_report"));
    bool shared = false;
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kShare));
        QVariantMap args{{QStringLiteral("text"), report},
                         {QStringLiteral("subject"), QStringLiteral("Morventa ZQD bug — ") + screenClass}};
        // Without a screenshot there is no paths argument, and the call becomes a plain text
        // share.
        if (shot) args.insert(QStringLiteral("paths"), QStringList{*shot});
        auto share = channel.invoke(shot ? QStringLiteral("shareFiles") : QStringLiteral("share"), args);
        co_await std::move(share);
        shared = true;
    } catch (...) {
        shared = false;
    }
    // Runs after success and failure alike, and before the fallback text replaces the clipboard's
    // content.
    if (shot) releaseScreenshot(*shot);
    if (shared || !guard) co_return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(report);
    BottomToast::showSnackBar(guard,
                              QStringLiteral("Couldn't open share sheet — bug report copied to clipboard. Paste it to ") +
                                  AppBuildSettings::supportWhatsAppCompact() + QLatin1Char('.'),
                              snackColor(guard), 3000);
}

QCoro::Task<void> BugReporter::copyAll(QWidget* context) {
    QPointer<QWidget> guard(context);
    const QString route = DebugOverlayController::instance().currentRoute();
    // A route the registry doesn't know is still copied, with a dash as its screen class and a
    // general routes path as its file.
    const std::optional<ScreenRegistryEntry> entry = ScreenRegistry::lookup(route);
    const QString screenClass = entry ? entry->screenClass : QStringLiteral("—");
    const QString filePath = entry ? entry->filePath : QStringLiteral("lib/app/routes");
    auto gather = DebugContextCollector::instance().collect(context, filePath, route, DebugOverlayController::instance().routeTrail(), screenClass);
    const DebugContext c = co_await std::move(gather);
    // The text is copied even if the widget is gone by now, since only the toast needs it. Unlike
    // a shared report, it has no template header.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(c.formatted());
    if (guard) BottomToast::showSnackBar(guard, QStringLiteral("Debug info copied to clipboard"), snackColor(guard), 1000);
}
