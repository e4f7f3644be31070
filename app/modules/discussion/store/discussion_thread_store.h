#pragma once
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/api_service/discussion_api.h"
#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "app/modules/discussion/store/discussion_live_applier.h"
#include "app/modules/discussion/store/discussion_reply_state.h"

#include "app/services/socket/in_app_push_socket_service.h"

// The route arguments of one thread screen.
struct DiscussionThreadParams {
    QString questionId, mcqDisplayId, discussionId, initialPostId;
    // From the route's argument map: the initial post is the first of "postId", "initialPostId"
    // and "post_id", of any type, in its text form.
    static DiscussionThreadParams fromMap(const QVariantMap& args);
};

// One compose area's content as the publish sends it.
struct DiscussionComposeInput {
    QString text;
    QString label;
    QStringList imageUrls;
    bool uploadsPending = false;
    QString voiceUrl, voiceTranscript;
    int voiceDurationSeconds = 0;
    Json poll;  // {"question", "options": [{"text"}], "correct_index"}, or null for none
};

// The state of one open thread: loading it, its posts as live events change them, the AI answer
// being written, and publishing from its compose bar. The screen draws from it and forwards the
// student's intents; every reply is checked against the store still being alive.
class DiscussionThreadStore : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        HttpTransport* client = nullptr;                         // the app's when null
        QPointer<InAppPushSocketService> socket;                 // live events; none: no room joined
        std::function<QCoro::Task<HttpHeaders>()> headers;       // JSON headers with the sign-in token
        QString currentUserId;
        std::function<bool()> isTopMost;                         // the screen is the top-most route
        std::function<QCoro::Task<bool>()> isOnline;             // the connectivity check
        std::function<void(const QString& questionId)> invalidateCount;
        // Drafts: keeps unsent text under a key (replacing), saves an offline draft, finds the
        // text to restore, marks drafts of a key as sent after a post.
        std::function<QCoro::Task<void>(QString key, QString body)> keepUnsent;
        std::function<QCoro::Task<void>(QString key, QString body)> saveOffline;
        std::function<QCoro::Task<QString>(QString key)> restoreText;
        std::function<QCoro::Task<void>(QString key)> markPosted;
    };
    enum class Tone { success, warning, danger };

    DiscussionThreadStore(DiscussionThreadParams params, Dependencies deps, QObject* parent = nullptr);
    ~DiscussionThreadStore() override;

    const DiscussionThreadParams& params() const { return params_; }
    bool loading() const { return loading_; }
    QString loadError() const { return loadError_; }
    const Json& thread() const { return lists_.thread; }
    const QList<Json>& posts() const { return lists_.posts; }
    const Json& questionFull() const { return questionFull_; }
    const Json& mcq() const { return mcq_; }
    const QList<Json>& related() const { return related_; }
    QString sort() const { return sort_; }
    bool posting() const { return posting_; }
    // The stored drafts were looked up for this screen (once a key could be made).
    bool draftHydrated() const { return draftHydrated_; }
    const AiAnswerTracker& ai() const { return ai_; }
    QString anchorPostId() const { return anchorPostId_; }
    // The question id of the thread: the route's, else the thread record's.
    QString questionId() const;
    QString joinedQuestionId() const { return joined_; }
    // Posts the heading counts: the larger of the server's count and the visible posts.
    qint64 headingCount() const;
    QString draftKey() const;

    // Joins the room, subscribes and loads (first show).
    void start();
    // Reload; `silent` keeps a filled list on screen.
    void load(bool silent = false);
    void setSort(const QString& sort);
    // Publishes the compose content; resolves true when the compose area is to be cleared.
    QCoro::Task<bool> publish(DiscussionComposeInput input);
    // The text to put into an empty compose field once, or empty.
    QCoro::Task<QString> hydrateDraft();
    // Keeps unsent text for the next open (screen closing).
    void saveDraftIfDirty(const QString& composeText);
    const DiscussionReplyState& replies() const { return replies_; }
    // Opens the reply composer under a post, or closes it there (the screen empties its field).
    void toggleReplyComposer(const QString& postId);
    // Sends a reply to `parentId`; resolves true when the reply field is to be emptied.
    QCoro::Task<bool> submitReply(QString parentId, QString text);
    // Shows or hides a post's replies, fetching them the first time.
    void toggleReplies(const QString& postId);
    // Reacts with `emoji` at once and puts the post back as it was when the server refuses.
    void react(const QString& postId, const QString& emoji);
    // Reports another student's post with a reason key and optional notes.
    QCoro::Task<void> report(QString postId, QString reason, QString notes);
    // Votes in a post's poll; the post takes the server's poll (nothing shown before it answers).
    QCoro::Task<void> votePoll(QString postId, int optionIndex);
    bool pollVoting(const QString& postId) const { return pollVoting_.contains(postId); }
    // Follows or unfollows the thread at once, put back with a message when the server refuses.
    QCoro::Task<void> toggleFollow();
    // Deletes an own post (a tombstone until undone), undoes that, or edits its text and tag.
    QCoro::Task<void> deletePost(QString postId);
    QCoro::Task<void> undoDelete(QString postId);
    QCoro::Task<void> editPost(QString postId, QString text, QString tag);
    // Leaves the room and drops the subscriptions (screen closing).
    void close();

    void onLiveEvent(const DiscussionLiveEvent& event);
    void onSocketReconnected();

    static constexpr int kMismatchRetryMs = 800;
    static constexpr int kAnchorMs = 4000;
    // The posts a thread takes in live, beyond the page it loaded. A flood past it (a room
    // flooded with new posts) is not appended: one silent reload reads the thread instead, so
    // the list and the cards drawn for it stay bounded however long the flood lasts.
    static constexpr int kMaxLivePosts = 50;
    // Live changes are drawn as they come up to a few in a pause of kLiveRedrawMs; past them a
    // burst is drawn once at the end of each pause: each draw builds every post's card.
    static constexpr int kLiveRedrawMs = 100;
    static constexpr int kLiveRedrawsAtOnce = 3;
    // How long after the first post past the limit the thread is read again: a flood is caught
    // up with about once a second, not once per post.
    static constexpr int kCatchUpAfterMs = 1000;
    // The question ids whose view was counted in this run.
    static QSet<QString>& viewedThisSession();

