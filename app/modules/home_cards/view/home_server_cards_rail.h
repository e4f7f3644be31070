#pragma once
#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QScrollBar;
class RailEdgeFade;
class UICardsService;
struct UICardData;

// The home's row of server-chosen cards (the app's card service unless one is given), each at
// least 320 × 180 (wider when every card fits: they then share the row) with 12 between them
// and 16 at the sides;
// it takes no space while loading, after a failure or when the server has none. A dismissed
// card marks itself and the row loads again, skipping the service's memory. A row wider than
// the page shows a round arrow at each edge it can still move towards; the mouse wheel scrolls
// the page over it (Shift or a sideways wheel moves the row). Under each arrow the row fades into
// the page, so the arrow never lies over a card's text. A hand-in reads the row again, at
// once when it is on show, else when it shows next: the server words its cards anew. A card
// counts as seen only once it is scrolled into or next to the row's view.
class HomeServerCardsRail : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardWidth = 320;
    static constexpr int kArrowSize = 36;

    explicit HomeServerCardsRail(UICardsService* service, QWidget* parent = nullptr);
    void refresh();
    int cardCount() const { return count_; }
    // The sideways scroll bar of the row (hidden; the arrows and keys move it).
    QScrollBar* sideways() const;
    // Moves the row by one card towards its end (`ahead`) or its start.
    void step(bool ahead);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> load(bool force);
    void showCards(const QList<UICardData>& cards);
    void placeArrows();
    // Lets each card record its impression once it comes into or near the row's view.
    void noticeCardsInView();
    // What tells one list of cards from another, card by card.
    static QStringList keysOf(const QList<UICardData>& cards);

    QPointer<UICardsService> service_;
    QHBoxLayout* row_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* area_ = nullptr;
    QWidget* back_ = nullptr;
    QWidget* ahead_ = nullptr;
    RailEdgeFade* backFade_ = nullptr;
    RailEdgeFade* aheadFade_ = nullptr;
    bool started_ = false;
    bool stale_ = false;  // a paper was handed in while the row was out of sight
    int count_ = 0;
    QStringList shownKeys_;
    quint64 generation_ = 0;
    bool loading_ = false;
};
