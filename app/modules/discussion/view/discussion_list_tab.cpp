#include "app/modules/discussion/view/discussion_list_tab.h"

#include <QPointer>
#include <QShortcut>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/api_service/discussion_api.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/view/discussion_my_stats_card.h"
#include "app/modules/discussion/view/discussion_thread_card_menu.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/sheet_parts.h"

namespace dr = discussion_records;

DiscussionListTab::DiscussionListTab(Mode mode, DiscussionHomeHeaders headers, QWidget* parent)
    : QWidget(parent), mode_(std::move(mode)), headers_(std::move(headers)) {
    setObjectName(QStringLiteral("DiscussionListTab"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    if (mode_.withStats) {
        auto* stats = new DiscussionMyStatsCard(headers_, nullptr, this);
        auto* holder = new QVBoxLayout;
        holder->setContentsMargins(Space::s16, Space::s12, Space::s16, 0);
        holder->addWidget(stats);
        page->addLayout(holder);
    }
    const PageScroll body = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, 96), Space::s12);
    column_ = body.column;
    // A pull past the top, F5 or Ctrl+R loads the list again.
    auto* pull = new AppRefresh([self = QPointer<DiscussionListTab>(this)]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto again = self->refresh();
        co_await std::move(again);
    }, body.area, this);
    pull->setObjectName(QStringLiteral("DiscussionListRefresh"));
    page->addWidget(pull, 1);
    auto* key = new QShortcut(QKeySequence::Refresh, this, [pull] { pull->refresh(); }, Qt::WidgetWithChildrenShortcut);
    Q_UNUSED(key);
    reload();
}

void DiscussionListTab::reload() { startTask(QStringLiteral("discussion list"), refresh()); }

QCoro::Task<void> DiscussionListTab::refresh() {
    items_.clear();
    error_.clear();
    loading_ = true;
    rebuild();
    auto task = load(++generation_);
    co_await std::move(task);
}

QCoro::Task<void> DiscussionListTab::load(int generation) {
    QPointer<DiscussionListTab> self(this);
    QList<Json> items;
    QString error;
    try {
        auto headersTask = headers_();
        const HttpHeaders headers = co_await std::move(headersTask);
        if (!self) co_return;
        auto call = DiscussionApi().send("GET", mode_.path, headers);
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        if (r.status != 200) throw std::runtime_error("status");
        const Json data = r.data();
        if (data.contains("items") && data["items"].is_array())
            for (const Json& item : data["items"])
                if (item.is_object()) items << item;
        if (mode_.sortByLastPost)
            std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) { return dr::text(a, "last_post_at") > dr::text(b, "last_post_at"); });
    } catch (const std::exception&) {
        if (!self) co_return;
        error = QStringLiteral("Couldn't load discussions. Pull to retry.");
    }
    if (!self || generation != generation_) co_return;  // reloaded meanwhile
    items_ = items;
    error_ = error;
    loading_ = false;
    rebuild();
}

void DiscussionListTab::rebuild() {
    clearLayout(column_);
    QWidget* body = column_->parentWidget();
    if (loading_) {
        column_->addWidget(new KitSpinner(28, 3, [](const QObject* c) { return AppTokens::accent(c); }, body), 0, Qt::AlignHCenter);
    } else if (!error_.isEmpty()) {
        column_->addWidget(sheet_parts::text(error_, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, body));
        auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                                 [this] { reload(); }, 40, body);
        column_->addWidget(retry, 0, Qt::AlignLeft);
    } else if (items_.isEmpty()) {
        auto* empty = sheet_parts::text(mode_.empty, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, body);
        empty->setObjectName(QStringLiteral("DiscussionListEmpty"));
        column_->addWidget(empty);
    } else {
        for (const Json& item : std::as_const(items_)) {
            auto* row = new DiscussionThreadRow(item, body);
            DiscussionThreadCardMenu::attach(row, this, [this] { reload(); });
            column_->addWidget(row);
        }
    }
    column_->addStretch(1);
}
