/*
 * Copies quiz questions between three model shapes: loaded paper to attempt question, then attempt
 * question and its options to the shapes the views draw. Each step builds new objects and keeps
 * the order of its input.
 */
#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"

namespace quiz_paper_questions {

namespace {

// The copy is field by field, so a field added to the models reaches the attempt only when it gets
// a line here; until then it keeps its default.
quiz_of_the_day::TestData questionForAttempt(const QuizExamPaperDataModel& p) {
    quiz_of_the_day::TestData q;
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
    q.options = p.options;
    q.questionNumber = p.questionNumber;
    q.statusColor = p.statusColor;
    q.txtColor = p.txtColor;
    q.bookmarks = p.bookmarks;
    q.topicName = p.topicName;
    return q;
}

}  // namespace

QList<quiz_of_the_day::TestData> forAttempt(const QList<QuizExamPaperDataModel>& paper) {
    QList<quiz_of_the_day::TestData> out;
    out.reserve(paper.size());
    for (const auto& p : paper) out << questionForAttempt(p);
    return out;
}

AnswerOptionWithShare forOptionCard(const quiz_of_the_day::Options& option) {
    AnswerOptionWithShare card;
    card.answerImage = option.answerImage;
    card.answerTitle = option.answerTitle;
    card.sId = option.sId;
    card.value = option.value;
    return card;
}

// The creation and update times and the palette colours are not passed on to the view.
test_data::TestData forQuestionView(const quiz_of_the_day::TestData& question) {
    test_data::TestData view;
    view.questionImage = question.questionImage;
    view.explanationImage = question.explanationImage;
    view.sId = question.sId;
    view.examId = question.examId;
    view.questionText = question.questionText;
    view.questionTextFormatted = question.questionTextFormatted;
    view.correctOption = question.correctOption;
    view.explanation = question.explanation;
    view.id = question.id;
    // An absent option list stays absent, while an empty one becomes an empty list. Positions are
    // kept, so index i means the same option here as in the quiz question, which matters because
    // QuestionChoice stores the choice as a position.
    if (question.options) {
        QList<AnswerOptionWithShare> options;
        for (const auto& o : *question.options) options << forOptionCard(o);
        view.options = options;
    }
    view.questionNumber = question.questionNumber;
    view.bookmarks = question.bookmarks;
    view.topicName = question.topicName;
    return view;
}

}  // namespace quiz_paper_questions
