/*
 * Loads report lists, solutions, rankings and question-level data into fields the screens read,
 * and sends bookmarks, notes and queries. An action first awaits online(), then passes a Frame and
 * a request callback to fetch(), directly or through loadList() or write(). A counter per field in
 * runs_ lets a newer request, or clearAll() at sign-out, turn an older reply into Superseded,
 * which is not published. Values go out through assign() before the loading count is lowered. The
 * store may be destroyed during a co_await, so the loaders test a QPointer named self before they
 * publish.
 */
#include "app/modules/reports_store/store/reports_category_store.h"

#include <QLoggingCategory>

#include "app/api_service/api_refusal.h"
#include "app/helpers/end_points.h"
#include "app/services/cache/cached_http.h"
#include <QPointer>
#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcReportsStore, "app.reports_store")

namespace reports_store_detail {

// Each prefix ends in a colon and a space because fetch() appends the failure text directly.
// Actions share prefixes: kListError serves level loads as well as mock and quiz queries, so a log
// line alone does not name the action.
const QString kSolutionError = QStringLiteral("Error fetching solutionreport: ");
const QString kMeritError = QStringLiteral("Error fetching meritlist: ");
const QString kCategoryError = QStringLiteral("Error fetching test: ");
const QString kListError = QStringLiteral("Error fetching subscription: ");
const QString kTrendError = QStringLiteral("Error fetching onCallGetTrendAnalysis: ");
const QString kRankError = QStringLiteral("Error fetching ranks: ");
const QString kNotesError = QStringLiteral("Error getting notes: ");
const QString kBookmarkError = QStringLiteral("Error updating bookmark: ");
const QString kAddNotesError = QStringLiteral("Error adding notes: ");
const QString kExplanationError = QStringLiteral("Error fetching explanation: ");
const QString kQueryError = QStringLiteral("Error creating query: ");

// Handlers are tried from top to bottom, so an ApiFailure gives its own toString() even if it is
// also a std::exception. The pointer must not be null, which std::current_exception() inside a
// catch block ensures.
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

// What the server said when it refused, when it said it; empty for every other failure.
QString refusalReason(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const ApiRefusal& refusal) {
        return refusal.reason();
    } catch (...) {
        return {};
    }
}

// The attempts with the most attempts first; a row without a count counts as none. Stable, so
// equal counts keep the server's order.
template <typename Row>
void mostAttemptsFirst(QList<Row>& rows) {
    // Counts of 2, none and 5 come out as 5, 2, none. The comparison must stay a strict
    // greater-than: with >= two equal rows would each sort before the other, which
    // std::stable_sort does not allow.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.isAttemptcount.value_or(0) > b.isAttemptcount.value_or(0);
    });
}

// The row shown for a student who is not on the rank list.
UserScore noRankRow() {
    // Published when a reply arrived but none of its rows has isMyRank set. An empty myRank_ means
    // something else: no reply yet, or a failed load.
    UserScore row;
    row.score = 0;
    row.time = QStringLiteral("00:00:00");
    row.rank = 0;
    row.fullname = QStringLiteral("No Rank");
    row.totalMarks = 0;
    row.correct = 0;
    row.inCorrect = 0;
    row.skipped = 0;
    row.isAttemptcount = 0;
    row.isMyRank = false;
    return row;
}

}  // namespace reports_store_detail

using namespace reports_store_detail;
using Field = ReportsCategoryStore::Field;

ReportsCategoryStore::ReportsCategoryStore(Host host, QObject* parent) : InternetStore(parent), host_(std::move(host)) {}

ReportsCategoryStore::~ReportsCategoryStore() = default;

// ---- frame -----------------------------------------------------------------------------------

void ReportsCategoryStore::changeLoading(int delta) {
    // loading_ counts running actions, and the signal fires only when the flag flips: a second
    // load takes the count from 1 to 2 silently, and the last -1 emits false. The floor at zero
    // keeps a surplus -1 from cancelling the next +1. The count is stored before the signal, so a
    // slot sees the new state.
    const bool before = isLoading();
    loading_ = qMax(0, loading_ + delta);
    if (before != isLoading()) emit isLoadingChanged(isLoading());
}

