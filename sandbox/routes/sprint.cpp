// The daily surgery sprint: five questions a UTC day, played without sign-in by a device id.
// One graded run per device per day; the marks come from the server's key and the time from the
// server's clock (since the device first loaded the day), whatever the client sends. Solutions
// open for a day's questions only.
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <algorithm>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/body_reader.h"
#include "sandbox/src/chapter_refs.h"
#include "sandbox/src/sandbox_server.h"

namespace {

using sandbox::BodyReader;
using sandbox::Json;
using sandbox::Request;
using sandbox::Response;
using sandbox::SandboxState;
using sandbox::Status;

// One device's graded play of one day. The submit handler fills it in once and appends it; the
// other handlers only read it. With five questions the marks run from -5 to 20, while score counts
// just the right answers.
struct SprintRun {
    QString device, nickname;
    int score = 0, marks = 0, total = 5;
    qint64 seconds = 0;
    QHash<QString, QString> picks;  // question id -> selected
};

// The state shared by the sprint handlers, held in memory only. Dates are ISO text ("2024-03-09"),
// so sorting the keys as strings sorts them by day. A phone reaches its runs through its devices,
// as a run itself stores no phone.
struct SprintBook {
    QHash<QString, QDateTime> firstSeen;        // "<date>|<device>" -> first load of the day
    QHash<QString, std::vector<SprintRun>> runs;  // date -> runs
    QHash<QString, QString> tokens;               // quiz token -> phone
    QHash<QString, QSet<QString>> devices;        // phone -> verified devices
    // Replaces the contents and keeps the object, so the handlers that share this book go on using
    // the same one after a reset.
    void clear() { *this = SprintBook{}; }
};

QString sprintDay() { return QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate); }

// The day's five questions: a stable pick from the bank by the date.
QStringList sprintQuestions(SandboxState& s, const QString& date) {
    QStringList ids;
    for (const Json& q : s.content().questions()) ids << sandbox::textOf(q, "_id");
    // The sort key is a hash of id and date together, so another date gives another order while
    // the same date and bank give the same one. The pick is not stored: loading, grading,
    // solutions and revision each work it out again and rely on getting equal lists. A change to
    // this key or to the bank's ids can therefore change past days too.
    std::sort(ids.begin(), ids.end(), [&date](const QString& a, const QString& b) { return qHash(a + date) < qHash(b + date); });
    // A bank with fewer than five questions gives a shorter list, which is why a run takes its
    // total from the list's size.
    return ids.mid(0, 5);
}

// The sprint's stems are plain text (its screens show them as such): the bank's HTML stem
// without its tags, the common entities decoded.
QString sprintStem(const Json& question) {
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    QString text = sandbox::textOf(question, "question_text");
    // Paragraph ends are turned into blank lines before the tags go, otherwise the text of two
    // paragraphs would run together: "<p>A</p> <p>B</p>" becomes "A", an empty line, then "B".
    text.replace(QRegularExpression(QStringLiteral("</p>\\s*<p>")), QStringLiteral("\n\n"));
    text.remove(tags);
    // The order matters: "&amp;" comes last, so "&amp;lt;" ends as the literal text "&lt;" and is
    // not decoded twice into "<". Decoding also has to follow the tag removal, or a decoded "<"
    // could be taken for the start of a tag.
    const QList<QPair<QString, QString>> entities{{QStringLiteral("&nbsp;"), QStringLiteral(" ")}, {QStringLiteral("&lt;"), QStringLiteral("<")},
                                                  {QStringLiteral("&gt;"), QStringLiteral(">")},     {QStringLiteral("&quot;"), QStringLiteral("\"")},
                                                  {QStringLiteral("&#39;"), QStringLiteral("'")},    {QStringLiteral("&amp;"), QStringLiteral("&")}};
    for (const auto& [from, to] : entities) text.replace(from, to);
    return text.trimmed();
}

bool validDevice(const QString& d) { return d.size() >= 8 && d.size() <= 64; }

// The pointer leads into the day's vector. It holds only until another run is appended to that day
// or the book is cleared, so use it within the request and don't keep it.
const SprintRun* runOf(const SprintBook& book, const QString& date, const QString& device) {
    // constFind looks the day up without creating an entry for a date nobody played.
    const auto it = book.runs.constFind(date);
    if (it == book.runs.constEnd()) return nullptr;
    for (const SprintRun& r : *it)
        if (r.device == device) return &r;
    return nullptr;
}

