/*
 * Reads a student's judged answers once, in the constructor, into three hashes keyed by question
 * id, which the counts and tallies then draw on. An object is thus a snapshot: attempts judged
 * later need a new one. It holds the content bank by reference, so the bank must outlive it. The
 * static within does its own pass over the attempts it is given.
 */
#include "sandbox/src/practised_questions.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

namespace sandbox {

namespace {

// The day an answer was given: its last change, else its attempt's start.
QDate answeredOn(const AttemptBook::UserExam& ue, const AttemptBook::Answer& a) {
    // An empty or unreadable time gives an invalid QDateTime, which leads to the fallback.
    const QDateTime at = QDateTime::fromString(a.updatedAt, Qt::ISODateWithMs);
    return (at.isValid() ? at : ue.createdAt).toUTC().date();
}

}  // namespace

PractisedQuestions::PractisedQuestions(const AttemptBook& book, const ContentBank& content, const QString& userId, QDate since)
    : content_(content) {
    // Attempts come oldest first, so a later judged answer overrides an earlier verdict.
    // A timed attempt not handed in yet is judged nowhere: its answers wait for the submission.
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            // Skips blank answers and questions the bank doesn't have.
            if (a.selected.isEmpty() || !content.question(a.questionId)) continue;
            // Days are compared in UTC and the first day is included; an invalid date sets no
            // limit.
            if (since.isValid() && answeredOn(*ue, a) < since) continue;
            const bool right = AttemptBook::isRight(*ue, a, content);
            // The verdict is overwritten while the counts add up: wrong, then right leaves the
            // verdict right, with 2 answers, 1 of them right.
            verdicts_[a.questionId] = right ? Verdict::right : Verdict::wrong;
            ++answers_[a.questionId];
            rightAnswers_[a.questionId] += right ? 1 : 0;
        }
    }
}

int PractisedQuestions::in(const char* key, const QString& id) const {
    int n = 0;
    for (auto it = verdicts_.begin(); it != verdicts_.end(); ++it)
        if (const Json* q = content_.question(it.key()); q && textOf(*q, key) == id) ++n;
    return n;
}

int PractisedQuestions::ofPaper(const Json& exam) const {
    int n = 0;
    for (const QString& id : content_.questionIds(exam)) n += contains(id) ? 1 : 0;
    return n;
}

PractisedQuestions::Tally PractisedQuestions::of(const QStringList& questionIds) const {
    Tally t;
    // The set drops repeated ids, which would otherwise add their answers twice.
    for (const QString& id : QSet<QString>(questionIds.begin(), questionIds.end())) {
        const Verdict v = verdict(id);
        if (v == Verdict::unjudged) continue;
        ++t.practised;
        t.answers += answersTo(id);
        t.right += rightAnswersTo(id);
    }
    return t;
}

QHash<QString, PractisedQuestions::Tally> PractisedQuestions::byTopic() const {
    QHash<QString, Tally> out;
    for (auto it = verdicts_.begin(); it != verdicts_.end(); ++it) {
        const Json* q = content_.question(it.key());
        const QString topic = q ? textOf(*q, "topic_id") : QString();
        // A question with no topic has no tally to go into.
        if (topic.isEmpty()) continue;
        Tally& t = out[topic];
        ++t.practised;
        t.answers += answersTo(it.key());
        t.right += rightAnswersTo(it.key());
    }
    return out;
}

PractisedQuestions::Tally PractisedQuestions::within(const std::vector<const AttemptBook::UserExam*>& attempts, const ContentBank& content) {
    Tally t;
    QSet<QString> answered;
    for (const AttemptBook::UserExam* ue : attempts) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            if (a.selected.isEmpty() || !content.question(a.questionId)) continue;
            // A question answered in two attempts adds 1 to practised but 2 to answers.
            answered << a.questionId;
            ++t.answers;
            t.right += AttemptBook::isRight(*ue, a, content) ? 1 : 0;
        }
    }
    t.practised = int(answered.size());
    return t;
}

std::optional<int> PractisedQuestions::Tally::accuracy() const { return wholePercent(right, answers); }

int PractisedQuestions::rightNow() const {
    int n = 0;
    for (const Verdict v : verdicts_) n += v == Verdict::right ? 1 : 0;
    return n;
}


std::optional<int> PractisedQuestions::wholePercent(int part, int whole) {
    // Avoids dividing by zero and keeps "no answers" distinct from 0 %. Otherwise 1 of 8 is 12.5,
    // which becomes 13.
    if (whole < 1) return std::nullopt;
    return int(std::lround(100.0 * part / whole));
}

int PractisedQuestions::bankSize(const ContentBank& content, const char* key, const QString& id) {
    int n = 0;
    // Scans the whole bank on each call, whether or not a question was practised.
    for (const Json& q : content.questions()) n += textOf(q, key) == id ? 1 : 0;
    return n;
}

}  // namespace sandbox
