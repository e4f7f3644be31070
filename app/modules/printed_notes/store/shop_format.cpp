/*
 * Turns amounts, counts and dates into the texts the shop shows, with fixed separators and English
 * month names whatever the system locale. Each function works from its arguments alone.
 */
#include "app/modules/printed_notes/store/shop_format.h"

#include <QRegularExpression>

#include <QStringList>

namespace shop_format {

QString formatInr(qint64 value) {
    const QString digits = QString::number(value < 0 ? -value : value);
    if (digits.size() <= 3) return value < 0 ? QLatin1Char('-') + digits : digits;
    QString head = digits.left(digits.size() - 3);
    QStringList groups{digits.right(3)};
    // For 1234567, `groups` starts with 567 and `head` is 1234; one pass moves 34 over, and the
    // remaining 12 goes in front, giving 12,34,567.
    while (head.size() > 2) {
        groups.prepend(head.right(2));
        head.chop(2);
    }
    if (!head.isEmpty()) groups.prepend(head);
    const QString out = groups.join(QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + out : out;
}

QString formatThousands(qint64 value) {
    // A comma after every run of one to three digits that more whole groups of three follow.
    static const QRegularExpression groups(QStringLiteral("(\\d{1,3})(?=(\\d{3})+(?!\\d))"));
    // 1234567 matches at 1 and at 234, since 6 and 3 digits follow them; the last 567 has none
    // after it and gets no comma.
    return QString::number(value).replace(groups, QStringLiteral("\\1,"));
}

QString rupees(qint64 value) { return QStringLiteral("₹") + QString::number(value); }

QString twoDigits(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

QString shortDate(const QDateTime& date) {
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate d = date.date();
    if (!d.isValid()) return QString();
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(months[d.month() - 1])).arg(d.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDateTime> readIsoDate(const QString& text) {
    if (text.trimmed().isEmpty()) return std::nullopt;
    QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
    // The second try is for texts the first form refuses; a text neither can read gives no date.
    if (!dt.isValid()) dt = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!dt.isValid()) return std::nullopt;
    return dt;
}

QString joinParts(const QStringList& parts) {
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty()) kept << p.trimmed();
    return kept.join(QStringLiteral(", "));
}

}  // namespace shop_format
