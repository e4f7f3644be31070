/*
 * Hosts the community's tabs under one heading: the inbox, three thread lists and the leaderboard,
 * with a search button and a floating ask button. The constructor lays out the frame but builds no
 * tab; the first showEvent opens the inbox, asks for the unread count and arms the tour offer.
 * After that the tab bar's chosen signal leads to selectTab, which builds a missing tab through
 * makeTab, keeps it in tabs_ and shows it in stack_. The coroutines hold the screen by QPointer,
 * since it can be destroyed while they wait.
 */
#include "app/modules/discussion/view/discussion_home_screen.h"

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/api_service/discussion_api.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/discussion.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_ask_doubt_sheet.h"
#include "app/modules/discussion/view/discussion_home_tab_bar.h"
#include "app/modules/discussion/view/discussion_inbox_tab.h"
#include "app/modules/discussion/view/discussion_leaderboard_tab.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/shell/duzeri_ask_button.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/screen_tour.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tab_page_column.h"

namespace dr = discussion_records;

Q_LOGGING_CATEGORY(lcDiscussionHome, "pelskora.discussion.home")

namespace {
// Shared by the steps in tour() and the marks in showEvent; a step finds its widget only if both
// use the same key.
const QString kTourTabs = QStringLiteral("community.tabs");
const QString kTourSearch = QStringLiteral("community.search");
const QString kTourAsk = QStringLiteral("community.ask");
}  // namespace

// The order is tied to the tab numbers: makeTab takes entry index - trendingTab, so Recent must be
// the tab right after Trending, and My the one after that. Recent reads the trending route too,
// limited by days=3.
const QList<DiscussionListTab::Mode>& DiscussionHomeScreen::listTabs() {
    static const QList<DiscussionListTab::Mode> tabs{
        {QStringLiteral("Trending"), QStringLiteral("/discussion/trending"),
         QStringLiteral("Nothing is trending yet — every \"Discuss\" tap on an MCQ adds to this list. Be the first."), false, false},
        {QStringLiteral("Recent"), QStringLiteral("/discussion/trending?days=3"),
         QStringLiteral("Quiet last 3 days. Tap any MCQ's \"Discuss\" button to start a thread."), true, false},
        {QStringLiteral("My"), QStringLiteral("/discussion/my"),
         QStringLiteral("You haven't started or joined any threads. Open an MCQ → tap Discuss → post your doubt. The AI tutor replies within seconds."), false,
         true},
    };
    return tabs;
}

const ScreenTour& DiscussionHomeScreen::tour() {
    static const ScreenTour t(QStringLiteral("community_home"), 2,
                              {{kTourTabs, QString(),
                                QStringLiteral("Inbox tracks replies on threads you participated in — the red badge shows unread. Trending / Recent / My / "
                                               "Top let you filter by mode.")},
                               {kTourSearch, QStringLiteral("Search threads"),
                                QStringLiteral("Search across every discussion — by title, body, topic tag, or mentioned MCQ ID.")},
                               {kTourAsk, QString(),
                                QStringLiteral("Stuck on something? Tap Ask a doubt — the post lands in Trending and notifies anyone whose topic matches "
                                               "yours.")}});
    return t;
}

