#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include "app/models/json_kit.h"
#include "app/modules/discussion/store/discussion_home_headers.h"
#include "app/modules/discussion/view/discussion_list_tab.h"

class DiscussionHomeTabBar;
class DiscussionInboxTab;
class DiscussionLeaderboardTab;
class QStackedLayout;
class ScreenTour;
namespace sheet_parts { class CtaButton; }

// The community home ("discussionHome", the dashboard's Community tab): the Inbox with its
// unread pill, the Trending, Recent and My thread lists and the Top contributors; a search
// button, the "Ask a doubt" button and a guided tour offered on opening. The tabs are made when
// first shown; the lists and the leaderboard keep their state, the inbox loads anew each time.
class DiscussionHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit DiscussionHomeScreen(QWidget* parent = nullptr);

    enum Tab { inboxTab = 0, trendingTab, recentTab, myTab, topTab, tabCount };
    int tab() const { return tab_; }
    void selectTab(int index);
    int unreadCount() const { return unreadCount_; }
    DiscussionHomeTabBar* tabBar() const { return tabBar_; }
    sheet_parts::CtaButton* askButton() const { return askButton_; }
    QWidget* searchButton() const { return searchButton_; }
    DiscussionInboxTab* inboxView() const;
    DiscussionLeaderboardTab* leaderboardView() const;
    // The shown list tab's threads and loading flag (empty and false on the other tabs).
    const QList<Json>& items() const;
    bool loading() const;

    // Reloads the unread count of the Inbox tab; failures keep the last count.
    QCoro::Task<void> refreshUnread();
    static const QList<DiscussionListTab::Mode>& listTabs();
    static const ScreenTour& tour();
    static constexpr int kTourOfferDelayMs = 800;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    QWidget* makeTab(int index);
    QCoro::Task<void> offerTour();
    void placeAskButton();

    DiscussionHomeHeaders headers_;
    int tab_ = -1;
    int unreadCount_ = 0;
    bool started_ = false;
    QList<QPointer<QWidget>> tabs_;
    DiscussionHomeTabBar* tabBar_ = nullptr;
    QStackedLayout* stack_ = nullptr;
    QWidget* searchButton_ = nullptr;
    sheet_parts::CtaButton* askButton_ = nullptr;
};
