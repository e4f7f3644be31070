/*
 * Steps through one visit's review cards: loadInitial fills the queue, current yields the card at
 * the position, and rate sends an answer, moves on and refills once the end is passed. The service
 * is reached through three callbacks held in a Source. Each coroutine of the queue holds a
 * QPointer to it and tests that after a wait, since the queue may be destroyed meanwhile. State is
 * written before changed is emitted, so listeners read finished values.
 */
#include "app/modules/notes_library/store/daily_review_queue.h"

#include <QPointer>
#include <algorithm>

#include "app/helpers/haptics.h"
#include "app/modules/attempt_engine/attempt_engine.h"

DailyReviewQueue::Source DailyReviewQueue::fromService(SrsService& service) {
    // The callbacks may outlive the service. Once it is gone they answer with default settings, no
    // cards or false instead of calling through a dangling reference.
    QPointer<SrsService> srs(&service);
    Source source;
    source.settings = [srs]() -> QCoro::Task<SrsSettings> {
        if (!srs) co_return SrsSettings{};
        auto call = srs->getSettings();
        co_return co_await std::move(call);
    };
    source.due = [srs](int limit) -> QCoro::Task<QList<SrsCard>> {
        if (!srs) co_return QList<SrsCard>{};
        auto call = srs->due(limit);
        co_return co_await std::move(call);
    };
    source.rate = [srs](QString cardId, int rating) -> QCoro::Task<bool> {
        if (!srs) co_return false;
        auto call = srs->rate(std::move(cardId), rating);
        co_return co_await std::move(call);
    };
    return source;
}

DailyReviewQueue::DailyReviewQueue(Source source, QObject* parent) : QObject(parent), source_(std::move(source)) {}

const SrsCard* DailyReviewQueue::current() const {
    if (position_ < 0 || position_ >= queue_.size()) return nullptr;
    return &queue_[position_];
}

double DailyReviewQueue::progress() const {
    if (dailyTarget_ <= 0) return 0.0;
    return std::clamp(double(reviewed_) / double(dailyTarget_), 0.0, 1.0);
}

// What is left of the target, held between 1 and kRefillMax: target 20 with 5 reviewed gives 15,
// target 200 with 20 reviewed gives 50. With the target met or passed it still asks for 1 card.
int DailyReviewQueue::refillLimit() const {
    return int(std::clamp<qint64>(dailyTarget_ - reviewed_, 1, kRefillMax));
}

bool DailyReviewQueue::offersReveal(const SrsCard& card) {
    const bool picksAnOption = card.cardType == QLatin1String("mcq") || card.cardType == QLatin1String("vignette");
    return !picksAnOption || card.options.isEmpty();
}

QCoro::Task<void> DailyReviewQueue::loadInitial() {
    QPointer<DailyReviewQueue> self(this);
    auto settings = source_.settings();
    const SrsSettings read = co_await std::move(settings);
    if (!self) co_return;
    dailyTarget_ = read.dailyTarget;
    // The target is the limit as it is: a target of 100 asks for 100 cards.
    auto due = source_.due(int(std::clamp<qint64>(dailyTarget_, 0, 100'000)));
    QList<SrsCard> cards = co_await std::move(due);
    if (!self) co_return;
    queue_ = std::move(cards);
    loading_ = false;
    revealed_ = false;
    position_ = 0;
    emit changed();
}

QCoro::Task<void> DailyReviewQueue::rate(int rating) {
    // Two guards: the flag stops a second tap while a rating is sent, and the null card stops one
    // during a refill, when the position is past the end.
    if (ratingInFlight_ || !current()) co_return;
    QPointer<DailyReviewQueue> self(this);
    ratingInFlight_ = true;
    Haptics::selection();
    emit changed();
    // Not looked at: a rating the server did not take waits in the client's queue.
    auto send = source_.rate(current()->id, rating);
    co_await std::move(send);
    if (!self) co_return;
    ++reviewed_;
    ++position_;
    revealed_ = false;
    ratingInFlight_ = false;
    // Emitted before the refill starts, so after the last card listeners see no current card until
    // the new ones arrive.
    emit changed();
    if (position_ < queue_.size()) co_return;
    auto refill = source_.due(refillLimit());
    QList<SrsCard> cards = co_await std::move(refill);
    if (!self) co_return;
    queue_ = std::move(cards);
    position_ = 0;
    emit changed();
}

void DailyReviewQueue::setRevealed(bool revealed) {
    if (revealed_ == revealed) return;
    revealed_ = revealed;
    emit changed();
}
