/*
 * Holds the posts, the sort order, the reply target and the busy flags for one question id as
 * plain members beside the child widgets. The private tasks are static coroutines that get a
 * QPointer to the sheet instead of `this`, because the sheet can be destroyed while one is
 * suspended and the pointer then reads as null. Outside code sees the state through the getters
 * and the settled() signal.
 */
#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/discussion_post.h"

class KitSpinner;
class McqReviewService;
class QComboBox;
class QVBoxLayout;
namespace sheet_parts {
class CtaButton;
class NoteField;
}

// Students discussing one question: the posts in "top" or "new" order, a composer for a post or
// a reply, upvotes and reports. An upvote changes a post only when the server took it.
class DiscussionSheet : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionSheet(QString questionId, McqReviewService* service = nullptr, QWidget* parent = nullptr);
    static QCoro::Task<void> show(QWidget* context, QString questionId);

    bool loading() const { return loading_; }
    bool sending() const { return sending_; }
    // Hands out a reference to the member, so it changes with the list; take a copy to keep the
    // posts across a later load.
    const QList<DiscussionPost>& posts() const { return posts_; }
    std::optional<QString> replyTarget() const { return replyTarget_; }
    void load();
    void setSort(const QString& sort);
    void setText(const QString& text);
    void send();
    void replyTo(const DiscussionPost& post);
    void clearReply();
    void toggleUpvote(const QString& postId);

signals:
    void settled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    McqReviewService* service();
    void refresh();
    QWidget* buildPost(const DiscussionPost& post, QWidget* parent);
    // All four tasks take their arguments by value: the copies live in the coroutine's own frame
    // and stay valid across a suspension, where a reference could dangle.
    static QCoro::Task<void> loadTask(QPointer<DiscussionSheet> self, QString sort);
    static QCoro::Task<void> sendTask(QPointer<DiscussionSheet> self, QString text, std::optional<QString> parent);
    static QCoro::Task<void> upvoteTask(QPointer<DiscussionSheet> self, QString postId);
    static QCoro::Task<void> reportTask(QPointer<DiscussionSheet> self, QString postId);

    QString questionId_;
    QPointer<McqReviewService> service_;
    QString sort_ = QStringLiteral("top");
    std::optional<QString> replyTarget_;
    QString replyLabel_;
    QList<DiscussionPost> posts_;
    // Starts true, so loading() already answers true for a sheet that has not loaded yet.
    bool loading_ = true;
    bool sending_ = false;
    bool started_ = false;
    int loadGeneration_ = 0;
    KitSpinner* spinner_;
    QWidget* body_;
    QVBoxLayout* list_;
    QWidget* replyStrip_;
    class KitText* replyText_;
    sheet_parts::NoteField* composer_;
    sheet_parts::CtaButton* sendButton_;
    QComboBox* sortBox_;
};
