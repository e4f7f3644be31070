#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"

// What the time and strategy tabs show of a report: the time summary (with rank 1's pace),
// behaviour tags, per-question times, guess intelligence and the answer-change pattern.
// Durations are "HH:MM:SS" texts; a missing or unreadable one is 0 s, a missing count 0.
struct TimeBehaviourContent {
    // A figure in a small tile: label, value and its meaning colour (absent: the accent).
    struct Tile {
        QString label;
        QString value;
        std::optional<QColor> color;  // absent: the accent, or the muted token when `muted`
        bool muted = false;
    };
    struct Tag {
        QString label;  // with its emoji in front
        qint64 count = 0;
        QString hint;
        std::optional<QColor> color;  // absent: the muted token
    };
    struct QuestionRow {
        QString number;  // "Q12", "Q?"
        QString topic;
        QString time;    // empty at 0 s
        QString icon;    // "check", "remove", "close"
        QColor color;
    };

    // Time summary.
    QString summarySubtitle;  // "Total 18m · avg 27s/Q"
    QList<Tile> averages;     // correct avg, wrong avg
    qint64 averagePerQuestion = 0;
    qint64 rankOneAverage = 0;  // 0: no comparison
    QString paceTip;            // empty without a comparison
    // Behaviour tags and per-question times (both hidden without timing rows).
    bool hasTiming = false;
    QList<Tag> tags;
    QString rushedTip;  // empty without rushed answers
    QString breakdownSubtitle;
    QList<QuestionRow> questions;
    // Guesses.
    QList<Tile> guessTiles;
    bool guessesPaid = false;
    QString guessVerdict;  // "Above break-even (20%)"
    QString guessNote;
    // Answer changes.
    QString changeSubtitle;
    QList<Tile> changeTiles;  // empty without changes
    bool changesGained = false;
    QString changeNote;

    static TimeBehaviourContent from(const ExamReport& report, const std::optional<ExamReport>& rankOne);

    // "00:01:05" and "1:05" → 65, "45" → 45; other shapes 0, an unreadable part 0.
    static qint64 hmsToSeconds(const std::optional<QString>& text);
    // "0s", "45s", "60m", "62m 5s".
    static QString formatSeconds(qint64 seconds);
};
