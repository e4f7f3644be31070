// Timed challenges: a run's questions from its source (a mock's wrong answers, a topic, the
// error book, the recall items, the bank), one submission per session scored from the server's own key with times
// bounded by the server's clock, personal bests and achievements, boards against seeded peers,
// the history, a recommendation from the weakest recent topic, the day's theme by the UTC
// weekday, the pressure gap, the ghost of the best run and the session that can be resumed.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <memory>

#include "sandbox/src/auth.h"
#include "sandbox/src/question_bookmark_marks.h"
#include "sandbox/src/sandbox_server.h"

namespace {

using sandbox::Json;
using sandbox::Request;
using sandbox::Response;
using sandbox::SandboxState;
using sandbox::Status;

// Keeps timed runs and their results in one in-memory ChallengeBook shared by the route handlers.
// A start request picks question ids for a source, cuts them to the mode's length and stores a
// run; a submit request finds that run by id, scores it once and appends a result row. The board,
// history, recommendation, analysis, gap and ghost handlers never change the book: they derive
// their replies from the stored rows, so nothing shows there until a run has been submitted. The
// resumable handler reads the runs instead. Each handler resolves the signed-in user first and
// stops there if there is none.
struct ChallengeRun {
    QString id;
    QString userId;
    QString type;
    QString source;
    QStringList questions;
    qint64 questionCount = 20, secondsPerQuestion = 30, globalSeconds = 0, lives = 3;
    QDateTime startedAt;
    bool submitted = false;
};

// One scored submission, filled in by submitRun and not changed after it is stored. The totals
// serve the board, history and analysis; the per-answer list is kept as well because timedByTopic
// and the ghost need single answers.
struct ChallengeResultRow {
    QString id, userId, type, source;
    qint64 score = 0, correct = 0, attempted = 0, bestStreak = 0, totalSeconds = 0;
    double accuracy = 0, averageSeconds = 0;
    QDateTime at;
    Json answers = Json::array();  // {"question_id", "time_used", "is_correct", "topic"}
};

// State shared by the handlers, held in memory. Runs stay in the hash after submission, with their
// flag set, so that a second submission can be told apart from an unknown id.
struct ChallengeBook {
    QHash<QString, ChallengeRun> runs;
    std::vector<ChallengeResultRow> results;  // oldest first
    QHash<QString, QSet<QString>> achievements;  // user -> earned ids
    // One counter numbers both runs and results: the first run is ch-1 and, if it is submitted
    // next, its result is cr-2. Ids are therefore unique but not consecutive within a kind.
    int next = 1;
    // Assigning a fresh book also sets the counter back to 1, so ids repeat after a reset; runs
    // and results must go together with it.
    void clear() { *this = ChallengeBook{}; }
};

// The accepted modes. The order matters: board multiplies a mode's index by 7 to shift the peers'
// scores, so inserting or moving an entry changes those boards.
const QStringList& challengeTypes() {
    static const QStringList t{"rapid_fire", "survival", "sprint", "streak_master", "versus"};
    return t;
}

// The accepted values of source_type. A name listed here without a branch of its own in startRun
// is dealt from the whole bank.
const QStringList& challengeSources() {
    static const QStringList k{"mock_wrong", "custom_module", "topic",          "vozaza", "mcq_bank", "error_book",
                               "bookmarks",  "ai_recommended", "daily_challenge", "recall", "flashcards", "daily_review"};
    return k;
}

// The day's theme by the UTC weekday (Sunday 0), the same week the hub draws.
struct DailyTheme {
    const char* name;
    const char* type;
};
// Qt numbers the days Monday 1 to Sunday 7, and the remainder by 7 turns Sunday into 0, the first
// entry. A Wednesday gives 3, so "Weak Day" with streak_master. The argument must already be in
// UTC, as the weekday is read from it as it stands.
DailyTheme themeOf(const QDateTime& nowUtc) {
    static const DailyTheme week[] = {{"Showdown", "survival"},  {"Mixed", "rapid_fire"}, {"Trauma", "rapid_fire"},
                                      {"Weak Day", "streak_master"}, {"Throwback", "rapid_fire"}, {"Sprint", "sprint"},
                                      {"Subject", "rapid_fire"}};
    return week[nowUtc.date().dayOfWeek() % 7];
}

QString textIn(const Json& o, const char* key) { return sandbox::textOf(o, key); }

// The question as the challenge client reads it, key included (the client plays the reveal).
Json challengeQuestion(const Json& q) {
    // The options are rebuilt with title and image alone, so other fields of a bank option are not
    // sent. A field absent from the question becomes an empty value of the same kind, which gives
    // the client a fixed shape.
    Json options = Json::array();
    for (const Json& o : q.value("options", Json::array()))
        options.push_back(Json{{"answer_title", o.value("answer_title", std::string())}, {"answer_image", o.value("answer_image", std::string())}});
    return Json{{"_id", q.value("_id", std::string())},
                {"question_text", q.value("question_text", std::string())},
                {"options", options},
                {"correct_option", q.value("correct_option", std::string())},
                {"mcq_display_id", q.value("mcq_display_id", std::string())},
                {"topicName", q.value("topicName", std::string())},
                {"topic_id", q.value("topic_id", std::string())},
                {"question_image", q.value("question_image", Json::array())},
                {"question_tables", q.value("question_tables", Json::array())}};
}

// The user's wrong answers in submitted attempts (of one exam when given), newest attempt first.
QStringList wrongAnswers(SandboxState& s, const QString& userId, const QString& examId) {
    // A question missed in several attempts is listed once, at the place of its newest miss,
    // because later finds are skipped. That order decides what survives when startRun cuts the
    // list.
    QStringList out;
    for (const auto* ue : s.attempts().ofUser(userId, examId))
        for (const auto& a : ue->answers)
            if (sandbox::AttemptBook::isWrong(*ue, a, s.content()) && !out.contains(a.questionId)) out << a.questionId;
    return out;
}

// The student's bookmarked questions, oldest bookmark first: what a bookmarks challenge plays.
QStringList bookmarkedQuestions(SandboxState& s, const QString& userId) {
    // Bookmarks whose question the bank does not hold are left out here; otherwise they would take
    // up places in the run that runJson cannot fill.
    QStringList out;
    for (const sandbox::QuestionBookmarkMark& m : sandbox::questionBookmarksOf(userId))
        if (s.content().question(m.questionId) && !out.contains(m.questionId)) out << m.questionId;
    return out;
}

// The student's recall items that are questions, as the recall queue deals them: the wrong
// answers of submitted attempts first, then the bookmarked questions.
QStringList recallItems(SandboxState& s, const QString& userId) {
    // Being both missed and bookmarked does not deal a question twice: it keeps its place among
    // the wrong answers.
    QStringList out = wrongAnswers(s, userId, QString());
    for (const QString& id : bookmarkedQuestions(s, userId))
        if (!out.contains(id)) out << id;
    return out;
}

// A stable shuffle of the bank per session, so a run's order is not the bank's.
QStringList bankOrder(SandboxState& s, const QString& seed, const QString& topicId = {}) {
    // An empty topicId filters nothing and yields the whole bank. Otherwise a question matches by
    // topic id or by topic name, so callers may pass either.
    QStringList ids;
    for (const Json& q : s.content().questions()) {
        if (!topicId.isEmpty() && textIn(q, "topic_id") != topicId && textIn(q, "topicName") != topicId) continue;
        ids << textIn(q, "_id");
    }
    // Sorting on the hash of id plus seed gives each run its own order without storing a
    // permutation. The seed is the run's id, so two runs over the same topic normally differ.
    std::sort(ids.begin(), ids.end(), [&seed](const QString& a, const QString& b) { return qHash(a + seed) < qHash(b + seed); });
    return ids;
}

// Sets the limits of a mode over the struct's defaults; rapid_fire falls to the last branch. A
// globalSeconds of 0 means that no whole-run limit is set, and submitRun then bounds an answer by
// the per-question time.
void configure(ChallengeRun& run) {
    if (run.type == "survival") { run.questionCount = 40; run.lives = 3; }
    else if (run.type == "sprint") { run.questionCount = 60; run.globalSeconds = 300; }
    else if (run.type == "streak_master") { run.questionCount = 60; run.globalSeconds = 300; }
    else if (run.type == "versus") { run.questionCount = 10; }
    else run.questionCount = 20;
}

// Shared by start and resume, so a resumed run shows the same questions in the same order. Ids the
// bank cannot resolve are skipped.
Json runJson(const ChallengeRun& run, SandboxState& s) {
    Json questions = Json::array();
    for (const QString& id : run.questions)
        if (const Json* q = s.content().question(id)) questions.push_back(challengeQuestion(*q));
    return Json{{"session_id", run.id.toStdString()},
                {"challenge_type", run.type.toStdString()},
                {"config", {{"question_count", run.questionCount}, {"seconds_per_question", run.secondsPerQuestion},
                            {"global_seconds", run.globalSeconds}, {"lives", run.lives}}},
                {"questions", questions}};
}

// Validates mode and source before anything is created, so a rejected request uses up no id. The
// stored run is what submitRun later checks the answers against.
void startRun(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const BodyReader& body = q.body;
    const QString type = body.text("challenge_type");
    const QString source = body.text("source_type");
    if (!challengeTypes().contains(type)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("Unknown challenge type"));
    if (!challengeSources().contains(source)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("Unknown source type"));
    ChallengeRun run;
    run.id = QStringLiteral("ch-%1").arg(book.next++);
    run.userId = *uid;
    run.type = type;
    run.source = source;
    // Taken from the server's clock; submitRun measures the time budget from this moment and
    // resumable the half hour.
    run.startedAt = QDateTime::currentDateTimeUtc();
    // Must come before the cut below, which relies on the mode's question count.
    configure(run);
    // For mock_wrong, source_id narrows the wrong answers to one exam; the error book passes an
    // empty exam id and gets them all. Sources without a branch, such as mcq_bank or
    // daily_challenge, end in the shuffled bank.
    if (source == "mock_wrong") run.questions = wrongAnswers(s, *uid, body.text("source_id"));
    else if (source == "error_book") run.questions = wrongAnswers(s, *uid, QString());
    else if (source == "vozaza" || source == "recall") run.questions = recallItems(s, *uid);
    else if (source == "topic") run.questions = bankOrder(s, run.id, body.text("topic_id"));
    else if (source == "bookmarks") run.questions = bookmarkedQuestions(s, *uid);
    else run.questions = bankOrder(s, run.id);
    // Keeps the front of the list: 35 wrong answers in a rapid_fire run become the first 20, which
    // are the most recently missed.
    if (run.questions.size() > run.questionCount) run.questions = run.questions.mid(0, run.questionCount);
    // A round over a short pool (the bookmarks held, the recall items due, the errors made, a
    // small topic) counts the questions it holds ("Q 3 of 8", not of 20): the round ends there.
    if (!run.questions.isEmpty()) run.questionCount = std::min<qint64>(run.questionCount, run.questions.size());
    book.runs.insert(run.id, run);
    sandbox::reply::ok(r, runJson(run, s));
}

// Points for one right answer. Speed pays in rapid_fire alone: 9 s gives 6, 10 to 14 s gives 5,
// and 15 s or more gives 4. Other modes pay a flat 4.
qint64 gainFor(const QString& type, qint64 seconds) {
    if (type != "rapid_fire") return 4;
    return seconds < 10 ? 6 : (seconds < 15 ? 5 : 4);
}

// Scores one submission from the server's key; every time is bounded by the session's own
// allowance and the whole by the time the server has seen pass since the start.
void submitRun(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    // The lookup yields the stored run, not a copy, so setting its flag below lasts. A session of
    // another user gets the same reply as an unknown id.
    auto it = book.runs.find(q.params.value("id"));
    if (it == book.runs.end() || it->userId != *uid) return sandbox::reply::fail(r, Status::NotFound, QStringLiteral("No such challenge session"));
    ChallengeRun& run = *it;
    // Answered with a conflict and a machine-readable reason, so a client that sends twice can
    // tell this from a bad request. No second row or achievement results.
    if (run.submitted)
        return sandbox::reply::json(r, Json{{"success", false}, {"message", "This challenge was already submitted"}, {"reason", "already_submitted"}},
                                    Status::Conflict);
    const BodyReader& body = q.body;
    // Tells an absent or malformed list from an empty one: an empty array is accepted and scores a
    // run with no attempts, as after an immediate quit.
    const bool listed = body.value("answers").is_array();
    const std::vector<BodyReader> answers = body.objects("answers");
    const QString reason = body.text("end_reason");
    static const QStringList reasons{"completed", "time_up", "eliminated", "streak_broken", "quit"};
    if (!listed || answers.size() > std::size_t(run.questions.size()) || !reasons.contains(reason))
        return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("answers must list at most the session's questions, with a known end reason"));
    // Longest time one answer may claim. It is combined below with the run's global limit by
    // taking the larger: 30 s in rapid_fire, 45 s in survival, 300 s in sprint.
    const qint64 perQuestion = run.type == "survival" ? 45 : run.secondsPerQuestion;
    // Time the answers may claim together: the seconds since the start plus 5 of tolerance.
    // Submitting 60 s after the start leaves 65, so three answers claiming 30 s each are counted
    // as 30, 30 and 5.
    qint64 budget = run.startedAt.secsTo(QDateTime::currentDateTimeUtc()) + 5;
    ChallengeResultRow row;
    row.id = QStringLiteral("cr-%1").arg(book.next++);
    row.userId = *uid;
    row.type = run.type;
    row.source = run.source;
    row.at = QDateTime::currentDateTimeUtc();
    QSet<QString> seen;
    qint64 streak = 0;
    int picks = 0;
    for (const BodyReader& a : answers) {
        const QString qid = a.text("question_id");
        // Answers to questions outside the run, and repeats of one already counted, are dropped
        // without failing the request. The first answer to a question stands.
        if (!run.questions.contains(qid) || seen.contains(qid)) continue;
        seen.insert(qid);
        const Json* question = s.content().question(qid);
        const QString picked = a.text("selected_option");
        // Correctness comes from the bank's key, not from the client. An empty pick, or a question
        // the bank no longer holds, counts as not right.
        const bool right = question && !picked.isEmpty() && picked == textIn(*question, "correct_option");
        // Counts real choices, while row.attempted below also counts blank answers; the two differ
        // when questions were skipped.
        picks += picked.isEmpty() ? 0 : 1;
        const double used = a.number("time_used_seconds", 0, -1e9, 1e9);
        // The cast drops fractions, so 9.9 s counts as 9 and still earns the fastest rapid_fire
        // gain. Negative claims become 0.
        qint64 seconds = std::clamp<qint64>(qint64(used), 0, std::max<qint64>(perQuestion, run.globalSeconds));
        // The inner maximum keeps the time at 0 or more even if the clock was set back after the
        // start and the budget began below zero.
        seconds = std::min(seconds, std::max<qint64>(0, budget));
        budget -= seconds;
        ++row.attempted;
        row.totalSeconds += seconds;
        if (right) {
            ++row.correct;
            // Uses the bounded seconds, so the gain rests on the time that was accepted. In
            // rapid_fire, right in 8 s, right in 12 s and then a wrong pick make 6 + 5 - 1 = 10.
            row.score += gainFor(run.type, seconds);
            row.bestStreak = std::max(row.bestStreak, ++streak);
        } else {
            // A blank answer ends the streak like a wrong one but costs no point; the penalty
            // below is for an actual wrong pick.
            streak = 0;
            if (!picked.isEmpty()) row.score -= 1;
        }
        row.answers.push_back(Json{{"question_id", qid.toStdString()}, {"time_used", seconds}, {"is_correct", right},
                                   {"topic", question ? question->value("topicName", std::string()) : std::string()}});
    }
    row.score = std::clamp<qint64>(row.score, -9999, 9999);
    s.attempts().addRunPicks({*uid, row.at, picks, int(row.correct), int(row.totalSeconds)});
    // Accuracy is a percentage of counted answers, blanks included: 7 right of 10 gives 70. The
    // check for zero covers an empty submission here and in the average below.
    row.accuracy = row.attempted ? double(row.correct) * 100.0 / double(row.attempted) : 0;
    row.averageSeconds = row.attempted ? double(row.totalSeconds) / double(row.attempted) : 0;
    // Set after validation, so a request refused for a bad list or end reason leaves the run open
    // for another try.
    run.submitted = true;
    // The earlier best in the same mode, read before the new row is stored; otherwise the row
    // would be compared with itself. It stays empty on a first run, which therefore reports no
    // broken record, and an equal score does not count as one either.
    std::optional<qint64> best;
    for (const auto& old : book.results)
        if (old.userId == *uid && old.type == run.type) best = std::max(best.value_or(old.score), old.score);
    const bool broken = best && row.score > *best;
    Json earned = Json::array();
    QSet<QString>& mine = book.achievements[*uid];
    // Records an id once per user and lists in the reply just those newly earned. Several may come
    // at once: a first streak of 12 earns streak_5 and streak_10.
    const auto award = [&](bool when, const char* id) {
        if (when && !mine.contains(id)) {
            mine.insert(id);
            earned.push_back(id);
        }
    };
    award(row.bestStreak >= 5, "streak_5");
    award(row.bestStreak >= 10, "streak_10");
    award(row.bestStreak >= 15, "streak_15");
    award(row.bestStreak >= 20, "streak_20");
    award(run.type == "sprint" && row.correct >= 20, "sprint_20");
    award(run.type == "survival" && row.attempted >= 20, "survive_20");
    award(run.type == "survival" && row.attempted >= 30, "survive_30");
    award(run.type == "survival" && row.attempted >= 50, "survive_50");
    // Needs the whole round answered as well as all of it right, so a perfect run ended early does
    // not qualify.
    award(run.type == "rapid_fire" && row.attempted >= run.questionCount && row.correct == row.attempted, "perfect_rapid");
    // Appending keeps the rows oldest first, which history and timedByTopic rely on when they walk
    // backwards for the newest.
    book.results.push_back(row);
    sandbox::reply::json(r, Json{{"success", true},
                                 {"result",
                                  {{"_id", row.id.toStdString()}, {"score", row.score}, {"total_correct", row.correct}, {"total_attempted", row.attempted},
                                   {"accuracy", row.accuracy}, {"best_streak", row.bestStreak}, {"average_time_per_question", row.averageSeconds},
                                   {"total_time_seconds", row.totalSeconds}, {"challenge_type", run.type.toStdString()}}},
                                 {"personal_best_broken", broken},
                                 {"achievements_earned", earned}});
}

