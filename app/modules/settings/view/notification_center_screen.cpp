/*
 * Shows notifications as cards under date headings, with a row of category chips above them.
 * load() fetches the chosen category into page_, and rebuild() remakes the chips and the body from
 * page_, unread_, selected_ and loading_, so a change to any of these shows up once rebuild() has
 * run. Picking a chip starts a new load, and a load that has been overtaken drops its answer.
 * Tapping a card lowers the unread count locally, reports the click and hands the link to the
 * router. Replaced bodies are deleted later, not at once, because the tap that causes the change
 * comes from a widget inside them.
 */
#include "app/modules/settings/view/notification_center_screen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <cmath>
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
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tappable.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/skeleton_list.h"

using sheet_parts::CtaButton;
namespace rules = notification_center_rules;

namespace {
namespace notification_center_detail {

// The accent case leaves the switch and shares the final return, which also gives any value
// outside the enum a colour. The object is passed on so that the token is looked up for the widget
// being painted.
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
    // The item is moved into item_ first, so the body must read item_ and not the parameter. The
    // card is a snapshot: its dot, title weight and time text are set here and change when a new
    // card is built.
    NotificationCard(NotificationItem item, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), item_(std::move(item)), onTap_(std::move(onTap)) {
        setObjectName(QStringLiteral("notification_") + item_.id);
        setAccessibleName(item_.title);
        setAccessibleDescription(item_.body);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s16, Space::s12, Space::s16, Space::s12);
        row->setSpacing(Space::s12);
        // The accent kind is captured by value and turned into a colour each time the badge asks,
        // so no fixed colour is stored. The tile is the same colour at 0.14 opacity.
        const rules::Accent accent = rules::accentOf(item_);
        auto* tile = new sheet_parts::IconBadge(rules::entryIcon(item_.category), [accent](const QObject* c) { return accentColor(accent, c); },
                                                [accent](const QObject* c) { QColor s = accentColor(accent, c); s.setAlphaF(0.14); return s; }, 36, 18, 10, this);
        row->addWidget(tile, 0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(Space::s4);
        const bool unread = !item_.openedAt;
        auto* head = new QHBoxLayout;
        head->setSpacing(Space::s6);
        if (unread) {
            auto* dot = new KitIconView(QStringLiteral("circle"), 8, &AppTokens::accent, this);
            dot->setObjectName(QStringLiteral("unreadDot"));
            // Level with the middle of the title's first line.
            auto* dotColumn = new QVBoxLayout;
            dotColumn->setContentsMargins(0, Space::s6, 0, 0);
            dotColumn->addWidget(dot);
            // The stretch takes up the extra height when the title wraps to two lines, so the dot
            // stays beside the first.
            dotColumn->addStretch(1);
            head->addLayout(dotColumn);
        }
        auto* title = sheet_parts::text(item_.title, [unread](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), unread ? 700 : 500); }, this);
        title->setObjectName(QStringLiteral("notificationTitle"));
        title->setMaxLines(2);
        head->addWidget(title, 1);
        col->addLayout(head);
        // An empty body adds no widget, which also avoids a second gap from the column's spacing.
        if (!item_.body.isEmpty()) {
            auto* body = mutedCaption(item_.body, this);
            body->setMaxLines(3);
            col->addWidget(body);
        }
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(mutedCaption(rules::relativeTime(item_.createdAt, Clock::now()), this), 1);
        // The pill needs both a label and a link. It has no click handler of its own: a tap on it
        // counts as a tap on the card.
        if (!item_.actionLabel.isEmpty() && !item_.deepLink.isEmpty()) {
            auto* pill = new RoundedBox([](const QObject* c) { return kit_color::at(AppTokens::accent(c), 0.12); }, nullptr, 10, this);
            pill->setObjectName(QStringLiteral("actionPill"));
            auto* inside = new QHBoxLayout(pill);
            inside->setContentsMargins(Space::s8, 2, Space::s8, 2);
            inside->addWidget(sheet_parts::text(item_.actionLabel + QStringLiteral(" →"),
                                                [](const QObject* c) { return sheet_parts::weighted(AppTokens::caption(c), 700).withColor(AppTokens::accent(c)); }, pill));
            bottom->addWidget(pill, 0, Qt::AlignRight);
        }
        col->addLayout(bottom);
        row->addLayout(col, 1);
        // Labels, icons and the pill would otherwise take the mouse themselves, so they are made
        // transparent to it and the card gets hover and clicks over its whole area. This has to
        // come last, because it reaches only the children that exist by now.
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
        // The stripe is a plain rectangle 4 wide. Clipping it to the card's rounded outline keeps
        // it from sticking out at the two left corners.
        QPainterPath clip;
        clip.addRoundedRect(box, 16, 16);
        p.setClipPath(clip);
        p.fillRect(QRectF(0, 0, 4, height()), accentColor(rules::accentOf(item_), this));
        // Drops the clip again, so the focus ring is not cut off by it.
        p.restore();
        if (focusRingShown(this)) paintFocusRing(p, box, 16);
    }

