/*
 * Builds the texts and navigation maps of the report lists from server data that may be absent or
 * malformed. Timestamps are parsed in the ISO forms and a zoned one is turned to UTC, so the
 * device's time zone doesn't move the printed day; month names are English whatever the device
 * language. The plain overloads give numbers their text, and attemptSubtitle joins plain and
 * isoDate. No state is kept, so calls can come in any order.
 */
#include "app/modules/report_lists/store/report_list_text.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <cmath>

#include "app/models/book_mark_category_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_list_model.h"

namespace report_list_text {

// "2024-03-05T23:30:00-05:00" is 04:30 UTC on the next day, so the pattern "dd MMM, yyyy" gives
// "06 Mar, 2024".
QString isoDate(const std::optional<QString>& stamp, const QString& pattern) {
    if (!stamp || stamp->trimmed().isEmpty()) return {};
    const QString text = stamp->trimmed();
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    QDate date;
    if (when.isValid()) {
        // A stamp with a zone names an instant: its UTC date. One without a zone is read as
        // written (Qt takes it as local time; its date part is the one written).
        date = when.timeSpec() == Qt::LocalTime ? when.date() : when.toUTC().date();
    } else {
        // Text that is no full timestamp may still open with a date; the first ten characters are
        // enough for yyyy-MM-dd.
        date = QDate::fromString(text.left(10), Qt::ISODate);
    }
    if (!date.isValid()) return {};
    return QLocale(QLocale::English).toString(date, pattern);
}

bool matches(const std::optional<QString>& field, const QString& query) {
    if (query.isEmpty()) return true;
    return field.value_or(QString()).toLower().contains(query.toLower());
}

QString allReportsLabel(const ReportListModel& row) {
    const QString sub = row.subcategoryName.value_or(QString());
    const QString topic = row.topicName.value_or(QString());
    QString label = row.categoryName.value_or(QString());
    if (!sub.isEmpty()) label += QStringLiteral(" | ") + sub;
    if (!topic.isEmpty()) label += QStringLiteral(" | ") + topic;
    return label;
}

// An id counts as soon as it is present, even if empty, and the title comes from the same level as
// the id. With no id at all the target is the category with an empty id.
QVariantMap allReportsTarget(const ReportListModel& row) {
    auto target = [](const std::optional<QString>& id, const char* type, const std::optional<QString>& title) {
        return QVariantMap{{QStringLiteral("id"), id.value_or(QString())},
                           {QStringLiteral("type"), QString::fromLatin1(type)},
                           {QStringLiteral("title"), title.value_or(QString())}};
    };
    if (row.topicId) return target(row.topicId, "topic", row.topicName);
    if (row.subcategoryId) return target(row.subcategoryId, "subcategory", row.subcategoryName);
    return target(row.categoryId, "category", row.categoryName);
}

QVariantMap mockCategoryTarget(const BookMarkCategoryModel& category) {
    QVariantMap next{{QStringLiteral("id"), category.categoryId.value_or(QString())},
                     {QStringLiteral("type"), QStringLiteral("topic")},
                     {QStringLiteral("showPredictive"), category.neetSS.value_or(false)}};
    // An absent name leaves no title key at all, where value_or would leave an empty title.
    if (category.categoryName) next.insert(QStringLiteral("title"), *category.categoryName);
    return next;
}

QString seriesName(const QString& title) { return title.trimmed().isEmpty() ? QStringLiteral("This series") : title; }

QString attemptSubtitle(const std::optional<qint64>& attempt, const std::optional<QString>& date) {
    return QStringLiteral("Attempt ") + plain(attempt) + QStringLiteral(" | ") + isoDate(date, QStringLiteral("dd MMM, yyyy"));
}

QString marksText(const std::optional<Json>& mark) {
    if (!mark || mark->is_null()) return {};
    // The type is tested before the value is read as a double, because a mark may also arrive as
    // something other than a number.
    if (mark->is_number() && mark->get<double>() < 0) return QStringLiteral("0");
    return json_kit::textForm(*mark);
}

// "-3" gives "0" with no decimal, while "0", an absent text and an unreadable one go on to gain
// the point and give "0.0". The 'f' format keeps exponents out of the text.
QString percentageText(const std::optional<QString>& percentage) {
    bool ok = false;
    double value = percentage ? percentage->trimmed().toDouble(&ok) : 0;
    if (!ok) value = 0;
    if (std::isnan(value) || value < 0) return QStringLiteral("0");
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.'))) text += QStringLiteral(".0");
    return text;
}

QString plain(const std::optional<Json>& value) { return value && !value->is_null() ? json_kit::textForm(*value) : QString(); }

QString plain(const std::optional<qint64>& value) { return value ? QString::number(*value) : QString(); }

// "2024-08-07T18:35:00+05:30" is 13:05 UTC and reads "07-Aug-2024 at 01:05 PM". Unlike isoDate,
// this makes no further try with the first ten characters: text that fails both ISO forms gives no
// notice.
std::optional<QString> declarationNotice(const QString& declarationTime) {
    const QString text = declarationTime.trimmed();
    QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!when.isValid()) when = QDateTime::fromString(text, Qt::ISODate);
    if (!when.isValid()) return std::nullopt;
    // Qt reads a stamp without a zone as local time: its clock time is the one written.
    if (when.timeSpec() != Qt::LocalTime) when = when.toUTC();
    const QLocale english(QLocale::English);
    return QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on ") +
           english.toString(when.date(), QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" at ") +
           english.toString(when.time(), QStringLiteral("hh:mm AP")) + QStringLiteral(".");
}

}  // namespace report_list_text
