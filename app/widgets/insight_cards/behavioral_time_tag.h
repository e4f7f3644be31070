#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <optional>

#include "app/widgets/kit_color.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// How the student's answering time compares with the cohort's average on the question, with
// whether the answer was right: one of five verdicts with an emoji, a title, one sentence of
// advice and two bars comparing the times.
enum class TimeVerdict { confident, rushed, slowRetrieval, knowledgeGap, onPace };

class APP_EXPORT BehavioralTimeTag : public InsightCardFrame {
    Q_OBJECT
public:
    struct Look {
        QString emoji;
        QString title;
        QString advice;
    };
    // None when either time is absent or not above 0.
    static BehavioralTimeTag* make(std::optional<qint64> yourMs, std::optional<qint64> averageMs, bool correct, QWidget* parent = nullptr);
    // Below the average is fast; above the average × 1.25 (rounded to whole ms) is slow.
    static TimeVerdict classify(qint64 yourMs, qint64 averageMs, bool correct);
    static Look look(TimeVerdict verdict);
    static ColorRole accentOf(TimeVerdict verdict);

    TimeVerdict verdict() const { return verdict_; }

private:
    BehavioralTimeTag(qint64 yourMs, qint64 averageMs, TimeVerdict verdict, QWidget* parent);
    TimeVerdict verdict_;
};
