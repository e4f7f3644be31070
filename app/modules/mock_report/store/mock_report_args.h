#pragma once
// The arguments of the mock report and its details page, read once from the route's map. The
// report row is kept as the caller's value so that it is handed on unchanged.
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

#include "app/models/report_by_category_model.h"


struct MockReportArgs {
    QString title;
    QVariant reportValue;  // the caller's "report" (a ReportByCategoryModel, or nothing)
    std::optional<ReportByCategoryModel> report;
    bool isTrend = false;
    QString userExamId;
    QString examId;
    QString categoryId;
    bool showPredictive = false;

    // Reads the seven keys; a missing flag is false, a missing category "".
    static MockReportArgs from(const QVariantMap& map);
    // The map the details page is opened with: each key as this page received it.
    QVariantMap detailsArguments() const;
};
