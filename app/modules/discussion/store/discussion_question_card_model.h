#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/json_kit.h"

// What the question card at the top of a thread shows, from three overlapping sources in a fixed
// order: the thread record, the MCQ block the thread carries and the question record fetched for
// it. Concept doubts show their title and topic only.
struct DiscussionQuestionCardModel {
    struct OptionRow {
        QString key, text, image;
        bool correct = false;
    };

    bool isConcept = false;
    QString displayId, stem, topic, label;
    QList<OptionRow> options;
    QString answerKey, explanation, source, aiInsight;
    QStringList questionImages, explanationImages;
    QList<Json> explanationTables;
    bool attempted = false;
    QString questionId;

    // `thread`, `question` and `mcq` may each be null (absent). The block's texts are read through
    // `DiscussionMcqBlock::fromJson(mcq)`; its structured options and tables, which the typed block
    // keeps only as texts, come from the map `mcq` itself.
    static DiscussionQuestionCardModel from(const Json& thread, const Json& question, const Json& mcq);
    // The answer section has something to show (the reveal toggle is offered).
    bool hasAnswerSection() const;
    // "Practice — <topic>", else "Practice — <display id>", else "Practice this MCQ".
    QString practiceTitle() const;
};
