#pragma once
// What other modules may use of the report lists: the route names. The category chain
// ("reportscategorylist" → "reportssubcategorylist" → "reportstopiclist" → "selectexamreportlist"),
// the flat "reportlist", the attempts of one test ("reportsubcategory"), one attempt's overview
// ("reportmainscreen") and its revision cards ("attemptrevision").
#include <QString>

namespace report_lists {
inline QString categoryRoute() { return QStringLiteral("reportscategorylist"); }
inline QString subcategoryRoute() { return QStringLiteral("reportssubcategorylist"); }
inline QString topicRoute() { return QStringLiteral("reportstopiclist"); }
inline QString testListRoute() { return QStringLiteral("selectexamreportlist"); }
inline QString attemptsRoute() { return QStringLiteral("reportsubcategory"); }
inline QString allReportsRoute() { return QStringLiteral("reportlist"); }
inline QString mainRoute() { return QStringLiteral("reportmainscreen"); }
// The mock road: the mock report categories, the mocks of one series, a mock's attempts.
inline QString mockCategoryRoute() { return QStringLiteral("masterreportscategorylist"); }
inline QString mockSeriesRoute() { return QStringLiteral("selectmasterexamreportlist"); }
inline QString mockAttemptsRoute() { return QStringLiteral("masterreport"); }
// One mock attempt's analysis with its folding sections.
inline QString mockMainRoute() { return QStringLiteral("masterreportmainscreen"); }
// The notice of a result declared later ("declarationTime": ISO-8601), and the KVR report pages.
inline QString resultNoticeRoute() { return QStringLiteral("solutionTestnotificationscreen"); }
inline QString kvrListRoute() { return QStringLiteral("kvrreportlist"); }
inline QString kvrDetailRoute() { return QStringLiteral("kvrreportdetail"); }
inline QString revisionRoute() { return QStringLiteral("attemptrevision"); }
}  // namespace report_lists
