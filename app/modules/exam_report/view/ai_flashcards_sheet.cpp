/*
 * Offers flashcards for an attempt's wrong answers and shows the generated deck one card at a
 * time. The offer card's button calls AiFlashcardsSheet::open, which builds the sheet and hands it
 * to the host for display. The sheet's constructor stacks a spinner, an empty page and the deck,
 * then starts load, which fills cards_ and clears loading_. After that step and reveal only change
 * index_ and revealed_ and call refresh, which picks the page and rebuilds the card from those
 * fields.
 */
#include "app/modules/exam_report/view/ai_flashcards_sheet.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/spacing.h"
#include "app/modules/exam_report/view/report_view_parts.h"
#include "app/services/report_services/report_services.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/report_cards/section_card.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

using namespace sheet_parts;
using report_view_parts::textStyle;

namespace {

// Ink, faded while the control is off.
QColor chevronColor(const QObject* c) {
    QColor col = AppTokens::ink(c);
    // The colour callback receives a plain QObject, so the enabled state can be read only after a
    // cast to QWidget; anything else keeps the full ink.
    if (const auto* w = qobject_cast<const QWidget*>(c); w && !w->isEnabled()) col.setAlphaF(0.3);
    return col;
}

}  // namespace

// The index counts from 0 and the text from 1: index 2 of 12 reads "3 / 12".
QString AiFlashcardsSheet::position(int index, int count) { return QStringLiteral("%1 / %2").arg(index + 1).arg(count); }

AiFlashcardsSheet::AiFlashcardsSheet(QString userExamId, ReportServices* services, QWidget* parent)
    : QWidget(parent), userExamId_(std::move(userExamId)), services_(services) {
    setObjectName(QStringLiteral("aiFlashcardsSheet"));
    setAccessibleName(QStringLiteral("AI Flashcards"));
    QVBoxLayout* col = report_view_parts::aiSheetFrame(this, QStringLiteral("style"), QStringLiteral("AI Flashcards"),
                                                       QStringLiteral("closeFlashcards"));

    auto* host = new QWidget(this);
    pages_ = new QStackedLayout(host);
    spinner_ = new QWidget(host);
    auto* spinCol = new QVBoxLayout(spinner_);
    spinCol->addWidget(new KitSpinner(28, 3, &AppTokens::accent, spinner_), 0, Qt::AlignCenter);
    // The first page added to a QStackedLayout becomes the current one, so the spinner shows until
    // refresh picks another page.
    pages_->addWidget(spinner_);
    empty_ = new QWidget(host);
    auto* emptyCol = new QVBoxLayout(empty_);
    emptyCol->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    auto* none = new KitText(QStringLiteral("No flashcards available — either nothing to study, or the generator failed. Try again later."),
                             &AppTokens::caption, empty_);
    none->setObjectName(QStringLiteral("noFlashcards"));
    emptyCol->addWidget(none);
    emptyCol->addStretch(1);
    pages_->addWidget(empty_);

    deck_ = new QWidget(host);
    auto* deckCol = new QVBoxLayout(deck_);
    deckCol->setContentsMargins(0, 0, 0, 0);
    deckCol->setSpacing(Space::s12);
    auto scroll = PageScroll::make(deck_, QMargins(0, 0, 0, 0), 0);
    cardColumn_ = scroll.column;
    deckCol->addWidget(scroll.area, 1);
    auto* footer = new QHBoxLayout;
    position_ = new KitText(QString(), &AppTokens::caption, deck_);
    position_->setObjectName(QStringLiteral("flashcardPosition"));
    footer->addWidget(position_, 1);
    previous_ = new IconButton(QStringLiteral("chevron_left"), &chevronColor, QStringLiteral("Previous card"), deck_);
    previous_->setObjectName(QStringLiteral("previousCard"));
    previous_->setAccessibleName(QStringLiteral("Previous card"));
    connect(previous_, &IconButton::clicked, this, [this] { step(-1); });
    next_ = new IconButton(QStringLiteral("chevron_right"), &chevronColor, QStringLiteral("Next card"), deck_);
    next_->setObjectName(QStringLiteral("nextCard"));
    next_->setAccessibleName(QStringLiteral("Next card"));
    connect(next_, &IconButton::clicked, this, [this] { step(1); });
    footer->addWidget(previous_);
    footer->addWidget(next_);
    deckCol->addLayout(footer);
    pages_->addWidget(deck_);
    col->addWidget(host, 1);
    keepCentred(this, 720);
    // Must stay last: the task starts running at once, and without services it reaches refresh
    // before this call returns, so the pages, labels and chevrons have to exist by now.
    startTask(QStringLiteral("AiFlashcardsSheet.load"), load());
}