// Asks the connectivity monitor; a monitor that cannot answer leaves the last known flag.
QCoro::Task<bool> ReportsCategoryStore::online() {
    QPointer<ReportsCategoryStore> self(this);
    try {
        auto check = checkConnectionStatus();
        co_await std::move(check);
    } catch (...) {
        qCDebug(lcReportsStore).noquote() << "connectivity check failed: " << errorText(std::current_exception());
    }
    // A destroyed store answers false, and isConnected() is then not called on it.
    co_return self && isConnected();
}

void ReportsCategoryStore::showOffline(QObject* context) {
    if (host_.showOfflineToast) host_.showOfflineToast(context, offlineMessage());
}

// Runs one request: raises the loading count when the frame says so, catches and logs every
// failure, and marks a reply that a newer load of the same value (or a sign-out) overtook.
// The caller publishes and then lowers the count, so observers see the value before the flag.
template <typename T>
QCoro::Task<ReportsCategoryStore::Outcome<T>> ReportsCategoryStore::fetch(Frame frame, std::function<QCoro::Task<T>()> call) {
    QPointer<ReportsCategoryStore> self(this);
    // An exclusive request takes the next number for its field. If one load holds 1 and a second
    // starts, the counter reads 2, so the first reply no longer matches and is dropped. A
    // non-exclusive request neither advances the counter nor is compared with it.
    const quint64 run = frame.exclusive ? ++runs_[frame.slot] : 0;
    if (frame.raisesLoading) changeLoading(+1);
    Outcome<T> outcome;
    try {
        // This coroutine's frame holds call until the request is over. Callbacks that are
        // coroutines depend on that, because their captures live in the lambda object. Calling it
        // inside the try also catches an exception thrown before the first suspension.
        auto request = call();
        T value = co_await std::move(request);
        outcome = Outcome<T>{Result::Ok, std::move(value)};
    } catch (...) {
        qCDebug(lcReportsStore).noquote() << frame.errorLine + errorText(std::current_exception());
        // A failed outcome carries no value, so callers must look at result before they
        // dereference value.
        outcome.refusal = refusalReason(std::current_exception());
    }
    // Once the store is gone runs_ may not be read; Superseded tells the caller to publish
    // nothing.
    if (!self) co_return Outcome<T>{Result::Superseded, std::nullopt};
    // Failures are compared too: an overtaken request that failed also becomes Superseded, so it
    // cannot empty a list that a newer request fills.
    if (frame.exclusive && runs_.value(frame.slot) != run) outcome = Outcome<T>{Result::Superseded, std::nullopt};
    co_return outcome;
}

template <typename T>
QCoro::Task<void> ReportsCategoryStore::loadList(Frame frame, std::function<QCoro::Task<QList<T>>()> call, QList<T>& list,
                                                 std::function<void(QList<T>&)> order) {
    QPointer<ReportsCategoryStore> self(this);
    // Both settings are copied out because frame is moved into fetch() below.
    const bool raises = frame.raisesLoading;
    const Field field = frame.slot;
    auto task = fetch<QList<T>>(std::move(frame), std::move(call));
    Outcome<QList<T>> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        // order is empty for lists that keep the server's order. Sorting comes before assign(), so
        // the unsorted rows are not published.
        if (order) order(*outcome.value);
        assign(list, std::move(*outcome.value), field);
    } else if (outcome.result == Result::Failed) {
        // A stale list would look like this item's rows.
        assign(list, QList<T>{}, field);
    }
    // A superseded load gets here as well, since its +1 from fetch() must still be undone. With
    // two loads of one list the count runs 1, 2, 1, 0, and the flag stays up until both have
    // ended.
    if (raises) changeLoading(-1);
}

