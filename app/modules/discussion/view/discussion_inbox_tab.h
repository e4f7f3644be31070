#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_home_headers.h"

class DiscussionInbox;
class QVBoxLayout;

// The first tab of the community home: the student's discussion notifications with topic and
// label filters, today's challenge and "Mark all read". Opening a notification marks it read,
// refreshes the home's unread count and opens its thread. Made anew (and loaded) each time the
// home shows it.
class DiscussionInboxTab : public QWidget {
    Q_OBJECT
public:
    using RefreshUnread = std::function<QCoro::Task<void>()>;
    DiscussionInboxTab(DiscussionHomeHeaders headers, RefreshUnread refreshUnread, HttpTransport* client = nullptr, QWidget* parent = nullptr);

    DiscussionInbox* inbox() const { return inbox_; }
    QCoro::Task<void> open(Json item);
    QCoro::Task<void> markAllRead();

private:
    void rebuild();
    void focusChipIn(std::initializer_list<QWidget*> rows, const QString& label);
    void buildList(QWidget* body);

    DiscussionInbox* inbox_;
    RefreshUnread refreshUnread_;
    QVBoxLayout* filters_ = nullptr;
    QVBoxLayout* column_ = nullptr;
};
