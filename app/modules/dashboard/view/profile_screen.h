#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "app/modules/dashboard/store/user_stats_service.h"

class HomeStore;
class IconButton;
class KitText;
class QHBoxLayout;
class QVBoxLayout;
class SignOutService;

// The student's profile page ("profilev2"): who they are, four study numbers, the exam target,
// the account links and the way out — signing out of this device or of every device, after
// which nothing of the account is left for the next person and the app starts again at the
// splash screen.
class APP_EXPORT ProfileScreenV2 : public QWidget {
    Q_OBJECT
public:
    explicit ProfileScreenV2(QWidget* parent = nullptr);

    const UserStats& stats() const { return stats_; }
    // Loads the numbers again (they are loaded once after the page appears).
    QCoro::Task<void> refreshStats();
    // Asks how to sign out and does it; nothing when the sheet is dismissed or cancelled.
    QCoro::Task<void> confirmAndLogout();
    // Signs out (of every device when `allDevices`) and opens the splash screen alone.
    QCoro::Task<void> runLogout(bool allDevices);
    SignOutService* signOutService() const { return signOut_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    HomeStore* store() const;
    void rebuild();

    UserStats stats_;
    UserStatsService statsService_;
    SignOutService* signOut_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QWidget* content_ = nullptr;
    bool started_ = false;
};