private:
    NotificationItem item_;
    std::function<void()> onTap_;
};


// One category of the chip row, 44 high: a pill tinted with the accent, with an accent border
// and label, while chosen; plain otherwise. An unread count sits after the label in a small
// accent pill with white digits.
//   ( Study  (3) )
class CategoryChip : public Tappable {
public:
    // Count and selection are fixed for the life of the chip; the screen makes new chips when
    // either changes.
    CategoryChip(QString key, QString label, int count, bool selected, std::function<void(const QString&)> onPick, QWidget* parent)
        : Tappable(parent), key_(std::move(key)), label_(std::move(label)), count_(count), selected_(selected), onPick_(std::move(onPick)) {
        setObjectName(QStringLiteral("chip_") + key_);
        // The badge is painted and not a widget, so its number is put into the accessible name:
        // label Study with count 3 reads "Study, 3 unread".
        setAccessibleName(count_ > 0 ? QStringLiteral("%1, %2 unread").arg(label_).arg(count_) : label_);
        setAccessibleDescription(selected_ ? QStringLiteral("selected") : QString());
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kHeight);
    }
    static constexpr int kHeight = 44;
    // An empty string stands for "no badge", and paintEvent() tests for exactly that. Counts of
    // zero or less give it.
    QString badge() const { return count_ > 0 ? rules::badgeText(count_) : QString(); }
    bool selected() const { return selected_; }
    // The text width is rounded up so that a fraction is not lost: 40.3 becomes 41. The measure
    // uses the same font as the painting, so a selected chip, being bolder, can ask for more room
    // than a plain one.
    QSize sizeHint() const override {
        const int badgeWidth = count_ > 0 ? Space::s6 + badgeSize().width() : 0;
        return QSize(int(std::ceil(QFontMetricsF(labelFont()).horizontalAdvance(label_))) + badgeWidth + 2 * Space::s16, kHeight);
    }
    // Equal minimum and preferred sizes keep the layout from squeezing chips; a row that is too
    // long scrolls sideways instead.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void tap() override { onPick_(key_); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = AppTokens::accent(this);
        // The pill is drawn 4 in from top and bottom, so a chip 44 high shows a pill of 36 with a
        // radius of 18, while the full 44 still takes taps.
        const QRectF box = QRectF(rect()).adjusted(1, 4, -1, -4);
        const double radius = box.height() / 2;
        QColor fill = selected_ ? kit_color::at(accent, 0.14) : AppTokens::surface(this);
        if (hovered() && !selected_) fill = kit_color::at(accent, 0.06);
        p.setPen(QPen(selected_ ? accent : AppTokens::border(this), 1));
        p.setBrush(fill);
        p.drawRoundedRect(box, radius, radius);
        const QFontMetricsF fm(labelFont());
        const QString count = badge();
        const QSizeF pill = count.isEmpty() ? QSizeF() : QSizeF(badgeSize());
        const double labelWidth = fm.horizontalAdvance(label_);
        // Label, gap and badge are centred as one group. In a chip 120 wide, a label of 50 without
        // a badge starts at 35.
        double x = (width() - labelWidth - (count.isEmpty() ? 0 : Space::s6 + pill.width())) / 2;
        p.setFont(labelFont());
        p.setPen(selected_ ? accent : AppTokens::ink(this));
        // The extra pixel of width leaves room for rounding, since the rectangle is otherwise
        // exactly as wide as the text.
        p.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
        if (!count.isEmpty()) {
            // x moves from the start of the label to the start of the badge, using the same gap
            // that sizeHint() counted.
            x += labelWidth + Space::s6;
            const QRectF badgeBox(x, (height() - pill.height()) / 2, pill.width(), pill.height());
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(badgeBox, badgeBox.height() / 2, badgeBox.height() / 2);
            p.setFont(badgeFont());
            p.setPen(Qt::white);
            p.drawText(badgeBox, Qt::AlignCenter, count);
        }
        paintFocusRing(p, box, radius);
    }

