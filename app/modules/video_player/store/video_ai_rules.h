#pragma once
#include <QList>
#include <QString>
#include <optional>

#include "app/services/enrichment/video_enrichment.h"

// The AI study sheets' decisions as plain functions: which concept is being taught now and how
// an answered quiz option is marked. The live-concept overlay, the concepts sheet and the rail
// panel share the concept rule, so all three name the same concept at one position.
namespace video_ai_rules {

// The concept's last second: its "end_seconds" when above 0, else its start plus 60 s.
qint64 conceptEnd(const VideoConcept& item);
// The first concept in timeline order whose span (inclusive) holds the position; -1 when none.
int currentConcept(const QList<VideoConcept>& timeline, qint64 positionSeconds);
// The rail's inline timeline marks a concept while start ≤ position < end; a concept whose
// "end_seconds" is 0 or not above its start is never marked, and overlapping ones are all marked.
bool inlineConceptActive(const VideoConcept& item, qint64 positionSeconds);
// What tells concepts apart when one is closed over the picture: its start, ":", its
// "end_seconds" as received (0 when missing), ":" and its name.
QString conceptKey(const VideoConcept& item);

// How one option of a quiz question is drawn once the student chose `chosen` (none: not yet).
enum class QuizMark { plain, correct, wrongChoice };
QuizMark quizMark(const VideoQuiz& quiz, int option, std::optional<int> chosen);
// The rail's inline quiz counts only the first option marked correct: once answered, that one is
// green, a chosen other option red (a second correct one too), the rest plain.
QuizMark inlineQuizMark(const VideoQuiz& quiz, int option, std::optional<int> chosen);
// "A", "B", … by character code from the option's index.
QString optionLetter(int index);

// The tone of a quiz difficulty, compared exactly as received: "hard", "medium", else easy.
enum class QuizTone { danger, warning, success };
QuizTone difficultyTone(const QString& difficulty);
// The colour of a chapter's exam relevance, compared exactly ("High" is not "high").
enum class RelevanceTone { danger, warning, success, muted };
RelevanceTone relevanceTone(const QString& examRelevance);
// The colour of an auto note's importance, compared in lower case ("High" is "high").
RelevanceTone importanceTone(const QString& importance);

}  // namespace video_ai_rules
