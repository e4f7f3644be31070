#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/modules/dashboard/view/notification_rows.h"

class HomeStore;
class IconButton;
class QVBoxLayout;

// The in-app notifications of the signed-in student, newest first, with "Clear all" after a
// confirmation. A view over the home store: it keeps no data of its own and follows the store's
// loading flag, list and connection.
class APP_EXPORT NotificationsScreen : public QWidget {
    Q_OBJECT
public:
    explicit NotificationsScreen(QWidget* parent = nullptr);

    NotificationsBody body() const { return body_; }
    const QList<NotificationRow>& rows() const { return rows_; }
    IconButton* clearButton() const { return clear_; }
    IconButton* backButton() const;

    // Asks first; "Yes" clears on the server and reloads before the dialog closes.
    QCoro::Task<void> confirmClear();
    // Loads the list again (pull down, F5 or Ctrl+R).
    QCoro::Task<void> reload();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HomeStore* store() const;
    QCoro::Task<void> firstLoad();
    static QCoro::Task<void> clearThenReload(QPointer<HomeStore> store);
    void rebuild();
    QWidget* buildBody(NotificationsBody body);

    QWidget* bar_ = nullptr;
    IconButton* clear_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> shown_;
    NotificationsBody body_ = NotificationsBody::placeholder;
    QList<NotificationRow> rows_;
    bool started_ = false;
    bool firstLoad_ = false;
};
