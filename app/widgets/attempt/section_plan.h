#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QVariantMap>

// One section that the client invents for a test sent as a flat question list.
struct APP_EXPORT SectionPlan {
    QString label;            // "Section A", "Section B", "Section C"
    int startIndex = 0;       // first question, from 0
    int endIndex = 0;         // last question, inclusive
    int durationSeconds = 0;  // 0 when the test has no time limit

    int questionCount() const { return endIndex - startIndex + 1; }
    // "SectionPlan(Section A, qs 0–3, 400s)" for logs.
    QString toString() const;
    QVariantMap toMap() const;
    static SectionPlan fromMap(const QVariantMap& map);
    bool operator==(const SectionPlan&) const = default;
};

// Up to three sections with the questions split as evenly as possible (earlier sections take
// the extra ones) and the time split by question count; the last section absorbs rounding.
APP_EXPORT QList<SectionPlan> synthesizeSections(int totalSeconds, int questionCount);

// "1:30:00" → 5400, "1:30" → 90, "45" → 45; anything else (empty, not numbers, negative, four
// parts, more seconds than an int holds) → 0.
APP_EXPORT int parseDurationToSeconds(const QString& text);

// What an instructions page tells of the section-wise mode, read off the very split the attempt
// will get, so its figures add up to the paper: "Split into 3 sections. …", "Per section: 2 + 2 + 1 Q"
// (one figure when the sections are equal, "Per section: 3 Q") and "Section time: 3m 12s + 3m 12s +
// 1m 36s" (likewise "Section time: 5m"). A figure rounded to whole minutes or a third of the paper
// rounded up would promise questions and minutes the paper does not have.
struct APP_EXPORT SectionSplitFacts {
    QString description, questions, time;
};
APP_EXPORT SectionSplitFacts sectionSplitFacts(int totalSeconds, int questionCount);
