#include "sandbox/src/daily_quiz.h"

#include <vector>

namespace sandbox {

QString DailyQuiz::idFor(const QDate& day) { return QStringLiteral("quiz-") + day.toString(Qt::ISODate); }

QDate DailyQuiz::dayOf(const QString& quizId) {
    if (!quizId.startsWith(QLatin1String("quiz-"))) return {};
    return QDate::fromString(quizId.mid(5), Qt::ISODate);
}

const Json* DailyQuiz::testOf(const ContentBank& content, const QDate& day) {
    std::vector<const Json*> tests;
    for (const auto& e : content.exams())
        if (textOf(e, "kind") == QLatin1String("test")) tests.push_back(&e);
    if (tests.empty() || !day.isValid()) return nullptr;
    return tests[static_cast<size_t>(day.toJulianDay() % static_cast<qint64>(tests.size()))];
}

QStringList DailyQuiz::questionIds(const ContentBank& content, const QString& quizId) {
    const Json* test = testOf(content, dayOf(quizId));
    if (!test) return {};
    QStringList ids;
    for (const QString& id : content.questionIds(*test)) {
        if (ids.size() >= kQuestions) break;
        if (content.question(id)) ids << id;
    }
    return ids;
}

}  // namespace sandbox
