/*
 * Feeds small JSON texts to the coach_json readers and to the coach models, and compares field by
 * field. The first tests take one reading rule at a time from a table; the later ones read whole
 * models, either through fromJson() or through the getters of the Raw classes, and the last ones
 * go the other way and compare the text that toJson() gives. Single values are read leniently,
 * with a default or an absent value for the wrong kind, while a wrong container mostly throws
 * ModelReadError. The tests share no state, so they can run alone or in any order.
 */
#include <QTest>

#include "app/services/coach/brain_coach_models.h"
#include "app/services/coach/brain_lite_models.h"
#include "app/services/coach/brain_planner_models.h"
#include "app/services/coach/coach_json.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

namespace {
Json coachReaderJson(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// How the coach's models read a loose server: each field's rule (texts that hold numbers, numbers
// where only numbers count, literal-true flags), the defaults of missing parts, and the ISO text
// the client writes for dates.
class CoachReadersTest : public QObject {
    Q_OBJECT

private slots:
    // The reading rules, one value at a time (under the key "v").
    void rules_data() {
        // The rule column holds the name of the coach_json function that rules() is to call.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QByteArray>("value");  // JSON text, or empty for an absent key
        QTest::addColumn<QString>("expected");  // "-" for absent
        // A real keeps its decimal even when it is whole: 3.0 becomes "3.0" and not "3", so an id
        // sent as a real would not equal the same id sent as an integer.
        QTest::newRow("text of a whole real") << "s" << QByteArray("3.0") << "3.0";
        QTest::newRow("text of an integer") << "s" << QByteArray("12") << "12";
        QTest::newRow("text of a boolean") << "s" << QByteArray("false") << "false";
        QTest::newRow("text of null") << "s" << QByteArray("null") << "";
        QTest::newRow("text or absent, absent") << "sOrNull" << QByteArray() << "-";
        QTest::newRow("text or absent, number") << "sOrNull" << QByteArray("12") << "12";
        // i takes a number written as text, whereas numInt below counts JSON numbers only: the
        // same "12" gives 12 here and 0 there.
        QTest::newRow("integer of a text") << "i" << QByteArray("\"12\"") << "12";
        // The fraction is cut off towards zero: -12.7 gives -12, where rounding down would give
        // -13.
        QTest::newRow("integer of a real, truncated") << "i" << QByteArray("-12.7") << "-12";
        QTest::newRow("integer of a word") << "i" << QByteArray("\"many\"") << "0";
        QTest::newRow("integer of a boolean") << "i" << QByteArray("true") << "0";
        // The same kind of input that i turns into 0 is absent here, so a caller can tell an
        // unreadable number from a real zero.
        QTest::newRow("integer or absent, word") << "iOrNull" << QByteArray("\"x\"") << "-";
        QTest::newRow("integer or absent, text") << "iOrNull" << QByteArray("\"7\"") << "7";
        QTest::newRow("number as integer, text") << "numInt" << QByteArray("\"12\"") << "0";
        QTest::newRow("number as integer, real") << "numInt" << QByteArray("12.7") << "12";
        QTest::newRow("number or absent, text") << "numIntOrNull" << QByteArray("\"12\"") << "-";
        // 1e300 does not fit into 64 bits, and a plain C++ cast of it would be undefined. The
        // expected value is the largest qint64, so the reader has to limit the number before it
        // converts.
        QTest::newRow("number or absent, huge") << "numIntOrNull" << QByteArray("1e300") << "9223372036854775807";
        QTest::newRow("real of a text") << "d" << QByteArray("\"0.25\"") << "0.25";
        // A container in the place of a number reads as 0 and does not throw; the strict check is
        // kept for fields that should be containers.
        QTest::newRow("real of a list") << "d" << QByteArray("[1]") << "0";
        QTest::newRow("flag of true") << "flag" << QByteArray("true") << "1";
        QTest::newRow("flag of the word true") << "flag" << QByteArray("\"true\"") << "0";
        QTest::newRow("flag of 1") << "flag" << QByteArray("1") << "0";
        // A text is not taken as a boolean, so the result is absent and not false. The next row
        // shows that a real false is kept as a value.
        QTest::newRow("boolean or absent, text") << "boolOrNull" << QByteArray("\"true\"") << "-";
        QTest::newRow("boolean or absent, false") << "boolOrNull" << QByteArray("false") << "0";
        QTest::newRow("date-time") << "date" << QByteArray("\"2026-12-19T08:30:00.000Z\"") << "2026-12-19T08:30:00.000Z";
        // A date without a time becomes midnight in local time. That is why no "Z" follows, unlike
        // in the row above, where the input names UTC.
        QTest::newRow("date only") << "date" << QByteArray("\"2026-12-19\"") << "2026-12-19T00:00:00.000";
        QTest::newRow("a word is no date") << "date" << QByteArray("\"tomorrow\"") << "-";
        // A null inside the list stays as the word "null", although s reads a single null as an
        // empty text.
        QTest::newRow("texts of a list") << "texts" << QByteArray("[\"a\",3,null,2.5]") << "a|3|null|2.5";
        QTest::newRow("texts of null") << "texts" << QByteArray("null") << "";
    }
    void rules() {
        QFETCH(QString, rule);
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        Json o = Json::object();
        // An empty column leaves the key out altogether. That differs from the JSON text null,
        // which stores a null under the key.
        if (!value.isEmpty()) o["v"] = json_kit::parse(value);
        // QVariant gives a text for QString and for qint64 alike, so one lambda serves all the
        // optional readers that use it; "-" stands for an absent value.
        auto opt = [](const auto& v) { return v ? QVariant::fromValue(*v).toString() : QStringLiteral("-"); };
        QString got;
        if (rule == "s") got = coach_json::s(o, "v");
        if (rule == "sOrNull") got = opt(coach_json::sOrNull(o, "v"));
        if (rule == "i") got = QString::number(coach_json::i(o, "v"));
        if (rule == "iOrNull") got = opt(coach_json::iOrNull(o, "v"));
        if (rule == "numInt") got = QString::number(coach_json::numInt(o, "v"));
        if (rule == "numIntOrNull") got = opt(coach_json::numIntOrNull(o, "v"));
        if (rule == "d") got = QString::number(coach_json::d(o, "v"));
        // The bool is promoted to an int, hence "1" and "0" as the expected texts.
        if (rule == "flag") got = QString::number(coach_json::flag(o, "v"));
        if (rule == "boolOrNull") got = coach_json::boolOrNull(o, "v") ? QString::number(*coach_json::boolOrNull(o, "v")) : "-";
        if (rule == "date") {
            // The date is read and then written back with isoText(), so these rows rely on both
            // functions; the writer has its own test below.
            const auto at = coach_json::dateOrNull(o, "v");
            got = at ? coach_json::isoText(*at) : QStringLiteral("-");
        }
        if (rule == "texts") got = coach_json::textsOf(o, "v").join('|');
        QCOMPARE(got, expected);
    }

    // A container of the wrong kind is a malformed reply.
    void wrongContainers() {
        // Both directions are tried: a list where an object is asked for, and then an object where
        // a list is asked for.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, coach_json::object(coachReaderJson(R"({"v":[]})"), "v"));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, coach_json::list(coachReaderJson(R"({"v":{}})"), "v"));
        // From here on the same rule is seen through the models, which must let the exception pass
        // and not fall back to an empty part.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, DailyBriefing::fromJson(coachReaderJson(R"({"blocks":"x"})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, AskBrainResult::fromJson(coachReaderJson(R"({"profile_summary":[]})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, WeeklyDigestRaw(coachReaderJson(R"({"window":"w"})")).days());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ExamPlanRaw(coachReaderJson(R"({"prediction":1})")).prediction());
        // A null is not a wrong container: it reads as an empty list, and so callers can loop over
        // the result without a check.
        QVERIFY(coach_json::list(coachReaderJson(R"({"v":null})"), "v") == Json::array());
    }

    // The ISO writer: milliseconds always, microseconds when given, "Z" only for UTC.
    void isoWriter_data() {
        QTest::addColumn<QDateTime>("at");
        // QDateTime holds whole milliseconds, so the three digits below them are handed over
        // separately: 89 ms and 12 microseconds are written as ".089012".
        QTest::addColumn<int>("micros");
        QTest::addColumn<QString>("expected");
        const QDate day(2026, 3, 4);
        QTest::newRow("utc") << QDateTime(day, QTime(5, 6, 7, 89), Qt::UTC) << 0 << "2026-03-04T05:06:07.089Z";
        QTest::newRow("utc with microseconds") << QDateTime(day, QTime(5, 6, 7, 89), Qt::UTC) << 12 << "2026-03-04T05:06:07.089012Z";
        // Without a zone mark the reader of this text must take it as local time; a "Z" would move
        // the moment by the local offset.
        QTest::newRow("local has no zone") << QDateTime(day, QTime(23, 59, 59, 0), Qt::LocalTime) << 0 << "2026-03-04T23:59:59.000";
        // The offset is 5 * 3600 + 1800 = 19,800 seconds, or 5 h 30 min, so 05:30 at that offset
        // is 00:00 in UTC on the same day.
        QTest::newRow("offset written as utc")
            << QDateTime(day, QTime(5, 30, 0, 0), Qt::OffsetFromUTC, 5 * 3600 + 1800) << 0 << "2026-03-04T00:00:00.000Z";
    }
    void isoWriter() {
        QFETCH(QDateTime, at);
        QFETCH(int, micros);
        QFETCH(QString, expected);
        QCOMPARE(coach_json::isoText(at, micros), expected);
    }

    // These are the same three values that the projections query is tested with, checked here
    // without a request: a whole number keeps ".0", and 0.9 must not show its binary rounding
    // error.
    void realText() {
        QCOMPARE(coach_json::realText(1.0), QStringLiteral("1.0"));
        QCOMPARE(coach_json::realText(0.75), QStringLiteral("0.75"));
        QCOMPARE(coach_json::realText(0.9), QStringLiteral("0.9"));
    }

    void readinessDefaults() {
        const ReadinessSnapshot empty = ReadinessSnapshot::fromJson(Json::object());
        QCOMPARE(empty.score, 0);
        // A missing band reads as "red", the same value that an empty band gives further down, so
        // the field is not left empty in either case.
        QCOMPARE(empty.band, QStringLiteral("red"));
        QVERIFY(empty.factors.isEmpty() && empty.recommendation.isEmpty());
        // These three are optional, so "the server did not say" stays different from 0 days and
        // from a feasible that is false.
        QVERIFY(!empty.daysRemaining && !empty.daysRequired && !empty.feasible);
        // Each part breaks a different rule: the score is a number written as text, the band is
        // empty, the second factor is not an object, and the runway mixes a text with a real.
        const ReadinessSnapshot r = ReadinessSnapshot::fromJson(coachReaderJson(
            R"({"readiness":{"score":"12","band":"","factors":[{"name":"coverage","value":"0.5"},"x"]},"runway":{"days_remaining":"12","days_required":40.9,"feasible":false}})"));
        QCOMPARE(r.score, 12);
        QCOMPARE(r.band, QStringLiteral("red"));
        // The bare "x" is dropped from the list and the good factor before it is kept, so one bad
        // entry does not spoil the reply.
        QCOMPARE(r.factors.size(), 1);
        QCOMPARE(r.factors.first().value, 0.5);
        // The score took the text "12", but the runway days count only as JSON numbers, so the
        // same text is absent here. 40.9 is a number and is cut to 40.
        QVERIFY(!r.daysRemaining);
        QCOMPARE(r.daysRequired, std::optional<qint64>(40));
        QCOMPARE(r.feasible, std::optional<bool>(false));
    }

    // Every key lands in its own field: distinct values catch two rows of a table swapped.
    void everyFieldInItsPlace() {
        const ReadinessSnapshot r = ReadinessSnapshot::fromJson(coachReaderJson(
            R"({"readiness":{"score":61,"band":"amber","weakest_factor":"coverage","recommendation":"Revise renal"},"runway":{"days_remaining":30,"days_required":45}})"));
        // Several fields are compared as one list, so the position in the list tells which field
        // is wrong when the check fails.
        QCOMPARE(QStringList({r.band, r.weakestFactor, r.recommendation}), QStringList({"amber", "coverage", "Revise renal"}));
        QCOMPARE(r.score, 61);
        QCOMPARE(r.daysRemaining, std::optional<qint64>(30));
        QCOMPARE(r.daysRequired, std::optional<qint64>(45));
        QVERIFY(!r.feasible);

        // blocks only has to be a list for this reader; its single entry is a number, and that
        // does not make it throw.
        const DailyBriefing b = DailyBriefing::fromJson(
            coachReaderJson(R"({"greeting":"G","headline":"H","focus":"F","encouragement":"E","source":"S","blocks":[1]})"));
        QCOMPARE(QStringList({b.greeting, b.headline, b.focus, b.encouragement, b.source}), QStringList({"G", "H", "F", "E", "S"}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, DailyBriefing::fromJson(coachReaderJson(R"({"blocks":{}})")));

        // The nested cta object is spread over two flat fields, ctaLabel and ctaDeeplink. A cta
        // that is a plain text throws, as the check below shows.
        const SmartNudge n = SmartNudge::fromJson(
            coachReaderJson(R"({"kind":"K","headline":"H","body":"B","severity":"high","cta":{"label":"L","deeplink":"/d"}})"));
        QCOMPARE(QStringList({n.kind, n.headline, n.body, n.severity, n.ctaLabel, n.ctaDeeplink}), QStringList({"K", "H", "B", "high", "L", "/d"}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, SmartNudge::fromJson(coachReaderJson(R"({"cta":"Go"})")));

        // In a decision cta is a plain text, unlike in a nudge, and the link is read from
        // "deep_link" and not from "deeplink". The 25.9 minutes are cut to 25.
        const BrainDecision d = BrainDecision::fromJson(
            coachReaderJson(R"({"type":"T","title":"Ti","message":"M","cta":"C","deep_link":"/l","estimated_minutes":25.9})"));
        QCOMPARE(QStringList({d.type, d.title, d.message, d.cta, d.deepLink}), QStringList({"T", "Ti", "M", "C", "/l"}));
        QCOMPARE(d.estimatedMinutes, 25);

        const AskBrainResult a = AskBrainResult::fromJson(coachReaderJson(R"({"answer":"Loop","suggested_actions":[{"route":{"name":"practice"}}]})"));
        QCOMPARE(a.answer, QStringLiteral("Loop"));
        QCOMPARE(a.suggestedActions.first().route->name, QStringLiteral("practice"));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, AskBrainResult::fromJson(coachReaderJson(R"({"profile_summary":"x"})")));

        // The one task carries a different value under each key, with 3 and 20 for the numbers, so
        // a swap of order and minutes would show.
        const DailyPlan p = DailyPlan::fromJson(coachReaderJson(
            R"({"total_time_minutes":90,"total_questions":40,"message":"M","tasks":[{"order":3,"title":"Ti","description":"De","estimated_minutes":20,"deep_link":"/x","rationale":{"why":"w"},"task_id":"t1","status":"in_progress","defer_to":"2026-12-20T10:00:00Z"}]})"));
        QCOMPARE(QList<qint64>({p.totalTimeMinutes, p.totalQuestions}), QList<qint64>({90, 40}));
        QCOMPARE(p.message, QStringLiteral("M"));
        const DailyTask& t = p.tasks.first();
        QCOMPARE(QStringList({t.title, t.description, t.deepLink, t.taskId, t.status}), QStringList({"Ti", "De", "/x", "t1", "in_progress"}));
        QCOMPARE(QList<qint64>({t.order, t.estimatedMinutes}), QList<qint64>({3, 20}));
        QVERIFY(t.rationale == coachReaderJson(R"({"why":"w"})"));
        // The input has no milliseconds and is still read. The expected time is built in UTC, so
        // the check does not depend on the zone of the machine.
        QCOMPARE(*t.deferTo, QDateTime(QDate(2026, 12, 20), QTime(10, 0), Qt::UTC));
        // "in_progress" is kept as text but belongs to none of the three questions, so all of them
        // answer no.
        QVERIFY(!t.isCompleted() && !t.isSkipped() && !t.isDeferred());
        // A null status counts like a missing one, so a task without a usable status is pending.
        QCOMPARE(DailyTask::fromJson(coachReaderJson(R"({"status":null})")).status, QStringLiteral("pending"));

        const WeeklyPlanRaw week(coachReaderJson(R"({"week_of":"2026-12-21","weekly_goals":[{"g":1}],"focus_topics":["Renal"]})"));
        QCOMPARE(week.weekOf(), QStringLiteral("2026-12-21"));
        QVERIFY(week.goals() == coachReaderJson(R"([{"g":1}])"));
        QVERIFY(week.focusTopics() == coachReaderJson(R"(["Renal"])"));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, WeeklyPlanRaw(coachReaderJson(R"({"weekly_goals":{}})")).goals());

        // days_to_exam accepts the text "40", while the days of the readiness runway, tested
        // above, do not accept a number written as text.
        const ExamPlanRaw exam(coachReaderJson(R"({"message":"M","days_to_exam":"40","prediction":{"rank":900},"error":"late"})"));
        QCOMPARE(exam.message(), QStringLiteral("M"));
        QCOMPARE(exam.daysToExam(), std::optional<qint64>(40));
        QVERIFY(exam.prediction() == coachReaderJson(R"({"rank":900})"));
        QCOMPARE(exam.error(), std::optional<QString>(QStringLiteral("late")));
        // An absent prediction reads as an empty object, so keys can be looked up directly; the
        // days and the error stay absent instead of getting a default.
        const ExamPlanRaw bare(Json::object());
        QVERIFY(!bare.daysToExam() && !bare.error());
        QVERIFY(bare.prediction() == Json::object());
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ExamPlanRaw(coachReaderJson(R"({"prediction":[]})")).prediction());
    }

    void nudgesDecisionsAndRoutes() {
        // An empty severity is treated as missing and becomes "medium". The missing cta leaves
        // both of its fields empty and does not throw.
        const SmartNudge n = SmartNudge::fromJson(coachReaderJson(R"({"kind":"streak","severity":""})"));
        QCOMPARE(n.severity, QStringLiteral("medium"));
        QVERIFY(n.ctaLabel.isEmpty() && n.ctaDeeplink.isEmpty());
        // Both spellings of the link are given with different values, and "deeplink" is the one
        // that counts.
        const SmartNudge linked = SmartNudge::fromJson(coachReaderJson(R"({"cta":{"label":"Go","deeplink":"/practice","deep_link":"x"}})"));
        QCOMPARE(linked.ctaDeeplink, QStringLiteral("/practice"));

        // A route is read more gently than other objects: a text in its place, or an empty name,
        // gives no route and no exception, so the rest of the decision stays usable.
        QVERIFY(!BrainDecision::fromJson(coachReaderJson(R"({"route":"practice"})")).route);
        QVERIFY(!BrainDecision::fromJson(coachReaderJson(R"({"route":{"name":""}})")).route);
        const auto route = BrainDecision::fromJson(coachReaderJson(R"({"route":{"name":"practice"},"estimated_minutes":"20"})"));
        QVERIFY(route.route);
        // A route without args gets an empty object, so the arg readers can be called on it
        // without a check.
        QVERIFY(route.route->args == Json::object());
        QCOMPARE(route.estimatedMinutes, 20);
        // Empty texts and nulls are left out of an id list and the number becomes text, so
        // ["a","",null,3] gives "a" and "3". The general textsOf rule is different and keeps a
        // null as "null".
        const auto withArgs = BrainRoute::fromAny(coachReaderJson(R"({"name":"topic","args":{"ids":["a","",null,3],"id":7}})"));
        QCOMPARE(withArgs->argStringList("ids"), (QStringList{"a", "3"}));
        QCOMPARE(withArgs->argString("id"), QStringLiteral("7"));
        // QString treats a null and an empty string as equal, so this check only asks for an empty
        // result.
        QCOMPARE(withArgs->argString("missing"), QString());

        // The message and the 9 minutes are there to prove that suggested actions do not take them
        // over.
        const AskBrainResult answer = AskBrainResult::fromJson(coachReaderJson(
            R"({"suggested_actions":[{"title":"Drill","cta":"Start","deep_link":"/d","message":"ignored","estimated_minutes":9},"x"]})"));
        QVERIFY(answer.answer.isEmpty());
        QCOMPARE(answer.suggestedActions.size(), 1);
        // The type is not in the reply; the reader sets "suggested" itself, which marks where the
        // action came from.
        QCOMPARE(answer.suggestedActions.first().type, QStringLiteral("suggested"));
        QVERIFY(answer.suggestedActions.first().message.isEmpty());
        QCOMPARE(answer.suggestedActions.first().estimatedMinutes, 0);
    }

    void dailyTasks() {
        // A date that cannot be read leaves deferTo absent and does not reject the task.
        const DailyTask t = DailyTask::fromJson(coachReaderJson(R"({"status":"","defer_to":"someday"})"));
        QCOMPARE(t.status, QStringLiteral("pending"));
        QVERIFY(!t.deferTo);
        QVERIFY(t.rationale == Json::object());
        QVERIFY(t.taskId.isEmpty());
        // The id arrives as the number 42 and is kept as the text "42". The date has no time, so
        // only its day is compared.
        const DailyTask d = DailyTask::fromJson(coachReaderJson(R"({"task_id":42,"status":"deferred","defer_to":"2026-12-20"})"));
        QCOMPARE(d.taskId, QStringLiteral("42"));
        QVERIFY(d.isDeferred() && !d.isCompleted());
        QCOMPARE(d.deferTo->date(), QDate(2026, 12, 20));
        // The number between the two tasks is dropped, and the others stay in the order of the
        // reply: the task with order 2 remains first, so the reader does not sort.
        const DailyPlan plan = DailyPlan::fromJson(coachReaderJson(R"({"tasks":[{"order":2},1,{"order":1}],"total_questions":"30"})"));
        QCOMPARE(plan.tasks.size(), 2);
        QCOMPARE(plan.tasks.first().order, 2);
        QCOMPARE(plan.totalQuestions, 30);
    }

    void plannerModels() {
        // days_to_target counts only as a JSON number: null and the text "3" are absent, and 4.5
        // is cut to 4. The empty topic id is absent as well, so an optional id that is set is
        // never empty here.
        const ProjectionsSnapshot p = ProjectionsSnapshot::fromJson(coachReaderJson(
            R"({"bottleneck_topic_id":"","projections":[{"days_to_target":null},{"days_to_target":"3"},{"days_to_target":4.5}]})"));
        QVERIFY(!p.bottleneckTopicId);
        QVERIFY(!p.projections.at(0).daysToTarget && !p.projections.at(1).daysToTarget);
        QCOMPARE(p.projections.at(2).daysToTarget, std::optional<qint64>(4));
        // An id sent as a number is still accepted and becomes text.
        QCOMPARE(ProjectionsSnapshot::fromJson(coachReaderJson(R"({"bottleneck_topic_id":12})")).bottleneckTopicId, std::optional<QString>("12"));

        // Only today can be absent. The other parts fall back to an empty object or list, so today
        // is the one that needs a check before it is used.
        const SmartPlanTodayRaw plan(Json::object());
        QVERIFY(!plan.today());
        QVERIFY(plan.overview() == Json::object());
        QVERIFY(plan.adaptations() == Json::array());

        // The window is missing, so both of its dates read as empty and its length as 0, while the
        // streak takes the number written as text.
        const WeeklyDigestRaw digest(coachReaderJson(R"({"highlights":[5,"Best week"],"streak":"4"})"));
        QVERIFY(digest.startYmd().isEmpty() && digest.endYmd().isEmpty());
        QCOMPARE(digest.days(), 0);
        QCOMPARE(digest.highlights(), (QStringList{"5", "Best week"}));
        QCOMPARE(digest.streak(), 4);

        // Without a score object each of its numbers is 0, so a zero does not prove that the
        // student scored nothing.
        const MockDebriefResult debrief = MockDebriefResult::fromJson(Json::object());
        QCOMPARE(debrief.raw, 0);
        QCOMPARE(debrief.accuracyPct, 0.0);
        QCOMPARE(debrief.timeMin, 0.0);
    }

    // The planning models, each key in its own field.
    void plannerFieldsInTheirPlace() {
        const SmartPlanTodayRaw plan(coachReaderJson(
            R"({"plan_id":"p9","overview":{"o":1},"progress":{"p":2},"today":{"t":3},"adaptations":[4],"upcoming_week":[5,6]})"));
        QCOMPARE(plan.planId(), QStringLiteral("p9"));
        QVERIFY(plan.overview() == coachReaderJson(R"({"o":1})"));
        QVERIFY(plan.progress() == coachReaderJson(R"({"p":2})"));
        // today is an optional, so it is dereferenced before it is compared.
        QVERIFY(*plan.today() == coachReaderJson(R"({"t":3})"));
        QVERIFY(plan.adaptations() == coachReaderJson("[4]"));
        QVERIFY(plan.upcomingWeek() == coachReaderJson("[5,6]"));
        QVERIFY(SmartPlanTodayRaw(Json::object()).progress() == Json::object());
        QVERIFY(SmartPlanTodayRaw(Json::object()).upcomingWeek() == Json::array());
        // A list in the place of today throws, although a missing today is a normal case; the
        // reader does not mix up the two.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, SmartPlanTodayRaw(coachReaderJson(R"({"today":[]})")).today());

        // Both counts use the lenient rule: the text "40" gives 40, and 12.5 is cut to 12.
        const AvailableTextbook book = AvailableTextbook::fromJson(
            coachReaderJson(R"({"textbook_code":"HAR","textbook_name":"Harrison","chapter_count":"40","matched_topics_count":12.5})"));
        QCOMPARE(QStringList({book.textbookCode, book.textbookName}), QStringList({"HAR", "Harrison"}));
        QCOMPARE(QList<qint64>({book.chapterCount, book.matchedTopicsCount}), QList<qint64>({40, 12}));

        // The two raw strings are joined by the compiler into one JSON text, so the comma at the
        // end of the first piece is needed.
        const ProjectionsSnapshot p = ProjectionsSnapshot::fromJson(coachReaderJson(
            R"({"target":0.9,"daily_mcq_throughput":"80","days_remaining":50,"days_required_bottleneck":70.5,"feasible":true,"bottleneck_topic_id":"t2","average_p_known":"0.4",)"
            R"("projections":[{"topic_id":"t2","topic_name":"Renal","p_known":0.3,"attempts_needed":"25","days_to_target":9,"p_correct_next":"0.35"}]})"));
        QCOMPARE(p.target, 0.9);
        QCOMPARE(p.dailyMcqThroughput, 80);
        QCOMPARE(p.daysRemaining, std::optional<qint64>(50));
        // 70.5 days are cut to 70 and not rounded up.
        QCOMPARE(p.daysRequiredBottleneck, std::optional<qint64>(70));
        QCOMPARE(p.feasible, std::optional<bool>(true));
        QCOMPARE(p.bottleneckTopicId, std::optional<QString>(QStringLiteral("t2")));
        QCOMPARE(p.averagePKnown, 0.4);
        const TopicProjection& t = p.projections.first();
        QCOMPARE(QStringList({t.topicId, t.topicName}), QStringList({"t2", "Renal"}));
        QCOMPARE(t.pKnown, 0.3);
        // The attempts accept the text "25", while days_to_target beside them has to be a JSON
        // number, which is why only the first is quoted in the input.
        QCOMPARE(t.attemptsNeeded, 25);
        QCOMPARE(t.daysToTarget, std::optional<qint64>(9));
        QCOMPARE(t.pCorrectNext, 0.35);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, ProjectionsSnapshot::fromJson(coachReaderJson(R"({"projections":{}})")));

        const WeeklyDigestRaw d(coachReaderJson(
            R"({"window":{"start_ymd":"2026-12-14","end_ymd":"2026-12-20","days":"7"},"totals":{"a":1},"accuracy":{"b":2},"daily":[{"d":1},3],)"
            R"("mood_counts":{"calm":2},"top_topics":[{"t":1}],"streak":3,"best_streak":"9","highlights":["h"],"watch_outs":[false],"next_focus":"Renal"})"));
        QCOMPARE(QStringList({d.startYmd(), d.endYmd(), d.nextFocus()}), QStringList({"2026-12-14", "2026-12-20", "Renal"}));
        QCOMPARE(QList<qint64>({d.days(), d.streak(), d.bestStreak()}), QList<qint64>({7, 3, 9}));
        QVERIFY(d.totals() == coachReaderJson(R"({"a":1})"));
        QVERIFY(d.accuracy() == coachReaderJson(R"({"b":2})"));
        // The 3 in the list is not an object and is dropped, so one day is left.
        QCOMPARE(d.daily().size(), 1);
        QVERIFY(d.moodCounts() == coachReaderJson(R"({"calm":2})"));
        QCOMPARE(d.topTopics().size(), 1);
        QCOMPARE(d.highlights(), QStringList{"h"});
        // A boolean in a list of texts becomes its word, so the entry is kept and not skipped.
        QCOMPARE(d.watchOuts(), QStringList{"false"});
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, WeeklyDigestRaw(coachReaderJson(R"({"window":"w"})")).days());

