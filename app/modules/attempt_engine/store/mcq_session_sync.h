#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <memory>

#include "app/modules/attempt_engine/store/mcq_session_state.h"

class McqSessionPersistence;
class Preferences;

// Mirrors the current MCQ session to the server so that an attempt can continue on another
// device: 800 ms after the last commit it pushes the newest record to
// POST /sessions/<id>/sync {"state", "save_version"}. When the server answers that it holds a
// different state ("conflict"), its record becomes the current session, but only when it reads
// as a record of the pushed session, that session is still current, and no newer push of it
// has been sent meanwhile: a late reply never replaces another session or a newer state.
// A session handed in or deleted here is not pushed again: the push its last commits scheduled
// is dropped, so the server never holds a handed-in attempt as one still going on.
class APP_EXPORT McqSessionSync : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kQuietMs = 800;
    static constexpr qint64 kLimitMs = 8000;

    McqSessionSync(McqSessionPersistence& sessions, Preferences& preferences, QObject* parent = nullptr);

    // Restarts the quiet spell for that record.
    void scheduleSync(const McqSessionState& session);
    // One push and the handling of its reply.
    QCoro::Task<void> pushOnce(McqSessionState session);
    // Tells the server the student discarded the session: POST /sessions/<id>/discard, which
    // closes its attempt there. A discard the server could not be told of waits in the offline
    // queue, so the attempt is not listed again after a restart.
    QCoro::Task<void> tellDiscarded(QString sessionId);
    static constexpr const char* kDiscardTag = "session_discard";

private:
    McqSessionPersistence& sessions_;
    Preferences& preferences_;
    void dropPendingPush(const QString& sessionId);

    std::unique_ptr<QObject> debounce_;
    // The session the waiting push is for.
    QString pendingFor_;
    // The newest push per session id; a reply to an older push is not adopted.
    QHash<QString, quint64> latestPush_;
    quint64 pushes_ = 0;
};
