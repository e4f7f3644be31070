#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include "app/models/json_kit.h"
#include "app/services/analytics/discussion_draft.h"

// Keeps discussion posts that did not go out in "discussion_drafts" (in "notes.db"), gives them
// back to the thread screen, and turns pending ones into rows of the offline request queue
// (tag "discussion_draft"); it never sends anything itself. `pendingCount` is shown by the
// offline settings as "Discussion drafts pending".
class APP_EXPORT DiscussionDraftService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int pendingCount READ pendingCount NOTIFY pendingCountChanged)
public:
    static DiscussionDraftService& instance();

    // Creates the table and its index once per database connection (a reopened or other file
    // gets them again), then counts the pending drafts.
    QCoro::Task<void> initialize();
    // A draft with a parent id is a "reply" to that thread; any other is a "new_thread" (of its
    // question, when it has one). Gives the new draft's id.
    QCoro::Task<qint64> save(QString body, QString parentId, QString questionId);
    // Newest first.
    QCoro::Task<QList<DiscussionDraft>> listAll();
    // Not yet queued, oldest first.
    QCoro::Task<QList<DiscussionDraft>> listPending();
    QCoro::Task<void> markSubmitted(qint64 id);
    // Queues every pending draft; gives how many were queued. A draft that cannot be queued
    // stays pending (logged) and the others still go.
    QCoro::Task<int> postPending();

    // Text a thread screen closed with, kept under its draft key ("q:…", "d:…", "m:…") for the
    // next open: one per key and account, replaced on every close (an empty text removes it).
    // It is never posted by `postPending`: only the student's Post sends it.
    QCoro::Task<void> keepUnsent(QString key, QString body);
    // The newest text to restore under a key for the signed-in account: kept text, else an
    // unsent offline draft of that thread; empty when none.
    QCoro::Task<QString> restoreFor(QString key);
    // The thread under `key` was posted to: its offline drafts are marked submitted (so they are
    // not sent a second time) and its kept text is dropped.
    QCoro::Task<void> markPostedFor(QString key);

    int pendingCount() const { return pendingCount_; }
    void resetForTesting();

    // Where and what a draft is posted (exposed for the queue hand-over and its tests).
    static QUrl endpointFor(const DiscussionDraft& draft);
    static Json bodyFor(const DiscussionDraft& draft);

signals:
    void pendingCountChanged(int count);

private:
    DiscussionDraftService() = default;
    void refreshCount();
    QList<DiscussionDraft> query(const char* sql);
    static QString owner();

    // The database connection the table was made on (AppDatabase's connection number; 0: none).
    quint64 preparedFor_ = 0;
    int pendingCount_ = 0;
};
