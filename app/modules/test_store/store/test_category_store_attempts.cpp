// The per-attempt intents of TestCategoryStore: answer saves and lookups, palettes and their
// counts, reports, practice-report counts, the mock, section and quiz starts with their papers,
// the analyses with the AI summary, and the explanation edits.
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/modules/test_store/store/test_store_frame.h"
#include "app/helpers/http/idempotency_key.h"
#include "app/services/sync/offline_queue.h"

namespace test_store_attempts {

// Each load passes one of these prefixes beside its slot name. Several loads share a prefix, so it
// is the slot name that tells them apart.
const QString kExamError = QStringLiteral("Error fetching exam: ");
const QString kExam2Error = QStringLiteral("Error fetching exam2: ");
const QString kSectionError = QStringLiteral("Error fetching section exam: ");
const QString kListError = QStringLiteral("Error fetching testlist: ");
const QString kQuizReportError = QStringLiteral("Error fetching subscription: ");
// Used three ways in saveChangeExaplanation: as the start of the row key, as an argument of its
// own to enqueue, and in the text the idempotency key is made from.
const QString kExplanationTag = QStringLiteral("expl_annotation");

}  // namespace test_store_attempts

using namespace test_store_attempts;

// ---- answer saves ----------------------------------------------------------------------------

// The test and mock saves go out without asking the monitor: a save that cannot reach the server
// is queued by the API client, which answers with the sent fields.
QCoro::Task<void> TestCategoryStore::userAnswerTest(AnswerWrite answer) {
    // The slot name, the member and the Field are the same three that questionAnswerById uses, so
    // the reply to a save lands where a looked-up answer does. The lambda holds its own copy of
    // the answer, as the call may run after the caller's value is gone.
    auto task = loadValue<UserExamAnswer>({QStringLiteral("userAnswerExam"), kExamError},
                                          [this, answer] { return api_.userAnswerExamTest(answer); }, userAnswerExam_,
                                          Field::userAnswerExam);
    co_await std::move(task);
}

// The path of userAnswerTest with a slot and a member of its own. Both use the type
// UserExamAnswer, so passing the other member here would still compile and would overwrite the
// answer of the other kind of exam.
QCoro::Task<void> TestCategoryStore::userAnswerMasterTest(AnswerWrite answer) {
    auto task = loadValue<UserExamAnswer>({QStringLiteral("userAnswerMasterExam"), kExamError},
                                          [this, answer] { return api_.userAnswerMasterExamTest(answer); },
                                          userAnswerMasterExam_, Field::userAnswerMasterExam);
    co_await std::move(task);
}

// Like userAnswerTest: offline the API client queues the answer, so the student stays in the
// exam instead of being sent to the downloads page with the answer dropped. An answer without its
// attempt id would be stored under no attempt: it is not posted.
QCoro::Task<void> TestCategoryStore::userAnswerCustomTest(QObject* view, AnswerWrite answer) {
    Q_UNUSED(view);
    // An id of blanks only counts as missing. The return comes before loadValue, so
    // userCustomAnswerExam_ keeps its earlier value, and a caller cannot tell from the finished
    // task alone that nothing was posted.
    if (answer.userExamId.trimmed().isEmpty()) {
        qCDebug(lcTestStore) << "custom answer without an attempt id: not posted";
        co_return;
    }
    auto task = loadValue<UserCustomExamAnswer>({QStringLiteral("userCustomAnswerExam"), kExamError},
                                                [this, answer] { return api_.userAnswerExamCustomTest(answer); },
                                                userCustomAnswerExam_, Field::userCustomAnswerExam);
    co_await std::move(task);
}