Json boardOf(const SprintBook& book, const QString& date) {
    // Sorts a copy, so the stored runs keep the order they were submitted in. A day without runs
    // gives an empty board.
    std::vector<SprintRun> runs = book.runs.value(date);
    // More marks rank first, then less time: 12 marks in 600 seconds beat 11 in 90, and 11 in 90
    // beat 11 in 120. The stable sort leaves full ties in order of submission.
    std::stable_sort(runs.begin(), runs.end(), [](const SprintRun& a, const SprintRun& b) { return a.marks != b.marks ? a.marks > b.marks : a.seconds < b.seconds; });
    Json rows = Json::array();
    // The device id is left out of the rows, since it is what identifies a player's run.
    for (const SprintRun& r : runs)
        rows.push_back(Json{{"nickname", r.nickname.toStdString()}, {"score", r.score}, {"total", r.total}, {"marks", r.marks}, {"time_taken", r.seconds}});
    return rows;
}

void sprintToday(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const QString device = q.queryValue("device_id");
    if (!validDevice(device)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("device_id is required"));
    const QString date = sprintDay();
    const QString key = date + QLatin1Char('|') + device;
    // Only the first load of the day sets the start time; loading again does not restart the clock
    // that grading reads.
    if (!book.firstSeen.contains(key)) book.firstSeen.insert(key, QDateTime::currentDateTimeUtc());
    Json questions = Json::array();
    int n = 0;
    for (const QString& id : sprintQuestions(s, date)) {
        const Json* question = s.content().question(id);
        if (!question) continue;
        Json options = Json::array();
        for (const Json& o : question->value("options", Json::array()))
            options.push_back(Json{{"value", o.value("value", std::string())},
                                   {"answer_title", o.value("answer_title", std::string())},
                                   {"answer_image", o.value("answer_image", std::string())}});
        // The question is rebuilt field by field and not copied whole, which keeps correct_option
        // and explanation out of this reply. The number goes up only for questions actually added,
        // so the numbering has no gaps.
        questions.push_back(Json{{"_id", id.toStdString()}, {"number", ++n}, {"question_text", sprintStem(*question).toStdString()},
                                 {"question_image", question->value("question_image", Json::array())}, {"options", options}});
    }
    // Null when the device has not played today; the previous score and marks are then sent as 0.
    const SprintRun* run = runOf(book, date, device);
    sandbox::reply::ok(r, Json{{"date", date.toStdString()}, {"already_attempted", run != nullptr}, {"previous_score", run ? run->score : 0},
                               {"previous_marks", run ? run->marks : 0}, {"questions", questions}});
}

void submit(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString device = body.text("device_id");
    // Trimmed before the cut, so leading spaces don't use up the 24 characters, and a name made
    // only of spaces counts as empty.
    const QString nickname = body.text("nickname").trimmed().left(24);
    // Tells a missing list from an empty one: without an "answers" array the request is refused,
    // while an empty array is graded as all blank, for 0 marks.
    const bool listed = body.value("answers").is_array();
    const std::vector<BodyReader> answers = body.objects("answers");
    if (!validDevice(device) || nickname.isEmpty() || !listed || answers.size() > 5)
        return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("device_id, nickname and at most five answers are required"));
    // The day is read once, so the replay check, the questions, the start time and the stored run
    // all use the same date even if midnight passes during the request.
    const QString date = sprintDay();
    // This check keeps the rule of one run per device and day, which runOf relies on when it
    // returns the first match. It has to come before the run is appended.
    if (runOf(book, date, device)) return sandbox::reply::fail(r, Status::Conflict, QStringLiteral("Today's sprint was already played on this device"));
    const QStringList ids = sprintQuestions(s, date);
    SprintRun run;
    run.device = device;
    run.nickname = nickname;
    run.total = int(ids.size());
    Json outcomes = Json::array();
    QHash<QString, QString> picked;
    // If a question id comes twice, the later answer replaces the earlier one.
    for (const BodyReader& a : answers) picked.insert(a.text("question_id"), a.text("selected"));
    // Goes through the day's own ids, not the client's list: an answer to another question earns
    // nothing, and a question left out counts as blank.
    for (const QString& id : ids) {
        const Json* question = s.content().question(id);
        const QString key = question ? sandbox::textOf(*question, "correct_option") : QString();
        const QString sel = picked.value(id);
        // The test for a non-empty selection keeps a blank answer from matching the empty key of a
        // question that was not found.
        const bool right = !sel.isEmpty() && sel == key;
        run.score += right ? 1 : 0;
        // Four marks for a right answer, minus one for a wrong one, nothing for a blank. Three
        // right, one wrong and one blank give 3 * 4 - 1 = 11 marks and a score of 3.
        run.marks += sel.isEmpty() ? 0 : (right ? 4 : -1);
        outcomes.push_back(Json{{"question_id", id.toStdString()}, {"selected", sel.toStdString()}, {"correct", right}, {"correct_option", key.toStdString()}});
    }
    // A device that never loaded the day has no start time; the current time stands in, and the
    // clamp below turns that into 1 second.
    const QDateTime first = book.firstSeen.value(date + QLatin1Char('|') + device, QDateTime::currentDateTimeUtc());
    // Keeps the time between one second and one hour: a sprint left open for three hours is stored
    // as 3600.
    run.seconds = std::clamp<qint64>(first.secsTo(QDateTime::currentDateTimeUtc()), 1, 3600);
    run.picks = picked;
    // Appended before the board is built, so the leaderboard in the reply already includes this
    // run.
    book.runs[date].push_back(run);
    sandbox::reply::ok(r, Json{{"total", run.total}, {"answers", outcomes}, {"leaderboard", boardOf(book, date)}});
}

