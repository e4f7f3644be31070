#pragma once
#include <QString>
#include <optional>

#include "app/services/question_insights/question_stats_service.h"

// What the answered practice page says about the time an answer took: a verdict from whether it
// was right and how it compares with an ideal pace, and a sentence of advice that uses the
// cohort's timing when it is known. The ideal is the question's own estimated time when it has
// one (the time its tag and its solution show), else 45 seconds.
struct TimeInsight {
    static constexpr int kIdealSeconds = 45;

    enum class Scenario { confident, rushed, slowCorrect, knowledgeGap };
    enum class Tone { success, warning, danger };

    int seconds = 0;
    bool correct = false;
    QuestionStats stats;
    int ideal = kIdealSeconds;
    // The question asked, when known: a quick wrong answer is warned of qualifiers only when the
    // question has one.
    std::optional<QString> stem;

    static TimeInsight of(int seconds, bool correct, const QuestionStats& stats = {});
    // The same insight against the question's estimated time (0 or less: none, the 45 seconds).
    TimeInsight withIdeal(int seconds) const {
        TimeInsight t = *this;
        t.ideal = seconds > 0 ? seconds : kIdealSeconds;
        return t;
    }
    TimeInsight withStem(const QString& text) const {
        TimeInsight t = *this;
        t.stem = text;
        return t;
    }
    // Whether the question turns on a qualifier ("EXCEPT", "NOT", "LEAST likely"); true while the
    // question is not known.
    bool asksWithQualifier() const;
    // "TimeScenario.confident", "TimeScenario.knowledgeGap", …
    static QString textOf(Scenario scenario);

    Scenario scenario() const;
    Tone tone() const;
    QString label() const;
    QString icon() const;  // icon-font name
    QString advice() const;
    // The cohort's timing is usable: at least one attempt with an average above 0.
    bool hasStats() const { return stats.totalAttempts >= 1 && stats.avgTimeMs > 0; }
    // "42s" below a minute, else "1m 05s".
    static QString timeText(qint64 seconds);
};
