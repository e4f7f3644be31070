#pragma once
#include <QColor>
#include <QList>
#include <QString>

#include "app/models/json_kit.h"
#include "app/services/report_services/series_analytics_payload.h"

// The comparison of two attempts of a series: which attempts can be picked, how they are named,
// and what the comparison sheet shows of the server's reply (values in the form sent).
struct MockComparisonContent {
    struct Row {
        QString label, a, b;
    };
    struct TopicRow {
        QString topic, delta;
        QColor color;  // invalid: muted (no change)
    };
    QList<Row> rows;
    QList<TopicRow> topics;  // the first 8
    QString summary;         // empty: no overall change sent

    static constexpr int kMaxTopics = 8;
    static MockComparisonContent from(const Json& reply);
    // The attempts that can be picked: those with an attempt id, in order.
    static QList<series_analytics::SeriesAttempt> selectable(const QList<series_analytics::SeriesAttempt>& attempts);
    // The exam's name, or "Mock " and the first 6 characters of the attempt id.
    static QString entryLabel(const series_analytics::SeriesAttempt& attempt);
    // "+8%", "-0%", "0%": a topic's change.
    static QString deltaText(double delta);
};