// The bank's source line reads "<book>, <subject>": the subject is its last part.
QString sprintSubject(const Json& question) {
    const QString source = sandbox::textOf(question, "concise_source");
    // Searching from the end allows commas inside the book's name: "A, B, Surgery" gives
    // "Surgery". A line without a comma has no subject and gives an empty string.
    const qsizetype comma = source.lastIndexOf(QLatin1Char(','));
    return comma < 0 ? QString() : source.mid(comma + 1).trimmed();
}

QString sprintQuestionType(const Json& question) {
    const QString type = sandbox::textOf(question, "question_type");
    // Only this type has a display form; others are shown as the bank writes them.
    return type == QLatin1String("single_correct") ? QStringLiteral("Single correct") : type;
}

// The first textbook reference as a reader would cite it: book, chapter and page, the place the
// textbook reader opens the question at.
QString sprintReference(const Json& question) {
    const Json refs = sandbox::citationsOf(question);
    // Must come before refs[0]; a question without citations gets an empty reference.
    if (refs.empty()) return {};
    const Json& ref = refs[0];
    // The three values go into one arg() call, which fills the places in a single step, so a "%2"
    // inside a book's title is not taken for a placeholder.
    return QStringLiteral("%1 — Ch.%2, p. %3").arg(sandbox::textOf(ref, "book"), sandbox::textOf(ref, "chapter"), sandbox::textOf(ref, "page"));
}

void sprintSolutions(SandboxState& s, SprintBook&, const Request& q, Response& r) {
    const QString date = q.queryValue("date");
    const QDate day = QDate::fromString(date, Qt::ISODate);
    // Future days are refused because the pick depends on the date alone: asking for tomorrow
    // would give away its questions and answers.
    if (!day.isValid() || day > QDateTime::currentDateTimeUtc().date()) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("date must be a past or today's day"));
    const QStringList ofDay = sprintQuestions(s, date);
    Json list = Json::array();
    // Solutions come back in the order the ids were asked for. Ids that are not of that day are
    // dropped without an error, so the list can be shorter than the request.
    for (const QString& id : q.queryValue("ids").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!ofDay.contains(id)) continue;  // only that day's questions
        const Json* question = s.content().question(id);
        if (!question) continue;
        list.push_back(Json{{"_id", id.toStdString()},
                            {"topic_name", question->value("topicName", std::string())},
                            {"subject", sprintSubject(*question).toStdString()},
                            {"difficulty", question->value("difficulty", std::string())},
                            {"question_type", sprintQuestionType(*question).toStdString()},
                            {"reference", sprintReference(*question).toStdString()},
                            {"correct_option", question->value("correct_option", std::string())},
                            {"explanation", question->value("explanation", std::string())},
                            {"explanation_image", question->value("explanation_image", Json::array())}});
    }
    sandbox::reply::ok(r, Json{{"solutions", list}});
}

void sprintBoard(SandboxState&, SprintBook& book, const Request&, Response& r) { sandbox::reply::ok(r, Json{{"leaderboard", boardOf(book, sprintDay())}}); }

void sprintStats(SandboxState&, SprintBook& book, const Request&, Response& r) {
    std::size_t total = 0;
    for (const auto& runs : book.runs) total += runs.size();
    sandbox::reply::ok(r, Json{{"today_attempts", book.runs.value(sprintDay()).size()}, {"total_attempts", total}});
}

