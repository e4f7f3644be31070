#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"

namespace quiz_paper_questions {

namespace {

QuizExamPaperDataModel forAttempt(const QuizExamPaperDataModel& p) {
    QuizExamPaperDataModel q;
    q.questionImage = p.questionImage;
    q.explanationImage = p.explanationImage;
    q.sId = p.sId;
    q.examId = p.examId;
    q.questionText = p.questionText;
    q.correctOption = p.correctOption;
    q.explanation = p.explanation;
    q.createdAt = p.createdAt;
    q.updatedAt = p.updatedAt;
    q.id = p.id;
    if (p.options) {
        // The option's four values; a share of answers is no part of a quiz option.
        QList<test_data::Options> options;
        for (const auto& o : *p.options) {
            test_data::Options copy;
            copy.answerImage = o.answerImage;
            copy.answerTitle = o.answerTitle;
            copy.sId = o.sId;
            copy.value = o.value;
            options << copy;
        }
        q.options = options;
    }
    q.questionNumber = p.questionNumber;
    q.statusColor = p.statusColor;
    q.txtColor = p.txtColor;
    q.bookmarks = p.bookmarks;
    q.topicName = p.topicName;
    return q;
}

}  // namespace

QList<QuizExamPaperDataModel> forAttempt(const QList<QuizExamPaperDataModel>& paper) {
    QList<QuizExamPaperDataModel> out;
    out.reserve(paper.size());
    for (const auto& p : paper) out << forAttempt(p);
    return out;
}

}  // namespace quiz_paper_questions
