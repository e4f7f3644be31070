#pragma once
#include <QPointer>

#include "app/modules/recall/view/recall_page.h"
#include "app/services/flashcards/flashcards_service.h"
#include "app/services/assistant/duzeri_screen_context.h"
#include "app/services/handoff/handoff_state.h"

class HandoffRegistry;
namespace sheet_parts {
class CtaButton;
}

// The flashcard library: today's due cards, the figures, every deck, and the way to search,
// write a card, draw cards from a photo and read the analytics.
class FlashcardsHomeScreen : public RecallPage, public HandoffCapable {
    Q_OBJECT
public:
    explicit FlashcardsHomeScreen(FlashcardsService* service = nullptr, QWidget* parent = nullptr);
    ~FlashcardsHomeScreen() override;
    std::optional<HandoffState> buildHandoffState() const override;
    // What the AI tutor is told: the library's figures and the cards due today.
    DuzeriScreenContext tutorContext() const;
    bool loaded() const { return loaded_; }
    const FlashcardLibrary& library() const { return library_; }
    void openDeck(const FlashcardDeck& deck);
    // A refresh: the page stays while the three reads run.
    void reload();
    void studyDue();
    bool refreshing() const { return refreshing_; }
    const QList<FlashcardDeck>& smartDecks() const { return smart_; }
    // "Nothing due — great work!" below one card, else "<n> cards due for review".
    static QString dueTitle(int due);
    // The minutes a review of `due` cards takes at 25 seconds a card, halves rounded up.
    static int estimateMinutes(int due);
    // The due card's line when nothing is due: "3 mastered · streak 1 days 🔥".
    static QString restLine(qint64 mastered, qint64 streakDays);
    // The Material icon of a deck's source family (stacked cards for any other).
    static QString familyIcon(const QString& family);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load(bool refresh);
    QCoro::Task<void> create();
    QCoro::Task<void> runDue();
    // Pushes a page; when it closes, the page reloads if cards were rated meanwhile.
    QCoro::Task<void> openAndCatchUp(QWidget* page, QString name);
    QWidget* dueCard(QWidget* parent);
    QWidget* statsStrip(QWidget* parent);
    QWidget* smartGrid(QWidget* parent);
    QWidget* deckRow(const FlashcardDeck& deck, QWidget* parent);
    QWidget* skeleton(QWidget* parent);
    int stripWidth() const;
    // Each smart deck tile is half the window's full width less 40, and never more than two
    // tiles and their gap leave in `room`, the grid's width.
    int smartTileWidth(int room) const;
    void redraw();
    void open(QWidget* page, const QString& name);
    QPointer<FlashcardsService> service_;
    QPointer<HandoffRegistry> handoff_;
    FlashcardLibrary library_;
    QList<FlashcardDeck> smart_;
    QList<Flashcard> due_;
    sheet_parts::CtaButton* refreshButton_ = nullptr;
    bool loaded_ = false, started_ = false, refreshing_ = false, wideStats_ = true;
    // Set when a review cleared the service's remembered reads after the last load began.
    bool figuresBehind_ = false;
    QList<QPointer<QWidget>> smartTiles_;
    QPointer<QWidget> smartGrid_;
};
