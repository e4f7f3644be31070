/*
 * Works out which concept a playback position falls in, how an answered quiz option is marked and
 * which tone a label gets. Results depend on the arguments alone, so there is no state and no call
 * order. The functions named "inline" keep their own rules for spans and marks, so a change to one
 * variant does not carry over to the other.
 */
#include "app/modules/video_player/store/video_ai_rules.h"

namespace video_ai_rules {

qint64 conceptEnd(const VideoConcept& item) { return item.endSeconds > 0 ? item.endSeconds : item.seconds + 60; }

int currentConcept(const QList<VideoConcept>& timeline, qint64 positionSeconds) {
    // Both ends count, so with spans 0–60 and 60–120 position 60 gives index 0, the earlier
    // concept.
    for (int i = 0; i < timeline.size(); ++i)
        if (timeline[i].seconds <= positionSeconds && positionSeconds <= conceptEnd(timeline[i])) return i;
    return -1;
}

QString conceptKey(const VideoConcept& item) {
    return QString::number(item.seconds) + QLatin1Char(':') + QString::number(item.endSeconds) + QLatin1Char(':') + item.conceptName;
}

QuizMark quizMark(const VideoQuiz& quiz, int option, std::optional<int> chosen) {
    // The range test must come before options[option] is read.
    if (!chosen || option < 0 || option >= quiz.options.size()) return QuizMark::plain;
    if (quiz.options[option].isCorrect) return QuizMark::correct;
    return option == *chosen ? QuizMark::wrongChoice : QuizMark::plain;
}

// The bound keeps the sum within one char16_t; a negative index gives "A", and 26 gives "[", the
// character after "Z".
QString optionLetter(int index) { return QString(QChar(char16_t(u'A' + qBound(0, index, 0xFFFF - 'A')))); }

QuizTone difficultyTone(const QString& difficulty) {
    // No case folding: the sheet colours the label exactly as the enrichment wrote it.
    if (difficulty == QLatin1String("hard")) return QuizTone::danger;
    if (difficulty == QLatin1String("medium")) return QuizTone::warning;
    return QuizTone::success;
}

RelevanceTone relevanceTone(const QString& r) {
    if (r == QLatin1String("high")) return RelevanceTone::danger;
    if (r == QLatin1String("medium")) return RelevanceTone::warning;
    if (r == QLatin1String("low")) return RelevanceTone::success;
    return RelevanceTone::muted;
}

bool inlineConceptActive(const VideoConcept& item, qint64 positionSeconds) {
    return item.endSeconds > item.seconds && item.seconds <= positionSeconds && positionSeconds < item.endSeconds;
}

QuizMark inlineQuizMark(const VideoQuiz& quiz, int option, std::optional<int> chosen) {
    if (!chosen) return QuizMark::plain;
    int correct = -1;
    for (int i = 0; i < quiz.options.size() && correct < 0; ++i)
        if (quiz.options[i].isCorrect) correct = i;
    if (option == correct) return QuizMark::correct;
    if (option == *chosen) return QuizMark::wrongChoice;
    return QuizMark::plain;
}

RelevanceTone importanceTone(const QString& importance) { return relevanceTone(importance.toLower()); }

}  // namespace video_ai_rules
