#pragma once
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class UICardsService;
struct UICardData;

// The home's row of server-chosen cards (the app's card service unless one is given), each 320 × 180 with 12 between them and 16 at the sides;
// it takes no space while loading, after a failure or when the server has none. A dismissed
// card marks itself and the row loads again, skipping the service's memory.
class HomeServerCardsRail : public QWidget {
    Q_OBJECT
public:
    explicit HomeServerCardsRail(UICardsService* service, QWidget* parent = nullptr);
    void refresh();
    int cardCount() const { return count_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load(bool force);
    void showCards(const QList<UICardData>& cards);

    QPointer<UICardsService> service_;
    QHBoxLayout* row_ = nullptr;
    QWidget* strip_ = nullptr;
    QWidget* area_ = nullptr;
    bool started_ = false;
    int count_ = 0;
    quint64 generation_ = 0;
};
