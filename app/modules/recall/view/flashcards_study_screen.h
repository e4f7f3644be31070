#pragma once
#include <QPointer>

#include "app/modules/recall/store/flashcard_review_sender.h"
#include "app/modules/recall/view/flashcard_face.h"
#include "app/modules/recall/view/rated_input_echo.h"
#include "app/modules/recall/view/recall_page.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/handoff/handoff_state.h"

class RecallTapCard;
class KitText;
class QVBoxLayout;

// Studies a set of flashcards one at a time: turn the card, rate it, the next comes. The set is
// a deck's cards for a study mode, or (without a deck) the cards due today.
class FlashcardsStudyScreen : public RecallPage {
    Q_OBJECT
public:
    FlashcardsStudyScreen(FlashcardsService* service, QString deckId, QString mode, QString title, FlashcardReviewSender sender = FlashcardReviewSender(),
                         QWidget* parent = nullptr);
    // A pass over the cards given, in their order (a deck's study mode, the due cards, one found
    // card); `mode` goes with every rating.
    FlashcardsStudyScreen(FlashcardsService* service, QString title, QString deckId, QList<Flashcard> cards, QString mode,
                         FlashcardReviewSender sender = FlashcardReviewSender(), QWidget* parent = nullptr);
    const QString& mode() const { return mode_; }
    const QString& deckId() const { return deckId_; }
    const QList<Flashcard>& cards() const { return cards_; }
    int index() const { return index_; }
    int count() const { return int(cards_.size()); }
    bool loaded() const { return loaded_; }
    bool revealed() const { return revealed_; }
    int queued() const { return queued_; }
    void flip();
    void rate(const QString& rating);
    // What the AI tutor is told while a session runs: the deck, the mode, the position and the
    // ratings so far, and the card on screen.
    DuzeriScreenContext tutorContext() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void capColumn();
    QCoro::Task<void> load();
    QCoro::Task<void> sendRating(Flashcard card, QString rating, qint64 ms);
    void redraw();
    // Gives the keys to the card on show: a hidden card's own reveal when it has one, else the
    // card itself; never a rating.
    void placeKeys();
    // Gives the keys to the card on show with the kit's ring, as a Tab to it would.
    void ringOnCard();
    void addPosition();
    QWidget* ratings(QWidget* parent);
    void showSummary(QVBoxLayout* l, QWidget* box);
    void publishTutorContext();
    QPointer<FlashcardsService> service_;
    QString deckId_, mode_;
    FlashcardReviewSender sender_;
    QList<Flashcard> cards_;
    QString title_;
    int index_ = 0, queued_ = 0;
    int correct_ = 0, hard_ = 0, wrong_ = 0;
    bool loaded_ = false, revealed_ = false, started_ = false, given_ = false;
    qint64 shownAt_ = 0;
    QPointer<KitText> position_;  // "i / n" at the app bar's end
    QPointer<RecallTapCard> card_;  // the card on screen
    QPointer<QWidget> column_;      // the capped column the card and its buttons stand in
    flashcard_face::TrapPick pick_;  // the trap-buster pick of the card shown
    RatedInputEcho* echo_ = nullptr;  // swallows the rating press's echo on the card that follows
};
