// Today's quiz and the switch that moves its live window. The window opens at local midnight and
// lasts 24 hours, so the demo student always finds it live; the switch lets a walk or a test show
// the upcoming and the ended states without waiting a day. The quiz's answers, report and
// solutions are served by the daily quiz routes.
#include <QDateTime>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/daily_quiz.h"
#include "sandbox/src/sandbox_server.h"

namespace {

// Where today's window starts: local midnight unless the switch moved it (then a fixed moment).
struct QuizOfTheDayWindow {
    std::optional<QDateTime> movedStart;
    bool scheduled = true;  // off: no quiz is scheduled today
    QString duration;       // empty: the usual ten minutes

    QDateTime start() const {
        if (movedStart) return *movedStart;
        return QDateTime(QDate::currentDate(), QTime(0, 0));
    }
};

// Today's quiz: the first ten questions of the test whose turn it is (one test per day), marked
// complete once the user has submitted an attempt of it.
void quizOfTheDayToday(sandbox::SandboxState& s, const QuizOfTheDayWindow& window, const sandbox::Request& q,
                       sandbox::Response& r) {
    using sandbox::DailyQuiz;
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QDate today = QDate::currentDate();
    const sandbox::Json* exam = DailyQuiz::testOf(s.content(), today);
    if (!exam || !window.scheduled) return sandbox::reply::json(r, sandbox::Json{{"message", "No quiz today"}}, sandbox::Status::Ok);
    const QString quizId = DailyQuiz::idFor(today);
    sandbox::Json questions = sandbox::Json::array();
    int n = 0;
    for (const QString& id : DailyQuiz::questionIds(s.content(), quizId))
        questions.push_back(sandbox::ContentBank::paperQuestion(*s.content().question(id), quizId, ++n));
    sandbox::Json out{{"quiz_id", quizId.toStdString()},
                      {"quiz_name", "Daily quiz: " + exam->value("exam_name", std::string())},
                      {"description", "Ten questions, ten minutes."}, {"time_duration", (window.duration.isEmpty() ? QStringLiteral("00:10:00") : window.duration).toStdString()},
                      {"dateTime", window.start().toString(Qt::ISODate).toStdString()},
                      {"marks_awarded", 4}, {"marks_deducted", 1}, {"totalQuestion", n},
                      {"isTodayQuizComplete", false}, {"test", questions}};
    // The latest attempt names the report; a submitted one completes the quiz with its counts.
    for (const auto* ue : s.attempts().ofUser(*uid, quizId)) {
        out["quizUserExam_id"] = ue->id.toStdString();
        if (!ue->submitted) continue;
        const sandbox::AttemptBook::Score sc = s.attempts().score(*ue, s.content());
        out["isTodayQuizComplete"] = true;
        out["correct"] = sc.correct;
        out["incorrect"] = sc.incorrect;
        break;
    }
    sandbox::reply::json(r, out);
}

// {"startsInSeconds": n}: today's window opens n seconds from now (negative: it opened that long
// ago; below −86400 it has ended), bounded to two days either way; {"scheduled": false} leaves the
// day without a quiz; {"timeDuration": "HH:MM:SS"} gives the quiz that length (as sent, so a
// test can hand the app one it must refuse); {} puts it back at midnight, scheduled, ten minutes.
void quizOfTheDayMoveWindow(QuizOfTheDayWindow& window, const sandbox::Request& req, sandbox::Response& r) {
    constexpr qint64 kBound = 2 * 86400;
    const std::optional<qint64> starts = req.body.optionalInteger("startsInSeconds", -kBound, kBound);
    if (!starts) window.movedStart.reset();
    else window.movedStart = QDateTime::currentDateTime().addSecs(*starts);
    window.scheduled = req.body.optionalFlag("scheduled").value_or(true);
    window.duration = req.body.text("timeDuration", QString()).left(16);
    sandbox::reply::ok(r, sandbox::Json{{"dateTime", window.start().toString(Qt::ISODate).toStdString()}});
}

}  // namespace

SANDBOX_ROUTES(quiz_of_the_day) {
    sandbox::Router& router = server.router();
    sandbox::SandboxState* s = &server.state();
    auto window = std::make_shared<QuizOfTheDayWindow>();
    s->onReset([window] {
        window->movedStart.reset();
        window->scheduled = true;
        window->duration.clear();
    });
    router.add("GET", "/api/QuizUserExam/getTodayQuiz",
               [s, window](const sandbox::Request& q, sandbox::Response& r) { quizOfTheDayToday(*s, *window, q, r); });
    router.add("POST", "/__sandbox/quiz/window",
               [window](const sandbox::Request& q, sandbox::Response& r) { quizOfTheDayMoveWindow(*window, q, r); });
}