// Like userAnswerCustomTest: offline the API client queues the answer under
// "quiz_answer:<attempt>:<question>" (a later save of the question replaces it), so the attempt
// stays open and the answer is sent once the connection is back. An answer without its attempt
// would be stored under no attempt: it is not posted.
QCoro::Task<void> TestCategoryStore::quizAnswerTest(QObject* view, AnswerWrite answer) {
    Q_UNUSED(view);
    // Both ids are required because both are part of the queue key: with either one blank, the key
    // would no longer name a single question of a single attempt.
    if (answer.userExamId.trimmed().isEmpty() || answer.questionId.trimmed().isEmpty()) {
        qCDebug(lcTestStore) << "quiz answer without its attempt or question: not posted";
        co_return;
    }
    auto task = loadValue<QuizExamAnswer>({QStringLiteral("quizAnswerExam"), kExamError},
                                          [this, answer] { return api_.userAnswerQuizExamTest(answer); }, quizAnswerExam_,
                                          Field::quizAnswerExam);
    co_await std::move(task);
}

// The one place that spells out a whole key: attempt "12" and question "345" give
// "quiz_answer:12:345". It has to equal the key the API client queues under, or queuedQuizAnswer
// finds nothing. The ids go in as given, without trimming, so both sides must use the same text.
QString TestCategoryStore::quizAnswerQueueKey(const QString& userExamId, const QString& questionId) {
    return QStringLiteral("quiz_answer:") + userExamId + QLatin1Char(':') + questionId;
}

// Rebuilds the answer that still waits in the offline queue by going through its rows until one
// fits the key. No value means either that no such row is pending or that its body could not be
// read. The store's own quizAnswerExam_ is neither read nor changed.
std::optional<QuizExamAnswer> TestCategoryStore::queuedQuizAnswer(const QString& userExamId, const QString& questionId) const {
    const QString key = quizAnswerQueueKey(userExamId, questionId);
    for (const OfflineQueueRow& row : OfflineQueue::instance().listAll()) {
        // The whole key is compared, not its beginning. The test for a missing body must stay
        // ahead of the next statement, which dereferences bodyJson.
        if (row.idempotencyKey != key || row.status != QLatin1String("pending") || !row.bodyJson) continue;
        const Json body = json_kit::parse(row.bodyJson->toUtf8());
        // A fitting row with a body that is not an object ends the search; later rows are not
        // tried.
        if (!body.is_object()) return std::nullopt;
        // The queued request carries the answer's fields under the request's own keys.
        QuizExamAnswer a;
        // An exception while the fields are read drops the whole answer, so a half-filled one is
        // never returned.
        try {
        // Both ids come from the arguments, since the row was already matched to them by its key;
        // the body supplies only the answer's state.
        a.userExamId = userExamId;
        a.questionId = questionId;
        a.selectedOption = json_kit::text(body, "selected_option");
        a.guess = json_kit::text(body, "guess");
        a.attempted = json_kit::boolean(body, "attempted");
        a.markedForReview = json_kit::boolean(body, "marked_for_review");
        a.attemptedMarkedForReview = json_kit::boolean(body, "attempted_marked_for_review");
        a.skipped = json_kit::boolean(body, "skipped");
        a.time = json_kit::text(body, "time");
        } catch (const std::exception& e) {
            qCDebug(lcTestStore) << "queued quiz answer unreadable:" << e.what();
            return std::nullopt;
        }
        return a;
    }
    return std::nullopt;
}

// The closing colon marks the end of the attempt id. Without it the text for attempt 12,
// "quiz_answer:12", would also be the beginning of a key of attempt 123, such as
// "quiz_answer:123:4". The prefix must stay in step with quizAnswerQueueKey.
int TestCategoryStore::queuedQuizAnswerCount(const QString& userExamId) const {
    return OfflineQueue::instance().pendingCountMatching(QStringLiteral("quiz_answer:") + userExamId + QLatin1Char(':'));
}

// ---- answer lookups --------------------------------------------------------------------------

QCoro::Task<void> TestCategoryStore::questionAnswerById(QString userExamId, QString questionId) {
    // Fills the same member as userAnswerTest, so a screen reads the answer from one place whether
    // it came from a save or from this lookup.
    auto task = loadValueOnline<UserExamAnswer>({QStringLiteral("userAnswerExam"), kExamError},
                                          [this, userExamId, questionId] { return api_.getAnsByQuestion(userExamId, questionId); },
                                          userAnswerExam_, Field::userAnswerExam);
    co_await std::move(task);
}

