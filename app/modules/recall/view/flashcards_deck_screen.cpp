/*
 * Shows one deck: its card counts, a tile for each study mode and a button that hands the whole
 * deck to Vozaza. The constructor draws a skeleton, the first show starts load(), and load()
 * stores the cards and has redraw() build the page again from cards_ and loaded_. Tapping a mode
 * asks the service for matching cards, pushes the study page if there are some, and loads again
 * once that page closes. An empty set and the outcome of the hand-over are told through say(). The
 * coroutines watch the page through a QPointer, as it may be destroyed while they wait.
 */
#include "app/modules/recall/view/flashcards_deck_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/recall/view/flashcards_study_screen.h"
#include "app/modules/recall/view/recall_parts.h"
#include "app/modules/recall/view/recall_tap_card.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/styled_text.h"

// Built once, on the first call; redraw() lays the tiles out in this order. The wire value goes to
// the service as the mode, ends the tile's object name and is quoted in the no-cards message, so
// changing one changes all three.
const QList<FlashcardStudyMode>& FlashcardsDeckScreen::studyModes() {
    static const QList<FlashcardStudyMode> modes{
        {QStringLiteral("Classic Flip"), QStringLiteral("Tap to reveal · 4-button rating"), QStringLiteral("classic")},
        {QStringLiteral("Rapid Fire"), QStringLiteral("One-liners + fill-blanks only"), QStringLiteral("rapid_fire")},
        {QStringLiteral("Trap Busters"), QStringLiteral("Common-wrong-answer cards"), QStringLiteral("traps")},
        {QStringLiteral("Clinical Vignettes"), QStringLiteral("Application-level scenarios"), QStringLiteral("vignettes")},
        {QStringLiteral("Wrong Only"), QStringLiteral("Re-study what you got wrong"), QStringLiteral("wrong")},
        {QStringLiteral("New Only"), QStringLiteral("Cards you haven't seen yet"), QStringLiteral("new")},
        {QStringLiteral("Shuffle All"), QStringLiteral("Random order, all types"), QStringLiteral("shuffle")},
    };
    return modes;
}

// Quotes the wire name and not the title: for Trap Busters the text reads: No cards available for
// "traps" mode in this deck.
QString FlashcardsDeckScreen::noCardsMessage(const QString& wire) {
    return QStringLiteral("No cards available for \"") + wire + QStringLiteral("\" mode in this deck.");
}

// The base class is initialised before the members, so deck.label is read while deck is still
// whole; the move into deck_ comes after.
FlashcardsDeckScreen::FlashcardsDeckScreen(FlashcardsService* service, FlashcardDeck deck, QWidget* parent)
    : RecallPage(deck.label, parent), service_(service), deck_(std::move(deck)) {
    setObjectName(QStringLiteral("FlashcardsDeckScreen"));
    redraw();
}

// Qt sends a show event each time the page becomes visible again, so started_ keeps this load to
// the first one. Later reads come from startStudy().
void FlashcardsDeckScreen::showEvent(QShowEvent* event) {
    RecallPage::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("flashcard deck load"), load());
}

QCoro::Task<void> FlashcardsDeckScreen::load() {
    QPointer<FlashcardsDeckScreen> self(this);
    // A reload keeps the deck drawn until its cards come (the first load shows the skeleton
    // drawn at construction): the study mode the keys came back to stays under them.
    loaded_ = false;
    // Without a service this stays as built, and the page still leaves the skeleton.
    FlashcardDeckCards cards;
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->deck(deck_.deckId);
        cards = co_await std::move(fetch);
    }
    // The page may have been closed during the wait, so members are written only past this check.
    if (!self) co_return;
    self->cards_ = cards.cards;
    self->loaded_ = true;
    self->redraw();
}

// Counts from the cards held now, each comparison adding 0 or 1. Two new cards, one learning and
// one mastered give "1 Mastered", "1 Learning" and "2 New"; the three can add up to less than
// cardCount().
QString FlashcardsDeckScreen::countsLine() const {
    int mastered = 0, learning = 0, fresh = 0;
    for (const Flashcard& c : cards_) {
        // A status the server may add later is in none of the three.
        mastered += c.status == QLatin1String("mastered");
        learning += c.status == QLatin1String("learning");
        fresh += c.status == QLatin1String("new");
    }
    return QStringLiteral("✅ ") + QString::number(mastered) + QStringLiteral(" Mastered  ·  📖 ") + QString::number(learning) +
           QStringLiteral(" Learning  ·  🆕 ") + QString::number(fresh) + QStringLiteral(" New");
}

void FlashcardsDeckScreen::say(const QString& text) {
    // Kept after the snack bar has gone, so message() returns the last text said.
    message_ = text;
    startTask(QStringLiteral("flashcard deck message"), BottomToast::showSnackBar(this, text, AppTokens::accent(this), 4000));
}

