/*
 * Starts one sandbox server, signs in its demo student and lets both tests send real requests
 * through that one session. One test reads the cards of a seeded question and compares figures
 * between services; the other creates a note card, a doubt and a report. If a check in
 * initTestCase fails, Qt Test runs neither of them.
 */
#include <QTest>

#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/question_insights/faculty_doubt_service.h"
#include "app/services/question_insights/question_insight_services.h"
#include "app/services/question_insights/question_report_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/services/question_insights/student_note_cards_service.h"
#include "tests/app/study_services/study_world.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using testing_support::awaitTask;
using testing_support::SandboxApiRoot;

// The question cards and actions against the sandbox: the insight card and the time tag tell the
// same cohort story, and the student's cards and actions answer for a seeded question.
class QuestionInsightSandboxTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StudyWorld> world_;
    // Filled after world_ and released before it.
    std::unique_ptr<SandboxApiRoot> sandbox_;

private slots:
    void initTestCase() {
        world_ = std::make_unique<StudyWorld>();
        world_->useRealNetwork();
        sandbox_ = std::make_unique<SandboxApiRoot>();
        // The token below comes from the running server, so a failed start has to stop the setup
        // here.
        QVERIFY(sandbox_->started());
        const QString token = sandbox_->demoToken();
        QVERIFY(!token.isEmpty());
        world_->signIn(token);
    }
    // Undoes the setup in reverse order. Resetting a pointer that was never filled does nothing,
    // so this also works when the setup stopped early.
    void cleanupTestCase() {
        sandbox_.reset();
        world_.reset();
    }

    void cardsOfASeededQuestion() {
        const QString id = QStringLiteral("q-card-001");
        QuestionInsightsService insights;
        const auto card = awaitTask(insights.fetch(id));
        QVERIFY(card);
        QuestionStatsService statsService;
        const QuestionStats stats = awaitTask(statsService.get(id));
        QCOMPARE(card->totalAttempts, qint64(stats.totalAttempts));
        // The card keeps a fraction and the stats hold a whole percent, so the card's figure is
        // rounded first: 61.5 would have to match 62.
        QCOMPARE(qRound(card->accuracyPct), stats.accuracyPercent);
        QCOMPARE(card->correctOption.value_or(QString()), QStringLiteral("B"));
        double sum = 0;
        for (double share : card->distribution) sum += share;
        // Rounded shares need not add up to exactly 100: three of 33.3 give 99.9, which qRound
        // still takes to 100.
        QCOMPARE(qRound(sum), 100);
        // The trap has to be a wrong option, so it may not equal the correct B.
        QVERIFY(card->trapOption && *card->trapOption != QStringLiteral("B"));
        QVERIFY(!awaitTask(insights.fetch(QStringLiteral("no-such-question"))));

        // A temporary lives to the end of the full expression, so the service outlasts the wait
        // for its own task.
        QVERIFY(awaitTask(MyQuestionHistoryService().fetch(id)));
        QVERIFY(awaitTask(PeerCompareService().fetch(id)));
        QVERIFY(awaitTask(WrongPatternsService().fetch(id)));
        const auto discussion = awaitTask(DiscussionPreviewService().fetch(id));
        QVERIFY(discussion && discussion->isEmpty());
        const auto related = awaitTask(RelatedMcqsService().fetch(id));
        QVERIFY(related);
        for (const auto& mcq : *related) QVERIFY(!mcq.mcqDisplayId.isEmpty());
    }

    void actionsOnASeededQuestion() {
        // The same note text goes in twice, once through questionForNote and once unchanged.
        const auto card = awaitTask(StudentNoteCardsService().create(StudentNoteCardsService::questionForNote(QStringLiteral("V4R for RV")),
                                                                     QStringLiteral("V4R for RV"), QStringLiteral("My notes"),
                                                                     QStringLiteral("q-card-001"), QString()));
        QVERIFY(card);
        QCOMPARE(card->questionId, QStringLiteral("q-card-001"));
        QVERIFY(awaitTask(FacultyDoubtService().submit(DoubtCategory::explanationUnclear, QStringLiteral("Why not V1?"), QString(),
                                                       QStringLiteral("q-card-001")))
                    .ok);
        QVERIFY(awaitTask(QuestionReportService().submit(QStringLiteral("q-card-001"), QString(), QStringLiteral("Question"),
                                                         ReportReason::typo, QStringLiteral("lead name")))
                    .ok);
    }
};

REGISTER_TEST(QuestionInsightSandboxTest);
#include "question_insight_sandbox_test.moc"