bool validPhone(const QString& phone) {
    // Exactly ten characters, so a number with a country prefix, spaces or dashes is refused, not
    // tidied up.
    if (phone.size() != 10) return false;
    for (QChar c : phone)
        if (!c.isDigit()) return false;
    return true;
}

// The one-time codes are the account book's: sent to the log, five tries, "1234" for the demo.
void sendOtp(SandboxState& s, SprintBook&, const Request& q, Response& r) {
    const QString phone = q.body.text("phone");
    if (!validPhone(phone)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("phone is ten digits"));
    // Asked before a code is sent: a positive wait ends the request with 429 and the wait in the
    // reply, and no code goes out.
    if (const int wait = s.accounts().sendRetryAfter(phone); wait > 0)
        return sandbox::reply::json(r, Json{{"error", true}, {"message", "Too many codes — try again later"}, {"retry_after", wait}}, Status::TooManyRequests);
    s.accounts().sendCode(phone, "daily sprint");
    sandbox::reply::ok(r, Json{{"sent", true}});
}

void verifyOtp(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const BodyReader& body = q.body;
    const QString phone = body.text("phone");
    const QString device = body.text("device_id");
    // Checked first, so a malformed phone or device id never reaches the code check.
    if (!validPhone(phone) || !validDevice(device)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("phone, otp and device_id are required"));
    const auto result = s.accounts().checkCode(phone, body.text("otp"));
    if (result.check != sandbox::AccountBook::CodeCheck::accepted) {
        // The account book supplies both the body and the status of a refusal, so this handler
        // doesn't need to tell the reasons apart.
        const auto [refusal, status] = sandbox::AccountBook::refusal(result);
        return sandbox::reply::json(r, refusal, Status(status));
    }
    // Id128 writes the UUID as 32 hex digits without braces or dashes, so a token is "sq-" and
    // those digits.
    const QString token = QStringLiteral("sq-") + QUuid::createUuid().toString(QUuid::Id128);
    book.tokens.insert(token, phone);
    // A phone gathers each device it is verified on, and verifying the same one again changes
    // nothing. Runs are looked up by device at reading time, so those played before the
    // verification show up in the history as well.
    book.devices[phone].insert(device);
    sandbox::reply::ok(r, Json{{"token", token.toStdString()}, {"student", {{"name", "Sprint player"}, {"phone_last4", phone.right(4).toStdString()}}}});
}

// The verified phone of a request's "x-quiz-token"; answers 401 without one.
std::optional<QString> quizPhone(const SprintBook& book, const Request& q, Response& r) {
    const QString token = QString::fromUtf8(q.header("x-quiz-token")).trimmed();
    // The refusal is written here, so a caller that gets no phone just returns and must not answer
    // again.
    if (token.isEmpty() || !book.tokens.contains(token)) {
        sandbox::reply::fail(r, Status::Unauthorized, QStringLiteral("Verify your phone to see your history"));
        return std::nullopt;
    }
    return book.tokens.value(token);
}

const SprintRun* runOfPhone(const SprintBook& book, const QString& date, const QString& phone) {
    // Returns at the first device with a run, so a phone has at most one run a day in its history,
    // even if two of its devices played.
    for (const QString& device : book.devices.value(phone))
        if (const SprintRun* run = runOf(book, date, device)) return run;
    return nullptr;
}

void sprintHistory(SandboxState&, SprintBook& book, const Request& q, Response& r) {
    const auto phone = quizPhone(book, q, r);
    if (!phone) return;
    bool ok = true;
    const int page = q.queryValue("page").isEmpty() ? 1 : q.queryValue("page").toInt(&ok);
    const int limit = q.queryValue("limit").isEmpty() ? 20 : q.queryValue("limit").toInt(&ok);
    // A page that is not a number parses as 0, so page < 1 refuses it even when parsing the limit
    // has set ok back to true. Absent values take the defaults, page 1 and limit 20.
    if (!ok || page < 1 || limit < 1 || limit > 50) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("page from 1, limit 1 to 50"));
    QStringList dates = book.runs.keys();
    // Newest day first; comparing the ISO dates as text is enough for that.
    std::sort(dates.begin(), dates.end(), std::greater<QString>());
    Json entries = Json::array();
    int best = 0, count = 0;
    double sum = 0;
    // Walks through all the days before any paging, so the count, average and best marks cover the
    // whole history and not just the page asked for.
    for (const QString& d : dates)
        if (const SprintRun* run = runOfPhone(book, d, *phone)) {
            ++count;
            sum += run->marks;
            best = std::max(best, run->marks);
            entries.push_back(Json{{"quiz_date", d.toStdString()}, {"score", run->score}, {"total", run->total}, {"marks", run->marks}, {"time_taken", run->seconds}});
        }
    Json pageRows = Json::array();
    // With 45 entries and a limit of 20, page 2 takes indexes 20 to 39 and page 3 takes 40 to 44.
    // A page past the end gives an empty list, not an error.
    for (int i = (page - 1) * limit; i < int(entries.size()) && i < page * limit; ++i) pageRows.push_back(entries[std::size_t(i)]);
    // The page count rounds up, (45 + 19) / 20 = 3, and is at least 1 for an empty history. The
    // average is guarded against dividing by a count of zero.
    sandbox::reply::ok(r, Json{{"history", pageRows},
                               {"stats", {{"total_quizzes", count}, {"avg_marks", count ? sum / count : 0.0}, {"best_marks", best}}},
                               {"totalPages", std::max(1, (count + limit - 1) / limit)},
                               {"page", page}});
}

