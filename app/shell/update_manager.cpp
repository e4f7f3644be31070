#include "app/shell/update_manager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/shell/shell_log.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

qint64 gLastCheckMs = -1;
bool gForceChecked = false;

engine::MethodChannel updater() { return engine::MethodChannel(QString::fromLatin1(engine::channels::kAutoUpdater)); }

QCoro::Task<void> installUpdate() {
    try {
        auto task = updater().invoke(QStringLiteral("installUpdate"));
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("[Update] install failed: ") + QString::fromUtf8(e.what());
    }
}

// The prompt: title, text and one or two buttons; "Later" closes it when it may be closed.
QWidget* prompt(const QString& title, const QString& body, const QString& action, bool closable) {
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    col->setContentsMargins(4, 4, 4, 4);
    col->setSpacing(10);
    col->addWidget(new KitText(title, [](const QObject* c) { return AppTokens::titleMd(c); }, content));
    col->addWidget(new KitText(body, [](const QObject* c) { return AppTokens::body(c); }, content));
    auto* row = new QHBoxLayout;
    row->addStretch();
    if (closable) {
        CustomButton::Props later;
        later.text = QStringLiteral("Later");
        later.outlined = true;
        later.height = 40;
        later.width = 110;
        later.onTap = [content] { kit_host::close(content); };
        row->addWidget(new CustomButton(later, content));
    }
    CustomButton::Props go;
    go.text = action;
    go.height = 40;
    go.width = 130;
    go.backgroundColor = &AppTokens::accent;
    go.onTap = [content, closable] {
        startTask("UpdateManager.installUpdate", installUpdate());
        // The blocking form stays until the new version replaces this one.
        if (closable) kit_host::close(content, true);
    };
    row->addWidget(new CustomButton(go, content));
    col->addLayout(row);
    return content;
}

QCoro::Task<QString> currentVersion() {
    try {
        auto task = updater().invoke(QStringLiteral("getCurrentVersion"));
        co_return (co_await std::move(task)).toString();
    } catch (const std::exception&) {
        co_return QString();
    }
}

}  // namespace

int UpdateManager::compareVersions(const QString& a, const QString& b) {
    auto parts = [](const QString& v) {
        const QStringList halves = v.trimmed().split(QLatin1Char('+'));
        QList<qint64> out;
        for (const QString& p : halves.value(0).split(QLatin1Char('.'))) out << p.toLongLong();
        while (out.size() < 3) out << 0;
        out << (halves.size() > 1 ? halves[1].toLongLong() : 0);
        return out;
    };
    const QList<qint64> x = parts(a), y = parts(b);
    for (int i = 0; i < std::max(x.size(), y.size()); ++i) {
        const qint64 l = x.value(i), r = y.value(i);
        if (l != r) return l < r ? -1 : 1;
    }
    return 0;
}

void UpdateManager::resetForTesting() { gLastCheckMs = -1; }

QCoro::Task<std::optional<QVariantMap>> UpdateManager::checkAndHandle(QPointer<QWidget> context, bool force) {
    if (ExamModeService::instance().examMode()) co_return std::nullopt;
    const qint64 now = Clock::nowMs();
    if (!force && gLastCheckMs >= 0 && now - gLastCheckMs < kMinIntervalMs) co_return std::nullopt;
    gLastCheckMs = now;
    QVariantMap info;
    try {
        auto task = updater().invoke(QStringLiteral("checkForUpdates"));
        info = (co_await std::move(task)).toMap();
    } catch (const std::exception& e) {
        qCDebug(lcShell).noquote() << QStringLiteral("[Update] check failed: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
    if (info.isEmpty()) co_return std::nullopt;
    if (info.value(QStringLiteral("updateAvailable")).toBool() && context && !ExamModeService::instance().examMode()) {
        const QString version = info.value(QStringLiteral("latestVersion")).toString();
        kit_host::openDialog(context, prompt(QStringLiteral("Update available"),
                                             QStringLiteral("Version %1 is ready to install.").arg(version),
                                             QStringLiteral("Download"), true));
    }
    co_return info;
}

void ForceUpdateGate::resetForTesting() { gForceChecked = false; }

QCoro::Task<void> ForceUpdateGate::checkAndBlock(QPointer<QWidget> context) {
    if (gForceChecked) co_return;
    gForceChecked = true;
    const QString minimum = RemoteConfigService::instance().getString(QStringLiteral("force_update_min_version")).trimmed();
    if (minimum.isEmpty()) co_return;
    auto versionTask = currentVersion();
    const QString current = co_await std::move(versionTask);
    if (current.isEmpty() || !context) co_return;
    if (UpdateManager::compareVersions(current, minimum) >= 0) co_return;
    kit_host::openDialog(context,
                         prompt(QStringLiteral("Update required"),
                                QStringLiteral("This version is no longer supported. Please install the latest version to continue."),
                                QStringLiteral("Update"), false),
                         false);
}
