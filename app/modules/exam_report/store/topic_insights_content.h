#pragma once
#include <QColor>
#include <QList>
#include <QString>

#include "app/models/exam_report.h"

// What the topics tab shows of a report: per-topic accuracy rows (the largest topics first),
// the strongest topics and the weakest ones with the marks at stake. Missing counts are 0, a
// missing topic name reads "Untagged".
struct TopicInsightsContent {
    struct TopicRow {
        QString name;
        QString score;     // "7/10": right of answered
        QString accuracy;  // "70%"; "—" when nothing of the topic was answered
        QColor color;      // green ≥ 70 %, orange ≥ 50 %, red below; grey when nothing was answered
        qint64 correct = 0, wrong = 0, skipped = 0;
        QString counts;    // "✓ 7 · ✗ 3 · — 2"
        bool needsDrill = false;  // below 70 % with something attempted
        QString drillMessage;     // "Drill Renal — wiring in Wave cw"; empty without the drill chip
    };
    struct SpotlightRow {
        QString name;
        QString figure;  // "7/10 · 70.00%"
    };

    QList<TopicRow> topics;  // at most kMaxTopics
    QString topicsSubtitle;  // "15 topic(s) covered"; empty without topics
    QList<SpotlightRow> strengths;  // at most 3
    QList<SpotlightRow> weaknesses;  // at most 3
    QString weaknessSubtitle;        // "10 wrong here → up to +50 marks"
    QString weaknessTip;             // "Drill Renal before the next mock — fastest mark gain."

    static constexpr int kMaxTopics = 12;
    static TopicInsightsContent from(const ExamReport& report);
    static TopicRow topicRow(const TopicReport& topic);
    static QColor accuracyColor(double accuracy);
    static constexpr QRgb kUnanswered = 0xFF9E9E9E;
};
