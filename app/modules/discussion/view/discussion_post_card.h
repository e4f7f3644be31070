#pragma once
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"

class DiscussionPostBody;
class DiscussionReactionChip;
class KitText;
class QVBoxLayout;
class QVariantAnimation;

// One post of a thread: author line (name, role chip, time), the text, the streaming badge and
// cursor of an AI answer being written, the AI's metadata chips once it is done, and the counts.
// Drawn again from its record with `setPost` (live events change the record in place).
class DiscussionPostCard : public QWidget {
    Q_OBJECT
public:
    DiscussionPostCard(const Json& post, bool own, bool highlighted, QWidget* parent = nullptr);

    // What the thread hands a top-level card: its operations, the reply composer when it is open
    // under this post (hosted here, owned by the screen) and the replies shown. A nested reply
    // card gets `react` alone and shows no menu, actions row or replies.
    struct Actions {
        std::function<void(const QString& emoji)> react;
        std::function<void(int option)> vote;
        bool pollVoting = false;
        std::function<void()> reply, toggleReplies, report, edit, remove;
        // The menu entries every top-level card offers ("copy_text", "share_post", "bookmark",
        // "mark_best", "unmark_best"), and the reaction on one of its nested replies.
        std::function<void(const QString& value)> menuAction;
        std::function<void(const QString& replyId, const QString& emoji)> reactToReply;
        bool composerOpen = false;
        bool repliesExpanded = false;
        QList<Json> replies;
        QWidget* composer = nullptr;
    };
    void setActions(Actions actions);

    void setPost(const Json& post, bool own, bool highlighted);
    // Takes a record whose reactions alone changed: the chips standing take the new counts and
    // ease to them, the rest of the card stays as drawn. A card without chips is drawn anew.
    void showReactions(const Json& post);
    QString postId() const { return postId_; }
    // The text as shown (tests).
    QString contentText() const;
    // How far the anchored post's highlight box has come in, 0 to 1 (tests).
    qreal highlightLevel() const { return highlightLevel_; }

    // The chips under a finished AI answer: "Correct: …", "Concept: …", "Next: …" (empty ones left out).
    static QStringList aiMetadataChips(const Json& post);

    // One entry of the "More" menu: the value its choice hands on, its label and icon, and the
    // tone that says what it does (a plain entry has a muted icon on an ink label).
    struct MenuEntry {
        QString value, label, icon;
        enum class Tone { plain, danger, accent, success } tone = Tone::plain;
    };
    // The menu's entries for this post, in order, given which operations the thread handed in.
    static QList<MenuEntry> menuEntries(const Json& post, const Actions& actions);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void addTombstone();
    void addBadges();
    void addReactions();
    void addActionsRow();
    void addReplies();
    void openMenu();
    void moveHighlightTo(bool on);

    Json post_;
    QString postId_;
    bool own_ = false;
    bool highlighted_ = false;
    // The highlight box comes in (and goes) over a short run rather than at once.
    qreal highlightLevel_ = 0;
    QVariantAnimation* highlightRun_ = nullptr;
    Actions actions_;
    QVBoxLayout* column_ = nullptr;
    DiscussionPostBody* content_ = nullptr;
    KitText* tombstone_ = nullptr;
    QList<DiscussionReactionChip*> chips_;  // this card's own, not its replies'
};
