#include "app/modules/settings/view/notification_center_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include "app/helpers/decoration_painter.h"
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/responsive_helper.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/settings.h"
#include "app/modules/settings/store/notification_center_rules.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"

using sheet_parts::CtaButton;
namespace rules = notification_center_rules;

namespace {
namespace notification_center_detail {

QColor accentColor(rules::Accent a, const QObject* c) {
    switch (a) {
    case rules::Accent::success: return AppTokens::success(c);
    case rules::Accent::warning: return AppTokens::warning(c);
    case rules::Accent::danger: return AppTokens::danger(c);
    case rules::Accent::accent: break;
    }
    return AppTokens::accent(c);
}

// |stripe| [icon]  • Title (2 lines)
//                  body (3 lines)
//                  5m ago                      [Open →]
class NotificationCard : public Tappable {
public:
    NotificationCard(NotificationItem item, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), item_(std::move(item)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("notification_") + item_.id);
        setAccessibleName(item_.title);
        setAccessibleDescription(item_.body);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        row->setSpacing(Space::s12);
        const rules::Accent accent = rules::accentOf(item_);
        auto* tile = new sheet_parts::IconBadge(rules::entryIcon(item_.category), [accent](const QObject* c) { return accentColor(accent, c); },
                                                [accent](const QObject* c) { QColor s = accentColor(accent, c); s.setAlphaF(0.14); return s; }, 36, 18, 10, this);
        row->addWidget(tile, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s4);
        const bool unread = !item_.openedAt;
        auto* title = sheet_parts::text((unread ? QStringLiteral("● ") : QString()) + item_.title,
                                        [unread](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), unread ? 700 : 500); }, this);
        title->setMaxLines(2);
        col->addWidget(title);
        if (!item_.body.isEmpty()) {
            auto* body = settings_parts::muted(item_.body, this);
            body->setMaxLines(3);
            col->addWidget(body);
        }
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(settings_parts::muted(rules::relativeTime(item_.createdAt, Clock::now()), this), 1);
        if (!item_.actionLabel.isEmpty() && !item_.deepLink.isEmpty())
            bottom->addWidget(sheet_parts::text(item_.actionLabel + QStringLiteral(" →"),
                                                [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(AppTokens::accent(c)); }, this));
        col->addLayout(bottom);
        row->addLayout(col, 1);
        for (QWidget* child : findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        BoxDecoration d = AppTokens::cardDecoration(this);
        if (hovered()) d.fill = AppTokens::surface2(this);
        d.borderWidth = 0.5;
        DecorationPainter::paintBox(p, box, d);
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(box, 16, 16);
        p.setClipPath(clip);
        p.fillRect(QRectF(0, 0, 4, height()), accentColor(rules::accentOf(item_), this));
        p.restore();
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    NotificationItem item_;
    std::function<void()> onTap_;
};

}  // namespace notification_center_detail
}  // namespace

using namespace notification_center_detail;

NotificationCenterScreen::NotificationCenterScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationCenterScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new PageAppBar(QStringLiteral("Notifications"), this);
    markAll_ = new CtaButton(CtaButton::Kind::link, QStringLiteral("Mark all read"), {},
                             [this] { startTask(QStringLiteral("NotificationCenter.markAll"), markAllRead()); }, 36, bar);
    markAll_->setObjectName(QStringLiteral("centreMarkAll"));
    markAll_->setAccessibleName(QStringLiteral("Mark all read"));
    bar->addAction(markAll_);
    col->addWidget(bar);
    auto* content = new QWidget(this);
    content->setMaximumWidth(int(ResponsiveHelper::contentMaxWidth(this)));
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addWidget(content, 100);
    centred->addStretch(1);
    col->addLayout(centred, 1);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, Space::s12, 0, 0);
    inner->setSpacing(Space::s12);
    auto* chipScroll = new QScrollArea(content);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setWidgetResizable(true);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(52);
    chipScroll->viewport()->setAutoFillBackground(false);
    auto* chipRow = new QWidget(chipScroll);
    chips_ = new QHBoxLayout(chipRow);
    chips_->setContentsMargins(Space::s16, 0, Space::s16, 0);
    chips_->setSpacing(Space::s8);
    chipScroll->setWidget(chipRow);
    // The scroll area fills the widget it is given; the chips sit on the page's background.
    chipRow->setAutoFillBackground(false);
    inner->addWidget(chipScroll);
    body_ = new QVBoxLayout;
    inner->addLayout(body_, 1);
    rebuild();
}

void NotificationCenterScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    inbox_ = AppScope::find<NotificationInboxService>(this);
    startTask(QStringLiteral("NotificationCenter.load"), load());
}

QCoro::Task<void> NotificationCenterScreen::load() {
    QPointer<NotificationCenterScreen> self(this);
    loading_ = true;
    rebuild();
    const quint64 seq = ++loadSeq_;
    const QString category = selected_;
    NotificationInboxPage page;
    if (inbox_) {
        auto fetch = inbox_->fetch(100, category);
        page = co_await std::move(fetch);
    }
    // A page for a category that is no longer chosen, or an older load, is dropped.
    if (!self || seq != loadSeq_ || category != selected_) co_return;
    page_ = std::move(page);
    loading_ = false;
    if (category == QLatin1String("all")) unread_ = rules::deriveCategoryUnread(page_.items);
    rebuild();
}