// A plain load: ask the monitor first; offline nothing changes and nothing is shown.
template <typename T>
QCoro::Task<void> ReportsCategoryStore::loadListOnline(Frame frame, std::function<QCoro::Task<QList<T>>()> call,
                                                       QList<T>& list, std::function<void(QList<T>&)> order) {
    QPointer<ReportsCategoryStore> self(this);
    // An offline call returns before fetch(), so it takes no run number and does not disturb a
    // load of the same list already under way. list has to be a member of this store, because the
    // reference is used again after the suspension.
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    auto task = loadList<T>(std::move(frame), std::move(call), list, std::move(order));
    co_await std::move(task);
}

template <typename T>
QCoro::Task<void> ReportsCategoryStore::loadListFlaggedFirst(Frame frame, std::function<QCoro::Task<QList<T>>()> call,
                                                             QList<T>& list) {
    QPointer<ReportsCategoryStore> self(this);
    // The category screens show their loading state already while the monitor answers.
    changeLoading(+1);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self) co_return;
    if (connected) {
        // The +1 above already covers this load, so the inner calls leave the count alone.
        // loadList() publishes the rows before the -1 below lets the flag fall; offline, that -1
        // is all that happens.
        frame.raisesLoading = false;
        auto task = loadList<T>(std::move(frame), std::move(call), list);
        co_await std::move(task);
        if (!self) co_return;
    }
    changeLoading(-1);
}

template <typename T>
QCoro::Task<bool> ReportsCategoryStore::write(QObject* context, Frame frame, std::function<QCoro::Task<T>()> call,
                                              std::optional<T>& slot) {
    // slot is written after several suspensions, so it must outlive the write: it is a store
    // member or, in onCreateNotes(), a local of the coroutine that awaits this one.
    QPointer<ReportsCategoryStore> self(this);
    // The widget behind context may close while the monitor is asked. The toast callback then gets
    // null and falls back to the app's current screen.
    QPointer<QObject> where(context);
    auto check = online();
    const bool connected = co_await std::move(check);
    if (!self) co_return false;
    if (!connected) {
        showOffline(where.data());
        co_return false;
    }
    const bool raises = frame.raisesLoading;
    const Field field = frame.slot;
    auto task = fetch<T>(std::move(frame), std::move(call));
    Outcome<T> outcome = co_await std::move(task);
    if (!self) co_return false;
    // An overtaken write counts as taken: the caller gets true although that reply is not
    // published. False stands for no connection, a failed request or a destroyed store.
    const bool taken = outcome.result != Result::Failed;
    // A write that was taken clears the text, so the reason for an earlier refusal does not stay
    // beside a later success.
    lastRefusal_ = taken ? QString() : outcome.refusal;
    if (outcome.result == Result::Ok) assign(slot, std::optional<T>(std::move(*outcome.value)), field);
    if (raises) changeLoading(-1);
    co_return taken;
}

// ---- level loads -----------------------------------------------------------------------------