// The counterpart of userAnswerCustomTest: same slot, same member, same Field. A change to one of
// these names has to be made in both methods.
QCoro::Task<void> TestCategoryStore::questionAnswerByIdCustomTest(QString userExamId, QString questionId) {
    auto task = loadValueOnline<UserCustomExamAnswer>(
        {QStringLiteral("userCustomAnswerExam"), kExamError},
        [this, userExamId, questionId] { return api_.getAnsByCustomTestQuestion(userExamId, questionId); },
        userCustomAnswerExam_, Field::userCustomAnswerExam);
    co_await std::move(task);
}

// Asks the API and publishes into quizAnswerExam_, as quizAnswerTest does. An answer that still
// waits in the offline queue is read through queuedQuizAnswer instead.
QCoro::Task<void> TestCategoryStore::questionAnswerByIdQuiz(QString userExamId, QString questionId) {
    auto task = loadValueOnline<QuizExamAnswer>({QStringLiteral("quizAnswerExam"), kExamError},
                                          [this, userExamId, questionId] { return api_.getAnsByQuizQuestion(userExamId, questionId); },
                                          quizAnswerExam_, Field::quizAnswerExam);
    co_await std::move(task);
}

// ---- palettes and their counts ---------------------------------------------------------------

QCoro::Task<void> TestCategoryStore::getQuestionPallete(QString userExamId) {
    // The five palette loads differ in slot, member and Field, so the palette of one kind of exam
    // does not replace that of another.
    auto task = loadListOnline<QuestionPalleteModel>({QStringLiteral("testQuePallete"), kExamError},
                                               [this, userExamId] { return api_.questionPallete(userExamId); },
                                               testQuePallete_, Field::testQuePallete);
    co_await std::move(task);
}

// Uses the same model type as getQuestionPallete. The compiler would therefore accept
// testQuePallete_ here, and the mock's palette would then overwrite the test's.
QCoro::Task<void> TestCategoryStore::getMasterQuestionPallete(QString userExamId) {
    auto task = loadListOnline<QuestionPalleteModel>({QStringLiteral("masterTestQuePallete"), kExamError},
                                               [this, userExamId] { return api_.masterQuestionPallete(userExamId); },
                                               masterTestQuePallete_, Field::masterTestQuePallete);
    co_await std::move(task);
}

