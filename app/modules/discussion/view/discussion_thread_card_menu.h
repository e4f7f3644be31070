#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_card_actions.h"
#include "app/widgets/kit_menu_row.h"

class DiscussionThreadRow;
namespace sheet_parts { class CtaButton; }

// The "More" button of a thread card in the community lists and what its entries do: open the
// thread (edit), delete the opening post with a confirmation and an undo notice, report it,
// copy the thread's link and share the thread. The list (`host`) reloads after a deletion or
// an undo the server took.
class DiscussionThreadCardMenu : public QObject {
    Q_OBJECT
public:
    DiscussionThreadCardMenu(DiscussionThreadRow* row, QWidget* host, std::function<void()> reload);

    // Puts the menu on `row`, for the list shown in `host`.
    static DiscussionThreadCardMenu* attach(DiscussionThreadRow* row, QWidget* host, std::function<void()> reload);
    // The thread is the student's own: the signed-in id is its opening post's author.
    static bool isMine(const Json& summary, const QString& currentUserId);

    sheet_parts::CtaButton* button() const { return button_; }
    // How the menu draws `entry`: its icon muted and its label in ink, both in the danger
    // colour for delete and report.
    static KitMenuRow::Props rowOf(const DiscussionCardActions::MenuEntry& entry, const QObject* context);
    // Runs one entry's action ("edit", "delete", "report", "copy_link", "share").
    void run(const QString& value);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open();
    void place();
    QCoro::Task<void> confirmAndDelete(QString opPostId);
    QCoro::Task<void> reportFromList(QString opPostId);
    // The actions shared by every card of `host` (one undo notice at a time).
    DiscussionCardActions* actions();

    QPointer<DiscussionThreadRow> row_;
    QPointer<QWidget> host_;
    std::function<void()> reload_;
    sheet_parts::CtaButton* button_ = nullptr;
};

// The notice after a deleted doubt: "Doubt deleted." with "Undo", kept at the bottom of the list
// until its action is used or another notice replaces it.
class DiscussionUndoNotice : public QWidget {
    Q_OBJECT
public:
    static DiscussionUndoNotice* show(QWidget* host, const QString& text, std::function<void()> onUndo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    DiscussionUndoNotice(QWidget* host, const QString& text, std::function<void()> onUndo);
    void place();
};
