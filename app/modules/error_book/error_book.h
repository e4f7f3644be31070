#pragma once
// What other modules may use of the error book: the entry points that open it. Each pushes a
// route of this module by name (so the book loads on first use) with the argument keys below.
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/core/task_starter.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/kit_host.h"

namespace error_book {
// The book: map keys "scope" ("all", "series" or "mock"), "scopeId", "title", "categoryId"
// (texts) and "showScopeToggle" (flag).
inline const QString kBookRoute = QStringLiteral("errorbook");
// The book as the handoff from another device opens it: map keys "scopeKind", "scopeId",
// "subtitle", "showScopeSwitch".
inline const QString kHandoffRoute = QStringLiteral("ErrorBookScreen");
// The Quiz-Me player on the most urgent active errors of a scope (same keys but the toggle).
inline const QString kQuizMeRoute = QStringLiteral("errorBookQuizMe");
// The home's "Error Book" summary card, which loads itself (build it with Routes::buildPage; it
// takes no space while the book has no active error).
inline const QString kHomeCardRoute = QStringLiteral("errorBookHomeCard");
// The reminder beside a question already in the book: map key "questionId" (text).
inline const QString kContextBannerRoute = QStringLiteral("errorBookContextBanner");
// The content of the scope picker sheet: map keys "title", "categoryId", "categoryName",
// "currentMockTitle", "currentMockUserExamId"; it closes its overlay with {"scope", "scopeId",
// "title"}.
// Review mode over one finished attempt: map key "bundle" (a SolutionReviewBundle in a QVariant).
inline const QString kReviewModeRoute = QStringLiteral("errorBookReviewMode");
inline const QString kScopePickerRoute = QStringLiteral("errorBookScopePicker");
}  // namespace error_book

// The entry points of the error book for screens outside it.
class ErrorBookEntryPoints {
public:
    // How many of one mock attempt's errors are still open and how many the student has
    // resolved (graduated).
    struct AttemptCounts {
        qint64 active = 0;
        qint64 graduated = 0;
    };
    // The counts of one mock attempt (its user exam id) from the app-wide book; none when signed
    // out, on a failure, or where the book is not part of the app.
    static QCoro::Task<std::optional<AttemptCounts>> attemptCounts(QWidget* context, QString userExamId);

    // The whole book, titled "All my mistakes".
    static void openAll(QWidget* context) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("all")}, {QStringLiteral("title"), QStringLiteral("All my mistakes")}});
    }
    // One test series.
    static void openSeries(QWidget* context, const QString& seriesId, const QString& title) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("series")}, {QStringLiteral("scopeId"), seriesId},
                                        {QStringLiteral("title"), title}});
    }
    // One mock attempt; the toggle to its series shows when the category id is known.
    static void openSingleMock(QWidget* context, const QString& categoryId, const QString& title, const QString& attemptId) {
        kit_host::openRoute(context, error_book::kBookRoute,
                            QVariantMap{{QStringLiteral("scope"), QStringLiteral("mock")}, {QStringLiteral("scopeId"), attemptId},
                                        {QStringLiteral("title"), title}, {QStringLiteral("categoryId"), categoryId},
                                        {QStringLiteral("showScopeToggle"), !categoryId.isEmpty()}});
    }
    // The book for a scope the student picks between the caller's series and its mock; the whole
    // book at once when the caller knows neither.
    static void openErrorBookWithPicker(QWidget* context, const QString& categoryId = {}, const QString& categoryName = {},
                                        const QString& currentMockTitle = {}, const QString& currentMockUserExamId = {}) {
        if (categoryId.isEmpty() && currentMockUserExamId.isEmpty()) return openAll(context);
        startTask(QStringLiteral("error book scope picker"), pick(context, QStringLiteral("Open Error Book"), categoryId, categoryName,
                                                                  currentMockTitle, currentMockUserExamId, false));
    }
    // Quiz-Me on the errors of a scope the student picks.
    static void openQuizMeWithPicker(QWidget* context, const QString& currentMockTitle, const QString& currentMockUserExamId,
                                     const QString& categoryId = {}, const QString& categoryName = {}) {
        startTask(QStringLiteral("error book quiz scope picker"), pick(context, QStringLiteral("Quiz me on errors"), categoryId, categoryName,
                                                                       currentMockTitle, currentMockUserExamId, true));
    }
    // Quiz-Me on up to 25 active errors of a scope ("all", "series", "mock").
    static void openQuizMeOnErrors(QWidget* context, const QString& scope, const QString& scopeId, const QString& title) {
        kit_host::openRoute(context, error_book::kQuizMeRoute,
                            QVariantMap{{QStringLiteral("scope"), scope}, {QStringLiteral("scopeId"), scopeId}, {QStringLiteral("title"), title}});
    }

private:
    static QCoro::Task<void> pick(QWidget* context, QString title, QString categoryId, QString categoryName, QString mockTitle, QString mockId,
                                  bool quiz) {
        QPointer<QWidget> caller(context);
        QWidget* sheet = Routes::buildPage(error_book::kScopePickerRoute,
                                           QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("categoryId"), categoryId},
                                                       {QStringLiteral("categoryName"), categoryName}, {QStringLiteral("currentMockTitle"), mockTitle},
                                                       {QStringLiteral("currentMockUserExamId"), mockId}});
        if (!sheet || !caller) co_return;
        auto shown = Overlays::showSheet(caller, sheet);
        const QVariantMap choice = (co_await std::move(shown)).toMap();
        if (!caller || choice.isEmpty()) co_return;
        const QString scope = choice.value(QStringLiteral("scope")).toString(), id = choice.value(QStringLiteral("scopeId")).toString(),
                      chosenTitle = choice.value(QStringLiteral("title")).toString();
        if (quiz) openQuizMeOnErrors(caller, scope, id, chosenTitle);
        else if (scope == QLatin1String("series")) openSeries(caller, id, chosenTitle);
        else openSingleMock(caller, categoryId, chosenTitle, id);
    }
};