void FlashcardsDeckScreen::study(const QString& mode) { startTask(QStringLiteral("flashcard deck study"), startStudy(mode)); }

// The mode is taken by value so that the coroutine owns its copy: a reference passed to study()
// may be dead by the time the wait ends, and the mode is still needed then.
QCoro::Task<void> FlashcardsDeckScreen::startStudy(QString mode) {
    QPointer<FlashcardsDeckScreen> self(this);
    Haptics::medium();
    FlashcardStudySet chosen;
    if (QPointer<FlashcardsService> service = service_) {
        auto fetch = service->study(deck_.deckId, mode);
        chosen = co_await std::move(fetch);
    }
    if (!self) co_return;
    // A missing service ends here too, as chosen is then still empty. No page is pushed and the
    // counts are not read again.
    if (chosen.cards.isEmpty()) {
        self->say(noCardsMessage(mode));
        co_return;
    }
    auto push = kit_host::pushPage(self, new FlashcardsStudyScreen(self->service_, self->deck_.label, self->deck_.deckId, chosen.cards, mode),
                                   QStringLiteral("flashcardStudy"));
    co_await std::move(push);
    // Back from a pass: the counts have moved.
    if (self) startTask(QStringLiteral("flashcard deck reload"), self->load());
}

void FlashcardsDeckScreen::sendDeck() { startTask(QStringLiteral("deck to vozaza"), sendToVozaza()); }

QCoro::Task<void> FlashcardsDeckScreen::sendToVozaza() {
    QPointer<FlashcardsDeckScreen> self(this);
    // Starts as false, so a missing service is reported as a failed boost.
    bool ok = false;
    if (QPointer<FlashcardsService> service = service_) {
        auto send = service->sendToVozaza(deck_.deckId);
        ok = co_await std::move(send);
    }
    if (!self) co_return;
    self->say(ok ? QStringLiteral("Boosted in Vozaza — will surface in next Daily.") : QStringLiteral("Boost failed."));
}

void FlashcardsDeckScreen::redraw() {
    // Lives until the function is left by either way out, so it has to stay a named local declared
    // before the content is built; an unnamed temporary would be destroyed on this very line.
    const ContentShownOnExit shown(this);
    QVBoxLayout* hl = freshContent();
    QWidget* holder = hl->parentWidget();
    // Only the constructor's call takes this branch: load() sets loaded_ before it redraws, so a
    // reload never falls back to the skeleton.
    if (!loaded_) {
        hl->addWidget(new SkeletonList(5, 64, QMargins(0, 8, 0, 8), holder));
        hl->addStretch(1);
        return;
    }
    PageScroll page = PageScroll::make(holder, QMargins(0, 0, 0, 16), 10);
    hl->addWidget(page.area);
    QVBoxLayout* col = page.column;
    auto* summary = recall_parts::card(page.body, QStringLiteral("deckSummary"));
    auto* sl = new QVBoxLayout(summary);
    sl->setContentsMargins(16, 14, 16, 14);
    sl->setSpacing(6);
    sl->addWidget(namedText(QStringLiteral("%1 cards").arg(cards_.size()), restyled(&AppTokens::titleMd, 800), summary,
                            QStringLiteral("deckTotal")));
    sl->addWidget(namedText(countsLine(), &AppTokens::body, summary, QStringLiteral("deckCounts")));
    col->addWidget(summary);
    col->addWidget(styledText(QStringLiteral("Study mode"), &AppTokens::titleSm, page.body, 800));
    for (const FlashcardStudyMode& m : studyModes()) {
        const QString wire = m.wire;
        auto* tile = new RecallTapCard([this, wire] { study(wire); }, page.body);
        tile->setObjectName(QStringLiteral("deckMode_") + wire);
        tile->setAccessibleName(m.title);
        auto* row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new KitIconView(QStringLiteral("style"), 22, &AppTokens::accent, tile));
        auto* lines = new QVBoxLayout;
        lines->setSpacing(2);
        lines->addWidget(styledText(m.title, &AppTokens::body, tile, 700, &AppTokens::ink));
        lines->addWidget(recall_parts::caption(m.subtitle, tile));
        // The text takes all the spare width, which holds the chevron at the tile's far edge.
        row->addLayout(lines, 1);
        row->addWidget(new KitIconView(QStringLiteral("chevron_right"), 20, &AppTokens::muted, tile));
        tile->column()->addLayout(row);
        col->addWidget(tile);
    }
    auto* send = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Send deck to Vozaza"), QStringLiteral("psychology"),
                                            [this] { sendDeck(); }, 46, page.body);
    send->setObjectName(QStringLiteral("deckToVozaza"));
    col->addWidget(send);
    col->addStretch(1);
}
