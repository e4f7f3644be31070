// The home's featured card and pearl of the day, and the admin switch that sends an in-app push
// over the socket. The featured card names the student's next unattempted mock and the size of
// its field; the pearl is the "Clinical Pearl" of the day's seeded question.
#include <algorithm>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include "sandbox/src/auth.h"
#include "sandbox/src/cohort_standing.h"
#include "sandbox/src/mock_scores.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/socket_io_hub.h"

using namespace sandbox;

namespace {

std::string homeCardsText(const QString& s) { return s.toStdString(); }

// The answers of the student's real attempt of a mock left open, or -1 when none waits.
int pausedAnswers(SandboxState& s, const QString& user, const QString& id) {
    int paused = -1;
    for (const auto* ue : s.attempts().ofUser(user, id))
        if (!ue->submitted && !ue->closed && !ue->practice) paused = std::max(paused, s.attempts().score(*ue, s.content()).attempted);
    return paused;
}

// The mock the featured card names: one the student left part-way comes first (the card resumes
// it), else the first of the catalogue the student has not taken (handed in, with marks or too
// thin to be scored: the series page lists it as completed).
const Json* featuredMock(SandboxState& s, const QString& user) {
    const Json* first = nullptr;
    for (const Json& exam : s.content().exams()) {
        if (exam.value("kind", std::string()) != "mock") continue;
        const QString id = QString::fromStdString(exam.value("_id", std::string()));
        if (MockScores(s.attempts(), s.content(), user, id).taken()) continue;
        if (pausedAnswers(s, user, id) >= 0) return &exam;
        if (!first) first = &exam;
    }
    return first;
}

// The featured mock's card. Its button opens that mock's own page, where its attempt starts or
// goes on.
Json heroCardFor(SandboxState& s, const QString& user) {
    if (const Json* featured = featuredMock(s, user)) {
        const Json& exam = *featured;
        const QString id = QString::fromStdString(exam.value("_id", std::string()));
        const int paused = pausedAnswers(s, user, id);
        // Everyone who took part, the count the mock catalogue shows as "submitted".
        const int field = CohortStanding::participants(CohortStanding::field(s.attempts(), id, s.content()));
        const int questions = exam.contains("question_ids") && exam["question_ids"].is_array() ? int(exam["question_ids"].size()) : 0;
        // A mock whose window has not opened yet cannot be started: the card says when it opens.
        const QDateTime opens = QDateTime::fromString(QString::fromStdString(exam.value("fromtime", std::string())), Qt::ISODateWithMs);
        const bool upcoming = paused < 0 && opens.isValid() && opens > QDateTime::currentDateTimeUtc();
        const QString opensText = opens.toLocalTime().toString(QStringLiteral("d MMM, HH:mm"));
        return Json{{"category_label", "Mock week"},
                    {"headline", exam.value("exam_name", std::string("Mock"))},
                    {"subtitle", homeCardsText(QStringLiteral("%1 questions · %2 · +%3 / −%4")
                                                   .arg(questions)
                                                   .arg(QString::fromStdString(exam.value("time_duration", std::string("01:00:00"))))
                                                   .arg(exam.value("marks_awarded", 4))
                                                   .arg(exam.value("marks_deducted", 1)))},
                    {"background_type", "gradient"},
                    {"gradient_start", "#1B2A4A"},
                    {"gradient_end", "#0048D0"},
                    {"link_route", "allselecttestlist"},
                    {"link_payload", {{"id", id.toStdString()}, {"type", "topic"}, {"showPredictive", true}}},
                    {"footer_title", homeCardsText(QStringLiteral("Rank against %1 students").arg(field))},
                    // A mock left part-way is picked up where it stands, not started again. Its clock
                    // ran on meanwhile (a practice attempt is never featured): it is in progress,
                    // never paused.
                    {"footer_subtitle", upcoming ? homeCardsText(QStringLiteral("Opens %1 · your rank comes the moment you submit.").arg(opensText))
                                        : paused < 0 ? std::string("Your rank and percentile come the moment you submit.")
                                                   : homeCardsText(QStringLiteral("In progress · %1 of %2 answered · your rank comes the moment you submit.")
                                                                       .arg(paused).arg(questions))},
                    {"footer_cta_label", upcoming ? homeCardsText(QStringLiteral("Opens %1").arg(opens.toLocalTime().toString(QStringLiteral("d MMM"))))
                                         : paused < 0 ? std::string("Start mock") : std::string("Resume mock")},
                    {"theme", "light"}};
    }
    return Json{{"category_label", "All mocks done"},
                {"headline", "Every mock attempted"},
                {"subtitle", "Review your reports and revise the weakest topics."},
                {"background_type", "solid"},
                {"gradient_start", "#14532D"},
                {"link_route", "testcategory"},
                {"theme", "light"}};
}

// The "Clinical Pearl" paragraph of the day's question (one per calendar day, in turn).
QString pearlOfTheDay(SandboxState& s) {
    QStringList pearls;
    static const QRegularExpression heading(QStringLiteral("##\\s*Clinical Pearl\\s*\\n+([^#]+)"));
    for (const Json& q : s.content().questions()) {
        const QRegularExpressionMatch m = heading.match(QString::fromStdString(q.value("explanation", std::string())));
        // The pearl's first paragraph; the reference lines under it are not part of it.
        if (m.hasMatch()) pearls << m.captured(1).trimmed().split(QStringLiteral("\n\n")).first().trimmed();
    }
    if (pearls.isEmpty()) return {};
    return pearls.at(QDate::currentDate().dayOfYear() % pearls.size());
}

// POST /__sandbox/push {user?, title, body, type?, deep_link?, image_url?, action_label?}: an
// "inapp_push" to the user's room (the demo student's by default), with a fresh queue item id.
void sendPush(SandboxServer& server, const Request& req, Response& r) {
    const BodyReader& body = req.body;
    if (!body.isObject()) return reply::fail(r, Status::BadRequest, QStringLiteral("expected a JSON object"));
    static int counter = 0;
    Json payload = Json::object();
    for (const char* key : {"title", "body", "type", "deep_link", "image_url", "action_label"}) {
        const QString v = body.text(key);
        if (v.size() > 2000) return reply::fail(r, Status::PayloadTooLarge, QStringLiteral("%1 is too long").arg(QLatin1String(key)));
        if (!v.isEmpty()) payload[key] = homeCardsText(v);
    }
    if (!payload.contains("title") && !payload.contains("body")) return reply::fail(r, Status::BadRequest, QStringLiteral("title or body is required"));
    payload["queue_item_id"] = homeCardsText(QStringLiteral("push-%1").arg(++counter));
    const QString user = body.text("user").isEmpty() ? QStringLiteral("u-demo") : body.text("user");
    const int delivered = server.socketHub().emitToRoom(QStringLiteral("user:") + user, QStringLiteral("inapp_push"), payload);
    reply::ok(r, Json{{"delivered", delivered}, {"queue_item_id", payload["queue_item_id"]}});
}

}  // namespace

SANDBOX_ROUTES(home_cards) {
    Router& router = server.router();
    SandboxState* s = &server.state();
    router.add("GET", "/api/hero-card", [s](const Request& q, Response& r) {
        const auto user = signedInUser(*s, q, r);
        if (!user) return;
        reply::json(r, Json{{"success", true}, {"data", {{"card", heroCardFor(*s, *user)}}}});
    });
    router.add("GET", "/api/daily-pearl", [s](const Request& q, Response& r) {
        if (!signedInUser(*s, q, r)) return;
        reply::json(r, Json{{"success", true}, {"data", {{"pearl", homeCardsText(pearlOfTheDay(*s))}}}});
    });
    SandboxServer* srv = &server;
    router.add("POST", "/__sandbox/push", [srv](const Request& q, Response& r) { sendPush(*srv, q, r); });
}
