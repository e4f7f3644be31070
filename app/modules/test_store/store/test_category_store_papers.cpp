// The intents of TestCategoryStore that carry an MCQ test or practice from its start to its
// attempt history: user exams, history entries, papers, attempt lists, counts and the batched
// save of practice answers.
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/test_store/store/practice_answers.h"
#include "app/modules/test_store/store/test_store_frame.h"

namespace test_store_papers {

// The number of explanation tables over a paper, for the load's summary line.
int tableCount(const QList<ExamPaperDataModel>& paper) {
    int total = 0;
    // A question without a table list counts as zero, so three questions with two tables, no list
    // and one table give 3.
    for (const ExamPaperDataModel& question : paper) total += int(question.explanationTables.value_or(QList<Json>{}).size());
    return total;
}

QString flagText(bool on) {
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace test_store_papers

using namespace test_store_papers;

// A creation that fails empties `startExam`: a caller that reads the id from it never starts the
// attempt of an earlier creation. A refusal (a reply without "_id") stays there with its "err".
QCoro::Task<QString> TestCategoryStore::startCreateExam(QString examId, QString startTime, QString endTime,
                                                        bool isPractice, QString userExamType,
                                                        QString mainUserExamId) {
    // The coroutine may resume after the store is gone, so self guards the members after each
    // wait; the caller then receives an empty id.
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return QString();
    auto task = fetch<CreateExamModel>(
        {QStringLiteral("startExam"), QStringLiteral("Error fetching exam2: ")},
        [this, examId, startTime, endTime, isPractice, userExamType, mainUserExamId] {
            return api_.startExamTest(examId, startTime, endTime, isPractice, userExamType, mainUserExamId);
        });
    Outcome<CreateExamModel> outcome = co_await std::move(task);
    if (!self) co_return QString();
    // Stays empty when the creation fails, is superseded or is refused, so a caller can start an
    // attempt only when the returned id is not empty.
    QString id;
    if (outcome.result == Result::Ok) {
        qCDebug(lcTestStore).noquote() << QString::fromStdString(outcome.value->toJson().dump());
        // The id is copied out before the reply moves into startExam_; reading it from the outcome
        // afterwards would find a moved-from model.
        id = outcome.value->sId.value_or(QString());
        if (id.isEmpty()) qCDebug(lcTestStore).noquote() << "Error fetching exam2: the reply names no user exam";
        assign(startExam_, std::move(outcome.value), Field::startExam);
    } else if (outcome.result == Result::Failed) {
        assign(startExam_, std::optional<CreateExamModel>{}, Field::startExam);
    }
    changeLoading(-1);
    co_return id;
}

QCoro::Task<void> TestCategoryStore::onCreateTestHistoryCall(QString examId, QString testType) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    // The key carries the exam id, so entries for two exams do not overtake each other, while a
    // repeat for the same exam does. The lambda awaits the send and returns true only to give
    // fetch a value to carry.
    auto task = fetch<bool>({QStringLiteral("history:") + examId, QString()},
                            [this, examId, testType]() -> QCoro::Task<bool> {
                                auto send = api_.createContinueHistoryTest(examId, testType);
                                co_await std::move(send);
                                co_return true;
                            });
    // The outcome is dropped on purpose: no field depends on it, and a failed entry changes
    // nothing on the screen.
    co_await std::move(task);
    if (self) changeLoading(-1);
}

QCoro::Task<void> TestCategoryStore::onGetExamPaperDataApiCall(QString examId, bool forceRefresh) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "storeexam";
    // onPracticeExamPaperDataApiCall fills the same list under the same key, so the paper asked
    // for last is the one that stays.
    auto task = loadList<ExamPaperDataModel>(
        {QStringLiteral("examPaperData"), QStringLiteral("Error fetching testlist: ")},
        [this, examId, forceRefresh] { return api_.examQuestionPaperData(examId, forceRefresh); }, examPaperData_,
        Field::examPaperData);
    co_await std::move(task);
    // loadList has waited on the server, so the store has to be tested again before the summary
    // reads its list.
    if (!self) co_return;
    // Counts whatever the list holds once the load is over, so the line is written after a failed
    // load as well.
    qCDebug(lcTestStore).noquote() << QStringLiteral("[exam-load] questions=%1 tables=%2 forceRefresh=%3")
                                          .arg(examPaperData_.size()).arg(tableCount(examPaperData_)).arg(flagText(forceRefresh));
}

