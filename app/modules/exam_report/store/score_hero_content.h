#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"

// What the score hero card shows of a report: the score over the total, accuracy, time and
// rank, the correct / wrong / skipped split as chips and as a bar, the check of the score
// against +4 / −1 marking, the first-ranked candidate's score and the score's share of the
// total. Missing counts read as 0; a figure that cannot be shown sensibly (a share of no
// questions, an accuracy that is not a finite number) reads as 0.
struct ScoreHeroContent {
    struct Segment {
        qint64 count = 0;
        QColor color;
    };

    QString zone;          // upper case; empty: no pill
    QColor zoneColor;
    QString score;         // "116"
    QString total;         // "600"
    QString accuracy;      // "72.50%"
    QString time;          // "1:02:10"
    QString rank;          // "#12" or "—"
    // The split as chips: an icon of the icon font (the type faces lack the ✓ ✗ ⏵ marks of the
    // design) and the text, in the outcome's colour.
    struct Chip {
        QString icon;  // "check", "close", "play_arrow"
        QString text;  // "30 correct", "4 wrong", "6 skip"
        QColor color;
    };
    QList<Chip> chips;
    QString correctShare;  // "20%"
    QList<Segment> segments;  // counts above 0, in the order correct, wrong, skipped; empty: no answers
    QString earned;        // "+120 earned"
    QString lost;          // "-4 lost"
    QString markingTotal;  // "= 116"
    QString markingNote;   // "(+2 vs derived)"; empty when the score matches the marking
    QString rankOneLine;   // "Rank 1: 560/600"; empty without a rank-1 score
    double progress = 0;   // score / total, 0 … 1

    static ScoreHeroContent from(const ExamReport& report, const std::optional<ExamReport>& rankOne, const QString& zone);

    static constexpr QRgb kCorrect = 0xFF4CAF50;
    static constexpr QRgb kWrong = 0xFFF44336;
    static constexpr QRgb kSkipped = 0xFFFF9800;
    // The pill colour of a zone label.
    static QColor zoneColorFor(const QString& zone);
};
