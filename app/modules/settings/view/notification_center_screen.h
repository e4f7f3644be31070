#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include "app/services/notifications/notification_inbox_service.h"

class QHBoxLayout;
class QStackedLayout;
class QVBoxLayout;
namespace sheet_parts { class CtaButton; }

// "notificationcenter": the server's inbox one category at a time, grouped by day, with the
// unread count of each category on its chip; an entry opens its link through the deep-link
// router, and "Mark all read" clears the inbox.
class NotificationCenterScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationCenterScreen(QWidget* parent = nullptr);

    QString selectedCategory() const { return selected_; }
    bool loading() const { return loading_; }
    const NotificationInboxPage& page() const { return page_; }
    const QHash<QString, int>& categoryUnread() const { return unread_; }
    // The day headers shown, in order.
    QStringList groupTitles() const { return groups_; }
    // The chip of `key` was chosen.
    void selectCategory(const QString& key);
    // An entry was opened.
    void openItem(const NotificationItem& item);
    QCoro::Task<void> markAllRead();
    QCoro::Task<void> load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    QWidget* buildList();
    QWidget* buildEmpty();

    QPointer<NotificationInboxService> inbox_;
    QString selected_ = QStringLiteral("all");
    bool loading_ = true;
    bool started_ = false;
    quint64 loadSeq_ = 0;
    NotificationInboxPage page_;
    QHash<QString, int> unread_;
    QStringList groups_;
    QHBoxLayout* chips_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> shown_;
    sheet_parts::CtaButton* markAll_ = nullptr;
};
