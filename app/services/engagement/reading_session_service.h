#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QObject>

class Preferences;

// A local log of notes reading: the reader opens a session when it opens and closes it when it
// closes; the notes home reads totals. At most 500 sessions are kept; a session shorter than
// 5 s is not logged, and one left open (a crash) counts at most 30 minutes.
class APP_EXPORT ReadingSessionService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxLog = 500;
    static constexpr qint64 kLeftOpenCapSeconds = 1800;
    static constexpr const char* kActiveKey = "reading_session_active";
    static constexpr const char* kLogKey = "reading_session_log";

    explicit ReadingSessionService(Preferences* preferences = nullptr, QObject* parent = nullptr);

    void startSession(const QString& titleId);
    void endSession();
    // Whole seconds.
    qint64 totalDurationSeconds() const;
    qint64 durationSinceSeconds(const QDateTime& since) const;
    int distinctDaysLast() const;

private:
    struct Entry {
        QString titleId;
        QDateTime startedAt;
        QDateTime endedAt;
        qint64 durationSec = 0;
    };
    QList<Entry> loadLog() const;
    void flushActive(std::optional<qint64> capSeconds);
    void closeActive(std::optional<qint64> capSeconds);
    Preferences& prefs() const;

    Preferences* preferences_;
};

// "<1 min", "45m", "2h 5m".
APP_EXPORT QString formatReadingDuration(qint64 seconds);
