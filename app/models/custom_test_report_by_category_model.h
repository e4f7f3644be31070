#pragma once
#include "app/core/app_export.h"
// The score report of a custom-test attempt: the keys of the test report.
#include <QMetaType>

#include "app/models/report_by_category_model.h"

struct APP_EXPORT CustomTestReportByCategoryModel : ReportByCategoryModel {
    static CustomTestReportByCategoryModel fromJson(const Json& json) {
        CustomTestReportByCategoryModel m;
        static_cast<ReportByCategoryModel&>(m) = ReportByCategoryModel::fromJson(json);
        return m;
    }
};

// Route arguments carry a report by value.
QT_DECL_METATYPE_EXTERN(CustomTestReportByCategoryModel, APP_EXPORT)
