/*
 * Works out when a card is next due: a rating's text is parsed, then the review updates the
 * interval, the run of remembered reviews and the ease together, and the due time follows from the
 * new interval. Status and JSON are derived from those fields on demand.
 */
#include "sandbox/src/card_schedule.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace sandbox {

namespace {

constexpr qint64 kDayMs = 86'400'000;
constexpr qint64 kRelearnMs = 0;  // the "<1m" of the study page's Again: the next read of the due cards deals it
constexpr double kLowestEase = 1.3;
constexpr int kMasteredDays = 7;

// The extra day keeps rounding from stalling a card: 1 day at ease 1.3 rounds back to 1, so it
// becomes 2.
int grown(int interval, double factor) { return std::max(interval + 1, int(std::lround(interval * factor))); }

}  // namespace

std::optional<CardSchedule::Rating> CardSchedule::ratingOf(const QString& text) {
    if (text == QLatin1String("again")) return Rating::again;
    if (text == QLatin1String("hard")) return Rating::hard;
    if (text == QLatin1String("good")) return Rating::good;
    if (text == QLatin1String("easy")) return Rating::easy;
    return std::nullopt;
}

CardSchedule CardSchedule::seeded(int reviews, int reps, int intervalDays, qint64 dueAtMs) {
    CardSchedule s;
    s.reviews_ = reviews;
    s.reps_ = reps;
    s.intervalDays_ = intervalDays;
    s.dueAtMs_ = dueAtMs;
    return s;
}

void CardSchedule::review(Rating rating, qint64 atMs) {
    ++reviews_;
    if (rating == Rating::again) {
        reps_ = 0;
        intervalDays_ = 0;
        ease_ = std::max(kLowestEase, ease_ - 0.2);
        dueAtMs_ = atMs + kRelearnMs;
        return;
    }
    // Read before the count rises below. Zero also covers a card just forgotten, whose interval of
    // 0 leaves nothing to multiply.
    const bool first = reps_ == 0;
    switch (rating) {
    case Rating::hard:
        ease_ = std::max(kLowestEase, ease_ - 0.15);
        intervalDays_ = first ? 1 : std::max(1, int(std::lround(intervalDays_ * 1.2)));
        break;
    case Rating::good:
        intervalDays_ = first ? 3 : grown(intervalDays_, ease_);
        break;
    case Rating::easy:
        // Ease rises before it is used: 7 days at 2.5 becomes 7 * 2.65 * 1.3, or 24 days.
        ease_ += 0.15;
        intervalDays_ = first ? 7 : grown(intervalDays_, ease_ * 1.3);
        break;
    case Rating::again:
        break;
    }
    ++reps_;
    // The 64-bit day constant widens the product, which would overflow an int from 25 days.
    dueAtMs_ = atMs + intervalDays_ * kDayMs;
}

QString CardSchedule::status() const {
    if (reviews_ == 0) return QStringLiteral("new");
    // Forgetting sets the interval to 0, so a mastered card drops back to learning.
    return intervalDays_ >= kMasteredDays ? QStringLiteral("mastered") : QStringLiteral("learning");
}

Json CardSchedule::toJson() const {
    return Json{{"status", status().toStdString()},
                {"reviews", reviews_},
                {"reps", reps_},
                {"interval_days", intervalDays_},
                {"ease", std::lround(ease_ * 100) / 100.0},
                {"due_at", dueAtMs_ ? Json(QDateTime::fromMSecsSinceEpoch(dueAtMs_, Qt::UTC).toString(Qt::ISODateWithMs).toStdString()) : Json()}};
}

}  // namespace sandbox
