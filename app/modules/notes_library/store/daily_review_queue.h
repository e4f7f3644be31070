#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>

#include "app/modules/attempt_engine/attempt_engine.h"

class SrsService;

// The cards of one daily review visit: the queue the server gave, the position in it, how many
// cards this visit rated, whether the current card's answer shows, and one guard for the rating
// on its way. When the last card of the queue is rated the queue refills with what is left of
// the daily target (1 to 50 cards). A rating that cannot reach the server is queued by the
// spaced-review client and still advances the queue.
class DailyReviewQueue : public QObject {
    Q_OBJECT
public:
    // The spaced-review calls the queue makes (the production source is `SrsService`).
    struct Source {
        std::function<QCoro::Task<SrsSettings>()> settings;
        std::function<QCoro::Task<QList<SrsCard>>(int limit)> due;
        std::function<QCoro::Task<bool>(QString cardId, int rating)> rate;
    };
    static Source fromService(SrsService& service);

    static constexpr int kRefillMax = 50;

    explicit DailyReviewQueue(Source source, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const QList<SrsCard>& queue() const { return queue_; }
    int position() const { return position_; }
    int reviewed() const { return reviewed_; }
    qint64 dailyTarget() const { return dailyTarget_; }
    bool revealed() const { return revealed_; }
    bool ratingInFlight() const { return ratingInFlight_; }
    // The card at the position; null while a refill runs or the queue is empty.
    const SrsCard* current() const;
    // Loading over and nothing to review.
    bool isEmpty() const { return !loading_ && queue_.isEmpty(); }
    // The rating buttons take a tap.
    bool canRate() const { return revealed_ && !ratingInFlight_ && current(); }
    // Share of the target reviewed, 0..1 (0 with a target of 0).
    double progress() const;
    // The limit of the refill after the queue ran out.
    int refillLimit() const;

    // Whether a card offers the Reveal toggle: every kind except a "mcq" or "vignette" card that
    // has options to pick (one without options could otherwise never be rated).
    static bool offersReveal(const SrsCard& card);

    // Reads the settings and asks for the daily target's worth of cards.
    QCoro::Task<void> loadInitial();
    // Rates the current card (1..4); ignored while another rating runs.
    QCoro::Task<void> rate(int rating);
    void setRevealed(bool revealed);

signals:
    void changed();

private:
    Source source_;
    bool loading_ = true;
    QList<SrsCard> queue_;
    int position_ = 0;
    int reviewed_ = 0;
    qint64 dailyTarget_ = 20;
    bool revealed_ = false;
    bool ratingInFlight_ = false;
};
