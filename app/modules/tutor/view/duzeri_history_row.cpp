/*
 * Builds one row of the history list and turns mouse and keyboard input into two actions, a tap
 * and a long press. The look, the title and the line below it are fixed in the constructor, so a
 * change of selection takes a new row. The timer hold_ runs while the left button is down, and
 * held_ tells the release that the hold has already done its work. A right click and the
 * keyboard's shortcuts reach longPress() without the timer.
 */
#include "app/modules/tutor/view/duzeri_history_row.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/modules/tutor/store/duzeri_home_rules.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/press_and_hold.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kHistoryRowRadius = 10;
constexpr int kHistorySquare = 32;
}  // namespace

// The table is built once and searched in order; a kind it lacks, or an empty one, ends at the
// fallback below.
DuzeriHistoryRow::Kind DuzeriHistoryRow::kindOf(const QString& contextKind) {
    // The kinds keep their colours in both themes, so a student finds a kind by its colour.
    static const QList<QPair<QString, Kind>> kinds{
        {QStringLiteral("roleplay"), {QStringLiteral("theater_comedy"), QColor(0x8E, 0x24, 0xAA)}},
        {QStringLiteral("osce_viva"), {QStringLiteral("health_and_safety"), QColor(0x43, 0xA0, 0x47)}},
        {QStringLiteral("topic_deep_dive"), {QStringLiteral("travel_explore"), QColor(0x1E, 0x88, 0xE5)}},
        {QStringLiteral("mnemonic"), {QStringLiteral("psychology"), QColor(0xD8, 0x1B, 0x60)}},
        {QStringLiteral("diagram"), {QStringLiteral("account_tree"), QColor(0x00, 0x89, 0x7B)}},
        {QStringLiteral("mcq"), {QStringLiteral("quiz"), QColor(0xFB, 0x8C, 0x00)}},
        {QStringLiteral("mistake_debrief"), {QStringLiteral("error_outline"), QColor(0xE5, 0x39, 0x35)}},
    };
    for (const auto& [kind, look] : kinds)
        if (kind == contextKind) return look;
    return {QStringLiteral("chat_bubble_outline"), QColor(0x39, 0x49, 0xAB)};
}

QString DuzeriHistoryRow::metaLine(const DuzeriChat& chat, const QDateTime& now) {
    return QString::number(chat.totalMessages) + QStringLiteral(" msg · ") + duzeri_home_rules::historyAgo(chat.lastActivityAt, now);
}

DuzeriHistoryRow::DuzeriHistoryRow(const DuzeriChat& chat, Look look, const QDateTime& now, std::function<void()> onTap,
                                   std::function<void()> onLongPress, QWidget* parent)
    : Tappable(parent), look_(look), onTap_(std::move(onTap)), onLongPress_(std::move(onLongPress)), hold_(new QTimer(this)) {
    setObjectName(QStringLiteral("duzeriHistoryRow"));
    setCursor(Qt::PointingHandCursor);
    // Makes Qt deliver the right button to mousePressEvent() and not turn it into a context menu
    // request for this row or its parents.
    setContextMenuPolicy(Qt::PreventContextMenu);
    hold_->setSingleShot(true);
    hold_->setInterval(PressAndHold::kHoldMs);
    connect(hold_, &QTimer::timeout, this, &DuzeriHistoryRow::longPress);
    const QString title = chat.title.isEmpty() ? QStringLiteral("New chat") : chat.title;
    setAccessibleName(title);
    setAccessibleDescription(metaLine(chat, now));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(10);
    // Rows have a mark only in selection mode, so all of them carry a circle as soon as one chat
    // is chosen.
    if (look_.selecting) {
        auto* mark = new KitIconView(look_.selected ? QStringLiteral("check_circle") : QStringLiteral("radio_button_unchecked"), 20,
                                     look_.selected ? &AppTokens::accent : &AppTokens::muted, this);
        mark->setObjectName(QStringLiteral("duzeriHistoryMark"));
        row->addWidget(mark, 0, Qt::AlignVCenter);
    }
    row->addWidget(kindSquare(chat.contextKind), 0, Qt::AlignVCenter);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(4);
    if (chat.pinned) {
        auto* pin = new KitIconView(QStringLiteral("push_pin"), 14, &AppTokens::accent, this);
        pin->setObjectName(QStringLiteral("duzeriHistoryPin"));
        head->addWidget(pin);
    }
    auto* name = new KitText(title, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 600); }, this);
    name->setObjectName(QStringLiteral("duzeriHistoryTitle"));
    name->setSingleLine();
    head->addWidget(name, 1);
    column->addLayout(head);
    auto* meta = new KitText(metaLine(chat, now), [](const QObject* c) { return AppTokens::caption(c); }, this);
    meta->setObjectName(QStringLiteral("duzeriHistoryMeta"));
    meta->setSingleLine();
    column->addWidget(meta);
    row->addLayout(column, 1);
    row_ = row;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QWidget* DuzeriHistoryRow::kindSquare(const QString& contextKind) {
    const QColor colour = kindOf(contextKind).colour;
    auto* square = new RoundedBox([colour](const QObject*) { return kit_color::at(colour, 0.12); }, {}, 8, this);
    square->setObjectName(QStringLiteral("duzeriHistoryKind"));
    square->setFixedSize(kHistorySquare, kHistorySquare);
    auto* icon = new KitIconView(kindOf(contextKind).icon, 18, nullptr, square);
    icon->setFixedColor(colour);
    icon->setObjectName(QStringLiteral("duzeriHistoryKindIcon_") + kindOf(contextKind).icon);
    (new QVBoxLayout(square))->addWidget(icon, 0, Qt::AlignCenter);
    // A new layout starts with the style's margins; without them the 18-px icon has the whole
    // 32-px square to be centred in.
    square->layout()->setContentsMargins(0, 0, 0, 0);
    return square;
}

