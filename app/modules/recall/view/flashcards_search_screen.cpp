/*
 * Turns the text in the bar's field into a list of found cards, or into a single line when there
 * are none. A key press waits out the pause and Enter skips it; both end in search(), which starts
 * run(), and run() stores the answer and redraws. They share generation_: a change of text or a
 * new search raises it, and a timer or reply that holds an older number does nothing. redraw()
 * rebuilds the body from searching_ and results_, so these are set before it is called.
 */
#include "app/modules/recall/view/flashcards_search_screen.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/styled_text.h"

FlashcardsSearchScreen::FlashcardsSearchScreen(FlashcardsService* service, QWidget* parent) : RecallPage(QStringLiteral("Search cards"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardsSearchScreen"));
    field_ = recall_parts::field(QStringLiteral("Search facts, topics, mnemonics…"), this, QStringLiteral("searchField"));
    replaceTitle(field_);
    // Enter runs the search at once, as the keyboard's search action does.
    connect(field_->lineEdit(), &QLineEdit::returnPressed, this, [this] { search(field_->text()); });
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing "a" then "ab" within the pause leaves timers holding 1 and 2 while the count is
        // 2, so only "ab" is searched. Enter raises the count too, through search(), which stops a
        // pending timer from sending the same query again.
        const int generation = ++generation_;
        QPointer<FlashcardsSearchScreen> self(this);
        Clock::singleShot(kDebounceMs, this, [self, text, generation] {
            if (self && self->generation_ == generation) self->search(text);
        });
    });
    // Comes after the field is made, because emptyText() reads it.
    redraw();
}

void FlashcardsSearchScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    field_->lineEdit()->setFocus();
}

QString FlashcardsSearchScreen::emptyText() const {
    if (searching_ || !results_.isEmpty()) return QString();
    return field_->text().isEmpty() ? QStringLiteral("Type to search the full corpus.") : QStringLiteral("No matches.");
}

void FlashcardsSearchScreen::search(const QString& query) {
    // Raised before the empty check, so a reply still on its way cannot refill a list that has
    // just been emptied.
    const int generation = ++generation_;
    if (query.trimmed().isEmpty()) {
        // Nothing to look for: no request, the list is emptied.
        results_.clear();
        shownQuery_ = query;
        searching_ = false;
        redraw();
        return;
    }
    // Set before the task starts: without a service run() has nothing to wait for and clears the
    // flag itself. The old results stay in results_ until the answer replaces them.
    searching_ = true;
    redraw();
    startTask(QStringLiteral("flashcard search"), run(query, generation));
}

// The query is taken by value because the caller's string may be gone by the time the coroutine
// resumes.
QCoro::Task<void> FlashcardsSearchScreen::run(QString query, int generation) {
    QPointer<FlashcardsSearchScreen> self(this);
    QList<Flashcard> found;
    // With the service gone, found stays empty and the search ends as one without matches.
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->search(query);
        found = co_await std::move(fetch);
    }
    // A newer query has started since: its answer, not this one, is the one to show.
    if (!self || self->generation_ != generation) co_return;
    self->results_ = found;
    self->shownQuery_ = query;
    self->searching_ = false;
    self->redraw();
}

void FlashcardsSearchScreen::open(const Flashcard& card) {
    kit_host::openPage(this, new FlashcardsStudyScreen(service_, card.deckLabel, card.deckId, QList<Flashcard>{card}, QStringLiteral("classic")),
                       QStringLiteral("flashcardStudy"));
}

QWidget* FlashcardsSearchScreen::row(const Flashcard& card, QWidget* parent) {
    // The card is captured as a copy, since a later search replaces results_ while this row may
    // still be on screen.
    auto* box = new RecallTapCard([this, card] { open(card); }, parent);
    box->setObjectName(QStringLiteral("searchResult"));
    box->setAccessibleName(card.front);
    QVBoxLayout* l = box->column();
    l->setSpacing(4);
    auto* pill = recall_parts::pill(QStringLiteral("style"), card.cardType.toUpper(), box, QStringLiteral("searchType"));
    l->addWidget(pill, 0, Qt::AlignLeft);
    auto* deck = recall_parts::caption(card.deckLabel, box);
    deck->setMaxLines(1);
    l->addWidget(deck);
    auto* front = styledText(card.front, &AppTokens::body, box, 600, &AppTokens::ink);
    front->setMaxLines(2);
    l->addWidget(front);
    if (!card.back.isEmpty()) {
        auto* back = recall_parts::caption(card.back, box);
        back->setMaxLines(2);
        l->addWidget(back);
    }
    return box;
}

void FlashcardsSearchScreen::redraw() {
    const ContentShownOnExit shown(this);
    QVBoxLayout* hl = freshContent();
    QWidget* holder = hl->parentWidget();
    // Tested before the results, which may still be those of the previous query.
    if (searching_) {
        hl->addWidget(new KitSpinner(24, 3, &AppTokens::accent, holder), 0, Qt::AlignHCenter | Qt::AlignTop);
        hl->addStretch(1);
        return;
    }
    if (results_.isEmpty()) {
        auto* line = recall_parts::caption(emptyText(), holder);
        line->setObjectName(QStringLiteral("searchEmpty"));
        line->setAlignment(Qt::AlignHCenter);
        hl->addSpacing(40);
        hl->addWidget(line);
        hl->addStretch(1);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 8);
    hl->addWidget(page.area);
    for (const Flashcard& c : results_) page.column->addWidget(row(c, page.body));
    // Takes the spare height, so a few rows stay together at the top.
    page.column->addStretch(1);
}