// Seeded peers: a fixed cohort whose scores depend only on the mode, beside the signed-in user's
// best of the period.
void board(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QString type = q.params.value("type");
    const QString period = q.queryValue("period");
    if (!challengeTypes().contains(type)) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("Unknown challenge type"));
    if (!period.isEmpty() && period != "daily" && period != "weekly") return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("period is daily or weekly"));
    static const char* peers[] = {"Dr. Meera K", "Dr. Arjun S", "Dr. Fatima R", "Dr. Kabir N", "Dr. Sana P", "Dr. Rohan V",
                                  "Dr. Ira D",   "Dr. Dev M",   "Dr. Nisha T",  "Dr. Omar H",  "Dr. Leela G", "Dr. Vikram B"};
    struct Entry { QString name; qint64 score; qint64 accuracy; qint64 streak; bool me; };
    std::vector<Entry> entries;
    // Lowers the whole cohort by mode: sprint has index 2, so 14 is taken off and the top peer
    // stands at 96 - 14 = 82, the next at 75.
    const qint64 typeSeed = challengeTypes().indexOf(type) * 7;
    // Number of peers shown: 4 for a day, 9 for a week, 12 with no period. It must not exceed the
    // length of the peers array, which the loop below indexes directly.
    const qint64 periodCut = period == "daily" ? 4 : (period == "weekly" ? 9 : 12);
    for (qint64 i = 0; i < periodCut; ++i) entries.push_back({peers[i], 96 - i * 7 - typeSeed, 92 - i * 4, 14 - i, false});
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::optional<ChallengeResultRow> mine;
    for (const auto& row : book.results) {
        if (row.userId != *uid || row.type != type) continue;
        // Daily means the current UTC date, not the last 24 hours. Weekly counts calendar days, so
        // it takes in today and the six days before.
        if (period == "daily" && row.at.date() != now.date()) continue;
        if (period == "weekly" && row.at.daysTo(now) >= 7) continue;
        // Keeps one row per board, the user's highest score; on a tie the earlier run stays.
        if (!mine || row.score > mine->score) mine = row;
    }
    if (mine) {
        const Json* user = s.accounts().user(*uid);
        const QString name = user ? textIn(*user, "name") : QString();
        entries.push_back({name.isEmpty() ? QStringLiteral("You") : name, mine->score, qint64(mine->accuracy), mine->bestStreak, true});
    }
    // The user's entry was added last and the sort is stable, so with an equal score the peer is
    // placed above the user. Ranks follow position, so tied entries still get different numbers.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    Json list = Json::array();
    for (std::size_t i = 0; i < entries.size(); ++i)
        list.push_back(Json{{"rank", i + 1}, {"name", entries[i].name.toStdString()}, {"score", entries[i].score},
                            {"accuracy", entries[i].accuracy}, {"best_streak", entries[i].streak}, {"is_me", entries[i].me}});
    sandbox::reply::json(r, Json{{"success", true}, {"data", list}});
}

