#include "app/widgets/attempt/section_plan.h"

#include <cmath>

QString SectionPlan::toString() const {
    return QStringLiteral("SectionPlan(%1, qs %2\u2013%3, %4s)").arg(label).arg(startIndex).arg(endIndex).arg(durationSeconds);
}

QVariantMap SectionPlan::toMap() const {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("startIndex"), startIndex},
            {QStringLiteral("endIndex"), endIndex},
            {QStringLiteral("durationSeconds"), durationSeconds}};
}

SectionPlan SectionPlan::fromMap(const QVariantMap& map) {
    return {map.value(QStringLiteral("label")).toString(), map.value(QStringLiteral("startIndex")).toInt(),
            map.value(QStringLiteral("endIndex")).toInt(), map.value(QStringLiteral("durationSeconds")).toInt()};
}

QList<SectionPlan> synthesizeSections(int totalSeconds, int n) {
    QList<SectionPlan> plans;
    if (n < 1) return plans;
    const int k = std::clamp(3, 1, n);
    const int q = n / k;
    const int r = n - k * q;
    int start = 0;
    int assigned = 0;
    for (int i = 0; i < k; ++i) {
        const int count = q + (i < r ? 1 : 0);
        SectionPlan plan{QStringLiteral("Section ") + QChar(char16_t(65 + i)), start, start + count - 1, 0};
        if (totalSeconds > 0) {
            plan.durationSeconds = int(std::round(double(totalSeconds) / n * count));  // halves away from zero
            assigned += plan.durationSeconds;
        }
        plans.append(plan);
        start += count;
    }
    if (totalSeconds > 0 && assigned != totalSeconds) plans.last().durationSeconds += totalSeconds - assigned;
    return plans;
}

int parseDurationToSeconds(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() > 3) return 0;
    int total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.trimmed().toInt(&ok);
        if (!ok) return 0;
        total = total * 60 + value;
    }
    return total;
}
