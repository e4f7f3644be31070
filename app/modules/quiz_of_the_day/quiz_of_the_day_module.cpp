#include <QWidget>

#include "app/core/module_registry.h"
#include "app/core/route_row.h"
#include "app/modules/quiz_of_the_day/quiz_of_the_day.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_launch.h"
#include "app/modules/quiz_of_the_day/view/quiz_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_solution_report_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_solution_screen.h"
#include "app/modules/quiz_of_the_day/view/quiz_test_exam_screen.h"
#include "app/modules/quiz_of_the_day/view/trap_quiz_screen.h"

namespace quiz_of_the_day_module {

namespace {

QString quizRouteText(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QString::fromLatin1(key));
    return v.metaType() == QMetaType::fromType<QString>() ? v.toString() : QString();
}

QWidget* quizResultPage(const RouteArgs& args) {
    const QVariantMap m = args.map();
    const QVariant report = m.value(QStringLiteral("report"));
    std::optional<QuizReportByCategoryModel> r;
    if (report.metaType() == QMetaType::fromType<QuizReportByCategoryModel>()) r = report.value<QuizReportByCategoryModel>();
    return new QuizSolutionScreen(quizRouteText(m, "title"), r, quizRouteText(m, "userexamId"), quizRouteText(m, "examId"));
}

QWidget* quizSolutionsPage(const RouteArgs& args) {
    const QVariantMap m = args.map();
    const QVariant rows = m.value(QStringLiteral("solutionReport"));
    std::optional<QList<QuizSolutionReportsModel>> list;
    if (rows.metaType() == QMetaType::fromType<QList<QuizSolutionReportsModel>>()) list = rows.value<QList<QuizSolutionReportsModel>>();
    return new QuizSolutionReportScreen(list, quizRouteText(m, "filterVal"), quizRouteText(m, "userExamId"));
}

// The keys the result page cannot open without: its title and both ids as texts (the report row
// may be absent). A request without one fails instead of showing an empty result.
void quizResultKeys(const RouteArgs& a) {
    a.text(QStringLiteral("title"));
    a.optModel<QuizReportByCategoryModel>(QStringLiteral("report"));
    a.text(QStringLiteral("userexamId"));
    a.text(QStringLiteral("examId"));
}

// The solutions need their filter and the attempt they belong to; the rows may be absent.
void quizSolutionsKeys(const RouteArgs& a) {
    a.optModel<QList<QuizSolutionReportsModel>>(QStringLiteral("solutionReport"));
    a.text(QStringLiteral("filterVal"));
    a.text(QStringLiteral("userExamId"));
}

}  // namespace

void registerModule(ModuleRegistry& registry) {
    registry.addRoutes({
        RouteRow{quiz_of_the_day::homeRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs&) -> QWidget* { return new QuizScreen(); }, {}},
        RouteRow{quiz_of_the_day::attemptRoute(), ArgumentShape::map, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* { return new QuizTestExamScreen(QuizAttemptLaunch::fromArguments(args.map())); },
                 [](const RouteArgs& args) {
                     args.checkOptional({.texts = {"userexamId", "id", "type"}, .booleans = {"isPracticeExam", "fromPallete"}, .integers = {"queNo"}});
                 }},
        RouteRow{quiz_of_the_day::resultRoute(), ArgumentShape::map, RouteTransition::slide, false, quizResultPage, &quizResultKeys},
        RouteRow{quiz_of_the_day::solutionReportRoute(), ArgumentShape::map, RouteTransition::slide, false, quizSolutionsPage, &quizSolutionsKeys},
        // The progress screen's trap quiz card opens this page with {"limit": n}; a missing or
        // unreadable limit asks for the usual ten.
        RouteRow{quiz_of_the_day::trapQuizRoute(), ArgumentShape::any, RouteTransition::slide, false,
                 [](const RouteArgs& args) -> QWidget* {
                     const QVariant limit = args.map().value(QStringLiteral("limit"));
                     bool ok = false;
                     const int n = limit.toInt(&ok);
                     return new TrapQuizScreen(ok && n > 0 && n <= 50 ? n : 10);
                 },
                 {}},
    });
}

}  // namespace quiz_of_the_day_module
