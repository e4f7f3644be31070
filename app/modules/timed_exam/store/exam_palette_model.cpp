/*
 * Turns answer records into what the palette draws: a state into colours, status counts into the
 * strip's figures, and the question list into the next question still without an answer. It also
 * cuts a question's stem into text segments at its image markers. The functions work from their
 * arguments alone.
 */
#include "app/modules/timed_exam/store/exam_palette_model.h"

#include <QRegularExpression>
#include <cmath>

namespace exam_palette {

CellColours coloursOf(const ExamAnsModel* record, bool lightTheme) { return coloursOf(answerStateOf(record), lightTheme); }

CellColours coloursOf(ExamAnswerState state, bool lightTheme) {
    switch (state) {
    case ExamAnswerState::notVisited: return {lightTheme ? 0xFFE5E4FAu : 0xFF6C3FFFu, 0xFFB3B3B3u};
    case ExamAnswerState::attemptedMarkedForReview: return {0xFF74367Eu, std::nullopt};
    case ExamAnswerState::attempted: return {0xFF32A545u, std::nullopt};
    case ExamAnswerState::markedForReview: return {0xFFFF9800u, std::nullopt};
    case ExamAnswerState::skipped: return {0xFFF44336u, std::nullopt};
    case ExamAnswerState::guess: return {0xFF2E6FEEu, std::nullopt};
    case ExamAnswerState::neutral: break;
    }
    return {lightTheme ? 0xFF000000u : 0xFFF5F6FAu, std::nullopt};
}

Stats statsFrom(const QuestionStatusCounts& c, int total) {
    const auto shown = [](int n) { return qMax(0, n); };
    Stats s;
    // Answers marked for review count here and again in answeredAndReview, so the figures overlap
    // and are not meant to be summed.
    s.answered = shown(c.isAttempted) + shown(c.isAttemptedMarkedForReview);
    s.unanswered = shown(c.notVisited) + shown(c.isSkipped);
    s.review = shown(c.isMarkedForReview);
    s.guess = shown(c.isGuess);
    s.answeredAndReview = shown(c.isAttemptedMarkedForReview);
    s.total = total;
    // The test on total guards the division, and the bound holds the ratio at 1 if the counts
    // exceed it. 2 answered of 3 gives 0.667, shown as 67 per cent.
    s.progress = total > 0 ? qBound(0.0, double(s.answered) / total, 1.0) : 0.0;
    s.percent = int(std::lround(s.progress * 100));
    return s;
}

std::optional<int> nextUnansweredIndex(const QList<test_data::TestData>& questions, const QList<ExamAnsModel>& answers,
                                       int current) {
    const int n = questions.size();
    const auto answered = [&](const test_data::TestData& q) {
        const QString id = q.sId.value_or(QString());
        if (id.isEmpty()) return false;
        // The first record with this id decides; one that is only skipped or marked leaves the
        // question on offer.
        for (const ExamAnsModel& a : answers)
            if (a.questionId == id) return a.attempted || a.attemptedMarkedForReview;
        return false;
    };
    for (int i = 1; i <= n; ++i) {
        // Adding n keeps a negative index in range: with n = 5 and current = −3, i = 1 gives −2,
        // then 3. The last round, i = n, comes back to the current question.
        const int index = ((current + i) % n + n) % n;
        if (!answered(questions[index])) return index;
    }
    return std::nullopt;
}

QStringList stemSegments(const QString& displayText, int imageCount) {
    static const QRegularExpression marker(QStringLiteral("----(.*?)----"));
    static const QRegularExpression blankLines(QStringLiteral("\\n{2,}"));
    const QStringList parts = QString(displayText).split(marker);
    QStringList out;
    for (int k = 1; k <= parts.size(); ++k) {
        QString text = parts[k - 1].trimmed();
        text.replace(blankLines, QStringLiteral("\n"));
        text = text.trimmed();
        // Must follow the split, since the markers are themselves made of "--".
        text.replace(QStringLiteral("--"), QStringLiteral("•"));
        out << text;
        // Tested after the append, so the first segment is kept even with 0 or 1 images; with 4
        // images the loop ends at k = 3.
        if (k >= imageCount - 1) break;
    }
    return out;
}

}  // namespace exam_palette
