/*
 * Loads one discussion thread over HTTP, keeps it current from socket events and tells the screen
 * to redraw through changed(). A load resolves the thread and its question id, merges the fetched
 * posts into the held list, then runs follow-ups: question data, view count, anchor highlight and
 * a retry when count and posts disagree. Live events edit the same list directly, within a limit
 * past which a silent reload takes over. Generation counters tell a newer load, catch-up or
 * highlight from an outdated one. Coroutines can outlive the store, so they hold a QPointer to it.
 * close() ends the subscriptions and timers, and no load starts after it.
 */
#include "app/modules/discussion/store/discussion_thread_store.h"

#include "app/modules/discussion/store/discussion_log.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/services/socket/in_app_push_socket_service.h"

namespace dr = discussion_records;

namespace {

// An invalid or null value becomes an empty string, so the rest of the store needs just isEmpty()
// to detect a missing argument; a number such as 42 becomes "42".
QString variantText(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

}  // namespace

DiscussionThreadParams DiscussionThreadParams::fromMap(const QVariantMap& args) {
    DiscussionThreadParams p;
    p.questionId = variantText(args.value(QStringLiteral("questionId")));
    p.mcqDisplayId = variantText(args.value(QStringLiteral("mcqDisplayId")));
    p.discussionId = variantText(args.value(QStringLiteral("discussionId")));
    // Presence decides, not content: a "postId" key holding null ends the search with an empty id,
    // even if "post_id" has a value.
    for (const char* key : {"postId", "initialPostId", "post_id"})
        if (args.contains(QLatin1String(key))) {
            p.initialPostId = variantText(args.value(QLatin1String(key)));
            break;
        }
    return p;
}

// One set for the whole process, created on first use, so a thread opened again in a new store is
// not counted as a second view.
QSet<QString>& DiscussionThreadStore::viewedThisSession() {
    static QSet<QString> viewed;
    return viewed;
}

DiscussionThreadStore::DiscussionThreadStore(DiscussionThreadParams params, Dependencies deps, QObject* parent)
    : QObject(parent), params_(std::move(params)), deps_(std::move(deps)), api_(deps_.client) {
    // Trimmed because maybeApplyAnchor compares it with post ids by exact equality.
    anchorPostId_ = params_.initialPostId.trimmed();
    liveRedraw_.setSingleShot(true);
    // Ends one drawing pause. With nothing pending the timer stays stopped, and the next event
    // starts a fresh pause with its immediate draws. With a draw pending, another pause starts
    // with its allowance already used up, so events in it wait for its end. The timer restarts
    // before changed() is emitted, so an event raised by a slot already finds the pause running.
    connect(&liveRedraw_, &QTimer::timeout, this, [this] {
        if (closed_ || !std::exchange(liveRedrawPending_, false)) return;
        // Still a burst: the next pause draws once at its end too.
        liveRedrawsInPause_ = kLiveRedrawsAtOnce;
        liveRedraw_.start(kLiveRedrawMs);
        emit changed();
    });
    catchUpTimer_.setSingleShot(true);
    connect(&catchUpTimer_, &QTimer::timeout, this, &DiscussionThreadStore::requestCatchUp);
}

// A repeat after an explicit close() does nothing, because close() returns early once closed_ is
// set.
DiscussionThreadStore::~DiscussionThreadStore() { close(); }

QString DiscussionThreadStore::questionId() const {
    if (!params_.questionId.isEmpty()) return params_.questionId;
    return dr::text(lists_.thread, "question_id");
}

qint64 DiscussionThreadStore::visiblePosts() const {
    qint64 visible = 0;
    for (const Json& p : lists_.posts)
        if (dr::isVisible(p)) ++visible;
    return visible;
}

// With a server count of 12 and 10 visible posts loaded the heading shows 12; with a missing or
// smaller count the visible posts win.
qint64 DiscussionThreadStore::headingCount() const { return std::max(visiblePosts(), dr::count(lists_.thread, "post_count")); }

void DiscussionThreadStore::countPosts(qint64 change) {
    // Moves an existing count and never creates one: without a post_count from the server,
    // headingCount() relies on the visible posts.
    if (change == 0 || !lists_.thread.is_object() || !lists_.thread.contains("post_count")) return;
    // Clamped at zero, so a count of 0 moved by -1 stays 0.
    lists_.thread["post_count"] = std::max<qint64>(0, dr::count(lists_.thread, "post_count") + change);
}

QString DiscussionThreadStore::draftKey() const {
    const QString discussion = !params_.discussionId.isEmpty() ? params_.discussionId : dr::text(lists_.thread, "_id");
    return discussion_compose::draftKey(questionId(), discussion, params_.mcqDisplayId);
}

QCoro::Task<HttpHeaders> DiscussionThreadStore::headers() {
    if (deps_.headers) {
        auto task = deps_.headers();
        co_return co_await std::move(task);
    }
    // This fallback has no Authorization header, which bumpViewCount takes as a reason not to send
    // a view.
    co_return HttpHeaders{{"Content-Type", "application/json"}};
}

void DiscussionThreadStore::start() {
    // Joining before the load lets posts that arrive meanwhile enter the list, where mergePosts
    // keeps them. Without a question id from the route, the join waits until runLoad has found
    // one.
    if (!params_.questionId.isEmpty()) subscribe(params_.questionId);
    if (deps_.socket)
        reconnectSubscription_ = connect(deps_.socket, &InAppPushSocketService::reconnected, this, &DiscussionThreadStore::onSocketReconnected);
    load(false);
}

void DiscussionThreadStore::subscribe(const QString& questionId) {
    // The check on liveSubscription_ keeps the join to one. runLoad calls this again on each load
    // of a thread opened without a question id, and a second connection would handle each event
    // twice.
    if (!deps_.socket || questionId.isEmpty() || liveSubscription_) return;
    joined_ = questionId;
    deps_.socket->joinDiscussion(questionId);
    liveSubscription_ = connect(deps_.socket, &InAppPushSocketService::discussionEvent, this, [this, questionId](const DiscussionLiveEvent& e) {
        // Events for other questions are ignored here, so the handler can assume the event belongs
        // to this thread.
        if (e.questionId == questionId) onLiveEvent(e);
    });
}

void DiscussionThreadStore::close() {
    if (closed_) return;
    closed_ = true;
    disconnect(liveSubscription_);
    disconnect(reconnectSubscription_);
    // Outdates a highlight end still waiting on the app clock, which, unlike the two timers below,
    // is not stopped here.
    ++anchorGeneration_;
    liveRedraw_.stop();
    catchUpTimer_.stop();
    if (deps_.socket && !joined_.isEmpty()) deps_.socket->leaveDiscussion(joined_);
}

void DiscussionThreadStore::load(bool silent) {
    if (closed_) return;
    // The number is taken before the task starts, so an older load that is still running can see
    // at its end that it is no longer the newest.
    const int generation = ++loadGeneration_;
    startTask(QStringLiteral("discussion thread load"), runLoad(silent, generation));
}

void DiscussionThreadStore::setSort(const QString& sort) {
    if (sort == sort_) return;
    sort_ = sort;
    // Announced before the load so the screen can show the new choice without waiting for the
    // reply.
    emit changed();
    load(false);
}

QCoro::Task<void> DiscussionThreadStore::runLoad(bool silent, int generation) {
    // The store may be destroyed during any co_await. Members may be touched again only after self
    // has been checked, also in the catch blocks, because a failed request resumes there.
    QPointer<DiscussionThreadStore> self(this);
    loadError_.clear();
    // A silent load still shows the loading state when the list is empty, since there is nothing
    // to keep on screen.
    if (!(silent && !lists_.posts.isEmpty())) loading_ = true;
    emit changed();
    try {
        auto headersTask = headers();
        const HttpHeaders h = co_await std::move(headersTask);
        if (!self) co_return;
        // With just an mcqDisplayId the look-up has to come first: it supplies the thread record
        // from which questionId() then reads. A failure ends the load, because no posts can be
        // requested without it.
        if (params_.questionId.isEmpty() && !params_.mcqDisplayId.isEmpty()) {
            // Sent signed in: the look-up creates a missing thread, which the service allows
            // only to a known student.
            auto lookup = api_.lookupByMcqId(params_.mcqDisplayId, h);
            const DiscussionReply r = co_await std::move(lookup);
            if (!self) co_return;
            if (r.status != 200) throw std::runtime_error(QStringLiteral("lookup failed (%1)").arg(r.status).toStdString());
            const Json data = r.data();
            if (!data.contains("thread") || !data["thread"].is_object()) throw std::runtime_error("lookup failed (200)");
            lists_.thread = data["thread"];
        }
        // Skipped once a thread record is held, so later loads do not ask again. A failure here is
        // swallowed because the route's question id may still be enough; if it is not, the check
        // for a question id below ends the load with an error.
        if (!params_.discussionId.isEmpty() && !lists_.thread.is_object()) {
            try {
                auto byId = api_.threadById(params_.discussionId, h);
                const DiscussionReply r = co_await std::move(byId);
                if (!self) co_return;
                const Json data = r.data();
                if (r.status == 200 && data.contains("thread") && data["thread"].is_object()) {
                    lists_.thread = data["thread"];
                    if (data.contains("question_full") && data["question_full"].is_object()) questionFull_ = data["question_full"];
                    if (data.contains("mcq") && data["mcq"].is_object()) mcq_ = data["mcq"];
                }
            } catch (const std::exception&) {
                if (!self) co_return;
            }
        }
        const QString qid = questionId();
        // A concept thread has no question id, so its posts are fetched by thread id instead. With
        // neither a question id nor a concept thread there is nothing to fetch by.
        const bool conceptThread = qid.isEmpty() && lists_.thread.is_object() && dr::isConceptThread(lists_.thread);
        if (qid.isEmpty() && !conceptThread) throw std::runtime_error("no question id");
        if (!conceptThread) {
            auto fetch = api_.questionPosts(qid, sort_, h);
            DiscussionReply r = co_await std::move(fetch);
            if (!self) co_return;
            auto apply = loadPosts(std::move(r), QStringLiteral("posts fetch failed ("));
            co_await std::move(apply);
            // First point at which the question id is known when the route did not give one; on
            // later loads the call returns at once.
            if (params_.questionId.isEmpty()) subscribe(qid);
        } else {
            QString tid = dr::text(lists_.thread, "_id");
            if (tid.isEmpty()) tid = params_.discussionId;
            if (tid.isEmpty()) throw std::runtime_error("no thread id");
            auto fetch = api_.conceptPosts(tid, sort_, h);
            DiscussionReply r = co_await std::move(fetch);
            if (!self) co_return;
            auto apply = loadPosts(std::move(r), QStringLiteral("posts fetch failed ("));
            co_await std::move(apply);
        }
        if (!self) co_return;
        // Started on its own and not awaited, so the spinner does not wait for related items and a
        // failure there does not become loadError_.
        startTask(QStringLiteral("discussion related"), loadRelated());
    } catch (const std::exception& e) {
        if (!self) co_return;
        loadError_ = QString::fromUtf8(e.what());
    }
    if (!self) co_return;
    // An older load that ends after a newer one started leaves the spinner to the newer one.
    if (generation == loadGeneration_) loading_ = false;
    // Runs after failed loads too, and after loading_ is settled, because maybeApplyAnchor reads
    // that flag.
    afterLoad();
    emit changed();
    // Compared with this load's own number, so an ordinary load ending in between does not mark
    // the catch-up as done. The marker is cleared before asking again; otherwise requestCatchUp
    // would just set the flag once more.
    if (generation == catchUpGeneration_) {
        catchUpGeneration_ = 0;
        if (std::exchange(catchUpAgain_, false)) requestCatchUp();
    }
}

// Runs for question and concept threads alike; what it throws is caught in runLoad and becomes
// loadError_. failPrefix refers to a caller's temporary that is gone by the time the task is
// awaited. That works because a QCoro task runs at once up to its first suspension and this body
// has none; a co_await placed before the status check would break it.
QCoro::Task<void> DiscussionThreadStore::loadPosts(DiscussionReply r, const QString& failPrefix) {
    // A 404 counts as a thread without posts, not as an error, and leaves the held list as it is.
    if (r.status == 404) co_return;
    // A status of 500 gives "posts fetch failed (500)".
    if (r.status != 200) throw std::runtime_error((failPrefix + QString::number(r.status) + QLatin1Char(')')).toStdString());
    const Json data = r.data();
    if (!lists_.thread.is_object() && data.contains("discussion") && data["discussion"].is_object()) lists_.thread = data["discussion"];
    mergePosts(data.contains("posts") ? data["posts"] : Json::array());
    if (data.contains("question_full") && data["question_full"].is_object()) questionFull_ = data["question_full"];
    if (data.contains("mcq") && data["mcq"].is_object()) mcq_ = data["mcq"];
    co_return;
}

// Fetched posts come first in the server's order, followed by held posts it did not list. Held A,
// B, X merged with fetched B, A, C gives B, A, C, X. For a post in both, the fetched copy replaces
// the held one. A held post without an id cannot be matched and is dropped, or it would be
// repeated on each reload.
void DiscussionThreadStore::mergePosts(const Json& fetched) {
    QList<Json> merged;
    QSet<QString> ids;
    if (fetched.is_array())
        for (const Json& p : fetched) {
            if (!p.is_object()) continue;
            merged.append(p);
            if (const QString id = dr::postId(p); !id.isEmpty()) ids.insert(id);
        }
    // Posts that arrived live or by posting but lie outside the fetched page stay, the newest
    // of them up to the live limit: a flood's posts the server never lists do not pile up from
    // one reload to the next.
    QList<Json> outside;
    for (const Json& p : std::as_const(lists_.posts)) {
        const QString id = dr::postId(p);
        if (!id.isEmpty() && !ids.contains(id)) outside.append(p);
    }
    // Removes from the front, where the oldest are: of 53 outside posts the first 3 go and 50
    // stay.
    if (outside.size() > kMaxLivePosts) outside.remove(0, outside.size() - kMaxLivePosts);
    // Restarts the live allowance from what is really held outside the page: with 10 kept, 40 more
    // can be appended before onLiveEvent turns to reloading.
    livePosts_ = int(outside.size());
    lists_.posts = merged + outside;
}

// Called after each load, so each step has to decide for itself whether there is anything left to
// do.
void DiscussionThreadStore::afterLoad() {
    startTask(QStringLiteral("discussion mcq"), hydrateMcqIfMissing());
    ai_.rearmAfterLoad(lists_.posts, Clock::now());
    maybeRetryOnMismatch();
    maybeApplyAnchor();
    startTask(QStringLiteral("discussion view"), bumpViewCount());
}

QCoro::Task<void> DiscussionThreadStore::loadRelated() {
    QPointer<DiscussionThreadStore> self(this);
    // Prefers the id in the thread record over the route's, the reverse of questionId().
    QString qid = dr::text(lists_.thread, "question_id");
    if (qid.isEmpty()) qid = params_.questionId;
    if (qid.isEmpty()) co_return;
    try {
        auto h = headers();
        const HttpHeaders hh = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.related(qid, hh);
        const DiscussionReply r = co_await std::move(call);
        // Any other status keeps the related items already shown; the list is cleared only once a
        // good reply is in hand.
        if (!self || r.status != 200) co_return;
        related_.clear();
        const Json data = r.data();
        if (data.contains("items") && data["items"].is_array())
            for (const Json& item : data["items"])
                if (item.is_object()) related_.append(item);
        emit changed();
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> DiscussionThreadStore::hydrateMcqIfMissing() {
    QPointer<DiscussionThreadStore> self(this);
    // Either piece of question data is enough to skip the request. The flag is set before the
    // first suspension, so a second load ending meanwhile does not send the same request.
    if (mcqHydrating_ || mcq_.is_object() || questionFull_.is_object()) co_return;
    const QString qid = questionId();
    if (qid.isEmpty()) co_return;
    mcqHydrating_ = true;
    try {
        auto h = headers();
        const HttpHeaders hh = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.questionLite(qid, hh);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        const Json data = r.data();
        if (r.status == 200 && data.contains("question") && data["question"].is_object()) {
            questionFull_ = data["question"];
            mcq_ = DiscussionMcqBlock::mapFromQuestion(questionFull_);
            emit changed();
        }
    } catch (const std::exception&) {
        if (!self) co_return;
    }
    // Reached after a failed request as well, so the next load can try again.
    mcqHydrating_ = false;
}

QCoro::Task<void> DiscussionThreadStore::bumpViewCount() {
    QPointer<DiscussionThreadStore> self(this);
    QString qid = dr::text(lists_.thread, "question_id");
    if (qid.isEmpty()) qid = params_.questionId;
    if (qid.isEmpty() || viewedThisSession().contains(qid)) co_return;
    // Marked before the first suspension, so another load or another screen on the same question
    // does not count the view twice while this one is under way.
    viewedThisSession().insert(qid);
    auto h = headers();
    const HttpHeaders hh = co_await std::move(h);
    if (!hh.contains("Authorization")) co_return;
    try {
        auto call = api_.bumpView(qid, hh);
        co_await std::move(call);
    } catch (const std::exception&) {
        viewedThisSession().remove(qid);  // the next load tries again
    }
}

// Handles a thread whose record counts posts while the list came back empty, for instance
// post_count 3 and no posts. One silent reload per store follows after kMismatchRetryMs.
void DiscussionThreadStore::maybeRetryOnMismatch() {
    if (!loadError_.isEmpty() || !lists_.thread.is_object()) return;
    qint64 count = dr::count(lists_.thread, "post_count");
    // Covers a count sent as text: "3" becomes 3, while text that is no number becomes 0 and ends
    // the check below.
    if (count == 0 && lists_.thread.contains("post_count") && lists_.thread["post_count"].is_string())
        count = dr::text(lists_.thread, "post_count").toLongLong();
    if (count <= 0 || !lists_.posts.isEmpty()) return;
    QString dupe = dr::text(lists_.thread, "dupe_merge_source_id");
    qCDebug(lcDiscussion).noquote() << QStringLiteral("[thread] count/posts mismatch: post_count=%1, posts=0, dupe_merge_source_id=%2, retried=%3")
                              .arg(count).arg(dupe.isEmpty() ? QStringLiteral("(none)") : dupe, mismatchRetried_ ? "true" : "false");
    // Tested after the log line, so a mismatch that survives the retry is still logged, with
    // retried=true.
    if (mismatchRetried_) return;
    mismatchRetried_ = true;
    QPointer<DiscussionThreadStore> self(this);
    Clock::singleShot(kMismatchRetryMs, this, [self] {
        if (self) self->load(true);
    });
}

void DiscussionThreadStore::maybeApplyAnchor() {
    if (anchorApplied_ || anchorPostId_.isEmpty()) return;
    // An empty list while a newer load is running proves nothing about the post; that load's own
    // afterLoad decides.
    if (lists_.posts.isEmpty() && loading_) return;
    // Set before the search, so later reloads neither restart the highlight nor repeat the
    // message.
    anchorApplied_ = true;
    for (const Json& p : std::as_const(lists_.posts))
        if (dr::postId(p) == anchorPostId_) {
            // The highlight ends on the app clock; a newer start or the close outdates this one.
            const int generation = ++anchorGeneration_;
            QPointer<DiscussionThreadStore> self(this);
            Clock::singleShot(kAnchorMs, this, [self, generation] {
                if (!self || self->closed_ || generation != self->anchorGeneration_) return;
                self->anchorPostId_.clear();
                emit self->changed();
            });
            return;
        }
    anchorPostId_.clear();
    emit snackBar(QStringLiteral("The bookmarked reply is no longer here — showing the whole thread instead."));
}

// The order of the steps matters: the limit is checked before anything touches the list, and
// replies are taken out before the applier sees the event.
void DiscussionThreadStore::onLiveEvent(const DiscussionLiveEvent& event) {
    if (closed_) return;
    if (deps_.isTopMost && !deps_.isTopMost()) return;  // dropped, not queued: the next load catches up
    const bool appends = appendsPost(event);
    // Only events that would add a post are held back at the limit; changes to posts already held
    // still apply.
    if (appends && livePosts_ >= kMaxLivePosts) {
        // A running timer is not restarted, otherwise a steady flood would keep pushing the reload
        // away.
        if (!catchUpTimer_.isActive()) catchUpTimer_.start(kCatchUpAfterMs);
        return;
    }
    if (takeLiveReply(event)) {
        if (deps_.invalidateCount) deps_.invalidateCount(event.questionId);
        redrawSoon();
        return;
    }
    // List size and visible posts are measured separately because they can move apart: a post that
    // is hidden but stays in the list lowers post_count by 1 and leaves livePosts_ alone.
    const qsizetype before = lists_.posts.size();
    const qint64 visibleBefore = visiblePosts();
    const auto outcome = DiscussionLiveApplier::apply(lists_, ai_, event, Clock::now());
    if (lists_.posts.size() > before) ++livePosts_;
    countPosts(visiblePosts() - visibleBefore);
    if (outcome.invalidateCount && deps_.invalidateCount) deps_.invalidateCount(event.questionId);
    if (outcome.changed) redrawSoon();
}

// True means the event was a reply and is dealt with, even when placeLive did not place it; the
// caller must then not pass it to the applier. The post count moves only when the reply was
// placed.
bool DiscussionThreadStore::takeLiveReply(const DiscussionLiveEvent& event) {
    // A reply carries the post it answers; it belongs under that post, never at the end of the
    // thread's own list. One held already, or under a post this screen does not hold, is left
    // for the next load.
    if (event.type != QLatin1String("new_post") || !event.post.is_object() || dr::text(event.post, "parent_post_id").isEmpty()) return false;
    if (!replies_.placeLive(lists_.posts, event.post)) return true;
    countPosts(1);
    return true;
}

// False for an event without a usable post or id, and for one about a post already held, so
// neither is stopped by the live limit.
bool DiscussionThreadStore::appendsPost(const DiscussionLiveEvent& event) const {
    if (!event.post.is_object() || event.post.empty()) return false;
    const QString id = dr::postId(event.post);
    if (id.isEmpty()) return false;
    for (const Json& p : lists_.posts)
        if (dr::postId(p) == id) return false;
    return true;
}

void DiscussionThreadStore::redrawSoon() {
    // The first few events of a pause are drawn at once, as they come; those past them are
    // drawn together at its end.
    if (!liveRedraw_.isActive()) {
        liveRedrawsInPause_ = 0;
        liveRedraw_.start(kLiveRedrawMs);
    }
    // Five events within one pause give three immediate draws; the fourth and fifth set the
    // pending flag and share one draw when the timer fires.
    if (++liveRedrawsInPause_ <= kLiveRedrawsAtOnce) return emit changed();
    liveRedrawPending_ = true;
}

void DiscussionThreadStore::requestCatchUp() {
    if (closed_) return;
    // While one catch-up runs, further requests collapse into a flag: three of them lead to a
    // single extra load, started by runLoad when the running one ends.
    if (catchUpGeneration_ != 0) {
        catchUpAgain_ = true;
        return;
    }
    load(true);
    // Read after load(), which has just raised loadGeneration_, so it names the catch-up's own
    // load.
    catchUpGeneration_ = loadGeneration_;
}

void DiscussionThreadStore::onSocketReconnected() {
    if (closed_) return;
    startTask(QStringLiteral("discussion reconnect"), reconnectCatchUp());
}

QCoro::Task<void> DiscussionThreadStore::reconnectCatchUp() {
    QPointer<DiscussionThreadStore> self(this);
    // Text sent for a streaming answer while the socket was away will not be repeated, so each
    // such post fetches its current state by itself, apart from any reload.
    for (const Json& p : std::as_const(lists_.posts))
        if (dr::isStreamingAi(p) && !dr::postId(p).isEmpty()) startTask(QStringLiteral("discussion backfill"), backfill(dr::postId(p)));
    if (!ai_.aiTyping()) {
        requestCatchUp();  // events may have been missed while the socket was away
        co_return;
    }
    // While an AI answer is being written the reload is held back for two seconds, then the state
    // is checked again because the store may have closed or the answer ended.
    auto wait = Clock::sleep(2000);
    co_await std::move(wait);
    if (!self || closed_ || !ai_.aiTyping()) co_return;
    requestCatchUp();
}

// The id is taken by value because the coroutine outlives the caller's temporary string.
QCoro::Task<void> DiscussionThreadStore::backfill(QString postId) {
    QPointer<DiscussionThreadStore> self(this);
    try {
        auto h = headers();
        const HttpHeaders hh = co_await std::move(h);
        if (!self) co_return;
        auto call = api_.streamState(postId, hh);
        const DiscussionReply r = co_await std::move(call);
        if (!self || closed_ || r.status != 200 || !r.body.is_object() || !r.body.contains("data") || !r.body["data"].is_object()) co_return;
        const Json data = r.body["data"];
        // Searches the list anew after the reply, since a merge may have replaced it meanwhile; a
        // post no longer held is simply not found.
        for (Json& p : lists_.posts) {
            if (dr::postId(p) != postId) continue;
            p["content"] = dr::text(data, "content").toStdString();
            p["streaming"] = dr::flag(data, "streaming");
            // Without a new time in the reply the post keeps the one it has.
            if (data.contains("updated_at")) p["updated_at"] = data["updated_at"];
        }
        emit changed();
    } catch (const std::exception&) {
    }
}
