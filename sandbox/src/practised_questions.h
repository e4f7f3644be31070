#pragma once
#include <QHash>
#include <QString>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The bank questions one student has practised: each question they chose an option for, in any
// judged attempt (a practice session, a timed test or mock handed in, a custom module),
// counted once and at the subject, chapter and topic the question itself belongs to. One reading
// for every level and every paper, so a subject's count is the sum of its chapters' and a
// chapter's the sum of its topics', a paper counts the same questions its topic does, and the
// MCQ bank, the profile and the topic accuracies all say the same number. A question met in a
// mock or in another topic's paper is practised all the same: the student has seen and answered
// it, and a count that depended on where would make two screens disagree about one question.
class PractisedQuestions {
public:
    enum class Verdict { unjudged, right, wrong };

    PractisedQuestions(const AttemptBook& book, const ContentBank& content, const QString& userId);

    int size() const { return int(verdicts_.size()); }
    bool contains(const QString& questionId) const { return verdicts_.contains(questionId); }
    // The verdict of the question's latest judged answer (unjudged for a question not practised:
    // the answers of a timed attempt not handed in yet count nowhere).
    Verdict verdict(const QString& questionId) const { return verdicts_.value(questionId, Verdict::unjudged); }
    // Every practised question's verdict, by question id.
    const QHash<QString, Verdict>& verdicts() const { return verdicts_; }
    // Of the questions whose `key` ("subject_id", "chapter_id" or "topic_id") is `id`.
    int in(const char* key, const QString& id) const;
    // Of the paper's own questions.
    int ofPaper(const Json& exam) const;
    // A question pool as the student has worked it: its questions practised anywhere, and the
    // right ones among their latest judged answers.
    struct Tally {
        int practised = 0;
        int right = 0;
    };
    Tally of(const QStringList& questionIds) const;

    // The bank's questions whose `key` is `id`: the one bank size every level reports.
    static int bankSize(const ContentBank& content, const char* key, const QString& id);

private:
    const ContentBank& content_;
    QHash<QString, Verdict> verdicts_;  // by question id, each practised question once
};

}  // namespace sandbox
