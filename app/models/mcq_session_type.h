#pragma once
#include <QList>
#include <QString>
#include <optional>


// The kinds of MCQ attempt a device saves for resuming. It lives below the modules because the
// resume card of the kit and the continue-learning items tint and label by it.
enum class McqSessionType { practice, test, mock, customPractice, customTest, bookmarkPractice, errorBook, challenge, vozaza };

namespace McqSessionTypeX {
// The wire name ("custom_practice", …).
QString apiValue(McqSessionType type);
// The type whose wire name equals the text exactly; none for anything else.
std::optional<McqSessionType> tryFromApi(const std::optional<QString>& text);
// "McqSessionType.<value name>".
QString describe(McqSessionType type);
const QList<McqSessionType>& all();
}  // namespace McqSessionTypeX
