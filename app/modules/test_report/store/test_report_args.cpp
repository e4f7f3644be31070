/*
 * Unpacks a route's argument map into typed fields and packs them again for the next page. The
 * report is held twice, as the raw value that is passed on and as a typed copy for reading, so
 * `from` and `forwarded` must agree on the keys, including the lower-case "e" in "userexamId".
 */
#include "app/modules/test_report/store/test_report_args.h"

namespace {

QString textOf(const QVariantMap& map, const char* key) {
    const QVariant v = map.value(QString::fromLatin1(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

}  // namespace

TestReportArgs TestReportArgs::from(const QVariantMap& map) {
    TestReportArgs args;
    args.title = textOf(map, "title");
    args.reportValue = map.value(QStringLiteral("report"));
    // Only an exact type match fills `report`. Any other value leaves it empty yet stays in
    // `reportValue`, so it is still forwarded.
    if (args.reportValue.metaType() == QMetaType::fromType<ReportByCategoryModel>())
        args.report = args.reportValue.value<ReportByCategoryModel>();
    args.userExamId = textOf(map, "userexamId");
    args.examId = textOf(map, "examId");
    args.type = textOf(map, "type");
    return args;
}

// Four keys are always written: a text missing on arrival goes out as "" and a missing report as
// an invalid value. `type` is left out when empty.
QVariantMap TestReportArgs::forwarded() const {
    QVariantMap out{{QStringLiteral("report"), reportValue},
                    {QStringLiteral("title"), title},
                    {QStringLiteral("userexamId"), userExamId},
                    {QStringLiteral("examId"), examId}};
    if (!type.isEmpty()) out.insert(QStringLiteral("type"), type);
    return out;
}
