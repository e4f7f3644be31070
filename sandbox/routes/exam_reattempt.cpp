// A filtered re-attempt of a finished paper: the server picks questions from the student's
// attempts of it (wrong, skipped, marked, never answered, or wrong in any attempt) and builds a
// custom module of them that the custom-test attempt calls can run.
#include <QDateTime>
#include <QSet>

#include "sandbox/src/auth.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {
namespace exam_reattempt_routes {

// The question ids of the filter, in paper order, from the student's submitted attempts.
QStringList pick(SandboxState& s, const QString& user, const Json& exam, const QString& filter) {
    // Practice attempts count here too: submission is the one test for entering done. Taking
    // done.back() as the latest attempt relies on ofUser listing the oldest first.
    const QStringList paper = s.content().questionIds(exam);
    std::vector<const AttemptBook::UserExam*> done;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(user, textOf(exam, "_id")))
        if (ue->submitted) done.push_back(ue);
    // With nothing submitted, only "new" can still pick questions, so from here on last may be
    // null.
    if (done.empty() && filter != QLatin1String("new")) return {};
    const AttemptBook::UserExam* last = done.empty() ? nullptr : done.back();
    // A blank answer is skipped rather than wrong, and a question the content no longer holds
    // can't be judged, so neither counts.
    const auto isWrong = [&s](const AttemptBook::Answer& a) {
        const Json* q = s.content().question(a.questionId);
        return q && !a.selected.isEmpty() && a.selected != textOf(*q, "correct_option");
    };
    QSet<QString> chosen;
    for (const QString& id : paper) {
        // The default-built iterator only gives both branches one type. The test of last must come
        // first on the next line, since it keeps that iterator from being compared or read when
        // there is no attempt.
        const auto found = last ? last->answers.constFind(id) : decltype(last->answers.constFind(id)){};
        const AttemptBook::Answer* a = last && found != last->answers.constEnd() ? &found.value() : nullptr;
        if (filter == QLatin1String("wrong") && a && isWrong(*a)) chosen.insert(id);
        // A question with no answer record counts as skipped, just like one saved with an empty
        // selection.
        if (filter == QLatin1String("skipped") && (!a || a->selected.isEmpty())) chosen.insert(id);
        if (filter == QLatin1String("bookmarked") && a && (a->markedForReview || a->attemptedMarkedForReview)) chosen.insert(id);
        if (filter == QLatin1String("new")) {
            bool seen = false;
            // Unlike the other filters this reads unsubmitted attempts as well, so an answer in a
            // running attempt already makes a question not new. One left blank everywhere stays
            // new, because value() gives an empty answer for a missing id.
            for (const AttemptBook::UserExam* ue : s.attempts().ofUser(user, textOf(exam, "_id")))
                seen = seen || !ue->answers.value(id).selected.isEmpty();
            if (!seen) chosen.insert(id);
        }
        // One wrong answer in any submitted attempt is enough: wrong in the first and right in the
        // second is still picked here, while "wrong" looks at the last attempt alone.
        if (filter == QLatin1String("error_book"))
            for (const AttemptBook::UserExam* ue : done)
                if (ue->answers.contains(id) && isWrong(ue->answers.value(id))) chosen.insert(id);
    }
    // QSet keeps no order, so a second walk over the paper restores it.
    QStringList ordered;
    for (const QString& id : paper)
        if (chosen.contains(id)) ordered << id;
    return ordered;
}

QString hintFor(const QString& filter) {
    if (filter == QLatin1String("wrong")) return QStringLiteral("No wrong answers in your last attempt — nothing to reattempt.");
    if (filter == QLatin1String("skipped")) return QStringLiteral("You answered every question last time.");
    if (filter == QLatin1String("bookmarked")) return QStringLiteral("No questions were marked in your last attempt.");
    if (filter == QLatin1String("new")) return QStringLiteral("You have already seen every question of this paper.");
    // Reached for "error_book" alone, since reattempt turns unknown filters away before asking for
    // a hint.
    return QStringLiteral("Your error book has no questions from this paper yet.");
}

