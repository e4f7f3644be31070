#pragma once
#include <QCoroTask>
#include <QImage>
#include <QWidget>
#include <optional>

#include "app/modules/home_cards/store/hero_card_data.h"

class HeroFullCard;
class HeroPill;

// The home's large featured card, whose texts, top band, footer and tap target the server
// decides. It loads once, on its first show, and stays hidden on any failure. The student can
// minimise it to a pill or close it; both choices are kept per card id, so a new card from the
// server shows up open again. The top shelf follows `fullShownChanged` to place the daily cards
// beside it or above it; the flag changes after the frame in progress, so the shelf never
// rearranges itself while it is being laid out.
class HeroCard : public QWidget {
    Q_OBJECT
public:
    explicit HeroCard(QWidget* parent = nullptr);
    ~HeroCard() override;

    // True exactly while the full card (not the pill) is shown.
    bool fullShown() const { return published_; }
    bool loaded() const { return loaded_; }
    bool collapsed() const { return collapsed_; }
    bool closed() const { return closed_; }
    const std::optional<HeroCardData>& card() const { return card_; }

    void toggleCollapsed();
    void close();
    // The card's tap: opens its route, with the payload when it is an object.
    void onTap();

    // Beside the daily cards the full card fills its share edge to edge, so its edges line up
    // with the cards above and below it; alone it is centred at its own limit.
    void setFillsWidth(bool fills);
    bool fillsWidth() const { return fillsWidth_; }
    // Beside the daily cards the full card also takes the row's height where the cards beside
    // it are taller (a larger text size, a very wide window): its media band takes its share of
    // the extra, so no blank lies under the card. Its least height stays its own.
    void setFillsHeight(bool fills);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

signals:
    void fullShownChanged(bool shown);
    // The card opened a route (tests watch it).
    void routeOpened(const QString& route, const QVariant& arguments);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // `again`: a card already shown is read again; a failed read keeps it.
    QCoro::Task<void> load(bool again = false);
    // A load that failed before any card came is tried again (see HomeLoadRetry).
    void retryFailedLoad();
    void apply();
    void followHandIns();
    // The card as the server sent it, or told as handing in while its mock's hand-in waits here.
    HeroCardData shownCard() const;
    void syncVisibility(bool visible);
    void persistFlag(const QString& key, bool value);
    void place();
    HeroCardSize sizeFor(int width) const;

    std::optional<HeroCardData> card_;
    bool started_ = false, loaded_ = false, failed_ = false, collapsed_ = false, closed_ = false;
    // A paper was handed in while the card was out of sight: it is read again when it shows.
    bool stale_ = false;
    bool loading_ = false;
    bool published_ = false;
    bool fillsWidth_ = false;
    bool fillsHeight_ = false;
    HeroFullCard* full_ = nullptr;
    HeroPill* pill_ = nullptr;
};