void revision(SandboxState& s, SprintBook& book, const Request& q, Response& r) {
    const auto phone = quizPhone(book, q, r);
    if (!phone) return;
    const QString date = q.params.value("date");
    if (!QDate::fromString(date, Qt::ISODate).isValid()) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("date is YYYY-MM-DD"));
    // A run must exist for that day, so answers are shown only for a sprint this phone's devices
    // have played; a valid date without one gives 404.
    const SprintRun* run = runOfPhone(book, date, *phone);
    if (!run) return sandbox::reply::fail(r, Status::NotFound, QStringLiteral("No sprint played that day"));
    Json questions = Json::array();
    // Works the day's pick out again and matches it with the stored answers by id. A question left
    // blank has no stored answer and shows an empty one, which is never counted as correct.
    for (const QString& id : sprintQuestions(s, date)) {
        const Json* question = s.content().question(id);
        if (!question) continue;
        Json options = Json::array();
        for (const Json& o : question->value("options", Json::array()))
            options.push_back(Json{{"value", o.value("value", std::string())}, {"answer_title", o.value("answer_title", std::string())}});
        const QString picked = run->picks.value(id);
        const QString key = sandbox::textOf(*question, "correct_option");
        questions.push_back(Json{{"_id", id.toStdString()}, {"question_text", sprintStem(*question).toStdString()},
                                 {"correct_option", key.toStdString()}, {"student_answer", picked.toStdString()},
                                 {"was_correct", !picked.isEmpty() && picked == key}, {"topic_name", question->value("topicName", std::string())},
                                 {"explanation", question->value("explanation", std::string())}, {"options", options}});
    }
    const Json board = boardOf(book, date);
    int rank = 0;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i]["nickname"] == run->nickname.toStdString() && board[i]["marks"] == run->marks) rank = int(i) + 1;
    sandbox::reply::ok(r, Json{{"entry", {{"marks", run->marks}, {"total", run->total}, {"time_taken", run->seconds}}},
                               {"rank", rank},
                               {"total_participants", board.size()},
                               {"questions", questions}});
}

}  // namespace

SANDBOX_ROUTES(sprint) {
    sandbox::Router& router = server.router();
    SandboxState* s = &server.state();
    // Shared ownership keeps the book alive after this function returns, as the reset callback and
    // each route hold a copy of the pointer.
    auto book = std::make_shared<SprintBook>();
    s->onReset([book] { book->clear(); });
    // Binds a handler to the state and the book. The outer lambda captures by reference and is
    // used only during registration; the inner one is stored by the router, so it copies what it
    // needs.
    const auto on = [&](const char* method, const char* path, void (*fn)(SandboxState&, SprintBook&, const Request&, Response&)) {
        router.add(method, path, [s, book, fn](const Request& q, Response& r) { fn(*s, *book, q, r); });
    };
    on("GET", "/api/public/daily-quiz", &sprintToday);
    on("POST", "/api/public/daily-quiz/submit", &submit);
    on("GET", "/api/public/daily-quiz/solutions", &sprintSolutions);
    on("GET", "/api/public/daily-quiz/leaderboard", &sprintBoard);
    on("GET", "/api/public/daily-quiz/stats", &sprintStats);
    on("POST", "/api/public/daily-quiz/send-otp", &sendOtp);
    on("POST", "/api/public/daily-quiz/verify-otp", &verifyOtp);
    // This route and the next need the token that verify-otp hands out; the ones above work
    // without it.
    on("GET", "/api/public/daily-quiz/my-history", &sprintHistory);
    on("GET", "/api/public/daily-quiz/revision/:date", &revision);
}
