#include "app/modules/timed_exam/store/server_attempt_answers.h"

#include <algorithm>
#include <vector>

#include <QStringList>

#include "app/api_service/api_service.h"
#include "app/models/question_pallete_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"  // IsoInstant
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/exam_type_rules.h"
#include "app/modules/timed_exam/store/question_status.h"

namespace server_attempt_answers {

namespace {

// A palette row with any flag is a question the student has been to; the others were never shown.
bool visited(const QuestionPalleteModel& row) {
    return row.attempted.value_or(false) || row.markedForReview.value_or(false) || row.attemptedMarkedForReview.value_or(false) ||
           row.skipped.value_or(false) || row.guess.value_or(false);
}

constexpr qsizetype kReadsAtOnce = 8;

// One question's answer; a read that fails is logged and left out (the question shows unanswered,
// and an answer given again replaces the server's).
QCoro::Task<std::optional<UserExamAnswer>> readOne(const ApiService& api, QString userExamId, QString questionId) {
    try {
        auto read = api.getAnsByQuestion(userExamId, questionId);
        UserExamAnswer answer = co_await std::move(read);
        if (answer.questionId.value_or(QString()) == questionId) co_return answer;
    } catch (const std::exception& e) {
        qCWarning(lcTimedExam) << "an answer of the attempt could not be read:" << e.what();
    }
    co_return std::nullopt;
}

}  // namespace

QCoro::Task<QList<UserExamAnswer>> load(QString userExamId) {
    const ApiService api;
    auto palette = api.masterQuestionPallete(userExamId);
    const QList<QuestionPalleteModel> rows = co_await std::move(palette);
    QStringList visitedIds;
    for (const QuestionPalleteModel& row : rows)
        if (!row.questionId.value_or(QString()).isEmpty() && visited(row)) visitedIds << *row.questionId;
    // A few reads at a time: a long paper answered far does not wait for one read after another.
    QList<UserExamAnswer> answers;
    for (qsizetype from = 0; from < visitedIds.size(); from += kReadsAtOnce) {
        std::vector<QCoro::Task<std::optional<UserExamAnswer>>> reads;
        for (qsizetype i = from; i < std::min<qsizetype>(from + kReadsAtOnce, visitedIds.size()); ++i)
            reads.push_back(readOne(api, userExamId, visitedIds[i]));
        for (auto& read : reads)
            if (std::optional<UserExamAnswer> answer = co_await std::move(read)) answers.append(std::move(*answer));
    }
    co_return answers;
}

std::optional<qint64> secondsLeft(const QList<UserExamAnswer>& answers, const QDateTime& now) {
    const IsoInstant at = IsoInstant::fromDateTime(now);
    std::optional<qint64> least;
    for (const UserExamAnswer& a : answers) {
        const std::optional<IsoInstant> taken = a.updatedAt ? IsoInstant::parse(*a.updatedAt) : std::nullopt;
        if (!taken || !a.time || a.time->isEmpty()) continue;
        // The server may take an answer later than it was given (a batch sends it again), never
        // earlier: each answer's figure is at least the time truly left, and the least is closest.
        // A time taken "later" than now (the two clocks disagree) costs nothing.
        const qint64 since = std::max<qint64>(0, taken->secondsUntil(at));
        const qint64 left = std::max<qint64>(0, exam_type_rules::parseHmsToSeconds(*a.time) - since);
        least = least ? std::min(*least, left) : left;
    }
    return least;
}

QList<ExamAnsModel> asRecords(const QList<UserExamAnswer>& answers, const QString& userExamId) {
    QList<ExamAnsModel> records;
    for (const UserExamAnswer& a : answers) {
        // A guess kept without a chosen option still names the option it guessed.
        const QString guess = a.guess.value_or(QString());
        const QString chosen = a.selectedOption.value_or(QString()).isEmpty() ? guess : a.selectedOption.value_or(QString());
        const bool marked = a.markedForReview.value_or(false) || a.attemptedMarkedForReview.value_or(false);
        records.append(makeExamAnswer({userExamId, a.questionId.value_or(QString()), chosen, marked, !guess.isEmpty(), a.time.value_or(QString()),
                                       a.timePerQuestion.value_or(QStringLiteral("00:00:00"))}));
    }
    return records;
}

}  // namespace server_attempt_answers
