/*
 * Shows saved sessions as a sideways row of resume cards and hides itself while there are none.
 * Nothing is read on construction: the owner calls load() once the strip can reach the app scope,
 * and load() copies the resumable sessions into a list from which rebuild() makes the cards.
 * Discarding a card, a stored-session change and the app's return to the foreground all go through
 * load() again, so the cards are replaced as a set, not patched.
 */
#include "app/modules/mcq_bank/view/mcq_bank_continue_strip.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/continue_learning/continue_learning.h"
#include "app/modules/mcq_bank/store/mcq_bank_home_rules.h"
#include "app/modules/mcq_bank/view/home_parts.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_icon.h"

namespace mcq_bank_continue_strip_detail {

// Null when the widget has no scope above it; callers must check before use.
AttemptEngineServices* servicesOf(const QWidget* widget) {
    AppScope* scope = AppScope::of(widget);
    return scope ? scope->get<AttemptEngineServices>() : nullptr;
}

}  // namespace mcq_bank_continue_strip_detail

using namespace mcq_bank_continue_strip_detail;

McqBankContinueStrip::McqBankContinueStrip(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new KitIconView(QStringLiteral("play_circle"), 14, &AppTokens::accent, this));
    head->addWidget(home_parts::textView(QStringLiteral("Pick up where you left off"),
                                     home_parts::tokenText(&AppTokens::overline, 700, &AppTokens::accent), this, 1),
                    1);
    column->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setFixedHeight(168 + 12);
    // The cards' buttons are the stops; the strip that scrolls them sideways is not one.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    row_ = new QWidget;
    row_->setAutoFillBackground(false);
    cardsRow_ = new QHBoxLayout(row_);
    cardsRow_->setContentsMargins(0, 0, 0, 0);
    cardsRow_->setSpacing(12);
    scroll->setWidget(row_);
    home_parts::seeThrough(scroll);
    column->addWidget(scroll);
    // Stays hidden until a load finds sessions, so an empty strip takes no room in the page.
    setVisible(false);
}

void McqBankContinueStrip::load() {
    AttemptEngineServices* services = servicesOf(this);
    // load() runs again from both callbacks below, so the flag keeps each from being connected
    // twice. It is set only once the services are found, which lets a later call subscribe if the
    // first came too early.
    if (services && !listening_) {
        listening_ = true;
        connect(&services->lifecycle(), &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
            if (state == AppLifecycleState::resumed) load();
        });
        // The bank stays under the attempt it opened: what the cards say follows the saves.
        attempt_engine::followStoredSessions(this, [this] { load(); });
    }
    try {
        if (services) sessions_ = mcq_bank_home::continueSessions(services->sessions().listResumable());
    } catch (const std::exception&) {
        // Listing failed: keep what the strip showed.
    }
    loaded_ = true;
    rebuild();
}

void McqBankContinueStrip::discard(const McqSessionState& session) {
    if (AttemptEngineServices* services = servicesOf(this)) {
        try {
            services->sessions().discardSessionById(session.sessionId);
        } catch (const std::exception&) {
            // The reload shows the session again if it is still stored.
        }
    }
    load();
}

void McqBankContinueStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Card width follows the window, not the strip; a change resizes the existing cards without
    // reading sessions again.
    const int width = mcq_bank_home::continueCardWidth(window() ? window()->width() : event->size().width());
    if (width == cardWidth_) return;
    cardWidth_ = width;
    for (QWidget* card : cards_) card->setFixedWidth(width);
}

void McqBankContinueStrip::rebuild() {
    clearLayout(cardsRow_);
    // These pointers belong to cards just cleared from the row; resizeEvent() would otherwise
    // still use them.
    cards_.clear();
    setVisible(loaded_ && !sessions_.isEmpty());
    if (sessions_.isEmpty()) return;
    // Worked out here too, since a hidden strip may not have had its resize event yet.
    cardWidth_ = mcq_bank_home::continueCardWidth(window() ? window()->width() : width());
    for (const McqSessionState& session : sessions_) {
        // The session is captured by value: discard() leads to load(), which replaces the list
        // this loop refers into.
        QWidget* card = continue_learning::createAttemptResumeCard(ContinueLearningBuilder::fromMcqSession(session),
                                                                   [this, session] { discard(session); }, {}, row_);
        card->setFixedWidth(cardWidth_);
        card->setFocusPolicy(Qt::NoFocus);
        cards_.append(card);
        cardsRow_->addWidget(card);
    }
    // Takes up the spare width so that a few cards stay together at the start of the row.
    cardsRow_->addStretch(1);
}
