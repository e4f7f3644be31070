#pragma once
#include <QSet>
#include <QPointer>
#include <QWidget>

#include "app/modules/discussion/store/discussion_thread_store.h"
#include "app/modules/discussion/view/discussion_post_card.h"

class DiscussionComposeAssist;
class DiscussionComposeBar;
class DiscussionComposeExtras;
class DiscussionPostMenu;
class DiscussionInlineReplyComposer;
class DiscussionPostCard;
class KitText;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
}

// The discussion of one MCQ or concept doubt: the question, the posts as they arrive live, the
// AI answer being written, and the compose bar. Loads on first show; closing keeps the unsent
// text for the next open and leaves the thread's room.
class DiscussionThreadScreen : public QWidget {
    Q_OBJECT
public:
    // `deps`: tests pass their own; the screen fills what is missing from its scope on first show.
    explicit DiscussionThreadScreen(DiscussionThreadParams params, QWidget* parent = nullptr);
    DiscussionThreadScreen(DiscussionThreadParams params, DiscussionThreadStore::Dependencies deps, QWidget* parent = nullptr);
    ~DiscussionThreadScreen() override;

    DiscussionThreadStore* store() const { return store_; }
    DiscussionComposeBar* composeBar() const { return compose_; }
    DiscussionComposeExtras* composeExtras() const { return extras_; }
    QList<DiscussionPostCard*> postCards() const;
    DiscussionInlineReplyComposer* replyComposer() const { return replyComposer_; }
    DiscussionComposeAssist* assist() const;
    // The view state's summary line ("3 posts", "Loading…", the error) (tests).
    QString statusText() const;

    // The dependencies the app gives a thread screen under `context`.
    static DiscussionThreadStore::Dependencies appDependencies(QWidget* context);
    // The heading over the posts: "Discussions (12)".
    static QString headingText(qint64 count);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void rebuild();
    void showReactions(const QString& postId, const Json& post);
    // Whether the thread has a question card to show (and it was added).
    bool addQuestionCard();
    void addPosts();
    void addSortRow();
    void addErrorBody(const QString& error);
    QWidget* emptyCard();
    void post();
    void followExamTextSize();
    QCoro::Task<void> leave();
    void showToast(DiscussionThreadStore::Tone tone, const QString& text);
    QCoro::Task<void> hydrateDraft();
    QCoro::Task<void> runPost();
    DiscussionPostCard::Actions cardActions(const Json& post, bool own);
    void toggleReplyComposer(const QString& postId);
    QCoro::Task<void> runReply(QString parentId);
    QCoro::Task<void> runReport(QString postId);
    QCoro::Task<void> runDelete(QString postId);
    QCoro::Task<void> runEdit(QString postId);
    void showDeletedNotice(const QString& postId);
    void showSnackBar(const QString& text, int durationMs);
    // The mention, similar-thread and tag helpers above the compose bar.
    void startAssist();
    void rebuildAssist();
    void pickMention(const Json& user);
    void runMenuAction(const QString& postId, const QString& value);
    void shareThread();
    // The focused control of a post card, by the post and the control's name, across a rebuild.
    struct FocusedControl {
        QString postId;
        QString name;
        bool valid() const { return !postId.isEmpty(); }
    };
    FocusedControl focusedControl() const;
    void refocus(const FocusedControl& control);
    // Keeps the list as high as it is across a rebuild, so its scrolled place holds; the focus
    // goes back to the control that had it once the new cards are on show.
    void holdListHeight();
    void releaseListHeight(int scrollAt, FocusedControl focused);
    // Brings the just-opened reply field into view with the focus in it.
    void revealComposer();

    DiscussionThreadParams params_;
    DiscussionThreadStore::Dependencies deps_;
    bool depsGiven_ = false;
    QPointer<DiscussionThreadStore> store_;
    bool started_ = false;
    KitText* title_ = nullptr;
    KitText* subtitle_ = nullptr;
    KitText* status_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    int listHold_ = 0;  // rebuilds that held the list's height; the newest lets go
    bool revealComposer_ = false;  // the reply field was just opened: shown and focused once on show
    QVBoxLayout* column_ = nullptr;
    DiscussionComposeBar* compose_ = nullptr;
    DiscussionComposeExtras* extras_ = nullptr;
    bool questionExpanded_ = true;
    bool leaving_ = false;  // a leave the student confirmed is on its way past the back guard
    DiscussionInlineReplyComposer* replyComposer_ = nullptr;
    QWidget* undoBar_ = nullptr;
    sheet_parts::CtaButton* follow_ = nullptr;
    sheet_parts::CtaButton* share_ = nullptr;
    QString undoPostId_;
    // The posts that have made their entrance in this screen (by id).
    QSet<QString> enteredPostIds_;
    QPointer<DiscussionComposeAssist> assist_;
    QPointer<DiscussionPostMenu> menu_;
    QWidget* assistHost_ = nullptr;
    QHBoxLayout* bar_ = nullptr;
    QWidget* search_ = nullptr;
    QWidget* body_ = nullptr;  // everything under the app bar, drawn at the exam text size
};
