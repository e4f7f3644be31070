/*
 * Lays out a header button, a divider and, while open, a body in one column, and paints the card
 * behind them. The constructor builds only the frame: there is no summary or body until the first
 * setOpen call. A press on the header just runs `onToggle` and changes nothing here, so the owner
 * has to answer it with setOpen, which discards the part on show and asks the matching factory for
 * the other.
 */
#include "app/modules/mcq_bank/view/home_section.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_icon.h"

HomeSection::HomeSection(QString title, QString icon, Factory body, Factory summary, std::function<void()> onToggle,
                         QWidget* parent)
    : QWidget(parent), title_(std::move(title)), bodyFactory_(std::move(body)), summaryFactory_(std::move(summary)) {
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    // The header is a button over the whole row, so Tab, Enter and Space open and close the section.
    header_ = new HoverTapArea(std::move(onToggle), 16, 0.05, this);
    // Reads the member because the `title` parameter has already been moved from.
    header_->setAccessibleName(title_);
    headerRow_ = new QHBoxLayout(header_);
    headerRow_->setContentsMargins(12, 12, 8, 12);
    headerRow_->setSpacing(0);
    headerRow_->addWidget(new home_parts::IconTile(icon, 36, 8, 18, &AppTokens::accentSoft, &AppTokens::accent, header_), 0,
                          Qt::AlignTop);
    headerRow_->addSpacing(10);
    titleColumn_ = new QVBoxLayout;
    titleColumn_->setSpacing(2);
    auto* titleText = home_parts::textView(title_, home_parts::tokenText(&AppTokens::titleSm, 800, &AppTokens::ink), header_, 2);
    titleColumn_->addWidget(titleText);
    headerRow_->addLayout(titleColumn_, 1);
    // The optional pill sits 8 after the title; the slot is empty without one.
    trailingSlot_ = new QHBoxLayout;
    trailingSlot_->setContentsMargins(8, 0, 0, 0);
    headerRow_->addLayout(trailingSlot_);
    headerRow_->addSpacing(4);
    arrow_ = new KitIconView(QStringLiteral("keyboard_arrow_down"), 22, &AppTokens::muted, header_);
    arrow_->setFixedSize(24, 24);
    arrow_->setAttribute(Qt::WA_TransparentForMouseEvents);
    headerRow_->addWidget(arrow_, 0, Qt::AlignVCenter);
    column_->addWidget(header_);
    divider_ = new QWidget(this);
    divider_->setFixedHeight(1);
    // The divider paints nothing itself; it reserves a pixel of height, and paintEvent draws the
    // line at its position.
    divider_->setAutoFillBackground(false);
    column_->addWidget(divider_);
}

// The header takes ownership of the pill. Pass a new widget each time, since the previous one is
// scheduled for deletion.
void HomeSection::setTrailing(QWidget* pill) {
    if (trailing_) {
        trailingSlot_->removeWidget(trailing_);
        // deleteLater waits for the event loop, so the old pill is hidden now to keep it from
        // showing beside the new one.
        trailing_->hide();
        trailing_->deleteLater();
    }
    trailing_ = pill;
    if (!pill) return;
    pill->setParent(header_);
    pill->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (auto* child : pill->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
    trailingSlot_->addWidget(pill, 0, Qt::AlignVCenter);
    // setParent hides a widget, so it has to be shown again.
    pill->show();
}

void HomeSection::setOpen(bool open, bool force) {
    // `open_` starts out false, so without `built_` a first setOpen(false) would return here and
    // never build the summary.
    if (built_ && open == open_ && !force) return;
    built_ = true;
    open_ = open;
    arrow_->setName(open ? QStringLiteral("keyboard_arrow_up") : QStringLiteral("keyboard_arrow_down"));
    header_->setAccessibleDescription(open ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    if (summary_) {
        summary_->deleteLater();
        summary_ = nullptr;
    }
    if (body_) {
        body_->deleteLater();
        body_ = nullptr;
    }
    divider_->setVisible(open);
    if (open) {
        auto* holder = new QWidget(this);
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(bodyFactory_(holder));
        body_ = holder;
        column_->addWidget(body_);
    } else {
        // The factory must return a widget, as the result is used at once. It sits inside the
        // header button, hence the mouse settings that follow.
        summary_ = summaryFactory_(header_);
        summary_->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (auto* child : summary_->findChildren<QWidget*>()) child->setAttribute(Qt::WA_TransparentForMouseEvents);
        titleColumn_->addWidget(summary_);
    }
    update();
}

void HomeSection::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DecorationPainter::paintBox(p, QRectF(rect()), AppTokens::cardDecoration(this));
    if (open_) {
        p.fillRect(QRectF(0, divider_->geometry().top(), width(), 1), AppTokens::border(this));
    }
}
