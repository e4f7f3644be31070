#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/services/report_services/series_analytics_payload.h"

// What the "Series" tab shows of the student's attempts across one mock series: the two
// trajectories, key figures, topic trends, the topic × mock matrix, behaviour, weak patterns,
// section trends and the server's projections. Only sums, extremes and layout are worked out
// here; trends and projections are shown as the server sends them.
struct SeriesViewContent {
    enum class State { failed, tooFew, ready };
    struct Stat {
        QString label, value, sub;
    };
    struct TrendRow {
        QString name, series, delta;
    };
    struct TrendCard {
        QString title, icon, emptyText;
        QColor color;
        QList<TrendRow> rows;
    };
    struct Cell {
        QString text;  // "—" for a topic the attempt did not have
        QColor color;  // invalid: muted
    };
    struct MatrixRow {
        QString topic;
        QList<Cell> cells;
    };
    struct LabelValues {
        QString label, values;
    };
    struct Pattern {
        QString pattern, pct, hint;
    };
    struct SectionRow {
        QString name, delta, series;
        QColor color;
    };

    State state = State::failed;
    QString emptyText;

    QList<double> scoreValues;
    QString scoreSubtitle, scoreCaption;

    bool showRank = false;
    QList<double> rankValues;
    QString rankSubtitle, rankLine;
    bool climbed = false;

    QList<Stat> stats;  // six tiles, two rows of three
    QList<TrendCard> trends;  // improving, stagnant, declining

    QStringList matrixColumns;  // "M1", "M2", …
    QList<MatrixRow> matrix;    // empty: no matrix card
    QString matrixSubtitle;

    QList<LabelValues> behaviour;
    QList<Pattern> patterns;
    QList<SectionRow> sections;

    bool canCompare = false;  // two attempts or more

    QString predictionsSubtitle;
    QList<LabelValues> predictions;  // empty: the note explains why
    QString predictionNote;

    static SeriesViewContent from(const std::optional<series_analytics::SeriesAnalyticsPayload>& payload);
    // The band colour of an accuracy: green from 70, orange from 50, red below.
    static QColor band(double accuracy);
    // "+5%", "-5%", "+0%": a signed whole percentage.
    static QString signedPct(double value);
};
