#include <QPointer>
#include <QWidget>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/core/task_starter.h"
#include "app/modules/bookmark_tests/bookmark_tests.h"
#include "app/modules/bookmark_tests/store/bookmark_tree_lists.h"
#include "app/modules/bookmark_tests/view/book_mark_screen1.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_dashboard_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_exam_screen.h"
#include "app/modules/bookmark_tests/view/bookmark_test_report_opener.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/widgets/kit_host.h"

namespace bookmark_tests_module_detail {

// The timed exam's refresh after a bookmark or custom test is handed in: the launcher below it
// then shows the new attempt.
class BookmarkAnalysisRefresher : public CustomAnalysisRefresher {
public:
    explicit BookmarkAnalysisRefresher(BookmarkNewStore* store) : store_(store) {}
    void refreshCustomAnalysis(const QString& type, const QString& testId, bool isAllQSolve) override {
        if (store_) startTask(QStringLiteral("bookmark analysis refresh"), store_->ongetCustomAnalysisApiCall(type, testId, isAllQSolve));
    }

private:
    QPointer<BookmarkNewStore> store_;
};

RouteRow bookmarkRow(const QString& name, std::function<QWidget*(const QVariantMap&)> build) {
    return RouteRow{name, ArgumentShape::any, RouteTransition::slide, false,
                    [build](const RouteArgs& args) -> QWidget* { return build(args.map()); }, {}};
}

}  // namespace bookmark_tests_module_detail

void bookmark_tests::openLauncher(QWidget* context, const BookmarkLaunch& launch) {
    kit_host::openPage(context, new BookmarkExamScreen(launch), launcherRoute());
}

namespace bookmark_tests_module {

void registerModule(ModuleRegistry& registry) {
    using namespace bookmark_tests_module_detail;
    registry.addStore<BookmarkNewStore>(QStringLiteral("BookmarkNewStore"), [](AppScope&) { return new BookmarkNewStore; });
    registry.addStore<BookmarkTreeLists>(QStringLiteral("BookmarkTreeLists"), [](AppScope&) { return new BookmarkTreeLists; });
    registry.addStore<CustomAnalysisRefresher>(QStringLiteral("CustomAnalysisRefresher"), [](AppScope& scope) {
        return new BookmarkAnalysisRefresher(scope.get<BookmarkNewStore>());
    });
    registry.addStore<KeptTestReportOpener>(QStringLiteral("KeptTestReportOpener"), [](AppScope& scope) {
        return new BookmarkTestReportOpener(scope.get<BookmarkNewStore>());
    });
    registry.addRoutes({
        bookmarkRow(bookmark_tests::entryRoute(), [](const QVariantMap&) -> QWidget* { return new BookMarkScreen1; }),
        bookmarkRow(bookmark_tests::dashboardRoute(), [](const QVariantMap& m) -> QWidget* {
            return new BookMarkExamDashboardScreen(m.value(QStringLiteral("type"), QStringLiteral("McqBookmark")).toString());
        }),
        bookmarkRow(bookmark_tests::launcherRoute(),
                    [](const QVariantMap& m) -> QWidget* { return new BookmarkExamScreen(BookmarkLaunch::fromArguments(m)); }),
    });
}

}  // namespace bookmark_tests_module
