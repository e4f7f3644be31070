#include "sandbox/src/daily_quiz.h"

#include <vector>

namespace sandbox {

QString DailyQuiz::idFor(const QDate& day) { return QStringLiteral("quiz-") + day.toString(Qt::ISODate); }

QDate DailyQuiz::dayOf(const QString& quizId) {
    if (!quizId.startsWith(QLatin1String("quiz-"))) return {};
    return QDate::fromString(quizId.mid(5), Qt::ISODate);
}

namespace {

// The first kQuestions questions of the test that the bank holds (fewer when it holds fewer).
QStringList firstQuestions(const ContentBank& content, const Json& test) {
    QStringList ids;
    for (const QString& id : content.questionIds(test)) {
        if (ids.size() >= DailyQuiz::kQuestions) break;
        if (content.question(id)) ids << id;
    }
    return ids;
}

}  // namespace

// Only tests with ten questions take turns: every day's quiz is "Ten questions, ten minutes".
const Json* DailyQuiz::testOf(const ContentBank& content, const QDate& day) {
    std::vector<const Json*> tests;
    for (const auto& e : content.exams())
        if (textOf(e, "kind") == QLatin1String("test") && firstQuestions(content, e).size() == kQuestions)
            tests.push_back(&e);
    if (tests.empty() || !day.isValid()) return nullptr;
    return tests[static_cast<size_t>(day.toJulianDay() % static_cast<qint64>(tests.size()))];
}

QStringList DailyQuiz::questionIds(const ContentBank& content, const QString& quizId) {
    const Json* test = testOf(content, dayOf(quizId));
    return test ? firstQuestions(content, *test) : QStringList();
}

}  // namespace sandbox
