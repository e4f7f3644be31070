#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/create_exam_model.h"
#include "app/models/create_quiz_exam_model.h"
#include "app/models/create_section_exam_model.h"
#include "app/models/custom_test_question_pallete_count_model.h"
#include "app/models/custom_test_question_pallete_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/exam_ans_model.h"
#include "app/models/exam_attempts_model.h"
#include "app/models/exam_paper_data_model.h"
#include "app/models/exam_report.h"
#include "app/models/get_section_list_model.h"
#include "app/models/mcq_analysis.h"
#include "app/models/mcq_exam_data.h"
#include "app/models/practice_count_model.h"
#include "app/models/question_pallete_count_model.h"
#include "app/models/question_pallete_model.h"
#include "app/models/quiz_exam_answer.h"
#include "app/models/quiz_exam_paper_data_model.h"
#include "app/models/quiz_model.h"
#include "app/models/quiz_question_pallete_count_model.h"
#include "app/models/quiz_question_pallete_model.h"
#include "app/models/quiz_report_by_category_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_practice_count_model.h"
#include "app/models/section_exam_paper_data_model.h"
#include "app/models/section_question_pallete_model.h"
#include "app/models/test_category_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/models/test_sub_category_model.h"
#include "app/models/test_topic_model.h"
#include "app/models/user_custom_exam_answer.h"
#include "app/models/user_exam_answer.h"

// The app-wide store of the MCQ catalogue and of every attempt kind (MCQ test, practice, mock,
// section of a mock, custom test, quiz). A screen calls an intent and redraws from the values the
// intent changes: each value has a reader, and `changed(field)` names the value that changed
// (the three loading flags have signals of their own). No intent reports a failure to its caller;
// failures are logged and show as an emptied list or an unchanged value.
//
// Every network intent first asks the connectivity monitor. Offline, most do nothing; the ones
// that take the caller's widget open the offline downloads ("downloadednotescategory") there.
//
// Loading: `isLoading` stays true while any intent that raises it still runs (a count, so one
// intent ending never hides another one still waiting). Replies: when two loads of the same value
// overlap, the one started last wins; an older reply arriving later is dropped.
class TestCategoryStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool isLoadingCountLoading READ isLoadingCountLoading NOTIFY isLoadingCountLoadingChanged)
    Q_PROPERTY(bool isLoadingAiSummary READ isLoadingAiSummary NOTIFY isLoadingAiSummaryChanged)