QCoro::Task<void> AiFlashcardsSheet::load() {
    // The sheet can be closed and deleted while the cards are being generated. The guarded pointer
    // lives in the coroutine, so it can be tested after the wait before a member is touched.
    QPointer<AiFlashcardsSheet> self(this);
    // Stays empty when the services are gone. count() is then 0, and the user gets the same empty
    // page as for a deck without cards.
    std::optional<QList<ai_flashcards::Flashcard>> cards;
    if (services_) {
        auto task = services_->flashcards().generate(userExamId_);
        cards = co_await std::move(task);
    }
    if (!self) co_return;  // closed: the result stays with the service only
    cards_ = std::move(cards);
    // Cleared before refresh, which would otherwise stop at the spinner page.
    loading_ = false;
    refresh();
    // Sent after refresh, so a listener finds the final page in place, whether or not there are
    // cards.
    emit settled();
}

// Moves by the given number of cards and ignores a move past either end: at index 0 a step of -1
// aims at -1 and changes nothing. The next card starts with its answer hidden.
void AiFlashcardsSheet::step(int by) {
    const int target = index_ + by;
    if (!cards_ || target < 0 || target >= count()) return;
    index_ = target;
    revealed_ = false;
    refresh();
}

// A second call, or one without cards, returns early and so does not rebuild the card.
void AiFlashcardsSheet::reveal() {
    if (revealed_ || count() == 0) return;
    revealed_ = true;
    refresh();
}

// Brings the whole view in line with loading_, cards_, index_ and revealed_. The order of the
// tests matters: while loading, count() is 0 too, and the empty page would show in place of the
// spinner.
void AiFlashcardsSheet::refresh() {
    if (loading_) return pages_->setCurrentWidget(spinner_);
    if (count() == 0) return pages_->setCurrentWidget(empty_);
    pages_->setCurrentWidget(deck_);
    clearLayout(cardColumn_);
    // In range, since count() is above 0 here, index_ starts at 0 and step accepts only targets
    // inside the deck.
    const ai_flashcards::Flashcard& c = cards_->at(index_);
    auto* card = new RoundedBox(&AppTokens::surface2, &AppTokens::border, 16, deck_);
    card->setObjectName(QStringLiteral("flashcard"));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    col->setSpacing(0);
    if (!c.topic.isEmpty()) {
        auto* pill = new TintPill(c.topic, AppTokens::accent(this), TintPill::Style{10.5, 700, 0.12, 0.0}, card);
        pill->setObjectName(QStringLiteral("flashcardTopic"));
        col->addWidget(pill, 0, Qt::AlignLeft);
    }
    col->addSpacing(Space::s8);
    auto* conceptText = new KitText(c.conceptName, [](const QObject* o) { return AppTokens::base(o, 800, 12, AppTokens::muted(o), 1.4, 0.3); }, card);
    conceptText->setObjectName(QStringLiteral("flashcardConcept"));
    col->addWidget(conceptText);
    col->addSpacing(Space::s8);
    auto* front = new KitText(c.front, [](const QObject* o) { return AppTokens::base(o, 700, 14, AppTokens::ink(o), 1.45); }, card);
    front->setObjectName(QStringLiteral("flashcardFront"));
    col->addWidget(front);
    col->addSpacing(Space::s12);
    col->addWidget(new BorderLine(card));
    col->addSpacing(Space::s12);
    if (revealed_) {
        auto* back = new KitText(c.back, [](const QObject* o) { return AppTokens::base(o, 500, 14, AppTokens::ink(o), 1.5); }, card);
        back->setObjectName(QStringLiteral("flashcardBack"));
        col->addWidget(back);
    } else {
        // Pressing it goes through reveal back into refresh, which builds a new card with the
        // answer in the button's place.
        auto* show = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Tap to reveal answer"), QStringLiteral("visibility"), [this] { reveal(); },
                                   40, card);
        show->setObjectName(QStringLiteral("revealAnswer"));
        show->setAccessibleName(QStringLiteral("Tap to reveal answer"));
        col->addWidget(show, 0, Qt::AlignLeft);
    }
    cardColumn_->addWidget(card);
    // Takes up the height left over, so a short card stays at the top.
    cardColumn_->addStretch(1);
    position_->setText(position(index_, count()));
    // The same bounds as in step: at index 11 of 12 cards 11 < 11 fails and the next chevron is
    // off; a single card turns both off.
    previous_->setEnabled(index_ >= 1);
    next_->setEnabled(index_ < count() - 1);
    // chevronColor depends on the enabled state just set, so both chevrons are painted again.
    previous_->update();
    next_->update();
}

