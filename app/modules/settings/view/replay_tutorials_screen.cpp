/*
 * Lists the known guided tours as cards and lets the user make one or all of them run again. The
 * constructor builds the empty page, and the first show event calls load(), which fills it.
 * replay() and resetAll() both clear state in the service, tell the user, then call load() so that
 * the cards show what the service now holds.
 */
#include "app/modules/settings/view/replay_tutorials_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

// A null service falls back to the shared instance, so the other methods use service_ without
// testing it.
ReplayTutorialsScreen::ReplayTutorialsScreen(WalkthroughService* service, QWidget* parent)
    : QWidget(parent), service_(service ? service : &WalkthroughService::instance()) {
    setObjectName(QStringLiteral("ReplayTutorialsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new PageAppBar(QStringLiteral("Replay tutorials"), this);
    auto* all = new CtaButton(CtaButton::Kind::link, QStringLiteral("Reset all"), {}, [this] { resetAll(); }, 36, bar);
    all->setObjectName(QStringLiteral("tutorialsResetAll"));
    all->setAccessibleName(QStringLiteral("Reset all"));
    bar->addAction(all);
    col->addWidget(bar);
    const PageScroll page = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s24), Space::s4);
    col->addWidget(page.area, 1);
    list_ = page.column;
}

void ReplayTutorialsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again each time the page is shown; the flag lets only the first one load,
    // and later ones keep the rows already there.
    if (started_) return;
    started_ = true;
    load();
}

// The service reads the preferences at once, so the list is rebuilt in one step.
void ReplayTutorialsScreen::load() {
    const QVariantMap versions = service_->snapshot();
    const auto counters = service_->analyticsSnapshot();
    rows_.clear();
    for (const QString& id : WalkthroughService::knownTourIds()) rows_ << tutorial_rows::rowFor(id, versions, counters);
    // load() runs again after each replay or reset and only appends, so the earlier cards and the
    // closing stretch must go first.
    clearLayout(list_);
    QWidget* body = list_->parentWidget();
    for (const tutorial_rows::Row& row : rows_) {
        auto* card = new settings_parts::Card(body);
        card->setObjectName(QStringLiteral("tutorial_") + row.id);
        auto* line = new QHBoxLayout(card);
        line->setContentsMargins(Space::s16, Space::s12, Space::s12, Space::s12);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(Space::s4);
        texts->addWidget(boldBody(row.label, card));
        auto* pill = new TintPill(row.status, row.seen ? AppTokens::accent(this) : AppTokens::muted(this), card);
        pill->setObjectName(QStringLiteral("tutorialStatus"));
        texts->addWidget(pill, 0, Qt::AlignLeft);
        if (!row.counters.isEmpty()) texts->addWidget(mutedCaption(row.counters, card));
        line->addLayout(texts, 1);
        // row refers into rows_, which the next load() clears, so the callback keeps its own copy
        // of the id.
        auto* replayButton = new CtaButton(CtaButton::Kind::link, QStringLiteral("Replay"), {}, [this, id = row.id] { replay(id); }, 36, card);
        replayButton->setAccessibleName(QStringLiteral("Replay ") + row.label);
        replayButton->setObjectName(QStringLiteral("tutorialReplay"));
        line->addWidget(replayButton, 0, Qt::AlignVCenter);
        list_->addWidget(card);
    }
    // Takes up the spare height, so that a short list stays at the top with its cards at their
    // natural height.
    list_->addStretch(1);
}

// When a card's button calls this, id refers to the copy inside that button's callback, so its
// last use comes before load() clears the cards.
void ReplayTutorialsScreen::replay(const QString& id) {
    service_->clearOne(id);
    AppFeedback::info(this, QStringLiteral("Will run next time you open ") + tutorial_rows::label(id));
    load();
}

void ReplayTutorialsScreen::resetAll() {
    const int n = service_->clearAll();
    AppFeedback::info(this, QStringLiteral("Reset %1 tutorial(s)").arg(n));
    load();
}
