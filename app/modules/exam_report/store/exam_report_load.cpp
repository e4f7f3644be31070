/*
 * Fetches an attempt's report through the shared test store and copies it out. `load` numbers each
 * run, arms a time limit and starts the coroutine `run`, which waits for the store and takes the
 * result if `belongsTo` accepts it. The run number keeps an outdated run or timer from failing a
 * newer one.
 */
#include "app/modules/exam_report/store/exam_report_load.h"

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/http/resilient_future.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/modules/test_store/test_store.h"

ExamReportLoad::ExamReportLoad(TestCategoryStore* store, QString userExamId, QString examId, QObject* parent)
    : QObject(parent), store_(store), userExamId_(std::move(userExamId)), examId_(std::move(examId)) {}

bool ExamReportLoad::belongsTo(const ExamReport& report, const QString& userExamId, bool publishedByThisLoad) {
    // An id in the report settles the matter, even against a publication seen during this load.
    if (report.userExamId && !report.userExamId->isEmpty()) return *report.userExamId == userExamId;
    return publishedByThisLoad;
}

qint64 ExamReportLoad::boundMs() {
    qint64 total = 0;
    for (int index = 0; index < ResilientFuture::kTries; ++index) {
        total += resilient_http_shim::kTimeoutMs;
        // No pause follows the last try, so n tries add n timeouts and n - 1 pauses.
        if (index + 1 < ResilientFuture::kTries) total += ResilientFuture::pauseAfterTry(index);
    }
    return total;
}

void ExamReportLoad::load() {
    if (phase_ == Phase::loading) return;
    // Entered even when the next check fails at once: `setPhase` is silent on an unchanged phase,
    // so a retry from `failed` would otherwise emit nothing.
    setPhase(Phase::loading);
    if (!store_ || userExamId_.isEmpty()) {
        setPhase(Phase::failed);
        return;
    }
    const quint64 run = ++run_;
    // Whatever the load waits on below (a reply, a check of the connection), the spinner ends.
    Clock::singleShot(boundMs(), this, [this, run] {
        if (run == run_ && phase_ == Phase::loading) setPhase(Phase::failed);
    });
    startTask(QStringLiteral("ExamReportLoad"), this->run(store_, userExamId_, examId_, run));
}

QCoro::Task<void> ExamReportLoad::run(QPointer<TestCategoryStore> store, QString userExamId, QString examId, quint64 run) {
    QPointer<ExamReportLoad> self(this);
    // Shared between the lambda and this coroutine, so the flag outlives whichever of them ends
    // first.
    auto published = std::make_shared<bool>(false);
    // Connected before the request starts, so a report published early in it is not missed.
    const QMetaObject::Connection watch =
        connect(store.data(), &TestCategoryStore::changed, this, [published](TestCategoryStore::Field field) {
            if (field == TestCategoryStore::Field::examReport) *published = true;
        });
    auto task = store->analysis(userExamId, examId);
    co_await std::move(task);
    if (!self) co_return;
    disconnect(watch);
    // The run number is not asked here: a late report of this attempt is still welcome after a
    // timeout or during a retry.
    if (store && store->examReport() && belongsTo(*store->examReport(), userExamId, *published)) {
        report_ = store->examReport();
        // The store publishes both reports together, so its rank-1 report is of the same load.
        rankOne_ = store->examReport2();
        setPhase(Phase::ready);
    } else if (run == run_) {
        // An earlier run may already have brought the report; then a newest run that ends without
        // one leaves it on screen.
        setPhase(report_ ? Phase::ready : Phase::failed);
    }
}

void ExamReportLoad::setPhase(Phase phase) {
    if (phase_ == phase) return;
    phase_ = phase;
    emit phaseChanged(phase);
}
