#pragma once
#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <optional>

#include "app/models/exam_report.h"
#include "app/services/report_services/cohort_insights_service.h"

// What the questions tab's per-question review shows for one choice of filter, sort and unfolded
// rows: the outcome counts over the whole attempt, then the rows that pass the filter in the
// chosen order. A question's cohort row is the trap list's entry at its number − 1; without one
// a row offers neither badges nor the note and flag actions.
struct QuestionsReviewContent {
    enum class Outcome { correct, wrong, skipped, none };

    struct Badge {
        QString text;
        QColor color;  // invalid: the muted token
    };
    struct Row {
        QString label;      // "Q7", "Q?"
        QString topic;      // "Untagged" when missing
        QString time;       // "3m 10s"; empty at 0 s
        Outcome outcome = Outcome::none;
        QString outcomeText;  // "Correct", "Wrong", "Skipped", "No result"
        QColor outcomeColor;  // invalid: the muted token
        qint64 expandKey = -1;  // the question number, -1 without one
        bool expandable = false;  // the question text is not blank
        bool expanded = false;
        QString displayId;  // heading over the unfolded text
        QString text;       // the trimmed question text
        QList<Badge> badges;
        bool hasActions = false;  // a cohort row: note and flag
        QString questionId;       // the cohort row's question id
        QString note;             // the student's note; empty: none
    };

    bool empty = true;  // no per-question data at all
    QString subtitle;   // "40 questions"
    qint64 total = 0, correct = 0, wrong = 0, skipped = 0;
    QList<Row> rows;

    static inline const QString kFilterAll = QStringLiteral("all");
    static inline const QString kFilterCorrect = QStringLiteral("correct");
    static inline const QString kFilterWrong = QStringLiteral("wrong");
    static inline const QString kFilterSkipped = QStringLiteral("skipped");
    static inline const QString kSortNumber = QStringLiteral("q");
    static inline const QString kSortTime = QStringLiteral("time");
    static inline const QString kSortTopic = QStringLiteral("topic");

    static QuestionsReviewContent from(const ExamReport& report, const QString& filter, const QString& sort,
                                       const std::optional<cohort_insights::CohortInsights>& cohort,
                                       const QMap<QString, QString>& notes, const QSet<qint64>& expanded);
    // The outcome a record stands for. A record that is none of correct, incorrect and skipped
    // has no result: it is labelled so and counted under no outcome.
    static Outcome outcomeOf(const TimeAnalytics& record);
    // The trap row of a question number (1-based), or null.
    static const cohort_insights::TrapRow* trapRowFor(const std::optional<cohort_insights::CohortInsights>& cohort,
                                                      std::optional<qint64> questionNumber);
    // The share of the cohort that got the question right, rounded, "62% got it right": the
    // key's share when the row has it, else what the trap left; a share that is not a finite
    // number gives empty text.
    static QString rightShareText(const cohort_insights::TrapRow& trap);
};
