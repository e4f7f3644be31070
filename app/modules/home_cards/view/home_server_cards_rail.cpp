#include "app/modules/home_cards/view/home_server_cards_rail.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/view/home_card_parts.h"
#include "app/modules/home_cards/view/home_load_retry.h"
#include "app/modules/home_cards/view/rail_edge_fade.h"
#include "app/modules/home_cards/view/server_driven_card.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/progress/student_activity.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/focus_in_view.h"
#include "app/widgets/keyboard_focus.h"
#include "app/widgets/strip_height_follower.h"
#include "app/widgets/tappable.h"

HomeServerCardsRail::HomeServerCardsRail(UICardsService* service, QWidget* parent) : QWidget(parent), service_(service) {
    // The home's layout checks and tours know the rail by this name.
    setObjectName(QStringLiteral("ServerCardsRail"));
    // The keys on a card's button or on an arrow show the whole row, cards and arrows.
    FocusInView::showWholeWhenFocused(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, Space::s12, 0, Space::s4);
    auto* area = new QScrollArea(this);
    area_ = area;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFixedHeight(180 + 14);
    area->viewport()->setAutoFillBackground(false);
    // The rail lies on the page: neither the area nor its viewport paints a background of its own.
    area->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; } QScrollBar:horizontal { height: 0px; }"));
    strip_ = new QWidget(area);
    strip_->setAutoFillBackground(false);
    row_ = new QHBoxLayout(strip_);
    // The row keeps 16 from the page's column at both ends as a margin of the rail, not of the
    // strip: a row cut by its right end is cut there, on the line of the cards above and below.
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(Space::s12);
    area->setWidget(strip_);
    // The cards' height at the usual text size and the room under them; taller cards (a larger
    // text) make the rail taller.
    new StripHeightFollower(area, strip_, 180 + 14, 14);
    col->addWidget(area);
    const auto arrow = [this](const QString& icon, const QString& name, bool ahead) {
        // A dark disc with a light arrow reads over a card of any colour. The light theme's ink
        // gives it; the dark theme's ink is light, so there the disc takes the raised surface of
        // the page's other round controls, with the ink's arrow on it.
        auto* dot = new home_card_parts::CardDot(
            icon, name, kArrowSize,
            [](const QObject* c) { return AppTokens::isDark(c) ? AppTokens::surface3(c) : kit_color::at(AppTokens::ink(c), 0.78); },
            [](const QObject* c) { return AppTokens::isDark(c) ? AppTokens::ink(c) : AppTokens::surface(c); }, [this, ahead] { step(ahead); }, this);
        dot->setObjectName(ahead ? QStringLiteral("railAhead") : QStringLiteral("railBack"));
        dot->hide();
        return dot;
    };
    backFade_ = new RailEdgeFade(RailEdgeFade::Edge::start, this);
    aheadFade_ = new RailEdgeFade(RailEdgeFade::Edge::end, this);
    back_ = arrow(QStringLiteral("chevron_left"), QStringLiteral("Previous cards"), false);
    ahead_ = arrow(QStringLiteral("chevron_right"), QStringLiteral("More cards"), true);
    connect(sideways(), &QScrollBar::rangeChanged, this, [this] {
        placeArrows();
        noticeCardsInView();
    });
    connect(sideways(), &QScrollBar::valueChanged, this, [this] {
        placeArrows();
        noticeCardsInView();
    });
    // No space until there are cards to show.
    area_->hide();
    col->setContentsMargins(Space::s16, 0, Space::s16, 0);
}

QScrollBar* HomeServerCardsRail::sideways() const { return static_cast<QScrollArea*>(area_)->horizontalScrollBar(); }

void HomeServerCardsRail::step(bool ahead) {
    QScrollBar* bar = sideways();
    bar->setValue(bar->value() + (ahead ? 1 : -1) * (kCardWidth + Space::s12));
}

void HomeServerCardsRail::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeArrows();
    noticeCardsInView();
}

void HomeServerCardsRail::noticeCardsInView() {
    for (int i = 0; i < row_->count(); ++i)
        if (auto* card = qobject_cast<ServerDrivenCard*>(row_->itemAt(i)->widget())) card->noticeView();
}

// Each arrow sits over its edge of the row, halfway down the cards, while the row can still
// move that way.
void HomeServerCardsRail::placeArrows() {
    const QScrollBar* bar = sideways();
    const bool overflows = area_->isVisible() && bar->maximum() > bar->minimum();
    const QRect box = area_->geometry();
    const int y = box.top() + (box.height() - Space::s12 - kArrowSize) / 2;
    back_->move(box.left() + Space::s4, y);
    ahead_->move(box.right() - Space::s4 - kArrowSize, y);
    const bool backShown = overflows && bar->value() > bar->minimum();
    const bool aheadShown = overflows && bar->value() < bar->maximum();
    // An arrow that goes while it holds the keys (the row reached its end) hands them to the
    // other arrow, else to the card at the end it reached, so they stay in the row.
    if (QWidget* going = (!aheadShown && ahead_->hasFocus()) ? ahead_ : (!backShown && back_->hasFocus()) ? back_ : nullptr) {
        QWidget* other = going == ahead_ ? back_ : ahead_;
        QWidget* next = (going == ahead_ ? backShown : aheadShown) ? other : nullptr;
        if (!next && row_->count() > 0)
            if (QWidget* endCard = row_->itemAt(going == ahead_ ? row_->count() - 1 : 0)->widget()) next = KeyboardFocus::firstStopIn(endCard);
        if (next) {
            other->setVisible(going == ahead_ ? backShown : aheadShown);
            next->setFocus(Tappable::focusRingShown(going) ? Qt::TabFocusReason : Qt::OtherFocusReason);
        }
    }
    back_->setVisible(backShown);
    ahead_->setVisible(aheadShown);
    // The page's colour under each arrow and a little past it, then a fade into the row: the
    // cards keep their line, and what runs on under an arrow is hidden rather than overdrawn.
    const QRect cards(box.left(), box.top(), box.width(), box.height() - Space::s12);
    for (RailEdgeFade* fade : {backFade_, aheadFade_}) {
        fade->cover(cards, Space::s4 + kArrowSize + Space::s8, Space::s24);
        fade->setVisible(fade == backFade_ ? backShown : aheadShown);
        fade->raise();
    }
    back_->raise();
    ahead_->raise();
}

