/*
 * Shows a deck's cards and starts what can be done with them. The first show event starts load(),
 * which fetches the cards, sets loaded_ and calls redraw(); until then redraw() draws only a
 * spinner. Each redraw builds a fresh holder widget and retires the one in current_. Both
 * coroutines watch the page through a QPointer, since it can close while they wait.
 */
#include "app/modules/recall/view/flashcard_deck_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/modules/recall/view/flashcard_study_screen.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"

// The base class is initialised before the members, so deck.label is read before deck is moved
// into deck_.
FlashcardDeckScreen::FlashcardDeckScreen(FlashcardsService* service, FlashcardDeck deck, QWidget* parent)
    : RecallPage(deck.label, parent), service_(service), deck_(std::move(deck)) {
    setObjectName(QStringLiteral("FlashcardDeckScreen"));
    addAction(QStringLiteral("psychology"), QStringLiteral("Send to Vozaza"), [this] { startTask(QStringLiteral("deck to vozaza"), sendToVozaza()); },
              QStringLiteral("deckToVozaza"));
    // loaded_ is still false here, so this first draw puts up the spinner.
    redraw();
}

void FlashcardDeckScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    // A page gets a show event each time it reappears; the flag limits the fetch to the first one.
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("flashcard deck load"), load());
}

QCoro::Task<void> FlashcardDeckScreen::load() {
    QPointer<FlashcardDeckScreen> self(this);
    // Stays empty if the service is already gone, and the page then ends its spinner with a count
    // of 0 cards.
    FlashcardDeckCards cards;
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->deck(deck_.deckId);
        cards = co_await std::move(fetch);
    }
    if (!self) co_return;
    self->cards_ = cards.cards;
    // Must be set before redraw(), which would otherwise draw the spinner again.
    self->loaded_ = true;
    self->redraw();
}

QCoro::Task<void> FlashcardDeckScreen::sendToVozaza() {
    QPointer<FlashcardDeckScreen> self(this);
    bool ok = false;
    if (QPointer<FlashcardsService> service = service_) {
        auto send = service->sendToVozaza(deck_.deckId);
        ok = co_await std::move(send);
    }
    if (!self) co_return;
    // The toast runs as a task of its own, so this coroutine ends without waiting for it to
    // finish.
    startTask(QStringLiteral("deck to vozaza toast"),
              BottomToast::showSnackBar(self, ok ? QStringLiteral("Deck added to your Vozaza queue.") : QStringLiteral("Couldn't add the deck. Try again."),
                                        ok ? AppTokens::success(self) : AppTokens::danger(self), 3000));
}

void FlashcardDeckScreen::study(const QString& mode) {
    kit_host::openPage(this, new FlashcardStudyScreen(service_, deck_.deckId, mode, deck_.label), QStringLiteral("flashcardStudy"));
}

void FlashcardDeckScreen::redraw() {
    if (current_) {
        // deleteLater() acts only once control is back in the event loop. Hiding the old holder at
        // once keeps it from showing beside the new one until then.
        current_->hide();
        current_->deleteLater();
    }
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    current_ = holder;
    body()->addWidget(holder, 1);
    if (!loaded_) {
        hl->addWidget(new KitSpinner(32, 3, &AppTokens::accent, holder), 0, Qt::AlignCenter);
        return;
    }
    auto* actions = new QHBoxLayout;
    actions->addWidget(recall_parts::primary(QStringLiteral("Study due"), QStringLiteral("play_arrow"), [this] { study(QStringLiteral("due")); }, holder, QStringLiteral("deckStudyDue")), 1);
    auto* all = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Study all"), QStringLiteral("style"), [this] { study(QStringLiteral("all")); }, 46, holder);
    all->setObjectName(QStringLiteral("deckStudyAll"));
    all->setAccessibleName(QStringLiteral("Study all"));
    actions->addWidget(all, 1);
    hl->addLayout(actions);
    PageScroll page = PageScroll::make(holder, QMargins(0, 8, 0, 16), 8);
    hl->addWidget(page.area);
    // The total counts the fetched cards, while the due figure comes from the deck given to the
    // constructor and is not changed by load().
    page.column->addWidget(recall_parts::caption(QString::number(cards_.size()) + QStringLiteral(" cards · ") + QString::number(deck_.dueToday) + QStringLiteral(" due today"), page.body));
    for (const Flashcard& c : cards_) {
        auto* row = recall_parts::card(page.body, QStringLiteral("deckCard"));
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(12, 10, 12, 10);
        rl->setSpacing(4);
        rl->addWidget(recall_parts::text(c.front, [](const QObject* o) { return recall_parts::tone(AppTokens::body(o), AppTokens::ink(o), 600); }, row));
        rl->addWidget(recall_parts::caption(c.status, row));
        page.column->addWidget(row);
    }
    page.column->addStretch(1);
}
