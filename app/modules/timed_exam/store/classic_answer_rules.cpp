#include "app/modules/timed_exam/store/classic_answer_rules.h"

#include <QStringList>

#include "app/modules/timed_exam/store/hms_text.h"

namespace classic_answer_rules {

AnswerState derive(const QString& selection, const Toggles& t) {
    const bool chosen = !selection.isEmpty();
    if (!chosen && !t.markedForReview) return AnswerState::skipped;
    if (chosen && t.attemptedMarked) return AnswerState::attemptedMarked;
    if (!chosen) return AnswerState::marked;
    if (t.guess) return AnswerState::guess;
    return AnswerState::attempted;
}

Toggles togglesOf(AnswerState state) {
    Toggles t;
    t.markedForReview = state == AnswerState::marked;
    t.attemptedMarked = state == AnswerState::attemptedMarked;
    t.guess = state == AnswerState::guess;
    return t;
}

ApiService::AnswerWrite answerWrite(AnswerState state, const QString& selection, const QString& userExamId,
                                    const QString& questionId, const QString& time) {
    ApiService::AnswerWrite w;
    w.userExamId = userExamId;
    w.questionId = questionId;
    const bool carriesOption = state == AnswerState::attempted || state == AnswerState::attemptedMarked;
    w.selectedOption = carriesOption ? selection : QString();
    w.guess = state == AnswerState::guess ? selection : QString();
    w.attempted = state == AnswerState::attempted;
    w.attemptedMarkedForReview = state == AnswerState::attemptedMarked;
    w.skipped = state == AnswerState::skipped;
    w.markedForReview = state == AnswerState::marked;
    w.time = time;
    w.previousSelected = QString();
    return w;
}

std::optional<qint64> parseDuration(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QStringList parts = text->split(QLatin1Char(':'));
    if (parts.size() < 3) return std::nullopt;
    qint64 seconds = 0;
    const qint64 unit[3] = {3600, 60, 1};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 n = parts[i].trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        seconds += n * unit[i];
    }
    return seconds;
}

QString elapsedText(qint64 totalSeconds, qint64 remainingSeconds) { return hms_text::format(totalSeconds - remainingSeconds); }

}  // namespace classic_answer_rules
