#include "app/modules/discussion/view/discussion_home_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/api_service/discussion_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_thread_card_menu.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

const QList<DiscussionHomeScreen::ListTab>& DiscussionHomeScreen::listTabs() {
    static const QList<ListTab> tabs{
        {QStringLiteral("Trending"), QStringLiteral("/discussion/trending"),
         QStringLiteral("Nothing is trending yet — every \"Discuss\" tap on an MCQ adds to this list. Be the first."), false},
        {QStringLiteral("Recent"), QStringLiteral("/discussion/trending?days=3"),
         QStringLiteral("Quiet last 3 days. Tap any MCQ's \"Discuss\" button to start a thread."), true},
        {QStringLiteral("My"), QStringLiteral("/discussion/my"),
         QStringLiteral("You haven't started or joined any threads. Open an MCQ → tap Discuss → post your doubt. The AI tutor replies within seconds."), false},
    };
    return tabs;
}

DiscussionHomeScreen::DiscussionHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionHomeScreen"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* head = new QVBoxLayout;
    head->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s8);
    head->setSpacing(Space::s12);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(sheet_parts::text(QStringLiteral("Community"), [](const QObject* c) { return AppTokens::titleLg(c); }, this), 1);
    auto* searchButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("search"),
                                                    [this] { kit_host::openRoute(this, QStringLiteral("discussionSearch")); }, 36, this);
    searchButton->setFixedWidth(40);
    searchButton->setAccessibleName(QStringLiteral("Search discussions"));
    searchButton->setToolTip(QStringLiteral("Search discussions"));
    titleRow->addWidget(searchButton);
    head->addLayout(titleRow);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(Space::s8);
    for (int i = 0; i < listTabs().size(); ++i) {
        auto* b = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, listTabs()[i].title, QString(), [this, i] { selectTab(i); }, 34, this);
        b->setAccessibleName(listTabs()[i].title + QStringLiteral(" threads"));
        tabButtons_ << b;
        tabs->addWidget(b);
    }
    tabs->addStretch(1);
    head->addLayout(tabs);
    page->addLayout(head);
    const PageScroll body = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), Space::s12);
    column_ = body.column;
    page->addWidget(body.area, 1);
}

void DiscussionHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    selectTab(0);
}

void DiscussionHomeScreen::selectTab(int index) {
    if (index < 0 || index >= listTabs().size()) return;
    tab_ = index;
    items_.clear();
    error_.clear();
    loading_ = true;
    rebuild();
    startTask(QStringLiteral("discussion list"), load(++generation_));
}

QCoro::Task<void> DiscussionHomeScreen::load(int generation) {
    QPointer<DiscussionHomeScreen> self(this);
    const ListTab tab = listTabs()[tab_];
    QList<Json> items;
    QString error;
    try {
        auto headersTask = ApiService().standardHeaders(ApiService::TokenMode::WhenPresent);
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = DiscussionApi().send("GET", tab.path, headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status != 200) throw std::runtime_error("status");
        const Json data = r.data();
        if (data.contains("items") && data["items"].is_array())
            for (const Json& item : data["items"])
                if (item.is_object()) items << item;
        if (tab.sortByLastPost)
            std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) { return dr::text(a, "last_post_at") > dr::text(b, "last_post_at"); });
    } catch (const std::exception&) {
        if (!self) co_return;
        error = QStringLiteral("Couldn't load discussions. Pull to retry.");
    }
    if (!self || generation != generation_) co_return;  // another tab was chosen meanwhile
    items_ = items;
    error_ = error;
    loading_ = false;
    rebuild();
}

void DiscussionHomeScreen::rebuild() {
    for (int i = 0; i < tabButtons_.size(); ++i)
        tabButtons_[i]->setKind(i == tab_ ? sheet_parts::CtaButton::Kind::accent : sheet_parts::CtaButton::Kind::outline);
    clearLayout(column_);
    QWidget* body = column_->parentWidget();
    if (loading_) {
        column_->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, body), 0, Qt::AlignHCenter);
    } else if (!error_.isEmpty()) {
        column_->addWidget(sheet_parts::text(error_, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, body));
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 [this] { selectTab(tab_); }, 40, body);
        column_->addWidget(retry, 0, Qt::AlignLeft);
    } else if (items_.isEmpty()) {
        auto* empty = sheet_parts::text(listTabs()[tab_].empty, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, body);
        empty->setObjectName(QStringLiteral("DiscussionListEmpty"));
        column_->addWidget(empty);
    } else {
        for (const Json& item : std::as_const(items_)) {
            auto* row = new DiscussionThreadRow(item, body);
            DiscussionThreadCardMenu::attach(row, this, [this] { selectTab(tab_); });
            column_->addWidget(row);
        }
    }
    column_->addStretch(1);
}
