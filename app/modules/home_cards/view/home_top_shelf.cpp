#include "app/modules/home_cards/view/home_top_shelf.h"

#include <QBoxLayout>
#include <QEvent>

#include "app/core/app_scope.h"
#include "app/helpers/spacing.h"
#include "app/modules/home_cards/view/daily_pearl_card.h"
#include "app/modules/home_cards/view/daily_spark_card.h"
#include "app/modules/home_cards/view/daily_streak_card.h"
#include "app/modules/home_cards/view/hero_card.h"

HomeTopShelf::HomeTopShelf(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeTopShelf"));
    layout_ = new QBoxLayout(QBoxLayout::TopToBottom, this);
    layout_->setContentsMargins(0, 0, 0, 0);
    hero_ = new HeroCard(this);
    connect(hero_, &HeroCard::fullShownChanged, this, &HomeTopShelf::arrange);
    arrange();
}

void HomeTopShelf::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (window() != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        watchedWindow_ = window();
        watchedWindow_->installEventFilter(this);
    }
    arrange();
}

bool HomeTopShelf::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedWindow_ && event->type() == QEvent::Resize) arrange();
    return QWidget::eventFilter(watched, event);
}

QWidget* HomeTopShelf::dailyColumn(bool side) {
    auto* column = new QWidget(this);
    column->setObjectName(side ? QStringLiteral("homeSideRail") : QStringLiteral("homeDailyStack"));
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(side ? Space::s8 : 0);
    auto* streakService = AppScope::find<DailyStreakService>(this);
    auto* pearl = new DailyPearlCard(column);
    if (side) {
        col->addWidget(pearl);
    } else {
        auto* box = new QWidget(column);
        auto* boxRow = new QVBoxLayout(box);
        boxRow->setContentsMargins(Space::s20, 0, Space::s20, Space::s4);
        boxRow->addWidget(pearl);
        col->addWidget(box);
    }
    for (QWidget* card : {static_cast<QWidget*>(new DailyStreakCard(streakService, nullptr)), static_cast<QWidget*>(new DailySparkCard(streakService, nullptr))}) {
        if (side) {
            card->setParent(column);
            col->addWidget(card);
            continue;
        }
        // On the line of the pearl above and of the cards below (20 in from the column's edges)
        // at every width, centred where the card's own limit is narrower.
        auto* box = new QWidget(column);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(Space::s20, 0, Space::s20, 0);
        card->setParent(box);
        row->addWidget(card);
        col->addWidget(box);
    }
    if (side) col->addStretch(1);
    return column;
}

void HomeTopShelf::arrange() {
    const QWidget* w = window();
    const bool wide = w && w != this && w->width() >= kWideFrom && hero_->fullShown();
    const bool served = AppScope::find<DailyStreakService>(this) != nullptr;
    if (arranged_ && wide == sideBySide_ && (dailyServed_ || !served)) return;
    dailyServed_ = served;
    arranged_ = true;
    sideBySide_ = wide;
    // The daily cards start afresh; the featured card keeps its state (shown or hidden too).
    const bool heroHidden = hero_->isHidden() && hero_->testAttribute(Qt::WA_WState_ExplicitShowHide);
    hero_->setParent(this);
    layout_->removeWidget(hero_);
    if (heroBox_) {
        layout_->removeWidget(heroBox_);
        heroBox_->deleteLater();
        heroBox_ = nullptr;
    }
    if (daily_) {
        layout_->removeWidget(daily_);
        daily_->deleteLater();
    }
    while (layout_->count() > 0) delete layout_->takeAt(0);
    daily_ = dailyColumn(wide);
    if (wide) {
        layout_->setDirection(QBoxLayout::LeftToRight);
        layout_->setSpacing(Space::s8);
        // Both keep to the line of the cards above and below them (20 in from the column's
        // edges): the featured card fills its share up to it, the rail keeps to it on the right.
        layout_->setContentsMargins(Space::s20, 0, Space::s20, 0);
        hero_->setFillsWidth(true);
        // The row is as tall as the taller of the two: the featured card fills it, so where the
        // daily cards stand taller no blank is left under it.
        hero_->setFillsHeight(true);
        layout_->addWidget(hero_, 5);
        layout_->addWidget(daily_, 3);
    } else {
        layout_->setDirection(QBoxLayout::TopToBottom);
        // The featured card fills the column on the same line as the daily cards above it,
        // rather than a narrower box of its own centred under them.
        hero_->setFillsWidth(true);
        hero_->setFillsHeight(false);
        layout_->setSpacing(0);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->addWidget(daily_);
        heroBox_ = new QWidget(this);
        auto* heroRow = new QHBoxLayout(heroBox_);
        heroRow->setContentsMargins(Space::s20, 0, Space::s20, 0);
        heroRow->addWidget(hero_);
        layout_->addWidget(heroBox_);
    }
    daily_->show();
    if (!heroHidden) hero_->show();
}
