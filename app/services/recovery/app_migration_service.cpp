/*
 * Compares the package version with the one in the preferences and, when they differ, awaits the
 * migrations that apply, one after another in the order they were registered. The new version is
 * stored after the last of them, so the preference stands for finished work. Status is published
 * before the first migration and again once the version is stored; a change with nothing to apply
 * publishes none.
 */
#include "app/services/recovery/app_migration_service.h"

#include <QPointer>
#include <stdexcept>

#include "app/services/recovery/recovery_log.h"
#include "app/services/storage/preferences.h"
#include "engine/channel_names.h"
#include "engine/method_channel.h"

namespace {

// The installed package's version, as the host's updater plug-in knows it.
QCoro::Task<QString> packageVersion() {
    const engine::MethodChannel updater(QString::fromLatin1(engine::channels::kAutoUpdater));
    auto call = updater.invoke(QStringLiteral("getCurrentVersion"));
    const QVariant version = co_await std::move(call);
    co_return version.toString();
}

}  // namespace

AppMigrationService& AppMigrationService::instance() {
    // Created on first use and never deleted, so this QObject is not destroyed while the program's
    // statics are torn down.
    static AppMigrationService* service = new AppMigrationService();
    return *service;
}

AppMigrationService::AppMigrationService(QObject* parent) : QObject(parent) {}

QCoro::Task<QString> AppMigrationService::currentVersion() const {
    auto read = versionSource_ ? versionSource_() : packageVersion();
    co_return co_await std::move(read);
}

void AppMigrationService::publish(MigrationStatus status) {
    // Stored before the signal goes out, so a slot that calls status() sees the same value it was
    // sent.
    status_ = std::move(status);
    emit statusChanged(status_);
}

QCoro::Task<void> AppMigrationService::runIfNeeded() {
    // Turns null if the service is deleted during a wait. It is checked after each co_await,
    // before any member is touched again.
    QPointer<AppMigrationService> self(this);
    try {
        auto versionTask = currentVersion();
        const QString current = co_await std::move(versionTask);
        if (!self) co_return;
        if (current.isEmpty()) throw std::runtime_error("the package has no version");
        auto& prefs = Preferences::instance();
        const QString stored = prefs.getString(QString::fromLatin1(kVersionKey)).value_or(QStringLiteral("0.0.0"));
        // Any difference counts, a step back included: stored "2.1.0" with current "2.0.0" goes on
        // to the migrations.
        if (stored == current) co_return;
        QList<Migration> applying;
        // The matching migrations are copied, so one registered during a wait does not disturb the
        // loop that runs them.
        for (const Migration& m : migrations_)
            if (m.applies && m.applies(stored, current)) applying.append(m);
        if (applying.isEmpty()) {
            if (!prefs.setString(QString::fromLatin1(kVersionKey), current)) throw std::runtime_error("could not store the version");
            co_return;
        }
        const int total = int(applying.size());
        publish(MigrationStatus{MigrationPhase::running, stored, current, {}, 0, total, {}});
        for (const Migration& m : applying) {
            // A migration without work to run is passed over but still counts in the total.
            if (!m.run) continue;
            auto run = m.run();
            co_await std::move(run);
            if (!self) co_return;
        }
        // If a migration throws, this is not reached and the old version stays. The next start
        // then runs the ones that had already finished again, so each must bear being repeated.
        if (!prefs.setString(QString::fromLatin1(kVersionKey), current)) throw std::runtime_error("could not store the version");
        publish(MigrationStatus{MigrationPhase::completed, stored, current, {}, total, total, {}});
    } catch (const std::exception& e) {
        qCDebug(lcRecovery).noquote() << "AppMigrationService.runIfNeeded outer error: " + QString::fromUtf8(e.what());
    }
}
