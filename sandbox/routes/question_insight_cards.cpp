// The insight cards under a solved question and the note-to-flashcard action. The cohort side
// (distribution, accuracy, time, trap) comes from the same derived cohort as the question's
// statistics, so the cards and the time tag agree; the student's side (history, topic accuracy,
// recent wrong answers) is counted from the student's submitted answers in the attempt book.
#include <QDateTime>
#include <algorithm>

#include "sandbox/src/auth.h"
#include "sandbox/src/chapter_refs.h"
#include "sandbox/src/question_cohort.h"
#include "sandbox/src/sandbox_server.h"
#include "sandbox/src/text_conversions.h"

using namespace sandbox;

namespace {
namespace question_insight_cards {

// Kept inside this file's namespace: in a unity batch a directive at file scope would reach
// the route files compiled after this one.
using namespace sandbox::question_cohort;

// A missing key and a value that is not a string both read as an empty string, so the card
// builders can compare and print fields without checking each one first.
QString cardText(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A question's stem as a line of a list: its own sentences (a table above them read flat would
// run its cells together), cut after a whole word.
std::string cardPreview(const Json& question) { return chatTitle(stemTitle(cardText(question, "question_text")), 90).toStdString(); }

// One answer of the student on a question of a submitted attempt.
struct CardAnswer {
    // The id is kept rather than the question itself, so a builder that needs the question's text
    // looks it up in the content again.
    QString questionId;
    QString selected;
    // Worked out when the list is built, by comparing the picked option with the question's
    // correct_option in the content.
    bool correct = false;
    bool guessed = false;
    // Taken from the attempt the answer belongs to; it splits answers into practice and mock.
    bool practice = false;
    // The attempt's time, not the answer's own: all answers of one attempt carry the same value.
    QDateTime at;
    qint64 timeMs = 0;  // 0 when the answer carried no time
};

// "HH:MM:SS" (or "MM:SS") as the attempt screens send it, in milliseconds; 0 when unreadable.
qint64 cardAnswerMs(const QString& clock) {
    // Each part multiplies the sum so far by 60, so both forms share one loop: "02:05" gives 2 *
    // 60 + 5 = 125 s, or 125000 ms, and "01:02:03" gives 3723000 ms.
    const QStringList parts = clock.split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3) return 0;
    qint64 seconds = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        // One bad part makes the whole time 0 rather than a partial sum. Parts may pass 59, so
        // "90:00" reads as ninety minutes, while the upper bound keeps the sum far inside qint64.
        if (!ok || v < 0 || v > 10'000) return 0;
        seconds = seconds * 60 + v;
    }
    return seconds * 1000;
}

// The student's submitted answers on the questions that pass `keep`, newest first.
template <typename Keep>
std::vector<CardAnswer> studentAnswers(SandboxState& s, const QString& userId, Keep keep) {
    std::vector<CardAnswer> out;
    for (const AttemptBook::UserExam* ue : s.attempts().ofUser(userId)) {
        // Answers of an attempt still in progress stay out of every card until it is submitted.
        if (!ue->submitted) continue;
        for (const AttemptBook::Answer& a : ue->answers) {
            const Json* question = s.content().question(a.questionId);
            // An answer counts only if its question is still in the content and an option was
            // picked, so a skipped question never counts as wrong. wrongPatterns relies on the
            // first check when it looks the question up again.
            if (!question || !keep(*question) || a.selected.isEmpty()) continue;
            // The submit time falls back to the creation time, and the time spent prefers the
            // per-question clock over the general one. A question without a correct_option can't
            // be answered correctly here, since an empty pick was dropped above.
            out.push_back({a.questionId, a.selected, a.selected == cardText(*question, "correct_option"), !a.guess.isEmpty(),
                           ue->practice, ue->submittedAt.isValid() ? ue->submittedAt : ue->createdAt,
                           cardAnswerMs(a.timePerQuestion.isEmpty() ? a.time : a.timePerQuestion)});
        }
    }
    // Callers depend on this order: front() is the newest answer and back() the oldest. Answers
    // with equal times, such as those of one attempt, come in no fixed order among themselves.
    std::sort(out.begin(), out.end(), [](const CardAnswer& x, const CardAnswer& y) { return x.at > y.at; });
    return out;
}

// The returned test holds its own copy of the topic, so it does not depend on the question staying
// alive. A question without a topic matches nothing, not even itself; otherwise all questions
// lacking one would form a single topic.
auto sameTopic(const Json& question) {
    const QString topic = cardText(question, "topic_id");
    return [topic](const Json& other) { return !topic.isEmpty() && cardText(other, "topic_id") == topic; };
}

// Rounded to a whole percent, so 2 right out of 3 gives 67. An empty list gives 0, which looks the
// same as all wrong, so callers check for answers before they show the figure.
int insightCardAccuracyOf(const std::vector<CardAnswer>& answers) {
    if (answers.empty()) return 0;
    const auto right = std::count_if(answers.begin(), answers.end(), [](const CardAnswer& a) { return a.correct; });
    return int(std::lround(100.0 * double(right) / double(answers.size())));
}

// The cohort's accuracy over the topic's questions (each question's correct share).
double cohortTopicAccuracy(SandboxState& s, const Json& question) {
    const auto keep = sameTopic(question);
    double sum = 0;
    int n = 0;
    for (const Json& other : s.content().questions()) {
        if (!keep(other)) continue;
        const QString id = cardText(other, "_id");
        const int options = int(other.value("options", Json::array()).size());
        // Without options there is no share to add, and the clamp below would get an upper bound
        // of -1, under its lower bound, which std::clamp does not allow.
        if (options == 0) continue;
        const int correct = std::clamp(correctIndexOf(other), 0, options - 1);
        // Every question weighs the same however large its cohort: correct shares of 60 and 80
        // average to 70.
        sum += cohortShares(id, options, correct).value(correct);
        ++n;
    }
    return n ? sum / n : 0;
}

Json insights(SandboxState& s, const QString& id, const Json& question) {
    const int options = int(question.value("options", Json::array()).size());
    // The inner max keeps the clamp's range valid for a question without options; the index is
    // then 0 and the share list empty.
    const int correct = std::clamp(correctIndexOf(question), 0, std::max(options - 1, 0));
    const QList<int> shares = options ? cohortShares(id, options, correct) : QList<int>{};
    Json distribution = Json::object();
    int trap = -1;
    for (int i = 0; i < shares.size(); ++i) {
        distribution[std::string(1, char('A' + i))] = shares.at(i);
        // The trap is the wrong option with the largest share. The strict comparison keeps the
        // earlier one on a tie: with shares 50, 20, 20, 10 and A correct, the trap is B.
        if (i != correct && (trap < 0 || shares.at(i) > shares.at(trap))) trap = i;
    }
    // value() gives 0 for an empty list, so a question without options reports 0 and falls under
    // "hard".
    const int accuracy = shares.value(correct);
    // The chapter and page the textbook reader opens the question at.
    const Json refs = citationsOf(question);
    // The same cohort as the question's statistics: its size and average time.
    const int total = 200 + spread(id, 1800);
    // Accuracy from 70 up is easy, 45 to 69 medium, and anything lower hard. The skip and guess
    // rates are fractions, so a spread of 7 becomes 0.07, while accuracy and the distribution are
    // in percent. The suffixes on the id give each rate its own input to spread.
    Json block{{"total_attempts", total},
               {"accuracy_pct", accuracy},
               {"difficulty_actual", accuracy >= 70 ? "easy" : accuracy >= 45 ? "medium" : "hard"},
               {"avg_time_ms", 30'000 + spread(id, 60) * 1000},
               {"distribution", distribution},
               {"sample_size", total},
               {"skip_rate", spread(id + QStringLiteral("skip"), 12) / 100.0},
               {"guess_rate", spread(id + QStringLiteral("guess"), 20) / 100.0}};
    // With no wrong option there is no trap, and both fields are left out.
    if (trap >= 0) {
        block["trap_option"] = std::string(1, char('A' + trap));
        block["trap_percentage"] = shares.at(trap);
    }
    return Json{{"correct_option", cardText(question, "correct_option").toStdString()}, {"textbook_references", refs}, {"insights", block}};
}

Json insightCardHistory(SandboxState& s, const QString& userId, const QString& id) {
    // The list covers this one question only, across all submitted attempts, with the newest
    // first.
    const auto answers = studentAnswers(s, userId, [&id](const Json& q) { return cardText(q, "_id") == id; });
    Json list = Json::array();
    QMap<QString, int> wrongPicks;
    for (const CardAnswer& a : answers) {
        list.push_back({{"source", a.practice ? "practice" : "mock"},
                        {"selected_option", a.selected.toStdString()},
                        {"is_correct", a.correct},
                        {"was_guessed", a.guessed},
                        {"created_at", a.at.toUTC().toString(Qt::ISODateWithMs).toStdString()}});
        // An unknown time is left out rather than sent as 0, which would read as an instant
        // answer.
        if (a.timeMs > 0) list.back()["time_spent_ms"] = a.timeMs;
        if (!a.correct) ++wrongPicks[a.selected];
    }
    // Improving compares only the two ends of the list: the newest answer is right and the oldest
    // wrong. A single answer can never show it.
    Json data{{"attempts", list}, {"attempt_count", int(list.size())},
              {"improving", answers.size() >= 2 && answers.front().correct && !answers.back().correct}};
    // A wrong option must be picked at least twice to count as repeated: wrong picks A, B, A
    // report "A", while A, B report nothing.
    for (auto it = wrongPicks.cbegin(); it != wrongPicks.cend(); ++it)
        if (it.value() > 1) data["repeat_wrong_option"] = it.key().toStdString();
    return data;
}

Json peerCompare(SandboxState& s, const QString& userId, const Json& question) {
    // The student and the cohort are measured over the same topic test, which is what makes the
    // two percentages comparable.
    const auto answers = studentAnswers(s, userId, sameTopic(question));
    const double platform = cohortTopicAccuracy(s, question);
    // The threshold starts from the unrounded average and is capped at 100: 61.26 gives an average
    // of 61.3 and a threshold of 81, and 85 gives 100. The cohort size depends on the topic id, so
    // every question of a topic shows the same one.
    Json data{{"topic", cardText(question, "topicName").toStdString()}, {"has_data", !answers.empty()},
              {"user_total_attempts", int(answers.size())}, {"platform_avg_pct", std::round(platform * 10) / 10},
              {"top_10pct_threshold", std::min(100.0, std::round(platform + 20))},
              {"cohort_size", 200 + spread(cardText(question, "topic_id"), 1800)}};
    if (!answers.empty()) data["user_accuracy_pct"] = insightCardAccuracyOf(answers);
    return data;
}

Json wrongPatterns(SandboxState& s, const QString& userId, const Json& question) {
    // The window is counted back from the moment of the request, so the card changes as time
    // passes even without new answers.
    const QDateTime since = QDateTime::currentDateTimeUtc().addDays(-14);
    const QString subtopic = cardText(question, "subtopicName");
    Json recent = Json::array();
    int onTopic = 0, onSubtopic = 0;
    for (const CardAnswer& a : studentAnswers(s, userId, sameTopic(question))) {
        if (a.correct || a.at < since) continue;
        // Safe to dereference below because studentAnswers already dropped answers whose question
        // is not in the content.
        const Json* wrong = s.content().question(a.questionId);
        ++onTopic;
        if (cardText(*wrong, "subtopicName") == subtopic) ++onSubtopic;
        // Only the previews stop at five, while the counts above go on: eight recent wrong answers
        // give the five newest and a count of 8. A question missed twice counts twice.
        if (recent.size() < 5)
            recent.push_back({{"mcq_display_id", cardText(*wrong, "mcq_display_id").toStdString()},
                              {"question_preview", cardPreview(*wrong)},
                              {"attempted_at", a.at.toUTC().toString(Qt::ISODateWithMs).toStdString()}});
    }
    return Json{{"recent_wrong_questions", recent}, {"topic", cardText(question, "topicName").toStdString()},
                {"has_pattern", onTopic >= 2}, {"window_days", 14}, {"wrong_count_on_topic", onTopic},
                {"wrong_count_on_subtopic", onSubtopic}};
}

Json insightCardTopicMastery(SandboxState& s, const QString& userId, const Json& question) {
    const auto answers = studentAnswers(s, userId, sameTopic(question));
    if (answers.empty()) return Json{{"has_data", false}};
    std::vector<CardAnswer> mcq, mock;
    // Each answer lands in exactly one list, so the two totals add up to attempted_total, and both
    // lists keep the newest-first order.
    for (const CardAnswer& a : answers) (a.practice ? mcq : mock).push_back(a);
    const int accuracy = insightCardAccuracyOf(answers);
    // The gap never goes below zero: an accuracy of 60 leaves 15 to the target, and 80 leaves 0.
    Json data{{"has_data", true}, {"topic", cardText(question, "topicName").toStdString()},
              {"attempted_total", int(answers.size())}, {"accuracy_pct", accuracy},
              {"mcq_total", int(mcq.size())}, {"mock_total", int(mock.size())},
              {"last_practiced_at", answers.front().at.toUTC().toString(Qt::ISODateWithMs).toStdString()},
              {"target_pct", 75}, {"gap_to_target", std::max(0, 75 - accuracy)}};
    // Each part's accuracy is sent only if it has answers, so the client can tell no data from 0
    // percent.
    if (!mcq.empty()) data["mcq_accuracy_pct"] = insightCardAccuracyOf(mcq);
    if (!mock.empty()) data["mock_accuracy_pct"] = insightCardAccuracyOf(mock);
    return data;
}

Json insightCardRelated(SandboxState& s, const QString& id, const Json& question) {
    const auto keep = sameTopic(question);
    Json list = Json::array();
    for (const Json& other : s.content().questions()) {
        if (list.size() >= 5) break;
        // The question shares its own topic, so it has to be excluded by id. The result is the
        // first five matches in content order, with no ranking.
        if (!keep(other) || cardText(other, "_id") == id) continue;
        list.push_back({{"id", cardText(other, "_id").toStdString()}, {"topic", cardText(other, "topicName").toStdString()},
                        {"subtopic", cardText(other, "subtopicName").toStdString()},
                        {"mcq_display_id", cardText(other, "mcq_display_id").toStdString()}, {"question_preview", cardPreview(other)}});
    }
    return Json{{"related", list}};
}

// GET /question/:id/<card>: signed in, a known question, the card's data in the envelope.
template <typename Build>
void serveCard(SandboxState& s, const Request& q, Response& r, Build build) {
    const std::optional<QString> userId = signedInUser(s, q, r);
    if (!userId) return;
    const QString id = q.params.value(QStringLiteral("id"));
    const Json* question = s.content().question(id);
    if (!question) return reply::fail(r, Status::NotFound, QStringLiteral("Question not found"));
    // The builder runs only after both checks pass, so it gets a real user and an existing
    // question and needs no checks of its own.
    r.setJson(Json{{"success", true}, {"data", build(*userId, id, *question)}});
}

// POST /student/note-cards: a card made from a note, answered 200 with {"data": {"card"}}.
void createNoteCard(SandboxState& s, const Request& q, Response& r) {
    if (!signedInUser(s, q, r)) return;
    const BodyReader& body = q.body;
    const QString question = body.text("question"), answer = body.text("answer");
    // Trimming serves this check alone; the card keeps the text as it was sent, outer spaces
    // included.
    if (question.trimmed().isEmpty() || answer.trimmed().isEmpty())
        return reply::fail(r, Status::BadRequest, QStringLiteral("question and answer are required"));
    if (question.size() > 500 || answer.size() > 5000) return reply::fail(r, Status::BadRequest, QStringLiteral("card too long"));
    // One counter for all students, kept for the life of the process, so numbering starts again at
    // note-card-1 after a restart.
    static int nextCard = 1;
    // An overlong collection or question id is cut to its limit, unlike the question and answer,
    // which are refused when too long.
    const Json card{{"_id", QStringLiteral("note-card-%1").arg(nextCard++).toStdString()},
                    {"question", question.toStdString()},
                    {"answer", answer.toStdString()},
                    {"hint", ""},
                    {"collection_name", body.text("collection").left(120).toStdString()},
                    {"question_id", body.text("question_id").left(64).toStdString()},
                    {"surface", "explanation"},
                    {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()}};
    r.setJson(Json{{"success", true}, {"data", {{"card", card}}}});
}

}  // namespace question_insight_cards
}  // namespace

SANDBOX_ROUTES(question_insight_cards) {
    using namespace question_insight_cards;
    // The handlers copy this pointer and run long after this function returns, so the state must
    // live as long as the router can call them.
    SandboxState* s = &server.state();
    Router& router = server.router();
    router.add("GET", "/api/question/:id/insights", [s](const Request& q, Response& r) {
        // The cohort card ignores the user id, so every student gets the same figures for a
        // question; signing in is still required by serveCard.
        serveCard(*s, q, r, [s](const QString&, const QString& id, const Json& question) { return insights(*s, id, question); });
    });
    router.add("GET", "/api/question/:id/my-history", [s](const Request& q, Response& r) {
        serveCard(*s, q, r, [s](const QString& user, const QString& id, const Json&) { return insightCardHistory(*s, user, id); });
    });
    router.add("GET", "/api/question/:id/peer-compare", [s](const Request& q, Response& r) {
        serveCard(*s, q, r, [s](const QString& user, const QString&, const Json& question) { return peerCompare(*s, user, question); });
    });
    router.add("GET", "/api/question/:id/wrong-patterns", [s](const Request& q, Response& r) {
        serveCard(*s, q, r, [s](const QString& user, const QString&, const Json& question) { return wrongPatterns(*s, user, question); });
    });
    router.add("GET", "/api/question/:id/topic-mastery", [s](const Request& q, Response& r) {
        serveCard(*s, q, r, [s](const QString& user, const QString&, const Json& question) { return insightCardTopicMastery(*s, user, question); });
    });
    router.add("GET", "/api/question/:id/related", [s](const Request& q, Response& r) {
        serveCard(*s, q, r, [s](const QString&, const QString& id, const Json& question) { return insightCardRelated(*s, id, question); });
    });
    // This route has no question id in its path, so it bypasses serveCard and does its own sign-in
    // check.
    router.add("POST", "/api/student/note-cards", [s](const Request& q, Response& r) { createNoteCard(*s, q, r); });
}
