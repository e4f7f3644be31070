/*
 * Serves the mock report pages from a shared reports store without keeping a copy of its data.
 * Reads go straight to the store, loads are passed on to it, and results come back through its
 * change signals, which are narrowed here to the fields this feed exposes. The store is held by a
 * QPointer, so it may be destroyed before the feed; from then on reads give empty values and loads
 * finish without doing anything.
 */
#include "app/modules/mock_report/store/store_mock_report_feed.h"

#include "app/modules/reports_store/reports_store.h"

namespace {

// Wraps each element in an optional, because the feed's interface allows absent rows while the
// store's lists hold plain values. Order and length stay the same.
template <typename T>
QList<std::optional<T>> present(const QList<T>& list) {
    QList<std::optional<T>> out;
    out.reserve(list.size());
    for (const T& item : list) out.append(item);
    return out;
}

}  // namespace

StoreMockReportFeed::StoreMockReportFeed(ReportsCategoryStore* store, QObject* parent) : MockReportFeed(parent), store_(store) {
    // connect needs a live sender, so a feed without a store is left unconnected and emits nothing
    // by itself.
    if (!store_) return;
    connect(store_, &ReportsCategoryStore::isLoadingChanged, this, &MockReportFeed::loadingChanged);
    // Passing this as the context object ends the connection when the feed is destroyed, so the
    // lambda cannot run on a dead feed.
    connect(store_, &ReportsCategoryStore::changed, this, [this](ReportsCategoryStore::Field field) {
        using F = ReportsCategoryStore::Field;
        switch (field) {
            // A new value read from the store needs its field listed here too; otherwise its
            // updates fall into the default and listeners are not told.
            case F::reportbytopicname:
            case F::predictive:
            case F::rankPredictive:
            case F::examReport:
            case F::reportbytopicstreght:
            case F::meritMasterList:
            case F::masterSolutionReportCategory:
                emit changed();
                break;
            default:
                break;
        }
    });
}

// Reflects the store's own loading state, so a load started by another page shows here as well.
bool StoreMockReportFeed::isLoading() const { return store_ && store_->isLoading(); }

QList<std::optional<ReportByTopicNameModel>> StoreMockReportFeed::topicRows() const {
    return store_ ? present(store_->reportbytopicname()) : QList<std::optional<ReportByTopicNameModel>>();
}

// The fallback is an empty object rather than a null value, so key lookups on it still work.
Json StoreMockReportFeed::predictive() const { return store_ ? store_->predictive() : Json::object(); }
QString StoreMockReportFeed::predictiveMarks() const { return store_ ? store_->predictiveMarks() : QString(); }
Json StoreMockReportFeed::rankPredictive() const { return store_ ? store_->rankPredictive() : Json::object(); }
std::optional<ExamReport> StoreMockReportFeed::rankOneReport() const { return store_ ? store_->examReport() : std::nullopt; }

QList<std::optional<ReportSrengthModel>> StoreMockReportFeed::strength() const {
    return store_ ? present(store_->reportbytopicstreght()) : QList<std::optional<ReportSrengthModel>>();
}

QList<MeritListModel> StoreMockReportFeed::meritList() const { return store_ ? store_->meritMasterList() : QList<MeritListModel>(); }

QList<MasterSolutionReportsModel> StoreMockReportFeed::masterSolutions() const {
    return store_ ? store_->masterSolutionReportCategory() : QList<MasterSolutionReportsModel>();
}

// The arguments are taken by value because a coroutine can outlive its caller's strings. The same
// holds for the loads below, which also test the pointer once, before their call.
QCoro::Task<void> StoreMockReportFeed::loadTopicRows(QString userExamId, QString marks) {
    if (QPointer<ReportsCategoryStore> store = store_) co_await store->onReportByTopicNameApiCall(userExamId, marks);
}

QCoro::Task<void> StoreMockReportFeed::loadStrength(QString userExamId) {
    if (QPointer<ReportsCategoryStore> store = store_) co_await store->onReportByTopicStengthApiCall(userExamId);
}

QCoro::Task<void> StoreMockReportFeed::loadMeritList(QString examId) {
    if (QPointer<ReportsCategoryStore> store = store_) co_await store->onMasterMeritListApiCall(examId);
}

QCoro::Task<void> StoreMockReportFeed::loadMasterSolutions(QString userExamId) {
    if (QPointer<ReportsCategoryStore> store = store_) co_await store->onMasterSolutionReportApiCall(userExamId);
}

QCoro::Task<void> StoreMockReportFeed::compareWithRank1(QString examId) {
    if (QPointer<ReportsCategoryStore> store = store_) co_await store->compareWithRank1(examId);
}
