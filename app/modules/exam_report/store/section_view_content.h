#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/services/report_services/section_analytics_service.h"

// What the "Sections" tab shows of an attempt's sections: every section at a glance with the
// best, worst and costliest, the deep dive of the chosen section, and all sections compared by
// accuracy and by time per question. Numbers are formatted here; the analytics are the server's.
struct SectionViewContent {
    enum class State { failed, noSections, ready };
    struct Row {
        QString id, name, score, accuracy;  // "18/25", "72%"
        QColor color;
        double fill = 0;  // 0..1
    };
    struct Line {
        QString label, text;
    };
    struct TopicLine {
        QString topic, figure;  // "3/4 · 75%"
        QColor color;
    };
    struct Bar {
        QString label, value;  // "72%", "38s"
        double fill = 0;
    };

    State state = State::failed;
    QString emptyText;
    QString glanceSubtitle;  // "3 section(s)"
    QList<Row> rows;
    QList<Line> summary;
    int selected = 0;  // index of the deep-dived section
    QString deepTitle, deepSubtitle;
    QList<TopicLine> topics;  // the first 8
    QString deepFooter;       // "⏱ Avg 38s/Q · Wrong 5 · Skipped 2"
    QList<Bar> accuracyBars, timeBars;

    static constexpr int kMaxTopics = 8;
    static SectionViewContent from(const std::optional<section_analytics::SectionAnalyticsPayload>& payload, const QString& selectedId);
    static QColor accuracyColor(double accuracy);
    // "—", "45s", "12m", "12m 30s", "62m 5s" (no hours).
    static QString formatSeconds(qint64 seconds);
};
