/*
 * Filters the mocks, groups them by day and lays one month out as grid cells. The map that byDay
 * builds is what monthCells looks each date up in, to count the mocks and pick the dot. Nothing is
 * kept between calls, and `today` comes in as an argument.
 */
#include "app/modules/mock_catalogue/store/mock_calendar.h"

#include <QLocale>

namespace mock_calendar {

QList<MockScheduleData> filtered(const QList<MockScheduleData>& schedules, const QString& filterKey) {
    QList<MockScheduleData> out;
    for (const MockScheduleData& s : schedules) {
        // The two names are joined as they are, so a word can span the seam.
        const QString names = (s.seriesName + s.displayName).toLower();
        // Any other key, "all" included, keeps every mock.
        const bool keep = filterKey == QLatin1String("neet_ss")     ? names.contains(QLatin1String("neet"))
                          : filterKey == QLatin1String("ini_ss_et") ? names.contains(QLatin1String("ini"))
                          : filterKey == QLatin1String("registered") ? s.isRegistered
                                                                     : true;
        if (keep) out.append(s);
    }
    return out;
}

QMap<QDate, QList<MockScheduleData>> byDay(const QList<MockScheduleData>& schedules) {
    QMap<QDate, QList<MockScheduleData>> days;
    for (const MockScheduleData& s : schedules)
        if (s.attempt.goLiveAt) days[s.attempt.goLiveAt->date()].append(s);
    return days;
}

QString monthLabel(const QDate& first) { return QLocale::c().monthName(first.month()) + QLatin1Char(' ') + QString::number(first.year()); }

QDate stepMonth(const QDate& first, int step) {
    // The day is set to 1 before the step, so a 31st is not clipped by a shorter month.
    const QDate moved = QDate(first.year(), first.month(), 1).addMonths(step);
    return QDate(moved.year(), moved.month(), 1);
}

QList<DayCell> monthCells(const QDate& first, const QMap<QDate, QList<MockScheduleData>>& days, const QDate& today) {
    QList<DayCell> cells;
    // dayOfWeek runs from 1 on Monday to 7 on Sunday, so `first` must be the 1st for the padding
    // to fit: 1 April 2027 is a Thursday, 4, and gets three blanks.
    for (int i = 1; i < first.dayOfWeek(); ++i) cells.append(DayCell{});
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        DayCell cell;
        cell.date = QDate(first.year(), first.month(), d);
        cell.today = *cell.date == today;
        cell.past = *cell.date < today;
        // A day missing from the map gives an empty list, so its count is 0 and its dot stays
        // unset.
        const QList<MockScheduleData> mocks = days.value(*cell.date);
        cell.mockCount = int(mocks.size());
        if (!mocks.isEmpty()) {
            const bool anyLive = std::any_of(mocks.begin(), mocks.end(), [](const MockScheduleData& s) {
                return s.visibility.status == QLatin1String("live");
            });
            // A live mock decides the tone before the date does, so a past day with one still live
            // shows success, not muted.
            cell.dot = anyLive ? MockTone::success : cell.past ? MockTone::muted : MockTone::accent;
        }
        cells.append(cell);
    }
    return cells;
}

QString daySheetTitle(const QDate& day, qsizetype count) {
    return QStringLiteral("%1/%2/%3 - %4 mock%5").arg(day.day()).arg(day.month()).arg(day.year()).arg(count).arg(count == 1 ? "" : "s");
}

}  // namespace mock_calendar
