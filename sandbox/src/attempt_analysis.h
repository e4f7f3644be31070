#pragma once
#include <QString>

#include "sandbox/src/answer_pace.h"
#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The post-attempt analysis of one submitted attempt (test, mock, custom test or quiz), worked out
// from its stored answers against the key, the student's other attempts of the same paper and the
// other students' attempts; and the short written summary built from those figures.
class AttemptAnalysis {
public:
    AttemptAnalysis(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content);

    // The analysis object (totals, topic split, question review, time, skips, progress, peers …).
    Json toJson() const;
    // A few sentences on the attempt: score, accuracy, the strongest and weakest topic, guesses
    // and what to do next. Every figure in it is one of the analysis's figures.
    QString summary() const;

private:
    struct Row {
        QString questionId, displayId, topicId, topicName, selected, key;
        int sequence = 0, seconds = 0;
        bool guessed = false, changed = false;
        bool correct() const { return !selected.isEmpty() && selected == key; }
        bool incorrect() const { return !selected.isEmpty() && selected != key; }
    };
    struct Topic {
        QString id, name;
        int total = 0, correct = 0, incorrect = 0;
        AnswerPace pace;
        int attempted() const { return correct + incorrect; }
        double accuracy() const { return attempted() ? correct * 100.0 / attempted() : 0.0; }
    };

    Json topics() const;
    Json weakTopics() const;
    Json strengths() const;
    Json questionReview() const;
    Json timeAnalysis() const;
    Json skipAnalysis() const;
    Json moduleProgress() const;
    Json peerComparison() const;
    Json nextSteps() const;
    Json negativeMarking() const;
    Json streaks() const;
    Json questionOfConcern() const;  // null when no answer was wrong
    Json effortScore() const;
    Json whatIf() const;
    Json flashcardOffer() const;
    std::vector<const Topic*> topicsByAccuracy() const;  // attempted topics, weakest first

    const AttemptBook& book_;
    const AttemptBook::UserExam& ue_;
    const ContentBank& content_;
    AttemptBook::Score score_;
    std::vector<Row> rows_;
    std::vector<Topic> topics_;
};

}  // namespace sandbox