private:
    // Sizing and painting both take their font from here. If they used different ones, the label
    // would no longer fit the width that was asked for.
    QFont labelFont() const { return AppTokens::base(this, selected_ ? 700 : 600, 13).font; }
    QFont badgeFont() const { return AppTokens::base(this, 700, 10.5).font; }
    // The width is the rounded-up text plus padding, but at least 18. Short counts thus give a
    // full circle of 18 by 18, and longer ones stretch it into a pill.
    QSize badgeSize() const {
        const double text = QFontMetricsF(badgeFont()).horizontalAdvance(badge());
        return QSize(std::max(18, int(std::ceil(text)) + Space::s12), 18);
    }

    QString key_, label_;
    int count_ = 0;
    bool selected_ = false;
    std::function<void(const QString&)> onPick_;
};

}  // namespace notification_center_detail
}  // namespace

using namespace notification_center_detail;

// The order matters at the end: rebuild() uses markAll_, chips_ and body_, so all three are made
// before it is called. The inbox service is not looked up here but on the first show.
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
    // The content takes nearly all the width through its stretch of 100. Once it reaches its
    // maximum, the two outer stretches share what is left and keep it centred.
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
    chipScroll->setFixedHeight(CategoryChip::kHeight + Space::s8);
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
    // Later show events neither look up the service again nor reload; after the first show, loads
    // come from the chips, a pull or "Mark all read".
    if (started_) return;
    started_ = true;
    inbox_ = AppScope::find<NotificationInboxService>(this);
    startTask(QStringLiteral("NotificationCenter.load"), load());
}

// Sets the loading state and redraws before the wait, so the skeleton shows at once. Without an
// inbox service the page stays default-constructed, and the same path below runs without a wait.
QCoro::Task<void> NotificationCenterScreen::load() {
    QPointer<NotificationCenterScreen> self(this);
    loading_ = true;
    rebuild();
    // Each load takes the next number. If load 1 is still waiting when a chip starts load 2,
    // loadSeq_ is 2, and load 1 finds 1 != 2 and stops. The number is also needed for two loads of
    // the same category, which the category test alone cannot tell apart.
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
    // An overtaken load returns before this line, so the skeleton stays until the newest load has
    // its answer.
    loading_ = false;
    // The counts for all chips come from the unfiltered page. A page of one category says nothing
    // about the others, so deriving from it would wipe their badges; the earlier counts are kept
    // instead.
    if (category == QLatin1String("all")) unread_ = rules::deriveCategoryUnread(page_.items);
    rebuild();
}

