#pragma once
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "app/modules/mock_catalogue/store/mock_tone.h"
#include "app/services/mock/mock_schedule.h"

// The month view of the scheduled mocks: the filter chips, which day each mock lands on and
// the cells of one month. Pure; the calendar screen owns the list and the chosen month.
namespace mock_calendar {

// "all", "neet_ss", "ini_ss_et" or "registered".
QList<MockScheduleData> filtered(const QList<MockScheduleData>& schedules, const QString& filterKey);

// Mocks by the date of their go-live time as written: a time with a zone counts on its UTC
// date, one without on its local date. Mocks without a go-live time land on no day.
QMap<QDate, QList<MockScheduleData>> byDay(const QList<MockScheduleData>& schedules);

// "March 2027".
QString monthLabel(const QDate& firstOfMonth);
// The first of the month `step` months away (-1 back, +1 forward).
QDate stepMonth(const QDate& firstOfMonth, int step);

// One cell of the month grid, Monday first; a blank pads the days before the first.
struct DayCell {
    std::optional<QDate> date;  // none: a blank before the first
    int mockCount = 0;
    bool today = false;
    bool past = false;
    std::optional<MockTone> dot;  // none: no mocks that day
};
QList<DayCell> monthCells(const QDate& firstOfMonth, const QMap<QDate, QList<MockScheduleData>>& days, const QDate& today);

// "7/3/2027 - 2 mocks".
QString daySheetTitle(const QDate& day, qsizetype count);

}  // namespace mock_calendar
