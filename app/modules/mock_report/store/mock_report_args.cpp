/*
 * Reads the route's loosely typed map into typed fields and writes it back for the details page,
 * so both directions must use the same key names.
 */
#include "app/modules/mock_report/store/mock_report_args.h"

namespace {

QString textOf(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QString::fromLatin1(key));
    // Values of other types go through toString, so an id passed as the number 42 arrives as "42".
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

bool flagOf(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QString::fromLatin1(key));
    // Only a real bool counts: the text "true" or the number 1 reads as false.
    return v.metaType() == QMetaType::fromType<bool>() && v.toBool();
}

}  // namespace

MockReportArgs MockReportArgs::from(const QVariantMap& map) {
    MockReportArgs args;
    args.title = textOf(map, "title");
    args.reportValue = map.value(QStringLiteral("report"));
    // Any other type leaves `report` empty, while reportValue still holds what was passed.
    if (args.reportValue.metaType() == QMetaType::fromType<ReportByCategoryModel>())
        args.report = args.reportValue.value<ReportByCategoryModel>();
    args.isTrend = flagOf(map, "isTrend");
    args.userExamId = textOf(map, "userexamId");
    args.examId = textOf(map, "examId");
    args.categoryId = textOf(map, "category_id");
    args.showPredictive = flagOf(map, "showPredictive");
    return args;
}

QVariantMap MockReportArgs::detailsArguments() const {
    return {{QStringLiteral("report"), reportValue},          {QStringLiteral("title"), title},
            {QStringLiteral("userexamId"), userExamId},       {QStringLiteral("examId"), examId},
            {QStringLiteral("category_id"), categoryId},      {QStringLiteral("isTrend"), isTrend},
            {QStringLiteral("showPredictive"), showPredictive}};
}
