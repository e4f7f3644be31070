/*
 * Paints and wires the controls at the top of the home page: round icon buttons, the bell with its
 * unread badge, the greeting row and the search bar. Presses leave through callbacks given at
 * construction, so nothing here knows how a page is opened. The bell's number has one path: the
 * inbox signals a count, showCount turns it into badge text, and setBadge stores it and repaints.
 * A streak snapshot never sets the number itself; it can only make the bell ask the inbox again.
 */
#include "app/modules/dashboard/view/home_top_bar.h"

#include <QKeyEvent>

#include <QKeySequence>

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/store/home_rules.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/offline_status_chip.h"
#include "app/widgets/sheet_parts.h"

namespace home_top_bar {

CircleIconButton::CircleIconButton(QString icon, QString tooltip, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), onTap_(std::move(onTap)) {
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(40, 40);
}

void CircleIconButton::setBadge(const QString& badge) {
    // An unchanged badge costs no repaint and no second accessibility update, so callers may set
    // it as often as a count arrives.
    if (badge_ == badge) return;
    badge_ = badge;
    // The drawn pill means nothing to a screen reader, so the count is also given in words: "3"
    // becomes "3 unread", and an empty badge clears the description.
    setAccessibleDescription(badge_.isEmpty() ? QString() : badge_ + QStringLiteral(" unread"));
    update();
}

// ( icon )  a 36 circle centred in the 40 box; the badge (red pill, white count) over its
// top-right corner.
void CircleIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(2, 2, 36, 36);
    p.setPen(QPen(AppTokens::border(this), 0.8));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawEllipse(circle);
    KitIcon::paint(p, circle, icon_, AppTokens::ink(this), 19);
    if (focusRingShown(this)) paintFocusRing(p, circle, 18);
    if (badge_.isEmpty()) return;
    const TextStyle style = AppTokens::base(this, 700, 9.5, QColor(Qt::white));
    // The pill is the text plus 4 at each side, but never narrower than its height of 16: text 5
    // wide would give 13 and gets 16, a full circle, while text 18 wide gives 26.
    const double w = std::max(16.0, QFontMetricsF(style.font).horizontalAdvance(badge_) + 8);
    // The right edge is fixed to the widget's edge, so a longer count grows to the left over the
    // circle and is not cut off.
    const QRectF pill(width() - w, 0, w, 16);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::danger(this));
    p.drawRoundedRect(pill, 8, 8);
    p.setFont(style.font);
    p.setPen(style.color);
    p.drawText(pill, Qt::AlignCenter, badge_);
}

TopBarBell::TopBarBell(NotificationInboxService* inbox, DailyStreakService* streak, std::function<void()> onTap, QWidget* parent)
    : CircleIconButton(QStringLiteral("notifications"), QStringLiteral("Notifications"), std::move(onTap), parent), inbox_(inbox), streak_(streak) {
    setObjectName(QStringLiteral("TopBarBell"));
    // Without an inbox there is no count to show, so the streak is not followed either.
    if (!inbox) return;
    connect(inbox, &NotificationInboxService::unreadCountChanged, this, &TopBarBell::showCount);
    // The last known count fills the badge at once; the refresh that follows corrects it through
    // the signal, which is why the connection is made first.
    showCount(inbox->lastUnreadCount());
    refreshCount();
    if (!streak) return;
    connect(streak, &DailyStreakService::snapshotChanged, this, &TopBarBell::onStreak);
    onStreak();
}

void TopBarBell::refreshCount() {
    // The service is passed as a parameter, not captured: a coroutine keeps its parameters in its
    // own frame, while captures die with the lambda object. The answer is not used here, since the
    // badge changes through unreadCountChanged.
    startTask(QStringLiteral("bell unread count"), [](QPointer<NotificationInboxService> service) -> QCoro::Task<void> {
        if (!service) co_return;
        auto refresh = service->refreshUnreadCount();
        co_await std::move(refresh);
    }(inbox_));
}

// Only a change from no answer today to some asks again: a later answer changes nothing a
// notice says, and the first snapshot only tells where the day stands.
void TopBarBell::onStreak() {
    // With no snapshot yet the day stays unknown, which is not the same as "no answer today".
    if (!streak_ || !streak_->snapshot()) return;
    const bool answered = streak_->snapshot()->mcqsSolved > 0;
    // An empty optional does not equal false, so a first snapshot of 5 solved only records the
    // day. Going from 0 to 1 asks the inbox again, from 1 to 2 does not; a new day's snapshot of 0
    // sets it back to false, ready for the next first answer.
    if (answeredToday_ == false && answered) refreshCount();
    answeredToday_ = answered;
}

void TopBarBell::showCount(int count) { setBadge(home_rules::unreadBadge(count)); }

