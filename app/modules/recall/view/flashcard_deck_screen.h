#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"

// One deck: its cards with their status, study of the due cards or of all of them, and sending
// the deck into the daily recall queue.
class FlashcardDeckScreen : public RecallPage {
    Q_OBJECT
public:
    FlashcardDeckScreen(FlashcardsService* service, FlashcardDeck deck, QWidget* parent = nullptr);
    int cardCount() const { return int(cards_.size()); }
    bool loaded() const { return loaded_; }
    void study(const QString& mode);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> sendToVozaza();
    void redraw();
    QPointer<FlashcardsService> service_;
    FlashcardDeck deck_;
    QList<Flashcard> cards_;
    bool loaded_ = false, started_ = false;
    QWidget* current_ = nullptr;
};
