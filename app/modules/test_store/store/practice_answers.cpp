/*
 * Tracks which practice answers the server still lacks: record stores them, unsaved picks the next
 * batch and markSaved ticks off an accepted one, with the question id as the key throughout.
 */
#include "app/modules/test_store/store/practice_answers.h"

namespace practice_answers {

namespace {

qsizetype indexOfQuestion(const QList<ExamAnsModel>& answers, const QString& questionId) {
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (answers[i].questionId == questionId) return i;
    }
    return -1;
}

// The same answer as far as the server is concerned (the saved mark aside).
bool sameAnswer(ExamAnsModel a, ExamAnsModel b) {
    // Both parameters are copies, so clearing the flag here touches neither list.
    a.isSaved = false;
    b.isSaved = false;
    return a.toJson() == b.toJson();
}

}  // namespace

void record(QList<ExamAnsModel>& answers, ExamAnsModel answer) {
    const qsizetype at = indexOfQuestion(answers, answer.questionId);
    if (at < 0) {
        answers.append(std::move(answer));
        return;
    }
    answer.isSaved = false;
    answers[at] = std::move(answer);
}

QList<ExamAnsModel> unsaved(const QList<ExamAnsModel>& answers) {
    QList<ExamAnsModel> out;
    for (const ExamAnsModel& answer : answers) {
        if (!answer.isSaved) out.append(answer);
    }
    return out;
}

void markSaved(QList<ExamAnsModel>& answers, const QList<ExamAnsModel>& sent) {
    for (const ExamAnsModel& answer : sent) {
        const qsizetype at = indexOfQuestion(answers, answer.questionId);
        // The contents are compared because the flag is false both for an entry in flight and for
        // one answered anew; an identical answer recorded meanwhile therefore still counts as
        // saved.
        if (at < 0 || !sameAnswer(answers[at], answer)) continue;
        answers[at].isSaved = true;
    }
}

}  // namespace practice_answers
