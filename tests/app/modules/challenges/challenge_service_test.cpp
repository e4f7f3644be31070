/*
 * Exercises the challenge feature from its JSON readers, through the service's requests, up to the
 * widgets that show the results. The reader tests parse literal JSON directly; the others first
 * build a ChallengeWorld, register answers by method and path, and then either await a service
 * task or drive a widget until its reply has arrived. Widgets are not handed a service, yet their
 * requests land in the same fake transport, so the world has to exist before the widget. Checks
 * look at both ends: the values read from a reply and the body, query and count of the requests
 * recorded on the way.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QUrlQuery>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/store/challenge_source.h"
#include "app/modules/challenges/view/challenge_result_screen.h"
#include "app/modules/challenges/view/challenge_setup_sheet.h"
#include "app/modules/challenges/view/pressure_gap_screen.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_switch.h"
#include "app/widgets/sheet_parts.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using ChAnswer = FakeTransport::Answer;

namespace {

// Reduces a full API address to the path under which the fake files its answers and counts.
// QUrl::path() decodes percent escapes by default, so a tail holding "s%201" is keyed as "s 1".
QString chPath(const QString& tail) { return QUrl(ServiceRoots::apiRoot() + tail).path(); }

// A signed-in student, a fake server and a virtual clock.
struct ChallengeWorld {
    // The members are already built when this body runs, in declaration order, so the token is
    // written while the temporary storage exists.
    ChallengeWorld() {
        messenger.makeCurrent();
        Clock::setSource(&clock);
        // Retry pauses pass in virtual time, which is what lets submitTries demand exact gaps of
        // 400 and 1200 ms.
        clock.setAutoAdvance(true);
        // The submit test expects this value in the Authorization header exactly as stored, with
        // no scheme word before it.
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    // A destructor's body runs before its members are destroyed, so the global clock source is
    // cleared while the clock it points to is still alive.
    ~ChallengeWorld() { Clock::setSource(nullptr); }
    // Declared first so that it is built before the other members and destroyed after them.
    testing_support::TempStorage dirs;
    engine::Messenger messenger;
    VirtualClock clock;
    FakeTransport fake;
    ChallengeService service;
};

Json chJson(const char* text) { return json_kit::parse(QByteArray(text)); }

}  // namespace

// The wire models' readers and the service's replies, tries and errors.
class ChallengeServiceTest : public QObject {
    Q_OBJECT
private slots:
    // A numeric session id is turned into text, and a reply without a config still yields a
    // playable one: 20 questions, 30 seconds each, no global limit value and 3 lives.
    void startReplyDefaults() {
        const ChallengeSessionStart s = ChallengeSessionStart::fromJson(chJson(R"({"session_id": 7, "challenge_type": "sprint"})"));
        QCOMPARE(s.sessionId, QStringLiteral("7"));
        QCOMPARE(s.type, ChallengeType::sprint);
        QCOMPARE(s.config.questionCount, qint64(20));
        QCOMPARE(s.config.secondsPerQuestion, qint64(30));
        QCOMPARE(s.config.globalSeconds, qint64(0));
        QCOMPARE(s.config.lives, qint64(3));
        // Fractions are cut off, not rounded: 12.9 gives 12, where rounding would give 13.
        QCOMPARE(ChallengeConfig::fromJson(chJson(R"({"seconds_per_question": 12.9})")).secondsPerQuestion, qint64(12));
    }

    // The wire name must match exactly, case included. Anything else, or no name at all, falls
    // back to rapid fire instead of failing the whole reply.
    void typeReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("type");
        QTest::newRow("survival") << QByteArray(R"({"challenge_type": "survival"})") << int(ChallengeType::survival);
        QTest::newRow("capitals read as rapid fire") << QByteArray(R"({"challenge_type": "SURVIVAL"})") << int(ChallengeType::rapidFire);
        // There is a source kind named daily_challenge, but "daily" is no mode, so it takes the
        // fallback.
        QTest::newRow("daily reads as rapid fire") << QByteArray(R"({"challenge_type": "daily"})") << int(ChallengeType::rapidFire);
        QTest::newRow("missing") << QByteArray("{}") << int(ChallengeType::rapidFire);
        QTest::newRow("versus") << QByteArray(R"({"challenge_type": "versus"})") << int(ChallengeType::versus);
    }
    void typeReading() {
        QFETCH(QByteArray, json);
        // QTEST compares with the current row's column of that name, so the expected type needs no
        // QFETCH.
        QTEST(int(ChallengeSessionStart::fromJson(json_kit::parse(json)).type), "type");
    }

    // The five modes in their order: wire name (read back and written), title and label.
    void typeTable_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<QString>("label");
        QTest::newRow("rapid fire") << int(ChallengeType::rapidFire) << "rapid_fire" << "🔥 Rapid Fire";
        QTest::newRow("survival") << int(ChallengeType::survival) << "survival" << "💀 Survival";
        QTest::newRow("sprint") << int(ChallengeType::sprint) << "sprint" << "⚡ Sprint";
        QTest::newRow("streak master") << int(ChallengeType::streakMaster) << "streak_master" << "🎯 Streak Master";
        QTest::newRow("versus") << int(ChallengeType::versus) << "versus" << "📊 Versus Self";
    }
    void typeTable() {
        QFETCH(int, type);
        QFETCH(QString, wire);
        QFETCH(QString, label);
        QCOMPARE(challenge_type::wireName(ChallengeType(type)), wire);
        QCOMPARE(challenge_type::label(ChallengeType(type)), label);
        // The label has to equal emoji, one space and title, so changing one of the three texts
        // alone fails here.
        QCOMPARE(challenge_type::emoji(ChallengeType(type)) + QLatin1Char(' ') + challenge_type::title(ChallengeType(type)), label);
        // Feeds the written name back through the reader. A name changed only on the writing side
        // would be read as rapid fire and fail every row but the first.
        Json reply = Json::object();
        reply["challenge_type"] = wire.toStdString();
        QCOMPARE(int(ChallengeSessionStart::fromJson(reply).type), type);
    }

    void sourceTable_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("vozaza") << "vozaza" << "Vozaza Speed Round";
        QTest::newRow("mcq bank") << "mcq_bank" << "MCQ Bank Challenge";
        QTest::newRow("error book") << "error_book" << "Error Book Challenge";
        QTest::newRow("bookmarks") << "bookmarks" << "Bookmarks Challenge";
        QTest::newRow("ai recommended") << "ai_recommended" << "AI Recommended";
        QTest::newRow("daily challenge") << "daily_challenge" << "Daily Challenge";
    }
    // A fixed source is described by its kind alone; both ids stay unset, which keeps them out of
    // the start request.
    void sourceTable() {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        const ChallengeSource s = ChallengeSource::fixed(kind);
        QCOMPARE(s.kind, kind);
        QCOMPARE(s.title, title);
        QVERIFY(!s.sourceId && !s.topicId);
    }

    // Mock and module ids travel in sourceId, while a topic's id travels in topicId with sourceId
    // unset. The start request writes the two under different keys, so they are not
    // interchangeable.
    void namedSources() {
        const ChallengeSource mock = ChallengeSource::mockWrong(QStringLiteral("m1"), QStringLiteral("Grand Mock 2"));
        QCOMPARE(mock.kind, QStringLiteral("mock_wrong"));
        QCOMPARE(mock.title, QStringLiteral("Grand Mock 2 — Wrong Answers"));
        QCOMPARE(mock.sourceId, std::optional<QString>(QStringLiteral("m1")));
        QVERIFY(!mock.topicId);
        const ChallengeSource module = ChallengeSource::customModule(QStringLiteral("cm1"), QStringLiteral("Renal"));
        QCOMPARE(module.kind, QStringLiteral("custom_module"));
        QCOMPARE(module.title, QStringLiteral("Renal Challenge"));
        QCOMPARE(module.sourceId, std::optional<QString>(QStringLiteral("cm1")));
        const ChallengeSource topic = ChallengeSource::mcqTopic(QStringLiteral("t1"), QStringLiteral("Valves"));
        QCOMPARE(topic.kind, QStringLiteral("topic"));
        QCOMPARE(topic.title, QStringLiteral("Valves Challenge"));
        QVERIFY(!topic.sourceId);
        QCOMPARE(topic.topicId, std::optional<QString>(QStringLiteral("t1")));
    }

    void ghostRecommendationAndError() {
        const GhostOpponentData none = GhostOpponentData::fromJson(chJson("{}"));
        QCOMPARE(none.ghostName, QStringLiteral("Ghost"));
        QVERIFY(none.answers.isEmpty());
        // Of the three entries the bare 3 is dropped, leaving two. The time 7.8 is cut to 7.
        const GhostOpponentData ghost =
            GhostOpponentData::fromJson(chJson(R"({"ghost_name": "You, last week", "answers": [{"time_used": 7.8, "is_correct": true}, 3, {"is_correct": 1}]})"));
        QCOMPARE(ghost.answers.size(), 2);
        QCOMPARE(ghost.answers[0].timeUsed, qint64(7));
        QVERIFY(ghost.answers[0].isCorrect);
        QVERIFY(!ghost.answers[1].isCorrect);  // only the JSON true counts
        // Absent optional fields stay unset and an absent reason is empty, so a caller can tell a
        // missing question count from a count of 0.
        const ChallengeRecommendation bare = ChallengeRecommendation::fromJson(chJson(R"({"type": "sprint"})"));
        QCOMPARE(bare.type, ChallengeType::sprint);
        QVERIFY(bare.reason.isEmpty() && !bare.topic && !bare.questionCount);
        const ChallengeRecommendation full = ChallengeRecommendation::fromJson(chJson(R"({"reason": "Weak in renal", "topic": "Renal", "question_count": 15})"));
        QCOMPARE(full.type, ChallengeType::rapidFire);
        QCOMPARE(full.topic, std::optional<QString>(QStringLiteral("Renal")));
        QCOMPARE(full.questionCount, std::optional<qint64>(15));
        QCOMPARE(ChallengeException(404, QStringLiteral("Not found")).toString(), QStringLiteral("ChallengeException(404): Not found"));
    }

    void questionReading() {
        // The reply mixes two spellings of its keys. The empty formatted text gives way to the
        // plain one, and topicName wins over topic_name when both are present.
        const ChallengeQuestion q = ChallengeQuestion::fromJson(chJson(
            R"({"id": "q1", "questionText": "Plain", "question_text_formatted": "", "optionsData": [{"answer_title": "a"}, "junk", {"value": "c"}],
                "correctOption": "C", "topic_name": "Valves", "topicName": "Heart", "question_image": ["", "u1", 3], "question_tables": "x"})"));
        QCOMPARE(q.id, QStringLiteral("q1"));
        QCOMPARE(q.textDisplay(), QStringLiteral("Plain"));
        // "junk" is dropped, but letters follow the position in the received list: the entries at
        // 0 and 2 become A and C, not A and B. Relabelling after the drop would make the correct
        // option "C" point at nothing.
        QCOMPARE(q.options.size(), 2);
        QCOMPARE(q.options[0].label, QStringLiteral("A"));
        QCOMPARE(q.options[1].label, QStringLiteral("C"));
        QCOMPARE(q.options[1].text, QStringLiteral("c"));
        QCOMPARE(q.topicName, QStringLiteral("Heart"));
        // Within a list, the empty string and the number 3 are skipped and only "u1" is kept.
        QCOMPARE(q.images, QStringList{QStringLiteral("u1")});
        QVERIFY(q.tables.isEmpty());
        // Wrong shapes are not all forgiven: a plain string for question_tables reads as an empty
        // list, but a plain string for question_image throws, and the error passes out through the
        // reader of the whole session.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 ChallengeSessionStart::fromJson(chJson(R"({"questions": [{"_id": "q", "question_image": "one.png"}]})")));
    }

    void summaryReading() {
        // Here the figures sit inside "result", while the personal best flag and the achievements
        // stand beside it. The 7 among the achievements is dropped because it is not text.
        const ChallengeResultSummary a = ChallengeResultSummary::fromJson(
            chJson(R"({"result": {"score": 40, "accuracy": 66.5, "challenge_type": "survival"}, "personal_best_broken": true, "achievements_earned": ["streak_5", 7]})"));
        QCOMPARE(a.score, qint64(40));
        QVERIFY(a.personalBestBroken);
        QCOMPARE(a.achievementsEarned, QStringList{QStringLiteral("streak_5")});
        QCOMPARE(a.type, ChallengeType::survival);
        // Without a "result" object the figures are read from the top level. The text "yes" does
        // not count as true.
        const ChallengeResultSummary b = ChallengeResultSummary::fromJson(chJson(R"({"score": 9, "total_correct": 3, "personal_best_broken": "yes"})"));
        QCOMPARE(b.score, qint64(9));
        QCOMPARE(b.totalCorrect, qint64(3));
        QVERIFY(!b.personalBestBroken);
        // Fields are filled by position: question, chosen option, correct option, correctness,
        // seconds, timed out, skipped. The last two are both bool, so swapping them would compile
        // and only show in the JSON below.
        ChallengeAnswer timedOut{QStringLiteral("q1"), QString(), QStringLiteral("B"), false, 30, true, false};
        const Json w = timedOut.toJson();
        QVERIFY(w["selected_option"] == "");
        QVERIFY(w["timed_out"] == true);
        // Comparing the dumped text also pins the order of the keys, which is the order of writing
        // and not alphabetical.
        QCOMPARE(QString::fromStdString(w.dump()),
                 QStringLiteral(R"({"question_id":"q1","selected_option":"","correct_option":"B","is_correct":false,"time_used_seconds":30,"timed_out":true,"skipped":false})"));
    }

    // The three tries of a submit: pauses of 400 and 1200 ms; 5xx goes on, 4xx stops at once.
    void submitTries_data() {
        QTest::addColumn<QList<ChAnswer>>("answers");
        QTest::addColumn<int>("requests");
        QTest::addColumn<qint64>("score");  // -1: it throws
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("reason");
        // Two failures use up two tries and the third succeeds, so three requests are made and the
        // score 12 is read from "data".
        QTest::newRow("500, 500, 200") << QList<ChAnswer>{ChAnswer::json(500, "{}"), ChAnswer::json(500, "{}"), ChAnswer::json(200, R"({"data": {"score": 12}})")}
                                       << 3 << qint64(12) << 0 << "" << "";
        QTest::newRow("422 with message and reason") << QList<ChAnswer>{ChAnswer::json(422, R"({"message": "Too late", "reason": "expired"})")} << 1 << qint64(-1)
                                                     << 422 << "Too late" << "expired";
        // With no JSON to take a message from, the text is built from the status code.
        QTest::newRow("409 not JSON") << QList<ChAnswer>{ChAnswer::json(409, "nope")} << 1 << qint64(-1) << 409 << "Submit failed (409)" << "";
        // A success status is not enough: an empty body is reported as an error that still carries
        // status 200.
        QTest::newRow("200 empty body") << QList<ChAnswer>{ChAnswer::json(200, "")} << 1 << qint64(-1) << 200 << "Empty response payload" << "";
        // One answer is registered but three requests are expected, because the fake repeats the
        // last answer of its list.
        QTest::newRow("three 500") << QList<ChAnswer>{ChAnswer::json(500, "{}")} << 3 << qint64(-1) << 500 << "Server error (500)" << "";
        // A gateway reply or a lost connection is tried again by the HTTP helpers (three times)
        // inside each of the submit's three tries, and reaches the submit as a network error.
        QTest::newRow("gateway 503") << QList<ChAnswer>{ChAnswer::json(503, "{}")} << 9 << qint64(-1) << 0 << "Network error: gateway 503" << "";
        // Only the beginning of the message is compared, so the transport's own wording after the
        // prefix is left open.
        QTest::newRow("no connection") << QList<ChAnswer>{ChAnswer::fail(FakeTransport::Fault::Connection)} << 9 << qint64(-1) << 0 << "Network error: " << "";
    }
    void submitTries() {
        QFETCH(QList<ChAnswer>, answers);
        QFETCH(int, requests);
        QFETCH(qint64, score);
        ChallengeWorld w;
        // The session id is passed below as "s 1"; the space has to be escaped for the request to
        // reach this path.
        w.fake.on("POST", chPath(QStringLiteral("/challenge/s%201/submit")), answers);
        const qint64 t0 = Clock::nowMs();
        try {
            const ChallengeResultSummary s = awaitTask(w.service.submitChallenge({}, 2, QStringLiteral("completed"), QStringLiteral("s 1")));
            // This also catches a missing exception: rows that must throw expect -1, which a
            // normally read summary will not match.
            QCOMPARE(s.score, score);
        } catch (const ChallengeException& e) {
            // The reverse case: an exception in a row that expects a score fails here, with the
            // error's text as the message.
            QVERIFY2(score == -1, qPrintable(e.toString()));
            QTEST(e.statusCode(), "status");
            QFETCH(QString, message);
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
            QFETCH(QString, reason);
            // An unset reason and an empty one count as the same in this comparison.
            QCOMPARE(e.reason().value_or(QString()), reason);
        }
        // Must come before the gaps are checked, since a failed comparison leaves the function and
        // so guards the indexes 1 and 2 below.
        QCOMPARE(w.fake.count("POST", chPath(QStringLiteral("/challenge/s%201/submit"))), requests);
        // Only rows with exactly three requests show the submit's own pauses; in the rows with 9,
        // the neighbouring requests belong to the inner tries.
        if (requests == 3) {
            QCOMPARE(w.fake.startTimes[1] - w.fake.startTimes[0], qint64(400));
            QCOMPARE(w.fake.startTimes[2] - w.fake.startTimes[1], qint64(1200));
        }
        QVERIFY(w.fake.startTimes.first() >= t0);
        const Json body = json_kit::parse(w.fake.requests.first().body);
        QVERIFY(body["best_streak"] == 2);
        QVERIFY(body["end_reason"] == "completed");
        QCOMPARE(w.fake.requests.first().headers.value("Authorization"), QByteArray("tok-1"));
    }

    void startRequest() {
        ChallengeWorld w;
        w.fake.on("POST", chPath(QStringLiteral("/challenge/start")),
                  ChAnswer::json(200, R"({"success": true, "data": {"session_id": "s9", "challenge_type": "versus", "questions": []}})"));
        const auto s = awaitTask(w.service.startChallenge(ChallengeType::survival, std::nullopt, std::nullopt, QStringLiteral("topic"), QStringLiteral("t1")));
        QVERIFY(s);
        // The type in the server's reply wins over the one asked for: survival was requested,
        // versus is returned.
        QCOMPARE(s->type, ChallengeType::versus);
        const Json body = json_kit::parse(w.fake.requests.last().body);
        // Unset optionals leave their keys out altogether; no null is written for the source id or
        // the ghost.
        QCOMPARE(QString::fromStdString(body.dump()), QStringLiteral(R"({"challenge_type":"survival","source_type":"topic","topic_id":"t1"})"));
        // The counterpart to an unset id: one that is set is written even with no characters in
        // it, because presence decides and not content.
        const auto mock = ChallengeSource::mockWrong(QString(), QStringLiteral("Mock"));
        awaitTask(w.service.startChallenge(ChallengeType::rapidFire, QStringLiteral("cohort"), mock.sourceId, mock.kind, mock.topicId));
        QCOMPARE(QString::fromUtf8(w.fake.requests.last().body),
                 QStringLiteral(R"({"challenge_type":"rapid_fire","source_type":"mock_wrong","source_id":"","ghost_type":"cohort"})"));
        // Registering the same method and path again replaces the earlier answer for the requests
        // that follow.
        w.fake.on("POST", chPath(QStringLiteral("/challenge/start")), ChAnswer::json(403, R"({"message": "Upgrade to play"})"));
        try {
            // A refused start throws with the server's message, and the reason stays unset when
            // the reply has none.
            awaitTask(w.service.startChallenge(ChallengeType::rapidFire, std::nullopt, std::nullopt, QStringLiteral("mcq_bank"), std::nullopt));
            QFAIL("no throw");
        } catch (const ChallengeException& e) {
            QCOMPARE(e.statusCode(), 403);
            QCOMPARE(e.message(), QStringLiteral("Upgrade to play"));
            QVERIFY(!e.reason());
        }
    }

    // The sheet's ghost: a switch whose chips wrap on a narrow sheet; the chosen ghost, drawn on
    // the accent tint, is kept while the switch is off but sent only while it is on.
    void setupSheetGhost() {
        ChallengeWorld w;
        w.fake.on("POST", chPath(QStringLiteral("/challenge/start")),
                  ChAnswer::json(200, R"({"data": {"session_id": "s1", "challenge_type": "rapid_fire", "questions": []}})"));
        const QString startPath = chPath(QStringLiteral("/challenge/start"));
        // Each call opens a new sheet, repeats the same clicks and presses start, with the switch
        // left on or turned off last. The checks inside return only from this lambda, so the
        // caller has to ask whether the test has failed.
        const auto startBody = [&](bool leaveOn) {
            // The fake's count runs on across both calls, so the wait below compares with the
            // number sent before this sheet.
            const int sent = w.fake.count("POST", startPath);
            ChallengeSetupSheet sheet(ChallengeSource::fixed(QStringLiteral("daily_challenge")));
            sheet.resize(420, 700);
            sheet.show();
            auto* toggle = sheet.findChild<KitSwitch*>(QStringLiteral("ghostSwitch"));
            QVERIFY(toggle && !toggle->isChecked());
            // While the switch is off the chips are not merely hidden; they do not exist yet.
            QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("ghost_cohort")));
            QTest::mouseClick(toggle, Qt::LeftButton);
            QVERIFY(sheet.ghostOn());
            QApplication::processEvents();
            // processEvents() alone does not deliver deletions deferred at this loop level.
            // Without this step, a lookup by name could still find widgets that have been
            // replaced.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* chips = sheet.findChild<QWidget*>(QStringLiteral("ghostChips"));
            QVERIFY(chips && chips->isVisible());
            auto* cohort = sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("ghost_cohort"));
            QVERIFY(cohort);
            QTest::mouseClick(cohort, Qt::LeftButton, {}, cohort->rect().center());
            QCOMPARE(sheet.ghostType(), QStringLiteral("cohort"));
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Four whole chips within the sheet's width: the last ones go onto a second line.
            chips = sheet.findChild<QWidget*>(QStringLiteral("ghostChips"));
            // The chips are looked up again after the click, since a pointer taken earlier may
            // belong to a row that has been rebuilt.
            const QList<sheet_parts::CtaButton*> all = chips->findChildren<sheet_parts::CtaButton*>();
            QCOMPARE(all.size(), 4);
            for (auto* chip : all) {
                // QRect::right() is left + width - 1, so a chip that exactly fills a row 400 wide
                // ends at 399 and still passes, while one pixel more fails.
                QVERIFY2(chip->geometry().right() < chips->width(), qPrintable(chip->label()));
                // Equal texts mean the label was not shortened to make the chip fit.
                QCOMPARE(chip->shownLabel(), chip->label());
                const bool chosen = chip->objectName() == QLatin1String("ghost_cohort");
                QCOMPARE(chip->kind(), chosen ? sheet_parts::CtaButton::Kind::outline : sheet_parts::CtaButton::Kind::ghost);
            }
            QVERIFY(all.last()->geometry().top() > all.first()->geometry().top());
            // Off and on again: the chip chosen before is still the chosen one.
            QTest::mouseClick(sheet.findChild<KitSwitch*>(QStringLiteral("ghostSwitch")), Qt::LeftButton);
            QVERIFY(!sheet.ghostOn());
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Either outcome is accepted: the row removed from the sheet, or kept but hidden.
            QVERIFY(!sheet.findChild<QWidget*>(QStringLiteral("ghostChips")) || !sheet.findChild<QWidget*>(QStringLiteral("ghostChips"))->isVisible());
            QTest::mouseClick(sheet.findChild<KitSwitch*>(QStringLiteral("ghostSwitch")), Qt::LeftButton);
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(sheet.findChild<sheet_parts::CtaButton*>(QStringLiteral("ghost_cohort"))->kind(), sheet_parts::CtaButton::Kind::outline);
            // Switching off last leaves cohort chosen but inactive, the state in which the request
            // must not carry a ghost type.
            if (!leaveOn) QTest::mouseClick(sheet.findChild<KitSwitch*>(QStringLiteral("ghostSwitch")), Qt::LeftButton);
            QTest::mouseClick(sheet.findChild<QAbstractButton*>(QStringLiteral("startButton")), Qt::LeftButton);
            // Waits for the request and for the end of the start as well. The sheet is a local
            // object, and leaving on the count alone could destroy it with the reply still
            // pending.
            QVERIFY(QTest::qWaitFor([&] { return w.fake.count("POST", startPath) > sent && !sheet.starting(); }));
        };
        startBody(false);
        // Without this return, the next check would read the body of a request that may never have
        // been sent.
        if (QTest::currentTestFailed()) return;
        QVERIFY(!json_kit::parse(w.fake.requests.last().body).contains("ghost_type"));
        startBody(true);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(json_kit::parse(w.fake.requests.last().body).value("ghost_type", std::string()), std::string("cohort"));
    }

    // Two presses of Enter before the first reply send one start request.
    void setupSheetStartsOnce() {
        ChallengeWorld w;
        const QString startPath = chPath(QStringLiteral("/challenge/start"));
        // The delay keeps the first start pending while the second key press is handled; an
        // immediate reply could let the test pass without any guard against a double start.
        w.fake.on("POST", startPath, ChAnswer::json(200, R"({"data": {"session_id": "s1", "questions": []}})").after(300));
        ChallengeSetupSheet sheet(ChallengeSource::fixed(QStringLiteral("daily_challenge")));
        sheet.show();
        QTest::keyClick(&sheet, Qt::Key_Return);
        QTest::keyClick(&sheet, Qt::Key_Return);
        QVERIFY(QTest::qWaitFor([&] { return !sheet.starting(); }));
        // Counted only after the start has ended, so a second request sent in the meantime would
        // be included.
        QCOMPARE(w.fake.count("POST", startPath), 1);
    }

    // The result's weekly board, asked for on demand: of 25 entries the first 10, in the order
    // received, a missing name as "Player".
    void resultBoardShowsTheFirstTen() {
        ChallengeWorld w;
        Json rows = Json::array();
        // Entry 2 is the one without a name. Scores fall from 99 to 75, so the order received is
        // also the order by rank.
        for (int i = 1; i <= 25; ++i) rows.push_back(i == 2 ? Json{{"rank", i}, {"score", 100 - i}} : Json{{"rank", i}, {"name", "P" + std::to_string(i)}, {"score", 100 - i}});
        w.fake.on("GET", chPath(QStringLiteral("/challenge/leaderboard/survival")), ChAnswer::json(200, QByteArray::fromStdString(Json{{"data", rows}}.dump())));
        ChallengeResultSummary summary;
        // The summary's type selects the board: the answer is registered for the survival path
        // only.
        summary.type = ChallengeType::survival;
        ChallengeResultScreen screen(summary);
        screen.resize(700, 900);
        screen.show();
        auto* button = screen.findChild<QAbstractButton*>(QStringLiteral("viewLeaderboardButton"));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QVERIFY(QTest::qWaitFor([&] { return screen.findChild<QWidget*>(QStringLiteral("weeklyBoard")) != nullptr; }));
        QCOMPARE(screen.findChild<KitText*>(QStringLiteral("boardName0"))->text(), QStringLiteral("P1"));
        QCOMPARE(screen.findChild<KitText*>(QStringLiteral("boardName1"))->text(), QStringLiteral("Player"));
        // Row names count from 0, so boardName9 is the tenth entry and boardName10 would be the
        // eleventh.
        QVERIFY(screen.findChild<KitText*>(QStringLiteral("boardName9")));
        QVERIFY(!screen.findChild<KitText*>(QStringLiteral("boardName10")));
    }

    // The recommendation card: the type's label, a topic chip only for a topic with text, the
    // fallback reason for an empty one; a "data" that is not an object reads the top level.
    void recommendationCard_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("reason");
        QTest::newRow("sprint on a topic") << QByteArray(R"({"data": {"type": "sprint", "reason": "Speed up", "topic": "Renal"}})") << "Recommended · Sprint"
                                           << "Renal" << "Speed up";
        QTest::newRow("empty topic and reason") << QByteArray(R"({"data": {"type": "versus", "reason": "", "topic": ""}})") << "Recommended · Versus Self"
                                                << "" << "Based on your recent challenge history.";
        // The top level holds no type or reason either, so the card shows the fallback mode and
        // the fallback text.
        QTest::newRow("data not an object") << QByteArray(R"({"data": [1]})") << "Recommended · Rapid Fire" << ""
                                            << "Based on your recent challenge history.";
    }
    void recommendationCard() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, topic);
        ChallengeWorld w;
        w.fake.on("GET", chPath(QStringLiteral("/challenge/recommended")), ChAnswer::json(200, reply));
        ChallengeRecommendationCard card(true);
        card.show();
        // The title appears only once the reply has been handled, so its presence marks the moment
        // the other texts can be checked.
        QVERIFY(QTest::qWaitFor([&] { return card.findChild<KitText*>(QStringLiteral("recommendationTitle")) != nullptr; }));
        QTEST(card.findChild<KitText*>(QStringLiteral("recommendationTitle"))->text(), "title");
        QTEST(card.findChild<KitText*>(QStringLiteral("recommendationReason"))->text(), "reason");
        auto* chip = card.findChild<KitText*>(QStringLiteral("recommendationTopic"));
        // Checks both directions: a chip missing for a real topic fails, and so does a chip shown
        // for an empty one.
        QCOMPARE(chip != nullptr, !topic.isEmpty());
        if (chip) QCOMPARE(chip->text(), topic);
    }

    void reads() {
        ChallengeWorld w;
        // The entry that is not an object is skipped, leaving one row instead of an error.
        w.fake.on("GET", chPath(QStringLiteral("/challenge/leaderboard/streak_master")), ChAnswer::json(200, R"({"data": [{"rank": 1}, "x"]})"));
        QCOMPARE(awaitTask(w.service.getLeaderboard(ChallengeType::streakMaster)).size(), 1);
        // Without a period argument the query item is left out entirely, not sent empty.
        QVERIFY(!QUrlQuery(w.fake.requests.last().url).hasQueryItem(QStringLiteral("period")));
        awaitTask(w.service.getLeaderboard(ChallengeType::streakMaster, QStringLiteral("weekly")));
        QCOMPARE(QUrlQuery(w.fake.requests.last().url).queryItemValue(QStringLiteral("period")), QStringLiteral("weekly"));
        w.fake.on("GET", chPath(QStringLiteral("/challenge/resumable")), ChAnswer::json(200, "{}"));
        // A reply with no session in it means there is nothing to resume, and the result is unset;
        // it is not read as a session made of defaults.
        QVERIFY(!awaitTask(w.service.getResumable()));
        w.fake.on("GET", chPath(QStringLiteral("/challenge/resumable")), ChAnswer::json(200, R"({"data": {"session_id": "s1", "questions": []}})"));
        const auto open = awaitTask(w.service.getResumable());
        QVERIFY(open);
        QCOMPARE(open->sessionId, QStringLiteral("s1"));
        // Unlike the resumable session, a null "data" here still gives a recommendation, filled
        // with the reader's defaults.
        w.fake.on("GET", chPath(QStringLiteral("/challenge/recommended")), ChAnswer::json(200, R"({"success": true, "data": null})"));
        const auto rec = awaitTask(w.service.getRecommendation());
        QVERIFY(rec);
        QCOMPARE(rec->type, ChallengeType::rapidFire);
        // History does not throw on a failed request: the result is an empty list, and the entry
        // in the body of the 500 reply is ignored.
        w.fake.on("GET", chPath(QStringLiteral("/challenge/history")), ChAnswer::json(500, R"({"data": [{"score": 1}]})"));
        QVERIFY(awaitTask(w.service.getHistory()).isEmpty());
        // Called without arguments, the history asks for 20 entries.
        QCOMPARE(QUrlQuery(w.fake.requests.last().url).queryItemValue(QStringLiteral("limit")), QStringLiteral("20"));
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for its Q_OBJECT
// code and test slots to be compiled in.
REGISTER_TEST(ChallengeServiceTest);
#include "challenge_service_test.moc"