public:
    // The observable values, named as their readers.
    enum class Field {
        userExamId,
        testcategory,
        filtterTestcategory,
        filtterTestSubcategory,
        customtestcategory,
        alltestcategory,
        alltestcategoryLeaderBoard,
        testsubcategory,
        testtopic,
        filtterTestTopic,
        testexam,
        filtterTestExam,
        alltestexam,
        examPaperData,
        examPracticePaperData,
        quizExamPaperData,
        getTodayQuizData,
        getPracticeCountData,
        getReportPracticeCountData,
        getMockReportPracticeCountData,
        getCustomReportPracticeCountData,
        materExamPaperData,
        sectionExamPaperData,
        getSectionList,
        startExam,
        startQuizExam,
        startMasterExam,
        startSectionMasterExam,
        userAnswerExam,
        examAttemptsModel,
        mcqExamData,
        quizAnswerExam,
        userCustomAnswerExam,
        userAnswerMasterExam,
        testQuePallete,
        quizQuePallete,
        customTestQuePallete,
        masterTestQuePallete,
        sectionTestQuePallete,
        testQuePalleteCount,
        quizTestQuePalleteCount,
        customTestQuePalleteCount,
        testQueMasterPalleteCount,
        reportsExam,
        reportsQuizExam,
        reportsCustomTestExam,
        reportsMasterExam,
        examReport,
        mcqExamReport,
        examReport2,
        type,
        qutestionList,
        mcqExamCount,
        ansList,
    };
    Q_ENUM(Field)

    // The catalogue level a list intent or a status filter works on.
    enum class Level { category, subcategory, topic, test };

    // What the store needs from the app around it. `openRoute` pushes a route above `context`
    // (the caller's widget, may be null); empty: the request is dropped.
    struct Host {
        std::function<void(QObject* context, const QString& route)> openRoute;
    };

    // The route opened offline by the intents that take the caller's widget.
    static QString offlineRoute() { return QStringLiteral("downloadednotescategory"); }
    // Period of the practice answer save timer.
    static constexpr qint64 kPracticeSaveIntervalMs = 60'000;

    explicit TestCategoryStore(Host host = {}, QObject* parent = nullptr);
    ~TestCategoryStore() override;

    // ---- flags --------------------------------------------------------------------------------
    // A store request is in flight.
    bool isLoading() const { return loading_ > 0; }
    // The test-mode counts are loading.
    bool isLoadingCountLoading() const { return countLoading_ > 0; }
    // An AI summary request is running.
    bool isLoadingAiSummary() const { return aiSummaryLoading_; }

    // ---- catalogue (whole lists and the status-filtered lists shown) --------------------------
    const QList<TestCategoryModel>& testcategory() const { return testcategory_; }
    const QList<TestCategoryModel>& filtterTestcategory() const { return filtterTestcategory_; }
    const QList<TestSubCategoryModel>& testsubcategory() const { return testsubcategory_; }
    const QList<TestSubCategoryModel>& filtterTestSubcategory() const { return filtterTestSubcategory_; }
    const QList<TestTopicModel>& testtopic() const { return testtopic_; }
    const QList<TestTopicModel>& filtterTestTopic() const { return filtterTestTopic_; }
    const QList<TestExamPaperListModel>& testexam() const { return testexam_; }
    const QList<TestExamPaperListModel>& filtterTestExam() const { return filtterTestExam_; }
    // Tests of one category (mock catalogue) or of one leaderboard category, whichever loaded last.
    const QList<TestExamPaperListModel>& alltestexam() const { return alltestexam_; }
    // The newest load of the series' tests failed or its rows could not be read, as opposed to a
    // series that has none.
    bool alltestexamUnread() const { return unreadLists_.contains(QStringLiteral("alltestexam")); }
    const QList<TestCategoryModel>& alltestcategory() const { return alltestcategory_; }
    const QList<TestCategoryModel>& alltestcategoryLeaderBoard() const { return alltestcategoryLeaderBoard_; }
    // The newest load of the leaderboard's series failed (as opposed to answering with none).
    bool leaderBoardCategoryListFailed() const { return leaderBoardCategoryListFailed_; }
    const QList<TestCategoryModel>& customtestcategory() const { return customtestcategory_; }
    // The parent id whose children the subcategory, topic and test lists hold (empty before a load).
    QString listOwner(Level level) const { return owners_.value(level); }
    // The status last applied at a level ("All" when none): a reload of the same parent applies
    // it again; a load of another parent starts from "All".
    QString appliedStatus(Level level) const { return statuses_.value(level, QStringLiteral("All")); }
    // Forgets the status of a level, for a page that opens with its toggle on "All": its next
    // load shows the whole list.
    void resetStatusFilter(Level level) { statuses_.remove(level); }

    // ---- papers, user exams, attempt lists and counts -----------------------------------------
    const std::optional<QString>& userExamId() const { return userExamId_; }
    const QList<ExamPaperDataModel>& examPaperData() const { return examPaperData_; }
    const QList<ExamPaperDataModel>& examPracticePaperData() const { return examPracticePaperData_; }
    const QList<ExamPaperDataModel>& materExamPaperData() const { return materExamPaperData_; }
    const QList<SectionExamPaperDataModel>& sectionExamPaperData() const { return sectionExamPaperData_; }
    const QList<QuizExamPaperDataModel>& quizExamPaperData() const { return quizExamPaperData_; }
    const QList<GetSectionListModel>& getSectionList() const { return getSectionList_; }
    const std::optional<QuizModel>& getTodayQuizData() const { return getTodayQuizData_; }
    const std::optional<CreateExamModel>& startExam() const { return startExam_; }
    const std::optional<CreateExamModel>& startMasterExam() const { return startMasterExam_; }
    // Why the server refused the last mock start ("This mock has not opened yet"); empty when it
    // was not refused or gave no reason.
    QString startMasterExamRefusal() const { return refusals_.value(QStringLiteral("startMasterExam")); }
    const std::optional<CreateSectionExamModel>& startSectionMasterExam() const { return startSectionMasterExam_; }
    const std::optional<CreateQuizExamModel>& startQuizExam() const { return startQuizExam_; }
    const std::optional<ExamAttemptsModel>& examAttemptsModel() const { return examAttemptsModel_; }
    const std::optional<McqExamData>& mcqExamData() const { return mcqExamData_; }
    const Json& mcqExamCount() const { return mcqExamCount_; }
    const std::optional<PracticeCountModel>& getPracticeCountData() const { return getPracticeCountData_; }

    // ---- answers, palettes, reports and analyses ----------------------------------------------
    const std::optional<UserExamAnswer>& userAnswerExam() const { return userAnswerExam_; }
    const std::optional<UserExamAnswer>& userAnswerMasterExam() const { return userAnswerMasterExam_; }
    const std::optional<UserCustomExamAnswer>& userCustomAnswerExam() const { return userCustomAnswerExam_; }
    const std::optional<QuizExamAnswer>& quizAnswerExam() const { return quizAnswerExam_; }
    const QList<QuestionPalleteModel>& testQuePallete() const { return testQuePallete_; }
    const QList<QuestionPalleteModel>& masterTestQuePallete() const { return masterTestQuePallete_; }
    const QList<SectionQuestionPalleteModel>& sectionTestQuePallete() const { return sectionTestQuePallete_; }
    const QList<CustomTestQuestionPalleteModel>& customTestQuePallete() const { return customTestQuePallete_; }
    const QList<QuizQuestionPalleteModel>& quizQuePallete() const { return quizQuePallete_; }
    const std::optional<QuestionPalleteCountModel>& testQuePalleteCount() const { return testQuePalleteCount_; }
    const std::optional<QuestionPalleteCountModel>& testQueMasterPalleteCount() const { return testQueMasterPalleteCount_; }
    const std::optional<CustomTestQuestionPalleteCountModel>& customTestQuePalleteCount() const { return customTestQuePalleteCount_; }
    const std::optional<QuizQuestionPalleteCountModel>& quizTestQuePalleteCount() const { return quizTestQuePalleteCount_; }
    const std::optional<ReportByCategoryModel>& reportsExam() const { return reportsExam_; }
    const std::optional<ReportByCategoryModel>& reportsMasterExam() const { return reportsMasterExam_; }
    const std::optional<CustomTestReportByCategoryModel>& reportsCustomTestExam() const { return reportsCustomTestExam_; }
    const std::optional<QuizReportByCategoryModel>& reportsQuizExam() const { return reportsQuizExam_; }
    const std::optional<ReportPracticeCountModel>& getReportPracticeCountData() const { return getReportPracticeCountData_; }
    const std::optional<ReportPracticeCountModel>& getMockReportPracticeCountData() const { return getMockReportPracticeCountData_; }
    const std::optional<ReportPracticeCountModel>& getCustomReportPracticeCountData() const { return getCustomReportPracticeCountData_; }
    const std::optional<ExamReport>& examReport() const { return examReport_; }
    const std::optional<ExamReport>& examReport2() const { return examReport2_; }
    const std::optional<McqAnalysis>& mcqExamReport() const { return mcqExamReport_; }

    // ---- the practice in progress ------------------------------------------------------------
    // The answer type under which practice answers are saved ("McqExam" until a screen sets one).
    const QString& type() const { return type_; }
    // The questions of the practice in progress.
    const QList<test_data::TestData>& qutestionList() const { return qutestionList_; }
    // The answers of the practice in progress, one per question, in first-answer order.
    const QList<ExamAnsModel>& ansList() const { return ansList_; }
    // Whether the periodic practice save runs.
    bool isPracticeTimerRunning() const { return !saveTicker_.isNull(); }

    // ---- setters the screens use --------------------------------------------------------------
    void setUserExamId(std::optional<QString> id);
    void setExamPracticePaperData(QList<ExamPaperDataModel> paper);
    void setType(QString type);
    void setQutestionList(QList<test_data::TestData> questions);
    // Today's quiz takes these questions as its "test" (the start sheet's loaded paper); they stay
    // until the next load of today's quiz. Nothing changes while no quiz is held.
    void setTodayQuizTest(QList<quiz_of_the_day::TestData> questions);
    void setCountPraticeDetails(PracticeCountModel counts);
    void setReportPracticeCount(ReportPracticeCountModel counts);
    void setMockReportPracticeCount(ReportPracticeCountModel counts);
    void setCustomReportPracticeCount(ReportPracticeCountModel counts);

    // ---- catalogue intents ---------------------------------------------------------------------
    // All MCQ bank categories (24-hour cache; `forceRefresh` asks the server first and keeps the
    // lists when it fails).
    QCoro::Task<void> onTestApiCall(QObject* view, bool forceRefresh = false);
    // The categories of one target exam scope.
    QCoro::Task<void> onTestApiCallByType(QObject* view, bool neetSs, bool iniSsEt);
    QCoro::Task<void> onSubCategoryApiCall(QString categoryId);
    QCoro::Task<void> onTopicApiCall(QString subCategoryId);
    // level "category", "subcategory" or "topic"; any other level reads the category's tests.
    QCoro::Task<void> onTestExamByCategoryApiCall(QString id, QString level);
    QCoro::Task<void> onAllTestExamByCategoryApiCall(QString categoryId);
    QCoro::Task<void> onCategoryMockExams(QObject* view, bool neetSs, bool iniSsEt);
    QCoro::Task<void> getLeaderBoardCategoryList(QObject* view);
    QCoro::Task<void> onAllLeaderboardTestExamByCategoryApiCall(QString categoryId);
    // Status filters: "All", "Completed", "Not Started", "In Progress" (case-sensitive); any
    // other text changes nothing; an item lacking the flags a rule reads leaves the list as it was.
    QCoro::Task<void> statusCategoryFilter(QObject* view, QString status);
    QCoro::Task<void> statusSubCategoryFilter(QObject* view, QString status);
    QCoro::Task<void> statusTopicFilter(QObject* view, QString status);
    QCoro::Task<void> statusTestExamFilter(QObject* view, QString status);

    // ---- user exams, papers, attempt lists and counts -----------------------------------------
    // Creates the user exam of an MCQ test or practice: the new id, or the empty text (offline,
    // failed, or refused; a refusal stays in `startExam` with its "err", a failure empties it).
    QCoro::Task<QString> startCreateExam(QString examId, QString startTime, QString endTime, bool isPractice,
                                         QString userExamType, QString mainUserExamId);
    // Records that a test was opened ("exam" or "mockExam").
    QCoro::Task<void> onCreateTestHistoryCall(QString examId, QString testType);
    QCoro::Task<void> onGetExamPaperDataApiCall(QString examId, bool forceRefresh = false);
    QCoro::Task<void> onGetPracticeExamPaperDataApiCall(QString id, QString practiceType, bool forceRefresh = false);
    QCoro::Task<void> onPracticeExamPaperDataApiCall();
    // The attempt history of one MCQ test (by its "sid").
    QCoro::Task<void> onExamAttemptList(QString sid);
    QCoro::Task<void> onAllExamAttemptList(QString examId);
    // The counts of one test mode (empty type: the plain test mode); an empty id sends nothing.
    QCoro::Task<void> mcqExamCounts(QString id, QString type);
    QCoro::Task<void> onGetPracticeCountApiCall(QString id, QString practiceType, bool isCustom);

    // ---- practice answers ---------------------------------------------------------------------
    // Keeps one answer: a question answered again replaces its entry in place, unsaved.
    void onAns(ExamAnsModel answer);
    // Saves every unsaved answer in one batch under `type`.
    QCoro::Task<void> triggerAction();
    // (Re)starts the periodic save: one batch every minute.
    void startTimer();
    // Ends the practice: stops the periodic save, empties the answers and the questions.
    void disposeStore();
    // Sign-out: every value goes back to its start and the periodic save stops; a reply still on
    // the way is dropped when it lands. The flags and the answer type are not the student's.
    void clearAll();

    // ---- answers, palettes and reports --------------------------------------------------------
    using AnswerWrite = ApiService::AnswerWrite;
    QCoro::Task<void> userAnswerTest(AnswerWrite answer);
    QCoro::Task<void> userAnswerMasterTest(AnswerWrite answer);
    // Every save goes out without an offline detour: a save that cannot reach the server is
    // queued by the API client, so the attempt stays open (`view` is not used).
    QCoro::Task<void> userAnswerCustomTest(QObject* view, AnswerWrite answer);
    QCoro::Task<void> quizAnswerTest(QObject* view, AnswerWrite answer);
    // The quiz answers the offline queue still holds: the key of one question's answer, that
    // answer as the student last saved it (none when nothing of it waits), and how many of an
    // attempt's answers wait.
    static QString quizAnswerQueueKey(const QString& userExamId, const QString& questionId);
    std::optional<QuizExamAnswer> queuedQuizAnswer(const QString& userExamId, const QString& questionId) const;
    int queuedQuizAnswerCount(const QString& userExamId) const;
    QCoro::Task<void> questionAnswerById(QString userExamId, QString questionId);
    QCoro::Task<void> questionAnswerByIdCustomTest(QString userExamId, QString questionId);
    QCoro::Task<void> questionAnswerByIdQuiz(QString userExamId, QString questionId);
    QCoro::Task<void> getQuestionPallete(QString userExamId);
    QCoro::Task<void> getMasterQuestionPallete(QString userExamId);
    QCoro::Task<void> getSectionQuestionPallete(QString userExamId);
    QCoro::Task<void> getCustomTestQuestionPallete(QString userExamId);
    QCoro::Task<void> getQuizQuestionPallete(QString userExamId);
    QCoro::Task<void> getQuestionPalleteCount(QString userExamId);
    QCoro::Task<void> getQuestionMasterPalleteCount(QString userExamId);
    QCoro::Task<void> getCustomTestQuestionPalleteCount(QString userExamId);
    QCoro::Task<void> getQuizQuestionPalleteCount(QString userExamId);
    QCoro::Task<void> onReportExamApiCall(QString userExamId);
    QCoro::Task<void> onReportMasterExamApiCall(QString userExamId);
    QCoro::Task<void> onReportCustomTestExamApiCall(QString userExamId);
    QCoro::Task<void> onReportQuizExamApiCall(QString userExamId);
    QCoro::Task<void> onGetReportPracticeCountApiCall(QString userExamId, QString attemptType, bool isCustom);
    QCoro::Task<void> onGetMockReportPracticeCountApiCall(QString userExamId);
    QCoro::Task<void> onGetCustomReportPracticeCountApiCall(QString userExamId);

    // ---- mock, section and quiz starts; analyses; explanation edits ---------------------------
    // The paper's practice flag goes out as the paper has it: true, false or absent (null).
    QCoro::Task<void> startCreateMaterExam(QString examId, QString startTime, QString endTime,
                                           std::optional<bool> isPractice);
    QCoro::Task<void> startCreateSectionMaterExam(QString userExamId, QString sectionId);
    QCoro::Task<void> startCreateQuizExam(QString quizId, QString startTime, QString endTime);
    QCoro::Task<void> onGetMaterExamPaperDataApiCall(QString examId);
    QCoro::Task<void> onGetSectionListApiCall(QString examId, QString userExamId);
    QCoro::Task<void> onGetSectionExamPaperDataApiCall(QString examId, QString sectionId);
    QCoro::Task<void> onGetTodayQuizDataApiCall();
    QCoro::Task<void> onGetQuizExamPaperDataApiCall(QString quizId);
    QCoro::Task<void> onCustomTestApiCall(QObject* view);
    QCoro::Task<void> mcqAnalysis(QString userExamId);
    QCoro::Task<void> bookmarkAnalysis(QString userExamId, QString attemptType);
    // The user's mock analysis and the first-ranked candidate's: both or neither are published.
    QCoro::Task<void> analysis(QString userExamId, QString examId);
    QCoro::Task<void> fetchMcqAnalysisAiSummary(QString userExamId);
    // Saves an edited explanation {"question_id", "annotation_data"}; a save that cannot reach the
    // server is queued and sent later. Offline: opens the offline downloads, nothing is sent.
    QCoro::Task<void> saveChangeExaplanation(QObject* view, Json payload);

