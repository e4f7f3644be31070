#pragma once
#include <QList>
#include <QWidget>
#include <functional>

class QGridLayout;
namespace home_cards { class BannerCard; }

// The home's three groups of ways into study: the Essentials (four featured cards), the Daily
// band (eight tiles) and Sharpen (flashcards, the custom module, the daily challenge and its
// recommendation). Built once; the page places them by its width.
class HomeActionShelf : public QWidget {
    Q_OBJECT
public:
    // What its cards ask of the page.
    struct Actions {
        // Opens a route after warming its first screen.
        std::function<void(const QString& route)> open;
        // Starts the request that warms a route's first screen.
        std::function<void(const QString& route)> prefetch;
    };

    explicit HomeActionShelf(Actions actions, QWidget* parent = nullptr);

    // Wide: Essentials and Daily side by side, Sharpen below across both. Narrow: Essentials,
    // Sharpen, Daily, one under the other.
    void arrange(bool wide);
    // The Daily band's tiles in rows of `columns`.
    void setDailyColumns(int columns);

    QWidget* essentials() const { return essentials_; }
    QWidget* daily() const { return daily_; }
    home_cards::BannerCard* dailyChallenge() const { return dailyChallenge_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void evenDailyColumns();
    QWidget* buildEssentials();
    QWidget* buildDaily();
    QWidget* buildSharpen();

    Actions actions_;
    QGridLayout* grid_ = nullptr;
    QWidget* essentials_ = nullptr;
    QWidget* daily_ = nullptr;
    QWidget* sharpen_ = nullptr;
    QGridLayout* dailyGrid_ = nullptr;
    QList<QWidget*> dailyTiles_;
    int dailyColumns_ = 4;
    home_cards::BannerCard* dailyChallenge_ = nullptr;
};
