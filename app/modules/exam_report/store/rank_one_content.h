#pragma once
#include <QColor>
#include <QList>
#include <QString>

#include "app/models/exam_report.h"

// The student's attempt beside the first-ranked candidate's, as the "vs Rank 1" tab shows it:
// head-to-head figures, accuracy per topic, time, behaviour, each question's outcome for both,
// and what rank 1 did differently. Missing numbers count 0, missing lists are empty.
struct RankOneContent {
    struct HeroColumn {
        QString score;     // "412"
        QString total;     // "/600", "/—"
        QString accuracy;  // "72.5%"
        QString time;      // as stored, "—" when none
        QString rank;      // "#12"; empty: none
    };
    struct TopicRow {
        QString name;  // "Untagged" when empty
        QString yours, theirs;  // "67%"
        QString diff;           // "+7", "-20", "0"
        QColor diffColor;       // green ≥ 0, orange above -25, red at -25 or below
        int yourBar = 1, theirBar = 1;  // 1..100
    };
    struct TwoCol {
        QString label, you, rank1;
    };
    enum class Mark { right, wrong, blank };
    struct QuestionRow {
        QString label;  // "Q7", "Q-1"
        QString topic;  // "—" when empty
        Mark you = Mark::blank, rank1 = Mark::blank;
    };
    struct Diff {
        QString emoji, title, body;
    };

    HeroColumn youColumn, rankOneColumn;
    QString gapLine;  // "Gap: 14 marks behind rank 1", "Tied with rank 1", "🎉 You scored 8 more marks than rank 1!"

    bool showTopics = false;
    QString topicsSubtitle;  // "Matched #1 on 3 / 12 topics"
    QList<TopicRow> topics;

    QList<TwoCol> timeRows;
    QString timeTip;  // empty: none

    QList<TwoCol> behaviourRows;
    QString behaviourTip;

    bool showQuestions = false;
    QString questionsSubtitle;
    qint64 bothRight = 0, bothWrong = 0, onlyYou = 0, onlyRankOne = 0;
    QList<QuestionRow> questions;
    QString questionsTip;

    QList<Diff> diffs;  // empty: the strategies match

    static RankOneContent from(const ExamReport& you, const ExamReport& rank1);
    // "—" below 1 s, "45s", "3m", "3m 5s".
    static QString formatSeconds(qint64 seconds);
    // "+7", "-20", "0" (only exactly 0), "+0" / "-0" for a difference under half a point.
    static QString diffText(double diff);
};
