#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"

// The overview's outcome cards, worked out on the client from a report: what negative marking
// cost, what-if swings of the score, where the rank stands and the accuracy of a retake.
// Missing counts are 0 and a missing accuracy reads "0".
struct OutcomeContent {
    struct MarkingLine {
        QString label;  // "Correct"
        QString value;  // "10 × (+4) = +40"
    };
    struct WhatIf {
        QString title;
        QString delta;  // "+15 marks", "-1 marks", "—"
        QString note;
        bool negative = false;  // the delta is a loss
    };
    struct Projection {
        QString label;
        QString note;
        QString value;  // "87%"
    };

    QList<MarkingLine> marking;  // correct, wrong, skipped
    QString net;                 // "Net: 36"
    QString skipHint;            // "Skip 3 unsure wrongs → +3 net = 39"; empty without wrongs
    QString current;             // "Current: 36 · Correct: 10"
    QList<WhatIf> whatIfs;
    std::optional<QString> rank;  // "#12"; absent below rank 1 (no leaderboard card)
    QString scoreLine;            // "36 · 41.67%"
    QList<Projection> projections;  // empty without questions (no prediction card)

    // The questions tab's high-yield split: the questions cut by position into thirds (high,
    // medium, low yield), each with its right count.
    struct YieldLine {
        QString label;  // "⭐⭐⭐ High Yield"
        QString value;  // "7 / 10"
    };
    QList<YieldLine> yieldLines;  // empty buckets left out; empty without timing rows (no card)
    QString yieldVerdict;         // empty when the high-yield third is empty

    qint64 wrong = 0;         // the discussion card shows from one wrong answer
    QString discussionButton;  // "Browse 4 discussion(s)"
    QString challengeSubtitle;  // "You: 36 marks · 41.67%"

    static OutcomeContent from(const ExamReport& report);
    // The challenge link: the site followed by "/challenge/" and the paper id, or the bare site
    // without an id; and the text shared with it.
    static QString challengeLink(const QString& site, const QString& paperId);
    static QString challengeText(const ExamReport& report, const QString& link);
};
