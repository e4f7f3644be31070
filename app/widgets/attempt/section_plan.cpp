/*
 * Splits a flat list of questions and its total time into at most three consecutive sections, and
 * turns duration text into seconds. The texts describing the split are built from the same
 * synthesizeSections result, so they cannot drift from the plans themselves. Zero seconds stands
 * for "no time" throughout: it is what unreadable text parses to, what an untimed plan carries and
 * what is shown as a dash.
 */
#include "app/widgets/attempt/section_plan.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

QString SectionPlan::toString() const {
    return QStringLiteral("SectionPlan(%1, qs %2\u2013%3, %4s)").arg(label).arg(startIndex).arg(endIndex).arg(durationSeconds);
}

QVariantMap SectionPlan::toMap() const {
    return {{QStringLiteral("label"), label},
            {QStringLiteral("startIndex"), startIndex},
            {QStringLiteral("endIndex"), endIndex},
            {QStringLiteral("durationSeconds"), durationSeconds}};
}

// Keys must match those of toMap. A missing or unconvertible value becomes an empty label or 0; no
// range is checked.
SectionPlan SectionPlan::fromMap(const QVariantMap& map) {
    return {map.value(QStringLiteral("label")).toString(), map.value(QStringLiteral("startIndex")).toInt(),
            map.value(QStringLiteral("endIndex")).toInt(), map.value(QStringLiteral("durationSeconds")).toInt()};
}

QList<SectionPlan> synthesizeSections(int totalSeconds, int n) {
    QList<SectionPlan> plans;
    // Also guards the clamp below, whose upper bound must not be under 1.
    if (n < 1) return plans;
    const int k = std::clamp(3, 1, n);
    // Five questions give k = 3, q = 1, r = 2, so the counts are 2, 2 and 1, with index ranges
    // 0–1, 2–3 and 4–4.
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
    // Rounding each share can miss the total: 100 s over 3 questions gives 33 three times, so the
    // last section becomes 34.
    if (totalSeconds > 0 && assigned != totalSeconds) plans.last().durationSeconds += totalSeconds - assigned;
    return plans;
}

namespace {
// Applies to every part, not just hours. Three parts at this bound make 1,830,500,000 s, which
// still fits an int.
constexpr qint64 kMostHours = 500'000;
}  // namespace

int parseDurationToSeconds(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    const QStringList parts = t.split(QLatin1Char(':'));
    if (parts.size() > 3) return 0;
    qint64 total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        // A negative part or one past a few thousand hours names no time a plan could split.
        if (!ok || value < 0 || value > kMostHours) return 0;
        // Each further part shifts the earlier ones up by 60: "1:30:00" goes 1, 90, 5400. Parts
        // may exceed 59, so "0:90" is 90.
        total = total * 60 + value;
    }
    return total > std::numeric_limits<int>::max() ? 0 : int(total);
}

namespace {

// A section's time to the second: "6m", "4m 30s", "1h 2m", "45s"; "—" for none.
QString sectionDuration(int seconds) {
    if (seconds < 1) return QStringLiteral("\u2014");
    QStringList parts;
    if (seconds >= 3600) parts << QStringLiteral("%1h").arg(seconds / 3600);
    // Zero units are left out, so 3605 s reads "1h 5s".
    if (seconds % 3600 >= 60) parts << QStringLiteral("%1m").arg(seconds % 3600 / 60);
    if (seconds % 60) parts << QStringLiteral("%1s").arg(seconds % 60);
    return parts.join(QLatin1Char(' '));
}

// One figure when every section has it, else each section's in order.
QString perSection(const QStringList& figures) {
    // For an empty list all_of is true without calling the lambda, so first() is not reached; the
    // isEmpty test below then leads to an empty join.
    const bool same = std::all_of(figures.begin(), figures.end(), [&](const QString& f) { return f == figures.first(); });
    return same && !figures.isEmpty() ? figures.first() : figures.join(QStringLiteral(" + "));
}

}  // namespace

SectionSplitFacts sectionSplitFacts(int totalSeconds, int questionCount) {
    const QList<SectionPlan> plans = synthesizeSections(totalSeconds, questionCount);
    QStringList counts, times;
    for (const SectionPlan& plan : plans) {
        counts << QString::number(plan.questionCount());
        times << sectionDuration(plan.durationSeconds);
    }
    // With no questions k is 0, and the texts fall back to "0 Q" and a dash instead of an empty
    // figure.
    const qsizetype k = plans.size();
    SectionSplitFacts facts;
    facts.description = QStringLiteral("Split into %1 section%2. Each has its own timer \u2014 finish one before moving on.")
                            .arg(k).arg(k == 1 ? QString() : QStringLiteral("s"));
    facts.questions = QStringLiteral("Per section: ") + (k ? perSection(counts) : QStringLiteral("0")) + QStringLiteral(" Q");
    facts.time = QStringLiteral("Section time: ") + (k ? perSection(times) : sectionDuration(0));
    return facts;
}
