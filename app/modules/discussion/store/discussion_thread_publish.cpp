// Publishing from the compose bar and the drafts of a thread (the other half of the store).
#include <optional>

#include "app/services/storage/preferences.h"
#include "app/services/progress/student_activity.h"
#include "app/core/task_starter.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_thread_store.h"

namespace dr = discussion_records;

Json DiscussionThreadStore::buildBody(const DiscussionComposeInput& input, bool opening) const {
    Json body{{"content", input.text.trimmed().toStdString()}};
    if (opening && !input.label.isEmpty()) body["label"] = input.label.toStdString();
    Json images = Json::array();
    for (const QString& url : input.imageUrls)
        if (!url.isEmpty()) images.push_back(url.toStdString());
    if (!images.empty()) body["images"] = images;
    if (!input.voiceUrl.isEmpty()) {
        body["audio_url"] = input.voiceUrl.toStdString();
        body["audio_duration_seconds"] = input.voiceDurationSeconds;
        body["audio_transcript"] = input.voiceTranscript.toStdString();
    }
    if (input.poll.is_object()) body["poll"] = input.poll;
    if (opening && !questionId().isEmpty() && questionFull_.is_object()) body["mcq_context"] = discussion_compose::mcqContext(questionFull_);
    return body;
}

QCoro::Task<bool> DiscussionThreadStore::publish(DiscussionComposeInput input) {
    QPointer<DiscussionThreadStore> self(this);
    if (posting_) co_return false;
    if (const auto refusal = discussion_compose::refusal(input.text)) {
        emit toast(Tone::warning, *refusal);
        co_return false;
    }
    bool offline = false;
    try {
        if (deps_.isOnline) {
            auto check = deps_.isOnline();
            offline = !(co_await std::move(check));
        }
        if (!self) co_return false;
        if (offline) {
            const QString key = draftKey();
            if (!key.isEmpty() && deps_.saveOffline) {
                draftKey_ = key;
                auto save = deps_.saveOffline(key, input.text.trimmed());
                co_await std::move(save);
            }
        }
    } catch (const std::exception&) {
        offline = false;  // a failed check or save: try online
    }
    if (!self) co_return false;
    if (offline) {
        emit toast(Tone::warning, QStringLiteral("Offline — saved as draft. We'll publish when you're back online."));
        co_return false;
    }
    auto send = sendPost(std::move(input));
    const bool sent = co_await std::move(send);
    co_return sent;
}

