/*
 * Reads the declaration time of a result and words the notice around it. `parseDeclaration`
 * settles which clock the time is in, and `sentence` prints that clock time without converting it
 * again.
 */
#include "app/modules/test_report/store/result_date_notice.h"

#include <QLocale>

namespace result_date_notice {

std::optional<QDateTime> parseDeclaration(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // Each looser reading is tried only when the one before it failed, so the text is given up
    // only after all three.
    QDateTime at = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!at.isValid()) at = QDateTime::fromString(t, Qt::ISODate);
    if (!at.isValid()) {
        // A date alone is that day at midnight.
        const QDate day = QDate::fromString(t, Qt::ISODate);
        if (!day.isValid()) return std::nullopt;
        at = QDateTime(day, QTime(0, 0));
    }
    // "2026-03-01T10:30:00+05:30" becomes 05:00 UTC, and that is the time the notice shows. A text
    // without an offset is in local time and skips this, so its clock time stays as written.
    if (at.timeSpec() == Qt::OffsetFromUTC || at.timeSpec() == Qt::UTC) at = at.toUTC();
    return at;
}

QString sentence(const QDateTime& declaration) {
    // English month names and AM/PM whatever the system's language.
    const QLocale english = QLocale::c();
    // `AP` switches `hh` to the 12-hour clock, so 22:30 prints as "10:30 PM".
    return QStringLiteral("Your Responses have been Submitted. Result And Solutions Shall be Available on %1 at %2.")
        .arg(english.toString(declaration, QStringLiteral("dd-MMM-yyyy")), english.toString(declaration, QStringLiteral("hh:mm AP")));
}

}  // namespace result_date_notice