// The size comes from the layout made in the constructor, so row_ must be set before a hint is
// asked for.
QSize DuzeriHistoryRow::sizeHint() const { return row_->sizeHint(); }
QSize DuzeriHistoryRow::minimumSizeHint() const { return row_->minimumSize(); }

void DuzeriHistoryRow::tap() {
    if (onTap_) onTap_();
}

void DuzeriHistoryRow::longPress() {
    // Set before the callback, since the mouse button may still be down and its release must not
    // count as a tap too.
    held_ = true;
    setDown(false);
    // The action rebuilds the list and deletes this row: nothing after it.
    if (onLongPress_) onLongPress_();
}

void DuzeriHistoryRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return longPress();
    // A long press from the keyboard leaves held_ set with no release to clear it; without this
    // line the next click would be swallowed.
    held_ = false;
    if (event->button() == Qt::LeftButton) hold_->start();
    Tappable::mousePressEvent(event);
}

void DuzeriHistoryRow::mouseReleaseEvent(QMouseEvent* event) {
    // A release before the hold time is up disarms the timer, and the press stays a plain click.
    hold_->stop();
    // The release after a long press does nothing more.
    if (held_) {
        held_ = false;
        setDown(false);
        return;
    }
    Tappable::mouseReleaseEvent(event);
}

void DuzeriHistoryRow::leaveEvent(QEvent* event) {
    // Holding counts only while the pointer is over the row; coming back does not start the timer
    // again.
    hold_->stop();
    Tappable::leaveEvent(event);
}

void DuzeriHistoryRow::keyPressEvent(QKeyEvent* event) {
    // The keyboard's long press: the menu key, Shift+F10, or Shift with Enter or Space.
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    const bool menu = event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && shifted) ||
                      (shifted && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space));
    // Taken before Tappable sees the key, so Shift with Enter or Space does not also count as a
    // plain press.
    if (menu) return longPress();
    Tappable::keyPressEvent(event);
}

// A rounded row: tinted in the accent at 10 % while chosen, a faint ink wash while hovered.
void DuzeriHistoryRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in on each side, which leaves room for the smoothed edge: a row of 300 by 52 is
    // painted as 298 by 50.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    // Chosen wins over hovered: a chosen row keeps its tint under the pointer.
    if (look_.selected) p.setBrush(kit_color::at(AppTokens::accent(this), 0.10));
    else if (hovered()) p.setBrush(kit_color::at(AppTokens::ink(this), 0.04));
    else p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, kHistoryRowRadius, kHistoryRowRadius);
    paintFocusRing(p, box, kHistoryRowRadius);
}