void history(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    // Starts true because the conversion, which sets it, is skipped when no limit is given and 20
    // applies. Text that is not a number is refused like one outside the range.
    bool ok = true;
    const int limit = q.queryValue("limit").isEmpty() ? 20 : q.queryValue("limit").toInt(&ok);
    if (!ok || limit < 1 || limit > 50) return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("limit is 1 to 50"));
    Json list = Json::array();
    // The limit counts the user's own rows, not the rows visited, since the list grows on a match
    // alone.
    for (auto it = book.results.rbegin(); it != book.results.rend() && int(list.size()) < limit; ++it)
        if (it->userId == *uid)
            list.push_back(Json{{"_id", it->id.toStdString()}, {"challenge_type", it->type.toStdString()}, {"score", it->score},
                                {"accuracy", it->accuracy}, {"created_at", it->at.toString(Qt::ISODate).toStdString()}});
    sandbox::reply::json(r, Json{{"success", true}, {"data", list}});
}

// Accuracy per topic of the user's last twenty runs.
QHash<QString, QPair<int, int>> timedByTopic(const ChallengeBook& book, const QString& uid) {
    // Blank answers count as answered and not correct. A topic gets an entry only when an answer
    // adds to it, so the second number is at least 1 and callers may divide by it.
    QHash<QString, QPair<int, int>> out;  // topic -> (correct, answered)
    int runs = 0;
    for (auto it = book.results.rbegin(); it != book.results.rend() && runs < 20; ++it) {
        if (it->userId != uid) continue;
        ++runs;
        for (const Json& a : it->answers) {
            auto& cell = out[QString::fromStdString(a.value("topic", std::string()))];
            cell.first += a.value("is_correct", false) ? 1 : 0;
            cell.second += 1;
        }
    }
    // Drops the answers that had no topic name, including those whose question was not found at
    // scoring. Callers can thus use an empty name to mean no topic.
    out.remove(QString());
    return out;
}

