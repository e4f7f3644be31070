#pragma once
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/core/network/internet_store.h"
#include "app/models/book_mark_category_model.h"
#include "app/models/book_mark_sub_category_model.h"
#include "app/models/book_mark_topic_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/exam_report.h"
#include "app/models/get_explanation_model.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/merit_list_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/report_by_category_model.h"
#include "app/models/report_by_exam_list_model.h"
#include "app/models/report_by_topic_name_model.h"
#include "app/models/report_list_model.h"
#include "app/models/report_srength_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/trend_analysis_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/models/user_score.h"

// The app-wide store behind the report and solution screens. A screen calls an action and redraws
// from the values it changes: each value has a reader, and `changed(field)` names the value that
// changed. No action reports a request failure to its caller as an error: failures are logged and
// show as an emptied list or an unchanged value (the writes answer whether the server took them).
//
// Loads ask the connectivity monitor first; offline they change nothing and show nothing. The
// question-level writes show the "No Internet Connection!" toast instead.
//
// Loading: `isLoading` stays true while any action that raises it still runs (a count, so one
// action ending never hides another one still waiting). Replies: when two loads of the same value
// overlap, the one started last wins; an older reply arriving later is dropped.
//
// Everything lives in memory; `clearAll` (sign-out) returns every value to its starting state.
class ReportsCategoryStore : public InternetStore {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
public:
    using SolutionRow = solution_reports_model::SolutionReportsModel;

    // The observable values, named as their readers.
    enum class Field {
        reportscategory,
        customtestreportscategory,
        reportbytopicname,
        reportbytopicstreght,
        trendList,
        masterreportscategory,
        examReport,
        solutionReportCategory,
        quizSolutionReportCategory,
        customTestSolutionReportCategory,
        masterSolutionReportCategory,
        meritList,
        meritMasterList,
        predictive,
        rankPredictive,
        reportByExam,
        masterReportByExam,
        reportsAll,
        score,
        updateBookMark,
        addQuery,
        addMockQuery,
        addCustomTestQuery,
        addQuizQuery,
        bookmarkCategory,
        getExplanationText,
        userScore,
        bookmarkMasterCategory,
        bookmarkSubCategory,
        bookmarkTopic,
        notesData,
        myRank,
    };
    Q_ENUM(Field)

    // What the store needs from the app around it. `showOfflineToast` shows the red offline toast
    // above `context` (the caller's widget, may be null); empty: nothing is shown.
    struct Host {
        std::function<void(QObject* context, const QString& message)> showOfflineToast;
    };

    // The text of the offline toast of the question-level writes.
    static QString offlineMessage() { return QStringLiteral("No Internet Connection!"); }

    explicit ReportsCategoryStore(Host host = {}, QObject* parent = nullptr);
    ~ReportsCategoryStore() override;

    // A store request is in flight.
    bool isLoading() const { return loading_ > 0; }

    // ---- report levels -----------------------------------------------------------------------
    const QList<BookMarkCategoryModel>& bookmarkCategory() const { return bookmarkCategory_; }
    const QList<BookMarkSubCategoryModel>& bookmarkSubCategory() const { return bookmarkSubCategory_; }
    const QList<BookMarkTopicModel>& bookmarkTopic() const { return bookmarkTopic_; }
    const QList<BookMarkCategoryModel>& bookmarkMasterCategory() const { return bookmarkMasterCategory_; }
    const QList<ReportByExamListModel>& reportByExam() const { return reportByExam_; }
    const QList<ReportByExamListModel>& masterReportByExam() const { return masterReportByExam_; }
    const QList<ReportListModel>& reportsAll() const { return reportsAll_; }
    // Attempts of one MCQ test / custom test / mock, the most attempts first.
    const QList<ReportByCategoryModel>& reportscategory() const { return reportscategory_; }
    const QList<CustomTestReportByCategoryModel>& customtestreportscategory() const { return customtestreportscategory_; }
    const QList<ReportByCategoryModel>& masterreportscategory() const { return masterreportscategory_; }

    // ---- solution rows -----------------------------------------------------------------------
    const QList<SolutionRow>& solutionReportCategory() const { return solutionReportCategory_; }
    const QList<QuizSolutionReportsModel>& quizSolutionReportCategory() const { return quizSolutionReportCategory_; }
    const QList<CustomTestSolutionReportsModel>& customTestSolutionReportCategory() const {
        return customTestSolutionReportCategory_;
    }
    const QList<MasterSolutionReportsModel>& masterSolutionReportCategory() const { return masterSolutionReportCategory_; }