DiscussionHomeScreen::DiscussionHomeScreen(QWidget* parent) : QWidget(parent), headers_(discussion_home_headers::app()) {
    setObjectName(QStringLiteral("DiscussionHomeScreen"));
    // One empty slot for each tab, because selectTab indexes tabs_ directly. A slot is filled when
    // its tab is first chosen.
    for (int i = 0; i < tabCount; ++i) tabs_ << QPointer<QWidget>();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The heading, the tab bar and the tabs share the tab pages' one column.
    auto* column = new TabPageColumn(Space::s16, this);
    page->addWidget(column, 1);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(Space::s16, Space::s16, Space::s16, 0);
    auto* title = sheet_parts::text(QStringLiteral("Community"), [](const QObject* c) { return AppTokens::titleLg(c); }, column->box());
    title->setObjectName(QStringLiteral("DiscussionHomeTitle"));
    titleRow->addWidget(title, 1);
    auto* search = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("search"),
                                              [this] { kit_host::openRoute(this, discussion::searchRoute()); }, 36, column->box());
    search->setFixedWidth(40);
    search->setAccessibleName(QStringLiteral("Search discussions"));
    search->setToolTip(QStringLiteral("Search discussions"));
    // Kept so that showEvent can mark the button as a tour stop.
    searchButton_ = search;
    titleRow->addWidget(search);
    column->column()->addLayout(titleRow);
    tabBar_ = new DiscussionHomeTabBar(column->box());
    connect(tabBar_, &DiscussionHomeTabBar::chosen, this, &DiscussionHomeScreen::selectTab);
    column->column()->addWidget(tabBar_);
    // The tabs keep the heading's edge: they are laid in from the column's sides, not padded
    // inside their scrolls, so the room a floating button takes beside a list never moves it off
    // the heading's line.
    auto* body = new QWidget(column->box());
    stack_ = new QStackedLayout(body);
    auto* inset = new QVBoxLayout;
    inset->setContentsMargins(Space::s16, 0, Space::s16, 0);
    inset->addWidget(body);
    column->column()->addLayout(inset, 1);
    // Its parent is the screen and no layout holds it, so placeAskButton has to set its place and
    // size by hand.
    askButton_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Ask a doubt"), QStringLiteral("help_outline"),
                                            [this] { startTask(QStringLiteral("ask a doubt sheet"), DiscussionAskDoubtSheet::show(this)); }, 48, this);
    askButton_->setObjectName(QStringLiteral("DiscussionAskButton"));
    askButton_->setAccessibleName(QStringLiteral("Ask a doubt"));
    askButton_->raise();
    FloatingClearance::track(askButton_, FloatingClearance::Room::below);
    // The tutor's Ask button, told the student is in the community; it keeps clear of "Ask a
    // doubt" in the bottom right corner.
    duzeri_ask_button::attach(this, 16, 90, DuzeriScreenContext{QStringLiteral("community"), Json::object(), false, QStringLiteral("Community")});
}

void DiscussionHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeAskButton();
    // The window's tour host is known once the screen is in its window.
    tour().mark(kTourTabs, tabBar_);
    tour().mark(kTourSearch, searchButton_);
    tour().mark(kTourAsk, askButton_);
    // Everything above runs at each show; what follows runs once, so coming back to the screen
    // keeps the tab the student left.
    if (started_) return;
    started_ = true;
    selectTab(inboxTab);
    startTask(QStringLiteral("discussion unread"), refreshUnread());
    QPointer<DiscussionHomeScreen> self(this);
    // The offer is skipped if the screen is hidden when the delay ends, and later shows do not arm
    // it again because started_ stays true.
    Clock::singleShot(kTourOfferDelayMs, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("community tour offer"), self->offerTour());
    });
}

// The floating button is measured again at a new text size (its label grows or shrinks) and
// asks its screen to lay it out: it takes its new size in its corner, not only at the next resize.
bool DiscussionHomeScreen::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest && askButton_) placeAskButton();
    return QWidget::event(event);
}

void DiscussionHomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAskButton();
}

// The floating button sits over the lists at the bottom right.
void DiscussionHomeScreen::placeAskButton() {
    const QSize hint = askButton_->sizeHint();
    // Keeps Space::s16 free at the right and the bottom. With that margin at 16, a 150 by 48
    // button on a 400 by 700 screen lands at x 234, y 636.
    askButton_->setGeometry(width() - hint.width() - Space::s16, height() - hint.height() - Space::s16, hint.width(), hint.height());
    askButton_->raise();
}

// Makes a new view at each call; selectTab is what keeps and reuses them. The screen is the parent
// only until stack_ takes the view in. The index must already be in range, since whatever is
// neither inbox nor top is looked up in listTabs().
QWidget* DiscussionHomeScreen::makeTab(int index) {
    if (index == inboxTab)
        return new DiscussionInboxTab(headers_, [self = QPointer<DiscussionHomeScreen>(this)]() -> QCoro::Task<void> {
            // The inbox tab keeps this closure and may call it late, so the screen is checked
            // first. self is not read again after the wait.
            if (!self) co_return;
            auto refresh = self->refreshUnread();
            co_await std::move(refresh);
        }, nullptr, this);
    if (index == topTab) return new DiscussionLeaderboardTab(headers_, nullptr, this);
    return new DiscussionListTab(listTabs().at(index - trendingTab), headers_, this);
}

