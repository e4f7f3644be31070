/*
 * Starts a sandbox server, points the app's API root at it and calls the enrichment, study plan
 * and explain services over real connections. The set-up runs in a fixed order: the server has to
 * be up before its address is known, the roots are reloaded after the environment changes, and the
 * token has to be fetched before the world signs in with it. Cleaning up puts the environment
 * back, so later tests in the same process find the API root they had. The expected counts depend
 * on the sandbox's seeded data and change with it.
 */
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/enrichment/notes_ai_service.h"
#include "app/services/enrichment/notes_enrichment_service.h"
#include "app/services/enrichment/video_enrichment_service.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using testing_support::SandboxProcess;

// The lecture and notes enrichment, the video study plan and the notes explain against the
// sandbox over real connections, for the seeded lectures and notes of the demo student.
class EnrichmentSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<SandboxProcess> sandbox_;
    // Null when the variable was not set at all, which cleanup() tells apart from a variable set
    // to an empty value.
    QByteArray oldApiRoot_;

    // Logs in with a direct request to the sandbox's base URL instead of going through a service,
    // and reads the token from the reply. init() checks that the token is not empty, so a failed
    // login stops the test there.
    QString signIn() {
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/api/user/LoginWithOtp")),
            HttpHeaders{{"Content-Type", "application/json"}}, R"({"email":"demo.student@pelskora.test","userOTP":"1234"})"));
        return json_kit::textForm(json_kit::valueAt(json_kit::parse(reply.body), "token"));
    }
    QString origin() const { return sandbox_->baseUrl().toString(); }

private slots:
    void init() {
        world_ = std::make_unique<StudyWorld>();
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxProcess>();
        // Nothing below makes sense without a running server: the API root, the login and the
        // token all depend on it.
        QVERIFY(sandbox_->start());
        oldApiRoot_ = qgetenv("PELSKORA_API_ROOT");
        qputenv("PELSKORA_API_ROOT", sandbox_->apiRoot().toString().toUtf8());
        // The environment variable alone is not enough; the roots are read again here so that the
        // services use the sandbox's address.
        ServiceRoots::reload();
        const QString token = signIn();
        QVERIFY(!token.isEmpty());
        world_->signIn(token);
    }
    void cleanup() {
        // A variable that was not set has to be removed again, since putting back an empty value
        // would leave it defined.
        if (oldApiRoot_.isNull()) qunsetenv("PELSKORA_API_ROOT");
        else qputenv("PELSKORA_API_ROOT", oldApiRoot_);
        ServiceRoots::reload();
        sandbox_.reset();
        world_.reset();
    }

    void lectureEnrichmentAndPlan() {
        VideoEnrichmentService enrichment;
        // Looked up by the media URL on the sandbox's own origin, so the address changes with the
        // base URL and cannot be a constant.
        const auto found = awaitTask(enrichment.byUrl(origin() + QStringLiteral("/media/lectures/vid-card-1.mp4"), QStringLiteral("vid-card-1")));
        QVERIFY(found);
        // The lecture's own enrichment: one concept per chapter of the seeded lecture.
        QCOMPARE(found->conceptTimeline.size(), 2);
        QCOMPARE(found->conceptTimeline[1].conceptName, QStringLiteral("Reperfusion choices"));
        const auto hits = awaitTask(enrichment.searchTranscript(origin() + QStringLiteral("/media/lectures/vid-card-1.mp4"), QStringLiteral("reperfusion")));
        QVERIFY(!hits.isEmpty());
        QVERIFY(awaitTask(enrichment.explain(QStringLiteral("vid-card-1"), QString(), 90)));
        QVERIFY(awaitTask(enrichment.studySessionToday()));
        QVERIFY(!awaitTask(enrichment.findVideosForConcept(QStringLiteral("heart failure"))).isEmpty());
        const auto pattern = awaitTask(enrichment.facultyPattern(QStringLiteral("Dr. Arvind Pillai")));
        // The left side is tested first, so an absent pattern fails the check and is not
        // dereferenced.
        QVERIFY(pattern && pattern->videoCount >= 1);
        QVERIFY(!awaitTask(enrichment.facultyPattern(QStringLiteral("Nobody"))));
        // The answer has one entry per concept asked for, in the order asked: "reperfusion" is
        // matched at index 0, while "zzz" keeps its place at index 1 as unmatched.
        const auto matches = awaitTask(enrichment.matchPrerequisites({QStringLiteral("reperfusion"), QStringLiteral("zzz")}));
        QCOMPARE(matches.size(), 2);
        QVERIFY(matches[0].matched() && !matches[1].matched());

        VideoStudyPlanService plan;
        const auto bundle = awaitTask(plan.homeBundle());
        // Each section of the bundle can be absent on its own, so all four are checked before the
        // lines below dereference them.
        QVERIFY(bundle && bundle->plan && bundle->reviewDue && bundle->recommendations && bundle->mcqCorrelation);
        QVERIFY(!bundle->plan->items.isEmpty());
        QVERIFY(bundle->plan->totalEstMinutes() > 0);
        QCOMPARE(bundle->reviewDue->items.size(), 1);
        const auto today = awaitTask(plan.today());
        QVERIFY(today);
        // Asked for alone, today's plan has to have as many items as the one inside the bundle.
        QCOMPARE(today->items.size(), bundle->plan->items.size());
        // The result of the write is not checked; what counts is that the two lists below can
        // still be read after it.
        awaitTask(plan.upsertProgress(QStringLiteral("vid-card-2"), 120, 600, true));
        QVERIFY(awaitTask(plan.reviewDue()));
        QVERIFY(awaitTask(plan.recommendations()));
    }

    void notesEnrichmentAndExplain() {
        NotesEnrichmentService notes;
        const QString pdf = origin() + QStringLiteral("/media/pdf/cardiology-notes.pdf");
        const auto chapter = awaitTask(notes.chapter(pdf, QStringLiteral("note-card-1")));
        QVERIFY(chapter);
        QCOMPARE(chapter->totalPages, qint64(5));
        // The stated page total and the list of pages have to agree; both are five for the seeded
        // notes.
        QCOMPARE(chapter->pages.size(), 5);
        QVERIFY(awaitTask(notes.page(pdf, 2)));
        // A PDF that the sandbox does not know gives no chapter, not an empty one.
        QVERIFY(!awaitTask(notes.chapter(origin() + QStringLiteral("/media/pdf/none.pdf"))));

        NotesAiService ai;
        // Uses the first page's summary as the text to explain, which relies on the page count
        // checked above.
        const NotesAiResponse answer = awaitTask(ai.explain(AiExplainMode::clinical, QString(), chapter->pages[0].summary));
        QVERIFY(answer.success);
        QVERIFY(!answer.response.isEmpty());
        // The ask mode needs a question. Without one the call comes back unsuccessful, with a
        // message worded for the student.
        const NotesAiResponse refused = awaitTask(ai.explain(AiExplainMode::ask));
        QVERIFY(!refused.success);
        QCOMPARE(refused.error, std::optional<QString>(QStringLiteral("Type a question first")));
    }
};

REGISTER_TEST(EnrichmentSandboxTest);
#include "enrichment_sandbox_test.moc"
