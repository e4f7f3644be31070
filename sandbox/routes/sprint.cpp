// The daily surgery sprint: five questions a UTC day, played without sign-in by a device id.
// One graded run per device per day; the marks come from the server's key and the time from the
// server's clock (since the device first loaded the day), whatever the client sends. Solutions
// open for a day's questions only.
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/sandbox_server.h"

namespace {

using sandbox::Json;
using sandbox::Request;
using sandbox::Response;
using sandbox::SandboxState;
using sandbox::Status;

struct SprintRun {
    QString device, nickname;
    int score = 0, marks = 0, total = 5;
    qint64 seconds = 0;
};

struct SprintBook {
    QHash<QString, QDateTime> firstSeen;        // "<date>|<device>" -> first load of the day
    QHash<QString, std::vector<SprintRun>> runs;  // date -> runs
    void clear() { *this = SprintBook{}; }
};

QString sprintDay() { return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate); }

// The day's five questions: a stable pick from the bank by the date.
QStringList sprintQuestions(SandboxState& s, const QString& date) {
    QStringList ids;
    for (const Json& q : s.content().questions()) ids << sandbox::textOf(q, "_id");
    std::sort(ids.begin(), ids.end(), [&date](const QString& a, const QString& b) { return qHash(a + date) < qHash(b + date); });
    return ids.mid(0, 5);
}

bool validDevice(const QString& d) { return d.size() >= 8 && d.size() <= 64; }

const SprintRun* runOf(const SprintBook& book, const QString& date, const QString& device) {
    const auto it = book.runs.constFind(date);
    if (it == book.runs.constEnd()) return nullptr;
    for (const SprintRun& r : *it)
        if (r.device == device) return &r;
    return nullptr;
}

Json boardOf(const SprintBook& book, const QString& date) {
    std::vector<SprintRun> runs = book.runs.value(date);
    std::stable_sort(runs.begin(), runs.end(), [](const SprintRun& a, const SprintRun& b) { return a.marks != b.marks ? a.marks > b.marks : a.seconds < b.seconds; });
    Json rows = Json::array();
    for (const SprintRun& r : runs)
        rows.push_back(Json{{"nickname", r.nickname.toStdString()}, {"score", r.score}, {"total", r.total}, {"marks", r.marks}, {"time_taken", r.seconds}});
    return rows;
}

void today(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const QString device = q.queryValue("device_id");
    if (!validDevice(device)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("device_id is required"));
    const QString date = sprintDay();
    const QString key = date + QLatin1Char('|') + device;
    if (!book.firstSeen.contains(key)) book.firstSeen.insert(key, QDateTime::currentDateTimeUtc());
    Json questions = Json::array();
    int n = 0;
    for (const QString& id : sprintQuestions(s, date)) {
        const Json* question = s.content().question(id);
        if (!question) continue;
        Json options = Json::array();
        for (const Json& o : question->value("options", Json::array()))
            options.push_back(Json{{"value", o.value("value", std::string())}, {"answer_title", o.value("answer_title", std::string())}});
        questions.push_back(Json{{"_id", id.toStdString()}, {"number", ++n}, {"question_text", question->value("question_text", std::string())},
                                 {"question_image", question->value("question_image", Json::array())}, {"options", options}});
    }
    const SprintRun* run = runOf(book, date, device);
    sandbox::reply::ok(r, Json{{"date", date.toStdString()}, {"already_attempted", run != nullptr}, {"previous_score", run ? run->score : 0},
                               {"previous_marks", run ? run->marks : 0}, {"questions", questions}});
}

void submit(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const Json body = q.json();
    const QString device = sandbox::bodyText(body, "device_id");
    const QString nickname = sandbox::bodyText(body, "nickname").trimmed().left(24);
    const Json answers = body.is_object() ? body.value("answers", Json()) : Json();
    if (!validDevice(device) || nickname.isEmpty() || !answers.is_array() || answers.size() > 5)
        return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("device_id, nickname and at most five answers are required"));
    const QString date = sprintDay();
    if (runOf(book, date, device)) return sandbox::reply::fail(r, Status::Conflict, QStringLiteral("Today's sprint was already played on this device"));
    const QStringList ids = sprintQuestions(s, date);
    SprintRun run;
    run.device = device;
    run.nickname = nickname;
    run.total = int(ids.size());
    Json outcomes = Json::array();
    QHash<QString, QString> picked;
    for (const Json& a : answers) picked.insert(sandbox::textOf(a, "question_id"), sandbox::textOf(a, "selected"));
    for (const QString& id : ids) {
        const Json* question = s.content().question(id);
        const QString key = question ? sandbox::textOf(*question, "correct_option") : QString();
        const QString sel = picked.value(id);
        const bool right = !sel.isEmpty() && sel == key;
        run.score += right ? 1 : 0;
        run.marks += sel.isEmpty() ? 0 : (right ? 4 : -1);
        outcomes.push_back(Json{{"question_id", id.toStdString()}, {"selected", sel.toStdString()}, {"correct", right}, {"correct_option", key.toStdString()}});
    }
    const QDateTime first = book.firstSeen.value(date + QLatin1Char('|') + device, QDateTime::currentDateTimeUtc());
    run.seconds = std::clamp<qint64>(first.secsTo(QDateTime::currentDateTimeUtc()), 1, 3600);
    book.runs[date].push_back(run);
    sandbox::reply::ok(r, Json{{"total", run.total}, {"answers", outcomes}, {"leaderboard", boardOf(book, date)}});
}

void solutions(SandboxState& s, SprintBook&, const Request& q, Response& r) {
    const QString date = q.queryValue("date");
    const QDate day = QDate::fromString(date, Qt::ISODate);
    if (!day.isValid() || day > QDateTime::currentDateTimeUtc().date()) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("date must be a past or today's day"));
    const QStringList ofDay = sprintQuestions(s, date);
    Json list = Json::array();
    for (const QString& id : q.queryValue("ids").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!ofDay.contains(id)) continue;  // only that day's questions
        const Json* question = s.content().question(id);
        if (!question) continue;
        list.push_back(Json{{"_id", id.toStdString()}, {"topic_name", question->value("topicName", std::string())},
                            {"correct_option", question->value("correct_option", std::string())},
                            {"explanation", question->value("explanation", std::string())}});
    }
    sandbox::reply::ok(r, Json{{"solutions", list}});
}

void board(SandboxState&, SprintBook& book, const Request&, Response& r) { sandbox::reply::ok(r, Json{{"leaderboard", boardOf(book, sprintDay())}}); }

void stats(SandboxState&, SprintBook& book, const Request&, Response& r) {
    std::size_t total = 0;
    for (const auto& runs : book.runs) total += runs.size();
    sandbox::reply::ok(r, Json{{"today_attempts", book.runs.value(sprintDay()).size()}, {"total_attempts", total}});
}

}  // namespace

SANDBOX_ROUTES(sprint) {
    sandbox::Router& router = server.router();
    SandboxState* s = &server.state();
    auto book = std::make_shared<SprintBook>();
    s->onReset([book] { book->clear(); });
    const auto on = [&](const char* method, const char* path, void (*fn)(SandboxState&, SprintBook&, const Request&, Response&)) {
        router.add(method, path, [s, book, fn](const Request& q, Response& r) { fn(*s, *book, q, r); });
    };
    on("GET", "/api/public/daily-quiz", &today);
    on("POST", "/api/public/daily-quiz/submit", &submit);
    on("GET", "/api/public/daily-quiz/solutions", &solutions);
    on("GET", "/api/public/daily-quiz/leaderboard", &board);
    on("GET", "/api/public/daily-quiz/stats", &stats);
}
