/*
 * Stays an empty widget until its first show starts load(), which asks the service for the
 * entries, stores them and calls render(). render() draws from `entries_` and `loading_` alone and
 * leaves the column empty when there is nothing to offer. Start hands the stored entries to the
 * callback, so the drill gets the same list that the subtitle was made from.
 */
#include "app/modules/error_book/view/daily_drill_tile.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/error_book/store/error_book_service.h"
#include "app/modules/error_book/store/error_drill_rules.h"
#include "app/modules/error_book/view/error_book_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/styled_text.h"

// The layout is installed empty and without margins, so the tile adds no spacing of its own before
// or around the card.
DailyDrillTile::DailyDrillTile(ErrorBookService* service, StartCallback onStart, QWidget* parent)
    : QWidget(parent), service_(service), onStart_(std::move(onStart)), column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("dailyDrillTile"));
    column_->setContentsMargins(0, 0, 0, 0);
}

void DailyDrillTile::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later show events end here: hiding the tile and showing it again keeps the first result and
    // sends no new request.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("daily drill load"), load());
}

QCoro::Task<void> DailyDrillTile::load() {
    QPointer<DailyDrillTile> self(this);
    QList<DailyDrillEntry> found;
    // Without a service, `found` stays empty and the tile still finishes loading, drawing nothing.
    if (service_) {
        auto call = service_->dailyDrill();
        found = co_await std::move(call);
        // The tile may be destroyed while the reply is on its way, so this comes before any member
        // is written.
        if (!self) co_return;
    }
    entries_ = std::move(found);
    // Has to precede render(), which returns without a card while this is true.
    loading_ = false;
    render();
}

// [🔥  5-min daily drill           [▶ Start]]
//      1 overdue · 3 due today
void DailyDrillTile::render() {
    // Clearing before the early return means that an empty list also removes a card drawn earlier.
    clearLayout(column_, DroppedWidgets::hideThenDeleteLater);
    if (loading_ || entries_.isEmpty()) return;
    auto* card = new RoundedBox([](const QObject* o) { return AppTokens::surface(o); }, [](const QObject* o) { return AppTokens::border(o); }, 14, this);
    card->setObjectName(QStringLiteral("dailyDrillCard"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
    row->setSpacing(Space::s12);
    row->addWidget(new KitIconView(QStringLiteral("local_fire_department"), 24, &AppTokens::warning, card));
    auto* text = new QVBoxLayout;
    text->setSpacing(Space::s2);
    text->addWidget(namedText(QStringLiteral("5-min daily drill"), error_book_parts::bold(&AppTokens::body), card,
                              QStringLiteral("dailyDrillTitle")));
    text->addWidget(namedText(error_drill_rules::dailyDrillSubtitle(entries_), error_book_parts::muted(&AppTokens::caption), card,
                              QStringLiteral("dailyDrillLine")));
    row->addLayout(text, 1);
    auto* start = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Start"), QStringLiteral("play_arrow"),
                                             [this] {
                                                 // The callback takes its list by value, so the tile
                                                 // keeps its own entries and Start can be pressed
                                                 // again.
                                                 if (onStart_) onStart_(entries_);
                                             },
                                             36, card);
    start->setObjectName(QStringLiteral("startDailyDrill"));
    start->setAccessibleName(QStringLiteral("Start the 5-min daily drill"));
    row->addWidget(start);
    column_->addWidget(card);
}