signals:
    void isLoadingChanged(bool isLoading);
    void isLoadingCountLoadingChanged(bool isLoading);
    void isLoadingAiSummaryChanged(bool isLoading);
    // One observable value changed (inside an action step, after all its changes are made).
    void changed(TestCategoryStore::Field field);

private:
    enum class Result { Ok, Failed, Superseded };
    template <typename T>
    struct Outcome {
        Result result = Result::Failed;
        std::optional<T> value;
    };
    // How one request runs: `slot` names what it writes, so that a newer load of the same value
    // supersedes it; `errorLine` prefixes the debug line of a failure.
    struct Frame {
        QString slot;
        QString errorLine;
        bool raisesLoading = true;
    };

    QCoro::Task<bool> online();
    QCoro::Task<bool> onlineOrOpenOffline(QObject* view);
    void openOffline(QObject* view);
    template <typename T>
    QCoro::Task<Outcome<T>> fetch(Frame frame, std::function<QCoro::Task<T>()> call);
    template <typename T>
    QCoro::Task<void> loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list, Field field);
    template <typename T>
    QCoro::Task<void> loadValue(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot, Field field);
    // The same, asking the connectivity monitor first: offline nothing changes.
    template <typename T>
    QCoro::Task<void> loadListOnline(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list, Field field);
    template <typename T>
    QCoro::Task<void> loadValueOnline(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot,
                                      Field field);
    template <typename T>
    QCoro::Task<void> loadCreation(Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot, Field field);
    // A list whose loading flag goes up before the connectivity check; offline the offline
    // downloads open on `view`.
    template <typename T>
    QCoro::Task<void> loadListFlaggedFirst(QObject* view, Frame frame, std::function<QCoro::Task<QList<T>>()> call,
                                           QList<T>& list, Field field);
    QCoro::Task<void> loadCategories(QObject* view, std::function<QCoro::Task<QList<TestCategoryModel>>()> call,
                                     QString errorLine, bool raisesLoading, bool clearShownOnFailure,
                                     bool keepOnFailure);
    QCoro::Task<void> runStatusFilter(QObject* view, Level level, QString status);
    bool applyStatus(Level level, const QString& status);
    void startOwnedLoad(Level level, const QString& owner);
    QCoro::Task<void> sendAnswerBatch(QList<ExamAnsModel> batch, QString type);
    QCoro::Task<void> loadReportCount(QString slot, std::function<QCoro::Task<ReportPracticeCountModel>()> call,
                                      void (TestCategoryStore::*setter)(ReportPracticeCountModel));
    void armSaveTick(QObject* ticker);

    // Notifies `field` now, or at the end of the running step when one is open.
    void notify(Field field);
    void beginStep();
    void endStep();
    void changeLoading(int delta);
    void changeCountLoading(int delta);
    void setAiSummaryLoading(bool on);
    template <typename T>
    void assign(T& member, T value, Field field) {
        member = std::move(value);
        notify(field);
    }

    Host host_;
    ApiService api_;
    int loading_ = 0;
    bool leaderBoardCategoryListFailed_ = false;
    // The slots of the lists whose newest load failed (emptied by loadList, kept apart from none).
    QSet<QString> unreadLists_;
    int countLoading_ = 0;
    bool aiSummaryLoading_ = false;
    int stepDepth_ = 0;
    QList<Field> pending_;
    QHash<QString, quint64> runs_;
    QHash<QString, QString> refusals_;  // by slot: the server's reason for the last refused request
    QHash<Level, QString> owners_;
    QHash<Level, QString> statuses_;
    QPointer<QObject> saveTicker_;

    QList<TestCategoryModel> testcategory_;
    QList<TestCategoryModel> filtterTestcategory_;
    QList<TestSubCategoryModel> testsubcategory_;
    QList<TestSubCategoryModel> filtterTestSubcategory_;
    QList<TestTopicModel> testtopic_;
    QList<TestTopicModel> filtterTestTopic_;
    QList<TestExamPaperListModel> testexam_;
    QList<TestExamPaperListModel> filtterTestExam_;
    QList<TestExamPaperListModel> alltestexam_;
    QList<TestCategoryModel> alltestcategory_;
    QList<TestCategoryModel> alltestcategoryLeaderBoard_;
    QList<TestCategoryModel> customtestcategory_;

    std::optional<QString> userExamId_;
    QList<ExamPaperDataModel> examPaperData_;
    QList<ExamPaperDataModel> examPracticePaperData_;
    QList<ExamPaperDataModel> materExamPaperData_;
    QList<SectionExamPaperDataModel> sectionExamPaperData_;
    QList<QuizExamPaperDataModel> quizExamPaperData_;
    QList<GetSectionListModel> getSectionList_;
    std::optional<QuizModel> getTodayQuizData_;
    std::optional<CreateExamModel> startExam_;
    std::optional<CreateExamModel> startMasterExam_;
    std::optional<CreateSectionExamModel> startSectionMasterExam_;
    std::optional<CreateQuizExamModel> startQuizExam_;
    std::optional<ExamAttemptsModel> examAttemptsModel_;
    std::optional<McqExamData> mcqExamData_;
    Json mcqExamCount_ = Json::object();
    std::optional<PracticeCountModel> getPracticeCountData_;

    std::optional<UserExamAnswer> userAnswerExam_;
    std::optional<UserExamAnswer> userAnswerMasterExam_;
    std::optional<UserCustomExamAnswer> userCustomAnswerExam_;
    std::optional<QuizExamAnswer> quizAnswerExam_;
    QList<QuestionPalleteModel> testQuePallete_;
    QList<QuestionPalleteModel> masterTestQuePallete_;
    QList<SectionQuestionPalleteModel> sectionTestQuePallete_;
    QList<CustomTestQuestionPalleteModel> customTestQuePallete_;
    QList<QuizQuestionPalleteModel> quizQuePallete_;
    std::optional<QuestionPalleteCountModel> testQuePalleteCount_;
    std::optional<QuestionPalleteCountModel> testQueMasterPalleteCount_;
    std::optional<CustomTestQuestionPalleteCountModel> customTestQuePalleteCount_;
    std::optional<QuizQuestionPalleteCountModel> quizTestQuePalleteCount_;
    std::optional<ReportByCategoryModel> reportsExam_;
    std::optional<ReportByCategoryModel> reportsMasterExam_;
    std::optional<CustomTestReportByCategoryModel> reportsCustomTestExam_;
    std::optional<QuizReportByCategoryModel> reportsQuizExam_;
    std::optional<ReportPracticeCountModel> getReportPracticeCountData_;
    std::optional<ReportPracticeCountModel> getMockReportPracticeCountData_;
    std::optional<ReportPracticeCountModel> getCustomReportPracticeCountData_;
    std::optional<ExamReport> examReport_;
    std::optional<ExamReport> examReport2_;
    std::optional<McqAnalysis> mcqExamReport_;

    QString type_ = QStringLiteral("McqExam");
    QList<test_data::TestData> qutestionList_;
    QList<ExamAnsModel> ansList_;
};
