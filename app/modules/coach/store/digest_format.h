#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include "app/services/coach/brain_planner_models.h"

// The weekly digest's figures: the totals tiles, the change pill, the daily bars and the moods.
namespace digest_format {

// A number as the server sent it (a whole number without decimals), "0" when absent.
QString num(const Json& object, const char* key);
// Label and value of the six totals tiles.
QList<QPair<QString, QString>> totals(const WeeklyDigestRaw& digest);
enum class Change { none, up, down };
struct DeltaPill {
    QString text;
    Change change = Change::none;
};
DeltaPill deltaPill(const Json& accuracy);
// The bar of a daily score: 2 … 60 pixels; `strong` at 80 or more.
struct Bar {
    int height = 2;
    bool strong = false;
    QString label, day;
};
Bar bar(const Json& day);
// The four moods in order with their counts, and the total over every key.
struct Moods {
    QList<QPair<QString, qint64>> counts;
    qint64 total = 0;
};
Moods moods(const Json& moodCounts);
// The window menu: weeks and their labels.
QList<QPair<int, QString>> windows();

}  // namespace digest_format