    // ---- merit, rank and mock reports --------------------------------------------------------
    const QList<MeritListModel>& meritList() const { return meritList_; }
    const QList<MeritListModel>& meritMasterList() const { return meritMasterList_; }
    const QList<ReportByTopicNameModel>& reportbytopicname() const { return reportbytopicname_; }
    // At most one entry: the strength report of the last attempt asked for.
    const QList<ReportSrengthModel>& reportbytopicstreght() const { return reportbytopicstreght_; }
    const QList<TrendAnalysisModel>& trendList() const { return trendList_; }
    // The prediction reply of the topic-wise load, held whole (an empty object at start).
    const Json& predictive() const { return predictive_; }
    // The marks text that prediction was asked for ("" before any): a screen shows it only for
    // its own attempt's marks, never one asked for another figure (the compact report asks "0").
    const QString& predictiveMarks() const { return predictiveMarks_; }
    // The prediction reply of the rank-1 comparison, held whole (an empty object at start).
    const Json& rankPredictive() const { return rankPredictive_; }
    const std::optional<ExamReport>& examReport() const { return examReport_; }
    const QList<UserScore>& userScore() const { return userScore_; }
    // The student's own row of the rank list; absent while loading and after a failure.
    const std::optional<UserScore>& myRank() const { return myRank_; }
    // Kept for the mock trend screen, which hands it on; nothing fills it.
    const QList<Json>& score() const { return score_; }
    // The observable fields for debugging, in declaration order, one "name: value" per line
    // (a note shows its length, never its words).
    QString toString() const;

    // ---- question level ----------------------------------------------------------------------
    const std::optional<GetNotesSolutionModel>& notesData() const { return notesData_; }
    const std::optional<UpdateBookMarkModel>& updateBookMark() const { return updateBookMark_; }
    const std::optional<CreateQuerySolutionReportModel>& addQuery() const { return addQuery_; }
    const std::optional<CreateQueryMockModel>& addMockQuery() const { return addMockQuery_; }
    const std::optional<CreateCustomTestQueryModel>& addCustomTestQuery() const { return addCustomTestQuery_; }
    const std::optional<CreateQuizQueryModel>& addQuizQuery() const { return addQuizQuery_; }
    const std::optional<GetExplanationModel>& getExplanationText() const { return getExplanationText_; }

    // ---- level loads ---------------------------------------------------------------------------
    // The report categories of MCQ tests; the loading flag is up already during the check.
    QCoro::Task<void> onReportCategoryApiCall();
    QCoro::Task<void> onReportSubCategoryApiCall(QString categoryId);
    QCoro::Task<void> onReportTopicApiCall(QString subCategoryId);
    // `levelType` "subcategory", "topic", anything else reads the category's tests.
    QCoro::Task<void> onReportExamByCategoryApiCall(QString id, QString levelType);
    QCoro::Task<void> onReportByCategoryApiCall(QString examId);
    QCoro::Task<void> onReportAllApiCall();
    QCoro::Task<void> onCustomTestReportByCategoryApiCall(QString customTestId);
    // The report categories of mocks; the loading flag is up already during the check.
    QCoro::Task<void> onMasterReportCategoryApiCall();
    QCoro::Task<void> onMasterReportByCategoryApiCall(QString mockId);
    QCoro::Task<void> onMasterReportExamByCategoryApiCall(QString mockCategoryId);

    // ---- solution loads ------------------------------------------------------------------------
    // An empty `type` reads an MCQ test's solutions; any other the custom solutions of that type.
    QCoro::Task<void> onSolutionReportApiCall(QString userExamId, QString type);
    QCoro::Task<void> onCustomTestSolutionReportApiCall(QString userExamId);
    QCoro::Task<void> onMasterSolutionReportApiCall(QString userExamId);
    QCoro::Task<void> onQuizSolutionReportApiCall(QString userExamId);

    // ---- merit, rank and mock report loads -----------------------------------------------------
    QCoro::Task<void> onMeritListApiCall(QString examId);
    QCoro::Task<void> onMasterMeritListApiCall(QString examId);
    QCoro::Task<void> onReportByTopicStengthApiCall(QString userExamId);
    QCoro::Task<void> onCallGetTrendAnalysis(QString seriesId);
    // The topic rows and the rank prediction for `marks`: both or neither are published (the
    // prediction first); a failure of either empties the topic rows.
    QCoro::Task<void> onReportByTopicNameApiCall(QString userExamId, QString marks);
    // The rank-1 comparison and the prediction for its mark: both or neither change.
    QCoro::Task<void> compareWithRank1(QString examId);
    // The rank list of a mock and the student's row in it ("No Rank" placeholder when absent).
    QCoro::Task<void> onUserScoreApiCall(QString examId);

