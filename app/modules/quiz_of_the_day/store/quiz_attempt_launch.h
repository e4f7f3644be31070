#pragma once
#include <QVariantMap>
#include <optional>

#include "app/models/quiz_model.h"
#include "app/modules/quiz_of_the_day/store/quiz_metatypes.h"
#include "app/modules/timed_exam/timed_exam.h"

// What the attempt screen is opened with: today's quiz with its loaded paper ("testData"), the
// attempt ("userexamId"), the question to show first ("queNo", a "question_number"), the practice
// flag it hands to the palette, and, from the palette, the holder of the time left that its
// countdown continues from ("remainingTime" with "fromPallete").
struct QuizAttemptLaunch {
    QuizModel quiz;
    QString userExamId;
    std::optional<qint64> queNo;
    bool isPracticeExam = false;
    RemainingTimeHolder remainingTime;
    bool fromPallete = false;

    // Every key optional; a value of another type counts as absent.
    static QuizAttemptLaunch fromArguments(const QVariantMap& args);
    // The arguments that open the attempt again at `questionNumber` with this launch's holder.
    QVariantMap jumpArguments(std::optional<qint64> questionNumber, const RemainingTimeHolder& holder) const;

    const QList<quiz_of_the_day::TestData>& questions() const;
    int questionCount() const { return int(questions().size()); }
    // The first question whose number is `queNo` (no number matches only a question without one);
    // none when no question matches.
    std::optional<int> startIndex() const;
};
