#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/services/mock/paper_reach.h"

// What the overview tab shows before its outcome cards, for exams of the NEET SS family: the
// extrapolation banner of a mock shorter than the 600-mark basis, the best and worst predicted
// rank over the past years, a grid of each year's predicted rank range with its zone, and the
// (scaled) score and counts that the rank prediction is asked for.
struct OverviewContent {
    // One row of the predicted-rank grid.
    struct YearRow {
        QString label;  // "As per NEET SS '23"
        QString range;  // "#950 – 1200"
        QString zone;   // "SAFE", or "—" without a rank
        QColor color;
    };
    // One best/worst box; `color` absent: the muted text colour.
    struct RankBox {
        QString label;  // "Best (NEET SS '23)"
        QString value;  // "#950" or "—"
        std::optional<QColor> color;
    };
    struct Banner {
        QString raw;     // "300/400"
        QString scaled;  // "450/600"
    };
    struct Prediction {
        qint64 score = 0;
        qint64 attempted = 0;
        qint64 correct = 0;
        // The questions of the paper not answered right (unscaled) and the full marks of the
        // score's scale: the steps of the rank plan beyond them are not offered.
        PaperReach reach;
    };

    bool family = false;
    std::optional<Banner> banner;      // shown above the summary when the score was scaled
    QList<RankBox> summary;            // best, worst (empty: no summary or grid)
    QList<YearRow> years;
    std::optional<Prediction> prediction;  // the family's rank prediction; absent below 1 mark

    static OverviewContent from(const ExamReport& report, const TestExamPaperListModel& paper);

    // Whether the attempt belongs to the NEET SS family (flags, a meaningful year range, the
    // category name or the paper's exam type and name).
    static bool isNeetSsExam(const ExamReport& report, const TestExamPaperListModel& paper);
    // A range that says something: present, not blank and not a "0000 - 0000" placeholder.
    static bool meaningful(const std::optional<QString>& range);
    // The fill of a predicted-ranking bar for a range "low - high": 0.8 up to rank 50, 0.6 up
    // to 5000, 0.3 above; a range that does not start with a whole number gives 0.
    static double getProgress(const QString& range);
    // The grid's zone colour of a rank.
    static QColor gridColor(qint64 rank);
};
