#pragma once
#include "app/core/app_export.h"
#include <QtGlobal>
#include <optional>

// The one accuracy of the student's practice figures: the right answers over the judged answers,
// each answer counted (a question missed and later got right is one wrong and one right answer),
// as a whole percent with halves away from zero. Chapters, papers, topics, the practice card and
// the progress page all read their accuracy through it, so no two of them judge one answer two
// ways; a count of questions (practised, solved) is never its denominator, since a question
// answered twice would push the figure past what was answered.
namespace answer_accuracy {

// None without a judged answer.
APP_EXPORT std::optional<int> percent(qint64 right, qint64 wrong);

}  // namespace answer_accuracy
