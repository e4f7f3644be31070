#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <cmath>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// A student's readiness for one exam: their accuracy in the MCQ bank on the exam's topics, over
// every answer to those topics' questions given in a judged attempt of any mode but a mock's
// sitting (a running timed paper has no verdict yet). The exam's readiness card, its strategy, its
// retake outlook and its prediction all read this one figure, so "Based on N MCQ Bank attempts"
// and every readiness percentage of that exam agree. The exam the student prepares for spans the
// whole bank: the coach's readiness is that exam's, read the same way (`ofWholeBank`).
class ExamReadiness {
public:
    struct Topic {
        QString id, name;
        int questions = 0;  // in the exam, the topic's weight
        int attempted = 0, correct = 0;
        int pct() const { return wholePercent(correct, attempted); }
    };

    ExamReadiness(const AttemptBook& book, const ContentBank& content, const QString& userId, const Json& exam);
    // The readiness for the student's own exam, whose syllabus is every question of the bank.
    static ExamReadiness ofWholeBank(const AttemptBook& book, const ContentBank& content, const QString& userId);

    const QList<Topic>& topics() const { return topics_; }
    int questions() const { return questions_; }
    int attempted() const { return attempted_; }
    int correct() const { return correct_; }
    // Whole percent, halves away from zero as the app rounds every accuracy; 0 with no answers.
    int overallPct() const { return wholePercent(correct_, attempted_); }
    static int wholePercent(int correct, int attempted) { return attempted > 0 ? int(std::lround(100.0 * correct / attempted)) : 0; }
    // Too few answers on the exam's topics to read anything into.
    bool insufficient() const { return attempted_ < 5; }
    // The index of the topic with the lowest accuracy among those with at least `minAnswers`
    // answers; -1 when none has.
    int weakest(int minAnswers = 1) const;

private:
    ExamReadiness(const AttemptBook& book, const ContentBank& content, const QString& userId, const QStringList& questionIds);
    QList<Topic> topics_;
    int questions_ = 0, attempted_ = 0, correct_ = 0;
};

}  // namespace sandbox
