/*
 * Loads the mock report values from the API and announces them through signals. Each load first
 * checks the connection, then raises the counter of its value, counts itself as running, and
 * fetches through one shared helper that turns exceptions and outdated replies into an outcome.
 * Only a reply that is still current may change the stored value and emit changed. The object can
 * be destroyed during any wait, so each load tests a QPointer to itself after resuming and before
 * touching a member.
 */
#include "app/modules/mock_report/store/api_mock_report_feed.h"

#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcMockReportFeed, "pelskora.mock_report.feed")

namespace {

// The exception is thrown again only to learn its type, so the pointer must not be null.
QString feedErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The difference matters to the loads: failed lets them clear the old value, while superseded
// means they must leave it to the later load.
enum class FeedOutcome { ok, failed, superseded };

// Runs one call of a value whose load counter is `counter`: a reply is `superseded` when a later
// load of the same value started while it was on its way.
template <typename T>
struct FeedReply {
    // Starts as failed, so a reply whose call was never made counts as a failure. loadTopicRows
    // relies on this when the rows fail and the ranks are not asked for.
    FeedOutcome outcome = FeedOutcome::failed;
    std::optional<T> value;
};

// Nothing the call throws gets past this function, so a load always comes back to its own
// clean-up. The call is taken by value because the coroutine outlives the caller's temporary, and
// a reference to it would dangle after the first wait.
template <typename T>
QCoro::Task<FeedReply<T>> fetchValue(QPointer<QObject> owner, const quint64* counter, std::function<QCoro::Task<T>()> call,
                            QString errorLine) {
    // Read on entry, so the caller must raise the counter first. If this load reads 4 and a later
    // one raises the counter to 5, the reply to this one becomes superseded.
    const quint64 mine = *counter;
    FeedReply<T> reply;
    try {
        auto task = call();
        reply.value = co_await std::move(task);
        reply.outcome = FeedOutcome::ok;
    } catch (...) {
        if (owner) qCDebug(lcMockReportFeed).noquote() << errorLine + feedErrorText(std::current_exception());
        reply.outcome = FeedOutcome::failed;
    }
    // The owner is tested first because the counter is one of its members and is gone once the
    // owner is destroyed. This test overrides both ok and failed, so an outdated failure cannot
    // clear newer data.
    if (!owner || *counter != mine) reply.outcome = FeedOutcome::superseded;
    co_return reply;
}

}  // namespace

ApiMockReportFeed::ApiMockReportFeed(ApiService api, QObject* parent) : MockReportFeed(parent), api_(std::move(api)) {}

QCoro::Task<bool> ApiMockReportFeed::online() {
    QPointer<ApiMockReportFeed> self(this);
    try {
        auto check = connection_.checkConnectionStatus();
        co_await std::move(check);
    } catch (...) {
        // The monitor could not answer: the flag keeps its last value.
    }
    // The pointer is tested before the flag, since connection_ dies with the object.
    co_return self && connection_.isConnected();
}

void ApiMockReportFeed::begin() {
    // Only the step from 0 to 1 is announced. With two loads overlapping, the listeners get a
    // single true at the first start and a single false at the last end.
    if (++running_ == 1) emit loadingChanged(true);
}

void ApiMockReportFeed::end() {
    running_ = qMax(0, running_ - 1);
    if (running_ == 0) emit loadingChanged(false);
}

// The topic rows, then the predicted ranks for the marks; a failure on the way empties the rows
// (the ranks keep their value when the rows failed first).
QCoro::Task<void> ApiMockReportFeed::loadTopicRows(QString userExamId, QString marks) {
    QPointer<ApiMockReportFeed> self(this);
    auto check = online();
    // Offline, the load stops before it touches the counter, the running count or the stored
    // values, so the last data stays and a load already on its way is not superseded.
    if (!co_await std::move(check) || !self) co_return;
    // Kept for the whole load because it makes two calls, and the second fetch takes its own
    // reading of the counter. Only this number shows whether a newer load started at any point
    // since the beginning.
    const quint64 mine = ++topicLoad_;
    begin();
    const QString errorLine = QStringLiteral("Error fetching subscription: ");
    auto rowsTask = fetchValue<QList<ReportByTopicNameModel>>(QPointer<QObject>(this), &topicLoad_, [this, userExamId] { return api_.reportsListByTopicName(userExamId); },
                                                         errorLine);
    FeedReply<QList<ReportByTopicNameModel>> rows = co_await std::move(rowsTask);
    if (!self) co_return;
    FeedReply<Json> ranks;
    if (rows.outcome == FeedOutcome::ok) {
        qCDebug(lcMockReportFeed).noquote() << "marks" << marks;
        auto ranksTask = fetchValue<Json>(QPointer<QObject>(this), &topicLoad_, [this, marks] { return api_.getNeetPrediction(marks); }, errorLine);
        ranks = co_await std::move(ranksTask);
        if (!self) co_return;
    }
    if (mine == topicLoad_) {
        if (ranks.outcome == FeedOutcome::ok) {
            // A reply that is not a JSON object is stored as an empty object, so readers can look
            // up keys without checking the type.
            predictive_ = ranks.value->is_object() ? *ranks.value : Json::object();
            predictiveMarks_ = marks;
            topicRows_.clear();
            // The rows can be read without a test here: the ranks are requested only after the
            // rows arrived, so ranks that are ok imply rows that are present.
            for (const auto& row : *rows.value) topicRows_ << row;
        } else {
            topicRows_.clear();
        }
        emit changed();
    }
    // Reached by a superseded load too, because every begin needs its end or the loading flag
    // would stay on.
    end();
}

