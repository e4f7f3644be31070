#include "sandbox/src/practised_questions.h"

#include <QSet>

namespace sandbox {

PractisedQuestions::PractisedQuestions(const AttemptBook& book, const ContentBank& content, const QString& userId)
    : content_(content) {
    // Attempts come oldest first, so a later judged answer overrides an earlier verdict.
    // A timed attempt not handed in yet is judged nowhere: its answers wait for the submission.
    for (const AttemptBook::UserExam* ue : book.ofUser(userId)) {
        if (!AttemptBook::judged(*ue)) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            if (a.selected.isEmpty() || !content.question(a.questionId)) continue;
            verdicts_[a.questionId] = AttemptBook::isRight(*ue, a, content) ? Verdict::right : Verdict::wrong;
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
    for (const QString& id : QSet<QString>(questionIds.begin(), questionIds.end())) {
        const Verdict v = verdict(id);
        if (v == Verdict::unjudged) continue;
        ++t.practised;
        t.right += v == Verdict::right ? 1 : 0;
    }
    return t;
}

int PractisedQuestions::bankSize(const ContentBank& content, const char* key, const QString& id) {
    int n = 0;
    for (const Json& q : content.questions()) n += textOf(q, key) == id ? 1 : 0;
    return n;
}

}  // namespace sandbox
