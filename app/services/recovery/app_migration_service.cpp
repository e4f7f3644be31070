#include "app/services/recovery/app_migration_service.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <stdexcept>

#include "app/services/storage/preferences.h"

AppMigrationService& AppMigrationService::instance() {
    static AppMigrationService* service = new AppMigrationService();
    return *service;
}

AppMigrationService::AppMigrationService(QObject* parent) : QObject(parent) {}

QString AppMigrationService::currentVersion() const {
    return versionSource_ ? versionSource_() : QCoreApplication::applicationVersion();
}

void AppMigrationService::publish(MigrationStatus status) {
    status_ = std::move(status);
    emit statusChanged(status_);
}

QCoro::Task<void> AppMigrationService::runIfNeeded() {
    QPointer<AppMigrationService> self(this);
    try {
        const QString current = currentVersion();
        if (current.isEmpty()) co_return;  // no version known: nothing to compare
        auto& prefs = Preferences::instance();
        const QString stored = prefs.getString(QString::fromLatin1(kVersionKey)).value_or(QStringLiteral("0.0.0"));
        if (stored == current) co_return;
        QList<Migration> applying;
        for (const Migration& m : migrations_)
            if (m.applies && m.applies(stored, current)) applying.append(m);
        if (applying.isEmpty()) {
            if (!prefs.setString(QString::fromLatin1(kVersionKey), current)) throw std::runtime_error("could not store the version");
            co_return;
        }
        const int total = int(applying.size());
        publish(MigrationStatus{MigrationPhase::running, stored, current, {}, 0, total, {}});
        for (const Migration& m : applying) {
            if (!m.run) continue;
            auto run = m.run();
            co_await std::move(run);
            if (!self) co_return;
        }
        if (!prefs.setString(QString::fromLatin1(kVersionKey), current)) throw std::runtime_error("could not store the version");
        publish(MigrationStatus{MigrationPhase::completed, stored, current, {}, total, total, {}});
    } catch (const std::exception& e) {
        qDebug().noquote() << "AppMigrationService.runIfNeeded outer error: " + QString::fromUtf8(e.what());
    }
}
