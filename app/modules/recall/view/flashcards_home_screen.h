#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/handoff/handoff_state.h"

class HandoffRegistry;

// The flashcard library: today's due cards, the figures, every deck, and the way to search,
// write a card, draw cards from a photo and read the analytics.
class FlashcardsHomeScreen : public RecallPage, public HandoffCapable {
    Q_OBJECT
public:
    explicit FlashcardsHomeScreen(FlashcardsService* service = nullptr, QWidget* parent = nullptr);
    ~FlashcardsHomeScreen() override;
    std::optional<HandoffState> buildHandoffState() const override;
    bool loaded() const { return loaded_; }
    const FlashcardLibrary& library() const { return library_; }
    void openDeck(const FlashcardDeck& deck);
    void reload();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    void redraw();
    void open(QWidget* page, const QString& name);
    QPointer<FlashcardsService> service_;
    QPointer<HandoffRegistry> handoff_;
    FlashcardLibrary library_;
    QList<Flashcard> due_;
    bool loaded_ = false, started_ = false;
    QWidget* current_ = nullptr;
};
