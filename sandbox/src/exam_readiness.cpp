#include "sandbox/src/exam_readiness.h"

#include <QHash>
#include <algorithm>

namespace sandbox {

ExamReadiness::ExamReadiness(const AttemptBook& book, const ContentBank& content, const QString& userId, const Json& exam)
    : ExamReadiness(book, content, userId, content.questionIds(exam)) {}

ExamReadiness ExamReadiness::ofWholeBank(const AttemptBook& book, const ContentBank& content, const QString& userId) {
    QStringList ids;
    for (const Json& q : content.questions()) ids.append(textOf(q, "_id"));
    return ExamReadiness(book, content, userId, ids);
}

ExamReadiness::ExamReadiness(const AttemptBook& book, const ContentBank& content, const QString& userId, const QStringList& ids) {
    QHash<QString, int> indexOf;
    questions_ = int(ids.size());
    for (const QString& id : ids) {
        const Json* question = content.question(id);
        if (!question) continue;
        const QString topic = textOf(*question, "topic_id");
        if (!indexOf.contains(topic)) {
            indexOf.insert(topic, int(topics_.size()));
            topics_.append({topic, textOf(*question, "topicName")});
        }
        ++topics_[indexOf.value(topic)].questions;
    }
    // Every judged answer of the MCQ bank counts, in whatever mode it was given (a bank paper's
    // practice or test, a custom test or module, a test of bookmarks, the quiz of the day), as
    // every accuracy of the student's record does: a question missed and later got right is one
    // wrong and one right answer, not a right one only. A readiness that left some of those modes
    // out would stand still while the topic mastery and the averages beside it move. A mock's own
    // answers are the sitting the readiness is read before, not bank practice.
    for (const auto* ue : book.ofUser(userId)) {
        const Json* paper = ue->kind.isEmpty() ? content.exam(ue->examId) : nullptr;
        if (!AttemptBook::judged(*ue) || (paper && isMockExam(*paper))) continue;
        for (const auto& a : ue->answers) {
            const Json* question = content.question(a.questionId);
            const auto it = question ? indexOf.constFind(textOf(*question, "topic_id")) : indexOf.constEnd();
            if (a.selected.isEmpty() || it == indexOf.constEnd()) continue;
            Topic& t = topics_[*it];
            ++t.attempted;
            t.correct += AttemptBook::isRight(*ue, a, content) ? 1 : 0;
        }
    }
    for (const Topic& t : topics_) attempted_ += t.attempted, correct_ += t.correct;
}

int ExamReadiness::weakest(int minAnswers) const {
    int best = -1;
    for (int i = 0; i < topics_.size(); ++i) {
        const Topic& t = topics_[i];
        if (t.attempted < std::max(1, minAnswers)) continue;
        if (best < 0 || t.correct * topics_[best].attempted < topics_[best].correct * t.attempted) best = i;
    }
    return best;
}

}  // namespace sandbox
