/*
 * Draws the row of community tabs, each one a button that paints its own label, unread pill and
 * indicator. The bar holds the two shared values, the chosen index and the unread count, and the
 * buttons read them back from it whenever they measure, paint or refresh. A tap only emits chosen;
 * the look changes once the owner answers with setCurrent. setCurrent and setUnread store the
 * value first and refresh the buttons after, since a refresh reads what is stored.
 */
#include "app/modules/discussion/view/discussion_home_tab_bar.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>

#include "app/helpers/app_tokens.h"
#include "app/widgets/tappable.h"

namespace {

constexpr double kTabPadX = 14, kTabPillGap = 6, kTabPillHeight = 18;

class HomeTab : public Tappable {
public:
    HomeTab(DiscussionHomeTabBar* bar, int index) : Tappable(bar), bar_(bar), index_(index) {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        refresh();
    }
    // The pill counts towards the width, so a new count needs updateGeometry as well as a repaint:
    // going from 9 to 100 turns "9" into "99+", and the row has to be laid out again.
    void refresh() {
        const QString pill = index_ == 0 ? DiscussionHomeTabBar::pillText(bar_->unread()) : QString();
        const QString title = DiscussionHomeTabBar::titles().at(index_);
        setAccessibleName(pill.isEmpty() ? title : QStringLiteral("%1, %2 unread").arg(title, pill));
        setCheckable(true);
        setChecked(bar_->current() == index_);
        updateGeometry();
        update();
    }
    QSize sizeHint() const override {
        // Measured in the extra bold font even when the tab isn't chosen, so choosing a tab
        // doesn't shift its neighbours. With a title 40 wide and a pill 22 wide the width is 28 +
        // 40 + 6 + 22 = 96.
        double w = 2 * kTabPadX + QFontMetricsF(labelFont(true)).horizontalAdvance(title());
        if (const QString pill = pillText(); !pill.isEmpty()) w += kTabPillGap + pillWidth(pill);
        return QSize(int(std::ceil(w)), 48);
    }

protected:
    void tap() override { emit bar_->chosen(index_); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = bar_->current() == index_;
        const QColor accent = AppTokens::accent(this);
        p.setFont(labelFont(on));
        p.setPen(on ? accent : AppTokens::muted(this));
        // Measured in the weight being drawn, unlike in sizeHint, so the pill follows the visible
        // label at the same gap in either state.
        const double labelWidth = QFontMetricsF(labelFont(on)).horizontalAdvance(title());
        p.drawText(QRectF(kTabPadX, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, title());
        if (const QString pill = pillText(); !pill.isEmpty()) {
            const QRectF box(kTabPadX + labelWidth + kTabPillGap, (height() - kTabPillHeight) / 2, pillWidth(pill), kTabPillHeight);
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(box, 12, 12);
            p.setFont(pillFont());
            p.setPen(AppTokens::onAccent(this));
            p.drawText(box, Qt::AlignCenter, pill);
        }
        if (on) {
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawRoundedRect(QRectF(4, height() - 3, width() - 8, 3), 1.5, 1.5);
        }
        paintFocusRing(p, QRectF(rect()).adjusted(2, 6, -2, -6), 8);
    }

private:
    QString title() const { return DiscussionHomeTabBar::titles().at(index_); }
    QString pillText() const { return index_ == 0 ? DiscussionHomeTabBar::pillText(bar_->unread()) : QString(); }
    QFont labelFont(bool on) const {
        QFont f = AppTokens::body(this).font;
        f.setWeight(on ? QFont::ExtraBold : QFont::Bold);
        return f;
    }
    QFont pillFont() const {
        QFont f = AppTokens::caption(this).font;
        f.setPixelSize(11);
        f.setWeight(QFont::ExtraBold);
        return f;
    }
    // At least 22 wide, so that a single digit still gets a full pill: text 7 wide asks for 19 and
    // gets 22, text 20 wide gets 32.
    double pillWidth(const QString& pill) const { return std::max(kTabPillHeight + 4, QFontMetricsF(pillFont()).horizontalAdvance(pill) + 12); }

    DiscussionHomeTabBar* bar_;
    int index_;
};

}  // namespace

const QStringList& DiscussionHomeTabBar::titles() {
    // The position in this list is the tab index, in the order of DiscussionHomeScreen::Tab. Inbox
    // has to stay at 0, because the buttons tie the pill to that index.
    static const QStringList list{QStringLiteral("Inbox"), QStringLiteral("Trending"), QStringLiteral("Recent"), QStringLiteral("My"), QStringLiteral("Top")};
    return list;
}

QString DiscussionHomeTabBar::pillText(int count) {
    if (count < 1) return {};
    return count >= 100 ? QStringLiteral("99+") : QString::number(count);
}

DiscussionHomeTabBar::DiscussionHomeTabBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DiscussionHomeTabBar"));
    setAccessibleName(QStringLiteral("Community tabs"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(true);
    area->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(area);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    for (int i = 0; i < titles().size(); ++i) {
        auto* tab = new HomeTab(this, i);
        // Built as a child of the bar, then moved into the strip so that it scrolls along; bar_
        // keeps pointing to the bar.
        tab->setParent(strip);
        tabs_ << tab;
        row->addWidget(tab);
    }
    row->addStretch(1);
    area->setWidget(strip);
    strip->setAutoFillBackground(false);  // the page shows through (setWidget turns it on)
    outer->addWidget(area);
    setFixedHeight(48);
}

void DiscussionHomeTabBar::setCurrent(int index) {
    // The index isn't checked: one outside 0 to 4 leaves no tab marked.
    current_ = index;
    for (Tappable* t : tabs_) static_cast<HomeTab*>(t)->refresh();
}

void DiscussionHomeTabBar::setUnread(int count) {
    unread_ = count;
    for (Tappable* t : tabs_) static_cast<HomeTab*>(t)->refresh();
}
