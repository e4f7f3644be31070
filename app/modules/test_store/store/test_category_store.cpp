/*
 * Holds the plumbing that the store's intents share: change notification, loading flags, the
 * connectivity check, plain setters and the sign-out reset. A value is written through assign,
 * which moves it in and calls notify; that emits at once, or queues the field while a step is
 * open. Steps may nest, and the outermost endStep sends the queue. Code that awaits holds a
 * QPointer to the store, because the store may be destroyed before the coroutine resumes.
 */
#include "app/modules/test_store/store/test_category_store.h"

#include "app/helpers/clock.h"
#include "app/modules/test_store/store/test_store_frame.h"

namespace test_store_frame {

// Rethrowing is the way to get at the type inside an exception_ptr. Handlers are tried in order,
// so ApiFailure comes before the general std::exception. The pointer must not be null, since
// std::rethrow_exception has no defined behaviour for that; call this with
// std::current_exception() inside a catch block.
QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiFailure& failure) {
        return failure.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace test_store_frame

TestCategoryStore::TestCategoryStore(Host host, QObject* parent) : InternetStore(parent), host_(std::move(host)) {}

// The ticker is held through a QPointer, so this deletes nothing when no periodic save was started
// or the ticker is already gone.
TestCategoryStore::~TestCategoryStore() {
    delete saveTicker_.data();
}

// ---- notifications -------------------------------------------------------------------------

void TestCategoryStore::notify(Field field) {
    if (stepDepth_ == 0) {
        emit changed(field);
        return;
    }
    // A field is queued once, at the place of its first change: changes to testexam,
    // filtterTestExam and testexam again give two signals, in that order. Observers read the value
    // through its getter, so they see the last one.
    if (!pending_.contains(field)) pending_.append(field);
}

// A step groups the changes of one synchronous stretch of an intent: observers hear them after
// the last one, so a screen never draws a half-updated pair (a whole list and its shown copy).
void TestCategoryStore::beginStep() {
    ++stepDepth_;
}

void TestCategoryStore::endStep() {
    // Only the outermost step sends: with two steps open the depth falls from 2 to 1 and the queue
    // waits. Each beginStep needs its endStep, or later changes stay queued.
    if (--stepDepth_ > 0) return;
    // The queue is emptied before the first signal, and the loop runs over a local list. A slot
    // that changes the store in reply therefore cannot disturb this loop; the depth is already 0,
    // so its change is emitted at once.
    const QList<Field> fields = std::exchange(pending_, {});
    for (Field field : fields) emit changed(field);
}

// Callers pass a positive delta at the start and a negative one at the end. The signal goes out
// only when the flag flips: two overlapping requests take the count 0, 1, 2, 1, 0 and emit true at
// the first step and false at the last. The count is held at zero or above, so a surplus decrement
// cannot swallow the next request's start.
void TestCategoryStore::changeLoading(int delta) {
    const bool before = isLoading();
    loading_ = qMax(0, loading_ + delta);
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

void TestCategoryStore::changeCountLoading(int delta) {
    const bool before = isLoadingCountLoading();
    countLoading_ = qMax(0, countLoading_ + delta);
    if (before != isLoadingCountLoading()) emit isLoadingCountLoadingChanged(isLoadingCountLoading());
}

// Unlike the two counters above, this is a plain switch: the first call with false ends it,
// however many calls with true came before.
void TestCategoryStore::setAiSummaryLoading(bool on) {
    if (aiSummaryLoading_ == on) return;
    aiSummaryLoading_ = on;
    emit isLoadingAiSummaryChanged(on);
}

// ---- connectivity ----------------------------------------------------------------------------

QCoro::Task<bool> TestCategoryStore::online() {
    QPointer<TestCategoryStore> self(this);
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (...) {
        // The monitor could not answer: the flag keeps its last value.
        qCDebug(lcTestStore).noquote() << "connectivity check failed: "
                                       << test_store_frame::errorText(std::current_exception());
    }
    // self is tested first, so isConnected() is not called on a store destroyed during the wait;
    // the answer is then false.
    co_return self && isConnected();
}

QCoro::Task<bool> TestCategoryStore::onlineOrOpenOffline(QObject* view) {
    // The caller's widget can be closed while the check runs. The QPointer then yields null, and
    // openOffline receives that instead of a dangling pointer.
    QPointer<QObject> where(view);
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    const bool connected = co_await std::move(check);
    // A false result can also mean that the store is gone, in which case no route is opened.
    if (!self) co_return false;
    if (!connected) openOffline(where.data());
    co_return connected;
}

// An empty std::function throws when called, hence the test before the call.
void TestCategoryStore::openOffline(QObject* view) {
    // Offline the student can still read what was downloaded.
    if (host_.openRoute) host_.openRoute(view, offlineRoute());
}

// ---- setters ---------------------------------------------------------------------------------

void TestCategoryStore::setUserExamId(std::optional<QString> id) {
    assign(userExamId_, std::move(id), Field::userExamId);
}

void TestCategoryStore::setExamPracticePaperData(QList<ExamPaperDataModel> paper) {
    assign(examPracticePaperData_, std::move(paper), Field::examPracticePaperData);
}

void TestCategoryStore::setType(QString type) {
    // Setting the same type again stays silent, whereas the setters that go straight to assign
    // notify even when the value is equal.
    if (type_ == type) return;
    assign(type_, std::move(type), Field::type);
}

void TestCategoryStore::setQutestionList(QList<test_data::TestData> questions) {
    assign(qutestionList_, std::move(questions), Field::qutestionList);
}

void TestCategoryStore::setTodayQuizTest(QList<quiz_of_the_day::TestData> questions) {
    if (!getTodayQuizData_) return;
    // The quiz is edited as a copy and put back whole, so the change passes through assign and is
    // announced.
    std::optional<QuizModel> quiz = getTodayQuizData_;
    quiz->test = std::move(questions);
    assign(getTodayQuizData_, std::move(quiz), Field::getTodayQuizData);
}

void TestCategoryStore::setCountPraticeDetails(PracticeCountModel counts) {
    // assign deduces T from both the member and the value, so the bare model has to be wrapped in
    // an optional for the two to agree.
    assign(getPracticeCountData_, std::optional<PracticeCountModel>(std::move(counts)), Field::getPracticeCountData);
}

void TestCategoryStore::setReportPracticeCount(ReportPracticeCountModel counts) {
    assign(getReportPracticeCountData_, std::optional<ReportPracticeCountModel>(std::move(counts)),
           Field::getReportPracticeCountData);
}

void TestCategoryStore::setMockReportPracticeCount(ReportPracticeCountModel counts) {
    assign(getMockReportPracticeCountData_, std::optional<ReportPracticeCountModel>(std::move(counts)),
           Field::getMockReportPracticeCountData);
}

void TestCategoryStore::setCustomReportPracticeCount(ReportPracticeCountModel counts) {
    assign(getCustomReportPracticeCountData_, std::optional<ReportPracticeCountModel>(std::move(counts)),
           Field::getCustomReportPracticeCountData);
}

// ---- sign-out ----------------------------------------------------------------------------------

void TestCategoryStore::clearAll() {
    // Every run counter moves on, so a reply still on the way is dropped when it lands.
    for (auto it = runs_.begin(); it != runs_.end(); ++it) ++it.value();
    delete saveTicker_.data();
    // Parents and statuses have no Field, so they are cleared without a signal; appliedStatus then
    // reads "All" at each level.
    owners_.clear();
    statuses_.clear();
    // One step spans the whole reset, so a screen redrawing on the first signal already finds all
    // the values below emptied. Each field listed is announced, even one that was empty before. A
    // new value that belongs to the student needs its own line here.
    beginStep();
    assign(testcategory_, {}, Field::testcategory);
    assign(filtterTestcategory_, {}, Field::filtterTestcategory);
    assign(testsubcategory_, {}, Field::testsubcategory);
    assign(filtterTestSubcategory_, {}, Field::filtterTestSubcategory);
    assign(testtopic_, {}, Field::testtopic);
    assign(filtterTestTopic_, {}, Field::filtterTestTopic);
    assign(testexam_, {}, Field::testexam);
    assign(filtterTestExam_, {}, Field::filtterTestExam);
    assign(alltestexam_, {}, Field::alltestexam);
    assign(alltestcategory_, {}, Field::alltestcategory);
    assign(alltestcategoryLeaderBoard_, {}, Field::alltestcategoryLeaderBoard);
    assign(customtestcategory_, {}, Field::customtestcategory);
    assign(userExamId_, {}, Field::userExamId);
    assign(examPaperData_, {}, Field::examPaperData);
    assign(examPracticePaperData_, {}, Field::examPracticePaperData);
    assign(materExamPaperData_, {}, Field::materExamPaperData);
    assign(sectionExamPaperData_, {}, Field::sectionExamPaperData);
    assign(quizExamPaperData_, {}, Field::quizExamPaperData);
    assign(getSectionList_, {}, Field::getSectionList);
    assign(getTodayQuizData_, {}, Field::getTodayQuizData);
    assign(startExam_, {}, Field::startExam);
    assign(startMasterExam_, {}, Field::startMasterExam);
    assign(startSectionMasterExam_, {}, Field::startSectionMasterExam);
    assign(startQuizExam_, {}, Field::startQuizExam);
    assign(examAttemptsModel_, {}, Field::examAttemptsModel);
    assign(mcqExamData_, {}, Field::mcqExamData);
    // The counts return to an empty object, the same start value the member is declared with.
    assign(mcqExamCount_, Json::object(), Field::mcqExamCount);
    assign(getPracticeCountData_, {}, Field::getPracticeCountData);
    assign(userAnswerExam_, {}, Field::userAnswerExam);
    assign(userAnswerMasterExam_, {}, Field::userAnswerMasterExam);
    assign(userCustomAnswerExam_, {}, Field::userCustomAnswerExam);
    assign(quizAnswerExam_, {}, Field::quizAnswerExam);
    assign(testQuePallete_, {}, Field::testQuePallete);
    assign(masterTestQuePallete_, {}, Field::masterTestQuePallete);
    assign(sectionTestQuePallete_, {}, Field::sectionTestQuePallete);
    assign(customTestQuePallete_, {}, Field::customTestQuePallete);
    assign(quizQuePallete_, {}, Field::quizQuePallete);
    assign(testQuePalleteCount_, {}, Field::testQuePalleteCount);
    assign(testQueMasterPalleteCount_, {}, Field::testQueMasterPalleteCount);
    assign(customTestQuePalleteCount_, {}, Field::customTestQuePalleteCount);
    assign(quizTestQuePalleteCount_, {}, Field::quizTestQuePalleteCount);
    assign(reportsExam_, {}, Field::reportsExam);
    assign(reportsMasterExam_, {}, Field::reportsMasterExam);
    assign(reportsCustomTestExam_, {}, Field::reportsCustomTestExam);
    assign(reportsQuizExam_, {}, Field::reportsQuizExam);
    assign(getReportPracticeCountData_, {}, Field::getReportPracticeCountData);
    assign(getMockReportPracticeCountData_, {}, Field::getMockReportPracticeCountData);
    assign(getCustomReportPracticeCountData_, {}, Field::getCustomReportPracticeCountData);
    assign(examReport_, {}, Field::examReport);
    assign(examReport2_, {}, Field::examReport2);
    assign(mcqExamReport_, {}, Field::mcqExamReport);
    assign(qutestionList_, {}, Field::qutestionList);
    assign(ansList_, {}, Field::ansList);
    endStep();
}