void recommended(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const auto topics = timedByTopic(book, *uid);
    QString weakest;
    // Above the highest possible ratio of 1, so the first topic that qualifies is taken even at
    // full accuracy.
    double low = 2;
    for (auto it = topics.begin(); it != topics.end(); ++it) {
        const double acc = double(it->first) / double(it->second);
        // A topic needs two answers to be considered, so one miss does not make it the weakest.
        // With 1 right of 4 the ratio is 0.25 and the reason text says 25%.
        if (it->second >= 2 && acc < low) {
            low = acc;
            weakest = it.key();
        }
    }
    if (weakest.isEmpty())
        return sandbox::reply::ok(r, Json{{"type", "rapid_fire"}, {"reason", "Start with a rapid-fire round to find your pace."}, {"question_count", 20}});
    const std::string reason = QStringLiteral("Your timed accuracy on %1 is %2% — a streak run on it builds accuracy under pressure.")
                                   .arg(weakest)
                                   .arg(qRound(low * 100))
                                   .toStdString();
    sandbox::reply::ok(r, Json{{"type", "streak_master"}, {"reason", reason}, {"topic", weakest.toStdString()}, {"question_count", 20}});
}

void daily(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const DailyTheme theme = themeOf(now);
    bool done = false;
    // Done means a result from the daily source submitted on today's UTC date; a run that was
    // started but not submitted leaves it false.
    for (const auto& row : book.results)
        if (row.userId == *uid && row.source == "daily_challenge" && row.at.date() == now.date()) done = true;
    sandbox::reply::ok(r, Json{{"daily", {{"theme_name", theme.name}, {"challenge_type", theme.type}, {"date", now.date().toString(Qt::ISODate).toStdString()}}},
                               {"already_attempted", done}});
}

