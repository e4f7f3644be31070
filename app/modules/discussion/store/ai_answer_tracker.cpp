/*
 * Decides from the posts of each load whether an AI answer is still being written or has got
 * stuck. A load goes through rearmAfterLoad, which either keeps the typing state or hands over to
 * escalate; a failure told by the server comes in through serverFailed. Both failure paths clear
 * the typing state, remove streaming posts from the caller's list and leave an AiFailureState.
 */
#include "app/modules/discussion/store/ai_answer_tracker.h"

#include "app/modules/discussion/store/discussion_log.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace {

void removeStreaming(QList<Json>& posts, const QString& id) {
    // Without the isEmpty check, an empty id would match each post that has no id.
    posts.removeIf([&](const Json& p) { return (!id.isEmpty() && dr::postId(p) == id) || dr::isStreamingAi(p); });
}

}  // namespace

QDateTime AiAnswerTracker::parseServerTs(const Json& v) {
    if (v.is_number_integer()) return QDateTime::fromMSecsSinceEpoch(v.get<qint64>(), Qt::UTC).toLocalTime();
    if (!v.is_string()) return {};
    const QString t = QString::fromStdString(v.get<std::string>()).trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid()) d = QDateTime::fromString(t, Qt::ISODate);
    // An invalid result is how unreadable text is told; rearmAfterLoad then counts from its own
    // "now".
    return d.isValid() ? d.toLocalTime() : QDateTime();
}

QString AiAnswerTracker::newestStudentPostId(const QList<Json>& posts) {
    // Walks from the end, so the list must run oldest to newest. A post without author_type counts
    // as a student's.
    for (auto it = posts.crbegin(); it != posts.crend(); ++it) {
        const QString type = dr::text(*it, "author_type");
        if ((type.isEmpty() || type == QLatin1String("student")) && !dr::postId(*it).isEmpty()) return dr::postId(*it);
    }
    return {};
}

void AiAnswerTracker::clearTyping() {
    aiTyping_ = false;
    since_ = {};
    reloads_ = 0;
    phantomId_.clear();
}

bool AiAnswerTracker::rearmAfterLoad(QList<Json>& posts, const QDateTime& now) {
    const Json* phantom = nullptr;
    for (const Json& p : posts)
        if (dr::isStreamingAi(p)) { phantom = &p; break; }
    if (!phantom) {
        reloads_ = 0;
        phantomId_.clear();
        return false;
    }
    // Copied out, since escalate removes the post that phantom points to.
    const QString id = dr::postId(*phantom);
    const QDateTime created = parseServerTs(phantom->value("created_at", Json()));
    if (id != phantomId_) {
        reloads_ = 0;
        phantomId_ = id;
    }
    // Loads 1 and 2 of the same post keep typing on; load 3 ends it as "stuck_stream", unless
    // chunkArrived has reset the count.
    ++reloads_;
    const QDateTime from = since_.isValid() ? since_ : created.isValid() ? created : now;
    const qint64 age = from.secsTo(now);
    qCDebug(lcDiscussion).noquote() << QStringLiteral("[thread] _load re-armed typing indicator, phantom age=%1s, reloads=%2, phantomId=%3").arg(age).arg(reloads_).arg(id);
    // Tested before the load count, so a post both old and often loaded reports "timeout". An age
    // of exactly 120 seconds still passes.
    if (age > kMaxPhantomAgeSec) {
        escalate(posts, id, QStringLiteral("timeout"), age);
    } else if (reloads_ >= kMaxPhantomLoads) {
        escalate(posts, id, QStringLiteral("stuck_stream"), age);
    } else {
        aiTyping_ = true;
        if (!since_.isValid()) since_ = created.isValid() ? created : now;
    }
    return true;
}

void AiAnswerTracker::escalate(QList<Json>& posts, const QString& phantomId, const QString& reason, qint64 ageSec) {
    const QString student = newestStudentPostId(posts);
    qCDebug(lcDiscussion).noquote() << QStringLiteral("[thread] _load escalated stuck phantom to failure chip: phantomId=%1, reason=%2, ageSec=%3").arg(phantomId, reason).arg(ageSec);
    clearTyping();
    removeStreaming(posts, phantomId);
    failure_ = AiFailureState{reason, true, student};
}

void AiAnswerTracker::serverFailed(QList<Json>& posts, const QString& postId, const Json& meta) {
    const QString student = newestStudentPostId(posts);
    clearTyping();
    removeStreaming(posts, postId);
    QString reason = dr::text(meta, "reason");
    // A missing or null reason becomes "unknown".
    if (!meta.is_object() || !meta.contains("reason") || meta["reason"].is_null()) reason = QStringLiteral("unknown");
    const Json retry = meta.is_object() ? meta.value("retry_available", Json()) : Json();
    // Accepts the boolean true or the text "true"; anything else means no retry.
    const bool retryAvailable = (retry.is_boolean() && retry.get<bool>()) || (retry.is_string() && retry.get<std::string>() == "true");
    failure_ = AiFailureState{reason, retryAvailable, student};
}