// The papers a re-attempt draws from. A paper's page may be opened under the id of the list it
// came from (a topic's tests), so an id that names no paper stands for every paper of that topic.
std::vector<const Json*> papersUnder(SandboxState& s, const QString& id) {
    // An exact paper id wins, even for a mock; the topic search below leaves mocks out.
    if (const Json* exam = s.content().exam(id)) return {exam};
    std::vector<const Json*> papers;
    for (const Json& exam : s.content().exams())
        if (!isMockExam(exam) && textOf(exam, "topic_id") == id) papers.push_back(&exam);
    return papers;
}

// POST /exam/:id/reattempt {"filter"}
void reattempt(SandboxState& s, const Request& q, Response& r) {
    const auto user = signedInUser(s, q, r);
    if (!user) return;
    const std::vector<const Json*> papers = papersUnder(s, q.params.value(QStringLiteral("id")));
    if (papers.empty()) return reply::fail(r, Status::NotFound, QStringLiteral("Exam not found"));
    const QString filter = q.body.text("filter");
    static const QStringList filters{"wrong", "skipped", "bookmarked", "new", "error_book"};
    if (!filters.contains(filter)) return reply::json(r, Json{{"success", false}, {"hint", "Choose what to reattempt."}});
    QStringList ids;
    const Json* source = nullptr;
    // Papers of one topic may share questions, so each id is kept once, at its first place. If
    // paper A yields nothing, B yields q1 and q2, and C yields q2 and q3, the module holds q1, q2,
    // q3 and source is B, the first paper that contributed.
    for (const Json* paper : papers)
        for (const QString& id : pick(s, *user, *paper, filter))
            if (!ids.contains(id)) {
                ids << id;
                if (!source) source = paper;
            }
    if (ids.isEmpty()) return reply::json(r, Json{{"success", false}, {"hint", hintFor(filter).toStdString()}});
    // Non-null here, because source is set along with the first id and an empty list has already
    // returned.
    const Json* exam = source;
    CustomTestBook& book = CustomTestBook::shared();
    // replace() edits in place, so it works on a copy; filter itself is stored unchanged below.
    const QString name = textOf(*exam, "exam_name") + QStringLiteral(" — ") + QString(filter).replace('_', ' ');
    Json questionIds = Json::array();
    for (const QString& id : ids) questionIds.push_back(id.toStdString());
    Json test{{"_id", book.nextTestId().toStdString()},
              {"user_id", user->toStdString()},
              {"testName", name.toStdString()},
              {"Description", "Reattempt of a finished paper"},
              {"question_id", questionIds},
              {"NumberOfQuestions", ids.size()},
              {"time_duration", "00:30:00"},
              {"attempt", 0},
              {"marks_awarded", 4},
              {"marks_deducted", 1},
              {"source_exam_id", textOf(*exam, "_id").toStdString()},
              {"reattempt_filter", filter.toStdString()},
              {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    book.tests().push_back(test);
    // The estimate is half a minute a question, rounded up: 7 questions give (7 + 1) / 2 = 4
    // minutes.
    reply::json(r, Json{{"success", true},
                        {"customTest_id", test["_id"]},
                        {"custom_test", test},
                        {"preview", {{"name", test["testName"]}, {"total_questions", ids.size()}, {"estimated_minutes", (ids.size() + 1) / 2}}}});
}

}  // namespace exam_reattempt_routes
}  // namespace

SANDBOX_ROUTES(exam_reattempt) {
    // The handler keeps this pointer, so the state must outlive the route.
    SandboxState* s = &server.state();
    server.router().add("POST", "/api/exam/:id/reattempt",
                        [s](const Request& q, Response& r) { exam_reattempt_routes::reattempt(*s, q, r); });
}
