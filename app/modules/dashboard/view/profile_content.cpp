/*
 * Words the profile page's numbers and fields as ready-made texts with icon names. The functions
 * keep no state, and stats builds on shortNumber; zero numbers stay as dashes, while empty target
 * fields are dropped.
 */
#include "app/modules/dashboard/view/profile_content.h"

#include "app/modules/dashboard/view/drawer_entries.h"

namespace profile_content {

QString initials(const QString& name) {
    // The drawer's rule, but a question mark stands for a missing name here.
    return name.trimmed().isEmpty() ? QStringLiteral("?") : drawer_entries::initials(name);
}

QString shortNumber(int n) {
    if (n < 10000) return QString::number(n);
    // 9999 stays as it is, 10000 becomes "10.0k" and 99999 rounds up to "100.0k".
    return QString::number(n / 1000.0, 'f', 1) + QStringLiteral("k");
}

QList<Stat> stats(const UserStats& s) {
    // The text is built before the test, so it may be made from 0 and is then thrown away. An
    // accuracy of 0 therefore reads "—", not "0%".
    const auto orDash = [](int n, const QString& text) { return n == 0 ? QStringLiteral("—") : text; };
    return {
        {QStringLiteral("Qs practised"), orDash(s.questionsAttempted, shortNumber(s.questionsAttempted)), QStringLiteral("quiz")},
        {QStringLiteral("Accuracy"), orDash(s.accuracyPercent, QString::number(s.accuracyPercent) + QStringLiteral("%")), QStringLiteral("track_changes")},
        {QStringLiteral("Day streak"), orDash(s.currentStreakDays, QStringLiteral("🔥 ") + QString::number(s.currentStreakDays)),
         QStringLiteral("local_fire_department")},
        {QStringLiteral("Mocks"), orDash(s.mocksAttempted, QString::number(s.mocksAttempted)), QStringLiteral("assignment")},
    };
}

QList<TargetRow> targetRows(const QString& preparingFor, const QString& standardFor, const QString& dateOfBirth, const QString& state) {
    QList<TargetRow> rows;
    const auto add = [&rows](const char* icon, const char* label, const QString& value) {
        // Icons and labels are read as Latin-1, so they must stay within it; the value is already
        // a QString and may hold any script. Rows keep the order of the calls below.
        if (!value.isEmpty()) rows << TargetRow{QString::fromLatin1(icon), QString::fromLatin1(label), value};
    };
    add("school", "Preparing for", preparingFor);
    add("workspace_premium", "Standard", standardFor);
    add("cake", "Date of birth", dateOfBirth);
    add("location_on", "State", state);
    return rows;
}

}  // namespace profile_content