void analysis(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const QString id = q.params.value("id");
    // Searches by result id, the cr- kind, not the session id. A result of another user falls
    // through to the not-found reply at the end.
    for (const auto& row : book.results) {
        if (row.id != id || row.userId != *uid) continue;
        const bool fast = row.averageSeconds < 12;
        Json steps = Json::array();
        // The remarks have separate cut-offs, 60 here, 70 for the pressure gap and 75 for
        // readiness. At 72 the student is told to raise the bar and holds accuracy under the
        // clock, yet is to keep building speed.
        steps.push_back(row.accuracy < 60 ? "Review the explanations of the questions you missed today." : "Raise the bar: try Streak Master next.");
        steps.push_back(fast ? "Spend two more seconds on the stem before you commit." : "Aim for under 20 s a question in the next run.");
        return sandbox::reply::ok(
            r, Json{{"performance_pattern", QStringLiteral("%1 of %2 right, best streak %3.").arg(row.correct).arg(row.attempted).arg(row.bestStreak).toStdString()},
                    {"pressure_gap", row.accuracy < 70 ? "Your timed accuracy trails your untimed practice." : "You hold your accuracy under the clock."},
                    {"error_pattern", row.correct < row.attempted ? "Misses cluster after a slow question." : ""},
                    {"speed_profile", QStringLiteral("%1 s a question on average.").arg(row.averageSeconds, 0, 'f', 1).toStdString()},
                    {"exam_readiness", row.accuracy >= 75 ? "On track for exam pace." : "Keep building speed with accuracy."},
                    {"next_steps", steps}});
    }
    sandbox::reply::fail(r, Status::NotFound, QStringLiteral("No such result"));
}