void NotificationCenterScreen::selectCategory(const QString& key) {
    // Tapping the chosen chip again does not reload.
    if (key == selected_) return;
    // The key may refer to a string inside the tapped chip, and load() soon remakes the chips, so
    // it is copied before the load starts. load() also reads selected_ to know what to fetch.
    selected_ = key;
    startTask(QStringLiteral("NotificationCenter.load"), load());
}

// The item passed in by a card lives in that card's own handler. rebuild() replaces the card
// midway, yet the reference stays valid to the end because the old body is deleted only after
// control returns to the event loop.
void NotificationCenterScreen::openItem(const NotificationItem& item) {
    if (!item.openedAt) {
        unread_ = rules::markCategoryItemRead(unread_, item.category);
        rebuild();
    }
    // A push sent through the queue is reported by its queue item; an inbox entry of any other
    // origin only has its log id, which the server takes under its own field.
    if (auto* engagement = AppScope::find<NotificationEngagementService>(this)) {
        // One report at most is sent, and an item with neither id sends none. The task is not
        // awaited, so the link opens without waiting for the server.
        if (!item.queueItemId.isEmpty())
            startTask(QStringLiteral("NotificationCenter.click"), engagement->trackClick(item.queueItemId));
        else if (!item.id.isEmpty())
            startTask(QStringLiteral("NotificationCenter.click"), engagement->trackInboxClick(item.id));
    }
    // The router takes only the program's own scheme and the platform's web hosts; anything
    // else the server sends opens nothing.
    const QUrl link(item.deepLink.trimmed(), QUrl::StrictMode);
    // An item without a usable link stops here, after its count and click have been dealt with.
    // Strict parsing turns a malformed address into an invalid QUrl instead of trying to repair
    // it.
    if (item.deepLink.trimmed().isEmpty() || !link.isValid()) return;
    if (auto* router = AppScope::find<DeepLinkRouter>(this)) router->handle(link);
}

QCoro::Task<void> NotificationCenterScreen::markAllRead() {
    QPointer<NotificationCenterScreen> self(this);
    if (inbox_) {
        auto mark = inbox_->markAllRead();
        co_await std::move(mark);
    }
    // The page may have been closed during the request, and the lines below use its members.
    if (!self) co_return;
    // Clearing the counts here matters when a single category is chosen, because the load that
    // follows recomputes them only for "all".
    unread_.clear();
    rebuild();
    // Fetches the page again, since the cards' unread dots and the visibility of "Mark all read"
    // depend on page_ and not on unread_.
    auto reload = load();
    co_await std::move(reload);
}

// Remakes the chips and the body from the current members and keeps nothing from the previous
// ones, so it can be called at any time once the constructor has made the layouts.
void NotificationCenterScreen::rebuild() {
    // Visibility follows the count that came with the last stored page, not the local chip counts.
    markAll_->setVisible(page_.unreadCount > 0);
    clearLayout(chips_);
    for (const rules::Category& c : rules::categories()) {
        chips_->addWidget(new CategoryChip(c.key, c.label, rules::chipCount(unread_, c.key), c.key == selected_,
                                           [this](const QString& key) { selectCategory(key); }, chips_->parentWidget()));
    }
    // Takes up the free width, so the chips stay together at the left.
    chips_->addStretch(1);
    if (shown_) {
        body_->removeWidget(shown_);
        // A card's or button's handler may still be running inside this widget, so deleting it on
        // the spot would destroy the handler under its own feet.
        shown_->deleteLater();
    }
    // groups_ lists the headings on show. It is emptied for every kind of body, and buildList()
    // fills it again.
    groups_.clear();
    if (loading_)
        shown_ = new SkeletonList(6, 84, QMargins(Space::s16, 0, Space::s16, Space::s16), this);
    else if (page_.items.isEmpty())
        shown_ = buildEmpty();
    else
        shown_ = buildList();
    body_->addWidget(shown_, 1);
}