void HomeServerCardsRail::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        // Back on the home after a hand-in made on a page over it.
        if (std::exchange(stale_, false)) refresh();
        return;
    }
    started_ = true;
    StudentActivity::follow(this, StudentActivity::Kind::attemptSubmitted, [this] {
        if (isVisible()) refresh();
        else stale_ = true;
    });
    if (!service_) service_ = AppScope::find<UICardsService>(this);
    // A home built again (a tab and back) shows the cards it last had at once, and keeps them
    // until the new answer is in: the row does not blink out while it reloads.
    if (service_ && service_->lastCards()) showCards(*service_->lastCards());
    // A row a failed read left empty fills once the server answers again (the service's memory
    // answers while it is fresh, so a row that loaded asks for nothing more).
    // Only an empty row with no read on its way asks again: a second read while one is out
    // would stand in for it and could answer with nothing.
    new HomeLoadRetry(this, [this] {
        if (!loading_ && count_ == 0) startTask(QStringLiteral("home cards rail again"), load(false));
    });
    startTask(QStringLiteral("home cards rail"), load(false));
}

void HomeServerCardsRail::refresh() { startTask(QStringLiteral("home cards rail refresh"), load(true)); }

QCoro::Task<void> HomeServerCardsRail::load(bool force) {
    QPointer<HomeServerCardsRail> self(this);
    const quint64 generation = ++generation_;
    if (!service_) co_return;
    QList<UICardData> cards;
    loading_ = true;
    try {
        auto fetch = service_->fetchHomeCards(force);
        cards = co_await std::move(fetch);
    } catch (...) {
        cards.clear();
    }
    // A newer load replaces this one.
    if (!self || generation != generation_) co_return;
    loading_ = false;
    // The same cards stay as they are (a card built again would count as seen again).
    if (self->shownKeys_ == keysOf(cards) && self->count_ == int(cards.size())) co_return;
    showCards(cards);
}

QStringList HomeServerCardsRail::keysOf(const QList<UICardData>& cards) {
    QStringList keys;
    const QString none;
    for (const UICardData& c : cards)
        keys << QStringList{c.id, c.title.value_or(none), c.subtitle.value_or(none), c.body.value_or(none), c.imageUrl.value_or(none),
                            c.ctaText.value_or(none), c.ctaAction.value_or(none), c.backgroundColor.value_or(none), c.textColor.value_or(none),
                            c.dismissable ? (*c.dismissable ? QStringLiteral("1") : QStringLiteral("0")) : none}
                    .join(QChar(0x1f));
    return keys;
}

void HomeServerCardsRail::showCards(const QList<UICardData>& cards) {
    // The keys on a card that goes (its "Got it", its close) go on to the card in its place, or
    // the new last one, rather than wherever the window's chain leads once it is hidden.
    int heldAt = -1;
    bool ring = false;
    if (QWidget* focus = QApplication::focusWidget(); focus && strip_->isAncestorOf(focus)) {
        for (int i = 0; i < row_->count(); ++i)
            if (QWidget* card = row_->itemAt(i)->widget(); card && card->isAncestorOf(focus)) heldAt = i;
        ring = Tappable::focusRingShown(focus);
        // Held by the row meanwhile: a hidden card would hand them down the window's chain.
        if (heldAt >= 0) strip_->setFocus(Qt::OtherFocusReason);
    }
    clearLayout(row_, DroppedWidgets::hideThenDeleteLater);
    count_ = int(cards.size());
    shownKeys_ = keysOf(cards);
    for (const UICardData& card : cards) {
        auto* shown = new ServerDrivenCard(card, [this] { refresh(); }, service_, strip_);
        // On a window wide enough for every card the cards share the row's width, so that the
        // row ends where the cards above and below it end rather than short of them.
        shown->setMinimumWidth(kCardWidth);
        shown->setMaximumWidth(QWIDGETSIZE_MAX);
        shown->setSizePolicy(QSizePolicy::Expanding, shown->sizePolicy().verticalPolicy());
        row_->addWidget(shown);
    }
    area_->setVisible(count_ > 0);
    layout()->setContentsMargins(Space::s16, count_ > 0 ? Space::s12 : 0, Space::s16, count_ > 0 ? Space::s4 : 0);
    placeArrows();
    if (heldAt >= 0 && count_ > 0)
        if (QWidget* stop = KeyboardFocus::firstStopIn(row_->itemAt(std::min(heldAt, count_ - 1))->widget()))
            stop->setFocus(ring ? Qt::TabFocusReason : Qt::OtherFocusReason);
}