QCoro::Task<void> ReportsCategoryStore::onReportCategoryApiCall() {
    // The braces build the Frame from the field to publish and the log prefix; its other settings
    // keep their defaults.
    auto task = loadListFlaggedFirst<BookMarkCategoryModel>({Field::bookmarkCategory, kCategoryError},
                                                            [this] { return api_.reportCategoryList(); }, bookmarkCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onMasterReportCategoryApiCall() {
    auto task = loadListFlaggedFirst<BookMarkCategoryModel>({Field::bookmarkMasterCategory, kCategoryError},
                                                            [this] { return api_.masterReportCategoryList(); },
                                                            bookmarkMasterCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportSubCategoryApiCall(QString categoryId) {
    // A failed request empties the list, but an offline call leaves it, so the rows held may
    // belong to the category opened before. Callers that must match rows to an id check
    // isConnected() after the await, as report_solutions_opener does.
    auto task = loadListOnline<BookMarkSubCategoryModel>({Field::bookmarkSubCategory, kListError},
        [=, this] { return api_.reportSubCategoryList(categoryId); }, bookmarkSubCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportTopicApiCall(QString subCategoryId) {
    auto task = loadListOnline<BookMarkTopicModel>({Field::bookmarkTopic, kListError},
        [=, this] { return api_.reportTopicList(subCategoryId); }, bookmarkTopic_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportExamByCategoryApiCall(QString id, QString levelType) {
    auto task = loadListOnline<ReportByExamListModel>({Field::reportByExam, kListError},
        [=, this] { return api_.reportExamByCategoryList(id, levelType); }, reportByExam_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportByCategoryApiCall(QString examId) {
    // The attempts are sorted before they are published, unlike the exam lists, which keep the
    // server's order.
    auto task = loadListOnline<ReportByCategoryModel>({Field::reportscategory, kListError},
        [=, this] { return api_.reportsListByType(examId); }, reportscategory_,
        mostAttemptsFirst<ReportByCategoryModel>);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportAllApiCall() {
    auto task = loadListOnline<ReportListModel>({Field::reportsAll, kListError},
        [=, this] { return api_.reportsListAll(); }, reportsAll_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onCustomTestReportByCategoryApiCall(QString customTestId) {
    auto task = loadListOnline<CustomTestReportByCategoryModel>({Field::customtestreportscategory, kListError},
        [=, this] { return api_.customTestReportsByCategory(customTestId); }, customtestreportscategory_,
        mostAttemptsFirst<CustomTestReportByCategoryModel>);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onMasterReportByCategoryApiCall(QString mockId) {
    auto task = loadListOnline<ReportByCategoryModel>({Field::masterreportscategory, kListError},
        [=, this] { return api_.masterReportsListByType(mockId); }, masterreportscategory_,
        mostAttemptsFirst<ReportByCategoryModel>);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onMasterReportExamByCategoryApiCall(QString mockCategoryId) {
    auto task = loadListOnline<ReportByExamListModel>({Field::masterReportByExam, kListError},
        [=, this] { return api_.masterReportExamByCategoryList(mockCategoryId); }, masterReportByExam_);
    co_await std::move(task);
}

// ---- solution loads --------------------------------------------------------------------------

QCoro::Task<void> ReportsCategoryStore::onSolutionReportApiCall(QString userExamId, QString type) {
    // If the request fails while the connection holds, the list is emptied, and
    // report_solutions_opener::open() then opens its page with no rows.
    auto task = loadListOnline<SolutionRow>({Field::solutionReportCategory, kSolutionError},
        [=, this] { return api_.solutionReportByExam(userExamId, type); }, solutionReportCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onCustomTestSolutionReportApiCall(QString userExamId) {
    auto task = loadListOnline<CustomTestSolutionReportsModel>({Field::customTestSolutionReportCategory, kSolutionError},
        [=, this] { return api_.solutionReportByCustomTestExam(userExamId); }, customTestSolutionReportCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onMasterSolutionReportApiCall(QString userExamId) {
    // Each attempt kind has a solution field of its own, so loading a mock's rows neither replaces
    // nor supersedes those of another kind.
    auto task = loadListOnline<MasterSolutionReportsModel>({Field::masterSolutionReportCategory, kSolutionError},
        [=, this] { return api_.solutionReportByMasterExam(userExamId); }, masterSolutionReportCategory_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onQuizSolutionReportApiCall(QString userExamId) {
    auto task = loadListOnline<QuizSolutionReportsModel>({Field::quizSolutionReportCategory, kSolutionError},
        [=, this] { return api_.solutionReportByQuizExam(userExamId); }, quizSolutionReportCategory_);
    co_await std::move(task);
}

// ---- merit, rank and mock reports ------------------------------------------------------------

QCoro::Task<void> ReportsCategoryStore::onMeritListApiCall(QString examId) {
    auto task = loadListOnline<MeritListModel>({Field::meritList, kMeritError},
        [=, this] { return api_.meritListByExam(examId); }, meritList_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onMasterMeritListApiCall(QString examId) {
    auto task = loadListOnline<MeritListModel>({Field::meritMasterList, kMeritError},
        [=, this] { return api_.meritListByMasterExam(examId); }, meritMasterList_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onCallGetTrendAnalysis(QString seriesId) {
    auto task = loadListOnline<TrendAnalysisModel>({Field::trendList, kTrendError},
        [=, this] { return api_.getTrendAnalysis(seriesId); }, trendList_);
    co_await std::move(task);
}

// The one strength report, held as a list of one.
QCoro::Task<void> ReportsCategoryStore::onReportByTopicStengthApiCall(QString userExamId) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    // The server call gives a single report while loadList() works on lists, so the callback wraps
    // it: a reply becomes a list of exactly one, a failure an empty list.
    auto task = loadList<ReportSrengthModel>({Field::reportbytopicstreght, kListError},
                                             [this, userExamId]() -> QCoro::Task<QList<ReportSrengthModel>> {
                                                 auto one = api_.reportsListByStregthTopicName(userExamId);
                                                 ReportSrengthModel report = co_await std::move(one);
                                                 co_return QList<ReportSrengthModel>{std::move(report)};
                                             },
                                             reportbytopicstreght_);
    co_await std::move(task);
}

QCoro::Task<void> ReportsCategoryStore::onReportByTopicNameApiCall(QString userExamId, QString marks) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    using Pair = std::pair<QList<ReportByTopicNameModel>, Json>;
    // Topics and prediction run one after the other as a single request, under one run number and
    // one loading count. If either call fails, neither result is published.
    auto task = fetch<Pair>({Field::reportbytopicname, kListError}, [this, userExamId, marks]() -> QCoro::Task<Pair> {
        auto topics = api_.reportsListByTopicName(userExamId);
        QList<ReportByTopicNameModel> rows = co_await std::move(topics);
        qCDebug(lcReportsStore).noquote() << "prediction for marks " << marks;
        auto prediction = api_.getNeetPrediction(marks);
        Json predicted = co_await std::move(prediction);
        co_return Pair{std::move(rows), std::move(predicted)};
    });
    Outcome<Pair> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        // Marks first, then the prediction, then the rows: an observer that reacts to the rows
        // already finds the prediction and the marks it was made for.
        predictiveMarks_ = marks;
        assign(predictive_, std::move(outcome.value->second), Field::predictive);
        assign(reportbytopicname_, std::move(outcome.value->first), Field::reportbytopicname);
    } else if (outcome.result == Result::Failed) {
        // Only the rows are emptied. predictive_ and predictiveMarks_ stay as the matching pair
        // from the last success.
        assign(reportbytopicname_, QList<ReportByTopicNameModel>{}, Field::reportbytopicname);
    }
    changeLoading(-1);
}

QCoro::Task<void> ReportsCategoryStore::compareWithRank1(QString examId) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    using Pair = std::pair<ExamReport, Json>;
    auto task = fetch<Pair>({Field::examReport, QStringLiteral("Error comparing with rank 1: ")},
                            [this, examId]() -> QCoro::Task<Pair> {
                                auto first = api_.compareWithRank1(examId);
                                ExamReport report = co_await std::move(first);
                                // The prediction is asked for with the report's own mark, so it
                                // has to wait for the report. A mark of 412 is sent as "412", a
                                // missing one as the word "null".
                                const QString mark = report.mymark ? QString::number(*report.mymark) : QStringLiteral("null");
                                auto prediction = api_.getNeetPrediction(mark);
                                Json predicted = co_await std::move(prediction);
                                co_return Pair{std::move(report), std::move(predicted)};
                            });
    Outcome<Pair> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        // The prediction is stored first, so it is in place when examReport changes. After a
        // failure or an overtaken reply the earlier comparison stays, and only the loading count
        // moves.
        assign(rankPredictive_, std::move(outcome.value->second), Field::rankPredictive);
        assign(examReport_, std::optional<ExamReport>(std::move(outcome.value->first)), Field::examReport);
    }
    changeLoading(-1);
}

// Asked also when the monitor reports no connection: the request then fails like any other.
// A failure empties the list as well, so the rows of another mock never pass for this one's.
QCoro::Task<void> ReportsCategoryStore::onUserScoreApiCall(QString examId) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    co_await std::move(check);
    if (!self) co_return;
    // Cleared before the request starts, so the rank from the exam opened before is not shown
    // while this one loads. It stays empty if the request fails.
    assign(myRank_, std::optional<UserScore>(), Field::myRank);
    auto task = fetch<QList<UserScore>>({Field::userScore, kRankError}, [this, examId] { return api_.getUserScoreById(examId); });
    Outcome<QList<UserScore>> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) {
        const QList<UserScore>& rows = *outcome.value;
        // mine points into the reply's list, so its row must be copied into myRank_ before that
        // list is moved into userScore_. The first row with isMyRank wins; an empty list gives
        // noRankRow().
        const auto mine = std::find_if(rows.cbegin(), rows.cend(), [](const UserScore& row) { return row.isMyRank; });
        assign(myRank_, std::optional<UserScore>(mine != rows.cend() ? *mine : noRankRow()), Field::myRank);
        assign(userScore_, std::move(*outcome.value), Field::userScore);
    } else if (outcome.result == Result::Failed) {
        assign(userScore_, QList<UserScore>{}, Field::userScore);
    }
    changeLoading(-1);
}

// ---- question level --------------------------------------------------------------------------

QCoro::Task<void> ReportsCategoryStore::onGetNotesData(QString questionId) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    // A blank id sends no request and publishes an empty model instead. The loading count has not
    // been raised yet, so this return needs no matching -1.
    if (questionId.trimmed().isEmpty()) {
        assign(notesData_, std::optional<GetNotesSolutionModel>(GetNotesSolutionModel{}), Field::notesData);
        co_return;
    }
    auto task = fetch<GetNotesSolutionModel>({Field::notesData, kNotesError}, [this, questionId] { return api_.getNotesData(questionId); });
    Outcome<GetNotesSolutionModel> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) assign(notesData_, std::move(outcome.value), Field::notesData);
    changeLoading(-1);
}

// Sent whatever the monitor says; it never touches the loading flag (another action may be
// showing it).
QCoro::Task<void> ReportsCategoryStore::onGetExplanationCall(QString prompt) {
    QPointer<ReportsCategoryStore> self(this);
    auto check = online();
    co_await std::move(check);
    if (!self) co_return;
    // The false keeps fetch() from raising the loading count, which is why no changeLoading(-1)
    // follows. Adding one would take away the count of another running action.
    auto task = fetch<GetExplanationModel>({Field::getExplanationText, kExplanationError, false},
                                           [this, prompt] { return api_.getExplanation(prompt); });
    Outcome<GetExplanationModel> outcome = co_await std::move(task);
    if (!self) co_return;
    if (outcome.result == Result::Ok) assign(getExplanationText_, std::move(outcome.value), Field::getExplanationText);
}

QCoro::Task<bool> ReportsCategoryStore::onBookMarkQuestion(QObject* context, bool bookmark, QString examId, QString questionId) {
    // Saved without raising the loading flag. The caller learns the result from the returned bool,
    // and updateBookMark_ keeps the server's reply.
    auto task = write<UpdateBookMarkModel>(context, {Field::updateBookMark, kBookmarkError, false},
                                           [this, bookmark, examId, questionId] {
                                               return api_.bookMarkQuestion(bookmark, examId, questionId);
                                           },
                                           updateBookMark_);
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReportsCategoryStore::onCreateQuerySolutionReport(QObject* context, QueryReport report) {
    // The query actions share this shape and differ in request, reply type, field and log prefix.
    // With a field each, sending one kind does not supersede another.
    auto task = write<CreateQuerySolutionReportModel>(context, {Field::addQuery, kQueryError},
                                                      [this, report] { return api_.createQuery(report); }, addQuery_);
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReportsCategoryStore::onCreateQueryMock(QObject* context, QueryReport report) {
    auto task = write<CreateQueryMockModel>(context, {Field::addMockQuery, kListError},
                                            [this, report] { return api_.createMockQuery(report); }, addMockQuery_);
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReportsCategoryStore::onCreateQueryCustomTest(QObject* context, QueryReport report) {
    auto task = write<CreateCustomTestQueryModel>(context, {Field::addCustomTestQuery, kQueryError},
                                                  [this, report] { return api_.createQueryCustomTest(report); },
                                                  addCustomTestQuery_);
    co_return co_await std::move(task);
}

QCoro::Task<bool> ReportsCategoryStore::onCreateQueryQuiz(QObject* context, QueryReport report) {
    auto task = write<CreateQuizQueryModel>(context, {Field::addQuizQuery, kListError},
                                            [this, report] { return api_.createQueryQuiz(report); }, addQuizQuery_);
    co_return co_await std::move(task);
}

// The note itself is not kept: callers read it again with `onGetNotesData`. The note is read
// cache-first, so a saved note drops the cached copy: the next read shows what was saved.
QCoro::Task<bool> ReportsCategoryStore::onCreateNotes(QObject* context, QString questionId, QString note) {
    // Saved is an empty marker: fetch() and write() need a value type to tell success from
    // failure, and this call has nothing to keep.
    struct Saved {};
    std::optional<Saved> ignored;
    // The true raises the loading count; the false makes the request non-exclusive. The save
    // shares Field::notesData with onGetNotesData(), and with a run number of its own it would
    // turn a read under way into a superseded one.
    auto task = write<Saved>(context, {Field::notesData, kAddNotesError, true, false},
                             [this, questionId, note]() -> QCoro::Task<Saved> {
                                 auto save = api_.onCreateNotes(questionId, note);
                                 co_await std::move(save);
                                 co_return Saved{};
                             },
                             ignored);
    const bool saved = co_await std::move(task);
    // The cached copy goes before the result is returned, so a caller that reads the note right
    // after this await does not get the old text. A save that was not taken leaves the cache
    // alone.
    if (saved) CachedHttp::invalidate(ApiService::endpointUrl(EndPoints::getNote(), questionId));
    co_return saved;
}

// ---- sign-out --------------------------------------------------------------------------------

void ReportsCategoryStore::clearAll() {
    // Every run counter moves on, so a reply still on the way is dropped when it lands.
    for (auto it = runs_.begin(); it != runs_.end(); ++it) ++it.value();
    // A request that started as run 3 now finds 4 and is dropped. loading_ is not reset, because
    // that request still lowers its own count when it lands. After a reset to 0, a new load would
    // raise it to 1 and the old reply would take it back to 0 too early.
    assign(reportscategory_, {}, Field::reportscategory);
    assign(customtestreportscategory_, {}, Field::customtestreportscategory);
    assign(reportbytopicname_, {}, Field::reportbytopicname);
    assign(reportbytopicstreght_, {}, Field::reportbytopicstreght);
    assign(trendList_, {}, Field::trendList);
    assign(masterreportscategory_, {}, Field::masterreportscategory);
    assign(examReport_, {}, Field::examReport);
    assign(solutionReportCategory_, {}, Field::solutionReportCategory);
    assign(quizSolutionReportCategory_, {}, Field::quizSolutionReportCategory);
    assign(customTestSolutionReportCategory_, {}, Field::customTestSolutionReportCategory);
    assign(masterSolutionReportCategory_, {}, Field::masterSolutionReportCategory);
    assign(meritList_, {}, Field::meritList);
    assign(meritMasterList_, {}, Field::meritMasterList);
    predictiveMarks_.clear();
    // An empty object rather than null, so a reader can still look up keys and simply finds none.
    assign(predictive_, Json::object(), Field::predictive);
    assign(rankPredictive_, Json::object(), Field::rankPredictive);
    assign(reportByExam_, {}, Field::reportByExam);
    assign(masterReportByExam_, {}, Field::masterReportByExam);
    assign(reportsAll_, {}, Field::reportsAll);
    assign(updateBookMark_, {}, Field::updateBookMark);
    assign(addQuery_, {}, Field::addQuery);
    assign(addMockQuery_, {}, Field::addMockQuery);
    assign(addCustomTestQuery_, {}, Field::addCustomTestQuery);
    assign(addQuizQuery_, {}, Field::addQuizQuery);
    assign(bookmarkCategory_, {}, Field::bookmarkCategory);
    assign(getExplanationText_, {}, Field::getExplanationText);
    assign(userScore_, {}, Field::userScore);
    assign(bookmarkMasterCategory_, {}, Field::bookmarkMasterCategory);
    assign(bookmarkSubCategory_, {}, Field::bookmarkSubCategory);
    assign(bookmarkTopic_, {}, Field::bookmarkTopic);
    assign(notesData_, {}, Field::notesData);
    assign(myRank_, {}, Field::myRank);
}

namespace {

// The overloads choose the form by type: models through toJson(), an empty optional as null, a
// list as an array. A ready Json needs its own overload, or this template would try to call
// toJson() on it.
template <typename T>
Json reportsFieldJson(const T& value) {
    return value.toJson();
}
Json reportsFieldJson(const Json& value) { return value; }
template <typename T>
Json reportsFieldJson(const std::optional<T>& value) {
    return value ? reportsFieldJson(*value) : Json();
}
template <typename T>
Json reportsFieldJson(const QList<T>& rows) {
    // Made an array explicitly, because a default Json is null and an empty list would then print
    // as null instead of [].
    Json list = Json::array();
    for (const T& row : rows) list.push_back(reportsFieldJson(row));
    return list;
}

}  // namespace

QString ReportsCategoryStore::toString() const {
    QStringList lines;
    // dump() without an indent puts no line breaks in its output, so each field takes one line,
    // such as reportByExam: [] for an empty list.
    auto add = [&lines](const char* name, const Json& value) {
        lines << QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromStdString(value.dump());
    };
    add("isLoading", Json(isLoading()));
    add("reportscategory", reportsFieldJson(reportscategory_));
    add("customtestreportscategory", reportsFieldJson(customtestreportscategory_));
    add("reportbytopicname", reportsFieldJson(reportbytopicname_));
    add("reportbytopicstreght", reportsFieldJson(reportbytopicstreght_));
    add("trendList", reportsFieldJson(trendList_));
    add("masterreportscategory", reportsFieldJson(masterreportscategory_));
    add("examReport", reportsFieldJson(examReport_));
    add("solutionReportCategory", reportsFieldJson(solutionReportCategory_));
    add("quizSolutionReportCategory", reportsFieldJson(quizSolutionReportCategory_));
    add("customTestSolutionReportCategory", reportsFieldJson(customTestSolutionReportCategory_));
    add("masterSolutionReportCategory", reportsFieldJson(masterSolutionReportCategory_));
    add("meritList", reportsFieldJson(meritList_));
    add("meritMasterList", reportsFieldJson(meritMasterList_));
    add("predictive", predictive_);
    add("rankPredictive", rankPredictive_);
    add("reportByExam", reportsFieldJson(reportByExam_));
    add("masterReportByExam", reportsFieldJson(masterReportByExam_));
    add("reportsAll", reportsFieldJson(reportsAll_));
    add("score", reportsFieldJson(score_));
    add("updateBookMark", reportsFieldJson(updateBookMark_));
    add("addQuery", reportsFieldJson(addQuery_));
    add("addMockQuery", reportsFieldJson(addMockQuery_));
    add("addCustomTestQuery", reportsFieldJson(addCustomTestQuery_));
    add("addQuizQuery", reportsFieldJson(addQuizQuery_));
    add("bookmarkCategory", reportsFieldJson(bookmarkCategory_));
    add("getExplanationText", reportsFieldJson(getExplanationText_));
    add("userScore", reportsFieldJson(userScore_));
    add("bookmarkMasterCategory", reportsFieldJson(bookmarkMasterCategory_));
    add("bookmarkSubCategory", reportsFieldJson(bookmarkSubCategory_));
    add("bookmarkTopic", reportsFieldJson(bookmarkTopic_));
    // A student's note is private: the debugging text says only how long it is.
    Json note;
    // With no note loaded the line reads null. Otherwise only the Notes entry is replaced, so a
    // note of length 12 prints as {"length":12} while the model's other entries print as they are.
    if (notesData_) {
        note = notesData_->toJson();
        if (notesData_->Notes) note["Notes"] = Json{{"length", notesData_->Notes->size()}};
    }
    add("notesData", note);
    add("myRank", reportsFieldJson(myRank_));
    return lines.join(QLatin1Char('\n'));
}