// Walks the page once per heading. The outer loop sets the order of the sections, and within a
// section the items keep the order they have in page_.
QWidget* NotificationCenterScreen::buildList() {
    auto* host = new QWidget(this);
    auto* outer = new QVBoxLayout(host);
    outer->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, 0, Space::s16, Space::s24), Space::s8);
    // A pull (a scroll up past the top, F5 or Ctrl+R) loads the category again.
    auto* refresh = new AppRefresh([this]() -> QCoro::Task<void> { return load(); }, page.area, host);
    refresh->setObjectName(QStringLiteral("centreRefresh"));
    outer->addWidget(refresh);
    // Taken once, in local time, so that all items are sorted against the same day even if
    // midnight passes while the list is built.
    const QDate today = Clock::now().toLocalTime().date();
    for (const QString& group : rules::bucketOrder()) {
        // These pointers lead into page_.items and are good only during this pass, because a later
        // load replaces page_.
        QList<const NotificationItem*> members;
        for (const NotificationItem& item : page_.items)
            if (rules::bucket(item.createdAt, today) == group) members << &item;
        // A heading without items is skipped altogether, along with its spacing.
        if (members.isEmpty()) continue;
        groups_ << group;
        page.column->addSpacing(Space::s8);
        page.column->addWidget(sheet_parts::text(group, &AppTokens::overline, page.body));
        // Each handler captures its own copy of the item, so a tap does not depend on page_ still
        // holding it.
        for (const NotificationItem* item : members)
            page.column->addWidget(new NotificationCard(*item, [this, copy = *item] { openItem(copy); }, page.body));
    }
    page.column->addStretch(1);
    return host;
}

// Takes its icon, title and text from the chosen category, so each filter can explain its own
// empty page. It is built whenever a finished load left no items, whatever the reason.
QWidget* NotificationCenterScreen::buildEmpty() {
    const rules::Category& c = rules::categoryOf(selected_);
    auto* host = new QWidget(this);
    auto* scroller = new QVBoxLayout(host);
    scroller->setContentsMargins(0, 0, 0, 0);
    // A short window still reaches the button: the panel scrolls.
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, Space::s24, Space::s16, Space::s24), 0);
    scroller->addWidget(page.area);
    QVBoxLayout* outer = page.column;
    auto* panel = new settings_parts::Card(page.body);
    panel->setObjectName(QStringLiteral("centreEmpty"));
    // On a wide window the panel stops at 520 and is centred by its alignment below; on a narrow
    // one it can shrink with the page.
    panel->setMaximumWidth(520);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(Space::s24, Space::s24, Space::s24, Space::s24);
    col->setSpacing(Space::s12);
    col->addWidget(new KitIconView(c.emptyIcon, 40, &AppTokens::accent, panel), 0, Qt::AlignHCenter);
    auto* title = sheet_parts::text(c.emptyTitle, &AppTokens::titleMd, panel, Qt::AlignCenter);
    title->setObjectName(QStringLiteral("centreEmptyTitle"));
    col->addWidget(title);
    col->addWidget(sheet_parts::text(c.emptyText, [](const QObject* o) { return AppTokens::body(o).withColor(AppTokens::muted(o)); }, panel, Qt::AlignCenter));
    // Categories without this flag show the icon and the texts alone, with no button.
    if (c.offersPreferences) {
        auto* prefs = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Notification preferences"), QStringLiteral("tune"),
                                    [this] { kit_host::openRoute(this, settings::notificationPreferencesRoute()); }, 44, panel);
        prefs->setObjectName(QStringLiteral("centrePreferences"));
        prefs->setAccessibleName(QStringLiteral("Notification preferences"));
        col->addWidget(prefs);
    }
    outer->addWidget(panel, 0, Qt::AlignHCenter | Qt::AlignTop);
    // The stretch takes the height left over, so the panel stays at the top of a tall window.
    outer->addStretch(1);
    return host;
}
