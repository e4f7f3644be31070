#include <QSignalSpy>
#include <QTest>

#include "app/modules/exam_report/store/exam_report_load.h"
#include "tests/app/modules/test_store/test_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using test_store_testing::Answer;
using test_store_testing::StoreWorld;

namespace {

Answer reportOf(const char* userExamId, int mark) {
    return Answer::json(200, QStringLiteral(R"({"userExamId":"%1","mymark":%2,"mark":600,"correctAnswers":30})")
                                 .arg(QLatin1String(userExamId))
                                 .arg(mark)
                                 .toUtf8());
}

// Runs the load to its end.
void settle(ExamReportLoad& load) {
    load.load();
    QVERIFY(QTest::qWaitFor([&] { return load.phase() != ExamReportLoad::Phase::loading; }, 5000));
}

}  // namespace

// The report screen's load through the shared test store: it ends ready with this attempt's
// figures, or failed (with a retry) — never loading forever, never with another attempt's.
class ExamReportLoadTest : public QObject {
    Q_OBJECT
    std::unique_ptr<StoreWorld> world_;

private slots:
    void init() { world_ = std::make_unique<StoreWorld>(); }
    void cleanup() { world_.reset(); }

    void loadsBothReports() {
        world_->on("GET", "/getAnalysis/ue1", reportOf("ue1", 116));
        world_->on("GET", "/getFirstRankAnalysis2/ex1", Answer::json(200, R"({"mymark":560,"mark":600})"));
        ExamReportLoad load(world_->store.get(), "ue1", "ex1");
        QSignalSpy phases(&load, &ExamReportLoad::phaseChanged);
        settle(load);
        QCOMPARE(load.phase(), ExamReportLoad::Phase::ready);
        QCOMPARE(load.report()->mymark, std::optional<qint64>(116));
        QCOMPARE(load.rankOne()->mymark, std::optional<qint64>(560));
        QCOMPARE(phases.size(), 2);  // loading, ready
    }

    // A failed rank-1 request keeps the store from publishing; the retry then succeeds.
    void failureThenRetry() {
        world_->on("GET", "/getAnalysis/ue1", reportOf("ue1", 40));
        world_->on("GET", "/getFirstRankAnalysis2/ex1", {Answer::json(404, "{}"), Answer::json(200, R"({"mymark":500})")});
        ExamReportLoad load(world_->store.get(), "ue1", "ex1");
        settle(load);
        QCOMPARE(load.phase(), ExamReportLoad::Phase::failed);
        QVERIFY(!load.report());
        settle(load);
        QCOMPARE(load.phase(), ExamReportLoad::Phase::ready);
        QCOMPARE(load.report()->mymark, std::optional<qint64>(40));
    }

    // A slow server: each reply comes late, or a try hangs until the client gives up on it and
    // tries again. The spinner ends by the load's bound however the two requests' tries add up
    // (the retry is offered then), and a report that still comes afterwards is shown.
    void aSlowServerEndsTheSpinnerByTheBound_data() {
        QTest::addColumn<QList<Answer>>("own");
        QTest::addColumn<QList<Answer>>("rankOne");
        QTest::addColumn<QList<ExamReportLoad::Phase>>("phases");
        using P = ExamReportLoad::Phase;
        const Answer hang = Answer::fail(testing_support::FakeTransport::Fault::Hang);
        const Answer late = reportOf("ue1", 72).after(25'000);
        const Answer lateRank = Answer::json(200, R"({"mymark":560})").after(25'000);
        QTest::newRow("late replies") << QList<Answer>{late} << QList<Answer>{lateRank} << QList<P>{P::loading, P::ready};
        QTest::newRow("one hung try each, then late replies")
            << QList<Answer>{hang, late} << QList<Answer>{hang, lateRank} << QList<P>{P::loading, P::failed, P::ready};
        QTest::newRow("the rank-1 request never answers")
            << QList<Answer>{late} << QList<Answer>{hang, hang, hang} << QList<P>{P::loading, P::failed};
    }
    void aSlowServerEndsTheSpinnerByTheBound() {
        QFETCH(QList<Answer>, own);
        QFETCH(QList<Answer>, rankOne);
        QFETCH(QList<ExamReportLoad::Phase>, phases);
        world_->on("GET", "/getAnalysis/ue1", own);
        world_->on("GET", "/getFirstRankAnalysis2/ex1", rankOne);
        ExamReportLoad load(world_->store.get(), "ue1", "ex1");
        QList<ExamReportLoad::Phase> seen;
        qint64 failedAfter = -1;
        const qint64 start = world_->clock.nowMs();
        connect(&load, &ExamReportLoad::phaseChanged, &load, [&](ExamReportLoad::Phase phase) {
            seen << phase;
            if (phase == ExamReportLoad::Phase::failed) failedAfter = world_->clock.nowMs() - start;
        });
        load.load();
        QTest::qWaitFor([&] { return seen == phases; }, 10000);
        QTest::qWait(100);
        QCOMPARE(seen, phases);
        if (failedAfter >= 0) QVERIFY2(failedAfter <= ExamReportLoad::boundMs(), qPrintable(QString::number(failedAfter)));
        if (phases.last() == ExamReportLoad::Phase::ready) QCOMPARE(load.report()->mymark, std::optional<qint64>(72));
    }

    void offlineFailsWithoutRequests() {
        world_->goOffline();
        ExamReportLoad load(world_->store.get(), "ue1", "ex1");
        settle(load);
        QCOMPARE(load.phase(), ExamReportLoad::Phase::failed);
        QCOMPARE(world_->net.requests.size(), 0);
    }

    // The shared store still holds another attempt's report when this one's load fails: the
    // screen must not show those figures as this attempt's.
    void neverShowsAnotherAttempt() {
        world_->on("GET", "/getAnalysis/ue2", reportOf("ue2", 300));
        world_->on("GET", "/getFirstRankAnalysis2/ex1", Answer::json(200, R"({"mymark":560})"));
        testing_support::awaitTask(world_->store->analysis("ue2", "ex1"));
        QCOMPARE(world_->store->examReport()->mymark, std::optional<qint64>(300));
        world_->on("GET", "/getAnalysis/ue1", Answer::json(500, "{}"));
        ExamReportLoad load(world_->store.get(), "ue1", "ex1");
        settle(load);
        QCOMPARE(load.phase(), ExamReportLoad::Phase::failed);
        QVERIFY(!load.report());

        // The store's copy of this attempt (from an earlier visit) is used when a reload fails.
        world_->goOffline();
        ExamReportLoad earlier(world_->store.get(), "ue2", "ex1");
        settle(earlier);
        QCOMPARE(earlier.phase(), ExamReportLoad::Phase::ready);
        QCOMPARE(earlier.report()->mymark, std::optional<qint64>(300));
    }

    void belongsTo_data() {
        QTest::addColumn<QString>("reportId");  // "-": none
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("mine");
        QTest::newRow("same id") << "ue1" << false << true;
        QTest::newRow("other id, just published") << "ue2" << true << false;
        QTest::newRow("no id, published by this load") << "-" << true << true;
        QTest::newRow("no id, held from before") << "-" << false << false;
        QTest::newRow("empty id, published") << "" << true << true;
    }
    void belongsTo() {
        QFETCH(QString, reportId);
        QFETCH(bool, published);
        QFETCH(bool, mine);
        ExamReport report;
        if (reportId != QLatin1String("-")) report.userExamId = reportId;
        QCOMPARE(ExamReportLoad::belongsTo(report, "ue1", published), mine);
    }
};

REGISTER_TEST(ExamReportLoadTest);
#include "exam_report_load_test.moc"
