/*
 * Turns the remote countdown value into a config, and the gap between two moments into the cells
 * of a countdown row. The two-argument from lays the student's own exam entry over the top-level
 * keys and then runs the one-argument form, so both share the same defaults.
 * CountdownRemaining::between yields calendar fields, and cells picks three or four of them for
 * display. No state is kept: the caller supplies the current time.
 */
#include "app/modules/home_cards/store/exam_countdown_plan.h"

#include <QMetaType>

namespace {
// A whole number held as a double is printed without a fraction or exponent, so 2026.0 gives
// "2026"; 2.5 goes through toString.
QString examCountdownText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
    }
    return v.toString();
}
// Only a real boolean false counts. A missing value, a 0 or the text "false" does not, so such
// values leave a switch on.
bool examCountdownIsFalse(const QVariant& v) { return v.metaType().id() == QMetaType::Bool && !v.toBool(); }
}  // namespace

ExamCountdownConfig ExamCountdownConfig::from(const QVariantMap& value) {
    ExamCountdownConfig c;
    c.targetIso = examCountdownText(value.value(QStringLiteral("target_iso")));
    const QVariant enabled = value.value(QStringLiteral("enabled"));
    // Without an "enabled" value the card is on exactly when there is target text, even text that
    // does not parse as a date.
    c.enabled = (!enabled.isValid() || enabled.isNull()) ? !c.targetIso.isEmpty() : !examCountdownIsFalse(enabled);
    if (!c.targetIso.isEmpty()) {
        QDateTime t = QDateTime::fromString(c.targetIso, Qt::ISODateWithMs);
        if (!t.isValid()) t = QDateTime::fromString(c.targetIso, Qt::ISODate);
        if (t.isValid()) c.target = t.toLocalTime();
    }
    const QVariant name = value.value(QStringLiteral("exam_name"));
    if (name.isValid() && !name.isNull()) c.examName = examCountdownText(name).trimmed();
    c.allowDismiss = !examCountdownIsFalse(value.value(QStringLiteral("allow_dismiss")));
    const QVariant list = value.value(QStringLiteral("motivations"));
    if (list.metaType().id() == QMetaType::QVariantList)
        for (const QVariant& m : list.toList()) {
            const QString line = examCountdownText(m).trimmed();
            if (!line.isEmpty()) c.motivations << line;
        }
    return c;
}

ExamCountdownConfig ExamCountdownConfig::from(const QVariantMap& value, const QString& studentExam) {
    const QVariant exams = value.value(QStringLiteral("exams"));
    if (studentExam.isEmpty() || exams.metaType().id() != QMetaType::QVariantMap) return from(value);
    const QVariant own = exams.toMap().value(studentExam);
    if (own.metaType().id() != QMetaType::QVariantMap) return from(value);
    // The merge is one level deep: an entry's list of motivations replaces the top-level list
    // instead of adding to it. The "exams" key stays in the merged map, but the one-argument form
    // does not read it, so there is no recursion.
    QVariantMap merged = value;
    const QVariantMap entry = own.toMap();
    for (auto it = entry.begin(); it != entry.end(); ++it) merged.insert(it.key(), it.value());
    // An entry that does not name its exam still counts to the student's.
    if (!entry.contains(QStringLiteral("exam_name"))) merged.insert(QStringLiteral("exam_name"), studentExam);
    return from(merged);
}

// Example: from 30 Jan 10:00 to 1 Mar 09:00 in 2026 the hours are -1 and the days 1 - 30 - 1 =
// -30. February adds 28 and January 31, which leaves 29 days and 23 hours, with the months going
// from 2 to 0.
CountdownRemaining CountdownRemaining::between(const QDateTime& nowAt, const QDateTime& targetAt) {
    const QDateTime now = nowAt.toLocalTime();
    const QDateTime target = targetAt.toLocalTime();
    const QDate nd = now.date(), td = target.date();
    const QTime nt = now.time(), tt = target.time();
    CountdownRemaining r;
    // Each field's borrow looks at the still negative field below it, so the wrapping by 60 and 24
    // must wait until all the differences are taken. Wrapping the seconds first would lose the
    // minute they owe.
    r.seconds = tt.second() - nt.second();
    r.minutes = tt.minute() - nt.minute() - (r.seconds < 0 ? 1 : 0);
    r.hours = tt.hour() - nt.hour() - (r.minutes < 0 ? 1 : 0);
    r.days = td.day() - nd.day() - (r.hours < 0 ? 1 : 0);
    r.months = td.month() - nd.month();
    if (r.seconds < 0) r.seconds += 60;
    if (r.minutes < 0) r.minutes += 60;
    if (r.hours < 0) r.hours += 24;
    QDate borrowFrom(td.year(), td.month(), 1);
    while (r.days < 0) {
        borrowFrom = borrowFrom.addMonths(-1);
        r.days += borrowFrom.daysInMonth();
        r.months -= 1;
    }
    r.years = td.year() - nd.year();
    while (r.months < 0) {
        r.months += 12;
        r.years -= 1;
    }
    // A target that has passed always ends with negative years: one second late borrows through
    // every field up to the year.
    if (r.years < 0) r = CountdownRemaining{};
    return r;
}

QString CountdownCell::text() const { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

namespace exam_countdown_plan {

// Zero fields below the leading one are kept, so exactly one year shows 01 YR, 00 MO, 00 DAYS.
// With nothing left the row is zero hours, minutes and seconds.
QList<CountdownCell> cells(const CountdownRemaining& r) {
    if (r.years > 0) return {{r.years, QStringLiteral("YR")}, {r.months, QStringLiteral("MO")}, {r.days, QStringLiteral("DAYS")}};
    if (r.months > 0)
        return {{r.months, QStringLiteral("MO")}, {r.days, QStringLiteral("DAYS")}, {r.hours, QStringLiteral("HRS")}, {r.minutes, QStringLiteral("MIN")}};
    if (r.days > 0) return {{r.days, QStringLiteral("DAYS")}, {r.hours, QStringLiteral("HRS")}, {r.minutes, QStringLiteral("MIN")}};
    return {{r.hours, QStringLiteral("HRS")}, {r.minutes, QStringLiteral("MIN")}, {r.seconds, QStringLiteral("SEC")}};
}

QString dayKey(const QDate& date) {
    return QStringLiteral("%1-%2-%3").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString dateLine(const QDateTime& target) {
    // The month names are fixed English, whatever the locale. The target must be valid, because an
    // invalid date has month 0 and the index would fall before the table.
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = target.toLocalTime().date();
    return QStringLiteral("%1 %2 %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(QLatin1String(months[d.month() - 1])).arg(d.year());
}

}  // namespace exam_countdown_plan