// Has a slot and a list of its own, apart from examPaperData_, so loading a practice paper neither
// overtakes nor replaces a test paper.
QCoro::Task<void> TestCategoryStore::onGetPracticeExamPaperDataApiCall(QString id, QString practiceType,
                                                                      bool forceRefresh) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "storeexam";
    auto task = loadList<ExamPaperDataModel>(
        {QStringLiteral("examPracticePaperData"), QStringLiteral("Error fetching testlist: ")},
        [this, id, practiceType, forceRefresh] { return api_.examPracticeQuestionPaperData(id, practiceType, forceRefresh); },
        examPracticePaperData_, Field::examPracticePaperData);
    co_await std::move(task);
    if (!self) co_return;
    qCDebug(lcTestStore).noquote() << QStringLiteral("[practice-load] questions=%1 tables=%2 forceRefresh=%3")
                                          .arg(examPracticePaperData_.size())
                                          .arg(tableCount(examPracticePaperData_))
                                          .arg(flagText(forceRefresh));
}

// Takes no id, yet writes examPaperData_; the key must stay equal to the one in
// onGetExamPaperDataApiCall, or a late reply to either could overwrite the newer paper.
QCoro::Task<void> TestCategoryStore::onPracticeExamPaperDataApiCall() {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "practicestoreexam";
    auto task = loadList<ExamPaperDataModel>({QStringLiteral("examPaperData"), QStringLiteral("Error fetching testlist: ")},
                                             [this] { return api_.practiceExamQuestionPaperData(); }, examPaperData_,
                                             Field::examPaperData);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onExamAttemptList(QString sid) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<McqExamData>({QStringLiteral("mcqExamData"), QString()},
                                   [this, sid] { return api_.allMcqExamAttemptList(sid); });
    Outcome<McqExamData> outcome = co_await std::move(task);
    if (!self) co_return;
    // The two assignments are not wrapped in beginStep and endStep, because one step would hide
    // the emptied state between them. A superseded call does not clear the history, since the
    // newer call may already have filled it.
    if (outcome.result != Result::Superseded) {
        // Observers see the history emptied, then the new one (a failure leaves it empty).
        assign(mcqExamData_, std::optional<McqExamData>{}, Field::mcqExamData);
        if (outcome.result == Result::Ok) assign(mcqExamData_, std::move(outcome.value), Field::mcqExamData);
    }
    changeLoading(-1);
}

QCoro::Task<void> TestCategoryStore::onAllExamAttemptList(QString examId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<ExamAttemptsModel>({QStringLiteral("examAttemptsModel"), QStringLiteral("Error fetching onAllExamAttemptList: ")},
                                         [this, examId] { return api_.allExamAttemptList(examId); });
    Outcome<ExamAttemptsModel> outcome = co_await std::move(task);
    if (!self) co_return;
    // Unlike onExamAttemptList, this goes straight from the old attempts to the new ones without
    // an empty state between; only a failure empties them.
    if (outcome.result == Result::Ok) assign(examAttemptsModel_, std::move(outcome.value), Field::examAttemptsModel);
    else if (outcome.result == Result::Failed) assign(examAttemptsModel_, std::optional<ExamAttemptsModel>{}, Field::examAttemptsModel);
    changeLoading(-1);
}

QCoro::Task<void> TestCategoryStore::mcqExamCounts(QString id, QString type) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    // Counts have their own loading counter, apart from the page's. It is raised after the
    // connection check, so the early return above has nothing to lower.
    changeCountLoading(+1);
    qCDebug(lcTestStore).noquote() << "counts of" << id;
    qCDebug(lcTestStore).noquote() << "test mode" << type;
    auto task = fetch<Json>({QStringLiteral("mcqExamCount"), QStringLiteral("Error fetching mcqExamCounts: "), false},
                            [this, id, type] { return api_.getCountTestMcqMode(id, type); });
    Outcome<Json> outcome = co_await std::move(task);
    if (!self) co_return;
    // Only a JSON object replaces the counts. After a failure, a superseded call or a reply such
    // as an array, the earlier counts stay on display.
    if (outcome.result == Result::Ok && outcome.value->is_object()) assign(mcqExamCount_, std::move(*outcome.value), Field::mcqExamCount);
    changeCountLoading(-1);
}

QCoro::Task<void> TestCategoryStore::onGetPracticeCountApiCall(QString id, QString practiceType, bool isCustom) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<PracticeCountModel>(
        {QStringLiteral("getPracticeCountData"), QString()},
        [this, id, practiceType, isCustom] { return api_.getQuestionCountForPractice(id, practiceType, isCustom); });
    Outcome<PracticeCountModel> outcome = co_await std::move(task);
    if (!self) co_return;
    // A failed or superseded load keeps the earlier counts, as in mcqExamCounts.
    if (outcome.result == Result::Ok) setCountPraticeDetails(std::move(*outcome.value));
    changeLoading(-1);
}