    // ---- question level ------------------------------------------------------------------------
    // The student's note on a question; a blank id gives the empty note without a request.
    QCoro::Task<void> onGetNotesData(QString questionId);
    // The AI explanation for `prompt`.
    QCoro::Task<void> onGetExplanationCall(QString prompt);
    // Each write answers whether the server took it; offline it shows the toast on `context` and
    // sends nothing.
    QCoro::Task<bool> onBookMarkQuestion(QObject* context, bool bookmark, QString examId, QString questionId);
    // Why the server refused the last write that was not taken, when it said why (empty after a
    // taken write, offline, or a failure without a reason).
    const QString& lastRefusal() const { return lastRefusal_; }
    QCoro::Task<bool> onCreateQuerySolutionReport(QObject* context, QueryReport report);
    QCoro::Task<bool> onCreateQueryMock(QObject* context, QueryReport report);
    QCoro::Task<bool> onCreateQueryCustomTest(QObject* context, QueryReport report);
    QCoro::Task<bool> onCreateQueryQuiz(QObject* context, QueryReport report);
    QCoro::Task<bool> onCreateNotes(QObject* context, QString questionId, QString note);

    // Returns every value to its starting state (sign-out) and drops the replies still on the way.
    void clearAll();

signals:
    void isLoadingChanged(bool isLoading);
    // One observable value changed.
    void changed(ReportsCategoryStore::Field field);

private:
    enum class Result { Ok, Failed, Superseded };
    template <typename T>
    struct Outcome {
        Result result = Result::Failed;
        std::optional<T> value;
        // The server's reason when it refused with one.
        QString refusal;
    };
    // How one request runs: `slot` is the value it writes (a newer load of it supersedes this one);
    // `errorLine` prefixes the debug line of a failure.
    struct Frame {
        Field slot;
        QString errorLine;
        bool raisesLoading = true;
        // False for a write whose reply keeps nothing: it neither overtakes nor is overtaken.
        bool exclusive = true;
    };

    QCoro::Task<bool> online();
    template <typename T>
    QCoro::Task<Outcome<T>> fetch(Frame frame, std::function<QCoro::Task<T>()> call);
    // Replaced by the reply (sorted first when `order` is given), emptied on a failure.
    template <typename T>
    QCoro::Task<void> loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                               std::function<void(QList<T>&)> order = {});
    // The same after asking the monitor: offline nothing changes.
    template <typename T>
    QCoro::Task<void> loadListOnline(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                                     std::function<void(QList<T>&)> order = {});
    // The same with the loading flag raised before the connectivity check.
    template <typename T>
    QCoro::Task<void> loadListFlaggedFirst(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list);
    // A write: toast offline; the reply replaces `slot`; answers whether it was taken.
    template <typename T>
    QCoro::Task<bool> write(QObject* context, Frame frame, std::function<QCoro::Task<T>()> call, std::optional<T>& slot);
    void showOffline(QObject* context);

    void changeLoading(int delta);
    template <typename T>
    void assign(T& member, T value, Field field) {
        member = std::move(value);
        emit changed(field);
    }

    Host host_;
    ApiService api_;
    int loading_ = 0;
    QHash<Field, quint64> runs_;
    QString lastRefusal_;

    QList<ReportByCategoryModel> reportscategory_;
    QList<CustomTestReportByCategoryModel> customtestreportscategory_;
    QList<ReportByTopicNameModel> reportbytopicname_;
    QList<ReportSrengthModel> reportbytopicstreght_;
    QList<TrendAnalysisModel> trendList_;
    QList<ReportByCategoryModel> masterreportscategory_;
    std::optional<ExamReport> examReport_;
    QList<SolutionRow> solutionReportCategory_;
    QList<QuizSolutionReportsModel> quizSolutionReportCategory_;
    QList<CustomTestSolutionReportsModel> customTestSolutionReportCategory_;
    QList<MasterSolutionReportsModel> masterSolutionReportCategory_;
    QList<MeritListModel> meritList_;
    QList<MeritListModel> meritMasterList_;
    Json predictive_ = Json::object();
    QString predictiveMarks_;
    Json rankPredictive_ = Json::object();
    QList<ReportByExamListModel> reportByExam_;
    QList<ReportByExamListModel> masterReportByExam_;
    QList<ReportListModel> reportsAll_;
    QList<Json> score_;
    std::optional<UpdateBookMarkModel> updateBookMark_;
    std::optional<CreateQuerySolutionReportModel> addQuery_;
    std::optional<CreateQueryMockModel> addMockQuery_;
    std::optional<CreateCustomTestQueryModel> addCustomTestQuery_;
    std::optional<CreateQuizQueryModel> addQuizQuery_;
    QList<BookMarkCategoryModel> bookmarkCategory_;
    std::optional<GetExplanationModel> getExplanationText_;
    QList<UserScore> userScore_;
    QList<BookMarkCategoryModel> bookmarkMasterCategory_;
    QList<BookMarkSubCategoryModel> bookmarkSubCategory_;
    QList<BookMarkTopicModel> bookmarkTopic_;
    std::optional<GetNotesSolutionModel> notesData_;
    std::optional<UserScore> myRank_;
};
