#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

// One study mode of a deck: what it is called, what it holds and the name the server knows it by.
struct FlashcardStudyMode {
    QString title, subtitle, wire;
};

// One deck: how many of its cards are mastered, learning and new, the study modes, and handing
// the whole deck to the recall cards. The server decides which cards a mode returns.
class FlashcardsDeckScreen : public RecallPage {
    Q_OBJECT
public:
    static const QList<FlashcardStudyMode>& studyModes();
    // "No cards available for "<mode>" mode in this deck."
    static QString noCardsMessage(const QString& wire);

    FlashcardsDeckScreen(FlashcardsService* service, FlashcardDeck deck, QWidget* parent = nullptr);
    int cardCount() const { return int(cards_.size()); }
    bool loaded() const { return loaded_; }
    const QString& message() const { return message_; }
    // The counts line under the number of cards.
    QString countsLine() const;
    void study(const QString& mode);
    void sendDeck();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> startStudy(QString mode);
    QCoro::Task<void> sendToVozaza();
    void say(const QString& text);
    void redraw();
    QPointer<FlashcardsService> service_;
    FlashcardDeck deck_;
    QList<Flashcard> cards_;
    QString message_;
    bool loaded_ = false, started_ = false;
};
