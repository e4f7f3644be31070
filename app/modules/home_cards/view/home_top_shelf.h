#pragma once
#include <QPointer>
#include <QWidget>

class HeroCard;
class QBoxLayout;

// The home's top shelf: the featured card with the three daily cards (pearl, streak, spark). On
// a window at least 1100 wide, while the full featured card shows, the daily cards stand in a
// side column beside it (5 : 3); otherwise they stack above it. The one featured card moves
// between the two arrangements with its content and choices; the daily cards are made anew on
// every move.
class HomeTopShelf : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 1100;

    explicit HomeTopShelf(QWidget* parent = nullptr);

    bool sideBySide() const { return sideBySide_; }
    HeroCard* hero() const { return hero_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    QWidget* dailyColumn(bool side);

    HeroCard* hero_ = nullptr;
    QPointer<QWidget> daily_;
    QPointer<QWidget> heroBox_;  // the featured card's place in the narrow column
    QBoxLayout* layout_ = nullptr;
    bool sideBySide_ = false;
    bool arranged_ = false;
    // Whether the daily cards were built with the app's streak service: the shelf is made before
    // it is placed in the home, where the service is found, so the first cards may have none.
    bool dailyServed_ = false;
    QPointer<QWidget> watchedWindow_;
};