// Timed accuracy from the runs beside untimed accuracy from submitted practice and tests.
void pressureGap(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const auto timed = timedByTopic(book, *uid);
    // Built per topic name in the same form as the timed figures, (correct, answered), so the two
    // can be joined by key below.
    QHash<QString, QPair<int, int>> untimed;
    for (const auto* ue : s.attempts().ofUser(*uid))
        for (const auto& a : ue->answers) {
            // Unanswered questions and attempts that are not judged stay out of the untimed side,
            // so they do not lower its accuracy.
            if (a.selected.isEmpty() || !sandbox::AttemptBook::judged(*ue)) continue;
            const Json* question = s.content().question(a.questionId);
            if (!question) continue;
            auto& cell = untimed[textIn(*question, "topicName")];
            cell.first += sandbox::AttemptBook::isRight(*ue, a, s.content()) ? 1 : 0;
            cell.second += 1;
        }
    Json topics = Json::array();
    for (auto it = timed.begin(); it != timed.end(); ++it) {
        const double t = double(it->first) * 100.0 / double(it->second);
        const auto u = untimed.value(it.key());
        // A topic without untimed answers has nothing to compare with, and its percentage would
        // divide by zero, so it is left out.
        if (u.second == 0) continue;
        const double un = double(u.first) * 100.0 / double(u.second);
        const double gap = t - un;  // negative: the clock costs accuracy the student has untimed
        // With 6 of 10 timed and 17 of 20 untimed the gap is 60 - 85 = -25, hence critical. The
        // status uses the exact gap, while the figures sent are rounded.
        topics.push_back(Json{{"name", it.key().toStdString()}, {"status", gap <= -20 ? "critical" : (gap <= -10 ? "practice_needed" : "steady")},
                              {"timed_accuracy", qRound(t)}, {"untimed_accuracy", qRound(un)}, {"gap", qRound(gap)}});
    }
    // Ascending order puts the most negative gap first, so the topics where the clock costs most
    // lead the list.
    std::sort(topics.begin(), topics.end(), [](const Json& a, const Json& b) { return a["gap"].get<int>() < b["gap"].get<int>(); });
    sandbox::reply::ok(r, Json{{"topics", topics}});
}