// ---- practice answers ------------------------------------------------------------------------

// The list changes in place: a screen that shows the answers redraws from its own answer, and a
// notification per tap would redraw every observer of the store for nothing (a new list, on
// disposing the practice, is announced).
void TestCategoryStore::onAns(ExamAnsModel answer) {
    beginStep();
    practice_answers::record(ansList_, std::move(answer));
    endStep();
}

QCoro::Task<void> TestCategoryStore::triggerAction() {
    // The batch is a separate list taken before any wait, so answers recorded while it is being
    // sent do not slip into it.
    QList<ExamAnsModel> batch = practice_answers::unsaved(ansList_);
    qCDebug(lcTestStore).noquote() << Clock::now().toString(Qt::ISODateWithMs) + QStringLiteral("===>") + QString::number(batch.size());
    qCDebug(lcTestStore) << "Triggering action: saving answers...";
    // With nothing new to save, no request goes out, so an idle practice costs only the two log
    // lines on each tick.
    if (batch.isEmpty()) co_return;
    auto task = sendAnswerBatch(std::move(batch), type_);
    co_await std::move(task);
}

// Both arguments are taken by value: the batch must survive the wait unchanged, and type_ may
// change before the reply arrives.
QCoro::Task<void> TestCategoryStore::sendAnswerBatch(QList<ExamAnsModel> batch, QString type) {
    QPointer<TestCategoryStore> self(this);
    // No exception leaves this method. A failed save is only logged, and as markSaved has not run,
    // its answers are still unsaved for the next tick.
    try {
        auto save = api_.saveExamQuestionsList(batch, type);
        const bool accepted = co_await std::move(save);
        if (!self) co_return;
        if (!accepted) {
            // Refused: the answers stay unsaved and go with the next batch.
            qCDebug(lcTestStore) << "Error while triggering action.";
            co_return;
        }
        qCDebug(lcTestStore) << "Successfully triggered action.";
        // Marks the batch that was sent, not whatever is unsaved by now. If three answers were
        // sent and a fourth came in during the wait, only the three are passed on and the fourth
        // waits for the next batch.
        practice_answers::markSaved(ansList_, batch);
    } catch (...) {
        // Touches no member, because the store may have been destroyed by the time the exception
        // arrives.
        qCDebug(lcTestStore).noquote() << "Exception occurred during action trigger: "
                                       << test_store_frame::errorText(std::current_exception());
    }
}

// The periodic save: a fresh ticker object per start, so that cancelling is deleting it (its
// pending tick goes with it) and a restart never leaves two ticks running.
void TestCategoryStore::startTimer() {
    // On the first start the pointer is null, and deleting null does nothing. The old ticker has
    // to go before the new one is stored, or its address would be lost and it would live on until
    // the store's end.
    delete saveTicker_.data();
    // Parented to the store, so the ticker cannot outlive it even when disposeStore is not called.
    auto* ticker = new QObject(this);
    saveTicker_ = ticker;
    armSaveTick(ticker);
}

// One tick 60 s from now; each tick starts a batch (without waiting for an earlier one) and arms
// the next.
void TestCategoryStore::armSaveTick(QObject* ticker) {
    QPointer<TestCategoryStore> self(this);
    Clock::singleShot(kPracticeSaveIntervalMs, ticker, [self, ticker] {
        // A tick counts only for the ticker that is current; one from an earlier start must
        // neither save nor arm a successor.
        if (!self || self->saveTicker_ != ticker) return;
        // Counting from startTimer, ticks come at about 60 s, 120 s and so on, so an answer given
        // at 70 s leaves with the second one.
        startTask(QStringLiteral("practice answer save"), self->triggerAction());
        self->armSaveTick(ticker);
    });
}

void TestCategoryStore::disposeStore() {
    qCDebug(lcTestStore) << "Disposing store...";
    // The ticker goes first, so no further tick starts a save on the emptied list. This method
    // sends nothing itself: a caller that wants the last answers kept has to call triggerAction
    // before it.
    delete saveTicker_.data();
    beginStep();
    // Assigned anew and not cleared in place as onAns would change it, because observers have to
    // be told that the practice is over.
    assign(ansList_, QList<ExamAnsModel>{}, Field::ansList);
    assign(qutestionList_, QList<test_data::TestData>{}, Field::qutestionList);
    endStep();
}
