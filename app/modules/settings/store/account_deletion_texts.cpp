/*
 * Pure functions behind the account-deletion page: they filter and check the typed confirmation
 * word, and turn a due date into a day count and display texts. A missing or invalid date is
 * handled here, so callers need not test for it.
 */
#include "app/modules/settings/store/account_deletion_texts.h"

#include <QLocale>

namespace account_deletion_texts {

QString confirmationFilter(const QString& typed) {
    QString kept;
    // Other characters are dropped, not converted: "xDELETE1" becomes "DELETE", while "delete"
    // leaves nothing.
    for (const QChar c : typed)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z') && kept.size() < 8) kept += c;
    return kept;
}

bool confirmed(const QString& text) { return text.trimmed().toUpper() == QLatin1String("DELETE"); }

int daysUntil(const std::optional<QDateTime>& due, const QDateTime& now) {
    if (!due || !due->isValid()) return 0;
    // 36 hours ahead gives 1, 23 hours gives 0, and 36 hours past gives -1.
    return int(now.msecsTo(*due) / 86400000);
}

QString dateText(const std::optional<QDateTime>& due) {
    if (!due || !due->isValid()) return QStringLiteral("—");
    return QLocale::c().toString(due->date(), QStringLiteral("dd MMM yyyy"));
}

QString remainingText(int days) {
    if (days < 1) return QStringLiteral("Final day — deletion will run today");
    return QStringLiteral("%1 %2 remaining").arg(days).arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"));
}

QString codeTarget(const QString& masked, const QString& channel) {
    return masked.isEmpty() ? QStringLiteral("your ") + channel : masked;
}

}  // namespace account_deletion_texts