// The sheet has no parent until the host shows it, so it is deleted here if the context is null or
// already gone. Its load may be waiting at that point; the guarded pointer there copes with the
// deletion.
void AiFlashcardsSheet::open(QWidget* context, const QString& userExamId, ReportServices* services) {
    auto* sheet = new AiFlashcardsSheet(userExamId, services);
    // At least 55 % of the window's height: 550 for a window 1000 high.
    if (QWidget* w = context ? context->window() : nullptr) sheet->setMinimumHeight(int(w->height() * 0.55));
    // The lambda captures nothing and takes its values as parameters, because parameters are kept
    // in the coroutine while captures would end with the temporary lambda.
    startTask(QStringLiteral("AiFlashcardsSheet.open"), [](QPointer<QWidget> context, QWidget* sheet) -> QCoro::Task<void> {
        if (!context) {
            delete sheet;
            co_return;
        }
        auto shown = kit_host::showSheet(context, sheet);
        co_await std::move(shown);
    }(context, sheet));
}

AiFlashcardOfferCard::AiFlashcardOfferCard(qint64 wrong, QString userExamId, ReportServices* services, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("aiFlashcardOffer"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Without a wrong answer the widget stays hidden and has no content, so the tab can add it
    // unconditionally.
    if (wrong < 1) {
        hide();
        return;
    }
    auto* card = new SectionCard(QStringLiteral("style"), QStringLiteral("AI Flashcards · %1 from wrong answers").arg(wrong),
                                 QStringLiteral("Spaced repetition for the concepts you missed"), this);
    card->setOverline(QStringLiteral("AI"));
    outer->addWidget(card);
    card->body()->addWidget(new KitText(QStringLiteral("AI will generate %1 from this attempt. Each front shows a concept; back gives "
                                                       "the correct answer + one-sentence explanation. Reviewed cards plug straight into the "
                                                       "spaced-repetition queue.")
                                            .arg(QStringLiteral("%1 flashcard(s)").arg(wrong)),
                                        &AppTokens::caption, card));
    // The services may be gone by the time of the click. The guarded pointer is then null, and the
    // sheet opens and ends on its empty page.
    QPointer<ReportServices> s(services);
    auto* generate = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Generate"), QStringLiteral("auto_awesome"),
                                   [this, userExamId, s] { AiFlashcardsSheet::open(this, userExamId, s); }, 44, card);
    generate->setObjectName(QStringLiteral("flashcardsGenerate"));
    generate->setAccessibleName(QStringLiteral("Generate flashcards"));
    card->body()->addWidget(generate);
}