void ghost(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    if (q.params.value("type") != "personal_best") return sandbox::reply::fail(r, Status::BadRequest, QStringLiteral("Only the personal-best ghost is kept"));
    // Points into the stored results; it stays valid because nothing is added to them while this
    // handler runs.
    const ChallengeResultRow* best = nullptr;
    // Versus runs alone are considered, and of equal scores the earliest is kept.
    for (const auto& row : book.results)
        if (row.userId == *uid && row.type == "versus" && (!best || row.score > best->score)) best = &row;
    if (!best) return sandbox::reply::fail(r, Status::NotFound, QStringLiteral("No earlier versus run"));
    Json answers = Json::array();
    // Sends pace and correctness in the order answered, without question ids, as the new run may
    // hold other questions. Both keys must exist in each stored answer; submitRun writes them
    // together.
    for (const Json& a : best->answers) answers.push_back(Json{{"time_used", a["time_used"]}, {"is_correct", a["is_correct"]}});
    sandbox::reply::ok(r, Json{{"ghost_name", "Best you"}, {"answers", answers}});
}

// The newest run of the last half hour that was never submitted.
void resumable(SandboxState& s, ChallengeBook& book, const Request& q, Response& r) {
    const auto uid = sandbox::signedInUser(s, q, r);
    if (!uid) return;
    const ChallengeRun* open = nullptr;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The hash has no order by time, so the newest run is found by comparing start times. Runs
    // started 1800 s ago or more are passed over, as are those that got no questions.
    for (const auto& run : book.runs)
        if (run.userId == *uid && !run.submitted && run.startedAt.secsTo(now) < 1800 && !run.questions.isEmpty() && (!open || run.startedAt > open->startedAt))
            open = &run;
    // Nothing to resume is a normal outcome: the reply is a success with an empty object rather
    // than a not-found.
    if (!open) return sandbox::reply::json(r, Json{{"success", true}, {"data", Json::object()}});
    sandbox::reply::ok(r, runJson(*open, s));
}

}  // namespace

