#pragma once
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

namespace sandbox {

// How many card reviews each student gave on each day, and how many of them were remembered. A
// card's schedule book keeps one, so a card reviewed in the flashcard deck or as a recall item is
// one review of that day wherever it was given, and the flashcard analytics count both.
class CardReviewDays {
public:
    struct Day {
        int reviews = 0;
        int remembered = 0;
    };
    void add(const QString& userId, qint64 atMs, bool remembered) {
        Day& day = days_[userId][QDateTime::fromMSecsSinceEpoch(atMs).date()];
        ++day.reviews;
        day.remembered += remembered ? 1 : 0;
    }
    Day of(const QString& userId, const QDate& day) const { return days_.value(userId).value(day); }
    // Whether the student has given any review at all.
    bool any(const QString& userId) const { return !days_.value(userId).isEmpty(); }
    void clear() { days_.clear(); }

private:
    QHash<QString, QHash<QDate, Day>> days_;  // by user, then the local day
};

}  // namespace sandbox
