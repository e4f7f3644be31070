#pragma once
#include <QDate>
#include <QHash>
#include <optional>
#include <QString>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The bank questions one student has practised: each question they chose an option for, in any
// judged attempt (a practice session, a timed test or mock handed in, a custom module),
// counted once and at the subject, chapter and topic the question itself belongs to. One reading
// for every level, so a subject's count is the sum of its chapters' and a chapter's the sum of
// its topics', and the MCQ bank, the profile and the topic accuracies all say the same number. A
// question met in a mock or in another topic's paper is practised all the same: the student has
// seen and answered it, and a count that depended on where would make two screens disagree about
// one question. A paper's own figures are another thing: `within` its own attempts.
class PractisedQuestions {
public:
    enum class Verdict { unjudged, right, wrong };

    // Of the answers given on `since` or later when it is given (a window such as the last 30
    // days), else of every answer.
    PractisedQuestions(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate since = QDate());

    int size() const { return int(verdicts_.size()); }
    bool contains(const QString& questionId) const { return verdicts_.contains(questionId); }
    // The verdict of the question's latest judged answer (unjudged for a question not practised:
    // the answers of a timed attempt not handed in yet count nowhere).
    Verdict verdict(const QString& questionId) const { return verdicts_.value(questionId, Verdict::unjudged); }
    // Every practised question's verdict, by question id.
    const QHash<QString, Verdict>& verdicts() const { return verdicts_; }
    // The practised questions whose latest judged answer was right. No accuracy is taken over
    // them: an accuracy is right answers over every judged answer, wherever it is shown.
    int rightNow() const;
    // Of the questions whose `key` ("subject_id", "chapter_id" or "topic_id") is `id`.
    int in(const char* key, const QString& id) const;
    // Of the paper's own questions.
    int ofPaper(const Json& exam) const;
    // A question pool as the student has worked it: its questions practised anywhere (each
    // once), and every judged answer given to them, right and wrong. An accuracy is always the
    // right answers over the judged answers, each answer counted (a question missed and later
    // got right is one of each), so a topic, a paper, a chapter and the student's whole record
    // read alike and a later right answer never erases an earlier wrong one.
    struct Tally {
        int practised = 0;  // distinct questions
        int answers = 0;    // judged answers
        int right = 0;      // right answers
        int wrong() const { return answers - right; }
        std::optional<int> accuracy() const;  // whole percent, halves away from zero; none without answers
        // A weak topic: answered, and below 60 % right. Every screen that names weak topics (a
        // weak-topics module, the lecture picks) reads this one line.
        bool weak() const { return answers > 0 && right * 100 < 60 * answers; }
    };
    Tally of(const QStringList& questionIds) const;
    // Every topic the student answered, by topic id: one tally of the same answers for every
    // verdict on a topic (the progress page's mastery, the coach's weakest topic, the concepts of
    // a solution review, a weak-topics module), so no two of them call one topic two things.
    QHash<QString, Tally> byTopic() const;
    // The judged answers given in these attempts alone (one paper's or one module's own): the
    // questions answered there, each once, and every answer, right and wrong. A paper's own
    // figures read this: an answer given in another paper or in a test of bookmarks belongs to
    // that test, and counting it here would put more answers on a paper than its own attempts
    // hold.
    static Tally within(const std::vector<const AttemptBook::UserExam*>& attempts, const ContentBank& content);
    // The judged answers given to one question: how many, and how many of them right.
    int answersTo(const QString& questionId) const { return answers_.value(questionId); }
    int rightAnswersTo(const QString& questionId) const { return rightAnswers_.value(questionId); }

    // The bank's questions whose `key` is `id`: the one bank size every level reports.
    static int bankSize(const ContentBank& content, const char* key, const QString& id);
    // `part` of `whole` in whole percent, halves away from zero; none when `whole` is below 1.
    static std::optional<int> wholePercent(int part, int whole);

private:
    const ContentBank& content_;
    QHash<QString, Verdict> verdicts_;  // by question id, each practised question once
    QHash<QString, int> answers_, rightAnswers_;  // judged answers by question id
};

}  // namespace sandbox