void DiscussionHomeScreen::selectTab(int index) {
    // An unknown index changes nothing: neither the shown tab nor the bar's mark moves.
    if (index < 0 || index >= tabCount) return;
    // The inbox keeps nothing while another tab is shown: it is made anew (and loads) on return.
    if (index == inboxTab && tab_ != inboxTab && tabs_[inboxTab]) {
        // This happens on the way back to the inbox, not on leaving it, so the old view stays
        // hidden in the stack until then. Choosing the inbox while it is already shown keeps the
        // present view and does not reload it.
        stack_->removeWidget(tabs_[inboxTab]);
        tabs_[inboxTab]->deleteLater();
        // deleteLater leaves the object alive for now, so the QPointer would not be null yet;
        // without this reset the check below would find the old view and build no new one.
        tabs_[inboxTab] = nullptr;
    }
    if (!tabs_[index]) {
        tabs_[index] = makeTab(index);
        stack_->addWidget(tabs_[index]);
    }
    tab_ = index;
    stack_->setCurrentWidget(tabs_[index]);
    // selectTab is also called from showEvent, not just from the bar, so the bar is told which tab
    // is current.
    tabBar_->setCurrent(index);
    askButton_->raise();
}

DiscussionInboxTab* DiscussionHomeScreen::inboxView() const { return qobject_cast<DiscussionInboxTab*>(tabs_[inboxTab].data()); }
DiscussionLeaderboardTab* DiscussionHomeScreen::leaderboardView() const { return qobject_cast<DiscussionLeaderboardTab*>(tabs_[topTab].data()); }

// Gives the rows of the shown thread list. The inbox, the leaderboard and the time before a first
// tab give the shared empty list, which is static because a reference to it is returned.
const QList<Json>& DiscussionHomeScreen::items() const {
    static const QList<Json> none;
    auto* list = tab_ >= 0 ? qobject_cast<DiscussionListTab*>(tabs_[tab_].data()) : nullptr;
    return list ? list->items() : none;
}

// Covers the thread lists alone: on the inbox and the leaderboard it answers false even if they
// are fetching something.
bool DiscussionHomeScreen::loading() const {
    auto* list = tab_ >= 0 ? qobject_cast<DiscussionListTab*>(tabs_[tab_].data()) : nullptr;
    return list && list->loading();
}

// Fetches the unread count for the tab bar, at the first show and whenever the inbox tab asks. A
// failed request, a status other than 200 or a body that is not an object leaves the last count
// standing.
QCoro::Task<void> DiscussionHomeScreen::refreshUnread() {
    QPointer<DiscussionHomeScreen> self(this);
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        // The screen may have gone during the wait; from here on members are touched only after
        // such a check.
        if (!self) co_return;
        auto call = DiscussionApi().send("GET", QStringLiteral("/discussion/inbox/unread-count"), headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self || r.status != 200 || !r.body.is_object()) co_return;
        const Json data = r.data();
        if (data.contains("count") && !data["count"].is_number()) co_return;  // a count that is not a number changes nothing
        // The member and the bar are set together, so they show the same number.
        unreadCount_ = int(dr::count(data, "count"));
        tabBar_->setUnread(unreadCount_);
    } catch (const std::exception&) {
        // The pill keeps its last value.
    }
}

// Asks whether the student wants the tour and starts it on a yes. The prompt can stay open for
// long, so the screen must still exist and be visible before the tour begins.
QCoro::Task<void> DiscussionHomeScreen::offerTour() {
    QPointer<DiscussionHomeScreen> self(this);
    auto asked = maybePromptForTutorial(this, tour().featureId(), QStringLiteral("Tour the Community?"),
                                        QStringLiteral("25 seconds. Tabs (Inbox, Trending, Recent, My, Top), search, and the Ask-a-doubt FAB."));
    const bool yes = co_await std::move(asked);
    if (!yes || !self || !self->isVisible()) co_return;
    try {
        // The tour records itself as seen as it starts, so leaving after the first step counts.
        if (!tour().start(this)) throw std::runtime_error("no tour stop is on screen");
    } catch (const std::exception& e) {
        // A tour without a visible stop and one that throws both end here; the student sees no
        // error and the screen goes on as before.
        qCWarning(lcDiscussionHome).noquote() << QStringLiteral("[walkthrough] community tour failed: ") + QString::fromUtf8(e.what());
    }
}
