/*
 * Turns the report's error-book buttons into route openings with a map of arguments.
 * openSingleMock() goes straight to one attempt, while openWithPicker() starts pick(), which shows
 * a sheet, waits for the choice and then opens the book or the quiz on it. The caller's widget may
 * vanish during that wait, so pick() holds it through a QPointer.
 */
#include "app/modules/exam_report/view/error_book_links.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"

namespace error_book_links {
namespace {

// Plain strings: a mistyped name or argument key still builds and shows only when the route is
// opened.
const QString kBookRoute = QStringLiteral("errorbook");
const QString kQuizMeRoute = QStringLiteral("errorBookQuizMe");
const QString kScopePickerRoute = QStringLiteral("errorBookScopePicker");

// Passes neither a category nor the toggle flag, unlike openSingleMock(); used for the "series"
// and "all" scopes.
void openScope(QWidget* context, const QString& scope, const QString& scopeId, const QString& title) {
    kit_host::openRoute(context, kBookRoute,
                        QVariantMap{{QStringLiteral("scope"), scope}, {QStringLiteral("scopeId"), scopeId}, {QStringLiteral("title"), title}});
}

// The picker sheet closes with {"scope", "scopeId", "title"}, or with nothing when dismissed.
QCoro::Task<void> pick(QPointer<QWidget> caller, bool quiz, QString categoryId, QString categoryName, QString mockTitle, QString mockId) {
    QWidget* sheet = Routes::buildPage(kScopePickerRoute,
                                       QVariantMap{{QStringLiteral("title"), quiz ? QStringLiteral("Quiz me on errors") : QStringLiteral("Open Error Book")},
                                                   {QStringLiteral("categoryId"), categoryId},
                                                   {QStringLiteral("categoryName"), categoryName},
                                                   {QStringLiteral("currentMockTitle"), mockTitle},
                                                   {QStringLiteral("currentMockUserExamId"), mockId}});
    if (!sheet || !caller) co_return;
    auto shown = Overlays::showSheet(caller, sheet);
    // A dismissed sheet gives an invalid QVariant, which toMap() turns into an empty map, so the
    // next line covers it.
    const QVariantMap choice = (co_await std::move(shown)).toMap();
    if (!caller || choice.isEmpty()) co_return;
    const QString scope = choice.value(QStringLiteral("scope")).toString(), id = choice.value(QStringLiteral("scopeId")).toString(),
                  title = choice.value(QStringLiteral("title")).toString();
    // The quiz takes whatever scope was picked. For the book, "series" opens as a scope and
    // anything else counts as one mock: scope "mock" with id "a1" becomes openSingleMock() with
    // "a1" as the attempt and the caller's category.
    if (quiz)
        kit_host::openRoute(caller, kQuizMeRoute,
                            QVariantMap{{QStringLiteral("scope"), scope}, {QStringLiteral("scopeId"), id}, {QStringLiteral("title"), title}});
    else if (scope == QLatin1String("series")) openScope(caller, scope, id, title);
    else openSingleMock(caller, categoryId, title, id);
}

}  // namespace

void openSingleMock(QWidget* context, const QString& categoryId, const QString& title, const QString& attemptId) {
    kit_host::openRoute(context, kBookRoute,
                        QVariantMap{{QStringLiteral("scope"), QStringLiteral("mock")}, {QStringLiteral("scopeId"), attemptId},
                                    {QStringLiteral("title"), title}, {QStringLiteral("categoryId"), categoryId},
                                    {QStringLiteral("showScopeToggle"), !categoryId.isEmpty()}});
}

void openWithPicker(QWidget* context, bool quiz, const QString& categoryId, const QString& categoryName, const QString& mockTitle,
                    const QString& mockUserExamId) {
    // Only the ids decide, not the names. A quiz goes through the picker even without either id.
    if (!quiz && categoryId.isEmpty() && mockUserExamId.isEmpty()) return openScope(context, QStringLiteral("all"), QString(), QStringLiteral("All my mistakes"));
    // pick() takes its strings by value, so the references given here need not outlast this call.
    startTask(quiz ? QStringLiteral("error book quiz scope picker") : QStringLiteral("error book scope picker"),
              pick(QPointer<QWidget>(context), quiz, categoryId, categoryName, mockTitle, mockUserExamId));
}

}  // namespace error_book_links
