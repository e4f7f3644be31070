/*
 * Loads one attempt's solutions through the store, then opens the page that shows them. The rows
 * are not a result of the load call: they are read from the store after the await, once the
 * connection flag has been checked. Both functions keep this order and differ in the store call,
 * the route and the filter.
 */
#include "app/modules/report_lists/view/report_solutions_opener.h"

#include "app/helpers/app_tokens.h"
#include "app/core/task_starter.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace report_solutions_opener {

QString offlineMessage() { return QStringLiteral("You're offline. Connect to the internet to see this attempt's solutions."); }

QCoro::Task<void> open(QPointer<QWidget> from, QPointer<ReportsCategoryStore> store, QString userExamId) {
    if (!store) co_return;
    auto load = store->onSolutionReportApiCall(userExamId, QString());
    co_await std::move(load);
    // The page may close or the store may go while the load runs; its guarded pointer is then null
    // and nothing is opened.
    if (!from || !store) co_return;
    if (!store->isConnected()) {
        // The toast runs as a task of its own, so this coroutine ends without waiting for it.
        startTask(QStringLiteral("report solutions offline toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(from), from, offlineMessage()));
        co_return;
    }
    kit_host::openRoute(from, QStringLiteral("solutionreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(store->solutionReportCategory())},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId}});
}

QCoro::Task<void> openMock(QPointer<QWidget> from, QPointer<ReportsCategoryStore> store, QString userExamId, QString filter) {
    if (!store) co_return;
    auto load = store->onMasterSolutionReportApiCall(userExamId);
    co_await std::move(load);
    // Tested again after the await, because the check at the top says nothing about the time spent
    // loading.
    if (!from || !store) co_return;
    // Offline nothing was loaded: the held groups may be another attempt's.
    if (!store->isConnected()) {
        startTask(QStringLiteral("mock solutions offline toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(from), from, offlineMessage()));
        co_return;
    }
    kit_host::openRoute(from, QStringLiteral("solutionmasterreport"),
                        QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(store->masterSolutionReportCategory())},
                                    {QStringLiteral("filterVal"), filter},
                                    {QStringLiteral("userExamId"), userExamId}});
}

}  // namespace report_solutions_opener