// Takes only the attempt id, with no section id, and has a model type and an error prefix that
// differ from those of the other palettes.
QCoro::Task<void> TestCategoryStore::getSectionQuestionPallete(QString userExamId) {
    auto task = loadListOnline<SectionQuestionPalleteModel>({QStringLiteral("sectionTestQuePallete"), kSectionError},
                                                      [this, userExamId] { return api_.sectionQuestionPallete(userExamId); },
                                                      sectionTestQuePallete_, Field::sectionTestQuePallete);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::getCustomTestQuestionPallete(QString userExamId) {
    auto task = loadListOnline<CustomTestQuestionPalleteModel>(
        {QStringLiteral("customTestQuePallete"), kExamError},
        [this, userExamId] { return api_.customTestQuestionPallete(userExamId); }, customTestQuePallete_,
        Field::customTestQuePallete);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::getQuizQuestionPallete(QString userExamId) {
    auto task = loadListOnline<QuizQuestionPalleteModel>({QStringLiteral("quizQuePallete"), kExamError},
                                                   [this, userExamId] { return api_.quizQuestionPalletes(userExamId); },
                                                   quizQuePallete_, Field::quizQuePallete);
    co_await std::move(task);
}

// The counts arrive as one object rather than a list, hence loadValueOnline where the palettes use
// loadListOnline. Palette and counts are separate requests, so loading one does not refresh the
// other.
QCoro::Task<void> TestCategoryStore::getQuestionPalleteCount(QString userExamId) {
    auto task = loadValueOnline<QuestionPalleteCountModel>({QStringLiteral("testQuePalleteCount"), kExamError},
                                                     [this, userExamId] { return api_.quesPalleteCount(userExamId); },
                                                     testQuePalleteCount_, Field::testQuePalleteCount);
    co_await std::move(task);
}

// Shares QuestionPalleteCountModel with getQuestionPalleteCount, so only the slot, the member and
// the Field keep the two sets of counts apart.
QCoro::Task<void> TestCategoryStore::getQuestionMasterPalleteCount(QString userExamId) {
    auto task = loadValueOnline<QuestionPalleteCountModel>({QStringLiteral("testQueMasterPalleteCount"), kExamError},
                                                     [this, userExamId] { return api_.quesMasterPalleteCount(userExamId); },
                                                     testQueMasterPalleteCount_, Field::testQueMasterPalleteCount);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::getCustomTestQuestionPalleteCount(QString userExamId) {
    auto task = loadValueOnline<CustomTestQuestionPalleteCountModel>(
        {QStringLiteral("customTestQuePalleteCount"), kExamError},
        [this, userExamId] { return api_.quesPalleteCountCustomTest(userExamId); }, customTestQuePalleteCount_,
        Field::customTestQuePalleteCount);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::getQuizQuestionPalleteCount(QString userExamId) {
    auto task = loadValueOnline<QuizQuestionPalleteCountModel>({QStringLiteral("quizTestQuePalleteCount"), kExamError},
                                                         [this, userExamId] { return api_.quesPalleteCountQuiz(userExamId); },
                                                         quizTestQuePalleteCount_, Field::quizTestQuePalleteCount);
    co_await std::move(task);
}

// ---- reports ---------------------------------------------------------------------------------

QCoro::Task<void> TestCategoryStore::onReportExamApiCall(QString userExamId) {
    // The empty QString means that this load supplies no error prefix of its own; the slot name is
    // all it hands over to identify itself.
    auto task = loadValueOnline<ReportByCategoryModel>({QStringLiteral("reportsExam"), QString()},
                                                 [this, userExamId] { return api_.reportsByExam(userExamId); }, reportsExam_,
                                                 Field::reportsExam);
    co_await std::move(task);
}

// Has the model type of onReportExamApiCall but its own member, so the reports of a test and of a
// mock can be held side by side.
QCoro::Task<void> TestCategoryStore::onReportMasterExamApiCall(QString userExamId) {
    auto task = loadValueOnline<ReportByCategoryModel>({QStringLiteral("reportsMasterExam"), QString()},
                                                 [this, userExamId] { return api_.reportsByMasterExam(userExamId); },
                                                 reportsMasterExam_, Field::reportsMasterExam);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onReportCustomTestExamApiCall(QString userExamId) {
    auto task = loadValueOnline<CustomTestReportByCategoryModel>(
        {QStringLiteral("reportsCustomTestExam"), QString()},
        [this, userExamId] { return api_.reportsByCustomTestExam(userExamId); }, reportsCustomTestExam_,
        Field::reportsCustomTestExam);
    co_await std::move(task);
}

// The one report load of the four that passes an error prefix.
QCoro::Task<void> TestCategoryStore::onReportQuizExamApiCall(QString userExamId) {
    auto task = loadValueOnline<QuizReportByCategoryModel>({QStringLiteral("reportsQuizExam"), kQuizReportError},
                                                     [this, userExamId] { return api_.reportsByQuizExam(userExamId); },
                                                     reportsQuizExam_, Field::reportsQuizExam);
    co_await std::move(task);
}

// ---- practice-report counts ------------------------------------------------------------------

// The three count loads publish through their setter 1 ms after the reply, so that the screen
// that awaited them has painted its loading state first.
QCoro::Task<void> TestCategoryStore::loadReportCount(QString slot, std::function<QCoro::Task<ReportPracticeCountModel>()> call,
                                                     void (TestCategoryStore::*setter)(ReportPracticeCountModel)) {
    // The store can be destroyed while this coroutine is suspended. The guard is therefore taken
    // before the first await and tested after each one, before any member is touched.
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    // The await has to stand on the left: self is then tested after the coroutine resumes. The
    // other way round, the test would only show that the store was alive before the wait. Leaving
    // here also skips changeLoading(-1), as no fetch has been started.
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<ReportPracticeCountModel>({slot, QString()}, std::move(call));
    Outcome<ReportPracticeCountModel> outcome = co_await std::move(task);
    if (!self) co_return;
    // The value is dereferenced only in this branch; for any other result the setter is not called
    // and the earlier count stays.
    if (outcome.result == Result::Ok) {
        auto pause = Clock::sleep(1);
        co_await pause;
        // The pause is a suspension too, so the check made before it no longer holds for the
        // setter call below.
        if (!self) co_return;
        (this->*setter)(std::move(*outcome.value));
    }
    // Reached after a failed fetch as well, so the loading count comes down either way. On success
    // it comes down only after the setter has run, so the new count is in place by then.
    changeLoading(-1);
}

// Supplies the slot, the request and the setter; the waiting and publishing happen in
// loadReportCount. Slot and setter must be chosen together: the three setters have the same
// signature, so a wrong one would compile and fill another report's count.
QCoro::Task<void> TestCategoryStore::onGetReportPracticeCountApiCall(QString userExamId, QString attemptType, bool isCustom) {
    auto task = loadReportCount(
        QStringLiteral("getReportPracticeCountData"),
        [this, userExamId, attemptType, isCustom] { return api_.getReportCountForPractice(userExamId, attemptType, isCustom); },
        &TestCategoryStore::setReportPracticeCount);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onGetMockReportPracticeCountApiCall(QString userExamId) {
    auto task = loadReportCount(QStringLiteral("getMockReportPracticeCountData"),
                                [this, userExamId] { return api_.getMockReportCountForPractice(userExamId); },
                                &TestCategoryStore::setMockReportPracticeCount);
    co_await std::move(task);
}

// A separate path from onGetReportPracticeCountApiCall with isCustom set to true: the API call,
// the slot and the setter all differ.
QCoro::Task<void> TestCategoryStore::onGetCustomReportPracticeCountApiCall(QString userExamId) {
    auto task = loadReportCount(QStringLiteral("getCustomReportPracticeCountData"),
                                [this, userExamId] { return api_.getCustomReportCountForPractice(userExamId); },
                                &TestCategoryStore::setCustomReportPracticeCount);
    co_await std::move(task);
}

// ---- mock, section and quiz starts -----------------------------------------------------------

// As with the MCQ test's creation, a failed start empties its value: a caller that reads the new
// id from it never resumes the attempt of an earlier start.
QCoro::Task<void> TestCategoryStore::startCreateMaterExam(QString examId, QString startTime, QString endTime,
                                                          std::optional<bool> isPractice) {
    qCDebug(lcTestStore).noquote() << "mock start" << examId << startTime << endTime;
    auto task = loadCreation<CreateExamModel>({QStringLiteral("startMasterExam"), kExam2Error},
                                              [this, examId, startTime, endTime, isPractice] {
                                                  return api_.startMasterExamTest(examId, startTime, endTime, isPractice);
                                              },
                                              startMasterExam_, Field::startMasterExam);
    // This method reads a member after the await, which the other two starts do not, so it alone
    // of the three needs a guard.
    QPointer<TestCategoryStore> self(this);
    co_await std::move(task);
    // A failed start leaves the member empty, so this test also protects the dereference in the
    // log line.
    if (self && startMasterExam_)
        qCDebug(lcTestStore).noquote() << "mock start reply" << QString::fromStdString(startMasterExam_->toJson().dump());
}

// Starts a section inside an attempt that already exists, so the mock's start must have delivered
// its attempt id first. No times are passed; the request carries the fixed status "in_progress"
// instead.
QCoro::Task<void> TestCategoryStore::startCreateSectionMaterExam(QString userExamId, QString sectionId) {
    auto task = loadCreation<CreateSectionExamModel>(
        {QStringLiteral("startSectionMasterExam"), kSectionError},
        [this, userExamId, sectionId] {
            return api_.startSectionMasterExamTest(userExamId, sectionId, QStringLiteral("in_progress"));
        },
        startSectionMasterExam_, Field::startSectionMasterExam);
    co_await std::move(task);
}

// A caller that reads the new attempt from startQuizExam_ must be ready to find it empty, which is
// how a failed start shows itself.
QCoro::Task<void> TestCategoryStore::startCreateQuizExam(QString quizId, QString startTime, QString endTime) {
    auto task = loadCreation<CreateQuizExamModel>({QStringLiteral("startQuizExam"), kExam2Error},
                                                  [this, quizId, startTime, endTime] {
                                                      return api_.startQuizExamTest(quizId, startTime, endTime);
                                                  },
                                                  startQuizExam_, Field::startQuizExam);
    co_await std::move(task);
}

// ---- mock, section and quiz papers; today's quiz; custom-test categories ---------------------

QCoro::Task<void> TestCategoryStore::onGetMaterExamPaperDataApiCall(QString examId) {
    // The connection is checked here, ahead of the log line and loadList. When offline the method
    // ends without a request and does not touch materExamPaperData_, so a paper loaded earlier
    // stays in place.
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "storeexam";
    auto task = loadList<ExamPaperDataModel>({QStringLiteral("materExamPaperData"), kListError},
                                             [this, examId] { return api_.materExamQuestionPaperData(examId); },
                                             materExamPaperData_, Field::materExamPaperData);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onGetSectionListApiCall(QString examId, QString userExamId) {
    auto task = loadListOnline<GetSectionListModel>({QStringLiteral("getSectionList"), kListError},
                                              [this, examId, userExamId] { return api_.getSectionLists(examId, userExamId); },
                                              getSectionList_, Field::getSectionList);
    co_await std::move(task);
}

// Works like onGetMaterExamPaperDataApiCall, but asks for one section of the exam.
// sectionExamPaperData_ holds a single list, so the paper of the next section takes the place of
// the last one.
QCoro::Task<void> TestCategoryStore::onGetSectionExamPaperDataApiCall(QString examId, QString sectionId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "storeexam";
    auto task = loadList<SectionExamPaperDataModel>(
        {QStringLiteral("sectionExamPaperData"), kListError},
        [this, examId, sectionId] { return api_.sectionExamQuestionPaperData(examId, sectionId); },
        sectionExamPaperData_, Field::sectionExamPaperData);
    co_await std::move(task);
}

// Goes through the steps of loadReportCount (connection, fetch, pause of 1 ms, publish, lower the
// loading count) but publishes with assign, as there is a member and a Field to name rather than a
// setter.
QCoro::Task<void> TestCategoryStore::onGetTodayQuizDataApiCall() {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = fetch<QuizModel>({QStringLiteral("getTodayQuizData"), QStringLiteral("Error fetching today quiz: ")},
                                 [this] { return api_.getTodayQuizDetails(); });
    Outcome<QuizModel> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        auto pause = Clock::sleep(1);
        co_await pause;
        // Needed a second time because the pause suspends again; without it, assign could write
        // into a store that has been destroyed.
        if (!self) co_return;
        assign(getTodayQuizData_, std::move(outcome.value), Field::getTodayQuizData);
    }
    // Stands outside the Ok branch so that a failed fetch lowers the loading count too.
    changeLoading(-1);
}

// Needs only the quiz id, not an attempt. Offline it returns before loadList and leaves the paper
// in quizExamPaperData_ alone.
QCoro::Task<void> TestCategoryStore::onGetQuizExamPaperDataApiCall(QString quizId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    qCDebug(lcTestStore) << "storeexam";
    auto task = loadList<QuizExamPaperDataModel>({QStringLiteral("quizExamPaperData"), kListError},
                                                 [this, quizId] { return api_.quizExamQuestionPaperData(quizId); },
                                                 quizExamPaperData_, Field::quizExamPaperData);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::onCustomTestApiCall(QObject* view) {
    auto task = loadListFlaggedFirst<TestCategoryModel>(
        view, {QStringLiteral("customtestcategory"), QStringLiteral("Error fetching test: ")},
        [this] { return api_.customTestCategoryList(); }, customtestcategory_, Field::customtestcategory);
    co_await std::move(task);
}

// ---- analyses --------------------------------------------------------------------------------

QCoro::Task<void> TestCategoryStore::mcqAnalysis(QString userExamId) {
    // The slot name is also the key under which fetchMcqAnalysisAiSummary reads runs_. If it is
    // renamed here, it must be renamed there and in bookmarkAnalysis, or a late summary is no
    // longer recognised as late.
    auto task = loadValueOnline<McqAnalysis>({QStringLiteral("mcqExamReport"), QString()},
                                       [this, userExamId] { return api_.mcqExamReport(userExamId); }, mcqExamReport_,
                                       Field::mcqExamReport);
    co_await std::move(task);
}

// Shares slot and member with mcqAnalysis on purpose of one display value: whichever analysis is
// loaded here replaces the other, and the AI summary then works on this one.
QCoro::Task<void> TestCategoryStore::bookmarkAnalysis(QString userExamId, QString attemptType) {
    auto task = loadValueOnline<McqAnalysis>({QStringLiteral("mcqExamReport"), QString()},
                                       [this, userExamId, attemptType] { return api_.bookmarkExamReport(userExamId, attemptType); },
                                       mcqExamReport_, Field::mcqExamReport);
    co_await std::move(task);
}

QCoro::Task<void> TestCategoryStore::analysis(QString userExamId, QString examId) {
    QPointer<TestCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    using Pair = std::pair<ExamReport, ExamReport>;
    // Both reports are fetched inside one task, so they succeed or fail together: an exception
    // from either request leaves no pair to publish. The captures live in the lambda object, not
    // in the coroutine's frame, and examId is read after the first await, so the callable has to
    // stay alive until the task ends.
    auto task = fetch<Pair>({QStringLiteral("examReport"), QString()}, [this, userExamId, examId]() -> QCoro::Task<Pair> {
        auto mine = api_.examReport(userExamId);
        ExamReport own = co_await std::move(mine);
        // The request for the rank 1 report is made only after the student's own report has
        // arrived; the two do not run side by side.
        auto best = api_.examReportRank1(examId);
        ExamReport first = co_await std::move(best);
        co_return Pair{std::move(own), std::move(first)};
    });
    Outcome<Pair> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        // The two assignments belong to one step, because the reports are a pair. Moving one of
        // them outside beginStep and endStep would publish it apart from the other.
        beginStep();
        assign(examReport_, std::optional<ExamReport>(std::move(outcome.value->first)), Field::examReport);
        assign(examReport2_, std::optional<ExamReport>(std::move(outcome.value->second)), Field::examReport2);
        endStep();
    }
    changeLoading(-1);
}

// The summary is asked for the analysis on screen when the button is pressed; a summary that
// arrives after another attempt's analysis replaced it is dropped rather than pasted onto it.
QCoro::Task<void> TestCategoryStore::fetchMcqAnalysisAiSummary(QString userExamId) {
    // Lets one request run at a time and needs an analysis to attach the text to. Nothing suspends
    // between this test and setAiSummaryLoading(true), so a second press cannot slip in between.
    if (aiSummaryLoading_ || !mcqExamReport_) co_return;
    // An analysis that already has a summary is not asked for again. A missing summary and one
    // made of blanks are treated alike, as none.
    if (!mcqExamReport_->aiQuickSummary.value_or(QString()).trimmed().isEmpty()) co_return;
    QPointer<TestCategoryStore> self(this);
    // A copy, because mcqExamReport_ can be replaced or emptied during the request. The summary is
    // later added to this copy.
    const McqAnalysis basis = *mcqExamReport_;
    // Remembers which load the analysis came from. If the counter reads 4 here and another
    // analysis load has taken it to 5 when the reply comes, the comparison below fails and the
    // text is dropped.
    const quint64 generation = runs_.value(QStringLiteral("mcqExamReport"));
    setAiSummaryLoading(true);
    try {
        // The id must be that of the attempt whose analysis is in mcqExamReport_; the method does
        // not compare the two, it only notices when the analysis is reloaded.
        auto request = api_.mcqAnalysisAiSummary(userExamId);
        const std::optional<QString> text = co_await std::move(request);
        if (!self) co_return;
        const QString summary = text.value_or(QString()).trimmed();
        // An absent or blank reply has become an empty string by now and changes nothing, so the
        // analysis stays as it was.
        if (!summary.isEmpty() && runs_.value(QStringLiteral("mcqExamReport")) == generation)
            assign(mcqExamReport_, std::optional<McqAnalysis>(basis.copyWithAiSummary(summary)), Field::mcqExamReport);
    } catch (...) {
        qCDebug(lcTestStore).noquote() << "mcq ai summary failed: " << test_store_frame::errorText(std::current_exception());
    }
    // Placed after the try block so that success, a dropped summary and an exception all clear the
    // flag. If it stayed set, the first test of this method would turn away each later request.
    if (self) setAiSummaryLoading(false);
}

// ---- explanation edits -----------------------------------------------------------------------

// An edit that cannot reach the server (no network, or the server failing) is handed to the
// offline queue under the question's key, so the newest edit of a question is sent once the
// network is back; a refusal (another status) is only logged, as the screen keeps its copy.
// The queued row is the student's own write: it is replayed with the token of the moment (the
// server refuses an edit without one, and the queue would drop the row for good). Each edit goes
// with a key of its own: an edit back to an earlier text is a new write, not a repeat.
QCoro::Task<void> TestCategoryStore::saveChangeExaplanation(QObject* view, Json payload) {
    QPointer<TestCategoryStore> self(this);
    const QString questionId = QString::fromStdString(payload.value("question_id", std::string()));
    // Captures copies of the payload and the id but not the store, so it can still run when the
    // store has been destroyed during the request.
    auto queue = [payload, questionId] {
        // Exceptions of the queue are caught in here because queue() is also called inside the try
        // block below: one that escaped there would reach the catch-all, which calls queue()
        // again.
        try {
            // Two keys with different jobs. For question 57 the row key is "expl_annotation:57" at
            // each edit, so a newer edit meets the older row; the idempotency key is made fresh
            // each time. Changing the text from A to B and back to A gives one row key and three
            // idempotency keys.
            OfflineQueue::instance().enqueue(kExplanationTag + QLatin1Char(':') + questionId, QueuedMethod::post,
                                             kExplanationTag, QUrl(EndPoints::createExplAnnotation()), payload,
                                             IdempotencyKey::on(OfflineQueue::signedHeaders(), IdempotencyKey::fresh(kExplanationTag + QLatin1Char(':') + questionId)));
        } catch (const std::exception& e) {
            qCWarning(lcTestStore).noquote() << "explanation edit could not be queued:" << e.what();
        }
    };
    auto check = onlineOrOpenOffline(view);
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    // The edit is queued whatever onlineOrOpenOffline did with the view, so being offline does not
    // lose it.
    if (!connected) {
        queue();
        co_return;
    }
    try {
        auto send = api_.postJsonCompressed(EndPoints::createExplAnnotation(), payload);
        const HttpReply reply = co_await std::move(send);
        // This flag only feeds the log line. Whether the edit is queued depends on isServerError
        // alone, so a refusal is logged as false and not sent again.
        const bool saved = reply.statusCode == 200 || reply.statusCode == 201;
        qCDebug(lcTestStore).noquote() << QStringLiteral("saveExplAnnotation:-") + (saved ? QStringLiteral("true") : QStringLiteral("false"));
        if (ApiService::isServerError(reply.statusCode)) queue();
    } catch (...) {
        qCDebug(lcTestStore).noquote() << test_store_frame::errorText(std::current_exception());
        // An exception means no usable reply, so the edit is kept for a later attempt. No check of
        // self is needed on this path, as neither the log line nor queue() touches the store.
        queue();
    }
}