void NotificationCenterScreen::selectCategory(const QString& key) {
    if (key == selected_) return;
    selected_ = key;
    startTask(QStringLiteral("NotificationCenter.load"), load());
}

void NotificationCenterScreen::openItem(const NotificationItem& item) {
    if (!item.openedAt) {
        unread_ = rules::markCategoryItemRead(unread_, item.category);
        rebuild();
    }
    if (auto* engagement = AppScope::find<NotificationEngagementService>(this)) {
        const QString id = !item.queueItemId.isEmpty() ? item.queueItemId : item.id;
        if (!id.isEmpty()) startTask(QStringLiteral("NotificationCenter.click"), engagement->trackClick(id));
    }
    // The router takes only the program's own scheme and the platform's web hosts; anything
    // else the server sends opens nothing.
    const QUrl link(item.deepLink.trimmed(), QUrl::StrictMode);
    if (item.deepLink.trimmed().isEmpty() || !link.isValid()) return;
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(link);
}

QCoro::Task<void> NotificationCenterScreen::markAllRead() {
    QPointer<NotificationCenterScreen> self(this);
    if (inbox_) {
        auto mark = inbox_->markAllRead();
        co_await std::move(mark);
    }
    if (!self) co_return;
    unread_.clear();
    rebuild();
    auto reload = load();
    co_await std::move(reload);
}

void NotificationCenterScreen::rebuild() {
    markAll_->setVisible(page_.unreadCount > 0);
    clearLayout(chips_);
    for (const rules::Category& c : rules::categories()) {
        const int count = rules::chipCount(unread_, c.key);
        const QString label = count > 0 ? c.label + QStringLiteral("  ") + rules::badgeText(count) : c.label;
        auto* chip = new CtaButton(c.key == selected_ ? CtaButton::Kind::outline : CtaButton::Kind::ghost, label, {},
                                   [this, key = c.key] { selectCategory(key); }, 40, chips_->parentWidget());
        chip->setObjectName(QStringLiteral("chip_") + c.key);
        chip->setAccessibleName(count > 0 ? QStringLiteral("%1, %2 unread").arg(c.label).arg(count) : c.label);
        chips_->addWidget(chip);
    }
    chips_->addStretch(1);
    if (shown_) {
        body_->removeWidget(shown_);
        shown_->deleteLater();
    }
    groups_.clear();
    if (loading_)
        shown_ = new SkeletonList(6, 84, QMargins(Space::s16, 0, Space::s16, Space::s16), this);
    else if (page_.items.isEmpty())
        shown_ = buildEmpty();
    else
        shown_ = buildList();
    body_->addWidget(shown_, 1);
}

QWidget* NotificationCenterScreen::buildList() {
    auto* host = new QWidget(this);
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, 0, Space::s16, Space::s24), Space::s8);
    // A pull (a scroll up past the top, F5 or Ctrl+R) loads the category again.
    auto* refresh = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.area, host);
    refresh->setObjectName(QStringLiteral("centreRefresh"));
    outer->addWidget(refresh);
    const QDate today = Clock::now().toLocalTime().date();
    for (const QString& group : rules::bucketOrder()) {
        QList<const NotificationItem*> members;
        for (const NotificationItem& item : page_.items)
            if (rules::bucket(item.createdAt, today) == group) members << &item;
        if (members.isEmpty()) continue;
        groups_ << group;
        page.column->addSpacing(Space::s8);
        page.column->addWidget(sheet_parts::text(group, [](const QObject* c) { return AppTokens::overline(c).withColor(AppTokens::muted(c)); }, page.body));
        for (const NotificationItem* item : members)
            page.column->addWidget(new NotificationCard(*item, [this, copy = *item] { openItem(copy); }, page.body));
    }
    page.column->addStretch(1);
    return host;
}

QWidget* NotificationCenterScreen::buildEmpty() {
    const rules::Category& c = rules::categoryOf(selected_);
    auto* host = new QWidget(this);
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(Space::s16, Space::s24, Space::s16, Space::s24);
    auto* panel = new settings_parts::Card(host);
    panel->setObjectName(QStringLiteral("centreEmpty"));
    panel->setMaximumWidth(520);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    col->addWidget(new KitIconView(c.emptyIcon, 40, &AppTokens::accent, panel), 0, Qt::AlignHCenter);
    auto* title = sheet_parts::text(c.emptyTitle, &AppTokens::titleMd, panel, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("centreEmptyTitle"));
    col->addWidget(title);
    col->addWidget(sheet_parts::text(c.emptyText, [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, panel, Qt::AlignCenter));
    if (c.offersPreferences) {
        auto* prefs = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Notification preferences"), QStringLiteral("tune"),
                                    [this] { kit_host::openRoute(this, settings::notificationPreferencesRoute()); }, 44, panel);
        prefs->setObjectName(QStringLiteral("centrePreferences"));
        prefs->setAccessibleName(QStringLiteral("Notification preferences"));
        col->addWidget(prefs);
    }
    outer->addWidget(panel, 0, Qt::AlignHCenter | Qt::AlignTop);
    outer->addStretch(1);
    return host;
}