signals:
    void changed();
    // Only the reactions of one post (top-level or reply) changed: its chips can take the new
    // counts where they stand, so their ease is seen, without the whole thread drawn anew.
    void reactionsChanged(const QString& postId, const Json& post);
    void toast(DiscussionThreadStore::Tone tone, const QString& text);
    void snackBar(const QString& text);
    // The deletion notice with its "Undo" action.
    void deletedNotice(const QString& postId);

private:
    QCoro::Task<void> runLoad(bool silent, int generation);
    QCoro::Task<void> loadPosts(DiscussionReply reply, const QString& failPrefix);
    void mergePosts(const Json& fetched);
    void afterLoad();
    void subscribe(const QString& questionId);
    QCoro::Task<void> loadRelated();
    QCoro::Task<void> hydrateMcqIfMissing();
    QCoro::Task<void> bumpViewCount();
    void maybeRetryOnMismatch();
    void maybeApplyAnchor();
    QCoro::Task<void> backfill(QString postId);
    QCoro::Task<void> reconnectCatchUp();
    // A silent reload to catch up with missed events; one asked for while another runs follows
    // it once, however many were asked for.
    void requestCatchUp();
    // Whether applying the event would append a post the list does not hold yet.
    bool appendsPost(const DiscussionLiveEvent& event) const;
    // A reply that arrived by the room (from another reader or device); true when it changed
    // what the thread shows.
    bool takeLiveReply(const DiscussionLiveEvent& event);
    // Moves the server's post count held in the thread record by `change`: the count was read at
    // the load, and what this screen saw happen since (a post shown or gone, a reply placed) is
    // on it as the server counts it, replies included.
    void countPosts(qint64 change);
    qint64 visiblePosts() const;
    void redrawSoon();
    QCoro::Task<HttpHeaders> headers();
    Json buildBody(const DiscussionComposeInput& input, bool opening) const;
    QCoro::Task<bool> sendPost(DiscussionComposeInput input);
    // The replies under a top-level post; `recount` also sets the post's count to the replies
    // the server listed (after a reply of one's own, which the room may have counted already).
    QCoro::Task<void> fetchReplies(QString postId, bool recount = false);
    // The "reply_count" of a top-level post of the list; 0 when it is not there.
    int replyCountOf(const QString& postId) const;
    QCoro::Task<void> sendReaction(QString postId, QString emoji, Json before);
    Json* findPost(const QString& postId);

    DiscussionThreadParams params_;
    Dependencies deps_;
    DiscussionApi api_;
    bool loading_ = true;
    QString loadError_;
    DiscussionThreadLists lists_;
    Json questionFull_;
    Json mcq_;
    QList<Json> related_;
    QString sort_ = QStringLiteral("new");
    bool posting_ = false;
    DiscussionReplyState replies_;
    QSet<QString> pollVoting_;
    AiAnswerTracker ai_;
    QString anchorPostId_;
    bool anchorApplied_ = false;
    int anchorGeneration_ = 0;  // the highlight's running end, outdated by a restart or the close
    bool mismatchRetried_ = false;
    bool mcqHydrating_ = false;
    bool draftHydrated_ = false;
    QString draftKey_;
    QString joined_;
    QMetaObject::Connection liveSubscription_;
    QMetaObject::Connection reconnectSubscription_;
    int loadGeneration_ = 0;
    int catchUpGeneration_ = 0;  // the catch-up load running, or 0
    bool catchUpAgain_ = false;
    int livePosts_ = 0;          // posts held outside the loaded page
    QTimer liveRedraw_;
    bool liveRedrawPending_ = false;
    int liveRedrawsInPause_ = 0;
    QTimer catchUpTimer_;
    bool closed_ = false;
};