HomeTopBar::HomeTopBar(NotificationInboxService* inbox, DailyStreakService* streak, Actions actions, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeTopBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s20, Space::s16, Space::s20, Space::s8);
    row->setSpacing(Space::s8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(Space::s2);
    greeting_ = sheet_parts::text(QString(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    name_ = sheet_parts::text(QString(), [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleLg(c)); }, this);
    name_->setMaxLines(2);
    texts->addWidget(greeting_);
    texts->addWidget(name_);
    // The texts take all the spare width, which keeps the chip and the buttons together at the
    // right.
    row->addLayout(texts, 1);
    row->addWidget(new OfflineStatusChip(ConnectivitySources::app(), this), 0, Qt::AlignVCenter);
    // Each button's lambda keeps its own copy, because `actions` ends with the constructor. `open`
    // is called without a test, so it must be set.
    auto open = actions.open;
    bell_ = new TopBarBell(inbox, streak, [open] { open(QStringLiteral("notificationcenter")); }, this);
    vozaza_ = new CircleIconButton(QStringLiteral("psychology"), QStringLiteral("Daily Vozaza"), [open] { open(QStringLiteral("vozazasession")); }, this);
    vozaza_->setObjectName(QStringLiteral("DailyVozazaButton"));
    menu_ = new CircleIconButton(QStringLiteral("menu"), QStringLiteral("Menu"), actions.openMenu, this);
    menu_->setObjectName(QStringLiteral("MenuButton"));
    // The casts give the list one element type; the bell's pointer type differs from the other two
    // and the loop would not compile without them.
    for (QWidget* w : {static_cast<QWidget*>(bell_), static_cast<QWidget*>(vozaza_), static_cast<QWidget*>(menu_)})
        row->addWidget(w, 0, Qt::AlignVCenter);
}

void HomeTopBar::setGreeting(const QString& greeting, const QString& name) {
    greeting_->setText(greeting);
    name_->setText(name);
}

QString HomeTopBar::greetingText() const { return greeting_->text(); }
QString HomeTopBar::nameText() const { return name_->text(); }

SearchEntry::SearchEntry(std::function<void()> onTap, std::function<void(QString)> onType, QWidget* parent)
    : Tappable(parent), onTap_(std::move(onTap)), onType_(std::move(onType)) {
    setObjectName(QStringLiteral("SearchEntry"));
    setAccessibleName(QStringLiteral("Search"));
    setAccessibleDescription(QStringLiteral("Search MCQs, topics, notes, videos… (%1)").arg(shortcutLabel()));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A letter, digit or sign typed on the bar is the start of a search: it goes to the search's
// field. Space and Enter still press the bar; a key held with Ctrl, Alt or Meta is a shortcut.
void SearchEntry::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The order matters: at(0) needs a text that is not empty. Space counts as printable and so
    // needs its own test, while Enter gives a control character. Shift is not a chord, so a
    // capital letter starts a search too.
    if (onType_ && !chord && !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace()) {
        onType_(text);
        event->accept();
        return;
    }
    Tappable::keyPressEvent(event);
}

// The key cap names the shortcut as this system writes it: "Ctrl+K" on Windows and Linux (the
// Command key exists only on a Mac keyboard).
QString SearchEntry::shortcutLabel() { return QKeySequence(Qt::CTRL | Qt::Key_K).toString(QKeySequence::NativeText); }

// ( 🔍  Search MCQs, topics, notes, videos…             [Ctrl+K] )
void SearchEntry::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 0.8));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 24, 24);
    KitIcon::paint(p, QRectF(16, 0, 22, height()), QStringLiteral("search"), AppTokens::muted(this), 20);
    const TextStyle keyStyle = sheet_parts::weighted(AppTokens::caption(this).withColor(AppTokens::muted(this)), 600);
    const QString key = shortcutLabel();
    const double kw = QFontMetricsF(keyStyle.font).horizontalAdvance(key) + 14;
    // The cap ends 14 from the bar's right edge, with 7 of padding at each side of the shortcut.
    const QRectF cap(width() - 14 - kw, (height() - 24) / 2.0, kw, 24);
    p.setPen(QPen(AppTokens::border(this), 0.8));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(cap, 6, 6);
    p.setFont(keyStyle.font);
    p.setPen(keyStyle.color);
    p.drawText(cap, Qt::AlignCenter, key);
    const TextStyle hint = AppTokens::body(this).withColor(AppTokens::muted(this));
    p.setFont(hint.font);
    p.setPen(hint.color);
    // The hint starts after the icon and stops 8 before the key cap. In a bar 400 wide with a cap
    // of 64, the cap starts at 322 and the hint runs from 46 to 314, shortened with an ellipsis if
    // it needs more.
    const QRectF text(46, 0, cap.left() - 54, height());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(hint.font).elidedText(QStringLiteral("Search MCQs, topics, notes, videos…"), Qt::ElideRight, int(text.width())));
    if (focusRingShown(this)) paintFocusRing(p, box, 24);
}

}  // namespace home_top_bar