QCoro::Task<bool> DiscussionThreadStore::sendPost(DiscussionComposeInput input) {
    QPointer<DiscussionThreadStore> self(this);
    QString qid = dr::text(lists_.thread, "question_id");
    if (qid.isEmpty()) qid = params_.questionId;
    // The headers are read where each call is made: a failed read before the look-up leaves the
    // thread unidentified, one before the post itself is a failed post ("Network error"), never
    // a publish that ends without a word.
    std::optional<HttpHeaders> h;
    if (qid.isEmpty() && !params_.mcqDisplayId.isEmpty()) {
        try {
            auto headersTask = headers();
            h = co_await std::move(headersTask);
            if (!self) co_return false;
            auto lookup = api_.lookupByMcqId(params_.mcqDisplayId, *h, DiscussionApi::kLookupTimeoutMs);
            const DiscussionReply r = co_await std::move(lookup);
            if (!self) co_return false;
            if (r.status == 200) {
                const Json data = r.data();
                qid = dr::text(data, "question_id");
                if (qid.isEmpty() && data.contains("discussion")) qid = dr::text(data["discussion"], "question_id");
            }
        } catch (const std::exception&) {
            if (!self) co_return false;
        }
    }
    const bool conceptThread = qid.isEmpty() && dr::text(lists_.thread, "kind") == QLatin1String("concept");
    QString discussionId = dr::text(lists_.thread, "_id");
    if (discussionId.isEmpty()) discussionId = params_.discussionId;
    if (!conceptThread && qid.isEmpty()) {
        emit toast(Tone::danger, QStringLiteral("Couldn't identify this MCQ. Pull to refresh and try again."));
        co_return false;
    }
    if (conceptThread && discussionId.isEmpty()) {
        emit toast(Tone::danger, QStringLiteral("Couldn't identify this thread. Pull to refresh and try again."));
        co_return false;
    }
    posting_ = true;
    emit changed();
    bool cleared = false;
    const bool opening = lists_.posts.isEmpty() && dr::trimmed(lists_.thread, "label").isEmpty();
    try {
        if (!h) {
            auto headersTask = headers();
            h = co_await std::move(headersTask);
            if (!self) co_return false;
        }
        if (input.uploadsPending) {
            emit toast(Tone::warning, QStringLiteral("Wait for attachments to finish uploading…"));
        } else {
            const Json body = buildBody(input, opening);
            auto call = conceptThread ? api_.postToThread(discussionId, body, *h) : api_.postToQuestion(qid, body, *h);
            const DiscussionReply r = co_await std::move(call);
            if (!self) co_return false;
            if (!r.body.is_object()) throw std::runtime_error("not a JSON object");
            const Json message = r.body.value("message", Json());
            if (!message.is_null() && !message.is_string()) throw std::runtime_error("message is not text");
            const QString messageText = dr::text(r.body, "message");
            if (r.succeeded()) {
                cleared = true;
                if (!qid.isEmpty() && deps_.invalidateCount) deps_.invalidateCount(qid);
                // The student's post is on record: the lists that count the thread's posts (its
                // card Back on the community) read them again.
                StudentActivity::instance().recordActivity();
                const Json data = r.data();
                // A thread record held from the load does not count this post yet; one taken from
                // this reply does.
                const bool counted = !lists_.thread.is_object();
                if (data.contains("thread") && data["thread"].is_object() && !lists_.thread.is_object()) lists_.thread = data["thread"];
                const bool post = data.contains("post") && data["post"].is_object();
                const bool held = messageText.toLower().contains(QLatin1String("under brief review")) || dr::flag(data, "hidden") ||
                                  (post && dr::flag(data["post"], "hidden"));
                // The room may have brought the post before this reply did: it is shown once.
                if (post && (dr::postId(data["post"]).isEmpty() || !findPost(dr::postId(data["post"])))) {
                    Json added = data["post"];
                    if (held) added["hidden_pending_review"] = true;
                    lists_.posts.prepend(added);
                    if (!counted && !held) countPosts(1);
                }
                // A draft kept for this thread is now said: it must not go out a second time.
                const QString key = draftKey();
                if (!key.isEmpty() && deps_.markPosted) startTask(QStringLiteral("discussion draft posted"), deps_.markPosted(key));
                const QString fallback = held ? QStringLiteral("Posted — under brief review before going public.")
                                              : QStringLiteral("Posted. Peers and faculty will reply here.");
                emit toast(held ? Tone::warning : Tone::success, messageText.isEmpty() ? fallback : messageText);
            } else {
                QString text = messageText;
                if (text.isEmpty()) text = dr::text(r.body, "error");
                emit toast(Tone::danger, text.isEmpty() ? QStringLiteral("Could not post") : text);
            }
        }
    } catch (const std::exception&) {
        if (!self) co_return false;
        emit toast(Tone::danger, QStringLiteral("Network error"));
    }
    posting_ = false;
    emit changed();
    co_return cleared;
}

QCoro::Task<QString> DiscussionThreadStore::hydrateDraft() {
    if (draftHydrated_) co_return QString();
    const QString key = draftKey();
    if (key.isEmpty() || !deps_.restoreText) co_return QString();
    draftKey_ = key;
    draftHydrated_ = true;
    try {
        auto find = deps_.restoreText(key);
        co_return co_await std::move(find);
    } catch (const std::exception&) {
        co_return QString();
    }
}

void DiscussionThreadStore::saveDraftIfDirty(const QString& composeText) {
    const QString key = draftKey_.isEmpty() ? draftKey() : draftKey_;
    if (key.isEmpty() || !deps_.keepUnsent) return;
    // A thread that closes after another student signed in (a sign-in that ended, then someone
    // else's) keeps nothing where that student would find it: the student it was opened for had
    // their drafts held when the other one signed in.
    const QString now = Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()).trimmed();
    if (!deps_.currentUserId.isEmpty() && !now.isEmpty() && now != deps_.currentUserId) return;
    // An emptied field replaces what was kept, so a cleared doubt does not come back.
    startTask(QStringLiteral("discussion keep unsent"), deps_.keepUnsent(key, composeText.trimmed()));
}
