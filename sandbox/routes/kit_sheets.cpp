// The question list behind the practice sheet of a custom collection and the bulk bookmarking of
// an attempt's questions from its report screen.
#include <QHash>
#include <QSet>

#include "sandbox/src/auth.h"
#include "sandbox/src/content_bank.h"
#include "sandbox/src/custom_test_book.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"

using namespace sandbox;

namespace {

Json rows(SandboxState& s, const QStringList& ids, const QString& listId) {
    Json out = Json::array();
    int number = 0;
    for (const QString& id : ids)
        if (const Json* q = s.content().question(id)) out.push_back(ContentBank::paperQuestion(*q, listId, ++number));
    return out;
}

// The practice list of a custom collection: its questions, "Answered" those a submitted attempt
// of the collection answered, "Unanswered" the others, any other type all of them. The list may
// also be named by the student's practice attempt of the collection (a module's practice card
// goes on from it): then its own answers tell answered from unanswered, as its counts do.
QStringList drill(SandboxState& s, const QString& userId, const QString& listId, const QString& type) {
    const AttemptBook::UserExam* practice = s.attempts().find(listId);
    if (practice && (practice->userId != userId || practice->kind != QLatin1String("custom"))) practice = nullptr;
    const Json* test = CustomTestBook::shared().find(userId, practice ? practice->examId : listId);
    if (!test) return {};
    QSet<QString> answered;
    const auto addAnswers = [&answered](const AttemptBook::UserExam& ue) {
        for (const auto& a : ue.answers)
            if (!a.selected.isEmpty()) answered.insert(a.questionId);
    };
    if (practice) addAnswers(*practice);
    else
        for (const auto* ue : s.attempts().ofUser(userId, listId))
            if (ue->submitted) addAnswers(*ue);
    QStringList out;
    for (const auto& id : test->value("question_id", Json::array())) {
        if (!id.is_string()) continue;
        const QString qid = QString::fromStdString(id.get<std::string>());
        if (type == QLatin1String("Answered") && !answered.contains(qid)) continue;
        if (type == QLatin1String("Unanswered") && answered.contains(qid)) continue;
        out << qid;
    }
    return out;
}

// The questions of an attempt a bulk-bookmark filter picks: "wrong" answered against the key,
// "guessed" marked as guesses, "slow" answered in more time than the question is meant to take,
// "all" every question of the paper. Nothing for an unknown filter.
std::optional<QStringList> filtered(SandboxState& s, const AttemptBook::UserExam& ue, const QString& filter) {
    const QStringList paper = AttemptBook::questionIds(ue, s.content());
    if (filter == QLatin1String("all")) return paper;
    if (filter != QLatin1String("wrong") && filter != QLatin1String("guessed") && filter != QLatin1String("slow"))
        return std::nullopt;
    QStringList out;
    for (const QString& id : paper) {
        const auto it = ue.answers.constFind(id);
        const Json* q = s.content().question(id);
        if (it == ue.answers.constEnd() || !q) continue;
        const bool picked = filter == QLatin1String("wrong")     ? !it->selected.isEmpty() && it->selected != textOf(*q, "correct_option")
                            : filter == QLatin1String("guessed") ? !it->guess.isEmpty()
                                                                 : AttemptBook::secondsOn(ue, *it) > q->value("estimated_time_seconds", 60);
        if (picked) out << id;
    }
    return out;
}

}  // namespace

SANDBOX_ROUTES(kit_sheets) {
    Router& router = server.router();
    SandboxState* s = &server.state();

    router.add("GET", "/api/getCustomPracticeQsList/:id", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const QString id = q.params.value(QStringLiteral("id"));
        reply::json(r, rows(*s, drill(*s, *user, id, q.queryValue(QStringLiteral("type"))), id));
    });

    // The questions go into the student's one list of bookmarked questions, the one the
    // bookmarks hub, the flashcards and the reattempt filters read.
    router.add("POST", "/api/bookmarks/unified/bulk-from-mock", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        const BodyReader& body = q.body;
        const QString attempt = body.text("attempt_id");
        const QString filter = body.text("filter");
        AttemptBook::UserExam* ue = attempt.isEmpty() ? nullptr : s->attempts().find(attempt);
        if (ue && ue->userId != *user) ue = nullptr;
        const auto chosen = ue ? filtered(*s, *ue, filter) : std::nullopt;
        if (!chosen) return reply::fail(r, Status::BadRequest, QStringLiteral("an attempt of yours and a known filter are required"));
        int created = 0, skipped = 0;
        // "all" covers the other filters' questions too, so a later "wrong" finds them saved.
        for (const QString& id : *chosen) (rememberQuestionBookmark(*user, ue->examId, id) ? created : skipped) += 1;
        reply::ok(r, Json{{"created", created}, {"updated", 0}, {"skipped", skipped}});
    });
}
