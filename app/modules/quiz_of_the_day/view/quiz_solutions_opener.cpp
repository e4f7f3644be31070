#include "app/modules/quiz_of_the_day/view/quiz_solutions_opener.h"

#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "app/core/app_scope.h"
#include "app/core/signal_wait.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace quiz_solutions_opener {

QCoro::Task<bool> open(QWidget* context, QString userExamId) {
    QPointer<QWidget> where(context);
    QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(context);
    auto published = std::make_shared<bool>(false);
    if (reports && !userExamId.isEmpty()) {
        const auto watch = QObject::connect(reports, &ReportsCategoryStore::changed, context, [published](ReportsCategoryStore::Field f) {
            if (f == ReportsCategoryStore::Field::quizSolutionReportCategory) *published = true;
        });
        auto load = reports->onQuizSolutionReportApiCall(userExamId);
        co_await std::move(load);
        // A newer load of the same list (another tap) overtook this one, whose answer the store
        // then drops: the newer answer is this tap's too, so wait for the loads to end rather
        // than call a load that did not fail a failure.
        while (reports && !*published && reports->isLoading()) {
            SignalWait idle(reports.data(), &ReportsCategoryStore::isLoadingChanged);
            co_await idle;
        }
        QObject::disconnect(watch);
    }
    if (!where) co_return false;
    // A submitted attempt always has its rows: an empty list is a load that failed.
    if (!reports || !*published || reports->quizSolutionReportCategory().isEmpty()) {
        startTask(QStringLiteral("quiz solutions toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(where), where,
                                                      QStringLiteral("The solutions could not be loaded. Check your connection and try again.")));
        co_return false;
    }
    kit_host::openRoute(where, quiz_of_the_day::solutionReportRoute(),
                        QVariantMap{{QStringLiteral("solutionReport"), QVariant::fromValue(reports->quizSolutionReportCategory())},
                                    {QStringLiteral("filterVal"), QStringLiteral("View all")},
                                    {QStringLiteral("userExamId"), userExamId}});
    co_return true;
}

}  // namespace quiz_solutions_opener