QCoro::Task<void> ApiMockReportFeed::loadStrength(QString userExamId) {
    QPointer<ApiMockReportFeed> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    ++strengthLoad_;
    begin();
    auto task = fetchValue<ReportSrengthModel>(QPointer<QObject>(this), &strengthLoad_, [this, userExamId] { return api_.reportsListByStregthTopicName(userExamId); },
                                          QStringLiteral("Error fetching subscription: "));
    FeedReply<ReportSrengthModel> reply = co_await std::move(task);
    if (!self) co_return;
    if (reply.outcome != FeedOutcome::superseded) {
        // Afterwards the list holds one entry on success and none on failure, so an empty list
        // also stands for a failed load.
        strength_.clear();
        if (reply.outcome == FeedOutcome::ok) strength_ << reply.value;
        emit changed();
    }
    end();
}

QCoro::Task<void> ApiMockReportFeed::loadMeritList(QString examId) {
    QPointer<ApiMockReportFeed> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    ++meritLoad_;
    begin();
    auto task = fetchValue<QList<MeritListModel>>(QPointer<QObject>(this), &meritLoad_, [this, examId] { return api_.meritListByMasterExam(examId); },
                                             QStringLiteral("Error fetching meritlist: "));
    FeedReply<QList<MeritListModel>> reply = co_await std::move(task);
    if (!self) co_return;
    if (reply.outcome != FeedOutcome::superseded) {
        // A failure empties the list, so the merit list of a previously loaded exam is not left
        // showing under this one.
        meritList_ = reply.outcome == FeedOutcome::ok ? *reply.value : QList<MeritListModel>();
        emit changed();
    }
    end();
}

QCoro::Task<void> ApiMockReportFeed::loadMasterSolutions(QString userExamId) {
    QPointer<ApiMockReportFeed> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    ++solutionsLoad_;
    begin();
    auto task = fetchValue<QList<MasterSolutionReportsModel>>(QPointer<QObject>(this), &solutionsLoad_,
                                                         [this, userExamId] { return api_.solutionReportByMasterExam(userExamId); },
                                                         QStringLiteral("Error fetching solutionreport: "));
    FeedReply<QList<MasterSolutionReportsModel>> reply = co_await std::move(task);
    if (!self) co_return;
    if (reply.outcome != FeedOutcome::superseded) {
        solutions_ = reply.outcome == FeedOutcome::ok ? *reply.value : QList<MasterSolutionReportsModel>();
        emit changed();
    }
    end();
}

// Rank 1's report, then the predicted ranks for rank 1's marks; on any failure both keep what
// they held.
QCoro::Task<void> ApiMockReportFeed::compareWithRank1(QString examId) {
    QPointer<ApiMockReportFeed> self(this);
    auto check = online();
    if (!co_await std::move(check) || !self) co_return;
    const quint64 mine = ++rankOneLoad_;
    begin();
    const QString errorLine = QStringLiteral("Error fetching meritlist: ");
    auto reportTask = fetchValue<ExamReport>(QPointer<QObject>(this), &rankOneLoad_, [this, examId] { return api_.compareWithRank1(examId); }, errorLine);
    FeedReply<ExamReport> report = co_await std::move(reportTask);
    if (!self) co_return;
    if (report.outcome == FeedOutcome::ok) {
        // When the report has no mark, the text is empty and the prediction is still requested
        // with it.
        const QString marks = report.value->mymark ? QString::number(*report.value->mymark) : QString();
        auto ranksTask = fetchValue<Json>(QPointer<QObject>(this), &rankOneLoad_, [this, marks] { return api_.getNeetPrediction(marks); }, errorLine);
        FeedReply<Json> ranks = co_await std::move(ranksTask);
        if (!self) co_return;
        // Both values are replaced together or not at all, so the stored report and the stored
        // ranks come from the same load.
        if (ranks.outcome == FeedOutcome::ok && mine == rankOneLoad_) {
            rankPredictive_ = ranks.value->is_object() ? *ranks.value : Json::object();
            rankOne_ = report.value;
            emit changed();
        }
    }
    end();
}