        // The numbers of the nested score object end up directly in the result. raw and time_min
        // come as texts and accuracy_pct as a real, and all three are read.
        const MockDebriefResult m = MockDebriefResult::fromJson(coachReaderJson(
            R"({"score":{"raw":"120","attempted":180,"accuracy_pct":66.5,"time_min":"150.5"},"topic_breakdown":[{"topic_name":"Renal","attempted":20,"correct":"12","accuracy_pct":60,"severity":"high"},"x"],)"
            R"("rank_estimate":"4000-6000","five_things":["a",2],"next_72_hours":"N","long_term_pattern":"L","source":"ai"})"));
        QCOMPARE(QList<qint64>({m.raw, m.attempted}), QList<qint64>({120, 180}));
        QCOMPARE(m.accuracyPct, 66.5);
        QCOMPARE(m.timeMin, 150.5);
        QCOMPARE(QStringList({m.rankEstimate, m.next72Hours, m.longTermPattern, m.source}), QStringList({"4000-6000", "N", "L", "ai"}));
        QCOMPARE(m.fiveThings, (QStringList{"a", "2"}));
        // The stray "x" after the topic is skipped, and the good entry stays.
        QCOMPARE(m.topicBreakdown.size(), 1);
        const MockDebriefTopic& mt = m.topicBreakdown.first();
        QCOMPARE(QStringList({mt.topicName, mt.severity}), QStringList({"Renal", "high"}));
        QCOMPARE(QList<qint64>({mt.attempted, mt.correct}), QList<qint64>({20, 12}));
        QCOMPARE(mt.accuracyPct, 60.0);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, MockDebriefResult::fromJson(coachReaderJson(R"({"score":[1]})")));
    }

    void liteModels() {
        // needs_setup stops the reading early: the task and the phase are in the reply, yet both
        // stay empty in the result.
        const BrainLiteToday setup = BrainLiteToday::fromJson(coachReaderJson(R"({"needs_setup":true,"tasks":[{"task_id":"x"}],"phase":"p"})"));
        QVERIFY(setup.needsSetup && setup.tasks.isEmpty() && setup.phase.isEmpty() && !setup.readiness);
        // The word "true" is not the literal, so this reply is not taken as a setup request and
        // the rest of it is read.
        const BrainLiteToday today = BrainLiteToday::fromJson(coachReaderJson(
            R"({"needs_setup":"true","days_remaining":12.7,"streak":{"current":3,"at_risk":"yes"},"tasks":[{"priority":"2"},{"type":null,"standalone_instructions":"A","instructions":"B","estimated_minutes":20},{"type":"mcq","instructions":"B"}]})"));
        QVERIFY(!today.needsSetup);
        QCOMPARE(today.daysRemaining, 12);
        QVERIFY(!today.readiness);
        QCOMPARE(today.streak->current, 3);
        // "yes" is no literal true either, so the streak is not at risk.
        QVERIFY(!today.streak->atRisk);
        QCOMPARE(today.tasks.at(0).type, QStringLiteral("reading"));
        // The priority is the text "2", which does not count as a number here, so the default 1 is
        // used. The first task also has no type and no minutes and gets "reading" and 30.
        QCOMPARE(today.tasks.at(0).priority, 1);
        QCOMPARE(today.tasks.at(0).estimatedMinutes, 30);
        // standalone_instructions goes before instructions when both are there: "A" wins over "B".
        // The third task has only the plain key, and that one is then used.
        QCOMPARE(today.tasks.at(1).instructions, QStringLiteral("A"));
        QCOMPARE(today.tasks.at(1).estimatedMinutes, 20);
        QCOMPARE(today.tasks.at(2).instructions, QStringLiteral("B"));
        QCOMPARE(today.tasks.at(2).type, QStringLiteral("mcq"));

        const BrainLiteWeekly week = BrainLiteWeekly::fromJson(coachReaderJson(R"({"activity_mix":{"reading":40,"mcq":"12","video":null}})"));
        QCOMPARE(week.stats.totalMinutes, 0);
        QVERIFY(!week.stats.mcqAccuracy);
        QCOMPARE(week.activityMix.value("reading"), 40);
        // The default -1 tells a stored 0 from a missing key: activities with a text or a null as
        // minutes stay in the map and count as 0.
        QCOMPARE(week.activityMix.value("mcq", -1), 0);
        QCOMPARE(week.activityMix.value("video", -1), 0);
    }

    // The Lite models, each key in its own field.
    void liteFieldsInTheirPlace() {
        // The exam object is spread over flat fields of the result, so its name, type, date and
        // subject sit beside the plan's own date.
        const BrainLiteToday t = BrainLiteToday::fromJson(coachReaderJson(
            R"({"needs_setup":false,"date":"2026-12-19","phase":"build","days_remaining":40,"daily_minutes":120,"total_estimated_minutes":95,"plan_version_hash":"h1",)"
            R"("exam":{"name":"NEET PG","type":"pg","date":"2027-03-01","subject":"all"},)"
            R"("readiness":{"overall_percentage":1,"topics_mastered":2,"topics_strong":3,"topics_developing":4,"topics_weak":5,"topics_critical":6,"topics_untouched":7,"coverage_percentage":8,"universe_size":9},)"
            R"("streak":{"current":4,"at_risk":true},)"
            R"("tasks":[{"task_id":"k1","type":"revision","topic_id":"t1","topic_name":"Renal","reason":"weak","priority":2,"estimated_minutes":45,"composite":"7","instructions":"Read"}]})"));
        QCOMPARE(QStringList({t.date, t.phase, t.planVersionHash, t.examName, t.examType, t.examDate, t.subject}),
                 QStringList({"2026-12-19", "build", "h1", "NEET PG", "pg", "2027-03-01", "all"}));
        QCOMPARE(QList<qint64>({t.daysRemaining, t.dailyMinutes, t.totalEstimatedMinutes}), QList<qint64>({40, 120, 95}));
        // The nine numbers run from 1 to 9 in the order of the keys, so a swapped pair would show
        // up as two numbers out of place.
        const BrainLiteReadiness& r = *t.readiness;
        QCOMPARE(QList<qint64>({r.overallPercentage, r.topicsMastered, r.topicsStrong, r.topicsDeveloping, r.topicsWeak, r.topicsCritical,
                                r.topicsUntouched, r.coveragePercentage, r.universeSize}),
                 QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
        QCOMPARE(t.streak->current, 4);
        QVERIFY(t.streak->atRisk);
        const BrainLiteTask& k = t.tasks.first();
        QCOMPARE(QStringList({k.taskId, k.type, *k.topicId, k.topicName, k.reason, k.instructions}), QStringList({"k1", "revision", "t1", "Renal", "weak", "Read"}));
        // composite is sent as the text "7" and reads as 0, because a number written as text does
        // not count here; the other two are JSON numbers.
        QCOMPARE(QList<qint64>({k.priority, k.estimatedMinutes, k.composite}), QList<qint64>({2, 45, 0}));
        // A missing topic id is absent and not empty, so it must be checked before it is
        // dereferenced as above.
        QVERIFY(!BrainLiteTask::fromJson(Json::object()).topicId);
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, BrainLiteToday::fromJson(coachReaderJson(R"({"exam":"pg"})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, BrainLiteToday::fromJson(coachReaderJson(R"({"streak":3})")));

        const BrainLiteWeekly w = BrainLiteWeekly::fromJson(coachReaderJson(
            R"({"week_start":"2026-12-14","week_end":"2026-12-20","stats":{"days_studied":5,"total_minutes":600,"sessions_count":9,"topics_touched":7,"mcqs_attempted":80,"mcq_accuracy":64.9},)"
            R"("top_topics":[{"topic_name":"Renal","minutes":90,"sessions":3,"last_self_rating":"good"},"x"],"ai_summary":"S","ai_encouragement":"E","ai_next_week_focus":["Cardio",1]})"));
        QCOMPARE(QStringList({w.weekStart, w.weekEnd, w.aiSummary, w.aiEncouragement}), QStringList({"2026-12-14", "2026-12-20", "S", "E"}));
        QCOMPARE(QList<qint64>({w.stats.daysStudied, w.stats.totalMinutes, w.stats.sessionsCount, w.stats.topicsTouched, w.stats.mcqsAttempted}),
                 QList<qint64>({5, 600, 9, 7, 80}));
        // 64.9 is cut to 64; the accuracy is optional, so a week without it is not shown as 0
        // percent.
        QCOMPARE(w.stats.mcqAccuracy, std::optional<qint64>(64));
        QCOMPARE(w.topTopics.size(), 1);
        QCOMPARE(w.topTopics.first().topicName, QStringLiteral("Renal"));
        QCOMPARE(QList<qint64>({w.topTopics.first().minutes, w.topTopics.first().sessions}), QList<qint64>({90, 3}));
        QCOMPARE(w.topTopics.first().lastSelfRating, std::optional<QString>(QStringLiteral("good")));
        // The number in the list becomes the text "1" and is not dropped.
        QCOMPARE(w.aiNextWeekFocus, (QStringList{"Cardio", "1"}));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, BrainLiteWeekly::fromJson(coachReaderJson(R"({"stats":[]})")));
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, BrainLiteWeekly::fromJson(coachReaderJson(R"({"ai_next_week_focus":"x"})")));
    }

    // Every optional key of a study-log entry in its place, and the speciality of a setup.
    void liteOptionalKeys() {
        // topicId and brainTaskId are left unset, and their keys are then missing from the text
        // below, while "timed" is written even though it was not set.
        StudyLogEntry e;
        e.activityType = QStringLiteral("video");
        e.durationMinutes = 40;
        e.topicName = QStringLiteral("Renal");
        e.source = QStringLiteral("timer");
        e.startedAt = QDateTime(QDate(2026, 12, 19), QTime(8, 0), Qt::UTC);
        e.endedAt = QDateTime(QDate(2026, 12, 19), QTime(8, 40), Qt::UTC);
        e.selfRating = QStringLiteral("easy");
        // One of the two counts is enough to write mcq_data, and the other then appears as null.
        e.mcqQuestionsAttempted = 10;
        // The keys are not in alphabetical order, so the comparison also fixes the order in which
        // toJson() adds them.
        QCOMPARE(QString::fromStdString(e.toJson().dump()),
                 QStringLiteral(R"({"activity_type":"video","duration_minutes":40,"topic_name":"Renal","source":"timer","started_at":"2026-12-19T08:00:00.000Z",)"
                                R"("ended_at":"2026-12-19T08:40:00.000Z","timed":false,"self_rating":"easy","mcq_data":{"questions_attempted":10,"questions_correct":null}})"));
        LiteSetup setup;
        // target_speciality is written only when it is set; the setup in liteBodies() leaves it
        // out and has no such key.
        setup.targetSpeciality = QStringLiteral("Radiology");
        setup.notificationTime = QStringLiteral("07:30");
        QCOMPARE(QString::fromStdString(setup.toJson()["exam"].dump()), QStringLiteral(R"({"type":"","name":"","subject":"","target_speciality":"Radiology"})"));
        QCOMPARE(QString::fromStdString(setup.toJson()["preferences"]["notification_time"].dump()), QStringLiteral(R"("07:30")"));
    }

    // The bodies the client writes for the Lite log and setup.
    void liteBodies() {
        StudyLogEntry minimal;
        minimal.activityType = QStringLiteral("reading");
        minimal.durationMinutes = 25;
        // The optional is set but holds an empty text, so "topic_id":"" is written. An entry whose
        // topicId is never set has no such key.
        minimal.topicId = QString();
        QCOMPARE(QString::fromStdString(minimal.toJson().dump()), QStringLiteral(R"({"activity_type":"reading","duration_minutes":25,"topic_id":"","timed":false})"));
        StudyLogEntry full;
        full.activityType = QStringLiteral("mcq");
        full.brainTaskId = QStringLiteral("bt-1");
        full.durationMinutes = 30;
        full.topicId = QStringLiteral("t1");
        full.topicName = QStringLiteral("Cardiology");
        full.startedAt = QDateTime(QDate(2026, 12, 19), QTime(8, 0), Qt::UTC);
        full.timed = true;
        full.mcqQuestionsAttempted = 20;
        full.mcqQuestionsCorrect = 15;
        // brain_task_id comes last although it was assigned second: the order is that of toJson()
        // and not that of the assignments.
        QCOMPARE(QString::fromStdString(full.toJson().dump()),
                 QStringLiteral(R"({"activity_type":"mcq","duration_minutes":30,"topic_id":"t1","topic_name":"Cardiology","started_at":"2026-12-19T08:00:00.000Z","timed":true,"mcq_data":{"questions_attempted":20,"questions_correct":15},"brain_task_id":"bt-1"})"));

        LiteSetup setup;
        setup.examType = QStringLiteral("NEET-PG");
        // The hours are a real number, so the whole value 3 is written as 3.0.
        setup.dailyHours = 3;
        setup.studySources = {QStringLiteral("notes")};
        // Preferences that were not set are written as 0 or as an empty text and are not left out.
        // The exam date is different: without a value its key is missing.
        QCOMPARE(QString::fromStdString(setup.toJson().dump()),
                 QStringLiteral(R"({"exam":{"type":"NEET-PG","name":"","subject":""},"preferences":{"daily_hours":3.0,"study_days_per_week":0,"session_length_minutes":0,"notification_time":""},"standalone":{"study_sources":["notes"]}})"));
        setup.dailyHours = 2.5;
        setup.examDate = QDateTime(QDate(2027, 1, 10), QTime(0, 0), Qt::UTC);
        // The JSON is built anew after the changes, since the text compared above shows the setup
        // as it was before them.
        const Json written = setup.toJson();
        QCOMPARE(QString::fromStdString(written["preferences"]["daily_hours"].dump()), QStringLiteral("2.5"));
        // Once it is set, the date stands between name and subject, at a fixed place in the exam
        // object.
        QCOMPARE(QString::fromStdString(written["exam"].dump()), QStringLiteral(R"({"type":"NEET-PG","name":"","date":"2027-01-10T00:00:00.000Z","subject":""})"));
    }
};

REGISTER_TEST(CoachReadersTest);
#include "coach_readers_test.moc"
