#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

// The last AI failure of a thread.
struct AiFailureState {
    QString reason;          // "timeout", "stuck_stream", else the server's reason
    bool retryAvailable = false;
    QString studentPostId;   // the newest student post the answer belonged to
    bool operator==(const AiFailureState&) const = default;
};

// What the thread screen knows of an AI answer being written: a streaming AI post that loads
// keep finding without a chunk in between is dropped at the third load, and one older than two
// minutes at the next load, each leaving a failure the student can see.
class AiAnswerTracker {
public:
    static constexpr qint64 kMaxPhantomAgeSec = 120;
    static constexpr int kMaxPhantomLoads = 3;

    bool aiTyping() const { return aiTyping_; }
    QDateTime aiTypingSince() const { return since_; }
    int phantomReloadCount() const { return reloads_; }
    QString phantomPostId() const { return phantomId_; }
    const std::optional<AiFailureState>& failure() const { return failure_; }

    // After every load (success or not): arms the typing flag for a streaming AI post, or drops
    // it with a local failure once it is stuck. Returns whether `posts` or the state changed.
    bool rearmAfterLoad(QList<Json>& posts, const QDateTime& now);
    // A chunk arrived: the answer is alive.
    void chunkArrived() { reloads_ = 0; }
    void clearTyping();
    void clearFailure() { failure_.reset(); }
    // The server reported a failure: the named post and every streaming AI post go.
    void serverFailed(QList<Json>& posts, const QString& postId, const Json& meta);

    // A server time: milliseconds since the epoch or ISO-8601 text, in local time.
    static QDateTime parseServerTs(const Json& value);
    // The id of the newest student post that has one, or the empty text.
    static QString newestStudentPostId(const QList<Json>& posts);

private:
    void escalate(QList<Json>& posts, const QString& phantomId, const QString& reason, qint64 ageSec);

    bool aiTyping_ = false;
    QDateTime since_;
    int reloads_ = 0;
    QString phantomId_;
    std::optional<AiFailureState> failure_;
};
