/*
 * Drives the study services over real connections, with a new StudyWorld and a new SandboxProcess
 * for each test. init() builds both, points two environment variables at the sandbox, reloads
 * ServiceRoots and signs in; the login needs the process running and the fake transport already
 * gone. The tests create their services without passing an address or a token, so they lean on
 * that process-wide state. cleanup() puts the variables back and reloads the roots before it drops
 * the process and the world. Within a test, ids from one answer feed the next call, so a failed
 * QVERIFY returns before later lines use a missing value.
 */
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/custom_modules/custom_module_hub_services.h"
#include "app/services/custom_modules/custom_module_quick_create_service.h"
#include "app/services/custom_modules/custom_module_share_services.h"
#include "app/services/mock/exam_series_list_service.h"
#include "app/services/mock/mock_exam_smart_service.h"
#include "app/services/mock/mock_schedule_service.h"
#include "app/services/mock/rank_prediction_service.h"
#include "app/services/practice/daily_plan_service.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The practice and mock services against the sandbox, over real connections: the figures
// follow what the student does (a restart opens a fresh session, registration is remembered).
class StudySandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;
    // Declared after world_, so even without cleanup() the process object is destroyed before the
    // world is.
    std::unique_ptr<SandboxProcess> sandbox_;
    // The two variables as they stood before init() changed them. A null value means the variable
    // was not set at all.
    QByteArray oldApiRoot_;
    QByteArray oldPredictionRoot_;

    // Logs in with a plain request to the sandbox's base URL, not through ServiceRoots, and
    // returns the token of the reply as text. It needs a started sandbox_; init() checks that the
    // result is not empty.
    QString signIn() {
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
            HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
        return json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    }
    static void restoreEnv(const char* name, const QByteArray& old) {
        // Null and empty differ here: a variable that did not exist must be removed again, because
        // leaving it as an empty string would still count as set.
        if (old.isNull()) qunsetenv(name);
        else qputenv(name, old);
    }

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        // The StudyWorld constructor installs a fake transport and a virtual clock, so this has to
        // run before the first request, which is the login below.
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxProcess>();
        QVERIFY(sandbox_->start());
        // Saved before the qputenv calls below overwrite them; read any later, cleanup() would
        // restore the sandbox's own addresses.
        oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
        oldPredictionRoot_ = qgetenv("PELSKORA_PREDICTION_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        // Rank prediction has a root of its own, under /predict on the sandbox's base URL, beside
        // the API root set above.
        qputenv("PELSKORA_PREDICTION_ROOT", (sandbox_->baseUrl().toString() + QStringLiteral("/predict")).toUtf8());
        // The variables changed after the program started, so the roots are loaded again before a
        // service asks for one.
        ServiceRoots::reload();
        const QString token = signIn();
        QVERIFY(!token.isEmpty());
        // Replaces the made-up "tok-1" that the StudyWorld constructor stored with the token the
        // sandbox issued.
        world_->signIn(token);
    }
    void cleanup() {
        restoreEnv("PELSKORA_API_ROOT", oldApiRoot_);
        restoreEnv("PELSKORA_PREDICTION_ROOT", oldPredictionRoot_);
        // Has to follow both restores; reloading earlier would keep the address of a sandbox that
        // is about to stop.
        ServiceRoots::reload();
        sandbox_.reset();
        world_.reset();
    }

    // restart() comes first because its session id is the reference value: getActive() must then
    // report that same session in progress, not merely some session.
    void practiceSessionAndInsights() {
        PracticeOverviewService overview;
        // Built on overview, which is declared first and so outlives it.
        PracticeAiSurfaces surfaces(overview);
        const QString exam = QStringLiteral("exam-card-t1");
        const PracticeRestartResult restarted = awaitTask(overview.restart(exam));
        QVERIFY(restarted.ok);
        QVERIFY(restarted.sessionId && !restarted.sessionId->isEmpty());
        const PracticeState state = awaitTask(overview.getActive(exam));
        QCOMPARE(state.status, PracticeStatus::inProgress);
        QCOMPARE(state.stats->sessionId, *restarted.sessionId);
        QCOMPARE(state.stats->totalQuestions, 10);
        QVERIFY(!awaitTask(surfaces.getRecommendation(exam)).isEmpty());
        QVERIFY(awaitTask(surfaces.getPrediction(exam)).available);
        QCOMPARE(awaitTask(surfaces.getDifficulty(exam)).buckets.size(), 3);
        // An exam id the sandbox does not know reads as "not started"; it is not reported as an
        // error.
        QCOMPARE(awaitTask(overview.getActive(QStringLiteral("no such exam"))), PracticeState::notStarted());
    }

    void plansAndSmartPick() {
        const auto plan = awaitTask(McqBankPlanService().today());
        QVERIFY(plan && !plan->items.isEmpty());
        // The check above has already shown that items is not empty, so index 0 exists.
        QVERIFY(plan->items[0].examId);
        const auto refreshed = awaitTask(StudyPlanService().today(true));
        QVERIFY(refreshed && !refreshed->items.isEmpty());
        const auto picks = awaitTask(McqBankSmartPickService().fetch(5));
        QVERIFY(picks);
        // The number asked for comes back exactly: fetch(5) gives 5 items, neither fewer nor more.
        QCOMPARE(picks->items.size(), 5);
    }

    void scheduledMocksAndBundles() {
        MockScheduleService schedules;
        const QList<MockScheduleData> list = awaitTask(schedules.list(20));
        QVERIFY(!list.isEmpty());
        // Takes the first schedule whose registration is enabled. The iterator points into list,
        // so list must stay alive and unchanged while open is used.
        const auto open = std::find_if(list.begin(), list.end(), [](const MockScheduleData& s) { return s.registration.enabled; });
        QVERIFY(open != list.end());
        // Must hold before registering, or the check after registerFor() would prove nothing.
        QVERIFY(!open->isRegistered);
        QVERIFY(awaitTask(schedules.registerFor(open->id)));
        // Fetches the list again and looks at the same position, so it relies on both replies
        // having the same order. value() gives a default-built entry, not an out-of-bounds read,
        // if the second list is shorter.
        QVERIFY(awaitTask(schedules.list(20)).value(int(open - list.begin())).isRegistered);
        QVERIFY(awaitTask(schedules.leaderboard(open->id)));

        const auto series = awaitTask(ExamSeriesListService().fetch(QStringLiteral("cat-mocks")));
        QVERIFY(series && !series->tests.isEmpty());
        const auto home = awaitTask(MockExamSmartService().homeBundle(QString(), QStringLiteral("neet")));
        QVERIFY(home && home->performance);
    }

    void rankPredictionRoot() {
        RankPredictionService service;
        const RankInsightsBundle bundle = awaitTask(service.bundle(412));
        // All four parts have to be present in the bundle; the zone is dereferenced on the next
        // line.
        QVERIFY(bundle.zone && bundle.topper && bundle.density && bundle.plan);
        QCOMPARE(bundle.zone->currentZone, QStringLiteral("SAFE"));
        // The first argument comes back as the attempted count: 90 in, 90 out.
        QCOMPARE(awaitTask(service.mockAnalysis(90, 61))->attempted, qint64(90));
    }

    // Custom modules the server assembles: a ready-made kind, a request in words, chosen
    // questions; a fresh module's hub; a share imported back; templates.
    void customModules() {
        // The module made here, made->id, is the subject of the insight, reattempt, regenerate and
        // share checks further down, so the order of the blocks matters.
        CustomModuleQuickCreateService quick;
        const auto daily = awaitTask(quick.preview(QuickCreateType::dailyPractice));
        // Two levels of failure are told apart throughout this test: an empty result, and a result
        // that is there but has ok false.
        QVERIFY(daily && daily->ok);
        QCOMPARE(daily->totalQuestions, qint64(10));  // the quick set of 10 its card promises
        const auto made = awaitTask(quick.create(QuickCreateType::dailyPractice));
        QVERIFY(made && made->ok && !made->id.isEmpty());
        QCOMPARE(made->preview->totalQuestions, qint64(10));

        const auto understood = awaitTask(quick.previewPrompt(QStringLiteral("12 hard questions on Nephrology")));
        QVERIFY(understood && understood->ok);
        // The count and the difficulty are both taken out of the sentence: "12 hard questions on
        // Nephrology" gives 12 and "hard", with at least one topic.
        QCOMPARE(understood->questionCount, qint64(12));
        QCOMPARE(understood->difficulty, std::optional<QString>(QStringLiteral("hard")));
        QVERIFY(!understood->topics.isEmpty());
        const auto vague = awaitTask(quick.createFromPrompt(QStringLiteral("something good please")));
        // A request too vague to act on is still answered: ok is false and a hint says something
        // to the student. value_or turns a missing hint into an empty string, which fails the
        // check.
        QVERIFY(vague && !vague->ok && !vague->hint.value_or(QString()).isEmpty());
        const auto picked = awaitTask(quick.createFromQuestionIds({QStringLiteral("q-card-001"), QStringLiteral("q-card-002"), QStringLiteral("nope")}, {}));
        QVERIFY(picked && picked->ok);
        // Three ids were sent and "nope" matches no question, so it is left out and the module is
        // made from the other 2.
        QCOMPARE(picked->preview->totalQuestions, qint64(2));

        // A module nobody has sat: nothing to follow up, everything to reattempt.
        const auto insight = awaitTask(CustomModuleInsightService().get(made->id));
        QVERIFY(insight && insight->ok);
        QCOMPARE(insight->numberOfQuestions, qint64(10));
        QCOMPARE(insight->insight.nextAction, QStringLiteral("attempt_first"));
        // No attempt, no topic accuracy: nothing of another paper's answers stands in.
        QVERIFY(insight->topicBreakdown.isEmpty());
        const auto counts = awaitTask(CustomModuleReattemptService().preview(made->id));
        QVERIFY(counts && counts->ok && !counts->hasAttempts);
        QCOMPARE(counts->countFor(QStringLiteral("all")), qint64(10));
        // With no attempt, both counts cover the whole module: "all" is 10 and "unattempted" is
        // 10.
        QCOMPARE(counts->countFor(QStringLiteral("unattempted")), qint64(10));
        CustomModuleRegenerateService regenerate;
        const auto offer = awaitTask(regenerate.preview(made->id));
        QVERIFY(offer && offer->ok && !offer->canRegenerate);
        QCOMPARE(offer->strategy, QStringLiteral("not_yet"));
        // Refused in the same way as the offer says: the result is there with ok false. Contrast
        // the next line, where an unknown module id gives no result at all.
        QVERIFY(!awaitTask(regenerate.create(made->id))->ok);
        QVERIFY(!awaitTask(CustomModuleInsightService().get(QStringLiteral("ct-someone-else"))));

        CustomModuleShareService shares;
        const auto share = awaitTask(shares.create(made->id));
        QVERIFY(share && share->ok && !share->shareId.isEmpty());
        const auto shared = awaitTask(shares.preview(share->shareId));
        QVERIFY(shared && shared->ok);
        QCOMPARE(shared->testName, made->preview->name);
        QCOMPARE(shared->numberOfQuestions, qint64(10));
        QCOMPARE(shared->creatorName, QStringLiteral("Dr. Asha Menon"));
        const auto imported = awaitTask(shares.importShare(share->shareId));
        // Importing makes a separate module, so its id must differ from the one that was shared.
        QVERIFY(imported && imported->ok && imported->id != made->id);
        // The count is read through a new preview: one import so far, so 1.
        QCOMPARE(awaitTask(shares.preview(share->shareId))->importedCount, qint64(1));
        // A share that cannot be opened still gives a result, with the reason in errorMessage. The
        // whole sentence is compared, so a change of wording fails here.
        QCOMPARE(awaitTask(shares.preview(QStringLiteral("shr-expired")))->errorMessage,
                 std::optional<QString>(QStringLiteral("This share has expired. Ask the sender to share again.")));
        QCOMPARE(awaitTask(shares.preview(QStringLiteral("shr-404")))->errorMessage,
                 std::optional<QString>(QStringLiteral("Share link not found — it may have been revoked.")));

        CustomModuleTemplatesService templates;
        const QList<CustomModuleTemplate> list = awaitTask(templates.list());
        QVERIFY(list.size() >= 3);
        for (const CustomModuleTemplate& t : list) {
            // Each template is really submitted, including those expected to be refused, and even
            // a refusal must give a result. Of the templates that need no picking, just
            // tpl-rapid-revision is checked for its question count; for the others an answer is
            // enough.
            const auto result = awaitTask(templates.create(t.id));
            QVERIFY(result);
            // A template that needs a chapter or topic is refused here: the builder makes it.
            if (t.needsPicking()) QVERIFY(!result->ok && !result->hint.value_or(QString()).isEmpty());
            else if (t.id == QLatin1String("tpl-rapid-revision")) QVERIFY(result->ok && result->preview->totalQuestions == t.questionCount);
        }
    }

private:
};

REGISTER_TEST(StudySandboxTest);
#include "study_sandbox_test.moc"