// Creates the one book and binds the handlers to it. A new handler needs the same four parameters
// to be registered through the helper below.
SANDBOX_ROUTES(challenges) {
    sandbox::Router& router = server.router();
    SandboxState* s = &server.state();
    // Shared ownership keeps the book alive after this function returns, as the reset callback and
    // each route hold a copy of the pointer.
    auto book = std::make_shared<ChallengeBook>();
    // Ties the book to the sandbox's reset; without this, runs and results would outlast the state
    // they refer to.
    s->onReset([book] { book->clear(); });
    const auto on = [&](const char* method, const char* path, void (*fn)(SandboxState&, ChallengeBook&, const Request&, Response&)) {
        // Captures by value, because the route is called long after the locals here are gone; the
        // outer helper may capture by reference since it is used during registration alone.
        router.add(method, path, [s, book, fn](const Request& q, Response& r) { fn(*s, *book, q, r); });
    };
    on("POST", "/api/challenge/start", &startRun);
    on("POST", "/api/challenge/:id/submit", &submitRun);
    on("GET", "/api/challenge/leaderboard/:type", &board);
    on("GET", "/api/challenge/history", &history);
    on("GET", "/api/challenge/recommended", &recommended);
    on("GET", "/api/challenge/daily", &daily);
    on("GET", "/api/challenge/analysis/:id", &analysis);
    on("GET", "/api/challenge/pressure-gap", &pressureGap);
    on("GET", "/api/challenge/ghost/:type", &ghost);
    on("GET", "/api/challenge/resumable", &resumable);
}
