/*
 * Reads the candidate series one request at a time and stops at the first paper whose id matches,
 * with seriesToSearch supplying the order when no series is named.
 */
#include "app/modules/mock_catalogue/store/mock_paper_finder.h"

#include <exception>

#include "app/api_service/api_service.h"
#include "app/modules/mock_catalogue/store/exam_detail_rules.h"

QCoro::Task<std::optional<TestExamPaperListModel>> MockPaperFinder::find(QString examId, QString seriesId) {
    // A paper without an id compares as an empty string below, so an empty examId would match it.
    if (examId.isEmpty()) co_return std::nullopt;
    // A std::exception from any request ends the whole search, even with series left to read.
    try {
        ApiService api;
        QStringList series{seriesId};
        if (seriesId.isEmpty()) {
            auto neetSs = api.cateWiseTestCategoryList(true, false);
            QList<TestCategoryModel> categories = co_await std::move(neetSs);
            auto iniSsEt = api.cateWiseTestCategoryList(false, true);
            categories += co_await std::move(iniSsEt);
            series = exam_detail_rules::seriesToSearch(categories);
        }
        for (const QString& id : series) {
            auto list = api.allTestExamByCategoryList(id);
            const QList<TestExamPaperListModel> papers = co_await std::move(list);
            for (const TestExamPaperListModel& p : papers)
                if (p.sId.value_or(QString()) == examId) co_return p;
        }
    } catch (const std::exception&) {
    }
    co_return std::nullopt;
}
