/*
 * Looks up cards while the student types and lists the matches under the field. A text change
 * starts a timer, the timer calls search(), and search() shows the spinner and starts run(), which
 * stores the answer and redraws. The counter generation_ ties these steps together: typing and
 * searching both raise it, and a timer or reply holding an older number does nothing. The field
 * stays in place while redraw() replaces everything below it.
 */
#include "app/modules/recall/view/flashcard_search_screen.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/widgets/rounded_box.h"
#include "app/helpers/clock.h"
#include "app/helpers/wording.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/page_scroll.h"

FlashcardSearchScreen::FlashcardSearchScreen(FlashcardsService* service, QWidget* parent) : RecallPage(QStringLiteral("Search cards"), parent), service_(service) {
    setObjectName(QStringLiteral("FlashcardSearchScreen"));
    field_ = recall_parts::field(QStringLiteral("Search your cards"), this, QStringLiteral("searchField"));
    body()->addWidget(field_);
    connect(field_->lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing "a" and then "b" within the pause gives the numbers 1 and 2. When the first timer
        // fires it holds 1, finds 2 and stops, so only "ab" is searched.
        const int generation = ++generation_;
        QPointer<FlashcardSearchScreen> self(this);
        Clock::singleShot(kDebounceMs, this, [self, text, generation] {
            if (self && self->generation_ == generation) self->search(text);
        });
    });
    redraw();
}

void FlashcardSearchScreen::search(const QString& query) {
    // Raising the number here as well makes a direct call overrule both a waiting timer and a
    // request still under way.
    const int generation = ++generation_;
    searching_ = !query.trimmed().isEmpty();
    redraw();
    startTask(QStringLiteral("flashcard search"), run(query, generation));
}

// A blank query skips the service but still runs to the end with an empty list, which is how
// clearing the field removes the old results.
QCoro::Task<void> FlashcardSearchScreen::run(QString query, int generation) {
    QPointer<FlashcardSearchScreen> self(this);
    QList<Flashcard> found;
    if (QPointer<FlashcardsService> service = service_; service && !query.trimmed().isEmpty()) {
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

void FlashcardSearchScreen::redraw() {
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    auto* holder = new QWidget(this);
    auto* hl = new QVBoxLayout(holder);
    hl->setContentsMargins(0, 0, 0, 0);
    current_ = holder;
    body()->addWidget(holder, 1);
    if (searching_) {
        hl->addWidget(new KitSpinner(24, 3, &AppTokens::accent, holder), 0, Qt::AlignHCenter | Qt::AlignTop);
        hl->addStretch(1);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 8);
    hl->addWidget(page.area);
    // With a blank query there is no count line. The verb follows the number: one card "matches",
    // none or several "match".
    if (!shownQuery_.trimmed().isEmpty())
        page.column->addWidget(recall_parts::caption(Wording::count(results_.size(), QStringLiteral("card")) + (results_.size() == 1 ? QStringLiteral(" matches “") : QStringLiteral(" match “")) + shownQuery_.trimmed() + QStringLiteral("”"), page.body));
    for (const Flashcard& c : results_) {
        auto* row = recall_parts::card(page.body, QStringLiteral("searchResult"));
        auto* rl = new QVBoxLayout(row);
        rl->setContentsMargins(12, 10, 12, 10);
        rl->addWidget(recall_parts::text(c.front, [](const QObject* o) { return recall_parts::tone(AppTokens::body(o), AppTokens::ink(o), 600); }, row));
        rl->addWidget(recall_parts::caption(c.back, row));
        page.column->addWidget(row);
    }
    page.column->addStretch(1);
}
