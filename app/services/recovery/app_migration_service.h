#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>

enum class MigrationPhase { idle, running, completed };

// What the migrations are doing, published as they run.
struct APP_EXPORT MigrationStatus {
    MigrationPhase phase = MigrationPhase::idle;
    QString fromVersion;
    QString toVersion;
    QString step;
    int done = 0;
    int total = 0;
    QString message;
    bool operator==(const MigrationStatus&) const = default;
};

// Notices a change of the app's version between runs ("app.last_known_version", "0.0.0" when
// absent) and runs the registered migrations once per change. This app registers none, so a
// change only moves the stored version forward.
class APP_EXPORT AppMigrationService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kVersionKey = "app.last_known_version";

    // One migration: applies when `applies(from, to)`; `run` does the work.
    struct Migration {
        QString name;
        std::function<bool(const QString& from, const QString& to)> applies;
        std::function<QCoro::Task<void>()> run;
    };

    static AppMigrationService& instance();
    explicit AppMigrationService(QObject* parent = nullptr);

    // Never fails; a failure keeps the stored version, so the check repeats at the next start.
    QCoro::Task<void> runIfNeeded();
    const MigrationStatus& status() const { return status_; }

    void registerMigration(Migration migration) { migrations_.append(std::move(migration)); }
    // Seam: the running app's version (by default the package version the host reports).
    void setVersionSource(std::function<QCoro::Task<QString>()> source) { versionSource_ = std::move(source); }

signals:
    void statusChanged(const MigrationStatus& status);

private:
    void publish(MigrationStatus status);
    QCoro::Task<QString> currentVersion() const;

    QList<Migration> migrations_;
    MigrationStatus status_;
    std::function<QCoro::Task<QString>()> versionSource_;
};
